// Officer training, every 2000 ticks.
#include "game/PersonnelTask.h"

#include "empire/Personel.h"
#include "empire/player.h"
#include "game/Game.h"

// For every player in index order, each officer of its personnel list, from the head, trains.
// Like every player loop of the tasks, it takes the player count at its start and visits
// eliminated players too.
bool PersonnelTask::Execute() {
    Game* game = GetGame();
    if (!game) return true;
    const int32_t count = game->GetPlayerCount();
    for (int32_t index = 0; index < count; ++index) {
        player* owner = game->GetPlayer(index);
        if (!owner) continue;
        for (Personel* officer = owner->GetFirstPersonel(); officer; officer = officer->GetNext()) officer->Train();
    }
    return true;
}
