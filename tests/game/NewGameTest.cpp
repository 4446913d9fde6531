// A new game from its set-up: which players are made, what they know at the start, and the
// messages of the local player.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "empire/player.h"
#include "foundation/Report.h"
#include "game/AppState.h"
#include "game/ForeignMessage.h"
#include "game/Game.h"
#include "game/GameSetup.h"
#include "game/PlayerFeedback.h"
#include "support/RecordingFeedback.h"
#include "support/GameWorld.h"
#include "universe/Fleet.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Ship.h"
#include "universe/Universe.h"

namespace {

using testworld::RecordingFeedback;

// Builds a set-up with slots 0 to lastIndex, that is lastIndex + 1 players. humans is stored
// unchecked and may exceed the number of slots, which one test relies on. In calls such as
// StartNewGame(*MakeSetup(...)) the set-up is destroyed at the end of the statement, while the
// game lives on.
std::unique_ptr<GameSetup> MakeSetup(int32_t humans, int32_t lastIndex, int32_t sectors) {
    auto setup = std::make_unique<GameSetup>();
    setup->seed = 99;
    setup->sectorCount = sectors;
    setup->humanCount = humans;
    setup->lastPlayerIndex = lastIndex;
    for (int32_t i = 0; i <= lastIndex; ++i) {
        Racetmpl race;
        race.SetAtmosphereFlag(0, 1);
        setup->SetSlot(i, std::make_unique<PlayerSetup>(race, StringC("Empire"), i, i));
    }
    return setup;
}

class NewGameTest : public ::testing::Test {
protected:
    void SetUp() override { SetPlayerFeedback(&feedback_); }
    // Runs even when an assertion leaves a test early, so no game reaches the next test. The
    // feedback is detached last, before feedback_ itself is destroyed.
    void TearDown() override {
        EndGame();
        SetPlayerFeedback(nullptr);
    }

    testworld::GameWorld world_;
    RecordingFeedback feedback_;
};

}  // namespace

TEST_F(NewGameTest, HumansComeFirstThenComputers) {
    struct Case {
        int32_t humans;
        int32_t lastIndex;
        const char* kinds;
    };
    // One letter per player in index order. {3, 1} asks for three humans with only two slots, so
    // both players are human and the surplus is ignored; {0, 2} has none, so all three are
    // computers.
    const Case cases[] = {{1, 1, "HC"}, {3, 1, "HH"}, {0, 2, "CCC"}, {2, 3, "HHCC"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kinds);
        Game& game = StartNewGame(*MakeSetup(c.humans, c.lastIndex, 6));
        std::string kinds;
        for (int32_t i = 0; i < game.GetPlayerCount(); ++i) {
            kinds += game.GetPlayer(i)->IsHuman() ? "H" : "C";
            EXPECT_EQ(game.GetPlayer(i)->GetIndex(), i);
        }
        EXPECT_EQ(kinds, c.kinds);
        // Player 0 is the local player even in the "CCC" case, where it is a computer.
        EXPECT_EQ(GetLocalPlayer(), game.GetPlayer(0));
        // An index equal to the player count is one past the end and must give null.
        EXPECT_EQ(GetPlayer(game.GetPlayerCount()), nullptr);
        EXPECT_NE(game.GetTasks(), nullptr);
        EndGame();
    }
    EXPECT_EQ(GetLocalPlayer(), nullptr);
    EXPECT_EQ(GetPlayer(0), nullptr);
}

TEST_F(NewGameTest, ASpeciesThatKnowsTheGalaxyStartsWithEverySectorExplored) {
    auto setup = MakeSetup(1, 1, 8);
    // Works on a copy of the species and replaces the whole slot with it. Only player 1 gets the
    // ability, so player 0 serves as the comparison.
    Racetmpl knowing = setup->GetSlot(1)->GetRace();
    knowing.SetAbility(2, 1);
    setup->SetSlot(1, std::make_unique<PlayerSetup>(knowing, StringC("Seers"), 1, 1));
    Game& game = StartNewGame(*setup);
    Universe& universe = game.GetUniverse();
    int32_t exploredByHuman = 0;
    for (int32_t i = 0; i < universe.GetSectorCount(); ++i) {
        EXPECT_TRUE(universe.GetSector(i)->IsExploredBy(1)) << i;
        exploredByHuman += universe.GetSector(i)->IsExploredBy(0) ? 1 : 0;
    }
    // The human knows its home, where its starting fleets stand.
    EXPECT_TRUE(universe.GetSector(0)->IsExploredBy(0));
    // Guards against exploring the galaxy for everybody: of the 8 sectors the human may know 7 at
    // most.
    EXPECT_LT(exploredByHuman, universe.GetSectorCount());
}

TEST_F(NewGameTest, LaunchMessageNamesShipAndSystemAndShowsThePlanet) {
    Game& game = StartNewGame(*MakeSetup(1, 0, 3));
    player& local = *GetLocalPlayer();
    // A new game starts with the home planet selected. The cast is unchecked, so the null and
    // IsPlanet tests must come before the pointer is used as a planet.
    Planet* home = static_cast<Planet*>(game.GetUniverse().GetSelectedObject());
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(home->IsPlanet());
    const Ship& ship = *local.GetFirstFleet()->GetFirstShip();
    // Starting the game has already posted launch messages for the starting fleets; without this,
    // index 0 below would be one of those.
    feedback_.messages.clear();
    local.OnShipLaunched(ship.GetId(), home->GetId());
    ASSERT_EQ(feedback_.messages.size(), 1u);
    const Message& message = *feedback_.messages[0];
    const std::string star(game.GetUniverse().GetSector(0)->GetStar().GetName().Chars());
    // No tick has run yet, so the message carries the start date 1000.0.
    EXPECT_EQ(std::string(message.GetText().Chars()),
              "1000.0: Finished " + std::string(ship.GetName().Chars()) + " at " + star + " system");

    // A click shows the home system with the planet selected, whatever is on show.
    game.GetUniverse().SetSelectedObject(nullptr);
    // The selection was cleared first, so finding the planet selected again can only be the work
    // of GoTo.
    feedback_.messages[0]->GoTo();
    EXPECT_EQ(game.GetUniverse().GetSelectedObject(), home);
    EXPECT_EQ(game.GetUniverse().GetCurrentSector(), game.GetUniverse().GetSector(0));
    // The list was not cleared since the start, so this also shows that StartNewGame opens no
    // screen by itself, unlike the new-game packet, which opens the hub.
    ASSERT_EQ(feedback_.screens.size(), 1u);
    EXPECT_EQ(feedback_.screens[0], std::make_pair(ScreenId::Universe, true));
}

TEST_F(NewGameTest, ForeignNoticeIsDatedAndOpensForeignAffairs) {
    StartNewGame(*MakeSetup(1, 0, 2));
    // The two launches of the starting fleets went before.
    EXPECT_EQ(feedback_.messages.size(), 2u);
    feedback_.messages.clear();
    GetLocalPlayer()->PostEspionageFailure(StringC("Our agents were caught."));
    ASSERT_EQ(feedback_.messages.size(), 1u);
    // The caller passes the bare text; the date in front is added on the way to the message.
    EXPECT_EQ(std::string(feedback_.messages[0]->GetText().Chars()), "1000.0: Our agents were caught.");
    feedback_.messages[0]->GoTo();
    ASSERT_EQ(feedback_.screens.size(), 1u);
    EXPECT_EQ(feedback_.screens[0].first, ScreenId::Foreign);
}
