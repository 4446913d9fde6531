// Shipyard orders.
#include "screens/ShipyardComparator.h"

#include "empire/Installation.h"
#include "empire/Pcontrol.h"
#include "foundation/Report.h"
#include "screens/RowLookups.h"
#include "screens/ShipyardItem.h"
#include "universe/Planet.h"
#include "universe/Ship.h"

namespace {

// Sorts shipyard rows by the column the mode selects. Nothing is cached: YardOf goes from a row's
// planet id through planet and colony to the yard, and a break in that chain gives null. Compare
// settles missing yards first, so each mode may use both yards and planets unchecked.
const Installation* YardOf(const ShipyardItem* row) {
    const Planet* planet = row != nullptr ? rows::FindPlanet(row->GetPlanetId()) : nullptr;
    const Pcontrol* colony = planet != nullptr ? rows::ColonyOf(*planet) : nullptr;
    return colony != nullptr ? colony->FindShipyard() : nullptr;
}

}  // namespace

int8_t ShipyardComparator::Compare(const ListItem& existing, const ListItem& added) const {
    const auto* rowA = dynamic_cast<const ShipyardItem*>(&existing);
    const auto* rowB = dynamic_cast<const ShipyardItem*>(&added);
    ORV_ASSERT(rowA != nullptr && rowB != nullptr);
    const Installation* a = YardOf(rowA);
    const Installation* b = YardOf(rowB);
    // Two rows without a yard tie. A single one gets the opposite sign to an idle yard in mode
    // 703, so it lands at the other end.
    if (a == nullptr || b == nullptr) return a == nullptr ? (b == nullptr ? 0 : -1) : 1;
    const Ship* shipA = a->GetShipUnderConstruction();
    const Ship* shipB = b->GetShipUnderConstruction();
    switch (GetMode()) {
    case 700:
        return CompareText(rows::FindPlanet(rowA->GetPlanetId())->GetName(), rows::FindPlanet(rowB->GetPlanetId())->GetName());
    case 701:
        // The added row's number is passed first, the reverse of the name modes, so numbers run
        // the opposite way.
        return CompareNumber(b->GetConditionPercent(), a->GetConditionPercent());
    case 702:
        return CompareNumber(rowB->GetBuildRate(), rowA->GetBuildRate());
    case 703:
        // Idle yards last.
        if (shipA == nullptr || shipB == nullptr) return shipA == nullptr ? (shipB == nullptr ? 0 : 1) : -1;
        return CompareText(shipA->GetName(), shipB->GetName());
    // Takes mode 704 and any unlisted one. The -1.0 keeps an idle yard apart from a ship at 0
    // percent.
    default:
        // Idle yards count as no progress.
        return CompareNumber(shipB != nullptr ? b->GetShipProgressPercent() : -1.0,
                             shipA != nullptr ? a->GetShipProgressPercent() : -1.0);
    }
}
