// Opening an empty fleet, filling it and closing it again, as the ship transfer dialog does it
// through ship action packets, in a new game with real players.
#include <gtest/gtest.h>

#include <memory>

#include "empire/player.h"
#include "foundation/Report.h"
#include "game/AppState.h"
#include "game/Game.h"
#include "game/GameSetup.h"
#include "game/P_ShipAction.h"
#include "support/GameWorld.h"
#include "universe/Fleet.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Universe.h"

namespace {

// Two humans in a galaxy of six systems; each starts with two one-ship fleets at home.
class OpenFleetTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameSetup setup;
        setup.seed = 41;
        setup.sectorCount = 6;
        setup.humanCount = 2;
        setup.lastPlayerIndex = 1;
        for (int32_t i = 0; i < 2; ++i) {
            Racetmpl race;
            race.SetAtmosphereFlag(0, 1);
            setup.SetSlot(i, std::make_unique<PlayerSetup>(race, StringC("Empire"), i, i));
        }
        game_ = &StartNewGame(setup);
        me_ = game_->GetPlayer(0);
        ClearRecentReports();
    }
    void TearDown() override { EndGame(); }

    static bool RunAs(P_ShipAction packet, int32_t sender) {
        packet.SetSender(sender);
        return packet.Execute();
    }
    // The sector of the player's home fleets.
    int32_t HomeSector() const {
        return game_->GetUniverse().FindSectorOf(me_->GetFirstFleet())->GetIndex();
    }

    testworld::GameWorld world_;
    Game* game_ = nullptr;
    player* me_ = nullptr;
};

}  // namespace

TEST_F(OpenFleetTest, AnOpenedFleetIsFilledAndItsEmptiedFleetGoesOnceClosed) {
    ASSERT_EQ(me_->CountFleets(), 2);
    const int32_t home = HomeSector();
    Fleet* emptied = me_->GetFirstFleet();
    const int32_t shipId = emptied->GetFirstShip()->GetId();

    ASSERT_TRUE(RunAs(P_ShipAction(0, P_ShipAction::kOpenFleet, home, P_ShipAction::kUnused), 0));
    ASSERT_EQ(me_->CountFleets(), 3);
    Fleet* opened = me_->GetFirstFleet();  // the newest fleet heads the list
    EXPECT_EQ(opened->CountShips(), 0);
    EXPECT_EQ(opened->GetParent(), game_->GetUniverse().GetSector(home)->GetFirstPlanet());
    EXPECT_FALSE(me_->GetDisbandEmptyFleets());

    // While it is open, empty fleets outlive the sector turns.
    game_->RunTicks(3);
    EXPECT_EQ(me_->CountFleets(), 3);
    ASSERT_TRUE(RunAs(P_ShipAction(0, P_ShipAction::kMoveToFleet, shipId, opened->GetId()), 0));
    EXPECT_EQ(opened->CountShips(), 1);
    EXPECT_EQ(emptied->CountShips(), 0);
    game_->RunTicks(3);
    EXPECT_EQ(me_->CountFleets(), 3);

    // Senders of a close put 0 in the unread first argument.
    ASSERT_TRUE(RunAs(P_ShipAction(0, P_ShipAction::kCloseFleet, 0, P_ShipAction::kUnused), 0));
    EXPECT_TRUE(me_->GetDisbandEmptyFleets());
    game_->RunTicks(1);
    EXPECT_EQ(me_->CountFleets(), 2);
    EXPECT_EQ(game_->GetUniverse().FindFleetOfShip(shipId), opened);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
}

// Every check comes first: a refused action opens, closes and moves nothing.
TEST_F(OpenFleetTest, BadOpensAndClosesAreRefusedAndChangeNothing) {
    const int32_t home = HomeSector();
    const int32_t sectors = game_->GetUniverse().GetSectorCount();
    const int32_t shipId = me_->GetFirstFleet()->GetFirstShip()->GetId();
    constexpr int32_t kUnused = P_ShipAction::kUnused;
    struct Case {
        const char* name;
        bool openFirst;  // a fleet is open when the packet runs
        P_ShipAction packet;
        int32_t sender;
    };
    const Case cases[] = {
        {"open for another player", false, P_ShipAction(1, P_ShipAction::kOpenFleet, home, kUnused), 0},
        {"open in system -1", false, P_ShipAction(0, P_ShipAction::kOpenFleet, -1, kUnused), 0},
        {"open past the last system", false, P_ShipAction(0, P_ShipAction::kOpenFleet, sectors, kUnused), 0},
        {"open with a second argument", false, P_ShipAction(0, P_ShipAction::kOpenFleet, home, 3), 0},
        {"open a second fleet", true, P_ShipAction(0, P_ShipAction::kOpenFleet, home, kUnused), 0},
        {"close with none open", false, P_ShipAction(0, P_ShipAction::kCloseFleet, 0, kUnused), 0},
        {"close with a first argument", true, P_ShipAction(0, P_ShipAction::kCloseFleet, 7, kUnused), 0},
        {"close with a second argument", true, P_ShipAction(0, P_ShipAction::kCloseFleet, 0, 2), 0},
        {"close for another player", true, P_ShipAction(1, P_ShipAction::kCloseFleet, 0, kUnused), 0},
        {"refit without a shipyard", false, P_ShipAction(0, P_ShipAction::kRefit, shipId, 0), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.openFirst) {
            ASSERT_TRUE(RunAs(P_ShipAction(0, P_ShipAction::kOpenFleet, home, kUnused), 0));
        }
        const int32_t fleets = me_->CountFleets();
        const bool disband = me_->GetDisbandEmptyFleets();
        ClearRecentReports();
        EXPECT_FALSE(RunAs(c.packet, c.sender));
        EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
        EXPECT_EQ(me_->CountFleets(), fleets);
        EXPECT_EQ(me_->GetDisbandEmptyFleets(), disband);
        EXPECT_EQ(game_->GetPlayer(1)->CountFleets(), 2);
        EXPECT_NE(game_->GetUniverse().FindShip(shipId), nullptr);
        // Closed again, and the opened fleet gone, for the next case.
        if (!me_->GetDisbandEmptyFleets()) {
            ASSERT_TRUE(RunAs(P_ShipAction(0, P_ShipAction::kCloseFleet, 0, kUnused), 0));
            game_->RunTicks(1);
        }
        ASSERT_EQ(me_->CountFleets(), 2);
    }
}

// A fleet is opened only where the player has ships to move into it: a new fleet explores its
// system, so opening one anywhere would chart the whole galaxy without a ship flying there.
TEST_F(OpenFleetTest, FleetOpensOnlyWhereThePlayerHasShips) {
    Universe& universe = game_->GetUniverse();
    Sector* theirs = universe.FindSectorOf(game_->GetPlayer(1)->GetFirstFleet());
    ASSERT_NE(theirs, nullptr);
    ASSERT_NE(theirs->GetIndex(), HomeSector());
    ASSERT_FALSE(theirs->IsExploredBy(0));
    EXPECT_FALSE(RunAs(P_ShipAction(0, P_ShipAction::kOpenFleet, theirs->GetIndex(), P_ShipAction::kUnused), 0));
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
    EXPECT_FALSE(theirs->IsExploredBy(0));
    EXPECT_EQ(me_->CountFleets(), 2);
    EXPECT_TRUE(me_->GetDisbandEmptyFleets());
}

// The transfer dialog's new fleet: the fleet is made with its ship, where the ship's fleet orbits,
// so no empty fleet is ever made; a refused move makes no fleet and moves nothing.
TEST_F(OpenFleetTest, AShipMovedToANewFleetStartsItWhereItsFleetIs) {
    constexpr int32_t kUnused = P_ShipAction::kUnused;
    Fleet* pair = me_->GetFirstFleet();
    Fleet* other = pair->GetNextOfOwner();
    ASSERT_NE(other, nullptr);
    const int32_t lone = other->GetFirstShip()->GetId();
    ASSERT_TRUE(RunAs(P_ShipAction(0, P_ShipAction::kMoveToFleet, lone, pair->GetId()), 0));
    game_->RunTicks(1);  // the emptied fleet goes
    ASSERT_EQ(me_->CountFleets(), 1);
    ASSERT_EQ(pair->CountShips(), 2);
    const int32_t theirs = game_->GetPlayer(1)->GetFirstFleet()->GetFirstShip()->GetId();
    const struct {
        const char* name;
        P_ShipAction packet;
    } refused[] = {
        {"another player's ship", P_ShipAction(0, P_ShipAction::kMoveToNewFleet, theirs, kUnused)},
        {"with a second argument", P_ShipAction(0, P_ShipAction::kMoveToNewFleet, lone, pair->GetId())},
        {"no such ship", P_ShipAction(0, P_ShipAction::kMoveToNewFleet, -7, kUnused)},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        ClearRecentReports();
        EXPECT_FALSE(RunAs(c.packet, 0));
        EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
        EXPECT_EQ(me_->CountFleets(), 1);
        EXPECT_EQ(pair->CountShips(), 2);
    }

    ClearRecentReports();
    ASSERT_TRUE(RunAs(P_ShipAction(0, P_ShipAction::kMoveToNewFleet, lone, kUnused), 0));
    ASSERT_EQ(me_->CountFleets(), 2);
    Fleet* started = game_->GetUniverse().FindFleetOfShip(lone);
    ASSERT_NE(started, nullptr);
    EXPECT_NE(started, pair);
    EXPECT_EQ(started->CountShips(), 1);
    EXPECT_EQ(pair->CountShips(), 1);
    EXPECT_EQ(started->GetParent(), pair->GetParent());
    // A fleet's only ship is a fleet of its own already.
    EXPECT_FALSE(RunAs(P_ShipAction(0, P_ShipAction::kMoveToNewFleet, lone, kUnused), 0));
    EXPECT_EQ(me_->CountFleets(), 2);
    game_->RunTicks(3);
    EXPECT_EQ(me_->CountFleets(), 2);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
}
