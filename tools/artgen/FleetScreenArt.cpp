// The fleet screen's background and the backgrounds of its two dialogs, ship transfer and ship
// upgrade, for the main picture file.
#include "PanelArt.h"
#include "Painters.h"

namespace art {
namespace {

IndexedImage PaintFleetBackground(const Quantiser& quantiser) {
    Canvas canvas(640, 480);
    PaintStarBackdrop(canvas, 2001u, FromRgb(40, 110, 150));
    PaintMetalPanel(canvas, 0, 20, 640, 262, 2002u);
    PaintMetalPanel(canvas, 0, 262, 640, 480, 2003u);
    PaintWell(canvas, 3, 23, 241, 261);      // galaxy map
    PaintWell(canvas, 243, 23, 485, 221);    // ship on show
    PaintTitleStrip(canvas, 243, 223, 485, 245);
    PaintWell(canvas, 528, 24, 596, 100);    // advisor
    PaintTitleStrip(canvas, 4, 264, 383, 282);
    PaintWell(canvas, 3, 282, 401, 477);     // fleets or shipyards
    PaintTitleStrip(canvas, 408, 264, 620, 282);
    PaintWell(canvas, 407, 282, 637, 477);   // ships or designs
    return quantiser.Quantise(canvas, 0.02f);
}

IndexedImage PaintTransferBackground(const Quantiser& quantiser) {
    Canvas canvas(400, 320);
    PaintMetalPanel(canvas, 0, 0, 400, 320, 2004u);
    PaintTitleStrip(canvas, 8, 6, 392, 28);
    for (int side = 0; side < 2; ++side) {
        const int left = 11 + 196 * side;
        PaintWell(canvas, left, 47, left + 182, 121);   // fleets
        PaintWell(canvas, left, 143, left + 182, 257);  // ships
    }
    PaintWell(canvas, 11, 259, 389, 277);               // hint
    return quantiser.Quantise(canvas, 0.02f);
}

IndexedImage PaintUpgradeBackground(const Quantiser& quantiser) {
    Canvas canvas(340, 280);
    PaintMetalPanel(canvas, 0, 0, 340, 280, 2005u);
    PaintTitleStrip(canvas, 8, 6, 332, 28);
    PaintWell(canvas, 11, 29, 329, 49);    // fleet name
    PaintWell(canvas, 11, 71, 163, 229);   // ships
    PaintWell(canvas, 177, 71, 329, 229);  // designs
    return quantiser.Quantise(canvas, 0.02f);
}

}  // namespace

std::vector<IdPicture> PaintFleetScreenPictures(const Quantiser& quantiser) {
    return {{20000, PaintFleetBackground(quantiser)},
            {13400, PaintTransferBackground(quantiser)},
            {20700, PaintUpgradeBackground(quantiser)}};
}

}  // namespace art
