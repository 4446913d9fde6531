// Ship rows.
#include "screens/ShipItem.h"

#include "screens/RowLookups.h"
#include "draw/Gxfont.h"
#include "universe/Ship.h"

// Shows one ship as a text row that keeps only the ship's id. IsPresent and Draw each look the
// ship up again, so a row whose ship is gone reports itself absent and draws nothing.
ShipItem::ShipItem(int32_t shipId) : TextRow(300, kTextHeight, 2, kListText), shipId_(shipId) {
    SetAnimated(true);
    SetColours(kSelectedText, 159);
}

bool ShipItem::IsPresent() const { return rows::FindShip(shipId_) != nullptr; }

void ShipItem::Draw(DrawPort& port, const Rect& /*rect*/) {
    const Ship* ship = rows::FindShip(shipId_);
    if (!IsVisible() || ship == nullptr) return;
    Gxfont* font = Prepare(port);
    if (font == nullptr) return;
    const int32_t y = BottomBaseline(*font);
    Columns(port, y, {{GetRect().left + 40, rows::Percent(ship->GetHullPercent()), 2}, {GetRect().left + 70, ship->GetName()}});
}
