// Design orders.
#include "screens/DesignComparator.h"

#include "foundation/Report.h"
#include "screens/RowLookups.h"
#include "screens/ShipDesignItem.h"
#include "universe/Ship.h"

// Looks both designs up by their rows' slots at each comparison, then compares second names in
// mode 502 and names in any other mode. A row whose design cannot be found counts as lower than
// one with a design, and two such rows are equal.
int8_t DesignComparator::Compare(const ListItem& existing, const ListItem& added) const {
    const auto* rowA = dynamic_cast<const ShipDesignItem*>(&existing);
    const auto* rowB = dynamic_cast<const ShipDesignItem*>(&added);
    ORV_ASSERT(rowA != nullptr && rowB != nullptr);
    const Ship* a = rowA != nullptr ? rows::FindDesign(rowA->GetSlot()) : nullptr;
    const Ship* b = rowB != nullptr ? rows::FindDesign(rowB->GetSlot()) : nullptr;
    if (a == nullptr || b == nullptr) return a == nullptr ? (b == nullptr ? 0 : -1) : 1;
    if (GetMode() == 502) return CompareText(a->GetSecondName(), b->GetSecondName());
    return CompareText(a->GetName(), b->GetName());
}
