// A key press as the command chain receives it: a character or one of the key codes below.
#pragma once

#include <cstdint>

struct KeyEvent {
    // Key codes beside the characters. 1010 is never produced; handlers treat it like 1011.
    enum Code : int16_t {
        kLeft = 1000,
        kRight = 1001,
        kUp = 1002,
        kDown = 1003,
        kHome = 1004,
        kEnd = 1005,
        kPageUp = 1006,
        kPageDown = 1007,
        kBackspace = 1008,
        kDelete = 1009,
        kEnter = 1010,
        kReturn = 1011,
        kTab = 1012,
        kEscape = 1013,
        kInsert = 1014,  // for the clipboard keys of text fields (Ctrl+Insert, Shift+Insert)
    };

    // A character byte 128..255 arrives as -128..-1.
    int16_t code = 0;
    uint32_t modifiers = 0;
};
