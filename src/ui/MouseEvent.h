// A mouse press, track or release as a pane receives it.
#pragma once

#include <cstdint>

#include "foundation/Point.h"

struct MouseEvent {
    static constexpr uint8_t kStillDown = 0x01;

    // The pointer on the 640 x 480 screen.
    Point global;
    // The same point after the receiving pane's ToLocal.
    Point local;
    uint32_t modifiers = 0;
    // kStillDown in every event the tracker sends while the button is held.
    uint8_t flags = 0;

    bool IsStillDown() const { return (flags & kStillDown) != 0; }
};
