// Design rows of the fleet screen.
#include "screens/ShipDesignItem.h"

#include "screens/RowLookups.h"
#include "draw/Gxfont.h"
#include "universe/Ship.h"
#include "foundation/HullResource.h"
#include "foundation/StringListId.h"

namespace {

// A new design has no second name; its hull says what class of ship it is, one text a hull kind.
constexpr int32_t kFirstHullClass = 23;
const StringListId kFleetTexts{20010, kFirstHullClass + kHullKindCount, "ShipDesignItem: hull classes"};

}  // namespace

ShipDesignItem::ShipDesignItem(int32_t slot) : TextRow(300, kTextHeight, 2, kListText), slot_(slot) {
    SetAnimated(true);
    SetColours(kSelectedText, 159);
}

bool ShipDesignItem::IsPresent() const { return rows::FindDesign(slot_) != nullptr; }

void ShipDesignItem::Draw(DrawPort& port, const Rect& /*rect*/) {
    const Ship* design = rows::FindDesign(slot_);
    if (!IsVisible() || design == nullptr) return;
    Gxfont* font = Prepare(port);
    if (font == nullptr) return;
    const int32_t y = BottomBaseline(*font);
    Columns(port, y, {{GetRect().left + 4, ClassName(*design)}, {GetRect().left + 70, design->GetName()}});
}

StringC ShipDesignItem::ClassName(const Ship& design) {
    if (design.GetSecondName().GetLength() > 0) return design.GetSecondName();
    const int32_t kind = design.GetHullKind();
    if (kind < 0 || kind >= kHullKindCount) return StringC();
    return rows::ListText(kFleetTexts, kFirstHullClass + kind);
}
