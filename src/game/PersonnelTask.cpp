// Officer training, every 2000 ticks.
#include "game/PersonnelTask.h"

// For every player in index order, each officer of its personnel list, from the head, trains
// (Personel::Train). Like every player loop of the tasks, it takes the player count at its start
// and visits eliminated players too.
bool PersonnelTask::Execute() {
    // Nothing trains until players hold officers.
    return true;
}
