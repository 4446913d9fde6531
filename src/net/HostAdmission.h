// The host's admission of joining machines: it answers a join with its cookie or its challenge,
// checks the answer within the limits of its gate, and seats the machines that know the password.
// A join's stages: the checks before any key work (version, the game, copies of a seat's answer,
// a running game); the cookie and the challenge; the answer's check and the seat. The host keeps nothing
// for a stranger before its answer: its cookie and challenge are derived from the host's key.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "net/GameIdentity.h"
#include "net/JoinGate.h"
#include "net/NetDatagram.h"
#include "net/NetOrv_WinUDPIPX.h"
#include "net/NetSecret.h"
#include "platform/NetAddress.h"

class Broadcaster;
struct NetStatistics;

class HostAdmission {
public:
    // Answers that seated a machine, remembered until their cookie has expired: an answer seats
    // once. While this many are remembered no join is answered (the session counts as full).
    static constexpr size_t kRememberedAnswers = 1024;
    static constexpr int32_t kMaxPlayers = NetDatagram::kMaxPlayers;

    // What the admission asks of the session it seats machines in.
    class HostSession {
    public:
        virtual int64_t Now() const = 0;
        virtual bool IsGameStarted() const = 0;
        // A seat was heard from: its answer made it, or came again before the start.
        virtual void HearSeat(int32_t seat) = 0;
        // The room is full, but not every seat has been heard since it filled: one may be a machine
        // that is gone, soon freed, so a join that asks now waits rather than being told the
        // session is full.
        virtual bool HasQuietSeat() const = 0;
        virtual void Drop(const platform::NetAddress& from, const NetDatagram* datagram, std::string_view why) = 0;

    protected:
        ~HostSession() = default;
    };

    // The session's events (player count, refused joins) go out through the broadcaster.
    HostAdmission(NetOrv_WinUDPIPX& transport, HostSession& session, Broadcaster& events, NetStatistics& statistics);
    ~HostAdmission() { Reset(); }
    HostAdmission(const HostAdmission&) = delete;
    HostAdmission& operator=(const HostAdmission&) = delete;

    // A new session of this game: a new key of the host's challenges, a new salt; the password
    // is stretched now, so no joiner waits for it, and then forgotten.
    void Open(const GameIdentity& game);
    // Nobody joins a running game: the key of the challenges is wiped.
    void CloseJoins() { NetSecret::Wipe(hostKey_); }
    // Every key, answer, count and limit forgotten.
    void Reset();

    // A join of any version at the port of joins.
    void HandleJoin(const NetDatagram& join, const NetOrv_WinUDPIPX::Arrival& asked);
    // The seat has spoken under its keys: a join in its name is a copy from now on. The first
    // time, it has read its seat and hears the port of the seats: it gets the list of the others,
    // and they learn of it.
    void Confirm(int32_t seat);
    // Sent to every seat heard at the port of the seats (the others could not read it yet).
    void SendToHeard(const NetDatagram& datagram);
    // The seat is gone: its keys are wiped and the places above it move down.
    void ForgetSeat(int32_t index);
    // The addresses of every player and the keys between the one told and each other joiner.
    NetDatagram MakePeers(int32_t told);
    // Every joiner heard at the port of the seats gets the list again (after a leave, and with
    // the new game).
    void TellPeers();
    // The log's count of refused joins, and (before the start) the host's player's line.
    void Upkeep(int64_t now, bool tellPlayer);

private:
    // The checks before any key work: false when the join has had its answer.
    bool Screen(const NetDatagram& join, const NetOrv_WinUDPIPX::Arrival& asked, int32_t known,
                const NetSecret::Answer& answer);
    // The cookie and the challenge: the epoch of the cookie the join echoed when it carries an
    // answer to check, else nothing (it has had its cookie or its challenge, or was dropped).
    std::optional<int64_t> Challenge(const NetDatagram& join, const NetOrv_WinUDPIPX::Arrival& asked,
                                     const NetSecret::Answer& answer, int64_t now);
    // The answer's check, within the gate's limits, and the seat it earns.
    void CheckAnswer(const NetDatagram& join, const NetOrv_WinUDPIPX::Arrival& asked, int32_t known,
                     const NetSecret::Answer& answer, int64_t epoch, int64_t now);
    void Seat(const NetDatagram& join, const NetOrv_WinUDPIPX::Arrival& asked, int32_t known,
              const NetSecret::Answer& answer, NetSecret::Keys& keys, int64_t epoch, int64_t now);
    // A new machine takes the next place: everyone before it learns of it.
    void SeatNew(int32_t index, const NetOrv_WinUDPIPX::Arrival& asked);
    // The session information, the players and their count, to the seat's address.
    void AnswerJoin(int32_t index);
    // False when the address must wait before its next answer (it is told so).
    bool RefuseWhileWaiting(const NetDatagram& join, const NetOrv_WinUDPIPX::Arrival& asked);
    void RefuseAnswer(const NetDatagram& join, const NetOrv_WinUDPIPX::Arrival& asked, const NetSecret::Answer& answer);
    // A join of another network version: refused with both versions, told to the host's player.
    void RefuseOtherVersion(const NetDatagram& join, const NetOrv_WinUDPIPX::Arrival& asked);
    // A join whose game would differ (the build's rules, the maths or the data): refused with the
    // host's identity; the host's player is told which part differs in the lobby's words, the log
    // also the digests the join claims.
    void RefuseOtherGame(const NetDatagram& join, const NetOrv_WinUDPIPX::Arrival& asked);
    // The host's player and the log hear of a refused join of another version or game at most
    // once an interval: true when this one is told (its text is made only then).
    bool TakeOtherTurn();
    void Tell(const std::string& logged, const std::string& told);
    // The host's reply to a join: it carries back the join's ticket.
    static NetDatagram ReplyTo(const NetDatagram& join, int32_t type, int32_t sequence = 0);
    // The refusal of a join's answer (the seconds to wait, 0: a wrong password): the ticket, then
    // the answer's key, so that the joiner tells it from one sent before its answer.
    static NetDatagram RefusalOf(const NetDatagram& join, int32_t seconds);
    // The host's line for its player: the last wrong answer and the joins it makes wait; when
    // the count of joins waiting changed (at most every JoinGate::kWaitingToldMs), or at once when forced.
    void TellRefusals(int64_t now, bool force);
    // A refused join, counted for the log's next line.
    void CountRefusal(bool wrong);
    void LogRefusals(int64_t now);

    NetOrv_WinUDPIPX& transport_;
    HostSession& session_;
    Broadcaster& events_;
    NetStatistics& statistics_;
    // The host's key of its challenges and the session's salt.
    NetSecret::Key hostKey_{};
    NetSecret::Salt salt_{};
    // Keys between joiners, by the sending and the receiving player, made when first handed out;
    // whether a joiner has spoken under its keys (then a join from it is no more answered).
    std::array<std::array<std::optional<NetSecret::Key>, kMaxPlayers>, kMaxPlayers> pairKeys_{};
    std::array<bool, kMaxPlayers> confirmed_{};
    // The answer that made each seat, until it speaks: a copy of it is answered with the seat.
    std::array<std::optional<NetSecret::AnswerId>, kMaxPlayers> seatAnswers_{};
    // The host's limits on challenges and wrong answers, and the joins it makes wait.
    JoinGate gate_;
    // Answers that seated a machine, by name, and when their cookie expires.
    std::map<NetSecret::AnswerId, int64_t> usedAnswers_;
    // What decides this session's game; a join must carry the same.
    GameIdentity game_{};
    // When the host's player was last told of a join of another version or game.
    int64_t lastOtherTold_ = INT64_MIN / 2;
};
