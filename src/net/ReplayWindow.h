// The counters a receiver has accepted under one key: each once, none older than the 64 before
// the highest, and none further ahead of it than its sender can have sealed since.
#pragma once

#include <cstdint>

class ReplayWindow {
public:
    // How far ahead of the highest counter opened a sender's next can be. Its counter moves once
    // for every datagram it seals to this receiver, lost ones too, so the counters this receiver
    // has not seen are the ones lost (or queued behind a flood) since the highest arrived. In a
    // running game a machine sends its next step only once it holds this receiver's last, so its
    // steps run ahead by two at most; while it hears nothing from here it seals a keep-alive a
    // second, a resend request every 5 ms at most, a resend answered for each request from here
    // and a new game with its addresses every 250 ms: under half a datagram a millisecond. The
    // bursts of one moment (a seat's information, the lists, a stop notice three times) are a few
    // dozen. So a counter beyond kAheadAtOnce plus kAheadPerMs for every millisecond since the
    // highest arrived (about ten times both) is none a sender of this game sealed: it is refused
    // before any cipher is spent on it. A sender that somehow sealed more is delayed, never shut
    // out: the bound grows faster than such a sender's counter.
    static constexpr uint64_t kAheadAtOnce = 1024;
    static constexpr uint64_t kAheadPerMs = 4;

    // Not seen before and not too old, whenever it comes.
    bool IsFresh(uint64_t counter) const;
    // Fresh, and within what the sender can have sealed by nowMs (a clock that only goes forward).
    // Before any counter is accepted the bound counts from the first time this is asked.
    bool MayCome(uint64_t counter, int64_t nowMs);
    void Accept(uint64_t counter, int64_t nowMs);
    // Every counter MayCome may let in from nowMs until forMs later: from the oldest the window
    // keeps to the bound ahead as it will stand then. A filter of the system made from it at
    // nowMs drops nothing this window would take in that time.
    struct Span {
        uint64_t first = 0;
        uint64_t last = 0;
    };
    Span Ahead(int64_t nowMs, int64_t forMs) const;
    uint64_t GetHighest() const { return highest_; }

private:
    uint64_t highest_ = 0;
    uint64_t seen_ = 0;
    // When highest_ was accepted (or the window was first asked); none yet.
    int64_t sinceMs_ = 0;
    bool timed_ = false;
};
