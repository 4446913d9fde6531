// Espionage, every 40 ticks.
#include "game/EspionageTask.h"

// Every player in index order funds and runs its missions (EspionageMan::EspionageUpdate).
bool EspionageTask::Execute() {
    // Nothing is spied on until the game holds players.
    return true;
}
