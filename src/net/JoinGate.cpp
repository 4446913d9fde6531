// The host's limits on joins and the lines that tell of them.
#include "net/JoinGate.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <vector>


size_t JoinGate::Checked(int64_t at) const {
    return static_cast<size_t>(std::count_if(sessionWrong_.begin(), sessionWrong_.end(), [at](int64_t checked) {
        return checked <= at && at - checked < kSessionWrongAnswersMs;
    }));
}

size_t JoinGate::FreeChecks(int64_t at) const {
    return static_cast<size_t>(kSessionWrongAnswers) - std::min(Checked(at), size_t{kSessionWrongAnswers});
}

size_t JoinGate::Ahead(const Place& place) const {
    return static_cast<size_t>(std::count_if(waitingJoins_.begin(), waitingJoins_.end(),
                                             [&](const Place& other) { return Before(other, place); }));
}

void JoinGate::Expire(int64_t now) {
    // A turn not taken in time ends. One that had come (the place would have been checked, had it
    // asked) counts against its address, judged by the queue and the minute at its time.
    std::vector<std::pair<uint32_t, int64_t>> lapsed;
    for (const Place& place : waitingJoins_) {
        const int64_t due = place.second.due;
        if (due + kTurnKeptMs > now) continue;
        const auto known = wrongAnswers_.find(place.first);
        const bool held = known != wrongAnswers_.end() && known->second.until > due;
        if (!held && Ahead(place) < FreeChecks(due)) lapsed.emplace_back(place.first, due + kTurnKeptMs);
    }
    for (auto each = waitingJoins_.begin(); each != waitingJoins_.end();) {
        each = each->second.due + kTurnKeptMs <= now ? waitingJoins_.erase(each) : std::next(each);
    }
    for (const auto& [address, at] : lapsed) CountAgainst(address, at);
    while (!sessionWrong_.empty() &&
           now - sessionWrong_.front() >= kSessionWrongAnswersMs + kTurnKeptMs) {
        sessionWrong_.pop_front();
    }
}

bool JoinGate::Before(const Place& a, const Place& b) const {
    // Whether an address has guessed is read now: a wrong answer or a lapsed turn puts it behind.
    const bool aClean = wrongAnswers_.count(a.first) == 0;
    const bool bClean = wrongAnswers_.count(b.first) == 0;
    if (aClean != bClean) return aClean;
    return a.second.came != b.second.came ? a.second.came < b.second.came : a.first < b.first;
}

int64_t JoinGate::Admit(const platform::NetAddress& from, int64_t now) {
    Expire(now);
    int64_t until = now;
    const auto known = wrongAnswers_.find(from.ipv4);
    if (known != wrongAnswers_.end()) until = std::max(until, known->second.until);
    // By the machine's address, not its port: ports cost nothing, and every port of an address
    // shares its one place.
    const auto place = waitingJoins_.try_emplace(from.ipv4, Waiting{now, now}).first;
    // Each place ahead takes one of the checks the minute frees, in turn; this one takes the next.
    const size_t ahead = Ahead(*place);
    const size_t checked = Checked(now);
    const size_t free = FreeChecks(now);
    if (ahead >= free) {
        // The minute's checks are the newest, oldest first: each frees a check a minute after it.
        const size_t freed = ahead - free;
        until = std::max(until, freed < checked ? sessionWrong_[sessionWrong_.size() - checked + freed] +
                                                      kSessionWrongAnswersMs
                                                : now + kSessionWrongAnswersMs);
    }
    if (until <= now) {
        waitingJoins_.erase(place);
        return 0;
    }
    place->second.due = until;
    if (waitingJoins_.size() > kRememberedAddresses) {
        // The last in the order goes, perhaps this one: it is told its wait all the same.
        waitingJoins_.erase(std::max_element(waitingJoins_.begin(), waitingJoins_.end(),
                                             [this](const Place& a, const Place& b) { return Before(a, b); }));
    }
    return until - now;
}

bool JoinGate::IsLastWrong(const platform::NetAddress& from, const NetSecret::AnswerId& answer) const {
    const auto known = wrongAnswers_.find(from.ipv4);
    return known != wrongAnswers_.end() && known->second.answer == answer;
}

void JoinGate::CountAgainst(uint32_t address, int64_t at) {
    if (wrongAnswers_.size() >= kRememberedAddresses && wrongAnswers_.count(address) == 0) {
        wrongAnswers_.erase(std::min_element(wrongAnswers_.begin(), wrongAnswers_.end(),
                                             [](const auto& a, const auto& b) { return a.second.last < b.second.last; }));
    }
    WrongAnswers& wrong = wrongAnswers_[address];
    ++wrong.count;
    wrong.last = at;
    if (wrong.count > kFreeWrongAnswers) {
        const int32_t doublings = std::min(wrong.count - kFreeWrongAnswers - 1, 16);
        wrong.until = at + std::min<int64_t>(int64_t{1000} << doublings, kMaxJoinWaitMs);
    }
}

void JoinGate::CountWrong(const platform::NetAddress& from, const NetSecret::AnswerId& answer, int64_t now) {
    CountAgainst(from.ipv4, now);
    wrongAnswers_[from.ipv4].answer = answer;
    sessionWrong_.push_back(now);
    char text[32];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", static_cast<unsigned>(from.ipv4 >> 24),
                  static_cast<unsigned>((from.ipv4 >> 16) & 255), static_cast<unsigned>((from.ipv4 >> 8) & 255),
                  static_cast<unsigned>(from.ipv4 & 255));
    lastWrongFrom_ = text;
}

void JoinGate::Seated(const platform::NetAddress& from) {
    wrongAnswers_.erase(from.ipv4);
    waitingJoins_.erase(from.ipv4);
}

void JoinGate::CountRefusal(bool wrong) {
    ++refusalsUnlogged_;
    if (wrong) ++wrongUnlogged_;
}

std::string JoinGate::TakeLine(int64_t now, bool force) {
    Expire(now);
    // The places whose turn has not come yet.
    const auto waiting = static_cast<size_t>(std::count_if(waitingJoins_.begin(), waitingJoins_.end(),
                                                           [now](const Place& place) { return place.second.due > now; }));
    // A flood of joins changes the count with each: the line follows it at a pace.
    if (!force && (waiting == waitingTold_ || now - waitingToldAt_ < kWaitingToldMs)) return {};
    waitingTold_ = waiting;
    waitingToldAt_ = now;
    // Short enough for the waiting room's line: with joins waiting, the count of the minute
    // stands for the last address. Both are counted as they are at the time of telling: the
    // answers checked, and the machines waiting.
    const std::string ofMinute = std::to_string(Checked(now)) + "/" + std::to_string(kSessionWrongAnswers);
    std::string line;
    if (waitingTold_ > 0) {
        line = ofMinute + " wrong passwords a minute; " + std::to_string(waitingTold_) +
               (waitingTold_ == 1 ? " join waits" : " joins wait");
    } else if (!lastWrongFrom_.empty()) {
        line = "Wrong password from " + lastWrongFrom_ + " (" + ofMinute + " a minute)";
    }
    return line.empty() ? line : line + "\n";
}

std::string JoinGate::TakeLogLine(int64_t now) {
    if (refusalsUnlogged_ == 0 || now - lastRefusalSummary_ < kRefusalSummaryMs) return {};
    char text[200];
    std::snprintf(text, sizeof text,
                  "Refused joins: %" PRId64 " (wrong passwords: %" PRId64
                  ", the rest made to wait); the host checks at most %d wrong passwords a minute.\n",
                  refusalsUnlogged_, wrongUnlogged_, static_cast<int>(kSessionWrongAnswers));
    refusalsUnlogged_ = 0;
    wrongUnlogged_ = 0;
    lastRefusalSummary_ = now;
    return text;
}

bool JoinGate::TakeUntiedChallenge(int64_t now) {
    if (now - untiedSince_ >= 1000) {
        untiedSince_ = now;
        untiedChallenges_ = 0;
    }
    return ++untiedChallenges_ <= kUntiedChallengesPerSecond;
}

bool JoinGate::TakeCookieChallenge(const platform::NetAddress& from, int64_t now) {
    auto known = cookieChallenges_.find(from.ipv4);
    if (known == cookieChallenges_.end()) {
        if (cookieChallenges_.size() >= kCookieAddresses) {
            for (auto each = cookieChallenges_.begin(); each != cookieChallenges_.end();) {
                each = now - each->second.since >= 1000 ? cookieChallenges_.erase(each) : std::next(each);
            }
            if (cookieChallenges_.size() >= kCookieAddresses) return false;
        }
        known = cookieChallenges_.emplace(from.ipv4, Earned{now, 0}).first;
    }
    Earned& earned = known->second;
    if (now - earned.since >= 1000) earned = Earned{now, 0};
    return ++earned.challenges <= kCookieChallengesPerSecond;
}
