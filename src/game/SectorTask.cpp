// The sector turn, every tick.
#include "game/SectorTask.h"

#include "universe/Sector.h"
#include "universe/Universe.h"

// Sector::Turn for every sector in index order: orbits, engagements, fleet movement and arrival.
// A fleet that jumps into a sector of a higher index therefore moves again in the same tick.
// At the fastest speed this runs every 13 ms.
bool SectorTask::Execute() {
    Universe* universe = GetUniverse();
    if (!universe) return true;
    for (int32_t index = 0; index < universe->GetSectorCount(); ++index) {
        if (Sector* sector = universe->GetSector(index)) sector->Turn();
    }
    return true;
}
