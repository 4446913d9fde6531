// The research window's pictures: its background, the slot plate and progress bar (the
// technologies' own pictures are TechArt's).
#include <algorithm>
#include <cmath>

#include "Noise.h"
#include "PanelArt.h"
#include "Painters.h"

namespace art {
namespace {

// Paints the research window's pictures, each on its own canvas, and quantises them to palette
// indices; PaintResearchPictures pairs the results with their ids. The background is layered:
// backdrop first, then the two panels, then the strips and wells on them, so that order must stay.
// Its five list wells have the size of the slot plate, 198 x 58, and start 56 rows apart, so
// neighbours overlap by two rows.
IndexedImage PaintResearchBackground(const Quantiser& quantiser) {
    Canvas canvas(640, 480);
    PaintStarBackdrop(canvas, 1811u, FromRgb(60, 90, 170));
    PaintMetalPanel(canvas, 6, 22, 222, 478, 1812u);
    PaintMetalPanel(canvas, 226, 22, 636, 478, 1813u);
    PaintTitleStrip(canvas, 12, 26, 216, 46);
    PaintTitleStrip(canvas, 12, 334, 216, 354);
    for (int i = 0; i < 5; ++i) PaintWell(canvas, 12, 48 + i * 56, 210, 106 + i * 56);
    PaintWell(canvas, 232, 56, 632, 240);
    PaintWell(canvas, 232, 278, 360, 386);
    PaintWell(canvas, 234, 392, 630, 446);
    PaintTitleStrip(canvas, 232, 450, 632, 474);
    return quantiser.Quantise(canvas, 0.02f);
}

IndexedImage PaintBar(const Quantiser& quantiser, bool frame) {
    // The frame is two pixels larger each way than the fill, which leaves a one-pixel border
    // around it.
    const int w = frame ? 125 : 123;
    const int h = frame ? 26 : 24;
    Canvas canvas(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (frame) {
                Colour c = FromRgb(8, 10, 18);
                if (x == 0 || y == 0) c = FromRgb(4, 4, 8);
                // Tested after the dark edges, so the top-right and bottom-left corners take the
                // light colour.
                if (x == w - 1 || y == h - 1) c = FromRgb(120, 128, 150);
                canvas.Set(x, y, c);
            } else {
                const float t = static_cast<float>(y) / (h - 1);
                Colour c = Mix(FromRgb(90, 200, 255), FromRgb(20, 70, 160), t);
                // Darkens columns 7, 15, 23 and so on, which divides the fill into segments.
                if (x % 8 == 7) c = c * 0.7f;
                canvas.Set(x, y, c);
            }
        }
    }
    return quantiser.Quantise(canvas, 0.0f);
}

IndexedImage PaintSlotPlate(const Quantiser& quantiser) {
    Canvas canvas(198, 58);
    for (int y = 0; y < 58; ++y) {
        for (int x = 0; x < 198; ++x) {
            // Distance to the nearest border, 0 on the outermost pixels. Pixel (5, 1) gives 1 and
            // falls in the bright two-pixel ring.
            const int edge = std::min(std::min(x, y), std::min(197 - x, 57 - y));
            if (edge < 2) canvas.Set(x, y, FromRgb(110, 210, 255));
            else if (edge < 4) canvas.Set(x, y, FromRgb(40, 90, 140));
            else canvas.Set(x, y, FromRgb(16, 26, 44));
        }
    }
    return quantiser.Quantise(canvas, 0.0f);
}

}  // namespace

// The bar's fill is 18012 and its frame 18014, with the slot plate between them.
std::vector<IdPicture> PaintResearchPictures(const Quantiser& quantiser) {
    std::vector<IdPicture> pictures;
    pictures.push_back({18000, PaintResearchBackground(quantiser)});
    pictures.push_back({18012, PaintBar(quantiser, false)});
    pictures.push_back({18013, PaintSlotPlate(quantiser)});
    pictures.push_back({18014, PaintBar(quantiser, true)});
    return pictures;
}

}  // namespace art
