// The computer players' turn, every 40 ticks.
#include "game/AITask.h"

#include "empire/ComputerSeat.h"
#include "empire/player.h"
#include "game/Game.h"

// Every computer player in index order runs its turn; what an earlier one did (a treaty
// proposed, a package accepted) is what a later one sees. A game without computer players
// still runs the task.
bool AITask::Execute() {
    Game* game = GetGame();
    if (game == nullptr) return true;
    for (int32_t index = 0; index < game->GetPlayerCount(); ++index) {
        if (auto* computer = dynamic_cast<ComputerSeat*>(game->GetPlayer(index))) computer->RunTurn();
    }
    return true;
}
