// The host's side of a join: cookies, challenges, the answer's check and the seat.
#include "net/HostAdmission.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Broadcaster.h"
#include "foundation/LittleEndian.h"
#include "foundation/Report.h"
#include "net/NetMessage.h"
#include "net/NetOrv_WinUDPIPX.h"
#include "net/NetStatistics.h"
#include "net/PlayerSlot.h"

static_assert(NetDatagram::kIdentityBytes == GameIdentity::kBytes, "a join carries the joiner's game");

namespace {

template <size_t N>
bool IsZero(const std::array<uint8_t, N>& bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; });
}

}  // namespace

HostAdmission::HostAdmission(NetOrv_WinUDPIPX& transport, HostSession& session, Broadcaster& events,
                             NetStatistics& statistics)
    : transport_(transport), session_(session), events_(events), statistics_(statistics) {}

void HostAdmission::Open(const GameIdentity& game) {
    game_ = game;
    hostKey_ = NetSecret::MakeKey();
    salt_ = NetSecret::MakeSalt();
    transport_.GetStretched(salt_);
    transport_.ForgetPassword();
}

void HostAdmission::Reset() {
    for (auto& row : pairKeys_) {
        for (auto& key : row) {
            if (key) NetSecret::Wipe(*key);
            key.reset();
        }
    }
    NetSecret::Wipe(hostKey_);
    confirmed_.fill(false);
    seatAnswers_.fill(std::nullopt);
    gate_.Reset();
    usedAnswers_.clear();
    lastOtherTold_ = INT64_MIN / 2;
}

void HostAdmission::HandleJoin(const NetDatagram& join, const NetOrv_WinUDPIPX::Arrival& asked) {
    // Before anything else of it is read: its other fields may mean something else.
    if (join.parameter != NetDatagram::kVersion) return RefuseOtherVersion(join, asked);
    // Of this version, a join's size was checked on decoding; whose game differs, nobody seats.
    const GameIdentity theirs = GameIdentity::Read(join.payload.data() + NetDatagram::kIdentityOffset);
    if (theirs != game_) return RefuseOtherGame(join, asked);
    const int32_t known = transport_.FindPeer(asked.from);
    const NetSecret::Answer answer = NetSecret::Answer::Read(join.payload.data() + NetDatagram::kTicketBytes);
    if (!Screen(join, asked, known, answer)) return;
    const int64_t now = session_.Now();
    const std::optional<int64_t> epoch = Challenge(join, asked, answer, now);
    if (epoch) CheckAnswer(join, asked, known, answer, *epoch, now);
}

bool HostAdmission::Screen(const NetDatagram& join, const NetOrv_WinUDPIPX::Arrival& asked, int32_t known,
                           const NetSecret::Answer& answer) {
    // A machine that has spoken under its keys has them: a join in its name is a copy.
    if (known != NetOrv_WinUDPIPX::kNoPeer && confirmed_[static_cast<size_t>(known)]) {
        session_.Drop(asked.from, &join, "a join from a machine that has joined");
        return false;
    }
    const bool gameStarted = session_.IsGameStarted();
    // The seat this answer made did not hear the host (a flood filled its queue): it hears the
    // same again, in a running game too, and the answer is not checked twice. Nobody else at that
    // address knows the answer.
    if (known != NetOrv_WinUDPIPX::kNoPeer && seatAnswers_[static_cast<size_t>(known)] == NetSecret::Identify(answer)) {
        // Before the start these repeats are all the host hears of it: the seat is not lost to
        // silence while they come, until the answer's cookie expires (after any join's patience),
        // so a copy replayed from its address holds an empty seat no longer than that.
        const auto used = usedAnswers_.find(*seatAnswers_[static_cast<size_t>(known)]);
        if (!gameStarted && used != usedAnswers_.end() && used->second > session_.Now()) session_.HearSeat(known);
        AnswerJoin(known);
        return false;
    }
    if (known != NetOrv_WinUDPIPX::kNoPeer && gameStarted) {
        session_.Drop(asked.from, &join, "a join from a machine that has joined");
        return false;
    }
    // No seat in a running game, and the secrets to challenge with are gone. No more bytes than
    // the join brought.
    if (gameStarted) {
        transport_.SendToAddress(ReplyTo(join, kNetSessionFull), asked);
        return false;
    }
    return true;
}

std::optional<int64_t> HostAdmission::Challenge(const NetDatagram& join, const NetOrv_WinUDPIPX::Arrival& asked,
                                                const NetSecret::Answer& answer, int64_t now) {
    // Only a machine that receives at its address can echo its cookie: a join with a forged
    // sender never gets past this, and the host keeps nothing for it. A cookie is good for
    // kCookieEpochs epochs: an answer made to wait is checked when it comes again.
    const int64_t epoch = now / NetSecret::kEpochMs;
    std::optional<int64_t> answered;
    if (!IsZero(answer.cookie)) {
        for (int64_t each = epoch; each > epoch - NetSecret::kCookieEpochs && !answered; --each) {
            const NetSecret::Cookie cookie = NetSecret::MakeCookie(hostKey_, asked.from, each);
            if (NetSecret::Same(answer.cookie.data(), cookie.data(), NetSecret::kCookieBytes)) answered = each;
        }
    }
    // Under a flood of joins the host cannot tie to a round trip, each costs a keyed hash and a
    // reply no longer than it: the key work of a challenge waits until the cookie comes back.
    if (!answered && !gate_.TakeUntiedChallenge(now)) {
        NetDatagram reply = ReplyTo(join, kNetCookie);
        const NetSecret::Cookie cookie = NetSecret::MakeCookie(hostKey_, asked.from, epoch);
        reply.payload.insert(reply.payload.end(), cookie.begin(), cookie.end());
        transport_.SendToAddress(reply, asked);
        return std::nullopt;
    }
    // A join that asks (its cookie echoed, nothing after it) is challenged; only an answer is
    // checked.
    const bool asks = IsZero(answer.joinerPublic) && IsZero(answer.joinerElement) && IsZero(answer.proof);
    if (answered && !asks) return answered;
    // An honest joiner asks again soon enough.
    if (answered && !gate_.TakeCookieChallenge(asked.from, now)) {
        session_.Drop(asked.from, &join, "echoes of a cookie past their challenges a second");
        return std::nullopt;
    }
    NetDatagram challenge = ReplyTo(join, kNetChallenge);
    const std::vector<uint8_t> records =
        NetSecret::MakeChallenge(hostKey_, transport_.GetStretched(salt_), salt_, asked.from, epoch).Write();
    challenge.payload.insert(challenge.payload.end(), records.begin(), records.end());
    transport_.SendToAddress(challenge, asked);
    return std::nullopt;
}

void HostAdmission::CheckAnswer(const NetDatagram& join, const NetOrv_WinUDPIPX::Arrival& asked, int32_t known,
                                const NetSecret::Answer& answer, int64_t epoch, int64_t now) {
    // The guess this address last had refused, again (it went twice while the refusal
    // travelled): the same refusal, not a wait the address has only since, so the joiner hears
    // one refusal of its answer.
    if (gate_.IsLastWrong(asked.from, NetSecret::Identify(answer))) {
        transport_.SendToAddress(RefusalOf(join, 0), asked);
        return;
    }
    if (!RefuseWhileWaiting(join, asked)) return;
    NetSecret::Keys keys;
    if (!NetSecret::CheckAnswer(hostKey_, transport_.GetStretched(salt_), salt_, asked.from, epoch, answer, keys)) {
        RefuseAnswer(join, asked, answer);
        return;
    }
    gate_.Seated(asked.from);
    TellRefusals(now, false);
    Seat(join, asked, known, answer, keys, epoch, now);
    NetSecret::Wipe(keys);
}

void HostAdmission::Seat(const NetDatagram& join, const NetOrv_WinUDPIPX::Arrival& asked, int32_t known,
                         const NetSecret::Answer& answer, NetSecret::Keys& keys, int64_t epoch, int64_t now) {
    // The host's part of a join depends on its key, the address and the epoch only: the same
    // answer gives the same keys. An answer therefore seats once; until its cookie expires it is
    // remembered, and only the seat it made (which did not hear the host) hears it again.
    for (auto each = usedAnswers_.begin(); each != usedAnswers_.end();) {
        each = each->second <= now ? usedAnswers_.erase(each) : std::next(each);
    }
    const NetSecret::AnswerId id = NetSecret::Identify(answer);
    const bool used = usedAnswers_.count(id) != 0;
    const bool sameSeat = known != NetOrv_WinUDPIPX::kNoPeer && transport_.HasKeys(known) &&
                          NetSecret::Same(transport_.GetKeys(known).send.data(), keys.send.data(), NetSecret::kKeyBytes);
    if (used && !sameSeat) return session_.Drop(asked.from, &join, "an answer that has seated a machine before");
    const int32_t count = transport_.GetPlayerCount();
    const int32_t humans = transport_.GetNewGameRecord().humanCount;
    const int32_t seats = humans >= 1 && humans <= kMaxPlayers ? humans : kMaxPlayers;
    const int32_t index = known != NetOrv_WinUDPIPX::kNoPeer ? known : count;
    if (known == NetOrv_WinUDPIPX::kNoPeer && count >= seats && session_.HasQuietSeat()) {
        // Unanswered: the joiner asks again, and is seated once the quiet seat is freed.
        return session_.Drop(asked.from, &join, "a join while a quiet seat fills the room");
    }
    if ((known == NetOrv_WinUDPIPX::kNoPeer && count >= seats) ||
        (!used && usedAnswers_.size() >= kRememberedAnswers) || !transport_.SetKeys(index, keys)) {
        transport_.SendToAddress(ReplyTo(join, kNetSessionFull), asked);
        return;
    }
    usedAnswers_.emplace(id, (epoch + NetSecret::kCookieEpochs) * NetSecret::kEpochMs);
    seatAnswers_[static_cast<size_t>(index)] = id;
    // A known machine did not hear the answer: it gets the same again, under the keys of its
    // latest join.
    if (known != NetOrv_WinUDPIPX::kNoPeer) return AnswerJoin(known);
    SeatNew(index, asked);
}

void HostAdmission::SeatNew(int32_t index, const NetOrv_WinUDPIPX::Arrival& asked) {
    session_.HearSeat(index);
    confirmed_[static_cast<size_t>(index)] = false;
    for (int32_t i = 0; i < kMaxPlayers; ++i) {
        pairKeys_[static_cast<size_t>(index)][static_cast<size_t>(i)].reset();
        pairKeys_[static_cast<size_t>(i)][static_cast<size_t>(index)].reset();
    }
    // Everything to the seat leaves from the address it asked at: the only one it knows.
    transport_.SetPeer(index, asked.from, asked.at);
    transport_.GetSlot(index).Reset();
    transport_.SetPlayerCount(index + 1);
    const NetDatagram playerCount(kNetPlayerCount, NetDatagram::kSystemSender, index + 1);
    for (int32_t i = 1; i < index; ++i) transport_.SendTo(playerCount, i);
    AnswerJoin(index);
    events_.Broadcast(kNetEventPlayerCount, nullptr);
}

void HostAdmission::AnswerJoin(int32_t index) {
    // The session information first: it brings the key without which the joiner reads nothing.
    // The joiner's own number is its place; it learns the players before it.
    // It names the port of the seats, where the joiner speaks from then on, apart from the joins.
    NetDatagram session(kNetSessionInfo, NetDatagram::kSystemSender, index + 1, transport_.GetSeatPort());
    session.payload.resize(static_cast<size_t>(index * PlayerSlot::kSessionRecordBytes));
    for (int32_t i = 0; i < index; ++i) {
        transport_.GetSlot(i).WriteSessionRecord(session.payload.data() + i * PlayerSlot::kSessionRecordBytes);
    }
    // From where the joiner asked: it takes its first sealed datagram from nowhere else. Until
    // it has read this, its socket takes nothing from the port of the seats, so the rest waits
    // until the seat is heard there (Confirm).
    transport_.SendToJoiner(session, index);
}

void HostAdmission::SendToHeard(const NetDatagram& datagram) {
    for (int32_t i = 1; i < transport_.GetPlayerCount(); ++i) {
        if (confirmed_[static_cast<size_t>(i)]) transport_.SendTo(datagram, i);
    }
}

void HostAdmission::Confirm(int32_t seat) {
    if (std::exchange(confirmed_[static_cast<size_t>(seat)], true)) return;
    // The seat's list first, then the others learn of it: each machine knows the other before
    // the other's datagrams can come.
    transport_.SendTo(MakePeers(seat), seat);
    const int32_t count = transport_.GetPlayerCount();
    if (count > seat + 1) transport_.SendTo(NetDatagram(kNetPlayerCount, NetDatagram::kSystemSender, count), seat);
    for (int32_t i = 1; i < count; ++i) {
        if (i != seat && confirmed_[static_cast<size_t>(i)]) transport_.SendTo(MakePeers(i), i);
    }
}

bool HostAdmission::RefuseWhileWaiting(const NetDatagram& join, const NetOrv_WinUDPIPX::Arrival& asked) {
    const int64_t now = session_.Now();
    const int64_t wait = gate_.Admit(asked.from, now);
    if (wait <= 0) return true;
    transport_.SendToAddress(RefusalOf(join, static_cast<int32_t>((wait + 999) / 1000)), asked);
    CountRefusal(false);
    TellRefusals(now, false);
    return false;
}

void HostAdmission::RefuseAnswer(const NetDatagram& join, const NetOrv_WinUDPIPX::Arrival& asked,
                                 const NetSecret::Answer& answer) {
    const int64_t now = session_.Now();
    gate_.CountWrong(asked.from, NetSecret::Identify(answer), now);
    transport_.SendToAddress(RefusalOf(join, 0), asked);
    CountRefusal(true);
    // Told to the host's player at most JoinGate::kSessionWrongAnswers times a minute, on one line
    // with the joins it makes wait; the log counts.
    TellRefusals(now, true);
}

void HostAdmission::RefuseOtherVersion(const NetDatagram& join, const NetOrv_WinUDPIPX::Arrival& asked) {
    transport_.SendToAddress(ReplyTo(join, kNetOtherVersion, join.parameter), asked);
    CountRefusal(false);
    // Under a flood of them, one in an interval costs more than the reply: no text is made for
    // the rest.
    if (!TakeOtherTurn()) return;
    const int version = join.parameter;
    const int own = NetDatagram::kVersion;
    char logged[160];
    std::snprintf(logged, sizeof logged, "Refused a join from %s of network version %d (this host runs %d)\n",
                  asked.from.ToText().c_str(), version, own);
    // Short enough for the waiting room's line.
    char told[96];
    std::snprintf(told, sizeof told, "Refused a join of network version %d (ours: %d)\n", version, own);
    Tell(logged, told);
}

void HostAdmission::RefuseOtherGame(const NetDatagram& join, const NetOrv_WinUDPIPX::Arrival& asked) {
    NetDatagram refusal = ReplyTo(join, kNetOtherGame);
    refusal.payload.resize(static_cast<size_t>(NetDatagram::kOtherGameBytes));
    game_.Write(refusal.payload.data() + NetDatagram::kTicketBytes);
    transport_.SendToAddress(refusal, asked);
    CountRefusal(false);
    if (!TakeOtherTurn()) return;
    // The host's player reads what differs in the words the joiner's player reads of the host,
    // short enough for the waiting room's list. Whoever sends a join writes the game it claims,
    // and nothing proves it before a round trip: the log gives its digests as the join's claim.
    const GameIdentity theirs = GameIdentity::Read(join.payload.data() + NetDatagram::kIdentityOffset);
    const std::string differs = game_.NameOther(theirs);
    Tell("Refused a join from " + asked.from.ToText() + " of another game: " + differs + "; the join claims its " +
             game_.DescribeOther(theirs, "this host's") + "\n",
         "Refused a join: " + differs + "\n");
}

bool HostAdmission::TakeOtherTurn() {
    const int64_t now = session_.Now();
    if (now - lastOtherTold_ < JoinGate::kRefusalSummaryMs) return false;
    lastOtherTold_ = now;
    return true;
}

void HostAdmission::Tell(const std::string& logged, const std::string& told) {
    DebugReport(ReportType::Error, logged);
    events_.Broadcast(kNetEventJoinRefused, const_cast<char*>(told.c_str()));
}

void HostAdmission::CountRefusal(bool wrong) {
    ++statistics_.joinsRefused;
    ++statistics_.refused;
    if (wrong) ++statistics_.wrongAnswers;
    gate_.CountRefusal(wrong);
    // A lone refusal is written at once; a flood in one line an interval.
    LogRefusals(session_.Now());
}

void HostAdmission::TellRefusals(int64_t now, bool force) {
    std::string line = gate_.TakeLine(now, force);
    if (!line.empty()) events_.Broadcast(kNetEventJoinRefused, line.data());
}

void HostAdmission::LogRefusals(int64_t now) {
    const std::string line = gate_.TakeLogLine(now);
    if (!line.empty()) DebugReport(ReportType::Error, line);
}

void HostAdmission::Upkeep(int64_t now, bool tellPlayer) {
    LogRefusals(now);
    if (tellPlayer) TellRefusals(now, false);
}

void HostAdmission::ForgetSeat(int32_t index) {
    if (index >= 0 && index < kMaxPlayers) {
        for (int32_t i = 0; i < kMaxPlayers; ++i) {
            for (auto* key : {&pairKeys_[static_cast<size_t>(index)][static_cast<size_t>(i)],
                              &pairKeys_[static_cast<size_t>(i)][static_cast<size_t>(index)]}) {
                if (*key) NetSecret::Wipe(**key);
            }
        }
    }
    // The keys move down with the places.
    const auto down = [index](auto& list, auto empty) {
        for (int32_t i = index; i + 1 < kMaxPlayers; ++i) list[static_cast<size_t>(i)] = list[static_cast<size_t>(i + 1)];
        list[kMaxPlayers - 1] = empty;
    };
    down(confirmed_, false);
    down(seatAnswers_, std::optional<NetSecret::AnswerId>{});
    for (auto& row : pairKeys_) down(row, std::optional<NetSecret::Key>{});
    down(pairKeys_, std::array<std::optional<NetSecret::Key>, kMaxPlayers>{});
}

NetDatagram HostAdmission::MakePeers(int32_t told) {
    const int32_t count = std::clamp(transport_.GetPlayerCount(), 1, kMaxPlayers);
    // The told machine's own place: one that thinks it holds another missed a leave.
    NetDatagram peers(kNetPeers, NetDatagram::kSystemSender, count, told);
    peers.payload.resize(static_cast<size_t>(count * NetDatagram::kPeerRecordBytes));
    const auto pairKey = [this](int32_t from, int32_t to) -> const NetSecret::Key& {
        auto& key = pairKeys_[static_cast<size_t>(from)][static_cast<size_t>(to)];
        if (!key) key = NetSecret::MakeKey();
        return *key;
    };
    // The host's own entry stays empty: every machine reaches it where it sent its join, under
    // the keys of its join.
    for (int32_t i = 1; i < count; ++i) {
        const platform::NetAddress& address = transport_.GetPeer(i);
        uint8_t* out = peers.payload.data() + i * NetDatagram::kPeerRecordBytes;
        little_endian::Store<uint32_t>(out, address.ipv4);
        little_endian::Store<uint16_t>(out + 4, address.port);
        if (i == told || told < 1 || told >= kMaxPlayers) continue;
        const NetSecret::Key& send = pairKey(told, i);
        std::copy(send.begin(), send.end(), out + 6);
        const NetSecret::Key& receive = pairKey(i, told);
        std::copy(receive.begin(), receive.end(), out + 6 + NetSecret::kKeyBytes);
    }
    return peers;
}

void HostAdmission::TellPeers() {
    // A seat not heard yet at the port of the seats gets its list once it is.
    for (int32_t i = 1; i < transport_.GetPlayerCount(); ++i) {
        if (confirmed_[static_cast<size_t>(i)]) transport_.SendTo(MakePeers(i), i);
    }
}

NetDatagram HostAdmission::ReplyTo(const NetDatagram& join, int32_t type, int32_t sequence) {
    NetDatagram reply(type, NetDatagram::kSystemSender, sequence, NetDatagram::kVersion);
    // A join's size is checked on decoding: it always holds the ticket.
    const size_t ticket = std::min(static_cast<size_t>(NetDatagram::kTicketBytes), join.payload.size());
    reply.payload.assign(join.payload.begin(), join.payload.begin() + static_cast<std::ptrdiff_t>(ticket));
    return reply;
}

NetDatagram HostAdmission::RefusalOf(const NetDatagram& join, int32_t seconds) {
    NetDatagram refusal = ReplyTo(join, kNetWrongPassword, seconds);
    // Only a join of this version is refused so: its size was checked on decoding.
    const auto key = join.payload.begin() + NetDatagram::kAnswerKeyOffset;
    refusal.payload.insert(refusal.payload.end(), key, key + NetDatagram::kAnswerKeyBytes);
    return refusal;
}
