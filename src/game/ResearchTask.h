// The periodic task that spends every player's research points.
#pragma once

#include "game/GameTask.h"

class ResearchTask : public GameTask {
public:
    static constexpr int32_t kPeriod = 40;

    ResearchTask() : GameTask(kPeriod) {}
    bool Execute() override;
};
