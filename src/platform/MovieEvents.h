// The window's input while a movie plays: the movie player looks only at keys, mouse buttons
// and a request to close the window, and leaves every other event queued for the main loop.
#pragma once

#include <cstdint>

namespace platform {

enum class MovieInput {
    None,     // nothing pending
    Key,      // a key went down
    Button,   // a mouse button went down
    Ignored,  // a mouse move, a key or button coming up, text: taken and dropped
    Quit,     // the window is to close; the request stays queued for the main loop
};

class MovieEvents {
public:
    virtual ~MovieEvents() = default;

    // Drops every pending key and mouse event.
    virtual void FlushInput() = 0;
    // Takes the oldest pending key or mouse event.
    virtual MovieInput TakeInput() = 0;
    // Sleeps until an event arrives or `ms` milliseconds pass.
    virtual void Wait(uint32_t ms) = 0;
};

}  // namespace platform
