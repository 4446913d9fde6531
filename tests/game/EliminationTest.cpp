// Elimination and victory: who drops out, when the game is over, what the local player sees,
// and the attitude changes of incidents.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "empire/ColonyWorld.h"
#include "empire/TreatyRecord.h"
#include "universe/Incident.h"
#include "universe/Fleet.h"

namespace colonytest {
namespace {

// Plays a three-player world into its end states and compares the game's own verdict with what the
// local player, index 0, is shown. Treaties, colonies and fleets are changed through the players,
// and the game reacts inside those calls; CheckElimination is called directly where a test needs
// to force a player out or to ask again. Results are read from game_ and from feedback_, which
// collects movies and screens in the order shown, so a test that counts them must know what
// earlier steps added.
class EliminationTest : public ColonyWorld {
protected:
    // Peace, supply, trade and alliance in force on both sides, then the types above it.
    void Ally(int32_t a, int32_t b, int32_t highest = TreatyRecord::kAlliance) {
        // Relies on the treaty types being consecutive integers from kPeace upward; highest itself
        // is included. Both players' records are written for each type, so neither side is left
        // with a one-sided treaty.
        for (int32_t type = TreatyRecord::kPeace; type <= highest; ++type) {
            Player(a).SetTreaty(b, type, TreatyRecord::kInForce);
            Player(b).SetTreaty(a, type, TreatyRecord::kInForce);
        }
    }
    void Peace(int32_t a, int32_t b) {
        Player(a).SetTreaty(b, TreatyRecord::kPeace, TreatyRecord::kInForce);
        Player(b).SetTreaty(a, TreatyRecord::kPeace, TreatyRecord::kInForce);
    }
    // Takes the first fleet afresh on each pass, because the one just deleted can no longer lead
    // to the next. A player without fleets is left untouched.
    void DropFleets(int32_t index) {
        while (Player(index).GetFirstFleet()) Player(index).DeleteFleet(Player(index).GetFirstFleet(), false);
    }
};

TEST_F(EliminationTest, TheGameIsOverWhenEveryLivingPairIsAllied) {
    struct Row {
        const char* what;
        std::vector<std::pair<int32_t, int32_t>> alliances;
        std::vector<std::pair<int32_t, int32_t>> peace;
        int32_t topTreaty;
        std::vector<int32_t> eliminated;
        bool over;
    };
    // Pairs are player indices, and a pair named in neither list has no treaty set by the row.
    // Eliminating player 2 leaves 0 and 1 as the only pair to judge; eliminating 1 and 2 leaves no
    // pair at all, which counts as over.
    const Row rows[] = {
        {"nobody has met (level 200)", {}, {}, TreatyRecord::kAlliance, {}, false},
        {"two pairs allied, the third at peace", {{0, 1}, {0, 2}}, {{1, 2}}, TreatyRecord::kAlliance, {}, false},
        {"every pair allied", {{0, 1}, {0, 2}, {1, 2}}, {}, TreatyRecord::kAlliance, {}, true},
        {"every pair sharing charts", {{0, 1}, {0, 2}, {1, 2}}, {}, TreatyRecord::kSharedCharts, {}, true},
        {"the only living pair allied", {{0, 1}}, {}, TreatyRecord::kAlliance, {2}, true},
        {"the only living pair at peace", {}, {{0, 1}}, TreatyRecord::kAlliance, {2}, false},
        {"one player left", {}, {}, TreatyRecord::kAlliance, {1, 2}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Treaties and eliminations would carry over into the next row, so each row gets a new
        // world. The first TearDown matches the SetUp gtest has already run, and gtest tears down
        // the last row's world.
        TearDown();
        SetUp();
        for (int32_t index : row.eliminated) Player(index).Eliminate();
        for (auto [a, b] : row.peace) Peace(a, b);
        for (auto [a, b] : row.alliances) Ally(a, b, row.topTreaty);
        // Asked before CheckElimination runs, so the treaty rule is tested apart from the game
        // state it leads to.
        EXPECT_EQ(game_->AllLivingPlayersAllied(), row.over);
        // The check runs on a player that stays in the game.
        game_->CheckElimination(&Player(0), false);
        EXPECT_EQ(game_->IsOver(), row.over);
        EXPECT_FALSE(Player(0).IsEliminated());
    }
}

TEST_F(EliminationTest, AllianceThatCompletesTheCircleEndsTheGameOnTheEndScreen) {
    Ally(0, 1);
    Ally(0, 2);
    EXPECT_FALSE(game_->IsOver());
    // Drops whatever the first two alliances showed, so the single screen expected below can only
    // come from the third.
    feedback_.screens.clear();
    Ally(1, 2);
    EXPECT_TRUE(game_->IsOver());
    ASSERT_EQ(feedback_.screens.size(), 1u);
    EXPECT_EQ(feedback_.screens[0].first, ScreenId::EndOfGame);
    EXPECT_TRUE(feedback_.movies.empty()) << "no movie at the end of the game";
    // Over for good: no tick runs, and the test does nothing more.
    game_->CreateTasks();
    const int32_t tenths = game_->GetDate().GetTenths();
    game_->RunTicks(40);
    EXPECT_EQ(game_->GetDate().GetTenths(), tenths);
    // True forces a player out whatever it still owns, as the defeat test below shows; once the
    // game is over even that has no effect.
    game_->CheckElimination(&Player(2), true);
    EXPECT_FALSE(Player(2).IsEliminated());
}

TEST_F(EliminationTest, APlayerGoesWithItsLastColonyOnlyWhenItHasNoFleet) {
    player& loser = Player(1);
    loser.RemoveColony(loser.GetFirstColony(), true);
    EXPECT_FALSE(loser.IsEliminated()) << "its fleets keep it in the game";
    EXPECT_TRUE(feedback_.movies.empty());
    // Fetched before the first fleet is deleted, since the link to the second is read from the
    // first.
    Fleet* last = loser.GetFirstFleet()->GetNextOfOwner();
    loser.DeleteFleet(loser.GetFirstFleet(), true);
    EXPECT_FALSE(loser.IsEliminated());
    // No explicit check is needed: deleting the last fleet of a player without colonies eliminates
    // it within the call.
    loser.DeleteFleet(last, true);
    EXPECT_TRUE(loser.IsEliminated());
    ASSERT_EQ(feedback_.movies.size(), 1u);
    EXPECT_EQ(feedback_.movies[0], Game::kOtherPlayerEliminatedMovie);
    EXPECT_TRUE(feedback_.screens.empty());
    EXPECT_FALSE(game_->IsOver()) << "two players who never met remain";
}

TEST_F(EliminationTest, TheLocalPlayerSeesItsDefeatAndTheLastEliminationEndsTheGame) {
    game_->CheckElimination(&Player(0), true);
    EXPECT_TRUE(Player(0).IsEliminated());
    ASSERT_EQ(feedback_.movies.size(), 1u);
    EXPECT_EQ(feedback_.movies[0], Game::kPlayerDefeatMovie);
    ASSERT_EQ(feedback_.screens.size(), 1u);
    EXPECT_EQ(feedback_.screens[0], std::make_pair(ScreenId::EndOfGame, true));

    // Forcing out an eliminated player again shows nothing new.
    game_->CheckElimination(&Player(0), true);
    EXPECT_EQ(feedback_.movies.size(), 1u);

    // The second-to-last elimination leaves one player: over, and no elimination movie.
    game_->CheckElimination(&Player(1), true);
    EXPECT_TRUE(game_->IsOver());
    EXPECT_EQ(feedback_.movies.size(), 1u);
    // One screen came from the local player's defeat and one from the end of the game; the
    // repeated call in between added none.
    EXPECT_EQ(feedback_.screens.size(), 2u);
    EXPECT_EQ(game_->GetLivingPlayers(), std::vector<int32_t>{2});
}

TEST_F(EliminationTest, NothingIsCheckedWhileNoGameRuns) {
    // Done while the game still runs: player 1 keeps its colony and so stays in. Only the colony's
    // removal then falls in the time when nothing is checked.
    DropFleets(1);
    SetGameRunning(false);
    Player(1).RemoveColony(Player(1).GetFirstColony(), true);
    EXPECT_FALSE(Player(1).IsEliminated());
    SetGameRunning(true);
    // False forces nothing, so player 1 goes out here because it has neither colony nor fleet
    // left.
    game_->CheckElimination(&Player(1), false);
    EXPECT_TRUE(Player(1).IsEliminated());
}

TEST_F(EliminationTest, IncidentsMoveBothAttitudes) {
    struct Row {
        int32_t type;
        int32_t actorTowardOther;
        int32_t otherTowardActor;
    };
    const Row rows[] = {
        {kPlanetAttackedIncident, -5, -55},
        {kFleetAttackedIncident, -3, -30},
        {kTradeAcceptedIncident, 25, 25},
        {kTradeRejectedIncident, -10, -10},
        {4, 0, 0},  // no such incident: nothing changes
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        // Rows share one world and their changes add up, so each is measured against the attitudes
        // just before it. Player 1 ends the table 70 lower toward player 0: -55 - 30 + 25 - 10.
        const int32_t before01 = Player(0).GetAttitude(1);
        const int32_t before10 = Player(1).GetAttitude(0);
        game_->ApplyIncident(0, 1, row.type);
        EXPECT_EQ(Player(0).GetAttitude(1) - before01, row.actorTowardOther);
        EXPECT_EQ(Player(1).GetAttitude(0) - before10, row.otherTowardActor);
    }
    ClearRecentReports();
    // Attitudes stop at -250.
    for (int32_t i = 0; i < 10; ++i) game_->ApplyIncident(0, 1, kPlanetAttackedIncident);
    // Ten attacks at -55 would take off 550 more, so the floor is what stops the value here.
    EXPECT_EQ(Player(1).GetAttitude(0), -250);
}

}  // namespace
}  // namespace colonytest
