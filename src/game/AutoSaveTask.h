// The periodic task that saves the single-machine game under "OrvAutoSaveGame".
#pragma once

#include "game/GameTask.h"

class AutoSaveTask : public GameTask {
public:
    static constexpr int32_t kPeriod = 400;

    AutoSaveTask() : GameTask(kPeriod) {}
    bool Execute() override;
};
