// What a joining machine holds between its first datagram and its seat: the join's ticket, the
// one challenge it answered and its answer, the wait the host named and the join's patience.
// A stranger who cannot read the traffic does not know the ticket, so every reply of the host
// before the seat proves that it answers this join by carrying the ticket back.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "net/NetSecret.h"

class NetDatagram;

class NetJoin {
public:
    // A fresh random value of each join, carried by its every datagram and every reply.
    static constexpr int32_t kTicketBytes = 16;
    using Ticket = std::array<uint8_t, kTicketBytes>;
    // A join the host does not seat within this gives up; each wait the host names lengthens it
    // to the wait's end and kAfterWaitMs more, never beyond kMaxPatienceMs from the first datagram.
    static constexpr int64_t kPatienceMs = 20000;
    static constexpr int64_t kAfterWaitMs = 10000;
    static constexpr int64_t kMaxPatienceMs = 90000;

    ~NetJoin() { Reset(); }

    // A new join: a new ticket, no challenge, the patience counted from now.
    void Begin(int64_t now);
    // The join is over: the answer and the ticket wiped; whether it waited and its patience kept.
    void End();
    // No join, and nothing kept of the last.
    void Reset();
    bool IsOn() const { return on_; }

    const Ticket& GetTicket() const { return ticket_; }
    // The reply carries this join's ticket (in its first bytes).
    bool Carries(const NetDatagram& reply) const;
    // The join datagram: the ticket, then the answer (before the challenge: the host's cookie, if
    // it sent one, then zeros).
    std::vector<uint8_t> WriteJoin() const;

    // The cookie of a host under a flood: the join asks again with it until the challenge comes.
    void Echo(const uint8_t* cookie);

    // A join answers one challenge, whatever the host says after it.
    bool HasAnswered() const { return challenge_.has_value(); }
    bool IsAnswered(const NetSecret::Challenge& challenge) const;
    // The refusal (a wrong password or a wait) carries back this join's answer, its key after the
    // ticket: one the host sent before the answer existed does not, whenever it is read.
    bool IsRefusalOfAnswer(const NetDatagram& refusal) const;
    void Answer(const NetSecret::Challenge& challenge, const NetSecret::Answer& answer);

    // The host takes no answers for this many milliseconds: the join asks nothing until then and
    // its patience grows (bounded). True when no wait was under way (the player is told).
    bool Wait(int64_t now, int64_t ms);
    int64_t GetWait(int64_t now) const;
    bool WasMadeToWait() const { return waited_; }

    // Milliseconds before the join gives up (0: it has).
    int64_t GetTimeLeft(int64_t now) const;
    // The patience this join had (when it ended), in milliseconds.
    int64_t GetPatience() const { return deadline_ - started_; }

private:
    bool on_ = false;
    Ticket ticket_{};
    NetSecret::Cookie echo_{};
    std::optional<NetSecret::Challenge> challenge_;
    NetSecret::Answer answer_{};
    int64_t started_ = 0;
    int64_t deadline_ = 0;
    int64_t waitUntil_ = 0;
    bool waited_ = false;
};
