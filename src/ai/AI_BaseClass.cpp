// What every AI object asks about its player's ships, fleets and planets.
#include "ai/AI_BaseClass.h"

#include "empire/Pcontrol.h"
#include "empire/player.h"
#include "universe/Fleet.h"
#include "universe/Planet.h"
#include "universe/Ship.h"
#include "universe/Universe.h"

namespace {

constexpr int32_t kScoutHull = 0;

}  // namespace

double AI_BaseClass::GetHabitability(const Planet* planet) const {
    if (planet == nullptr || player_ == nullptr || planet->GetAtmosphere() == Planet::kGiantAtmosphere) return 0.0;
    switch (player_->GetHabitability(*planet)) {
        case 2: return 1.0;
        case 1: return 0.5;
        default: return 0.0;
    }
}

bool AI_BaseClass::IsScout(const Ship* ship) { return ship != nullptr && ship->GetHullKind() == kScoutHull; }

bool AI_BaseClass::IsColonyShip(const Ship* ship) { return ship != nullptr && ship->CanColonize(); }

// The fleet's own rule, so that what the computer sends to fight is what fights when it arrives.
bool AI_BaseClass::IsScoutFleet(const Fleet* fleet) { return fleet != nullptr && fleet->IsScoutFleet(); }

bool AI_BaseClass::IsColonyFleet(const Fleet* fleet) { return fleet != nullptr && fleet->IsColonyFleet(); }

bool AI_BaseClass::IsCombatFleet(const Fleet* fleet) {
    return fleet != nullptr && fleet->CountShips() > 0 && !IsScoutFleet(fleet) && !IsColonyFleet(fleet);
}

Fleet* AI_BaseClass::FindScoutFleet() const {
    if (player_ == nullptr) return nullptr;
    for (Fleet* fleet = player_->GetFirstFleet(); fleet != nullptr; fleet = fleet->GetNextOfOwner()) {
        if (IsScoutFleet(fleet)) return fleet;
    }
    return nullptr;
}

Fleet* AI_BaseClass::FindNextColonyFleet(const Fleet* after) const {
    if (player_ == nullptr) return nullptr;
    Fleet* fleet = after != nullptr ? after->GetNextOfOwner() : player_->GetFirstFleet();
    for (; fleet != nullptr; fleet = fleet->GetNextOfOwner()) {
        if (IsColonyFleet(fleet)) return fleet;
    }
    return nullptr;
}

template <class Test>
int32_t AI_BaseClass::CountShipsInProduction(Test test) const {
    int32_t count = 0;
    for (const Pcontrol* colony = player_->GetFirstColony(); colony != nullptr; colony = colony->GetNext()) {
        if (colony->FindShipyard() != nullptr && test(colony->GetShipUnderConstruction())) ++count;
    }
    return count;
}

int32_t AI_BaseClass::CountColonyShips() const {
    if (player_ == nullptr) return 0;
    int32_t count = CountShipsInProduction([](const Ship* ship) { return IsColonyShip(ship); });
    for (const Fleet* fleet = FindNextColonyFleet(nullptr); fleet != nullptr; fleet = FindNextColonyFleet(fleet)) {
        count += fleet->CountShips();
    }
    return count;
}

int32_t AI_BaseClass::CountScouts() const {
    if (player_ == nullptr) return 0;
    int32_t count = CountShipsInProduction([](const Ship* ship) { return IsScout(ship); });
    for (const Fleet* fleet = player_->GetFirstFleet(); fleet != nullptr; fleet = fleet->GetNextOfOwner()) {
        if (IsScoutFleet(fleet)) count += fleet->CountShips();
    }
    return count;
}

int32_t AI_BaseClass::CountShipsOfHull(int32_t hullKind) const {
    if (player_ == nullptr) return 0;
    int32_t count = CountShipsInProduction(
        [hullKind](const Ship* ship) { return ship != nullptr && ship->GetHullKind() == hullKind; });
    for (const Fleet* fleet = player_->GetFirstFleet(); fleet != nullptr; fleet = fleet->GetNextOfOwner()) {
        if (IsCombatFleet(fleet)) count += fleet->CountShipsOfHull(hullKind);
    }
    return count;
}

double AI_BaseClass::GetProjectedBalance() const {
    if (player_ == nullptr) return 0.0;
    return player_->GetNetIncome() - player_->GetImprovementsInProductionCost() - player_->GetShipsInProductionCost();
}

Pcontrol* AI_BaseClass::FindIdleShipyardColony() const {
    if (player_ == nullptr) return nullptr;
    for (Pcontrol* colony = player_->GetFirstColony(); colony != nullptr; colony = colony->GetNext()) {
        if (colony->FindShipyard() != nullptr && colony->GetShipUnderConstruction() == nullptr) return colony;
    }
    return nullptr;
}

Sector* AI_BaseClass::SectorOf(const UniverseObject* object) {
    const Universe* universe = GetUniverse();
    return universe != nullptr ? universe->FindSectorOf(object) : nullptr;
}
