// The periodic task that moves the game's date on by one step.
#pragma once

#include "game/GameTask.h"

class GameDate;

class DateTask : public GameTask {
public:
    static constexpr int32_t kPeriod = 4;

    explicit DateTask(GameDate& date) : GameTask(kPeriod), date_(&date) {}
    bool Execute() override;

private:
    GameDate* date_;  // the game's own date
};
