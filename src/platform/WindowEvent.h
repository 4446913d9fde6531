// One event of the game window, taken from the platform's queue by the main loop.
#pragma once

#include <cstdint>

namespace platform {

struct WindowEvent {
    enum class Kind : uint8_t {
        None,
        Quit,        // the window was closed: the main loop ends
        Activate,    // active tells whether the game gained or lost the foreground
        Paint,       // the window's contents were lost and must be drawn again
        KeyDown,     // key: a VirtualKey number
        KeyUp,
        Char,        // character: a Windows-1252 byte, or a control character (8, 9, 13, 27, Ctrl+letter)
        SysChar,     // a character typed with Alt held
        MouseDown,   // x, y, rightButton, doubleClick
        MouseUp,
        MouseMove,   // the pointer moved; only wakes the loop, which reads the pointer itself
    };

    Kind kind = Kind::None;
    int32_t key = 0;
    uint8_t character = 0;
    int32_t x = 0;
    int32_t y = 0;
    bool rightButton = false;
    bool doubleClick = false;
    bool active = false;
    // A character made from the key event before it: it is not typed when that key event ran a
    // command.
    bool fromKey = false;
    // Key events and the characters made from them: the shift (1), control (2) and alt (4) keys
    // held when the key went down. A busy loop reads the event after the keys are let go.
    bool hasModifiers = false;
    uint8_t modifiers = 0;
};

}  // namespace platform
