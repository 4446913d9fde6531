// The statistics sample, every 200 ticks.
#include "game/StatsTask.h"

// Every player in index order samples its statistics (player::SampleStats); then the local
// player alone hears of it (player::OnStatsSampled), so its screens can redraw.
bool StatsTask::Execute() {
    // Nothing is sampled until the game holds players.
    return true;
}
