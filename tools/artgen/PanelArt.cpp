// Star fields and metal panels of the screen backgrounds.
#include "PanelArt.h"

#include <algorithm>
#include <cstdint>

#include "Noise.h"

namespace art {

// Paints screen backgrounds pixel by pixel: a star field over the whole canvas, then panels, wells
// and strips as rectangles. Each pixel is overwritten, not blended with what was there, so callers
// paint from back to front. Rectangles include x0 and y0 but stop before x1 and y1, and are not
// clipped here.
void PaintStarBackdrop(Canvas& canvas, unsigned seed, const Colour& nebula) {
    const Noise clouds(seed);
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            const float n = clouds.Fractal(x * 0.006f, y * 0.008f, 0.3f, 5);
            const float glow = std::clamp(n * 0.9f + 0.15f, 0.0f, 1.0f);
            Colour c = Mix(FromRgb(3, 4, 10), nebula * 0.45f, glow * glow);
            uint32_t hash = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^ seed * 83492791u;
            hash ^= hash >> 13;
            hash *= 0x5bd1e995u;
            hash ^= hash >> 15;
            const float speck = static_cast<float>(hash & 0xffffu) / 65535.0f;
            // About 1.5% of pixels pass as stars, their brightness rising from 0 at the threshold
            // to 0.015 * 60 = 0.9.
            if (speck > 0.985f) c = Mix(c, FromRgb(230, 235, 255), (speck - 0.985f) * 60.0f);
            canvas.Set(x, y, c);
        }
    }
}

void PaintMetalPanel(Canvas& canvas, int x0, int y0, int x1, int y1, unsigned seed) {
    const Noise grain(seed);
    const Colour top = FromRgb(70, 76, 94);
    const Colour bottom = FromRgb(34, 37, 50);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float t = static_cast<float>(y - y0) / static_cast<float>(std::max(1, y1 - y0 - 1));
            // The grain changes 45 times faster down than across, which draws it out into
            // horizontal brushed streaks.
            Colour c = Mix(top, bottom, t) * (1.0f + 0.05f * grain.Fractal(x * 0.02f, y * 0.9f, 0.0f, 3));
            const int fromEdge = std::min(std::min(x - x0, y - y0), std::min(x1 - 1 - x, y1 - 1 - y));
            if (fromEdge < 3) {
                // Right and bottom win where edges meet, so the top right and bottom left corners
                // are dark. The bevel fades inwards: 0.55, 0.40, 0.25 on the lit side.
                const bool lit = (x - x0 <= 2 || y - y0 <= 2) && !(x1 - 1 - x <= 2 || y1 - 1 - y <= 2);
                c = lit ? Mix(c, FromRgb(170, 178, 200), 0.55f - 0.15f * fromEdge)
                        : Mix(c, FromRgb(8, 9, 14), 0.7f - 0.15f * fromEdge);
            }
            canvas.Set(x, y, c);
        }
    }
}

void PaintWell(Canvas& canvas, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Colour c = FromRgb(10, 12, 22);
            if (y == y0 || x == x0) c = FromRgb(6, 6, 10);
            // Tested last, so the light edge also takes the two corners it shares with the dark
            // one.
            if (y == y1 - 1 || x == x1 - 1) c = FromRgb(110, 116, 140);
            canvas.Set(x, y, c);
        }
    }
}

void PaintTitleStrip(Canvas& canvas, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // The max keeps a strip one row high from dividing by zero.
            const float t = static_cast<float>(y - y0) / static_cast<float>(std::max(1, y1 - y0 - 1));
            Colour c = Mix(FromRgb(50, 56, 78), FromRgb(24, 27, 40), t);
            if (y == y0) c = FromRgb(120, 128, 156);
            if (y == y1 - 1) c = FromRgb(10, 10, 16);
            canvas.Set(x, y, c);
        }
    }
}

}  // namespace art
