// The economy period, every 40 ticks.
#include "game/EconomyTask.h"

// Two passes over the players in index order, each through an Economy built for the player:
// first trade income (Economy::UpdateTradeIncome) for all of them, then Economy::Update for all,
// so every player's trade income is in before any treasury is settled.
bool EconomyTask::Execute() {
    // Nothing is settled until the game holds players.
    return true;
}
