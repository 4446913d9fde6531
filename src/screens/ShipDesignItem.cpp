// Design rows of the fleet screen.
#include "screens/ShipDesignItem.h"

#include "screens/RowLookups.h"
#include "shell/Gxfont.h"
#include "universe/Ship.h"

ShipDesignItem::ShipDesignItem(int32_t slot) : TextRow(300, kTextHeight, 2, 26, 14), slot_(slot) {
    SetAnimated(true);
    SetColours(28, 159);
}

bool ShipDesignItem::IsPresent() const { return rows::FindDesign(slot_) != nullptr; }

void ShipDesignItem::Draw(DrawPort& port, const Rect& /*rect*/) {
    const Ship* design = rows::FindDesign(slot_);
    if (!IsVisible() || design == nullptr) return;
    Gxfont* font = Prepare(port);
    if (font == nullptr) return;
    const int32_t y = BottomBaseline(*font);
    Text(port, GetRect().left + 40, y, design->GetSecondName(), 2);
    Text(port, GetRect().left + 70, y, design->GetName());
}
