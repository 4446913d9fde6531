// A hand on the game's own input: pointer moves, button presses, keys and typed text made into
// events of the window's queue, which the main loop takes like a person's (scripted play).
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

class InputHand {
public:
    virtual ~InputHand() = default;
    // The pointer to a point of the 640 x 480 screen.
    virtual void MoveTo(int32_t x, int32_t y) = 0;
    // A button goes down or up where the pointer is; a second press soon after is a double click.
    virtual void Button(bool down, bool right, bool doubleClick) = 0;
    // A key (a VirtualKey number) goes down or up.
    virtual void Key(int32_t key, bool down) = 0;
    // Text typed without a key event per character (Windows-1252 bytes).
    virtual void Type(std::string_view text) = 0;
};

}  // namespace platform
