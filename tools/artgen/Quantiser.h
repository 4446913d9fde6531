// Turns painted canvases into palette indices of the shared part of the look palettes.
#pragma once

#include <vector>

#include "Colour.h"
#include "LookPalettes.h"

namespace art {

class Quantiser {
public:
    explicit Quantiser(const LookPalettes& palettes);

    // The nearest shared colour; with dither > 0 an ordered pattern of that strength (in 0..1
    // channel units) breaks up the steps of smooth gradients.
    uint8_t Nearest(const Colour& colour, int x, int y, float dither) const;
    IndexedImage Quantise(const Canvas& canvas, float dither) const;

private:
    static constexpr int kLevels = 64;
    std::vector<uint8_t> table_;  // nearest index per 64 x 64 x 64 colour cell
};

}  // namespace art
