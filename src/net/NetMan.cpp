// The session's loop: the ports read, each datagram checked and handed on, the joiner's half, the upkeep.
#include "net/NetMan.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <optional>
#include <utility>

#include "foundation/Exception.h"
#include "foundation/FormatException.h"
#include "foundation/LittleEndian.h"
#include "foundation/Report.h"
#include "game/AppState.h"
#include "game/Game.h"
#include "game/GameTimer.h"
#include "game/P_newgm.h"
#include "game/PacketStream.h"
#include "net/NetMessage.h"
#include "net/NetOrv_WinUDPIPX.h"
#include "net/NetSecret.h"
#include "platform/SystemServices.h"

namespace {

// A query waits this many slices of 10 ms for its reply: half a second.
constexpr int32_t kQuerySlices = 50;
constexpr int32_t kQuerySliceMicroseconds = 10000;
// A latency above this is no measurement of a network this game can be played over.
constexpr int32_t kMaxLatency = 10000;
// A machine holds the game up, rather than being silent, while its keep-alives still come.
static_assert(LockStep::kStallHeardMs == 3 * NetMan::kKeepAliveMs, "three keep-alives a machine holding the game sent");
// A seat keeps hearing its joiner's repeated answer until the answer's cookie expires: that must
// outlast the join's whole patience, whenever in its first epoch the cookie was made.
static_assert(NetJoin::kMaxPatienceMs < (NetSecret::kCookieEpochs - 1) * NetSecret::kEpochMs,
              "an honest joiner's repeats keep its seat for the whole join");

}  // namespace

NetMan::NetMan(platform::SocketMaker maker)
    : transport_(std::make_unique<NetOrv_WinUDPIPX>(std::move(maker))),
      joiner_(*transport_, *this, *this),
      buffer_(static_cast<size_t>(NetDatagram::kMaxBytes)),
      admission_(*transport_, *this, *this, statistics_),
      lockStep_(*transport_, statistics_) {}

void NetMan::HearSeat(int32_t seat) {
    heard_[static_cast<size_t>(seat)] = Now();
    heardSinceChange_[static_cast<size_t>(seat)] = true;
}

bool NetMan::HasQuietSeat() const {
    // A full room whose seats were not all heard since it filled may hold a machine that is gone.
    return !gameStarted_ && transport_->GetPlayerCount() >= transport_->GetNewGameRecord().humanCount && !SeatsHeard();
}

bool NetMan::SeatsHeard() const {
    const int32_t count = transport_->GetPlayerCount();
    if (!networkGame_ || !IsHost() || gameStarted_ || count != transport_->GetNewGameRecord().humanCount ||
        seatsSeen_ != count) {
        return false;
    }
    return std::all_of(heardSinceChange_.begin() + 1, heardSinceChange_.begin() + count, [](bool heard) { return heard; });
}

void NetMan::Seated() {
    joined_ = true;
    heard_[0] = Now();
}

const std::string& NetMan::EndJoin(std::string why) {
    stop_ = std::move(why);
    return stop_;
}

int64_t NetMan::Now() const {
    if (clock_) return clock_();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

NetMan::~NetMan() {
    if (GetNetworkLink() == this) SetNetworkLink(nullptr);
    Reset();
}

bool NetMan::IsHost() const { return transport_->IsHost(); }

int32_t NetMan::GetOwnPlayerIndex() const { return transport_->GetLocalPlayerIndex(); }

// Session -------------------------------------------------------------------------------------

void NetMan::Reset() {
    Clear();
    transport_->ForgetSecrets();
}

void NetMan::Clear() {
    lockStep_ = LockStep(*transport_, statistics_);
    stop_.clear();
    networkGame_ = false;
    joined_ = false;
    gameStarted_ = false;
    leaveTold_ = false;
    runLength_ = 0;
    gameSeed_ = 0;
    joiner_.Reset();
    admission_.Reset();
    statistics_ = Statistics{};
    heard_.fill(0);
    heardSinceChange_.fill(false);
    seatsSeen_ = 0;
    seatsWereHeard_ = false;
    saidLeaving_ = 0;
    dropsLogged_ = 0;
    dropsUnlogged_ = 0;
    transport_->Close();
}

void NetMan::Leave() {
    if (!networkGame_) return;
    // The others would wait for this machine's steps until they gave it up as silent.
    const int32_t own = GetOwnPlayerIndex();
    if (gameStarted_ && stop_.empty()) {
        for (int32_t copy = 0; copy < kStopNoticeCopies; ++copy) {
            transport_->SendToAll(NetDatagram(kNetLeave, own, kNetStopLeft, own));
        }
    } else if (!gameStarted_ && IsHost()) {
        // A host that gives up before the start closes the session: its seated joiners would
        // otherwise wait for it until they took it for silent.
        for (int32_t copy = 0; copy < kStopNoticeCopies; ++copy) {
            transport_->SendToAll(NetDatagram(kNetHostClosed, NetDatagram::kSystemSender, 0, own));
        }
    } else if (!gameStarted_ && joined_) {
        // Whatever way this seat goes, the host frees it at once: held for the seat's silence, it
        // could start the game with a machine that is gone and refuse the joiner who came instead.
        TellHostOfLeave();
    }
    if (IsHost()) transport_->ResetSlots();
    Reset();
}

bool NetMan::RemovePlayer(int32_t index) {
    if (!networkGame_ || !IsHost() || gameStarted_ || index < 1 || index >= transport_->GetPlayerCount()) return false;
    // Told to every machine, the removed one among them, as if it had left.
    NetDatagram leave(kNetLeave, index, 0, index);
    Announce(leave);
    return true;
}

void NetMan::ForgetPlayer(int32_t index) {
    transport_->RemovePlayer(index);
    admission_.ForgetSeat(index);
    // The places above it move down.
    if (index >= 0 && index < kMaxPlayers) {
        std::copy(heard_.begin() + index + 1, heard_.end(), heard_.begin() + index);
        heard_.back() = 0;
    }
}

bool NetMan::StartProtocol() {
    transport_->ProbeProtocols();
    return transport_->StartProtocol();
}

bool NetMan::OpenHost(uint16_t port) {
    Clear();
    if (!transport_->OpenHost(port)) return false;
    transport_->ResetSlots();
    admission_.Open(GetGameIdentity());
    networkGame_ = true;
    joined_ = true;
    lastKeepAlive_ = Now();
    lastDropSummary_ = lastKeepAlive_;
    return true;
}

bool NetMan::OpenJoin(std::string_view hostAddress, uint16_t ownPort) {
    Clear();
    const std::optional<platform::NetAddress> host = platform::ResolveAddress(hostAddress, NetOrv_WinUDPIPX::kGamePort);
    if (!host || !transport_->OpenJoin(*host, ownPort)) {
        transport_->Close();
        return false;
    }
    transport_->ResetSlots();
    networkGame_ = true;
    heard_[0] = Now();
    lastKeepAlive_ = heard_[0];
    lastDropSummary_ = heard_[0];
    joiner_.Begin();
    return true;
}

void NetMan::RepeatJoin() {
    if (networkGame_ && !joined_ && !IsHost() && stop_.empty()) joiner_.Repeat();
}

void NetMan::SetPassword(std::string_view password) { transport_->SetPassword(password); }

bool NetMan::QueryHost(std::string_view hostAddress) {
    const std::optional<platform::NetAddress> host = platform::ResolveAddress(hostAddress, NetOrv_WinUDPIPX::kGamePort);
    if (!host || networkGame_) return false;
    if (!transport_->IsOpen() && !transport_->OpenJoin(*host, 0)) return false;
    // The socket of an earlier query takes nothing but from the host it asked.
    transport_->SetPeer(0, *host);
    NetDatagram query(kNetQuery, NetDatagram::kSystemSender);
    query.payload.assign(static_cast<size_t>(NetDatagram::kQueryFigures), 0);
    transport_->SendToAddress(query, *host);
    for (int32_t slice = 0; slice < kQuerySlices; ++slice) {
        if (!transport_->Wait(kQuerySliceMicroseconds)) continue;
        NetOrv_WinUDPIPX::Arrival arrival;
        const int32_t size = transport_->Receive(buffer_.data(), arrival);
        NetDatagram reply;
        std::string why;
        if (size < 0 || arrival.from != *host || !NetDatagram::Decode(buffer_.data(), size, reply, why) ||
            reply.type != kNetQueryReply) {
            continue;
        }
        Broadcast(kNetEventQueryReply, &reply);
        return true;
    }
    return false;
}

bool NetMan::CheckCommit(int32_t index, uint8_t flag, uint8_t shipStyle) const {
    for (int32_t i = 0; i < kMaxPlayers; ++i) {
        if (i == index) continue;
        const PlayerSlot& slot = transport_->GetSlot(i);
        if (slot.flag != PlayerSlot::kUnset && slot.flag == flag) return false;
        if (slot.shipStyle != PlayerSlot::kUnset && slot.shipStyle == shipStyle) return false;
    }
    return true;
}

void NetMan::SendCommit(uint8_t flag, uint8_t shipStyle, uint8_t species, std::string_view name) {
    const int32_t own = GetOwnPlayerIndex();
    PlayerSlot choice;
    choice.flag = flag;
    choice.shipStyle = shipStyle;
    choice.species = species;
    choice.SetName(name);
    NetDatagram commit(kNetCommit, own, 0, own);
    commit.payload.resize(PlayerSlot::kCommitBytes);
    choice.WriteCommit(commit.payload.data());
    SendToHost(commit);
}

void NetMan::SendLeave() {
    if (!IsHost() && !gameStarted_ && joined_) return TellHostOfLeave();
    const int32_t own = GetOwnPlayerIndex();
    SendToHost(NetDatagram(kNetLeave, own, 0, own));
}

void NetMan::TellHostOfLeave() {
    if (std::exchange(leaveTold_, true)) return;
    // Sent more than once, as a stop notice is: one lost datagram would keep the seat.
    // The seats it knows hear it too: a game the host starts meanwhile is left at its start, and
    // each of them names this machine from its own word.
    const int32_t own = GetOwnPlayerIndex();
    for (int32_t copy = 0; copy < kStopNoticeCopies; ++copy) transport_->SendToAll(NetDatagram(kNetLeave, own, 0, own));
}

void NetMan::SendText(std::string_view text) {
    const int32_t own = GetOwnPlayerIndex();
    NetDatagram message(kNetText, own, 0, own + 1);
    message.SetText(text);
    SendToHost(message);
}

bool NetMan::WaitForDatagram(int32_t microseconds) { return transport_->Wait(microseconds); }

void NetMan::SendToHost(const NetDatagram& datagram) {
    if (IsHost()) {
        NetDatagram copy = datagram;
        HandleSequenced(copy);
    } else {
        transport_->SendToHost(datagram);
    }
}

// Receiving -----------------------------------------------------------------------------------

void NetMan::Poll() {
    // Read dry, so what the machines of the session send is not left to drown behind a flood in
    // the system's queue; a flood holds the loop no longer than the budget. The host's two ports
    // take turns, the seats first: whatever arrives at one, the other gets its share of the pass.
    const int64_t start = Now();
    // The filter follows the players' counters before the system is read.
    transport_->KeepFilter(start);
    const bool host = IsHost();
    // Nobody joins a running game: a flood at the port of joins then costs a pass a few reads.
    int32_t joinsLeft = host && gameStarted_ ? kJoinReadsWhilePlaying : INT32_MAX;
    for (bool more = true; more && Now() - start < kPollBudgetMs;) {
        more = host && Read(Port::kHostSeats, kReadsATurn) == kReadsATurn;
        const int32_t most = std::min(joinsLeft, kReadsATurn);
        const int32_t taken = Read(host ? Port::kHostJoins : Port::kJoinerSocket, most);
        joinsLeft -= taken;
        more = more || (taken == most && joinsLeft > 0);
    }
    Maintain();
    CompareTheEnd();
}

int32_t NetMan::Read(Port port, int32_t most) {
    int32_t taken = 0;
    for (; taken < most; ++taken) {
        NetOrv_WinUDPIPX::Arrival arrival;
        const platform::NetAddress& from = arrival.from;
        const int32_t coming = most - taken;
        const int32_t size = port == Port::kHostSeats ? transport_->ReceiveFromSeats(buffer_.data(), arrival.from, coming)
                                                      : transport_->Receive(buffer_.data(), arrival, coming);
        if (size < 0) break;
        ++statistics_.received;
        const std::optional<int32_t> peer = Open(port, from, size);
        if (!peer) continue;
        NetDatagram datagram;
        std::string why;
        if (!NetDatagram::Decode(buffer_.data(), size, datagram, why)) {
            // A machine of the game sent what no machine of this game sends: asking again would
            // bring the same, forever.
            if (*peer != NetOrv_WinUDPIPX::kNoPeer && gameStarted_ && *peer < lockStep_.GetMachineCount()) {
                StopFor(*peer, kNetStopUnreadable);
            }
            Drop(from, nullptr, why);
            continue;
        }
        Dispatch(datagram, arrival, *peer);
    }
    return taken;
}

std::optional<int32_t> NetMan::Open(Port port, const platform::NetAddress& from, int32_t size) {
    // Only the machines of the session know any port but the host's port of joins (the host's of
    // the seats, a joiner's): anything else there is a stranger's, dropped unanswered before it
    // costs more than the look at its address.
    const int32_t peer = port == Port::kHostJoins ? NetOrv_WinUDPIPX::kNoPeer : transport_->FindPeer(from);
    if (port != Port::kHostJoins && peer == NetOrv_WinUDPIPX::kNoPeer) {
        if (port == Port::kJoinerSocket) {
            joiner_.TakeFromStranger(buffer_.data(), size, from);
        } else {
            Drop(from, nullptr, "from no seated machine, at the host's port of the seats");
        }
        return std::nullopt;
    }
    const bool sealed = NetDatagram::PeekCounter(buffer_.data(), size) != 0;
    // Each of the host's ports takes its own kind: the seats speak sealed, joins do not.
    if (port == Port::kHostJoins && sealed) {
        Drop(from, nullptr, "sealed, at the host's port of joins");
        return std::nullopt;
    }
    if (port == Port::kHostSeats && !sealed) {
        Drop(from, nullptr, "unsealed, at the host's port of the seats");
        return std::nullopt;
    }
    if (!sealed) return NetOrv_WinUDPIPX::kNoPeer;
    // Sealed, so from a machine of the session: it must open under the key of the player at that
    // address before anything of it is read, and bring a counter not seen before.
    if (!transport_->OpenFrom(peer, buffer_.data(), size, Now())) {
        Drop(from, nullptr,
             "not one that player can have sent (a counter seen or too far ahead, a length of no message), "
             "or not sealed under its key");
        return std::nullopt;
    }
    heard_[static_cast<size_t>(peer)] = Now();
    heardSinceChange_[static_cast<size_t>(peer)] = true;
    lockStep_.Heard(heard_[static_cast<size_t>(peer)]);
    ++statistics_.fromPeers;
    if (IsHost()) admission_.Confirm(peer);
    return peer;
}

void NetMan::TurnWhileHeld() {
    if (!networkGame_) return;
    held_ = true;
    lockStep_.Held(Now());
    Poll();
    if (gameStarted_) AwaitNextStep();
    held_ = false;
}

void NetMan::CompareTheEnd() {
    if (!gameStarted_ || !stop_.empty() || !IsGameOver() || !AwaitNextStep()) return;
    // The step after every machine's last tick, then every machine's last step, are compared as
    // every step is: a game that ended otherwise on one machine fails every machine.
    if (const std::optional<LockStep::Mismatch> mismatch = lockStep_.FindMismatch()) return LoseSync(*mismatch);
    lockStep_.SendLast();
}

bool NetMan::IsGameOver() const {
    if (lockStep_.IsFinished()) return true;
    const Game* game = GetGame();
    return game != nullptr && game->IsOver();
}

bool NetMan::MayLeave() {
    if (!gameStarted_ || !stop_.empty()) return true;
    CompareTheEnd();
    return !stop_.empty() || lockStep_.MayLeave(Now());
}

void NetMan::Maintain() {
    if (!networkGame_ || !transport_->IsOpen()) return;
    const int64_t now = Now();
    if (dropsUnlogged_ > 0 && now - lastDropSummary_ >= kDropSummaryMs) {
        char text[128];
        std::snprintf(text, sizeof text, "Dropped %" PRId64 " more datagrams in the last minute\n", dropsUnlogged_);
        DebugReport(ReportType::Error, text);
        dropsUnlogged_ = 0;
        lastDropSummary_ = now;
    }
    admission_.Upkeep(now, IsHost() && !gameStarted_);
    if (!stop_.empty()) return;
    const int32_t own = GetOwnPlayerIndex();
    if ((IsHost() || joined_) && now - lastKeepAlive_ >= kKeepAliveMs) {
        lastKeepAlive_ = now;
        const int32_t waitingFor = held_ ? NetDatagram::kHeldMark : (gameStarted_ ? lockStep_.FirstMissing() : -1) + 1;
        const NetDatagram alive(kNetKeepAlive, own, waitingFor, gameStarted_ ? lockStep_.GetNextSequence() - 1 : 0);
        IsHost() ? admission_.SendToHeard(alive) : transport_->SendToAll(alive);
    }
    if (gameStarted_) {
        // An ended game is still compared: a machine lost before its last step is here is named as
        // in play, while one whose last step is here may go as it likes.
        if (const std::optional<LockStep::Stall> stall = lockStep_.FindStall(now, heard_, own)) {
            return StopFor(stall->culprit, stall->reason, stall->elapsedMs);
        }
    } else if (IsHost()) {
        // A seat taken or freed: every seat must be heard again before the game may start, so a
        // machine lost in the room never reaches play.
        if (std::exchange(seatsSeen_, transport_->GetPlayerCount()) != seatsSeen_) heardSinceChange_.fill(false);
        // Once they are, the room's screen looks at its start again.
        if (!std::exchange(seatsWereHeard_, SeatsHeard()) && seatsWereHeard_) Broadcast(kNetEventPlayerCount, nullptr);
        for (int32_t i = 1; i < transport_->GetPlayerCount(); ++i) {
            if (now - heard_[static_cast<size_t>(i)] <= kSeatTimeoutMs) continue;
            const int64_t silent = now - heard_[static_cast<size_t>(i)];
            char text[96];
            std::snprintf(text, sizeof text, "Player %d lost its seat after %d ms of silence\n", static_cast<int>(i),
                          static_cast<int>(silent));
            DebugReport(ReportType::Error, text);
            platform::DebugOutput(text);
            // Told why, should it still listen: its datagrams did not reach this machine.
            NetDatagram leave(kNetLeave, i, kNetStopSilent, i);
            leave.payload.resize(NetDatagram::kStopSecondsBytes);
            little_endian::Store<int32_t>(leave.payload.data(), static_cast<int32_t>(silent / 1000));
            Announce(leave);
            // The places above it moved down; the rest wait for the next pass.
            return;
        }
    } else if (joined_ && now - heard_[0] > kSeatTimeoutMs) {
        stop_ = "The host went silent.\n";
        Broadcast(kNetEventHostClosed, nullptr);
    } else if (!joined_) {
        joiner_.Upkeep();
    }
}

std::string NetMan::NameMachine(int32_t index) const {
    char text[96];
    if (index == GetOwnPlayerIndex()) {
        std::snprintf(text, sizeof text, "machine %d (this machine)", static_cast<int>(index + 1));
    } else {
        std::snprintf(text, sizeof text, "machine %d (%s)", static_cast<int>(index + 1),
                      transport_->GetPeer(index).ToText().c_str());
    }
    return text;
}

void NetMan::StopFor(int32_t culprit, int32_t reason, int64_t elapsedMs, int32_t step, uint32_t differing) {
    if (!stop_.empty()) return;
    reason = std::clamp(reason, 0, kNetStopReasons - 1);
    const auto seconds = static_cast<int32_t>(std::clamp<int64_t>(elapsedMs / 1000, 0, NetDatagram::kMaxStopSeconds));
    stop_ = reason == kNetStopOutOfSync ? lockStep_.DescribeDifference(step, differing)
                                        : LockStep::DescribeStop(NameMachine(culprit), reason, seconds);
    DebugReport(ReportType::Error, stop_);
    platform::DebugOutput(stop_);
    // The others look at once rather than wait for this machine to fall silent: each names what it
    // finds itself, or this machine, which stops.
    const int32_t own = GetOwnPlayerIndex();
    NetDatagram notice(kNetLeave, own, reason, culprit);
    if (reason == kNetStopSilent || reason == kNetStopStalling) {
        notice.payload.resize(NetDatagram::kStopSecondsBytes);
        little_endian::Store<int32_t>(notice.payload.data(), seconds);
    } else if (reason == kNetStopOutOfSync) {
        notice.payload.resize(NetDatagram::kStopOutOfSyncBytes);
        little_endian::Store<int32_t>(notice.payload.data(), step);
        little_endian::Store<uint32_t>(notice.payload.data() + 4, differing);
    }
    for (int32_t copy = 0; copy < kStopNoticeCopies; ++copy) transport_->SendToAll(notice);
    Broadcast(reason == kNetStopOutOfSync ? kNetEventLostSync : kNetEventPeerGone, const_cast<char*>(stop_.c_str()));
}

void NetMan::Drop(const platform::NetAddress& from, const NetDatagram* datagram, std::string_view why) {
    ++statistics_.refused;
    // A flood must not fill the disk: the first few are logged, the rest counted.
    if (dropsLogged_ >= kLoggedDrops) {
        ++dropsUnlogged_;
        return;
    }
    ++dropsLogged_;
    char text[256];
    if (datagram) {
        std::snprintf(text, sizeof text, "Dropped a datagram from %s (type %d, sender %d, number %d): %.*s\n",
                      from.ToText().c_str(), static_cast<int>(datagram->type), static_cast<int>(datagram->sender),
                      static_cast<int>(datagram->sequence), static_cast<int>(why.size()), why.data());
    } else {
        std::snprintf(text, sizeof text, "Dropped a datagram from %s: %.*s\n", from.ToText().c_str(),
                      static_cast<int>(why.size()), why.data());
    }
    DebugReport(ReportType::Error, text);
}

void NetMan::Dispatch(NetDatagram& datagram, const NetOrv_WinUDPIPX::Arrival& arrival, int32_t peer) {
    const platform::NetAddress& from = arrival.from;
    if (!networkGame_) return Drop(from, &datagram, "no network game runs");
    if (peer == NetOrv_WinUDPIPX::kNoPeer) {
        return IsHost() ? DispatchToHost(datagram, arrival) : joiner_.TakeUnsealed(datagram, from);
    }
    if (!IsHost() && !joined_) return joiner_.TakeSealed(datagram, from);
    if (datagram.IsSystem()) {
        // Only the host speaks for the system; the host hears its own at once.
        if (peer != 0 || IsHost()) return Drop(from, &datagram, "system message not from the host");
        return HandleSystem(datagram);
    }
    if (datagram.sender != peer) return Drop(from, &datagram, "sender is not the player at that address");
    if (datagram.type == kNetKeepAlive) return lockStep_.Waits(peer, datagram.parameter, datagram.sequence);
    HandleSequenced(datagram);
}

// What passes unsealed to the host: what strangers may ask (join, query, ping).
void NetMan::DispatchToHost(NetDatagram& datagram, const NetOrv_WinUDPIPX::Arrival& asked) {
    const platform::NetAddress& from = asked.from;
    switch (datagram.type) {
        case kNetJoin:
            return admission_.HandleJoin(datagram, asked);
        case kNetQuery:
            return AnswerQuery(asked);
        case kNetPing:
            // As long as the ping: nothing is gained by forging its sender.
            transport_->SendToAddress(NetDatagram(kNetPingReply, NetDatagram::kSystemSender, datagram.sequence), asked);
            return;
        case kNetQueryReply:
            platform::DebugOutput("\n ************\n Received errant Query Reply\n *********\n");
            return;
        case kNetPingReply:
            return;
        default:
            return Drop(from, &datagram, "not sealed");
    }
}

void NetMan::AnswerQuery(const NetOrv_WinUDPIPX::Arrival& asked) {
    GameSetup& record = transport_->GetNewGameRecord();
    NetDatagram reply(kNetQueryReply, NetDatagram::kSystemSender, 0, record.seed);
    const int32_t players = record.lastPlayerIndex + 1;
    reply.payload = {static_cast<uint8_t>(transport_->GetPlayerCount()),
                     static_cast<uint8_t>(std::max(players - record.humanCount, 0)),
                     static_cast<uint8_t>(record.humanCount), static_cast<uint8_t>(record.sectorCount)};
    transport_->SendToAddress(reply, asked);
}

void NetMan::HandleSequenced(NetDatagram& datagram) {
    const int32_t own = GetOwnPlayerIndex();
    switch (datagram.type) {
        case kNetCommit: {
            if (!IsHost() || gameStarted_ || datagram.parameter != datagram.sender) {
                return Drop(transport_->GetPeer(datagram.sender), &datagram, "commit not for the host or not its own");
            }
            const int32_t index = datagram.parameter;
            if (!CheckCommit(index, datagram.payload[0], datagram.payload[1])) {
                NetDatagram refused(kNetCommitRefused, NetDatagram::kSystemSender, index);
                return Announce(refused);
            }
            Announce(datagram);
            transport_->GetSlot(index).used = 1;
            const int32_t humans = transport_->GetNewGameRecord().humanCount;
            int32_t used = 0;
            for (int32_t i = 0; i < humans && i < kMaxPlayers; ++i) used += transport_->GetSlot(i).used != 0 ? 1 : 0;
            if (humans > 0 && used == humans) Broadcast(kNetEventAllCommitted, nullptr);
            return;
        }
        case kNetLeave:
            if (gameStarted_) {
                // A machine names another only for what it saw itself: the lock-step judges.
                const LockStep::Verdict verdict = lockStep_.Judge(datagram, IsGameOver(), Now());
                switch (verdict.kind) {
                    case LockStep::Verdict::kDiffers:
                        return LoseSync(verdict.mismatch);
                    case LockStep::Verdict::kLeft:
                        return StopFor(datagram.sender, kNetStopLeft);
                    default:
                        if (verdict.why != nullptr) Drop(transport_->GetPeer(datagram.sender), &datagram, verdict.why);
                        return;
                }
            }
            if (!IsHost() && joined_ && datagram.parameter >= 0 && datagram.parameter < kMaxPlayers) {
                // A seat that leaves says so itself, kept for a game the host starts meanwhile. A
                // notice of the host's is of a game the host started and stopped before it began
                // here: it names the machine that said it leaves, or else the host.
                const uint32_t said = saidLeaving_ |= datagram.sender == datagram.parameter ? 1u << datagram.sender : 0u;
                if (datagram.sender != 0) return;
                const int32_t culprit = (said >> datagram.parameter & 1u) != 0 ? datagram.parameter : 0;
                stop_ = LockStep::DescribeStop(NameMachine(culprit), kNetStopLeft, 0);
                return Broadcast(kNetEventHostClosed, &datagram);
            }
            // The places of the others may only move before the start.
            if (!IsHost() || datagram.parameter != datagram.sender) {
                return Drop(transport_->GetPeer(datagram.sender), &datagram, "leave not for the host or not its own");
            }
            if (datagram.parameter == own) datagram.type = kNetHostClosed;
            return Announce(datagram);
        case kNetText:
            if (!IsHost() || datagram.parameter != datagram.sender + 1) {
                return Drop(transport_->GetPeer(datagram.sender), &datagram, "text not for the host or not its own");
            }
            return Announce(datagram);
        default:
            break;
    }
    if (!gameStarted_) return;
    const int32_t sender = datagram.sender;
    if (const char* why = lockStep_.Take(datagram)) Drop(transport_->GetPeer(sender), &datagram, why);
}

void NetMan::Announce(NetDatagram& datagram) {
    datagram.sender = NetDatagram::kSystemSender;
    transport_->SendToAll(datagram);
    HandleSystem(datagram);
}

void NetMan::HandleSystem(NetDatagram& datagram) {
    const int32_t own = GetOwnPlayerIndex();
    switch (datagram.type) {
        case kNetNewGame:
            if (gameStarted_) return;
            return StartGame(datagram);
        case kNetSessionInfo:
            // A copy of this machine's seat.
            return;
        case kNetPlayerCount:
            if (!joined_) return;
            transport_->SetPlayerCount(std::max(datagram.sequence, transport_->GetOwnNumber()));
            Broadcast(kNetEventPlayerCount, &datagram);
            return;
        case kNetPeers:
            return TakePeers(datagram);
        case kNetCommit:
            transport_->GetSlot(datagram.parameter).ReadCommit(datagram.payload.data());
            Broadcast(kNetEventCommitAccepted, &datagram);
            return;
        case kNetCommitRefused:
            if (datagram.sequence == own) Broadcast(kNetEventCommitRefused, &datagram);
            return;
        case kNetLeave:
            return HandleLeave(datagram);
        case kNetHostClosed:
            // The host sends it more than once; the first ends the session here.
            if (IsHost() || !stop_.empty()) return;
            if (!gameStarted_) stop_ = "The host closed the session before the game started.\n";
            Broadcast(kNetEventHostClosed, &datagram);
            return;
        case kNetText:
            Broadcast(kNetEventText, &datagram);
            return;
        default:
            return Drop(transport_->GetPeer(0), &datagram, "no system message of that type");
    }
}

void NetMan::TakePeers(NetDatagram& datagram) {
    if (gameStarted_) return;
    const int32_t own = GetOwnPlayerIndex();
    if (datagram.parameter != own) {
        // A leave before this machine's place was lost on the way: its places, and the keys at
        // them, are not the host's. It leaves rather than talk to the wrong ones.
        stop_ = "This machine missed a change in the waiting room. Join again.\n";
        Broadcast(kNetEventHostClosed, &datagram);
        return;
    }
    for (int32_t i = 1; i < datagram.sequence; ++i) {
        const uint8_t* in = datagram.payload.data() + i * NetDatagram::kPeerRecordBytes;
        const platform::NetAddress address{little_endian::Load<uint32_t>(in), little_endian::Load<uint16_t>(in + 4)};
        if (i == own || !address.IsSet()) continue;
        transport_->SetPeer(i, address);
        NetSecret::Keys keys;
        std::copy(in + 6, in + 6 + NetSecret::kKeyBytes, keys.send.begin());
        std::copy(in + 6 + NetSecret::kKeyBytes, in + 6 + 2 * NetSecret::kKeyBytes, keys.receive.begin());
        transport_->SetKeys(i, keys);
    }
}

void NetMan::HandleLeave(NetDatagram& datagram) {
    if (gameStarted_) return;
    if (datagram.parameter == GetOwnPlayerIndex()) {
        // The host removed this machine from its waiting room, or gave its seat away when it heard
        // nothing from it.
        if (!IsHost()) {
            char text[96];
            std::snprintf(text, sizeof text, "The host heard nothing from this machine for %d s.\n",
                          datagram.payload.empty() ? 0 : little_endian::Load<int32_t>(datagram.payload.data()));
            stop_ = datagram.sequence == kNetStopSilent ? text : "The host removed this machine.\n";
            Broadcast(kNetEventHostClosed, &datagram);
        }
        return;
    }
    ForgetPlayer(datagram.parameter);
    saidLeaving_ = 0;
    // Everyone's place above the one that left moved down; each joiner gets the list again, so
    // one that missed the notice finds out.
    if (IsHost()) admission_.TellPeers();
    Broadcast(kNetEventPlayerLeft, &datagram);
}

// Lock-step -----------------------------------------------------------------------------------

void NetMan::StartGame(const NetDatagram& datagram) {
    const platform::NetAddress& host = transport_->GetPeer(0);
    std::unique_ptr<Packet> packet;
    try {
        PacketStream stream;
        stream.Load(datagram.payload.data(), static_cast<int32_t>(datagram.payload.size()));
        packet = stream.ReadPacket(kNetNewGame);
    } catch (const FormatException&) {
        return Drop(host, &datagram, "new game that is no new-game packet");
    }
    const auto* newGame = dynamic_cast<const P_newgm*>(packet.get());
    if (!newGame) return Drop(host, &datagram, "new game that is no new-game packet");
    const GameSetup& setup = newGame->GetSetup();
    const int32_t humans = setup.humanCount;
    const int32_t own = GetOwnPlayerIndex();
    if (humans < 1 || humans > setup.lastPlayerIndex + 1 || own >= humans) {
        return Drop(host, &datagram, "new game without this machine among its humans");
    }
    for (int32_t i = 0; i < humans; ++i) {
        // Until every machine's address is known its steps could not reach all: the host
        // repeats the new game with the addresses.
        if (i != own && !transport_->GetPeer(i).IsSet() && !(IsHost() && i == 0)) {
            return Drop(host, &datagram, "new game before every machine's address is known");
        }
    }
    if (datagram.sequence < 0) return Drop(host, &datagram, "new game of a negative length");
    stop_.clear();
    lockStep_ = LockStep(*transport_, statistics_, humans, Now(), IsHost() ? &admission_ : nullptr,
                         IsHost() ? &datagram : nullptr);
    gameStarted_ = true;
    // Nobody joins a running game: nothing is stretched, challenged or checked any more.
    transport_->ForgetSecrets();
    admission_.CloseJoins();
    runLength_ = datagram.sequence;
    gameSeed_ = setup.seed;
    heard_.fill(Now());
    transport_->StartGame();
    packet->SetSender(0);
    if (!packet->Execute()) {
        gameStarted_ = false;
        return Drop(host, &datagram, "new game refused");
    }
    if (GameTimer* timer = GetGameTimer()) timer->SetSyncInterval(std::clamp(datagram.parameter, 0, kMaxLatency));
    lockStep_.SendStep();
    // A seat that left the room as the game started said so itself.
    for (int32_t i = 0; i < humans; ++i) {
        if ((saidLeaving_ >> i & 1u) != 0) return StopFor(i, kNetStopLeft);
    }
}

void NetMan::QueuePacket(int32_t type, const uint8_t* bytes, int32_t length) {
    if (!NetDatagram::IsPacketType(type) || length < 0 || length > NetDatagram::kMaxPacketPayload ||
        (length > 0 && bytes == nullptr)) {
        ORV_ASSERT(!"packet that no datagram can carry");
        return;
    }
    NetDatagram datagram(type, GetOwnPlayerIndex());
    datagram.payload.assign(bytes, bytes + length);
    lockStep_.Queue(std::move(datagram));
}

void NetMan::SendSystem(int32_t type, const uint8_t* bytes, int32_t length) {
    if (!networkGame_ || length < 0 || length > NetDatagram::kMaxPacketPayload || (length > 0 && bytes == nullptr)) return;
    // Only the host starts the game.
    if (type == kNetNewGame && !IsHost()) return;
    // A new game's latency field stays 0: no latency is measured here. Its sequence field is the
    // game's length in ticks.
    NetDatagram datagram(type, NetDatagram::kSystemSender, type == kNetNewGame ? runLength_ : lockStep_.GetNextSequence());
    datagram.payload.assign(bytes, bytes + length);
    if (type == kNetNewGame) {
        admission_.TellPeers();
    }
    Announce(datagram);
}

bool NetMan::IsReady() { return gameStarted_ && stop_.empty() && lockStep_.IsReady(Now()); }

bool NetMan::AwaitNextStep() { return gameStarted_ && stop_.empty() && lockStep_.AwaitNextStep(Now()); }

void NetMan::LoseSync(const LockStep::Mismatch& mismatch) {
    // What each machine sent goes to the log; its player reads the sentence every machine shows.
    DebugReport(ReportType::Error, lockStep_.DescribeSent(mismatch));
    int32_t first = 0;
    while (first < kMaxPlayers - 1 && (mismatch.differing >> first & 1u) == 0) ++first;
    StopFor(first, kNetStopOutOfSync, 0, mismatch.step, mismatch.differing);
}

bool NetMan::Tick() {
    // An ended game runs no more steps: its end is compared instead.
    if (!stop_.empty() || IsGameOver() || !AwaitNextStep()) return false;
    if (const std::optional<LockStep::Mismatch> mismatch = lockStep_.FindMismatch()) {
        LoseSync(*mismatch);
        return false;
    }
    lockStep_.RunStep(Now());
    return true;
}

NetMan& GetNetMan() {
    static NetMan manager;
    if (GetNetworkLink() == nullptr) SetNetworkLink(&manager);
    return manager;
}
