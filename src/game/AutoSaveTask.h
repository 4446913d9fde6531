// The periodic task that saves the single-machine game under "OrvAutoSaveGame" in the folder of
// saves, and says so when the save fails.
#pragma once

#include "game/GameTask.h"

class AutoSaveTask : public GameTask {
public:
    static constexpr int32_t kPeriod = 400;

    AutoSaveTask() : GameTask(kPeriod) {}
    bool Execute() override;
};
