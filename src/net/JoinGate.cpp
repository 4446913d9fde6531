// The host's limits on answers and the lines that tell of them.
#include "net/JoinGate.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "net/NetMan.h"

namespace {

uint64_t JoinOf(const platform::NetAddress& from) { return uint64_t{from.ipv4} << 16 | from.port; }

}  // namespace

void JoinGate::Expire(int64_t now) {
    while (!sessionWrong_.empty() && now - sessionWrong_.front() >= NetMan::kSessionWrongAnswersMs) {
        sessionWrong_.pop_front();
    }
    for (auto each = waitingJoins_.begin(); each != waitingJoins_.end();) {
        each = each->second.due + NetMan::kTurnKeptMs <= now ? waitingJoins_.erase(each) : std::next(each);
    }
}

bool JoinGate::Before(const std::pair<const uint64_t, Waiting>& a, const std::pair<const uint64_t, Waiting>& b) const {
    // Whether an address has guessed is read now: one wrong answer from any port of it puts all
    // its joins behind.
    const bool aClean = wrongAnswers_.count(static_cast<uint32_t>(a.first >> 16)) == 0;
    const bool bClean = wrongAnswers_.count(static_cast<uint32_t>(b.first >> 16)) == 0;
    if (aClean != bClean) return aClean;
    return a.second.came != b.second.came ? a.second.came < b.second.came : a.first < b.first;
}

int64_t JoinGate::Admit(const platform::NetAddress& from, int64_t now) {
    Expire(now);
    int64_t until = now;
    const auto known = wrongAnswers_.find(from.ipv4);
    if (known != wrongAnswers_.end()) until = std::max(until, known->second.until);
    const auto join = waitingJoins_.try_emplace(JoinOf(from), Waiting{now, now}).first;
    // Each join ahead takes one of the checks the minute frees, in turn; this one takes the next.
    const auto ahead = static_cast<size_t>(std::count_if(waitingJoins_.begin(), waitingJoins_.end(),
                                                         [&](const auto& other) { return Before(other, *join); }));
    const size_t free = static_cast<size_t>(NetMan::kSessionWrongAnswers) - std::min(sessionWrong_.size(), size_t{NetMan::kSessionWrongAnswers});
    if (ahead >= free) {
        const size_t freed = ahead - free;
        until = std::max(until, freed < sessionWrong_.size() ? sessionWrong_[freed] + NetMan::kSessionWrongAnswersMs
                                                             : now + NetMan::kSessionWrongAnswersMs);
    }
    if (until <= now) {
        waitingJoins_.erase(join);
        return 0;
    }
    join->second.due = until;
    if (waitingJoins_.size() > NetMan::kRememberedAddresses) {
        // The last in the order goes, perhaps this one: it is told its wait all the same.
        waitingJoins_.erase(std::max_element(waitingJoins_.begin(), waitingJoins_.end(),
                                             [this](const auto& a, const auto& b) { return Before(a, b); }));
    }
    return until - now;
}

bool JoinGate::CountWrong(const platform::NetAddress& from, const NetSecret::AnswerId& answer, int64_t now) {
    const auto known = wrongAnswers_.find(from.ipv4);
    if (known != wrongAnswers_.end() && known->second.answer == answer) return false;
    if (wrongAnswers_.size() >= NetMan::kRememberedAddresses && known == wrongAnswers_.end()) {
        wrongAnswers_.erase(std::min_element(wrongAnswers_.begin(), wrongAnswers_.end(),
                                             [](const auto& a, const auto& b) { return a.second.last < b.second.last; }));
    }
    // By the machine's address, not its port: ports cost nothing.
    WrongAnswers& wrong = wrongAnswers_[from.ipv4];
    wrong.answer = answer;
    ++wrong.count;
    wrong.last = now;
    if (wrong.count > NetMan::kFreeWrongAnswers) {
        const int32_t doublings = std::min(wrong.count - NetMan::kFreeWrongAnswers - 1, 16);
        wrong.until = now + std::min<int64_t>(int64_t{1000} << doublings, NetMan::kMaxJoinWaitMs);
    }
    sessionWrong_.push_back(now);
    char text[32];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", static_cast<unsigned>(from.ipv4 >> 24),
                  static_cast<unsigned>((from.ipv4 >> 16) & 255), static_cast<unsigned>((from.ipv4 >> 8) & 255),
                  static_cast<unsigned>(from.ipv4 & 255));
    lastWrongFrom_ = text;
    return true;
}

void JoinGate::Seated(const platform::NetAddress& from) {
    wrongAnswers_.erase(from.ipv4);
    waitingJoins_.erase(JoinOf(from));
}

void JoinGate::CountRefusal(bool wrong) {
    ++refusalsUnlogged_;
    if (wrong) ++wrongUnlogged_;
}

std::string JoinGate::TakeLine(int64_t now, bool force) {
    Expire(now);
    // The joins whose turn has not come yet.
    const auto waiting = static_cast<size_t>(std::count_if(waitingJoins_.begin(), waitingJoins_.end(),
                                                           [now](const auto& join) { return join.second.due > now; }));
    // A flood of joins changes the count with each: the line follows it at a pace.
    if (!force && (waiting == waitingTold_ || now - waitingToldAt_ < NetMan::kWaitingToldMs)) return {};
    waitingTold_ = waiting;
    waitingToldAt_ = now;
    // Short enough for the waiting room's line: with joins waiting, the count of the minute
    // stands for the last address. The count is the minute's at the time of telling.
    const size_t wrong = sessionWrong_.size();
    const std::string ofMinute = std::to_string(wrong) + "/" + std::to_string(NetMan::kSessionWrongAnswers);
    std::string line;
    if (waitingTold_ > 0) {
        const std::string count = std::to_string(waitingTold_) + (waitingTold_ == 1 ? " join waits" : " joins wait");
        line = wrong == 0 ? count + ": too many wrong passwords" : ofMinute + " wrong passwords a minute; " + count;
    } else if (!lastWrongFrom_.empty()) {
        line = "Wrong password from " + lastWrongFrom_ + " (" + ofMinute + " a minute)";
    }
    return line.empty() ? line : line + "\n";
}

std::string JoinGate::TakeLogLine(int64_t now) {
    if (refusalsUnlogged_ == 0 || now - lastRefusalSummary_ < NetMan::kRefusalSummaryMs) return {};
    char text[200];
    std::snprintf(text, sizeof text,
                  "Refused joins: %" PRId64 " (wrong passwords: %" PRId64
                  ", the rest made to wait); the host checks at most %d wrong passwords a minute.\n",
                  refusalsUnlogged_, wrongUnlogged_, static_cast<int>(NetMan::kSessionWrongAnswers));
    refusalsUnlogged_ = 0;
    wrongUnlogged_ = 0;
    lastRefusalSummary_ = now;
    return text;
}
