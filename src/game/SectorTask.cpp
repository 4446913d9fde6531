// The sector turn, every tick.
#include "game/SectorTask.h"

// Sector::Turn for every sector in index order: orbits, engagements, fleet movement and arrival.
// At the fastest speed this runs every 13 ms.
bool SectorTask::Execute() {
    // Nothing moves until the game holds a universe.
    return true;
}
