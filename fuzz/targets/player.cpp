// A saved player from bytes, loaded into a live game: the record is read by class id, its
// colonies, officers and fleets take the places of the player it stands for, and its saved ids
// are resolved in the game's universe as a load would. What it read is then used and written
// again. Every input gets a fresh small game.
//
// Input: a byte choosing the player the record replaces (modulo the player count), then the
// class id and the record, as ReadObject reads them.
#include <cstdint>
#include <memory>

#include "empire/Pcontrol.h"
#include "empire/Personel.h"
#include "empire/ResearchMan.h"
#include "empire/player.h"
#include "foundation/ClassRegistry.h"
#include "foundation/Exception.h"
#include "foundation/MemoryStream.h"
#include "foundation/Persistent.h"
#include "game/AppState.h"
#include "game/Game.h"
#include "support/FuzzWorld.h"
#include "universe/Fleet.h"
#include "universe/Universe.h"

namespace {

// The original's colonies and fleets go, so the loaded ones can take their ids and places.
void Clear(player& original) {
    while (original.GetFirstColony()) original.RemoveColony(original.GetFirstColony(), false);
    while (original.GetFirstFleet()) original.DeleteFleet(original.GetFirstFleet(), false);
}

void Use(player& loaded) {
    for (const Pcontrol* colony = loaded.GetFirstColony(); colony; colony = colony->GetNext()) {
        for (int32_t output = Pcontrol::kMoney; output <= Pcontrol::kPopulation; ++output) {
            colony->GetOutput(static_cast<Pcontrol::Output>(output));
        }
    }
    for (const Fleet* fleet = loaded.GetFirstFleet(); fleet; fleet = fleet->GetNextOfOwner()) fleet->CountShips();
    if (const ResearchMan* research = loaded.GetResearchMan()) research->AnyTechAvailable();
    MemoryStream out;
    WriteObject(out, loaded);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld& world = FuzzWorld::Enter();
    if (size < 1) return 0;
    Game& game = world.StartSmallGame();
    MemoryStream stream(data + 1, static_cast<int32_t>(size - 1));
    std::unique_ptr<Persistent> object;
    try {
        object = ReadObject(stream);
    } catch (const Exception&) {
        return 0;
    }
    auto* loaded = dynamic_cast<player*>(object.get());
    if (loaded == nullptr) {
        // Not a player: it goes without a game to touch.
        EndGame();
        return 0;
    }
    Clear(*game.GetPlayer(data[0] % FuzzWorld::kPlayers));
    try {
        Universe& universe = game.GetUniverse();
        loaded->ResolveIds(universe);
        loaded->ResolveOrders(universe);
        Use(*loaded);
    } catch (const Exception&) {
        // A load that fails drops the game; the player goes with what it had resolved.
    }
    // The loaded player is not one of the game's: it leaves without touching the others.
    SetGameRunning(false);
    object.reset();
    EndGame();
    return 0;
}
