// Statistics samples: the ten values of a player, the score, and the task that takes them.
#include <gtest/gtest.h>

#include "ColonyWorld.h"
#include "foundation/CommandListener.h"
#include "game/StatsTask.h"

namespace colonytest {
namespace {

class StatsTest : public ColonyWorld {};

TEST(ScoreTest, ScoreAddsColoniesToTheTruncatedTenths) {
    struct Row {
        // The fields stand in the order of ComputeScore's parameters.
        int32_t treasury, colonies, ships, population, research, production, shipyards, espionage, techs;
        int32_t score;
    };
    // Treasury counts in thousands, colonies whole and the other values in tenths, each term cut
    // on its own. The exact terms of the first row add up to 16.9, yet the score is 15.
    const Row rows[] = {
        // 1 + 25/10 + 5000/1000 + 39/10 + 0 + 2/10 + 40/10 + 0 + 3/10 = 1 + 2 + 5 + 3 + 4.
        {5000, 1, 2, 39, 0, 25, 3, 0, 40, 15},
        {999, 0, 0, 0, 0, 9, 0, 0, 0, 0},  // a production of 9 adds nothing
        {12000, 3, 15, 120, 123, 90, 12, 55, 61, 3 + 9 + 12 + 12 + 12 + 1 + 6 + 5 + 1},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(player::ComputeScore(row.treasury, row.colonies, row.ships, row.population, row.research,
                                       row.production, row.shipyards, row.espionage, row.techs),
                  row.score);
    }
}

TEST_F(StatsTest, SampleTakesTheTenValuesOfThePlayer) {
    player& owner = Player(0);
    owner.SetFunds(player::kTreasury, 5000.9);
    // Research and espionage are sampled times ten and then truncated: 12.37 becomes 123, not 124,
    // and 0.05 becomes 0.
    owner.SetFunds(player::kResearchFunds, 12.37);
    owner.SetFunds(player::kEspionageFunds, 0.05);
    Pcontrol& colony = NewColony(0);
    colony.SetOutput(Pcontrol::kPopulation, 4.9);
    colony.SetOutput(Pcontrol::kProduction, 7.9);
    const Pcontrol& home = Home(0);
    // Fractions are cut for each colony before adding, so the new colony gives exactly 4 and 7
    // whatever fraction the home has.
    const int32_t population = static_cast<int32_t>(home.GetOutput(Pcontrol::kPopulation)) + 4;
    const int32_t production = static_cast<int32_t>(home.GetOutput(Pcontrol::kProduction)) + 7;
    owner.SampleStats();
    const StatsHistory& stats = owner.GetStatsHistory();
    const int32_t techs = owner.GetResearchMan()->GetKnownCount();
    // Treasury, colonies, ships, population, research x 10, production, shipyards (the home's
    // rate-2 yard), espionage x 10, technologies, score.
    const int32_t expected[] = {5000, 2, 2, population, 123, production, 2, 0, techs,
                                player::ComputeScore(5000, 2, 2, population, 123, production, 2, 0, techs)};
    // One call fills place 0 of every series and leaves place 1 empty.
    for (int32_t series = 0; series < StatsHistory::kSeriesCount; ++series) {
        EXPECT_EQ(stats.GetValue(series, 0), expected[series]) << "series " << series;
        EXPECT_EQ(stats.GetValue(series, 1), StatsHistory::kEmpty) << "series " << series;
    }
}

TEST_F(StatsTest, AnEliminatedPlayerSamplesNothingOwnedAndTheLocalPlayerIsTold) {
    Player(2).Eliminate();
    StatsTask task;
    int32_t sampled = 0;
    struct Listener : CommandListener {
        int32_t* count;
        void OnCommand(int32_t message, void*) override { *count += message == player::kStatsSampled ? 1 : 0; }
    } listener;
    listener.count = &sampled;
    Player(0).AddListener(&listener);
    EXPECT_TRUE(task.Execute());
    // The listener hears player 0 only, and gets one message although players 1 and 2 are sampled
    // too.
    EXPECT_EQ(sampled, 1);
    const StatsHistory& stats = Player(2).GetStatsHistory();
    // Series 4 (research) and 9 (score) are left out of the zero check. The score can still gain
    // tenths from known technologies.
    for (int32_t series : {0, 1, 2, 3, 5, 6, 7}) EXPECT_EQ(stats.GetValue(series, 0), 0) << series;
    EXPECT_GT(stats.GetValue(8, 0), 0) << "what research knows stays";
    EXPECT_NE(Player(1).GetStatsHistory().GetValue(1, 0), StatsHistory::kEmpty) << "every player samples";
    // The player outlives this local listener, so it must be removed before the test body ends or
    // the player would keep a dangling pointer.
    Player(0).RemoveListener(&listener);
}

}  // namespace
}  // namespace colonytest
