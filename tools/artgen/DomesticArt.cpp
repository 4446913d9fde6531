// The domestic screen's background and the build-ship dialog's frame.
#include "PanelArt.h"
#include "Painters.h"

namespace art {
namespace {

IndexedImage PaintDomesticBackground(const Quantiser& quantiser) {
    Canvas canvas(640, 480);
    PaintStarBackdrop(canvas, 1701u, FromRgb(50, 150, 110));
    // The planet strip with its sort captions on the left and its scroll bar below.
    PaintMetalPanel(canvas, 0, 22, 640, 300, 1702u);
    PaintWell(canvas, 2, 26, 98, 280);
    PaintWell(canvas, 98, 26, 630, 298);
    // Filters, spending and figures, and map, advisor and colony.
    PaintMetalPanel(canvas, 2, 300, 202, 478, 1703u);
    PaintMetalPanel(canvas, 204, 300, 438, 478, 1704u);
    PaintMetalPanel(canvas, 440, 300, 638, 478, 1705u);
    PaintTitleStrip(canvas, 8, 303, 196, 323);
    PaintTitleStrip(canvas, 208, 303, 434, 323);
    PaintWell(canvas, 208, 390, 434, 474);
    PaintWell(canvas, 444, 302, 558, 416);
    PaintWell(canvas, 568, 302, 636, 378);
    PaintWell(canvas, 444, 418, 636, 476);
    return quantiser.Quantise(canvas, 0.02f);
}

// The dialog's own frame: its origin is the window's top-left corner (196, 104 on the screen).
IndexedImage PaintBuildShipFrame(const Quantiser& quantiser) {
    Canvas canvas(248, 250);
    PaintMetalPanel(canvas, 0, 0, 248, 250, 1371u);
    PaintTitleStrip(canvas, 6, 4, 242, 26);
    PaintWell(canvas, 26, 44, 222, 172);
    PaintWell(canvas, 8, 174, 240, 212);
    return quantiser.Quantise(canvas, 0.02f);
}

}  // namespace

std::vector<IdPicture> PaintDomesticPictures(const Quantiser& quantiser) {
    return {{17000, PaintDomesticBackground(quantiser)}, {13700, PaintBuildShipFrame(quantiser)}};
}

}  // namespace art
