// Shared pieces of the screen backgrounds: a star field with nebula, bevelled metal panels and
// sunken wells, painted onto a canvas.
#pragma once

#include "Colour.h"

namespace art {

// Deep space with faint nebula clouds of the hue and scattered stars.
void PaintStarBackdrop(Canvas& canvas, unsigned seed, const Colour& nebula);
// A brushed dark metal plate with a lit top-left and a shadowed bottom-right bevel.
void PaintMetalPanel(Canvas& canvas, int x0, int y0, int x1, int y1, unsigned seed);
// A recessed dark well inside a panel (lists, texts, pictures).
void PaintWell(Canvas& canvas, int x0, int y0, int x1, int y1);
// A thin raised strip for a panel's title.
void PaintTitleStrip(Canvas& canvas, int x0, int y0, int x1, int y1);

}  // namespace art
