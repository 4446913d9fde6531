// The date task: with a step every 4 ticks a year lasts 400 ticks.
#include "game/DateTask.h"

#include "game/GameDate.h"

bool DateTask::Execute() {
    date_->Step();
    return true;
}
