// One text call of a port, as the font draws it.
#pragma once

#include <cstdint>

#include "foundation/Rect.h"

class DrawPort;

struct TextRecord {
    // Bits 0-1 of the style: the face; bit 2: a drop shadow.
    static constexpr uint8_t kFaceMask = 3;
    static constexpr uint8_t kShadow = 4;
    enum Alignment : uint8_t { kLeft = 0, kCentre = 1, kRight = 2 };

    DrawPort* port = nullptr;
    int32_t x = 0;  // target coordinates; y is the baseline
    int32_t y = 0;
    const char* chars = nullptr;  // Windows-1252 bytes
    uint16_t count = 0;
    uint8_t style = 0;
    uint8_t alignment = kLeft;
    uint8_t penColour = 0;
    uint8_t shadowColour = 0;
    uint8_t thirdColour = 0;  // carried along, never drawn
    Rect box;  // wrapped text only, target coordinates
};
