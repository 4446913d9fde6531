/*
 * Checks how a game owns and schedules its tasks. Tasks are pushed at the head of a linked list,
 * and each tick walks that list and runs those whose countdown has expired; a task that answers
 * false is dropped. Traced tasks log their name and tick into a shared vector, so one comparison
 * covers both order and timing. The remaining tests pin the task list of a new game and the date
 * its ticks produce.
 */
#include "game/Game.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "foundation/Report.h"
#include "game/AITask.h"
#include "game/AutoSaveTask.h"
#include "game/DateTask.h"
#include "game/EconomyTask.h"
#include "game/EspionageTask.h"
#include "game/FakeNetworkLink.h"
#include "game/GameTask.h"
#include "game/PersonnelTask.h"
#include "game/ResearchTask.h"
#include "game/SectorTask.h"
#include "game/StatsTask.h"

namespace {

// A task that writes "name@tick" into a shared trace and answers as told.
class TracedTask : public GameTask {
public:
    // Both trace and tick are held by reference, so they must outlive the task; the fixture's
    // members do, as each game is local to a test body.
    TracedTask(std::string name, int32_t period, std::vector<std::string>& trace, const int& tick,
               int runsBeforeLeaving = -1)
        : GameTask(period), name_(std::move(name)), trace_(trace), tick_(tick),
          runsLeft_(runsBeforeLeaving) {}
    bool Execute() override {
        trace_.push_back(name_ + "@" + std::to_string(tick_));
        // A negative count never leaves, and the short-circuit keeps it from being decremented.
        // With 2, the first run leaves 1 and answers true, the second leaves 0 and answers false.
        return runsLeft_ < 0 || --runsLeft_ > 0;
    }

private:
    std::string name_;
    std::vector<std::string>& trace_;
    const int& tick_;
    int runsLeft_;
};

class GameTest : public ::testing::Test {
protected:
    // Reports left from earlier would otherwise be counted by the check in TearDown, which fails a
    // test if an assertion was reported while it ran.
    void SetUp() override { ClearRecentReports(); }
    void TearDown() override { EXPECT_EQ(CountRecentReports(ReportType::Assert), 0); }

    // Runs ticks one at a time so the trace knows the tick number.
    void Run(Game& game, int ticks) {
        for (int i = 0; i < ticks; ++i) {
            // Raised before RunTicks, so the first tick is logged as 1.
            ++tick_;
            game.RunTicks(1);
        }
    }
    std::unique_ptr<TracedTask> Traced(const std::string& name, int32_t period,
                                       int leaveAfter = -1) {
        return std::make_unique<TracedTask>(name, period, trace_, tick_, leaveAfter);
    }

    std::vector<std::string> trace_;
    int tick_ = 0;
};

struct Expected {
    const std::type_info& kind;
    int32_t period;
};

// The list order of a new game: each task was pushed at the head.
const Expected kSingleMachineTasks[] = {
    {typeid(AutoSaveTask), 400}, {typeid(PersonnelTask), 2000}, {typeid(StatsTask), 200},
    {typeid(DateTask), 4},       {typeid(AITask), 40},          {typeid(EconomyTask), 40},
    {typeid(SectorTask), 1},     {typeid(ResearchTask), 40},    {typeid(EspionageTask), 40},
};

// Returns plain pointers in run order; the game keeps ownership, so they hold only as long as the
// game and the tasks do.
std::vector<GameTask*> ListOf(const Game& game) {
    std::vector<GameTask*> tasks;
    for (GameTask* task = game.GetTasks(); task != nullptr; task = task->GetNext()) {
        tasks.push_back(task);
    }
    return tasks;
}

}  // namespace

// The inner block ends the game's life before the last check, which expects the current-game
// pointer to be null again.
TEST_F(GameTest, GameIsCurrentOnlyWhileItExists) {
    EXPECT_EQ(GetGame(), nullptr);
    {
        Game game;
        EXPECT_EQ(GetGame(), &game);
        EXPECT_EQ(game.GetDate(), GameDate(1000, 0));
        EXPECT_FALSE(game.IsStarted());
        EXPECT_FALSE(game.IsOver());
        EXPECT_EQ(game.GetTasks(), nullptr);
    }
    EXPECT_EQ(GetGame(), nullptr);
}

TEST_F(GameTest, TasksRunInListOrderWhenTheirCountdownExpires) {
    Game game;
    game.AddTask(Traced("slow", 3), 0);
    game.AddTask(Traced("fast", 1), 0);
    game.AddTask(Traced("late", 2), 3);  // first runs delay + period ticks from now

    // The list is late, fast, slow, the reverse of the adding order. At tick 3 fast therefore
    // precedes slow, and at tick 5 late, due after 3 + 2 ticks, precedes fast.
    Run(game, 6);
    EXPECT_TRUE(game.IsStarted());
    EXPECT_EQ(trace_, (std::vector<std::string>{"fast@1", "fast@2", "fast@3", "slow@3", "fast@4",
                                                "late@5", "fast@5", "fast@6", "slow@6"}));
}

TEST_F(GameTest, TaskThatAnswersFalseLeavesTheListAndTheRestStillRun) {
    Game game;
    game.AddTask(Traced("after", 2), 0);
    game.AddTask(Traced("leaving", 2, 2), 0);  // answers false on its second run
    game.AddTask(Traced("before", 2), 0);

    // The middle task leaves at tick 4 while the list is being walked; "after@4" shows that the
    // walk still reaches the task behind it.
    Run(game, 6);
    EXPECT_EQ(trace_, (std::vector<std::string>{"before@2", "leaving@2", "after@2", "before@4",
                                                "leaving@4", "after@4", "before@6", "after@6"}));
    EXPECT_EQ(ListOf(game).size(), 2u);
}

TEST_F(GameTest, TaskAddedDuringATickWaitsForTheNextOne) {
    // A task that adds another ahead of itself and then leaves: the new task takes its place.
    class Spawner : public GameTask {
    public:
        Spawner(Game& game, std::unique_ptr<GameTask> child)
            : GameTask(1), game_(game), child_(std::move(child)) {}
        bool Execute() override {
            // The child goes in at the head during the walk, in front of the task that is running.
            // The answer false then removes the spawner from behind it.
            game_.AddTask(std::move(child_), 0);
            return false;
        }

    private:
        Game& game_;
        std::unique_ptr<GameTask> child_;
    };
    Game game;
    game.AddTask(Traced("tail", 1), 0);
    game.AddTask(std::make_unique<Spawner>(game, Traced("child", 1)), 0);

    // In tick 1 the child has a period of 1 but must not run yet, while tail still does. From tick
    // 2 the child runs first, being at the head.
    Run(game, 2);
    EXPECT_EQ(trace_, (std::vector<std::string>{"tail@1", "child@2", "tail@2"}));
    EXPECT_EQ(ListOf(game).size(), 2u);
}

TEST_F(GameTest, NewGameHasTheNineTasksInTheirOrderAndPeriods) {
    Game game;
    game.CreateTasks();
    std::vector<GameTask*> tasks = ListOf(game);
    // ASSERT rather than EXPECT, because the loop uses the same index for both lists and a longer
    // task list would read past the table.
    ASSERT_EQ(tasks.size(), std::size(kSingleMachineTasks));
    for (size_t i = 0; i < tasks.size(); ++i) {
        EXPECT_EQ(typeid(*tasks[i]), kSingleMachineTasks[i].kind) << i;
        EXPECT_EQ(tasks[i]->GetPeriod(), kSingleMachineTasks[i].period) << i;
        // A fresh countdown equals the full period, so nothing but the period 1 task is due on the
        // first tick.
        EXPECT_EQ(tasks[i]->GetCountdown(), kSingleMachineTasks[i].period) << i;
    }
}

TEST_F(GameTest, NetworkGameHasNoAutomaticSave) {
    // The link is the only difference from a single-machine game here, and it exists before
    // CreateTasks chooses the tasks.
    FakeNetworkLink link;
    Game game;
    game.CreateTasks();
    std::vector<GameTask*> tasks = ListOf(game);
    ASSERT_EQ(tasks.size(), std::size(kSingleMachineTasks) - 1);
    for (size_t i = 0; i < tasks.size(); ++i) {
        // The automatic save is the head entry of the table, so every remaining task sits one
        // place further on there.
        EXPECT_EQ(typeid(*tasks[i]), kSingleMachineTasks[i + 1].kind) << i;
    }
}

TEST_F(GameTest, OverManyTicksEveryTaskRunsAtEachMultipleOfItsPeriod) {
    Game game;
    game.CreateTasks();
    std::vector<GameTask*> tasks = ListOf(game);
    std::map<GameTask*, int> runs;
    // Two full rounds of the longest period, 2000, plus one tick to see the countdowns start
    // again.
    constexpr int kTicks = 4001;
    for (int tick = 1; tick <= kTicks; ++tick) {
        std::map<GameTask*, int32_t> before;
        for (GameTask* task : tasks) {
            // Taken before the tick, since RunTicks overwrites the countdowns. With period 4, tick
            // 3 leaves 1; tick 4 is due and must show 4 again, not 0.
            before[task] = task->GetCountdown();
        }
        game.RunTicks(1);
        for (GameTask* task : tasks) {
            bool due = tick % task->GetPeriod() == 0;
            // A task that ran is wound back to its full period; one that did not is one closer.
            int32_t expected = due ? task->GetPeriod() : before[task] - 1;
            ASSERT_EQ(task->GetCountdown(), expected) << "tick " << tick << " period "
                                                      << task->GetPeriod();
            runs[task] += due ? 1 : 0;
        }
        if (tick % 4 == 0) {
            int steps = tick / 4;
            // 100 steps make a year: tick 404 is step 101, so the date is 1001 and 1.
            ASSERT_EQ(game.GetDate(), GameDate(1000 + steps / 100, uint8_t(steps % 100))) << tick;
        }
    }
    for (size_t i = 0; i < tasks.size(); ++i) {
        // Whole periods only: 4001 / 2000 gives 2 runs and 4001 / 400 gives 10.
        EXPECT_EQ(runs[tasks[i]], kTicks / kSingleMachineTasks[i].period) << i;
    }
    EXPECT_EQ(game.GetDate(), GameDate(1010, 0));
}

TEST_F(GameTest, DateStepsEveryFourTicksAndAYearTakesFourHundred) {
    Game game;
    game.CreateTasks();
    game.RunTicks(3);
    EXPECT_EQ(game.GetDate(), GameDate(1000, 0));
    game.RunTicks(1);
    EXPECT_EQ(game.GetDate(), GameDate(1000, 1));
    // 3 + 1 + 396 makes 400 ticks, or 100 date steps, which is exactly one year.
    game.RunTicks(396);
    EXPECT_EQ(game.GetDate(), GameDate(1001, 0));
}
