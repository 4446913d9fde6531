// Checks and carries out actions on ships and fleets.
#include "game/P_ShipAction.h"

#include <memory>

#include "empire/Installation.h"
#include "empire/Pcontrol.h"
#include "empire/player.h"
#include "foundation/Report.h"
#include "foundation/Stream.h"
#include "universe/Fleet.h"
#include "universe/OwnerRoster.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Ship.h"
#include "universe/Universe.h"
#include "universe/UniverseOwner.h"

Stream& P_ShipAction::Read(Stream& stream) {
    stream.ReadInt(player_);
    stream.ReadInt(action_);
    stream.ReadInt(first_);
    stream.ReadInt(second_);
    return stream;
}

Stream& P_ShipAction::Write(Stream& stream) const {
    stream.WriteLong(player_);
    stream.WriteLong(action_);
    stream.WriteLong(first_);
    stream.WriteLong(second_);
    return stream;
}

bool P_ShipAction::Execute() {
    Universe* universe = GetUniverse();
    if (!universe) return ORV_REFUSE("no universe");
    UniverseOwner* player = GetOwnerByIndex(player_);
    if (!player) return ORV_REFUSE("no such player");
    if (player_ != GetSender()) return ORV_REFUSE("player is not the sender");
    if (action_ < kScrap || action_ > kMoveToNewFleet) return ORV_REFUSE("unknown ship action");
    if (action_ == kOpenFleet) return OpenFleet(*universe, *player);
    if (action_ == kCloseFleet) return CloseFleet(*player);
    Ship* ship = universe->FindShip(first_);
    Fleet* fleet = universe->FindFleetOfShip(first_);
    if (!ship || !fleet) return ORV_REFUSE("ship id names no ship in a fleet");
    if (fleet->GetOwner() != player) return ORV_REFUSE("ship does not belong to the player");
    if (fleet->InCombat()) return ORV_REFUSE("ship is held by a battle");

    if (action_ == kRefit) return Refit(*ship, *fleet, *player);
    if (action_ == kMoveToNewFleet) return MoveToNewFleet(*universe, *ship, *fleet, *player);
    if (action_ == kScrap) {
        if (second_ != kUnused) return ORV_REFUSE("scrapping takes no second argument");
        fleet->RemoveShip(ship, true);  // the returned ship is deleted here
        return true;
    }

    Fleet* destination = universe->FindFleet(second_);
    if (!destination) return ORV_REFUSE("destination id names no fleet");
    if (destination->GetOwner() != player) return ORV_REFUSE("destination does not belong to the player");
    if (destination == fleet) return ORV_REFUSE("ship is in that fleet already");
    if (destination->InCombat()) return ORV_REFUSE("destination is held by a battle");
    if (universe->FindSectorOf(destination) != universe->FindSectorOf(fleet)) {
        return ORV_REFUSE("destination is in another system");
    }
    destination->AddShip(fleet->RemoveShip(ship, true), true);
    return true;
}

bool P_ShipAction::OpenFleet(Universe& universe, UniverseOwner& owner) {
    player* opener = owner.AsPlayer();
    if (!opener) return ORV_REFUSE("only a player opens fleets");
    if (second_ != kUnused) return ORV_REFUSE("opening a fleet takes no second argument");
    // One open fleet at a time: the flag that keeps it alive is the player's.
    if (!opener->GetDisbandEmptyFleets()) return ORV_REFUSE("a fleet is open already");
    if (first_ < 0 || first_ >= universe.GetSectorCount()) return ORV_REFUSE("no system with that index");
    Sector* sector = universe.GetSector(first_);
    Planet* planet = sector ? sector->GetFirstPlanet() : nullptr;
    if (!planet) return ORV_REFUSE("the system has no planet to open a fleet at");
    // The new fleet is there to take ships, and it explores its system: only where ships are.
    bool hasShips = false;
    for (Fleet* fleet = sector->GetFirstFleet(); fleet && !hasShips; fleet = fleet->GetNextInSector()) {
        hasShips = fleet->GetOwner() == &owner && fleet->CountShips() > 0;
    }
    if (!hasShips) return ORV_REFUSE("the player has no ships in that system");

    // Empty fleets stay until the fleet is closed, so the new one lives to be filled.
    opener->SetDisbandEmptyFleets(false);
    Fleet* fleet = opener->CreateFleet(*planet, true);
    ORV_ASSERT(fleet != nullptr);
    return fleet != nullptr;
}

bool P_ShipAction::MoveToNewFleet(Universe& universe, Ship& ship, Fleet& fleet, UniverseOwner& owner) {
    player* mover = owner.AsPlayer();
    if (!mover) return ORV_REFUSE("only a player moves ships to a new fleet");
    if (second_ != kUnused) return ORV_REFUSE("a move to a new fleet takes no second argument");
    if (fleet.CountShips() < 2) return ORV_REFUSE("the ship is its fleet's only one");
    if (mover->CountFleets() >= Fleet::kMaxShips) return ORV_REFUSE("the player has as many fleets as a game keeps");
    UniverseObject* parent = fleet.GetParent();
    Sector* sector = universe.FindSectorOf(&fleet);
    UniverseObject* location = parent && parent->IsPlanet() ? parent : nullptr;
    if (!location && sector) location = sector->GetFirstPlanet();
    if (!location) return ORV_REFUSE("the system has no planet to make a fleet at");

    Fleet* created = mover->CreateFleet(*location, true);
    ORV_ASSERT(created != nullptr);
    if (!created) return false;
    created->AddShip(fleet.RemoveShip(&ship, true), true);
    return true;
}

bool P_ShipAction::CloseFleet(UniverseOwner& owner) {
    player* closer = owner.AsPlayer();
    if (!closer) return ORV_REFUSE("only a player closes fleets");
    // Senders of a close put 0 in the first argument.
    if ((first_ != 0 && first_ != kUnused) || second_ != kUnused) {
        return ORV_REFUSE("closing a fleet takes no arguments");
    }
    if (closer->GetDisbandEmptyFleets()) return ORV_REFUSE("no fleet is open");
    // From the next sector turn on, empty fleets go again.
    closer->SetDisbandEmptyFleets(true);
    return true;
}

bool P_ShipAction::Refit(Ship& ship, Fleet& fleet, UniverseOwner& owner) {
    player* refitter = owner.AsPlayer();
    if (!refitter) return ORV_REFUSE("only a player refits ships");
    UniverseObject* parent = fleet.GetParent();
    auto* planet = parent && parent->IsPlanet() ? static_cast<Planet*>(parent) : nullptr;
    auto* colony = planet ? dynamic_cast<Pcontrol*>(planet->GetColony()) : nullptr;
    Installation* shipyard = colony ? colony->FindShipyard() : nullptr;
    if (!shipyard) return ORV_REFUSE("the fleet orbits no colony with a shipyard");
    if (colony->GetOwner() != refitter) return ORV_REFUSE("the shipyard belongs to another player");
    // The ship being built there is not thrown away for a refit.
    if (shipyard->GetShipUnderConstruction()) return ORV_REFUSE("the shipyard is building a ship");
    if (second_ < 0 || second_ >= player::kDesignSlotCount) return ORV_REFUSE("no design slot with that number");
    const Ship* design = refitter->GetDesign(second_);
    if (!design) return ORV_REFUSE("the design slot is empty");
    if (!design->IsDesignFinished()) return ORV_REFUSE("the design is not finished");

    std::unique_ptr<Ship> old = fleet.RemoveShip(&ship, true);
    auto refitted = std::make_unique<Ship>(*design);
    refitted->SetExperienceLevel(old->GetExperienceLevel());
    refitted->SetExperience(old->GetExperience());
    // The old hull counts toward the new ship; a cheaper design is finished at once.
    const double oldValue = old->GetHullPercent() / 100.0 * old->GetBuildPoints();
    const double newCost = refitted->GetBuildPoints();
    shipyard->SetShipUnderConstruction(std::move(refitted));
    if (newCost > 0.0) shipyard->SetShipProgress(newCost > oldValue ? oldValue / newCost : 1.0);
    return true;
}
