// A periodic task of the game: counted down by every tick, run when its countdown expires.
#pragma once

#include <cstdint>
#include <memory>

class GameTask {
public:
    explicit GameTask(int32_t period) : period_(period), countdown_(period) {}
    GameTask(const GameTask&) = delete;
    GameTask& operator=(const GameTask&) = delete;
    virtual ~GameTask() = default;

    // Runs the task; false takes it off the game's list for good.
    virtual bool Execute() = 0;

    int32_t GetPeriod() const { return period_; }
    int32_t GetCountdown() const { return countdown_; }
    GameTask* GetNext() const { return next_.get(); }

private:
    friend class Game;  // the game keeps the list and counts the tasks down

    std::unique_ptr<GameTask> next_;
    int32_t period_;
    int32_t countdown_;
};
