// The ships of every style and hull kind, as the battle, the fleet screen and the designer show
// them: one silhouette per hull kind (what the ship is for), drawn in the shape language of its
// style's family, lit as relief from the upper left.
#pragma once

#include "Colour.h"

namespace art {

constexpr int kShipStyles = 16;
constexpr int kShipHulls = 6;  // scout, frigate, colony transport, cruiser, battleship, carrier
constexpr int kShipHeadings = 32;

// The hull's diameter in battle, in pixels.
int ShipDiameter(int hull);

struct ShipFrames {
    Canvas standing;
    Canvas moving;   // with the engines' flames
    Canvas outline;  // the one-pixel ring of the selected ship
};

// Heading frame 0 faces right, turning clockwise. diameter 0: the hull's size in battle.
ShipFrames PaintShip(int style, int hull, int heading, int diameter = 0);

// A fleet on the map: the style's frigate, small, so the fleet reads as the ships the battle and
// the designer show. Heading as above; 21 x 21.
Canvas PaintMapShip(int style, int heading);

// How much two pictures of the same size coincide in outline: the shared pixels over the pixels
// either covers, 1 for the same outline.
float OutlineOverlap(const Canvas& a, const Canvas& b);

// A one-pixel white ring around what a picture covers, for the selected unit.
Canvas Outline(const Canvas& picture);

}  // namespace art
