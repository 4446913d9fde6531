// A joining machine's half of the join, until its seat: it asks the host, echoes a cookie, answers
// one challenge, believes a refusal only of its own answer, waits as told, gives up at its patience
// and takes the seat. The loop hands it every unsealed datagram that reaches a joiner, and the
// sealed ones before the seat.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "net/GameIdentity.h"
#include "net/NetJoin.h"
#include "platform/NetAddress.h"

class Broadcaster;
class NetDatagram;
class NetOrv_WinUDPIPX;

class JoinerHalf {
public:
    // What the joiner's half asks of the session it joins.
    class JoinerSession {
    public:
        virtual int64_t Now() const = 0;
        virtual void Drop(const platform::NetAddress& from, const NetDatagram* datagram, std::string_view why) = 0;
        // The host seated this machine: it counts as heard from.
        virtual void Seated() = 0;
        // The join ended without a seat: why becomes the session's stop message, which is returned.
        virtual const std::string& EndJoin(std::string why) = 0;
        // What decides this machine's game, which its join carries.
        virtual GameIdentity GetGameIdentity() const = 0;

    protected:
        ~JoinerSession() = default;
    };

    // The join's events (seated, refused, made to wait, given up) go out through the broadcaster.
    JoinerHalf(NetOrv_WinUDPIPX& transport, JoinerSession& session, Broadcaster& events);
    JoinerHalf(const JoinerHalf&) = delete;
    JoinerHalf& operator=(const JoinerHalf&) = delete;

    // A new join to the transport's host, asked at once.
    void Begin();
    // No join, and nothing kept of the last.
    void Reset();
    bool IsOn() const { return join_.IsOn(); }

    // Asks again while the host has not answered, unless it made the join wait and the wait is not
    // over; a join past its patience gives up instead.
    void Repeat();
    // Gives the join up once its patience has run out.
    void Upkeep();
    // Milliseconds the host still takes no answers from this machine (0: none).
    int64_t GetWait() const { return join_.GetWait(session_.Now()); }
    // Milliseconds before the join gives up (0: none under way).
    int64_t GetTimeLeft() const { return join_.GetTimeLeft(session_.Now()); }
    // Of the join given up: whether the host had made it wait, and the patience it had.
    bool WasMadeToWait() const { return join_.WasMadeToWait(); }
    int64_t GetPatience() const { return join_.GetPatience(); }
    // Where the host answered this join from when that was not where the join asked (unset: not so).
    const platform::NetAddress& GetAnsweredFrom() const { return answeredFrom_; }

    // An unsealed datagram to this machine from its host or a machine seated with it.
    void TakeUnsealed(const NetDatagram& datagram, const platform::NetAddress& from);
    // A datagram from no machine of the session, dropped unanswered and unread but for one thing:
    // a reply that carries this join's ticket is the host's, from another of its addresses (a
    // host that cannot answer from the one asked), and the join names that address if it gives up.
    void TakeFromStranger(const uint8_t* bytes, int32_t size, const platform::NetAddress& from);
    // A sealed datagram from the host before the seat: only the seat is taken.
    void TakeSealed(const NetDatagram& datagram, const platform::NetAddress& from);

private:
    // The host's replies to this join, each carrying the join's ticket.
    void TakeReply(const NetDatagram& reply, const platform::NetAddress& from);
    void TakeCookie(const NetDatagram& reply);
    void TakeChallenge(const NetDatagram& reply);
    // A refusal of this join's answer: a wrong password, or a wait.
    void TakeRefusal(const NetDatagram& reply);
    // The session information from the host: the players before this one, the port of the seats.
    void TakeSeat(const NetDatagram& seat);
    void Send();
    void GiveUp();
    // The join ends: why is the stop message (returned as the session keeps it); the answer and
    // the password are wiped, what the join waited and its patience kept.
    const std::string& End(std::string why);
    // The host runs another network version (the reply's first field): the join ends naming both.
    void EndForVersion(const NetDatagram& reply);
    // The host plays another game (the refusal carries its game): the join ends naming what
    // differs, both sides.
    void EndForGame(const NetDatagram& reply);
    void Drop(const NetDatagram& datagram, std::string_view why);

    NetOrv_WinUDPIPX& transport_;
    JoinerSession& session_;
    Broadcaster& events_;
    NetJoin join_;
    platform::NetAddress answeredFrom_;
};
