// A computer player's ship builds and refits.
#include "ai/AI_BuildShips.h"

#include <memory>

#include "empire/Installation.h"
#include "empire/ItemBuildMan.h"
#include "empire/Pcontrol.h"
#include "empire/ResearchMan.h"
#include "rules/T_Armor.h"
#include "empire/player.h"
#include "foundation/Report.h"
#include "universe/Fleet.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Ship.h"

namespace {

// Relies on kCruiserSlot to kCarrierSlot being consecutive numbers: kinds 1, 3, 4 and 5 pass,
// while 0 (the scout) and 2 (the colony ship) fail. Renumbering the slots would change which ships
// RefitAtShipyard may take apart.
bool IsWarshipHull(int32_t hull) {
    return hull == AI_BuildShips::kLightSlot || (hull >= AI_BuildShips::kCruiserSlot && hull <= AI_BuildShips::kCarrierSlot);
}

// Idle fleets are parked at a colony every turn, so one waiting beside a shipyard is mostly found
// in orbit of an own colony of the sector; a fleet orbiting anything else is on other business.
bool IsFreeOrParkedAtOwnColony(const Fleet& fleet) {
    const UniverseObject* orbited = fleet.GetParent();
    if (orbited == nullptr) return true;
    // The cast is valid only because IsPlanet() is tested first. Orbiting another player's planet
    // or an unowned one rules the fleet out.
    return orbited->IsPlanet() && static_cast<const Planet*>(orbited)->GetOwner() == fleet.GetOwner();
}

}  // namespace

void AI_BuildShips::Run() {
    player* owner = GetPlayer();
    if (owner == nullptr) return;
    // Each build or refit occupies a shipyard, so there are at most as many as colonies; the
    // bound keeps a build that occupies nothing from looping.
    const int32_t bound = owner->CountColonies() + 1;
    for (int32_t i = 0; i < bound && BuildWarship(); ++i) {
    }
    // BuildColonyShip normally ends the loop itself, at its cap, for lack of money or of an idle
    // yard. Three passes is the limit even if a started ship did not raise its count.
    for (int32_t i = 0; i < kMaxColonyShips + 1 && BuildColonyShip(); ++i) {
    }
    BuildScout();
}

// Uses the player unchecked, so callers test GetPlayer() first.
double AI_BuildShips::DesignCost(int32_t slot) const {
    const Ship* design = GetPlayer()->GetDesign(slot);
    ORV_ASSERT(design != nullptr);
    return design != nullptr ? design->GetCost(*GetPlayer()->GetRace()) : 0.0;
}

bool AI_BuildShips::CanBuildHull(const Ship* design) const {
    if (GetPlayer() == nullptr || design == nullptr) return false;
    // The cast gives null both when no tech is found and when the tech is not armour; either way
    // no hull can be built.
    const auto* armor = dynamic_cast<const T_Armor*>(ResearchMan::FindTech(GetPlayer()->GetArmorTech()));
    ORV_ASSERT(armor != nullptr);
    // Hull kinds are compared as numbers, so armour whose largest hull is 3 admits kinds 0 to 3
    // and refuses 4 and 5.
    if (armor == nullptr || armor->GetLargestHull() < design->GetHullKind()) return false;
    return design->GetRange() > 0;
}

// The divisions drop remainders, which sets the build order. With no warships every test is 0 < 0,
// so hull 1 comes first; at three light ships 0 < 1 asks for a cruiser. With 6 light and 2
// cruisers, the next picks are one heavy, then one carrier, then light again.
int32_t AI_BuildShips::ChooseWarshipHull() const {
    const int32_t light = CountShipsOfHull(kLightSlot);
    const int32_t cruisers = CountShipsOfHull(kCruiserSlot);
    const int32_t heavies = CountShipsOfHull(kHeavySlot);
    const int32_t carriers = CountShipsOfHull(kCarrierSlot);
    int32_t hull = kLightSlot;
    if (cruisers < light / 3) {
        hull = kCruiserSlot;
    } else if (heavies < cruisers / 2) {
        hull = kHeavySlot;
    } else if (carriers < cruisers / 2) {
        hull = kCarrierSlot;
    }
    if (hull != kLightSlot && !CanBuildHull(GetPlayer()->GetDesign(hull))) hull = kLightSlot;
    // Hull 1 is tested here whether it was chosen directly or as the fallback, so a result other
    // than -1 has passed CanBuildHull.
    return hull == kLightSlot && !CanBuildHull(GetPlayer()->GetDesign(kLightSlot)) ? -1 : hull;
}

bool AI_BuildShips::StartAtIdleShipyard(int32_t slot) {
    Pcontrol* colony = FindIdleShipyardColony();
    if (colony == nullptr) return false;
    return GetPlayer()->GetItemBuildMan()->StartBuild(*colony->GetPlanet(), slot, ItemBuildMan::kBuildShip);
}

bool AI_BuildShips::BuildWarship() {
    if (GetPlayer() == nullptr) return false;
    const int32_t hull = ChooseWarshipHull();
    if (hull == -1) return false;
    // With a balance of 500, a hull at 200 and a colony ship at 150, 500 - 200 - 300 is exactly 0
    // and the build goes ahead; at 499 a refit is tried instead. A refit is not tried when the
    // money suffices but no yard is idle.
    if (GetProjectedBalance() - DesignCost(hull) - 2.0 * DesignCost(kColonySlot) < 0.0) return RefitAtShipyard();
    return StartAtIdleShipyard(hull);
}

bool AI_BuildShips::RefitAtShipyard() {
    player* owner = GetPlayer();
    if (owner == nullptr) return false;
    const double reserve = 2.0 * DesignCost(kColonySlot);
    // Nothing changes the balance before the one refit this makes.
    const double balance = GetProjectedBalance();
    for (Pcontrol* colony = owner->GetFirstColony(); colony != nullptr; colony = colony->GetNext()) {
        Installation* shipyard = colony->FindShipyard();
        // The yard holds one ship under construction, and the refit is put in that place, so a
        // busy yard must be passed over.
        if (shipyard == nullptr || shipyard->GetShipUnderConstruction() != nullptr) continue;
        const Sector* sector = SectorOf(colony->GetPlanet());
        if (sector == nullptr) continue;
        for (Fleet* fleet = sector->GetFirstFleet(); fleet != nullptr; fleet = fleet->GetNextInSector()) {
            if (fleet->GetOwner() != owner || !IsCombatFleet(fleet) || fleet->HasOrders() || fleet->InCombat() ||
                !IsFreeOrParkedAtOwnColony(*fleet)) {
                continue;
            }
            for (Ship* ship = fleet->GetFirstShip(); ship != nullptr; ship = ship->GetNext()) {
                // A combat fleet of several ships may carry a scout or a colony ship; those stay.
                const int32_t hull = ship->GetHullKind();
                if (!IsWarshipHull(hull) || ship->CanColonize()) continue;
                const Ship* design = owner->GetDesign(hull);
                // A lower serial means an older design; a ship of the current design is left
                // alone, so a refitted ship is not refitted again until the design changes.
                if (design == nullptr || ship->GetDesignSerial() >= design->GetDesignSerial()) continue;
                const double cost = DesignCost(hull);
                // The old ship's full cost counts in favour, which is why a refit can pass where a
                // new build failed. With balance 250, old ship 100, new design 180 and reserve
                // 150, a build comes to -80 but the refit to 20.
                if (ship->GetCost(*owner->GetRace()) + balance - cost - reserve < 0.0) continue;
                // The old ship's worth in build points, by its hull's condition.
                const double worth = ship->GetHullPercent() / 100.0 * ship->GetBuildPoints(*owner->GetRace());
                // Level and experience are read before the ship leaves the fleet, because the
                // replacement is made from the design and would not carry them.
                const int32_t level = ship->GetExperienceLevel();
                const int32_t experience = ship->GetExperience();
                std::unique_ptr<Ship> old = fleet->RemoveShip(ship, true);
                auto refitted = std::make_unique<Ship>(*design);
                refitted->SetExperienceLevel(level);
                refitted->SetExperience(experience);
                // Must be read before the move below, which leaves refitted null.
                const double needed = refitted->GetBuildPoints(*owner->GetRace());
                shipyard->SetShipUnderConstruction(std::move(refitted));
                // An old ship of 80 points at 50 percent hull is worth 40; against 100 needed
                // points the refit starts at 0.4. When the worth covers the need, progress is 1.0
                // and the division is skipped, which also covers a need of 0.
                shipyard->SetShipProgress(needed > worth ? worth / needed : 1.0);
                ++refits_;
                // Leaving at once matters: the ship has been taken out of the list that the inner
                // loop walks.
                return true;
            }
        }
    }
    return false;
}

bool AI_BuildShips::BuildColonyShip() {
    if (GetPlayer() == nullptr) return false;
    const int32_t count = CountColonyShips();
    if (count >= kMaxColonyShips) return false;
    // Only the second ship is checked for money: a count of 0 skips this test, and a count of 2 or
    // more has already returned.
    if (count == 1 && GetProjectedBalance() - DesignCost(kColonySlot) < 0.0) return false;
    return StartAtIdleShipyard(kColonySlot);
}

void AI_BuildShips::UpgradeScout() {
    player* owner = GetPlayer();
    // Money and an idle yard are checked before anything is scrapped, so the player doesn't give
    // up its scout without the means to start another.
    if (GetProjectedBalance() - DesignCost(kScoutSlot) < 0.0 || FindIdleShipyardColony() == nullptr) return;
    Fleet* scouts = FindScoutFleet();
    const Ship* design = owner->GetDesign(kScoutSlot);
    Ship* scout = scouts != nullptr ? scouts->GetFirstShip() : nullptr;
    if (scout == nullptr || design == nullptr || scout->GetDesignSerial() >= design->GetDesignSerial()) return;
    // The returned owner is not kept, so the old scout is destroyed here.
    scouts->RemoveShip(scout, true);
}

void AI_BuildShips::BuildScout() {
    if (GetPlayer() == nullptr) return;
    // Has to run before the count, since a scout scrapped here makes room for the new one.
    UpgradeScout();
    if (CountScouts() > 0) return;
    if (GetProjectedBalance() - DesignCost(kScoutSlot) < 0.0) return;
    StartAtIdleShipyard(kScoutSlot);
}
