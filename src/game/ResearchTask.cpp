// Research, every 40 ticks.
#include "game/ResearchTask.h"

#include "empire/ResearchMan.h"
#include "empire/player.h"
#include "game/Game.h"

// Every player in index order spends its research points through its research manager. Like
// every player loop of the tasks, it takes the player count at its start and visits eliminated
// players too (their projects are cleared, so nothing happens for them).
bool ResearchTask::Execute() {
    Game* game = GetGame();
    if (!game) return true;
    const int32_t count = game->GetPlayerCount();
    for (int32_t index = 0; index < count; ++index) {
        player* owner = game->GetPlayer(index);
        if (owner && owner->GetResearchMan()) owner->GetResearchMan()->ResearchTurn();
    }
    return true;
}
