// Turns 8-bit screen pixels into 32-bit colours (0xFFRRGGBB) through a palette: what every
// presenter does with an updated area.
#pragma once

#include <array>
#include <cstdint>

#include "platform/Presenter.h"

namespace platform {

using PackedColours = std::array<uint32_t, 256>;

// The colours as 0xFFRRGGBB words.
PackedColours PackColours(const ScreenColours& colours);

// Converts the area (which must lie inside the screen) into out, whose rows are outPitch
// 32-bit words apart and whose first word is the area's top-left pixel.
void ConvertToRgb(const ScreenPixels& screen, const ScreenArea& area, const PackedColours& colours,
                  uint32_t* out, int32_t outPitch);

}  // namespace platform
