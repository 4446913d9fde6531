// Ship orders.
#include "screens/ShipComparator.h"

#include "foundation/Report.h"
#include "screens/RowLookups.h"
#include "screens/ShipItem.h"
#include "universe/Ship.h"

// Orders two ship rows by looking both ships up by id on each call, then comparing hull condition
// in mode 500 and names in other modes.
int8_t ShipComparator::Compare(const ListItem& existing, const ListItem& added) const {
    const auto* rowA = dynamic_cast<const ShipItem*>(&existing);
    const auto* rowB = dynamic_cast<const ShipItem*>(&added);
    ORV_ASSERT(rowA != nullptr && rowB != nullptr);
    const Ship* a = rowA != nullptr ? rows::FindShip(rowA->GetShipId()) : nullptr;
    const Ship* b = rowB != nullptr ? rows::FindShip(rowB->GetShipId()) : nullptr;
    // A row whose ship is gone sorts before one with a ship; two such rows are equal.
    if (a == nullptr || b == nullptr) return a == nullptr ? (b == nullptr ? 0 : -1) : 1;
    // Swapped arguments put the higher percentage first.
    if (GetMode() == 500) return CompareNumber(b->GetHullPercent(), a->GetHullPercent());
    return CompareText(a->GetName(), b->GetName());
}
