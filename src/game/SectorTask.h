// The task of every tick: orbits, engagements, fleet movement and arrival, sector by sector.
#pragma once

#include "game/GameTask.h"

class SectorTask : public GameTask {
public:
    static constexpr int32_t kPeriod = 1;

    SectorTask() : GameTask(kPeriod) {}
    bool Execute() override;
};
