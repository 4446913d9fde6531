// The scripted event queue.
#include "platform/null/NullEventQueue.h"

#include <algorithm>

#include "platform/null/NullServices.h"

namespace platform {

namespace {
// Hands out scripted events by the null clock: Push sorts them by due time, PollEvent releases the
// front one once it is due, and WaitForEvent advances the clock. Times are compared by signed
// difference, so the order survives the counter's wrap while they lie less than 2^31 ms apart.
// Without null services installed, a wait is recorded but moves no clock.
uint32_t Now() { return Milliseconds(); }
}  // namespace

bool NullEventQueue::PollEvent(WindowEvent& event) {
    // With the clock at 5, an event at 0xFFFFFFFE differs by -7, so it is due.
    if (queue_.empty() || static_cast<int32_t>(queue_.front().atMs - Now()) > 0) return false;
    event = queue_.front().event;
    queue_.pop_front();
    switch (event.kind) {
    case WindowEvent::Kind::MouseDown:
    case WindowEvent::Kind::MouseUp:
    case WindowEvent::Kind::MouseMove:
        SetPointer(event.x, event.y);
        break;
    default:
        break;
    }
    return true;
}

void NullEventQueue::WaitForEvent(uint32_t timeoutMs) {
    uint32_t wait = timeoutMs;
    if (!queue_.empty()) {
        const int32_t untilNext = static_cast<int32_t>(queue_.front().atMs - Now());
        // An overdue event gives a negative distance; clamped to 0 it means no wait, where the
        // bare cast would give the full timeout.
        wait = std::min<uint32_t>(wait, static_cast<uint32_t>(std::max(untilNext, 0)));
    }
    ++waits_;
    totalWaitMs_ += wait;
    if (NullServices* services = InstalledNullServices()) services->Advance(wait);
}

void NullEventQueue::PostQuit() {
    WindowEvent quit;
    quit.kind = WindowEvent::Kind::Quit;
    Push(quit, Now());
}

void NullEventQueue::Push(const WindowEvent& event, uint32_t atMs) {
    // Kept in time order; events of the same time keep the order they were pushed in.
    auto place = std::upper_bound(queue_.begin(), queue_.end(), atMs, [](uint32_t at, const Scripted& scripted) {
        return static_cast<int32_t>(at - scripted.atMs) < 0;
    });
    queue_.insert(place, Scripted{event, atMs});
}

}  // namespace platform
