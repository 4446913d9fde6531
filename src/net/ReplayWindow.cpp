// A window of accepted counters: a bit for each of the 64 before the highest, and a bound ahead.
#include "net/ReplayWindow.h"

#include <algorithm>

bool ReplayWindow::IsFresh(uint64_t counter) const {
    if (counter == 0) return false;
    if (counter > highest_) return true;
    const uint64_t behind = highest_ - counter;
    return behind < 64 && (seen_ & (uint64_t{1} << behind)) == 0;
}

namespace {

// How far ahead of the highest a counter may be elapsedMs after it arrived.
uint64_t MostAhead(int64_t elapsedMs) {
    // Cannot wrap: elapsed is held far below 2^62 ms, and the counters of a session too.
    const auto elapsed = static_cast<uint64_t>(std::max<int64_t>(elapsedMs, 0));
    return ReplayWindow::kAheadAtOnce + std::min<uint64_t>(elapsed, uint64_t{1} << 40) * ReplayWindow::kAheadPerMs;
}

}  // namespace

bool ReplayWindow::MayCome(uint64_t counter, int64_t nowMs) {
    if (!IsFresh(counter)) return false;
    if (!timed_) {
        sinceMs_ = nowMs;
        timed_ = true;
    }
    if (counter <= highest_) return true;
    return counter - highest_ <= MostAhead(nowMs - sinceMs_);
}

ReplayWindow::Span ReplayWindow::Ahead(int64_t nowMs, int64_t forMs) const {
    // Not asked yet: the bound will count from the first time it is, no earlier than now.
    const int64_t since = timed_ ? sinceMs_ : nowMs;
    return {highest_ >= 64 ? highest_ - 63 : 1, highest_ + MostAhead(nowMs - since + std::max<int64_t>(forMs, 0))};
}

void ReplayWindow::Accept(uint64_t counter, int64_t nowMs) {
    if (counter > highest_) {
        const uint64_t ahead = counter - highest_;
        seen_ = ahead >= 64 ? 0 : seen_ << ahead;
        highest_ = counter;
        seen_ |= 1;
        sinceMs_ = nowMs;
        timed_ = true;
        return;
    }
    const uint64_t behind = highest_ - counter;
    if (behind < 64) seen_ |= uint64_t{1} << behind;
}
