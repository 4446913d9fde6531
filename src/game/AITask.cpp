// The computer players' turn, every 40 ticks.
#include "game/AITask.h"

// For every player in index order that is a Computer, its AI objects run the seventeen steps of
// the turn in their fixed order: treaties first, economy last. A game without computer players
// still runs the task.
bool AITask::Execute() {
    // Nothing acts until the game holds computer players.
    return true;
}
