// Picture ids of the animated advisor portraits in the advisor picture file: three sets (one per
// kind of screen) of seventeen portraits, forty frames each, with no two ids alike.
#pragma once

#include <cstdint>

namespace portraits {

constexpr int32_t kSets = 3;
constexpr int32_t kPortraits = 17;  // portrait numbers 1..17
constexpr int32_t kFrames = 40;
// The advisor picture file.
constexpr int kPictureFile = 6;

// Set s (0..2), portrait p (1..17), frame f (0..39): 1000 x (s + 1) + 40 x p + f, so every
// portrait owns its forty ids and the sets lie a thousand apart. -1 outside the ranges.
constexpr int32_t PictureId(int32_t set, int32_t portrait, int32_t frame) {
    if (set < 0 || set >= kSets || portrait < 1 || portrait > kPortraits || frame < 0 || frame >= kFrames) return -1;
    return 1000 * (set + 1) + kFrames * portrait + frame;
}

}  // namespace portraits
