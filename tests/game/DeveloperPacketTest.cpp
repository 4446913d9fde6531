// The developer's commands, and the two prepared battles that battle tests start from: a fleet
// of every design assaulting a defended colony, and two such fleets meeting.
#include <gtest/gtest.h>

#include "combat/Combat.h"
#include "combat/CombatStarter.h"
#include "combat/GameCombats.h"
#include "empire/ColonyWorld.h"
#include "empire/EspionageMan.h"
#include "foundation/Report.h"
#include "game/FakeNetworkLink.h"
#include "game/P_GSpin.h"
#include "universe/BattleStarter.h"
#include "universe/Fleet.h"
#include "universe/Ship.h"

namespace colonytest {
namespace {

class DeveloperPacketTest : public ColonyWorld {
protected:
    void SetUp() override {
        ColonyWorld::SetUp();
        // Battles are started through this installed object, so it has to be in place before
        // sector turns run. It is global state, hence the removal in TearDown before the world
        // itself goes.
        SetBattleStarter(&CombatStarter::Get());
        ClearRecentReports();
    }
    void TearDown() override {
        SetBattleStarter(nullptr);
        ColonyWorld::TearDown();
    }
    // The first argument is the player named in the command and the last the one who sends it;
    // they differ only where a test wants a refusal.
    static bool RunAs(int32_t player, int32_t code, int32_t sender) {
        P_GSpin packet(player, code);
        packet.SetSender(sender);
        return packet.Execute();
    }
    // The fleet arrives where its order leads (the test designs have no engines), then sector
    // turns run until a battle starts; the battle, or null.
    Combat* ArriveAndTurnUntilBattle(Fleet& fleet) {
        fleet.Arrive();
        // One round gives each sector a turn, and the search for a battle is made between rounds.
        // Fifty rounds are the limit, so a battle that fails to start yields null instead of an
        // endless loop.
        for (int32_t turn = 0; turn < 50 && GetCombats(*game_).empty(); ++turn) {
            for (int32_t i = 0; i < GetUniverse().GetSectorCount(); ++i) GetUniverse().GetSector(i)->Turn();
        }
        return GetCombats(*game_).empty() ? nullptr : GetCombats(*game_).front();
    }
    // The prepared battles need two players at war.
    void DeclareWar() {
        // Each side keeps its own record of the treaty, so war has to be written on both.
        Player(0).SetTreaty(1, TreatyRecord::kWar, TreatyRecord::kInForce);
        Player(1).SetTreaty(0, TreatyRecord::kWar, TreatyRecord::kInForce);
    }
    int32_t ExploredBy(int32_t index) {
        int32_t count = 0;
        // IsExploredBy counts as 1 or 0, which makes the sum the number of sectors this player has
        // explored.
        for (int32_t i = 0; i < GetUniverse().GetSectorCount(); ++i) count += GetUniverse().GetSector(i)->IsExploredBy(index);
        return count;
    }
};

TEST_F(DeveloperPacketTest, MoneyTechnologiesExplorationAndElimination) {
    ASSERT_TRUE(RunAs(0, P_GSpin::kMoney, 0));
    // The treasury is compared with the amount itself and not with the old balance plus the
    // amount.
    EXPECT_EQ(Player(0).GetFunds(player::kTreasury), P_GSpin::kMoneyAmount);
    ASSERT_TRUE(RunAs(0, P_GSpin::kGrantAllTechs, 0));
    EXPECT_TRUE(Player(0).GetResearchMan()->IsTechKnown(kShipyard2));
    EXPECT_TRUE(Player(0).GetResearchMan()->IsTechKnown(kClinic));
    ASSERT_TRUE(RunAs(0, P_GSpin::kExploreAll, 0));
    EXPECT_EQ(ExploredBy(0), GetUniverse().GetSectorCount());
    // Exploring for player 0 must not reveal the map to player 1, who still lacks at least one
    // sector.
    EXPECT_LT(ExploredBy(1), GetUniverse().GetSectorCount());
    ASSERT_TRUE(RunAs(2, P_GSpin::kEliminate, 2));
    EXPECT_TRUE(Player(2).IsEliminated());
    // The end-of-game screen reveals the galaxy to a defeated player too.
    ASSERT_TRUE(RunAs(2, P_GSpin::kExploreAll, 2));
    EXPECT_EQ(ExploredBy(2), GetUniverse().GetSectorCount());
    // Being eliminated closes the money command even though exploring still worked just above, so
    // the refusal depends on the code and not only on the player.
    EXPECT_FALSE(RunAs(2, P_GSpin::kMoney, 2));
}

TEST_F(DeveloperPacketTest, ColonisingEverythingSkipsGiantsAndTakenPlanets) {
    // A system whose only free planets are giants gets no colony.
    Sector& giants = *GetUniverse().GetSector(4);
    for (Planet* planet = giants.GetFirstPlanet(); planet; planet = planet->GetNext()) {
        // Only planets without a colony are changed, which leaves any colony already there
        // untouched and the sector with nothing to settle.
        if (!planet->GetColony()) planet->SetAtmosphere(Planet::kGiantAtmosphere);
    }
    ASSERT_TRUE(RunAs(0, P_GSpin::kExploreAndColonizeAll, 0));
    EXPECT_EQ(ExploredBy(0), GetUniverse().GetSectorCount());
    for (int32_t i = 0; i < GetUniverse().GetSectorCount(); ++i) {
        Sector& sector = *GetUniverse().GetSector(i);
        int32_t mine = 0;
        for (Planet* planet = sector.GetFirstPlanet(); planet; planet = planet->GetNext()) {
            if (planet->GetColony() && planet->GetColony()->GetOwner() == &Player(0)) {
                ++mine;
                EXPECT_NE(planet->GetAtmosphere(), Planet::kGiantAtmosphere);
            }
        }
        // At most two colonies of player 0 may be found in a sector, and none in sector 4, the one
        // prepared above.
        EXPECT_LE(mine, i == 4 ? 0 : 2) << "sector " << i;
    }
    EXPECT_EQ(Home(1).GetOwner(), &Player(1));
}

TEST_F(DeveloperPacketTest, AFleetOfAllDesignsLeavesHullsZeroAndTwoOutForComputers) {
    // Runs for player 0 and for player 1, who is a computer, because the rule about hulls applies
    // only to computers.
    for (int32_t index : {0, 1}) {
        SCOPED_TRACE(index);
        ASSERT_TRUE(RunAs(index, P_GSpin::kFleetOfAllDesigns, index));
        Fleet* fleet = Player(index).GetFirstFleet();
        int32_t expected = 0;
        for (int32_t slot = 0; slot < player::kDesignSlotCount; ++slot) {
            const Ship* design = Player(index).GetDesign(slot);
            // Repeats the rule on the test's side: a design of hull kind 0 or 2 is left out for a
            // computer but adds one ship for a human player. Empty slots add nothing.
            const bool left = design && Player(index).IsComputer() && (design->GetHullKind() == 0 || design->GetHullKind() == 2);
            expected += design && !left ? 1 : 0;
        }
        EXPECT_EQ(fleet->CountShips(), expected);
        EXPECT_EQ(GetUniverse().FindSectorOf(fleet), GetUniverse().FindSectorOf(Home(index).GetPlanet()));
    }
    // Without this the test could pass with no computer player in it, and the hull rule would go
    // unchecked.
    EXPECT_TRUE(Player(1).IsComputer());
}

TEST_F(DeveloperPacketTest, PlanetAssaultMeetsADefendedColony) {
    DeclareWar();
    ASSERT_TRUE(RunAs(0, P_GSpin::kPlanetAssault, 0));
    Pcontrol& target = Home(1);
    // The command itself must have given the target its minefield and fighter base, both already
    // complete, so that the colony can fight as soon as the fleet arrives.
    ASSERT_NE(target.FindMinefield(), nullptr);
    ASSERT_NE(target.FindFighterBase(), nullptr);
    EXPECT_TRUE(target.FindMinefield()->IsComplete());
    EXPECT_TRUE(target.FindFighterBase()->IsComplete());
    EXPECT_EQ(ExploredBy(0), GetUniverse().GetSectorCount());
    Combat* battle = ArriveAndTurnUntilBattle(*Player(0).GetFirstFleet());
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->GetPlanet(), target.GetPlanet());
    EXPECT_TRUE(target.GetPlanet()->InCombat());
    EXPECT_TRUE(Player(0).GetFirstFleet()->InCombat());
}

TEST_F(DeveloperPacketTest, FleetBattleMeetsTheOtherPlayersFleet) {
    DeclareWar();
    ASSERT_TRUE(RunAs(0, P_GSpin::kFleetBattle, 0));
    Fleet* attacker = Player(0).GetFirstFleet();
    Fleet* defender = Player(1).GetFirstFleet();
    // Both fleets stand at the same position before any turn runs, so the battle needs no travel.
    EXPECT_EQ(attacker->GetPosition(), defender->GetPosition());
    ASSERT_NE(ArriveAndTurnUntilBattle(*attacker), nullptr);
    EXPECT_TRUE(attacker->InCombat());
    EXPECT_TRUE(defender->InCombat());
}

TEST_F(DeveloperPacketTest, RefusedCommandsChangeNothing) {
    FakeNetworkLink link;
    link.networkGame = true;
    EXPECT_FALSE(RunAs(0, P_GSpin::kMoney, 0));
    // Switched off again at once; otherwise the rows below could be refused for the network game
    // and not for their own fault.
    link.networkGame = false;
    // Player 1, the first other player, has no colony: no battle with it.
    while (Pcontrol* colony = Player(1).GetFirstColony()) Player(1).RemoveColony(colony, false);
    struct Row {
        const char* what;
        int32_t player, code, sender;
    };
    const Row rows[] = {
        {"sent by another player", 0, P_GSpin::kMoney, 1},
        {"unknown player", 3, P_GSpin::kMoney, 3},
        {"negative player", -1, P_GSpin::kMoney, -1},
        {"code 10", 0, 10, 0},
        {"code -1", 0, -1, 0},
        {"an assault on a player without colonies", 0, P_GSpin::kPlanetAssault, 0},
        {"a battle with a player without colonies", 0, P_GSpin::kFleetBattle, 0},
    };
    // Nothing before this point may have changed player 0, so the rows can also be checked against
    // the starting treasury, which covers the command refused in the network game.
    const int32_t fleets = Player(0).CountFleets();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ClearRecentReports();
        EXPECT_FALSE(RunAs(row.player, row.code, row.sender));
        EXPECT_GE(CountRecentReports(ReportType::Assert), 1);
        EXPECT_EQ(Player(0).GetFunds(player::kTreasury), player::kStartingTreasury);
        EXPECT_EQ(Player(0).CountFleets(), fleets);
        // An assault that goes ahead explores the whole galaxy, so its refusal has to come before
        // that step.
        EXPECT_LT(ExploredBy(0), GetUniverse().GetSectorCount());
    }
}

}  // namespace
}  // namespace colonytest
