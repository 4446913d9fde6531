// Fleet orders.
#include "screens/FleetComparator.h"

#include "foundation/Report.h"
#include "screens/FleetItem.h"
#include "screens/RowLookups.h"
#include "universe/Fleet.h"

// Compares two fleet rows by the column the mode stands for. Speed and ship count are passed with
// b before a, so they run the opposite way to the name.
int8_t FleetComparator::Compare(const ListItem& existing, const ListItem& added) const {
    const auto* rowA = dynamic_cast<const FleetItem*>(&existing);
    const auto* rowB = dynamic_cast<const FleetItem*>(&added);
    ORV_ASSERT(rowA != nullptr && rowB != nullptr);
    const Fleet* a = rowA != nullptr ? rows::FindFleet(rowA->GetFleetId()) : nullptr;
    const Fleet* b = rowB != nullptr ? rows::FindFleet(rowB->GetFleetId()) : nullptr;
    // Rows whose fleet is gone still need a consistent place: only a missing gives -1, only b
    // missing gives 1, both missing give 0.
    if (a == nullptr || b == nullptr) return a == nullptr ? (b == nullptr ? 0 : -1) : 1;
    switch (GetMode()) {
    case 600:
        return CompareText(a->GetName(), b->GetName());
    case 602:
        return CompareNumber(b->GetSpeed(), a->GetSpeed());
    case 603:
        return CompareNumber(b->CountShips(), a->CountShips());
    default:
        // 601, 604 and 605 keep the order the screen added the fleets in.
        return 0;
    }
}
