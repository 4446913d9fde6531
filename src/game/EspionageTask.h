// The periodic task that funds and runs every player's espionage missions.
#pragma once

#include "game/GameTask.h"

class EspionageTask : public GameTask {
public:
    static constexpr int32_t kPeriod = 40;

    EspionageTask() : GameTask(kPeriod) {}
    bool Execute() override;
};
