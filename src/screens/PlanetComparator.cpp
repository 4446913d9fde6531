// Planet orders.
#include "screens/PlanetComparator.h"

#include "empire/BuildList.h"
#include "empire/ItemBuildMan.h"
#include "empire/Pcontrol.h"
#include "empire/player.h"
#include "foundation/Report.h"
#include "game/Game.h"
#include "screens/PlanetEconomyItem.h"
#include "screens/RowLookups.h"
#include "universe/Planet.h"

namespace {

// Ranks two planet rows by the current mode: -1 puts the existing row in front, 1 the added one,
// and 0 makes them equal. PlanetOf gives null for a row of another type as well as for a planet
// that is gone. Compare settles missing planets first, then the modes that need just a planet,
// then missing colonies, and last the modes that read the colony. Keep that order, since the later
// stages use the planet and colony pointers without checking them.
const Planet* PlanetOf(const ListItem& row) {
    const auto* planetRow = dynamic_cast<const PlanetEconomyItem*>(&row);
    ORV_ASSERT(planetRow != nullptr);
    return planetRow != nullptr ? rows::FindPlanet(planetRow->GetPlanetId()) : nullptr;
}

// The colony holds a key to its build list, and the owner's builder turns it into the list. With
// no builder or no list the name is empty, so the comparison still has a text to work with.
StringC BuildListName(const Pcontrol& colony) {
    const ItemBuildMan* builder = colony.GetOwner()->GetItemBuildMan();
    const BuildList* list = builder != nullptr ? builder->GetBuildList(colony.GetBuildList()) : nullptr;
    ORV_ASSERT(list != nullptr);
    return list != nullptr ? list->GetName() : StringC();
}

}  // namespace

int8_t PlanetComparator::Compare(const ListItem& existing, const ListItem& added) const {
    const Planet* a = PlanetOf(existing);
    const Planet* b = PlanetOf(added);
    // A row whose planet has gone moves in front.
    if (a == nullptr || b == nullptr) return a == nullptr ? (b == nullptr ? 0 : -1) : 1;
    const player* local = GetLocalPlayer();
    switch (GetMode()) {
    case 101:
        return CompareText(a->GetName(), b->GetName());
    case 102:
        // The numeric modes pass b before a, the reverse of the text modes, so numbers run in the
        // opposite direction to names. Without a local player all planets tie here.
        return local != nullptr ? CompareNumber(local->GetHabitability(*b), local->GetHabitability(*a)) : 0;
    case 103:
        return CompareNumber(b->GetMinerals(), a->GetMinerals());
    default:
        break;
    }
    const Pcontrol* ca = rows::ColonyOf(*a);
    const Pcontrol* cb = rows::ColonyOf(*b);
    // Colonised planets go in front of the others.
    if (ca == nullptr || cb == nullptr) return ca == nullptr ? (cb == nullptr ? 0 : 1) : -1;
    switch (GetMode()) {
    case 100:
        return CompareText(ca->GetOwner()->GetName(), cb->GetOwner()->GetName());
    case 104:
        return CompareNumber(cb->GetOutput(4), ca->GetOutput(4));
    case 105:
    case 106:
    case 107:
    case 108:
        // Modes 105 to 108 stand for outputs 0 to 3, so mode 107 compares output 2. Output 4 has
        // its own case above.
        return CompareNumber(cb->GetOutput(GetMode() - 105), ca->GetOutput(GetMode() - 105));
    case 109:
        return CompareNumber(cb->GetFunding(), ca->GetFunding());
    case 110:
        return CompareText(BuildListName(*ca), BuildListName(*cb));
    default:
        return 0;
    }
}
