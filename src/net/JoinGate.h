// The host's limits on answers to its password and what it tells of them: wrong answers by
// address (a growing wait after the first few) and for the whole session (a ceiling a minute), the
// joins it makes wait, the line for the host's player and the log's count of refused joins.
// The checks the ceiling frees go out in turn, not to whoever asks most often: a join held back
// takes its place among the waiting ones (an address without a wrong answer before those with
// one, then in the order they came), is named the time its turn comes, and finds its turn kept
// for it when it comes back.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>

#include "net/NetSecret.h"
#include "platform/NetAddress.h"

class JoinGate {
public:
    // Milliseconds before the host checks an answer of this join (address and port); 0: now, and
    // the join leaves the waiting ones. Otherwise it waits (counted for the host's player) in its
    // place.
    int64_t Admit(const platform::NetAddress& from, int64_t now);
    // A checked wrong answer: false when it is the address's last one again (the same guess,
    // repeated while the refusal travelled), which counts for nothing.
    bool CountWrong(const platform::NetAddress& from, const NetSecret::AnswerId& answer, int64_t now);
    // A machine was seated: its address and its join wait no more.
    void Seated(const platform::NetAddress& from);
    // A refused join, for the log's next line.
    void CountRefusal(bool wrong);
    // The host's line for its player (the last wrong answer with the count of the present minute,
    // and the joins it makes wait), when it is to be told: always when forced, else when the count
    // of waiting joins changed and the line was not told within the last second. Empty otherwise.
    std::string TakeLine(int64_t now, bool force);
    // The log's line on refused joins, at most one an interval; empty when none is due.
    std::string TakeLogLine(int64_t now);
    void Reset() { *this = JoinGate(); }

private:
    // Forgets the wrong answers older than a minute and the turns not taken in time.
    void Expire(int64_t now);
    struct Waiting {
        int64_t came = 0;
        int64_t due = 0;
    };
    // The fair order of waiting joins: true when a goes before b.
    bool Before(const std::pair<const uint64_t, Waiting>& a, const std::pair<const uint64_t, Waiting>& b) const;

    struct WrongAnswers {
        int32_t count = 0;
        int64_t until = 0;
        int64_t last = 0;
        NetSecret::AnswerId answer{};
    };
    std::map<uint32_t, WrongAnswers> wrongAnswers_;
    std::deque<int64_t> sessionWrong_;
    // The joins made to wait (address and port): when each came first and when its turn comes;
    // the count told, when, and the address of the last wrong answer.
    std::map<uint64_t, Waiting> waitingJoins_;
    size_t waitingTold_ = 0;
    int64_t waitingToldAt_ = INT64_MIN / 2;
    std::string lastWrongFrom_;
    // Refused joins since the log's last line, and when it was written.
    int64_t refusalsUnlogged_ = 0;
    int64_t wrongUnlogged_ = 0;
    int64_t lastRefusalSummary_ = INT64_MIN / 2;
};
