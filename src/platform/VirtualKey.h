// The numbers of the keys the game asks about by name: letters are their upper-case characters.
#pragma once

#include <cstdint>

namespace platform {

enum VirtualKey : int32_t {
    kKeyBackspace = 8,
    kKeyTab = 9,
    kKeyReturn = 13,
    kKeyShift = 16,
    kKeyControl = 17,
    kKeyAlt = 18,
    kKeyCapsLock = 20,
    kKeyEscape = 27,
    kKeyPageUp = 33,
    kKeyPageDown = 34,
    kKeyEnd = 35,
    kKeyHome = 36,
    kKeyLeft = 37,
    kKeyUp = 38,
    kKeyRight = 39,
    kKeyDown = 40,
    kKeyInsert = 45,
    kKeyDelete = 46,
    kKeyA = 'A',
    kKeyZ = 'Z',
    kKeyF1 = 112,
    kKeyF12 = 123,
};

// F1 .. F12.
constexpr int32_t FunctionKey(int n) { return kKeyF1 + n - 1; }

}  // namespace platform
