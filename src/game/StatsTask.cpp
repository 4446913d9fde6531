// The statistics sample, every 200 ticks.
#include "game/StatsTask.h"

#include "empire/player.h"
#include "game/Game.h"

// Every player in index order samples its statistics, eliminated ones too, so every series of
// the game has the same length; then the local player alone hears of it, so its screens redraw.
bool StatsTask::Execute() {
    Game* game = GetGame();
    if (!game) return true;
    const int32_t count = game->GetPlayerCount();
    for (int32_t index = 0; index < count; ++index) {
        if (player* owner = game->GetPlayer(index)) owner->SampleStats();
    }
    if (player* local = GetLocalPlayer()) local->OnStatsSampled();
    return true;
}
