// The one running game: its date, its periodic tasks, and (as they join the model) the universe,
// the players and the running battles.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/Broadcaster.h"
#include "game/GameDate.h"

class GameTask;

// Screens listen to the game for the start and end of battles.
class Game : public Broadcaster {
public:
    static constexpr int32_t kBattleAddedEvent = 1015;
    static constexpr int32_t kBattleRemovedEvent = 1016;

    // A new game: date 1000.0, no tasks yet. Registers itself as the current game.
    Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    ~Game();

    GameDate& GetDate() { return date_; }
    const GameDate& GetDate() const { return date_; }

    // Set by the first tick and never cleared.
    bool IsStarted() const { return started_ != 0; }
    bool IsOver() const { return over_ != 0; }
    void SetOver(bool over) { over_ = over ? 1 : 0; }

    // The nine periodic tasks; the automatic save only on a single machine.
    void CreateTasks();
    // Pushes the task at the head of the list; it first runs delay + period ticks from now.
    void AddTask(std::unique_ptr<GameTask> task, int32_t delay);
    GameTask* GetTasks() const { return tasks_.get(); }
    // Counts every task down once per tick and runs the ones that are due, in list order.
    void RunTicks(uint16_t count);

    // One step of the newest running battle.
    void StepCombat();

private:
    void RunOneTick();
    void RemoveTask(GameTask* task);
    void FreeTasks();

    GameDate date_;
    uint8_t started_ = 0;
    uint8_t over_ = 0;
    uint8_t reserved_ = 0;  // kept in the game record, read by nothing
    std::unique_ptr<GameTask> tasks_;
};

// The current game; null while none exists.
Game* GetGame();
