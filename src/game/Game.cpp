// The running game and its task list.
#include "game/Game.h"

#include "foundation/Report.h"
#include "game/AITask.h"
#include "game/AutoSaveTask.h"
#include "game/DateTask.h"
#include "game/EconomyTask.h"
#include "game/EspionageTask.h"
#include "game/GameTask.h"
#include "game/NetworkLink.h"
#include "game/PersonnelTask.h"
#include "game/ResearchTask.h"
#include "game/SectorTask.h"
#include "game/StatsTask.h"

namespace {
Game* gGame = nullptr;
}  // namespace

Game* GetGame() { return gGame; }

Game::Game() {
    ORV_ASSERT(gGame == nullptr);  // one game at a time
    gGame = this;
}

Game::~Game() {
    FreeTasks();
    if (gGame == this) {
        gGame = nullptr;
    }
}

void Game::CreateTasks() {
    // Each is pushed at the head, so the list runs in the reverse order: automatic save,
    // personnel, statistics, date, computer players, economy, sectors, research, espionage. At
    // tick 40 the computer players therefore act before the economy and the sector turn.
    AddTask(std::make_unique<EspionageTask>(), 0);
    AddTask(std::make_unique<ResearchTask>(), 0);
    AddTask(std::make_unique<SectorTask>(), 0);
    AddTask(std::make_unique<EconomyTask>(), 0);
    AddTask(std::make_unique<AITask>(), 0);
    AddTask(std::make_unique<DateTask>(date_), 0);
    AddTask(std::make_unique<StatsTask>(), 0);
    AddTask(std::make_unique<PersonnelTask>(), 0);
    if (!IsNetworkGame()) {
        AddTask(std::make_unique<AutoSaveTask>(), 0);
    }
}

void Game::AddTask(std::unique_ptr<GameTask> task, int32_t delay) {
    ORV_ASSERT(task != nullptr);
    if (task == nullptr) {
        return;
    }
    task->countdown_ += delay;
    task->next_ = std::move(tasks_);
    tasks_ = std::move(task);
}

void Game::RunTicks(uint16_t count) {
    started_ = 1;
    for (uint16_t tick = 0; tick < count; ++tick) {
        RunOneTick();
    }
}

void Game::RunOneTick() {
    GameTask* task = tasks_.get();
    while (task != nullptr) {
        // Read first: the task may leave the list, and what it does must not disturb the walk.
        GameTask* next = task->next_.get();
        if (--task->countdown_ == 0) {
            if (task->Execute()) {
                task->countdown_ = task->period_;
            } else {
                RemoveTask(task);
            }
        }
        task = next;
    }
}

void Game::RemoveTask(GameTask* task) {
    // The predecessor is looked up now: the task may have added others ahead of itself.
    std::unique_ptr<GameTask>* link = &tasks_;
    while (*link != nullptr && link->get() != task) {
        link = &(*link)->next_;
    }
    if (*link != nullptr) {
        *link = std::move(task->next_);
    }
}

void Game::FreeTasks() {
    // Unlinked one by one so a long list never recurses through the destructors.
    while (tasks_ != nullptr) {
        tasks_ = std::move(tasks_->next_);
    }
}

void Game::StepCombat() {
    // Steps the head of the battle list (the newest battle) once battles join the model.
}
