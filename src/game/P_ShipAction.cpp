// Checks and carries out actions on ships and fleets.
#include "game/P_ShipAction.h"

#include <iterator>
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

namespace {

using Refusal = P_ShipAction::Refusal;

// The ship and the fleet that holds it, when both are the sender's and no battle holds them.
Refusal RefuseShip(const UniverseOwner* sender, int32_t shipId, Ship*& ship, Fleet*& fleet) {
    Universe* universe = GetUniverse();
    ship = universe ? universe->FindShip(shipId) : nullptr;
    fleet = universe ? universe->FindFleetOfShip(shipId) : nullptr;
    if (!ship || !fleet) return Refusal::kNoShip;
    if (!sender || fleet->GetOwner() != sender) return Refusal::kNotOwner;
    if (fleet->InCombat()) return Refusal::kInBattle;
    return Refusal::kTaken;
}

// Where a ship moved out of the fleet starts a fleet of its own: the planet the fleet orbits,
// else its system's first planet.
UniverseObject* NewFleetPlace(const Fleet& fleet) {
    UniverseObject* parent = fleet.GetParent();
    if (parent && parent->IsPlanet()) return parent;
    Universe* universe = GetUniverse();
    Sector* sector = universe ? universe->FindSectorOf(&fleet) : nullptr;
    return sector ? sector->GetFirstPlanet() : nullptr;
}

// The shipyard of the colony the fleet orbits, with its colony.
Installation* YardWhere(const Fleet& fleet, Pcontrol*& colony) {
    UniverseObject* parent = fleet.GetParent();
    auto* planet = parent && parent->IsPlanet() ? static_cast<Planet*>(parent) : nullptr;
    colony = planet ? dynamic_cast<Pcontrol*>(planet->GetColony()) : nullptr;
    return colony ? colony->FindShipyard() : nullptr;
}

}  // namespace

const char* P_ShipAction::Describe(Refusal refusal) {
    static constexpr const char* kNames[] = {
        "taken",
        "ship id names no ship in a fleet",
        "ship or fleet does not belong to the player",
        "ship or fleet is held by a battle",
        "destination id names no fleet",
        "ship is in that fleet already",
        "destination is in another system",
        "the ship is its fleet's only one",
        "the player has as many fleets as a game keeps",
        "the system has no planet to make a fleet at",
        "the fleet has orders",
        "the fleet orbits no colony of the player with a shipyard",
        "the shipyard is building a ship",
        "the design slot is empty",
        "the design is not finished",
        "the design has another hull",
        "the ship is of that design already",
    };
    static_assert(std::size(kNames) == static_cast<size_t>(Refusal::kLast) + 1);
    const auto index = static_cast<size_t>(refusal);
    return index < std::size(kNames) ? kNames[index] : "unknown refusal";
}

P_ShipAction::Refusal P_ShipAction::RefuseScrap(const UniverseOwner* sender, int32_t shipId) {
    Ship* ship = nullptr;
    Fleet* fleet = nullptr;
    return RefuseShip(sender, shipId, ship, fleet);
}

P_ShipAction::Refusal P_ShipAction::RefuseMove(const UniverseOwner* sender, int32_t shipId, int32_t destinationId) {
    Ship* ship = nullptr;
    Fleet* fleet = nullptr;
    if (Refusal refusal = RefuseShip(sender, shipId, ship, fleet); refusal != Refusal::kTaken) return refusal;
    Universe* universe = GetUniverse();
    Fleet* destination = universe->FindFleet(destinationId);
    if (!destination) return Refusal::kNoFleet;
    if (destination->GetOwner() != sender) return Refusal::kNotOwner;
    if (destination == fleet) return Refusal::kSameFleet;
    if (destination->InCombat()) return Refusal::kInBattle;
    if (universe->FindSectorOf(destination) != universe->FindSectorOf(fleet)) return Refusal::kOtherSystem;
    return Refusal::kTaken;
}

P_ShipAction::Refusal P_ShipAction::RefuseMoveToNewFleet(const player* sender, int32_t shipId) {
    Ship* ship = nullptr;
    Fleet* fleet = nullptr;
    if (Refusal refusal = RefuseShip(sender, shipId, ship, fleet); refusal != Refusal::kTaken) return refusal;
    // No empty fleet is ever left over.
    if (fleet->CountShips() < 2) return Refusal::kOnlyShip;
    if (sender->CountFleets() >= Fleet::kMaxShips) return Refusal::kTooManyFleets;
    if (!NewFleetPlace(*fleet)) return Refusal::kNoPlace;
    return Refusal::kTaken;
}

P_ShipAction::Refusal P_ShipAction::RefuseRefit(const player* sender, int32_t shipId, int32_t slot) {
    Ship* ship = nullptr;
    Fleet* fleet = nullptr;
    if (Refusal refusal = RefuseShip(sender, shipId, ship, fleet); refusal != Refusal::kTaken) return refusal;
    if (Refusal refusal = RefuseRefitAt(*sender, *fleet); refusal != Refusal::kTaken) return refusal;
    return RefuseRefitAs(*sender, *ship, slot);
}

P_ShipAction::Refusal P_ShipAction::RefuseRefitAt(const player& sender, const Fleet& fleet) {
    // A fleet under way is not at the yard by the time the ship would be taken in.
    if (fleet.HasOrders()) return Refusal::kUnderWay;
    Pcontrol* colony = nullptr;
    Installation* shipyard = YardWhere(fleet, colony);
    // Only the player's own yards refit the player's ships.
    if (!shipyard || colony->GetOwner() != &sender) return Refusal::kNoShipyard;
    // The ship being built there is not thrown away for a refit.
    if (shipyard->GetShipUnderConstruction()) return Refusal::kYardBusy;
    return Refusal::kTaken;
}

P_ShipAction::Refusal P_ShipAction::RefuseRefitAs(const player& sender, const Ship& ship, int32_t slot) {
    const Ship* design = slot >= 0 && slot < player::kDesignSlotCount ? sender.GetDesign(slot) : nullptr;
    if (!design) return Refusal::kNoDesign;
    // An unfinished design is still being drawn up: no yard builds it.
    if (!design->IsDesignFinished()) return Refusal::kUnfinished;
    if (design->GetHullKind() != ship.GetHullKind()) return Refusal::kOtherHull;
    if (design->GetDesignSerial() == ship.GetDesignSerial()) return Refusal::kSameDesign;
    return Refusal::kTaken;
}

bool P_ShipAction::Execute() {
    Universe* universe = GetUniverse();
    if (!universe) return ORV_REFUSE("no universe");
    UniverseOwner* owner = GetOwnerByIndex(player_);
    if (!owner) return ORV_REFUSE("no such player");
    if (player_ != GetSender()) return ORV_REFUSE("player is not the sender");
    if (action_ < kScrap || action_ > kMoveToNewFleet) return ORV_REFUSE("unknown ship action");
    if (action_ == kOpenFleet) return OpenFleet(*universe, *owner);
    if (action_ == kCloseFleet) return CloseFleet(*owner);
    if (action_ != kMoveToFleet && action_ != kRefit && second_ != kUnused) {
        return ORV_REFUSE("the action takes no second argument");
    }
    // A refit takes a design of the player's, and a new fleet counts among the player's fleets.
    player* sender = owner->AsPlayer();
    if (!sender && (action_ == kRefit || action_ == kMoveToNewFleet)) return ORV_REFUSE("only a player does that");
    // The screens ask the same question before they give the order.
    const Refusal refusal = action_ == kScrap         ? RefuseScrap(owner, first_)
                            : action_ == kMoveToFleet ? RefuseMove(owner, first_, second_)
                            : action_ == kRefit       ? RefuseRefit(sender, first_, second_)
                                                      : RefuseMoveToNewFleet(sender, first_);
    if (refusal != Refusal::kTaken) return ORV_REFUSE(Describe(refusal));

    Ship* ship = universe->FindShip(first_);
    Fleet* fleet = universe->FindFleetOfShip(first_);
    if (action_ == kRefit) {
        Refit(*ship, *fleet, *sender);
    } else if (action_ == kMoveToNewFleet) {
        MoveToNewFleet(*ship, *fleet, *sender);
    } else if (action_ == kScrap) {
        fleet->RemoveShip(ship, true);  // the returned ship is deleted here
    } else {
        universe->FindFleet(second_)->AddShip(fleet->RemoveShip(ship, true), true);
    }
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

void P_ShipAction::MoveToNewFleet(Ship& ship, Fleet& fleet, player& mover) {
    Fleet* created = mover.CreateFleet(*NewFleetPlace(fleet), true);
    ORV_ASSERT(created != nullptr);
    if (created) created->AddShip(fleet.RemoveShip(&ship, true), true);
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

void P_ShipAction::Refit(Ship& ship, Fleet& fleet, player& refitter) {
    Pcontrol* colony = nullptr;
    Installation* shipyard = YardWhere(fleet, colony);
    std::unique_ptr<Ship> old = fleet.RemoveShip(&ship, true);
    auto refitted = std::make_unique<Ship>(*refitter.GetDesign(second_));
    refitted->SetExperienceLevel(old->GetExperienceLevel());
    refitted->SetExperience(old->GetExperience());
    // The old hull counts toward the new ship; a cheaper design is finished at once.
    const double oldValue = old->GetHullPercent() / 100.0 * old->GetBuildPoints();
    const double newCost = refitted->GetBuildPoints();
    shipyard->SetShipUnderConstruction(std::move(refitted));
    if (newCost > 0.0) shipyard->SetShipProgress(newCost > oldValue ? oldValue / newCost : 1.0);
}
