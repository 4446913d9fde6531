// Espionage, every 40 ticks.
#include "game/EspionageTask.h"

#include "empire/EspionageMan.h"
#include "empire/player.h"
#include "game/Game.h"

// Every player in index order pays its missions and runs those paid in full. The count is taken
// at the start and eliminated players are visited too (they have no missions left).
bool EspionageTask::Execute() {
    Game* game = GetGame();
    if (!game) return true;
    const int32_t count = game->GetPlayerCount();
    for (int32_t index = 0; index < count; ++index) {
        player* owner = game->GetPlayer(index);
        if (owner && owner->GetEspionageMan()) owner->GetEspionageMan()->EspionageUpdate();
    }
    return true;
}
