// The species screens' backgrounds: the selection screen with its standard (11000) and custom
// (11001) stage.
#include "PanelArt.h"
#include "Painters.h"

namespace art {
namespace {

IndexedImage PaintSelectionBackground(const Quantiser& quantiser, bool custom) {
    Canvas canvas(640, 480);
    PaintStarBackdrop(canvas, custom ? 1102u : 1101u, custom ? FromRgb(150, 70, 160) : FromRgb(50, 110, 170));
    PaintMetalPanel(canvas, 6, 6, 634, 42, 1103u);
    PaintTitleStrip(canvas, 14, 12, 626, 36);
    PaintMetalPanel(canvas, 6, 44, 154, 474, 1104u);
    PaintMetalPanel(canvas, 158, 44, 634, 474, 1105u);
    // The stage of the figures (the custom stage shows the portrait only), and the portrait's
    // recess.
    if (!custom) PaintWell(canvas, 164, 48, 474, 228);
    PaintWell(canvas, 480, 48, 628, 228);
    PaintTitleStrip(canvas, 164, 232, 628, 260);
    PaintWell(canvas, 164, 262, 628, 406);
    return quantiser.Quantise(canvas, 0.02f);
}

}  // namespace

std::vector<IdPicture> PaintSpeciesPictures(const Quantiser& quantiser) {
    return {{11000, PaintSelectionBackground(quantiser, false)}, {11001, PaintSelectionBackground(quantiser, true)}};
}

}  // namespace art
