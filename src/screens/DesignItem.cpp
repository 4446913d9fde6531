// Design name rows.
#include "screens/DesignItem.h"

#include "screens/RowLookups.h"
#include "draw/Gxfont.h"
#include "universe/Ship.h"

// The row keeps only a slot and looks the design up at each use, so once the design is gone the
// row reports itself absent and draws nothing.
DesignItem::DesignItem(int32_t slot) : TextRow(kListWidth, kTextHeight, 1, kListText), slot_(slot) {}

bool DesignItem::IsPresent() const { return rows::FindDesign(slot_) != nullptr; }

void DesignItem::Draw(DrawPort& port, const Rect& /*rect*/) {
    const Ship* design = rows::FindDesign(slot_);
    if (!IsVisible() || design == nullptr) return;
    if (Gxfont* font = Prepare(port)) Text(port, GetRect().left + 10, BottomBaseline(*font), design->GetName());
}
