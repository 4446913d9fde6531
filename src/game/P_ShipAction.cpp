// Checks and carries out actions on ships and fleets.
#include "game/P_ShipAction.h"

#include <memory>

#include "foundation/Stream.h"
#include "universe/Fleet.h"
#include "universe/OwnerRoster.h"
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
    if (action_ < kScrap || action_ > kRefit) return ORV_REFUSE("unknown ship action");
    if (action_ == kOpenFleet || action_ == kCloseFleet || action_ == kRefit) {
        // Opening and closing fleets and refits need the player's fleet list, design table and
        // shipyards, which the player model brings.
        return ORV_REFUSE("this ship action is not available yet");
    }

    Ship* ship = universe->FindShip(first_);
    Fleet* fleet = universe->FindFleetOfShip(first_);
    if (!ship || !fleet) return ORV_REFUSE("ship id names no ship in a fleet");
    if (fleet->GetOwner() != player) return ORV_REFUSE("ship does not belong to the player");
    if (fleet->InCombat()) return ORV_REFUSE("ship is held by a battle");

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
