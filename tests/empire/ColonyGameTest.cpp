// A headless game: a colony ship founds a colony through a packet, and over a few thousand
// ticks the new colony grows and builds while the home colony finishes an improvement, an
// installation and a ship.
#include <gtest/gtest.h>

#include "ColonyWorld.h"
#include "empire/Improvement.h"
#include "foundation/Report.h"
#include "game/P_Colonize.h"
#include "universe/Fleet.h"
#include "universe/Ship.h"

namespace colonytest {
namespace {

class ColonyGameTest : public ColonyWorld {};

TEST_F(ColonyGameTest, AFoundedColonyGrowsAndBuildsWhileHomeFinishesItsOrders) {
    player& owner = Player(0);
    Pcontrol& home = Home(0);
    game_->CreateTasks();
    // Draw traces would push broken invariants out of the kept reports.
    const bool traced = WarningReportsEnabled();
    SetWarningReportsEnabled(false);
    ClearRecentReports();

    // A colony ship, parked at a free planet.
    Planet* target = FreePlanet();
    ASSERT_NE(target, nullptr);
    MakeHabitable(*target, owner, 2);
    auto colonist = std::make_unique<Ship>(*owner.GetDesign(0));
    colonist->AddSystem(kColonyPod, -1);
    ASSERT_TRUE(colonist->CanColonize());
    Fleet* fleet = owner.CreateFleet(*target, false);
    ASSERT_NE(fleet, nullptr);
    fleet->AddShip(std::move(colonist), false);
    P_Colonize found(target->GetId(), 0, fleet->GetId());
    found.SetSender(0);
    ASSERT_TRUE(found.Execute());
    Pcontrol* colony = owner.FindColonyByPlanetId(target->GetId());
    ASSERT_NE(colony, nullptr);
    EXPECT_EQ(fleet->CountShips(), 0) << "the colony ship went into the colony";

    // Home: a new improvement, a gun base and a ship.
    owner.GetResearchMan()->AcquireTech(kExchange);
    ASSERT_TRUE(home.HasImprovement(kExchange));
    ASSERT_TRUE(colony->HasImprovement(kExchange));
    ItemBuildMan& builder = *owner.GetItemBuildMan();
    ASSERT_TRUE(builder.StartBuild(*home.GetPlanet(), kGunBase, ItemBuildMan::kBuildInstallation));
    ASSERT_TRUE(builder.StartBuild(*home.GetPlanet(), 1, ItemBuildMan::kBuildShip));
    int32_t ships = 0;
    for (Fleet* f = owner.GetFirstFleet(); f; f = f->GetNextOfOwner()) ships += f->CountShips();

    game_->RunTicks(4000);

    const int32_t planetId = target->GetId();
    colony = owner.FindColonyByPlanetId(planetId);
    ASSERT_NE(colony, nullptr);
    EXPECT_GT(colony->GetOutput(Pcontrol::kPopulation), 1.0);
    EXPECT_GT(colony->CountBuiltImprovements(), 0);
    EXPECT_TRUE(home.FindImprovement(kExchange)->IsComplete());
    ASSERT_NE(home.FindKind8Installation(), nullptr);
    EXPECT_TRUE(home.FindKind8Installation()->IsComplete());
    EXPECT_EQ(home.GetShipUnderConstruction(), nullptr);
    int32_t shipsAfter = 0;
    for (Fleet* f = owner.GetFirstFleet(); f; f = f->GetNextOfOwner()) shipsAfter += f->CountShips();
    EXPECT_EQ(shipsAfter, ships + 1);
    EXPECT_GT(owner.GetFunds(player::kTreasury), 0.0);
    for (const ReportRecord& report : RecentReports()) {
        if (report.type == ReportType::Assert) ADD_FAILURE() << report.text;
    }
    SetWarningReportsEnabled(traced);
}

}  // namespace
}  // namespace colonytest
