// The host's limits on joins and what it tells of them: the challenges it makes a second (for
// joins it cannot tie to a round trip, and for the echoes of each address's cookies), wrong answers
// by address (a growing wait after the first few) and for the whole session (a ceiling a minute),
// the joins it makes wait, the line for the host's player and the log's count of refused joins.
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

#include "net/NetDatagram.h"
#include "net/NetSecret.h"
#include "platform/NetAddress.h"

class JoinGate {
public:
    // Wrong answers to the password an address has before it must wait, first a second, then
    // twice as long after each, up to a minute.
    static constexpr int32_t kFreeWrongAnswers = 3;
    static constexpr int64_t kMaxJoinWaitMs = 60000;
    // Addresses whose wrong answers the host remembers; the oldest goes first.
    static constexpr size_t kRememberedAddresses = 256;
    // Wrong answers the host checks in any minute from all addresses together: once there were
    // this many, every join waits for a check the minute frees, however many addresses ask.
    static constexpr int32_t kSessionWrongAnswers = 12;
    static constexpr int64_t kSessionWrongAnswersMs = 60000;
    static_assert(kMaxJoinWaitMs <= NetDatagram::kMaxWaitSeconds * 1000 &&
                      kSessionWrongAnswersMs <= NetDatagram::kMaxWaitSeconds * 1000,
                  "a refusal names every wait in its seconds");
    // A join held back by the ceiling is named the time its turn comes; the turn is kept for it
    // this long after (it asks again when its wait is over), then goes to the next.
    static constexpr int64_t kTurnKeptMs = 5000;
    // Refused joins are logged one line an interval, with their count.
    static constexpr int64_t kRefusalSummaryMs = 10000;
    // The host's player is told the number of joins it makes wait at most this often.
    static constexpr int64_t kWaitingToldMs = 1000;
    // Challenges a second for joins the host cannot tie to a round trip; beyond them such a join
    // gets the cookie alone, whose echo earns the challenge.
    static constexpr int32_t kUntiedChallengesPerSecond = 16;
    // Challenges a second that the echoes of its cookies earn one address: a stranger that
    // receives at its address cannot buy the key work of a challenge with each join it sends.
    static constexpr int32_t kCookieChallengesPerSecond = 2;
    // Addresses whose challenges of the present second are counted; while this many are, a
    // new one earns none.
    static constexpr size_t kCookieAddresses = 1024;

    // A challenge for a join not tied to a round trip may be made now: false under a flood.
    bool TakeUntiedChallenge(int64_t now);
    // A challenge may be made now for the echo of a cookie from this address (by address, not
    // port: ports cost nothing).
    bool TakeCookieChallenge(const platform::NetAddress& from, int64_t now);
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
    // The challenges made this second for joins not tied to a round trip, and when it began.
    int32_t untiedChallenges_ = 0;
    int64_t untiedSince_ = INT64_MIN / 2;
    // The challenges echoed cookies earned each address this second, and when its second began.
    struct Earned {
        int64_t since = 0;
        int32_t challenges = 0;
    };
    std::map<uint32_t, Earned> cookieChallenges_;
};
