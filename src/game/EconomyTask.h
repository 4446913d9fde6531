// The periodic task that runs trade income and then the economy of every player.
#pragma once

#include "game/GameTask.h"

class EconomyTask : public GameTask {
public:
    static constexpr int32_t kPeriod = 40;

    EconomyTask() : GameTask(kPeriod) {}
    bool Execute() override;
};
