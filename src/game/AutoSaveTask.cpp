// The automatic save; a network game has no such task.
#include "game/AutoSaveTask.h"

#include "game/AppState.h"

bool AutoSaveTask::Execute() {
    SaveGame("OrvAutoSaveGame");
    return true;
}
