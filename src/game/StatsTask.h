// The periodic task that samples every player's statistics for the comparison graph.
#pragma once

#include "game/GameTask.h"

class StatsTask : public GameTask {
public:
    static constexpr int32_t kPeriod = 200;

    StatsTask() : GameTask(kPeriod) {}
    bool Execute() override;
};
