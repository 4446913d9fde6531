// The seventeen look palettes: one shared layout of interface colours and art ramps, and one
// screen tint per palette.
#pragma once

#include <array>
#include <vector>

#include "Colour.h"

namespace art {

using Palette = std::array<Rgb, 256>;

// Index 1 is never shown: pictures leave it out when they are drawn.
constexpr int kTransparentIndex = 1;
constexpr int kLookPaletteCount = 17;
// Each palette's own ramp of screen tints, dark to light, for the backgrounds of its screens.
constexpr int kTintShades = 32;

class LookPalettes {
public:
    LookPalettes();

    const Palette& Get(int look) const { return palettes_[static_cast<size_t>(look)]; }
    // The indices that hold the same colour in every look palette (the art may use only them).
    const std::vector<int>& SharedIndices() const { return shared_; }
    // The palette indices of one look palette's tint ramp, dark to light.
    const std::vector<int>& TintIndices() const { return tint_; }

private:
    std::array<Palette, kLookPaletteCount> palettes_{};
    std::vector<int> shared_;
    std::vector<int> tint_;
};

}  // namespace art
