// Turns painted canvases into palette indices of the shared part of the look palettes.
#include "Quantiser.h"

#include <algorithm>
#include <climits>

namespace art {
namespace {

// A 4 x 4 Bayer matrix, centred on 0.
constexpr float kBayer[4][4] = {
    {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};


}  // namespace

// Tries each shared colour for each of the 64 x 64 x 64 cells, so that Nearest is a plain table
// lookup. Colours come from look 0, but only shared indices are candidates; an empty list would
// leave index 0 everywhere.
Quantiser::Quantiser(const LookPalettes& palettes) : table_(kLevels * kLevels * kLevels) {
    const Palette& palette = palettes.Get(0);
    const std::vector<int>& shared = palettes.SharedIndices();
    for (int r = 0; r < kLevels; ++r) {
        for (int g = 0; g < kLevels; ++g) {
            for (int b = 0; b < kLevels; ++b) {
                // Spreads the levels over the full byte range: 0 gives 0, 32 gives 129 and 63
                // gives 255.
                int cr = r * 255 / (kLevels - 1);
                int cg = g * 255 / (kLevels - 1);
                int cb = b * 255 / (kLevels - 1);
                int best = 0;
                long bestDistance = LONG_MAX;
                for (int index : shared) {
                    const Rgb& c = palette[static_cast<size_t>(index)];
                    // Red-mean weighting: close to how the eye ranks colour differences.
                    long mean = (cr + c.r) / 2;
                    long dr = cr - c.r;
                    long dg = cg - c.g;
                    long db = cb - c.b;
                    long distance = ((512 + mean) * dr * dr >> 8) + 4 * dg * dg +
                                    ((767 - mean) * db * db >> 8);
                    // The strict comparison keeps the earlier entry of the shared list on a tie.
                    if (distance < bestDistance) {
                        bestDistance = distance;
                        best = index;
                    }
                }
                table_[static_cast<size_t>((r * kLevels + g) * kLevels + b)] =
                    static_cast<uint8_t>(best);
            }
        }
    }
}

uint8_t Quantiser::Nearest(const Colour& colour, int x, int y, float dither) const {
    // The matrix values 0 to 15 become offsets of -0.469 to +0.469 times the strength, repeating
    // every four pixels. A strength of 0 disables the pattern.
    float offset = dither * ((kBayer[y & 3][x & 3] + 0.5f) / 16.0f - 0.5f);
    auto cell = [offset](float value) {
        // Rounds to the nearest level. The clamp keeps the table index in range when a painter's
        // colour exceeds 1 or the offset pushes it outside.
        return std::clamp(static_cast<int>((value + offset) * (kLevels - 1) + 0.5f), 0,
                          kLevels - 1);
    };
    return table_[static_cast<size_t>((cell(colour.r) * kLevels + cell(colour.g)) * kLevels +
                                      cell(colour.b))];
}

IndexedImage Quantiser::Quantise(const Canvas& canvas, float dither) const {
    IndexedImage image;
    image.width = canvas.Width();
    image.height = canvas.Height();
    image.pixels.resize(static_cast<size_t>(image.width * image.height));
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Pixels that were never painted skip the colour match and stay see-through.
            image.pixels[static_cast<size_t>(y * image.width + x)] =
                canvas.IsCovered(x, y) ? Nearest(canvas.At(x, y), x, y, dither)
                                       : static_cast<uint8_t>(kTransparentIndex);
        }
    }
    return image;
}

}  // namespace art
