// The species design screen: its background (25000) with a cold-to-hot scale under the band
// area, and the habitable band for tolerances 20, 40 and 60 (25010-25012), 0.6 pixel a degree.
#include <cmath>

#include "PanelArt.h"
#include "Painters.h"

namespace art {
namespace {

// Builds four numbered pictures, one 640 x 480 background and three narrow bands. The scale and
// the bands share one measure, 0.6 pixel a degree, so the scale's ends, the tick spacing and the
// band widths have to change together. Each painter fills a canvas of its own and passes it
// through the caller's quantiser, and nothing is kept between them.
constexpr int kScaleLeft = 426;
constexpr int kScaleRight = 622;

IndexedImage PaintDesignBackground(const Quantiser& quantiser) {
    Canvas canvas(640, 480);
    // Painted back to front: the stars, the panels over them, the wells in the panels, and last
    // the scale, which lies inside the temperature well.
    PaintStarBackdrop(canvas, 2501u, FromRgb(60, 150, 120));
    PaintMetalPanel(canvas, 6, 4, 634, 36, 2502u);
    PaintTitleStrip(canvas, 14, 8, 626, 32);
    PaintMetalPanel(canvas, 6, 38, 218, 442, 2503u);
    PaintMetalPanel(canvas, 220, 38, 418, 442, 2504u);
    PaintMetalPanel(canvas, 420, 38, 634, 442, 2505u);
    PaintMetalPanel(canvas, 6, 444, 634, 476, 2506u);
    PaintWell(canvas, 488, 42, 564, 118);   // portrait
    PaintWell(canvas, 422, 148, 626, 190);  // temperature band
    PaintWell(canvas, 222, 394, 416, 440);  // help
    // The scale: blue (cold) to red (hot) under the band.
    for (int x = kScaleLeft; x < kScaleRight; ++x) {
        const float t = static_cast<float>(x - kScaleLeft) / static_cast<float>(kScaleRight - kScaleLeft);
        // Two blends meet at green: x 475 gives t = 0.25, halfway from blue to green, and x 524
        // gives 0.5, where the second blend starts.
        const Colour c = t < 0.5f ? Mix(FromRgb(40, 70, 200), FromRgb(60, 170, 90), t * 2.0f)
                                  : Mix(FromRgb(60, 170, 90), FromRgb(210, 60, 40), t * 2.0f - 1.0f);
        for (int y = 152; y < 162; ++y) {
            const float edge = (y == 152 || y == 161) ? 0.6f : 1.0f;
            canvas.Set(x, y, c * edge);
        }
        // Ticks every 30 degrees from 10 (x 484) to 160 (x 574).
        if (x >= 484 && x <= 574 && (x - 484) % 18 == 0) {
            for (int y = 162; y < 166; ++y) canvas.Set(x, y, FromRgb(200, 200, 190));
        }
    }
    return quantiser.Quantise(canvas, 0.02f);
}

IndexedImage PaintBand(const Quantiser& quantiser, int tolerance) {
    // Twice the tolerance at 0.6 pixel a degree: 24, 48 and 72 pixels for 20, 40 and 60.
    const int width = static_cast<int>(std::lround(1.2 * tolerance));
    const int height = 18;
    Canvas canvas(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float across = std::fabs((static_cast<float>(x) + 0.5f) / static_cast<float>(width) - 0.5f) * 2.0f;
            const float down = std::fabs((static_cast<float>(y) + 0.5f) / static_cast<float>(height) - 0.5f) * 2.0f;
            Colour c = Mix(FromRgb(150, 255, 170), FromRgb(30, 120, 60), std::max(across * across, down * 0.8f));
            if (x == 0 || x == width - 1 || y == 0 || y == height - 1) c = FromRgb(230, 255, 230);
            canvas.Set(x, y, c);
        }
    }
    return quantiser.Quantise(canvas, 0.0f);
}

}  // namespace

std::vector<IdPicture> PaintSpeciesDesignPictures(const Quantiser& quantiser) {
    return {{25000, PaintDesignBackground(quantiser)},
            {25010, PaintBand(quantiser, 20)},
            {25011, PaintBand(quantiser, 40)},
            {25012, PaintBand(quantiser, 60)}};
}

}  // namespace art
