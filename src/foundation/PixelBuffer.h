// A borrowed block of 8-bit pixels: what pictures are drawn into.
#pragma once

#include <cstdint>

struct PixelBuffer {
    uint8_t* base = nullptr;  // the top-left pixel; null when there are no pixels to draw into
    int32_t width = 0;
    int32_t height = 0;
    int32_t pitch = 0;  // bytes from one row to the next
};
