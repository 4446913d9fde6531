// Checks and founds colonies.
#include "game/P_Colonize.h"

#include "foundation/Stream.h"
#include "universe/Fleet.h"
#include "universe/OwnerRoster.h"
#include "universe/Planet.h"
#include "universe/Universe.h"
#include "universe/UniverseOwner.h"

// Carries a colony order as nine bytes' worth of fields and carries it out. Read and Write must
// keep the same field order and widths, since nothing in the data marks a field. Execute resolves
// the ids against the current universe and makes all its refusals before it changes anything.
Stream& P_Colonize::Read(Stream& stream) {
    uint8_t player = 0;
    stream.ReadInt(planetId_);
    stream.ReadUChar(player);
    player_ = player;
    stream.ReadInt(fleetId_);
    return stream;
}

Stream& P_Colonize::Write(Stream& stream) const {
    stream.WriteLong(planetId_);
    // One byte holds 0 to 255; a larger index would wrap, 256 arriving as 0.
    stream.WriteUChar(static_cast<uint8_t>(player_));
    stream.WriteLong(fleetId_);
    return stream;
}

bool P_Colonize::Execute() {
    Universe* universe = GetUniverse();
    if (!universe) return ORV_REFUSE("no universe");
    Planet* planet = universe->FindPlanet(planetId_);
    if (!planet) return ORV_REFUSE("planet id names no planet");
    Fleet* fleet = universe->FindFleet(fleetId_);
    if (!fleet) return ORV_REFUSE("fleet id names no fleet");
    UniverseOwner* player = GetOwnerByIndex(player_);
    if (!player) return ORV_REFUSE("no such player");
    if (player_ != GetSender()) return ORV_REFUSE("player is not the sender");
    // The map's key asks the fleet the same question before it sends the order.
    if (Fleet::Refusal refusal = fleet->RefuseSettlingHere(player, planet); refusal != Fleet::Refusal::kTaken) {
        return ORV_REFUSE(Fleet::Describe(refusal));
    }

    // The colony is added first, then the fleet gives up its ship for the same planet.
    player->AddColony(*planet, true);
    fleet->UseColonyShip(*planet);
    return true;
}
