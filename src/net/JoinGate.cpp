// The host's limits on answers and the lines that tell of them.
#include "net/JoinGate.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "net/NetMan.h"

namespace {

uint64_t JoinOf(const platform::NetAddress& from) { return uint64_t{from.ipv4} << 16 | from.port; }

}  // namespace

int64_t JoinGate::SessionWait(int64_t now) {
    while (!sessionWrong_.empty() && now - sessionWrong_.front() >= NetMan::kSessionWrongAnswersMs) {
        sessionWrong_.pop_front();
    }
    if (static_cast<int32_t>(sessionWrong_.size()) < NetMan::kSessionWrongAnswers) return 0;
    return sessionWrong_.front() + NetMan::kSessionWrongAnswersMs - now;
}

int64_t JoinGate::GetWait(const platform::NetAddress& from, int64_t now) {
    int64_t wait = SessionWait(now);
    const auto known = wrongAnswers_.find(from.ipv4);
    if (known != wrongAnswers_.end()) wait = std::max(wait, known->second.until - now);
    return std::max<int64_t>(wait, 0);
}

void JoinGate::MadeToWait(const platform::NetAddress& from, int64_t until) {
    // Each address and port is a join the host's player waits for; the oldest goes first.
    const uint64_t join = JoinOf(from);
    if (waitingJoins_.size() >= NetMan::kRememberedAddresses && waitingJoins_.count(join) == 0) {
        waitingJoins_.erase(std::min_element(waitingJoins_.begin(), waitingJoins_.end(),
                                             [](const auto& a, const auto& b) { return a.second < b.second; }));
    }
    waitingJoins_[join] = until;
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
    for (auto each = waitingJoins_.begin(); each != waitingJoins_.end();) {
        each = each->second <= now ? waitingJoins_.erase(each) : std::next(each);
    }
    // A flood of joins changes the count with each: the line follows it at a pace.
    if (!force && (waitingJoins_.size() == waitingTold_ || now - waitingToldAt_ < NetMan::kWaitingToldMs)) return {};
    waitingTold_ = waitingJoins_.size();
    waitingToldAt_ = now;
    // Short enough for the waiting room's line: with joins waiting, the count of the minute
    // stands for the last address. The count is the minute's at the time of telling.
    SessionWait(now);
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
