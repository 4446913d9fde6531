// Ship picture rows.
#include "screens/ShipPictureItem.h"

#include <algorithm>

#include "empire/player.h"
#include "foundation/HullResource.h"
#include "screens/RowLookups.h"
#include "draw/DrawPort.h"
#include "draw/DrawingUtilities.h"
#include "ui/ControlSupport.h"
#include "universe/Fleet.h"
#include "universe/Ship.h"

namespace {
// Draws a ship's picture with a hull bar beneath it, filled in proportion to the ship's condition.
// Draw looks the ship up by id, PictureId picks the image from owner, hull kind and direction, and
// BarWidth sets the length of the bar.
constexpr int kCombatPictures = 3;
constexpr int kCentred = 5;
constexpr int32_t kBarWidths[] = {31, 41, 31, 61, 71, 51};
static_assert(HasRowPerHullKind(kBarWidths), "a bar width for every hull kind");
}  // namespace

ShipPictureItem::ShipPictureItem(int32_t shipId) : shipId_(shipId) { SetRect(Rect(0, 0, 130, 60)); }

bool ShipPictureItem::IsPresent() const { return rows::FindShip(shipId_) != nullptr; }

// An unknown hull kind gets width 0, hence no bar, instead of a read outside the table.
int32_t ShipPictureItem::BarWidth(int32_t hullKind) {
    return hullKind >= 0 && hullKind < static_cast<int32_t>(std::size(kBarWidths)) ? kBarWidths[hullKind] : 0;
}

int32_t ShipPictureItem::PictureId() const {
    const Ship* ship = rows::FindShip(shipId_);
    if (ship == nullptr) return -1;
    const Fleet* fleet = ship->GetFleet();
    const auto* owner = fleet != nullptr ? dynamic_cast<const player*>(fleet->GetOwner()) : nullptr;
    const int32_t style = owner != nullptr ? owner->GetShipStyle() : 0;
    // Style 0, hull kind 2 and direction 5 give 1205; the clamp keeps the direction part within 1
    // to 36.
    return (style + 1) * 1000 + ship->GetHullKind() * 100 + std::clamp(direction_, 1, 36);
}

void ShipPictureItem::Draw(DrawPort& port, const Rect& /*rect*/) {
    const Ship* ship = rows::FindShip(shipId_);
    if (!IsVisible() || ship == nullptr) return;
    const Rect& row = GetRect();
    const int32_t cx = row.GetCenterX();
    const int32_t cy = row.GetCenterY();
    DrawPictureAligned(port, kCombatPictures, PictureId(), cx, cy, kCentred);
    const Rect clip = port.GetClipRect();
    const int32_t x = cx - 20;
    const int32_t y = cy + 25;
    Rect frame(x, y, x + BarWidth(ship->GetHullKind()), row.bottom);
    // Cutting with the port's own clip keeps the bar from painting outside the area already set
    // for drawing.
    frame.Intersect(clip);
    port.SetClipRect(frame);
    controls::DrawPicture(port, kBarFrame, x, y, "ShipPictureItem", __LINE__);
    // A hull at 50 per cent with width 41 gives 20.5, cut to 20 pixels.
    const auto filled = static_cast<int32_t>(std::clamp(ship->GetHullPercent(), 0.0, 100.0) * BarWidth(ship->GetHullKind()) / 100.0);
    Rect fill(x, y, x + filled, row.bottom);
    fill.Intersect(clip);
    port.SetClipRect(fill);
    controls::DrawPicture(port, kBarFill, x, y, "ShipPictureItem", __LINE__);
    // Put back, or whatever is drawn next through this port would be cut to the bar.
    port.SetClipRect(clip);
}
