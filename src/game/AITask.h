// The periodic task that runs the turn of every computer player.
#pragma once

#include "game/GameTask.h"

class AITask : public GameTask {
public:
    static constexpr int32_t kPeriod = 40;

    AITask() : GameTask(kPeriod) {}
    bool Execute() override;
};
