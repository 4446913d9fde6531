// The host's limits on answers to its password and what it tells of them: wrong answers by
// address (a growing wait after the first few) and for the whole session (a ceiling a minute), the
// joins it makes wait, the line for the host's player and the log's count of refused joins.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "net/NetSecret.h"
#include "platform/NetAddress.h"

class JoinGate {
public:
    // Milliseconds before the host checks another answer from the address (0: at once).
    int64_t GetWait(const platform::NetAddress& from, int64_t now);
    // A join made to wait until then, counted for the host's player by address and port.
    void MadeToWait(const platform::NetAddress& from, int64_t until);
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
    // The wrong answers of the minute, oldest first; the wait for the ceiling (0: none).
    int64_t SessionWait(int64_t now);

    struct WrongAnswers {
        int32_t count = 0;
        int64_t until = 0;
        int64_t last = 0;
        NetSecret::AnswerId answer{};
    };
    std::map<uint32_t, WrongAnswers> wrongAnswers_;
    std::deque<int64_t> sessionWrong_;
    // The joins made to wait (address and port) and when each wait ends; the count told, when, and
    // the address of the last wrong answer.
    std::map<uint64_t, int64_t> waitingJoins_;
    size_t waitingTold_ = 0;
    int64_t waitingToldAt_ = INT64_MIN / 2;
    std::string lastWrongFrom_;
    // Refused joins since the log's last line, and when it was written.
    int64_t refusalsUnlogged_ = 0;
    int64_t wrongUnlogged_ = 0;
    int64_t lastRefusalSummary_ = INT64_MIN / 2;
};
