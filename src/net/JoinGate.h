// The host's limits on answers to its password and what it tells of them: wrong answers by
// address (a growing wait after the first few) and for the whole session (a ceiling a minute), the
// joins it makes wait, the line for the host's player and the log's count of refused joins.
// The checks the ceiling frees go out in turn, not to whoever asks most often, and between
// machines, not ports: an address held back takes one place among the waiting ones however many
// ports it asks from (an address without a wrong answer before those with one, then in the order
// they came), is named the time its turn comes, and finds its turn kept for it when it comes back.
// A turn that comes and is not taken counts against its address as a wrong answer does, so places
// that are never used cannot hold the front.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "net/NetSecret.h"
#include "platform/NetAddress.h"

class JoinGate {
public:
    // Milliseconds before the host checks an answer from this address; 0: now, and the address
    // leaves the waiting ones. Otherwise it waits (counted for the host's player) in its place.
    int64_t Admit(const platform::NetAddress& from, int64_t now);
    // The address's last checked wrong answer again (the same guess, repeated while the refusal
    // travelled): it is refused as before, neither checked nor counted nor made to wait.
    bool IsLastWrong(const platform::NetAddress& from, const NetSecret::AnswerId& answer) const;
    // A checked wrong answer.
    void CountWrong(const platform::NetAddress& from, const NetSecret::AnswerId& answer, int64_t now);
    // A machine was seated: its address waits no more.
    void Seated(const platform::NetAddress& from);
    // A refused join, for the log's next line.
    void CountRefusal(bool wrong);
    // The host's line for its player (the last wrong answer with the count of the present minute,
    // and the places of the joins it makes wait), when it is to be told: always when forced, else
    // when the count of places waiting changed and the line was not told within the last second.
    // Empty otherwise.
    std::string TakeLine(int64_t now, bool force);
    // The log's line on refused joins, at most one an interval; empty when none is due.
    std::string TakeLogLine(int64_t now);
    void Reset() { *this = JoinGate(); }

private:
    struct Waiting {
        int64_t came = 0;
        int64_t due = 0;
    };
    using Place = std::pair<const uint32_t, Waiting>;
    // Ends the turns not taken in time (counting those that came against their addresses) and
    // forgets the checked answers no turn needs any more.
    void Expire(int64_t now);
    // The fair order of waiting places: true when a goes before b.
    bool Before(const Place& a, const Place& b) const;
    // Places before this one; the answers checked in the minute up to a time, and the checks it
    // leaves free.
    size_t Ahead(const Place& place) const;
    size_t Checked(int64_t at) const;
    size_t FreeChecks(int64_t at) const;
    // One more wrong answer against the address: its wait grows.
    void CountAgainst(uint32_t address, int64_t at);

    struct WrongAnswers {
        int32_t count = 0;
        int64_t until = 0;
        int64_t last = 0;
        // The last answer checked (none when only lapsed turns count against it).
        std::optional<NetSecret::AnswerId> answer;
    };
    std::map<uint32_t, WrongAnswers> wrongAnswers_;
    // When the checked wrong answers were, kept a turn's grace beyond their minute: a turn that
    // lapses is judged by the minute at its time.
    std::deque<int64_t> sessionWrong_;
    // The places of the joins made to wait, one an address: when each came first and when its
    // turn comes; the count told, when, and the address of the last wrong answer.
    std::map<uint32_t, Waiting> waitingJoins_;
    size_t waitingTold_ = 0;
    int64_t waitingToldAt_ = INT64_MIN / 2;
    std::string lastWrongFrom_;
    // Refused joins since the log's last line, and when it was written.
    int64_t refusalsUnlogged_ = 0;
    int64_t wrongUnlogged_ = 0;
    int64_t lastRefusalSummary_ = INT64_MIN / 2;
};
