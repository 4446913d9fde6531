// A scripted event queue for tests: events due at given times on the null clock, a settable
// pointer and keyboard; waiting moves the null clock instead of sleeping.
#pragma once

#include <deque>

#include "platform/EventSource.h"

namespace platform {

class NullEventQueue : public EventSource {
public:
    bool PollEvent(WindowEvent& event) override;
    // Advances the null clock to the next scripted event or by timeoutMs, whichever is sooner,
    // and records the wait.
    void WaitForEvent(uint32_t timeoutMs) override;
    void GetPointer(int32_t& x, int32_t& y) override { x = pointerX_; y = pointerY_; }
    bool IsPointerOverScreen() override { return pointerOverScreen_; }
    void SetPointerOverScreen(bool over) { pointerOverScreen_ = over; }
    KeyboardState GetKeyboard() override { return keyboard_; }
    void PostQuit() override;
    void ShowSystemCursor(bool show) override { systemCursorShown_ = show; }

    // Queues an event that becomes available once the null clock reaches atMs (0: at once).
    void Push(const WindowEvent& event, uint32_t atMs = 0);
    // The pointer moves when a mouse event carrying a position is taken.
    void SetPointer(int32_t x, int32_t y) { pointerX_ = x; pointerY_ = y; }
    void SetKeyboard(const KeyboardState& keyboard) { keyboard_ = keyboard; }
    bool IsEmpty() const { return queue_.empty(); }
    bool IsSystemCursorShown() const { return systemCursorShown_; }
    // Milliseconds spent waiting so far, and how many waits there were.
    uint32_t TotalWaitMs() const { return totalWaitMs_; }
    int CountWaits() const { return waits_; }

private:
    struct Scripted {
        WindowEvent event;
        uint32_t atMs;
    };
    std::deque<Scripted> queue_;
    int32_t pointerX_ = 0;
    int32_t pointerY_ = 0;
    bool pointerOverScreen_ = true;
    KeyboardState keyboard_;
    bool systemCursorShown_ = true;
    uint32_t totalWaitMs_ = 0;
    int waits_ = 0;
};

}  // namespace platform
