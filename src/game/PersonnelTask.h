// The periodic task that trains every player's officers.
#pragma once

#include "game/GameTask.h"

class PersonnelTask : public GameTask {
public:
    static constexpr int32_t kPeriod = 2000;

    PersonnelTask() : GameTask(kPeriod) {}
    bool Execute() override;
};
