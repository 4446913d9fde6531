// Turns 8-bit screen pixels into 32-bit colours through a palette.
#include "platform/PixelConversion.h"

#include <cstddef>

namespace platform {

// Packs the palette into opaque 32-bit words first, so ConvertToRgb needs one table lookup per
// pixel.
PackedColours PackColours(const ScreenColours& colours) {
    PackedColours packed{};
    for (size_t i = 0; i < colours.size(); ++i) {
        // Red 0x12, green 0x34 and blue 0x56 give 0xFF123456.
        packed[i] = 0xFF000000u | static_cast<uint32_t>(colours[i].red) << 16 |
                    static_cast<uint32_t>(colours[i].green) << 8 | colours[i].blue;
    }
    return packed;
}

void ConvertToRgb(const ScreenPixels& screen, const ScreenArea& area, const PackedColours& colours,
                  uint32_t* out, int32_t outPitch) {
    const int32_t width = area.right - area.left;
    for (int32_t y = area.top; y < area.bottom; ++y) {
        // The source row counts from the screen's top, the target row from the area's: with top
        // 10, screen row 10 fills row 0 of out.
        const uint8_t* from = screen.pixels + static_cast<ptrdiff_t>(y) * screen.pitch + area.left;
        uint32_t* to = out + static_cast<ptrdiff_t>(y - area.top) * outPitch;
        for (int32_t x = 0; x < width; ++x) {
            to[x] = colours[from[x]];
        }
    }
}

}  // namespace platform
