// A window of accepted counters: a bit for each of the 64 before the highest.
#include "net/ReplayWindow.h"

bool ReplayWindow::IsFresh(uint64_t counter) const {
    if (counter == 0) return false;
    if (counter > highest_) return true;
    const uint64_t behind = highest_ - counter;
    return behind < 64 && (seen_ & (uint64_t{1} << behind)) == 0;
}

void ReplayWindow::Accept(uint64_t counter) {
    if (counter > highest_) {
        const uint64_t ahead = counter - highest_;
        seen_ = ahead >= 64 ? 0 : seen_ << ahead;
        highest_ = counter;
        seen_ |= 1;
        return;
    }
    const uint64_t behind = highest_ - counter;
    if (behind < 64) seen_ |= uint64_t{1} << behind;
}
