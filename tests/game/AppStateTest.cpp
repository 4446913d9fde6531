/*
 * Drives the start and end of a game through its global entry points and checks what exists in
 * between: the game object, its task list, its timer and the counters behind ids and rolls. Time
 * comes from the null platform's clock, set to zero before each test, so ticks happen only when a
 * test advances the clock and then calls Periodical::RunAll. After each test the game is ended,
 * and no periodical may stay registered and no assertion may have been reported.
 */
#include "game/AppState.h"

#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "foundation/Periodical.h"
#include "foundation/Random.h"
#include "foundation/Report.h"
#include "game/AutoSaveTask.h"
#include "game/FakeNetworkLink.h"
#include "game/Game.h"
#include "game/GameTask.h"
#include "game/GameTimer.h"
#include "platform/null/NullServices.h"

namespace {

class AppStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearRecentReports();
        platform::InstalledNullServices()->SetMilliseconds(0);
    }
    void TearDown() override {
        // The first test has already ended its game by the time this runs, so EndGame must accept
        // being called with no game running.
        EndGame();
        EXPECT_EQ(Periodical::CountRegistered(), 0);
        EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
    }
};

int CountTasks(const Game& game) {
    int count = 0;
    for (GameTask* task = game.GetTasks(); task != nullptr; task = task->GetNext()) {
        ++count;
    }
    return count;
}

// The ids a game hands out first, as a machine would see them.
struct FirstIds {
    std::vector<int32_t> values;
    bool operator==(const FirstIds&) const = default;
};
// Each round appends five values, so in the first round index 0 is the object id, 1 the battle
// key, 2 the unit id, 3 the roll and 4 the roll counter.
FirstIds TakeFirstIds() {
    FirstIds ids;
    for (int i = 0; i < 3; ++i) {
        ids.values.push_back(TakeObjectId());
        ids.values.push_back(TakeBattleKey());
        ids.values.push_back(TakeCombatUnitId());
        ids.values.push_back(Roll(1000));
        ids.values.push_back(GetRollCounter());
    }
    return ids;
}

}  // namespace

TEST_F(AppStateTest, NewGameOwnsTheGameItsTasksAndATickingTimer) {
    EXPECT_EQ(GetGameTimer(), nullptr);
    Game& game = StartNewGame();
    EXPECT_TRUE(IsGameRunning());
    EXPECT_EQ(GetGame(), &game);
    EXPECT_EQ(CountTasks(game), 9);
    ASSERT_NE(GetGameTimer(), nullptr);
    EXPECT_EQ(GetGameTimer()->GetTickPeriod(), 150);  // speed 3

    for (int pass = 0; pass < 4; ++pass) {
        platform::InstalledNullServices()->Advance(150);
        Periodical::RunAll();
    }
    EXPECT_EQ(game.GetDate(), GameDate(1000, 1));

    EndGame();
    EXPECT_FALSE(IsGameRunning());
    EXPECT_EQ(GetGame(), nullptr);
    EXPECT_EQ(GetGameTimer(), nullptr);
    EXPECT_EQ(Periodical::CountRegistered(), 0);
}

TEST_F(AppStateTest, NetworkGameStartsAtSpeedFiveWithoutAutomaticSave) {
    FakeNetworkLink link;
    Game& game = StartNewGame();
    EXPECT_EQ(GetGameTimer()->GetTickPeriod(), 38);
    EXPECT_EQ(CountTasks(game), 8);
    for (GameTask* task = game.GetTasks(); task != nullptr; task = task->GetNext()) {
        EXPECT_NE(typeid(*task), typeid(AutoSaveTask));
    }
}

TEST_F(AppStateTest, EveryNewGameCountsItsIdsAfresh) {
    // One machine starts fresh; the other played a game before. Both must agree on every id.
    SeedRandom(77);
    StartNewGame();
    FirstIds fresh = TakeFirstIds();
    EXPECT_EQ(fresh.values[0], 1);  // raise, then read
    EXPECT_EQ(fresh.values[1], 0);  // battle keys and unit ids start at 0
    EXPECT_EQ(fresh.values[2], 0);
    EXPECT_EQ(fresh.values[4], 1);
    // Forty calls of three rounds move each counter on by 120, so one that survived EndGame would
    // spoil the comparison below.
    for (int i = 0; i < 40; ++i) {
        TakeFirstIds();
    }
    EndGame();

    SeedRandom(77);
    StartNewGame();
    EXPECT_EQ(TakeFirstIds(), fresh);
}

TEST_F(AppStateTest, BattleKeysAndUnitIdsAreHandedOutThenRaised) {
    ResetGameCounters();
    EXPECT_EQ(TakeBattleKey(), 0);
    EXPECT_EQ(TakeBattleKey(), 1);
    EXPECT_EQ(TakeCombatUnitId(), 0);
    EXPECT_EQ(TakeCombatUnitId(), 1);
    EXPECT_EQ(TakeBattleKey(), 2);
}
