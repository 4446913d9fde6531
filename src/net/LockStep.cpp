// Steps sent, received, run, kept and asked for again.
#include "net/LockStep.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/LittleEndian.h"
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
    for (int32_t i = 0; i < machines_; ++i) {
        if (IsMissing(i)) return i;
    }
    return -1;
}

bool LockStep::IsMissing(int32_t machine) const {
    const auto& list = received_[static_cast<size_t>(machine)];
    return list.empty() || list.begin()->first != nextSequence_ - 1;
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

std::string LockStep::DescribeDifference(int32_t step, uint32_t differing) const {
    const int32_t machines = std::max(machines_, 1);
    std::vector<int32_t> named;
    for (int32_t i = 0; i < kMaxPlayers; ++i) {
        if ((differing >> i & 1u) != 0) named.push_back(i + 1);
    }
    std::string list;
    for (size_t i = 0; i < named.size(); ++i) {
        if (i > 0) list += i + 1 == named.size() ? " and " : ", ";
        list += std::to_string(named[i]);
    }
    std::string text = "The game stopped at step " + std::to_string(step) + ": ";
    if (static_cast<int32_t>(named.size()) >= machines) {
        text += "the games of machines " + list + " differ.";
    } else {
        text += named.size() == 1 ? "the game of machine " + list + " differs from the others'."
                                  : "the games of machines " + list + " differ from the others'.";
    }
    return text + " Every machine must run the same build of the game on the same kind of system.\n";
}

std::string LockStep::DescribeStop(const std::string& machine, int32_t reason, int32_t seconds) {
    // The time that really passed: a movie may have held the game up three times the usual.
    static constexpr const char* kWhy[kNetStopReasons] = {"left it", "has been silent for %d seconds",
                                                          "has held the game up for %d seconds", "",
                                                          "sent a step that cannot be read"};
    char why[64];
    std::snprintf(why, sizeof why, kWhy[std::clamp(reason, 0, kNetStopReasons - 1)], static_cast<int>(seconds));
    return "The game stopped: " + machine + " " + why + ".\n";
}

std::string LockStep::DescribeSent(const Mismatch& mismatch) const {
    std::string sent = "Lost sync at step " + std::to_string(mismatch.step) + ":";
    for (int32_t i = 0; i < machines_; ++i) {
        const auto at = static_cast<size_t>(i);
        char text[128];
        std::snprintf(text, sizeof text, " machine %d%s sent %d%s", static_cast<int>(i + 1),
                      mismatch.last[at] ? " (its last step)" : "", static_cast<int>(mismatch.sync[at]),
                      mismatch.carriesDigest[at] ? ", digest " : "");
        sent += text;
        if (mismatch.carriesDigest[at]) {
            std::snprintf(text, sizeof text, "%016" PRIx64, mismatch.digest[at]);
            sent += text;
        }
        sent += i + 1 < machines_ ? ";" : "\n";
    }
    return sent;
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

LockStep::Verdict LockStep::Judge(const NetDatagram& notice, bool gameOver, int64_t now) {
    Verdict verdict;
    const int32_t sender = notice.sender;
    if (sender < 0 || sender >= machines_ || notice.parameter < 0 || notice.parameter >= machines_) {
        verdict.why = "stop notice naming no machine of the game";
        return verdict;
    }
    if (notice.sequence == kNetStopOutOfSync) {
        const auto differing = little_endian::Load<uint32_t>(notice.payload.data() + 4);
        if (differing >> machines_ != 0) {
            verdict.why = "out of sync naming no machine of the game";
            return verdict;
        }
        // Every machine holds every machine's steps: a difference at a step here and not yet run
        // is found here too. A step run here was alike, and one not yet here is compared when it
        // comes.
        const auto step = little_endian::Load<int32_t>(notice.payload.data());
        if (Holds(step)) {
            if (const std::optional<Mismatch> found = FindMismatch()) {
                verdict.kind = Verdict::kDiffers;
                verdict.mismatch = *found;
                return verdict;
            }
        }
    }
    // A game that has ended here is left by whoever sent its last step; nobody is told of it.
    if (gameOver && HasLast(sender)) return verdict;
    if (notice.parameter == sender) {
        verdict.kind = Verdict::kLeft;
        return verdict;
    }
    // What the sender says of another, only it saw: a seat's lie would name an honest machine on
    // every other. The sender stops all the same: once its step is missing past the look, it is
    // the one named.
    if (!stopsSaid_[static_cast<size_t>(sender)]) stopsSaid_[static_cast<size_t>(sender)] = now;
    verdict.kind = Verdict::kLooking;
    verdict.why = "stop notice accusing another machine: looked at here";
    return verdict;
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
    // A machine that said it stops sends no more steps: once the game waits for one past the look,
    // it left.
    for (int32_t i = 0; i < machines_; ++i) {
        const std::optional<int64_t>& said = stopsSaid_[static_cast<size_t>(i)];
        if (i == own || !said || HasLast(i) || !IsMissing(i) || now - std::max(*said, lastProgress_) < kLookMs) continue;
        return Stall{i, kNetStopLeft, 0};
    }
    // Present but not playing: the game waits for a machine's step this long. Its own wait for the
    // others' steps counts from the end of a hold, not from before it.
    const int32_t missing = FirstMissing();
    if (missing < 0 || now - std::max(lastProgress_, lastHeld_) <= kSilentMs) return std::nullopt;
    // A machine that is behind says in its keep-alive which machine it waits for. That is its word
    // alone: while that machine is quiet here too, its silence is found here soon; while it speaks
    // here, the machine named is the one this machine waits for.
    const int32_t behindFor = waitingFor_[static_cast<size_t>(missing)] - 1;
    if (waitingStep_[static_cast<size_t>(missing)] < nextSequence_ - 1 && behindFor >= 0 && behindFor < machines_ &&
        behindFor != own && behindFor != missing && !HasLast(behindFor) &&
        now - heard[static_cast<size_t>(behindFor)] > kStallHeardMs) {
        return std::nullopt;
    }
    // A movie holds it: the player sees it end soon, or ends it with a key.
    if (waitingFor_[static_cast<size_t>(missing)] == NetDatagram::kHeldMark && now - lastProgress_ <= kHeldMs) {
        return std::nullopt;
    }
    // One that is not heard from either is silent, and is named so when its time is up.
    if (now - heard[static_cast<size_t>(missing)] > kStallHeardMs) return std::nullopt;
    return Stall{missing, kNetStopStalling, now - lastProgress_};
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
