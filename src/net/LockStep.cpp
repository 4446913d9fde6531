// Steps sent, received, run, kept and asked for again.
#include "net/LockStep.h"

#include <algorithm>
#include <cstdio>

#include "foundation/Random.h"
#include "foundation/Report.h"
#include "game/PacketQueue.h"
#include "game/PacketStream.h"
#include "game/SavedGame.h"
#include "net/HostAdmission.h"
#include "net/NetMessage.h"
#include "net/NetOrv_WinUDPIPX.h"
#include "net/NetStatistics.h"
#include "platform/SystemServices.h"

namespace {

void Trace(const char* format, int a, int b) {
    char text[160];
    std::snprintf(text, sizeof text, format, a, b);
    DebugReport(ReportType::Error, text);
    platform::DebugOutput(text);
}

}  // namespace

LockStep::LockStep(NetOrv_WinUDPIPX& transport, NetStatistics& statistics, int32_t machines, int64_t now,
                   HostAdmission* host, const NetDatagram* newGame)
    : transport_(&transport), statistics_(&statistics), host_(host), machines_(machines), lastProgress_(now) {
    if (newGame) newGame_ = *newGame;
}

int32_t LockStep::CountReceived(int32_t player) const {
    return player >= 0 && player < kMaxPlayers ? static_cast<int32_t>(received_[static_cast<size_t>(player)].size()) : 0;
}

void LockStep::SendStep() {
    const int32_t own = transport_->GetLocalPlayerIndex();
    NetDatagram datagram(kNetEmptyTick, own);
    if (!outgoing_.empty()) {
        datagram = std::move(outgoing_.front());
        outgoing_.pop_front();
    }
    datagram.sender = own;
    datagram.sequence = nextSequence_;
    // Every machine has made the same draws when it sends step k, so all sync values of a step
    // agree while the games do. An ended game draws no more.
    datagram.parameter = datagram.type == kNetLastStep ? 0 : LOGGED_ROLL(kSyncRange);
    // Every machine holds the same game here too, whatever the roll decided: the one state that
    // every machine has run the same steps into.
    if (datagram.CarriesDigest()) datagram.digest = SavedGame::DigestForSession();
    kept_[datagram.sequence] = datagram;
    transport_->SendToAll(datagram);
    Take(datagram);
    ++nextSequence_;
}

const char* LockStep::Take(NetDatagram& datagram) {
    if (datagram.type == kNetResend) {
        AnswerResend(datagram);
        return nullptr;
    }
    if (!datagram.IsStep()) return "not a step";
    const int32_t sender = datagram.sender;
    if (sender >= machines_) return "step from no machine of the game";
    // A step already run is a late copy.
    if (datagram.sequence < nextSequence_ - 1) return nullptr;
    // A machine sends step k + 1 only after running step k, which needs this machine's step k.
    if (datagram.sequence > nextSequence_) return "step ahead of this machine";
    auto& list = received_[static_cast<size_t>(sender)];
    list.emplace(datagram.sequence, std::move(datagram));
    highest_[static_cast<size_t>(sender)] = std::max(highest_[static_cast<size_t>(sender)], list.rbegin()->first);
    return nullptr;
}

void LockStep::ReleaseAcknowledged() {
    // A machine that sent step k has run step k - 1, so it holds this machine's steps below k.
    int32_t heard = INT32_MAX;
    for (int32_t i = 0; i < machines_; ++i) {
        if (i != transport_->GetLocalPlayerIndex()) heard = std::min(heard, highest_[static_cast<size_t>(i)]);
    }
    kept_.erase(kept_.begin(), kept_.lower_bound(heard));
}

void LockStep::RequestResend(int32_t player, int32_t number) {
    NetDatagram request(kNetResend, transport_->GetLocalPlayerIndex(), number);
    ++statistics_->resendsAsked;
    Trace("Asking %d for packet %d\n", player, number);
    transport_->SendTo(request, player);
}

void LockStep::AnswerResend(const NetDatagram& request) {
    const int32_t number = request.sequence;
    const int32_t player = request.sender;
    auto kept = kept_.find(number);
    if (kept != kept_.end()) {
        Trace("packet %d was resent to player %d\n", number, player);
        ++statistics_->resendsAnswered;
        transport_->SendTo(kept->second, player);
        return;
    }
    if (number >= nextSequence_) {
        Trace("unsent packet %d was requested by player %d\n", number, player);
    } else {
        Trace("lost packet %d was requested by player %d\n", number, player);
    }
}

bool LockStep::IsReady(int64_t now) {
    const int32_t step = nextSequence_ - 1;
    std::array<bool, kMaxPlayers> missing{};
    bool anyMissing = false;
    for (int32_t i = 0; i < machines_; ++i) {
        const auto& list = received_[static_cast<size_t>(i)];
        missing[static_cast<size_t>(i)] = list.empty() || list.begin()->first != step;
        anyMissing = anyMissing || missing[static_cast<size_t>(i)];
    }
    if (!anyMissing) return true;
    if (notReady_ < kResendAfter) return false;
    notReady_ = 0;
    for (int32_t i = 0; i < machines_; ++i) {
        if (!missing[static_cast<size_t>(i)]) continue;
        // A step is asked for at once and again soon while the game has waited a moment (a lost
        // datagram is soon made good), then only at the pace: a machine that does not send its
        // step is not flooded with requests.
        const auto at = static_cast<size_t>(i);
        const int64_t gap = now - lastProgress_ < kQuickResendMs ? kQuickResendGapMs : kResendPaceMs;
        if (lastResendStep_[at] == step && now - lastResend_[at] < gap) continue;
        lastResend_[at] = now;
        lastResendStep_[at] = step;
        if (host_ && newGame_ && highest_[at] < 0 && now - lastNewGameRepeat_ >= kNewGameRepeatMs) {
            // Never heard from: the new game (or the addresses it needs) did not arrive. Not more
            // often than this: it is the largest message.
            lastNewGameRepeat_ = now;
            ++statistics_->newGameRepeats;
            transport_->SendTo(host_->MakePeers(i), i);
            transport_->SendTo(*newGame_, i);
        }
        RequestResend(i, step);
    }
    return false;
}

bool LockStep::AwaitNextStep(int64_t now) {
    if (IsReady(now)) return true;
    ++notReady_;
    return false;
}

int32_t LockStep::FirstMissing() const {
    const int32_t step = nextSequence_ - 1;
    for (int32_t i = 0; i < machines_; ++i) {
        const auto& list = received_[static_cast<size_t>(i)];
        if (list.empty() || list.begin()->first != step) return i;
    }
    return -1;
}

std::optional<LockStep::Mismatch> LockStep::FindMismatch() const {
    Mismatch found;
    found.step = nextSequence_ - 1;
    for (int32_t i = 0; i < machines_; ++i) {
        const NetDatagram& head = received_[static_cast<size_t>(i)].begin()->second;
        const auto at = static_cast<size_t>(i);
        found.sync[at] = head.parameter;
        found.carriesDigest[at] = head.CarriesDigest();
        found.digest[at] = head.CarriesDigest() ? head.digest : 0;
        found.last[at] = head.type == kNetLastStep;
    }
    const auto alike = [&found](size_t a, size_t b) {
        return found.sync[a] == found.sync[b] && found.last[a] == found.last[b] &&
               found.carriesDigest[a] == found.carriesDigest[b] && found.digest[a] == found.digest[b];
    };
    // The largest group of machines whose steps agree.
    uint32_t largest = 0;
    int32_t largestCount = 0;
    for (size_t i = 0; i < static_cast<size_t>(machines_); ++i) {
        uint32_t group = 0;
        int32_t count = 0;
        for (size_t j = 0; j < static_cast<size_t>(machines_); ++j) {
            if (!alike(i, j)) continue;
            group |= 1u << j;
            ++count;
        }
        if (count > largestCount) {
            largest = group;
            largestCount = count;
        }
    }
    if (largestCount == machines_) return std::nullopt;
    const uint32_t all = (1u << machines_) - 1;
    // Half the machines or fewer prove nothing against the rest: then every game differs.
    found.differing = 2 * largestCount > machines_ ? all & ~largest : all;
    return found;
}

bool LockStep::Holds(int32_t step) const {
    if (machines_ <= 0 || step != nextSequence_ - 1) return false;
    for (int32_t i = 0; i < machines_; ++i) {
        const auto& list = received_[static_cast<size_t>(i)];
        if (list.empty() || list.begin()->first != step) return false;
    }
    return true;
}

bool LockStep::HasLast(int32_t machine) const {
    if (machine < 0 || machine >= machines_) return false;
    const auto& list = received_[static_cast<size_t>(machine)];
    return std::any_of(list.begin(), list.end(), [](const auto& kept) { return kept.second.type == kNetLastStep; });
}

void LockStep::RunStep(int64_t now) {
    notReady_ = 0;
    for (int32_t i = 0; i < machines_; ++i) {
        auto& list = received_[static_cast<size_t>(i)];
        const NetDatagram& head = list.begin()->second;
        if (head.type != kNetEmptyTick) {
            char text[96];
            std::snprintf(text, sizeof text, "Player: %2i\tPacketID: %3i\tNumber: %i\n", static_cast<int>(i),
                          static_cast<int>(head.type), static_cast<int>(head.sequence));
            platform::DebugOutput(text);
            PacketStream::QueueReceivedPacket(head.type, static_cast<int32_t>(head.payload.size()), head.payload.data(), i);
        }
        list.erase(list.begin());
    }
    PacketQueue::RunAll();
    ++statistics_->stepsRun;
    lastProgress_ = now;
    SendStep();
    ReleaseAcknowledged();
}

std::optional<LockStep::Stall> LockStep::FindStall(int64_t now, const std::array<int64_t, kMaxPlayers>& heard,
                                                   int32_t own) const {
    for (int32_t i = 0; i < machines_; ++i) {
        if (i == own || HasLast(i) || now - heard[static_cast<size_t>(i)] <= kSilentMs) continue;
        return Stall{i, kNetStopSilent, now - heard[static_cast<size_t>(i)]};
    }
    // Present but not playing: the game waits for a machine's step this long. A machine that is
    // behind waits for another itself; it said which in its keep-alive. Its own wait for the
    // others' steps counts from the end of a hold, not from before it.
    const int32_t missing = FirstMissing();
    if (missing < 0 || now - std::max(lastProgress_, lastHeld_) <= kSilentMs) return std::nullopt;
    int32_t culprit = missing;
    const int32_t behindFor = waitingFor_[static_cast<size_t>(missing)] - 1;
    if (waitingStep_[static_cast<size_t>(missing)] < nextSequence_ - 1 && behindFor >= 0 && behindFor < machines_ &&
        behindFor != own && behindFor != missing && !HasLast(behindFor)) {
        culprit = behindFor;
    }
    // A movie holds it: the player sees it end soon, or ends it with a key.
    if (waitingFor_[static_cast<size_t>(culprit)] == NetDatagram::kHeldMark && now - lastProgress_ <= kHeldMs) {
        return std::nullopt;
    }
    // One that is not heard from either is silent, and is named so when its time is up.
    if (now - heard[static_cast<size_t>(culprit)] > kStallHeardMs) return std::nullopt;
    return Stall{culprit, kNetStopStalling, now - lastProgress_};
}

void LockStep::Waits(int32_t peer, int32_t step, int32_t machine) {
    waitingStep_[static_cast<size_t>(peer)] = step;
    waitingFor_[static_cast<size_t>(peer)] = machine;
}

void LockStep::SendLast() {
    if (lastSent_) return;
    // Every machine has sent this step after its last tick; it never runs.
    for (int32_t i = 0; i < machines_; ++i) {
        auto& list = received_[static_cast<size_t>(i)];
        if (!list.empty()) list.erase(list.begin());
    }
    notReady_ = 0;
    outgoing_.clear();
    outgoing_.emplace_back(kNetLastStep, transport_->GetLocalPlayerIndex());
    lastSent_ = true;
    SendStep();
    ReleaseAcknowledged();
}

bool LockStep::MayLeave(int64_t now) {
    if (!lastSent_ || !AwaitNextStep(now)) return false;
    // Only what opens under a peer's key counts: a flood of strangers does not hold this machine.
    return now - lastHeardPeer_ >= kQuietBeforeLeavingMs;
}
