// The game window's input as the main loop sees it: one event queue, the pointer and the keyboard.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/WindowEvent.h"

namespace platform {

// State of the real keyboard, read when an event is turned into the game's input.
struct KeyboardState {
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool capsLock = false;
};

class EventSource {
public:
    virtual ~EventSource() = default;

    // Takes the oldest event without waiting; false when the queue is empty.
    virtual bool PollEvent(WindowEvent& event) = 0;
    // Sleeps until an event arrives or timeoutMs milliseconds have passed.
    virtual void WaitForEvent(uint32_t timeoutMs) = 0;
    // The pointer in the 640 x 480 screen's coordinates (clamped to its edges).
    virtual void GetPointer(int32_t& x, int32_t& y) = 0;
    // False while the pointer is outside the game's window or over the bars beside the screen.
    virtual bool IsPointerOverScreen() { return true; }
    virtual KeyboardState GetKeyboard() = 0;
    // Puts a quit event on the queue (closing the window).
    virtual void PostQuit() = 0;
    virtual void ShowSystemCursor(bool show) = 0;
};

// The installed source; a null one (an empty queue) until another is installed.
EventSource& Events();
std::unique_ptr<EventSource> InstallEvents(std::unique_ptr<EventSource> events);

}  // namespace platform
