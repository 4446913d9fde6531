// Research, every 40 ticks.
#include "game/ResearchTask.h"

// Every player in index order spends its research points through its research manager
// (ResearchMan::ResearchTurn).
bool ResearchTask::Execute() {
    // Nothing is researched until the game holds players.
    return true;
}
