// One caption of a list title: its text, place and look, and the sort mode it stands for.
#pragma once

#include <cstdint>

#include "foundation/Rect.h"

class Stream;

struct TitleColumn {
    // Columns of a title; more make no sense on a 640-pixel screen.
    static constexpr int32_t kMaxColumns = 32;

    int16_t stringList = 0;
    uint8_t stringIndex = 0;
    uint8_t alignment = 0;
    // In the window's coordinates; stored as left, top, width and height.
    Rect rect;
    uint8_t clickable = 0;
    int32_t sortCode = 0;
    // Not stored.
    bool selected = false;
    uint8_t fontSlot = 0;
    uint8_t textStyle = 0;
    uint8_t selectedColour = 0;
    uint8_t colour = 0;

    // Every field is checked: FormatException for one out of range.
    void Read(Stream& stream);
    void Write(Stream& stream) const;
};
