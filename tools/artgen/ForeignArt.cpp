// The foreign screen's background, the message and compare dialogs' backgrounds and the face of
// the player check buttons, for the main picture file.
#include <array>
#include <initializer_list>

#include "PanelArt.h"
#include "Painters.h"

namespace art {
namespace {

// A raised button face for a flag: lit top-left edge, shadowed bottom-right; pressed, the light
// swaps and the face darkens.
Canvas PlayerButtonFace(bool pressed) {
    constexpr int kWidth = 37;
    constexpr int kHeight = 25;
    Canvas canvas(kWidth, kHeight);
    const Colour face = pressed ? FromRgb(40, 46, 62) : FromRgb(78, 86, 108);
    const Colour light = FromRgb(150, 160, 186);
    const Colour shade = FromRgb(16, 18, 26);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            Colour c = Mix(face * 1.15f, face * 0.85f, static_cast<float>(y) / (kHeight - 1));
            const bool topLeft = x == 0 || y == 0;
            const bool bottomRight = x == kWidth - 1 || y == kHeight - 1;
            if (topLeft) c = pressed ? shade : light;
            if (bottomRight) c = pressed ? light : shade;
            canvas.Set(x, y, c);
        }
    }
    return canvas;
}

IndexedImage PaintForeignBackground(const Quantiser& quantiser) {
    Canvas canvas(640, 480);
    PaintStarBackdrop(canvas, 1501u, FromRgb(120, 70, 160));
    PaintWell(canvas, 14, 24, 626, 57);
    PaintMetalPanel(canvas, 6, 60, 316, 478, 1502u);
    PaintMetalPanel(canvas, 322, 60, 636, 478, 1503u);
    PaintTitleStrip(canvas, 12, 62, 310, 102);
    PaintWell(canvas, 12, 104, 310, 198);
    PaintTitleStrip(canvas, 12, 200, 310, 218);
    PaintWell(canvas, 12, 220, 310, 378);
    PaintWell(canvas, 330, 62, 400, 138);
    PaintWell(canvas, 402, 60, 630, 134);
    PaintTitleStrip(canvas, 330, 170, 630, 188);
    PaintWell(canvas, 330, 188, 630, 290);
    PaintTitleStrip(canvas, 330, 320, 630, 338);
    PaintWell(canvas, 330, 338, 630, 440);
    return quantiser.Quantise(canvas, 0.02f);
}

// A dialog's plate of the window's size with its wells, given in the window's own coordinates.
IndexedImage PaintDialog(const Quantiser& quantiser, int width, int height, unsigned seed,
                         std::initializer_list<std::array<int, 4>> wells) {
    Canvas canvas(width, height);
    PaintMetalPanel(canvas, 0, 0, width - 1, height - 1, seed);
    PaintTitleStrip(canvas, 8, 4, width - 8, 26);
    for (const auto& well : wells) PaintWell(canvas, well[0], well[1], well[2], well[3]);
    return quantiser.Quantise(canvas, 0.02f);
}

}  // namespace

std::vector<IdPicture> PaintForeignPictures(const Quantiser& quantiser) {
    std::vector<IdPicture> pictures;
    pictures.push_back({15000, PaintForeignBackground(quantiser)});
    // The message dialog at (120, 100), 400 x 224: the text well and the buttons' well.
    pictures.push_back({15700, PaintDialog(quantiser, 400, 224, 1570u, {{10, 26, 390, 92}, {10, 114, 222, 210}})});
    // The compare dialog at (60, 40), 520 x 400: the graph well and the buttons' well.
    pictures.push_back({42000, PaintDialog(quantiser, 520, 400, 4200u, {{18, 34, 502, 258}, {16, 294, 372, 356}})});
    pictures.push_back({15020, quantiser.Quantise(PlayerButtonFace(false), 0.0f)});
    pictures.push_back({15120, quantiser.Quantise(PlayerButtonFace(true), 0.0f)});
    return pictures;
}

}  // namespace art
