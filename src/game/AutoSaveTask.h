// The periodic task that saves the single-machine game under "OrvAutoSaveGame" in the folder of
// saves, and says so when the save fails.
#pragma once

#include "game/GameTask.h"

class Game;

class AutoSaveTask : public GameTask {
public:
    static constexpr int32_t kPeriod = 400;

    AutoSaveTask() : GameTask(kPeriod) {}
    bool Execute() override;

    // Whether the automatic save may replace the one before: only while the local player still
    // stands in a game not yet decided, so the last save in which the player could play on is
    // never overwritten by the defeat or the finished game.
    static bool MayReplaceLastSave(const Game* game);
};
