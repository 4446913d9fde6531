// The modifier word carried by every key and mouse event.
#pragma once

#include <cstdint>

enum Modifier : uint32_t {
    kModCapsLock = 0x01,
    kModShift = 0x02,
    kModControl = 0x04,
    kModAlt = 0x08,
    kModRightButton = 0x10,  // the press being followed began with the right button
};
