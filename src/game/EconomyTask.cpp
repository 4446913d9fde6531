// The economy period, every 40 ticks.
#include "game/EconomyTask.h"

#include "empire/Economy.h"
#include "empire/player.h"
#include "game/Game.h"

// Two passes over the players in index order, each through an Economy built for the player:
// first trade income for all of them, then the colonies and treasury of each, so trade income
// always comes from the partners' incomes of the period before.
bool EconomyTask::Execute() {
    Game* game = GetGame();
    if (!game) return true;
    for (int32_t i = 0; i < game->GetPlayerCount(); ++i) {
        if (player* owner = game->GetPlayer(i)) Economy(*owner).UpdateTradeIncome();
    }
    for (int32_t i = 0; i < game->GetPlayerCount(); ++i) {
        if (player* owner = game->GetPlayer(i)) Economy(*owner).Update();
    }
    return true;
}
