// What computers build: the warship hull mix and its fallbacks, refits credited by the old
// ship's condition, colony ships and scouts, shipyards in productive sectors without one, and
// defences drawn only from the categories the player can build.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AIWorld.h"
#include "ai/AI_BuildArtif.h"
#include "ai/AI_BuildShips.h"
#include "ai/AI_GroupShips.h"
#include "empire/Installation.h"
#include "empire/ItemBuildMan.h"
#include "foundation/Random.h"
#include "foundation/Report.h"
#include "universe/CourseNode.h"
#include "universe/Sector.h"
#include "universe/Ship.h"

namespace aitest {
namespace {

constexpr int32_t kComputer = 1;

class BuildTest : public AIWorld {
protected:
    void SetUp() override {
        AIWorld::SetUp();
        // Without its starting fleets the computer's counts are what a case makes them.
        while (Fleet* fleet = Owner().GetFirstFleet()) Owner().DeleteFleet(fleet, false);
    }
    player& Owner() { return Player(kComputer); }
    AI_BuildShips& Ships() { return ComputerPlayer(kComputer).GetBuildShips(); }
    AI_BuildArtif& Artif() { return ComputerPlayer(kComputer).GetBuildArtif(); }
    Pcontrol& Home() { return *Owner().GetFirstColony(); }
    void Rich() { Owner().SetIncome(1.0e7); }
    void Poor() { Owner().SetIncome(-1.0e7); }

    // One fleet at home holding that many ships of each design slot.
    Fleet* FleetOf(const std::vector<std::pair<int32_t, int32_t>>& slots) {
        Fleet* fleet = Owner().CreateFleet(*Home().GetPlanet(), false);
        for (auto [slot, count] : slots) {
            for (int32_t i = 0; i < count; ++i) fleet->AddShip(std::make_unique<Ship>(*Owner().GetDesign(slot)), false);
        }
        return fleet;
    }
    // A design of the hull with n lasers in place of the design of that slot.
    Ship* ReplaceDesign(int32_t hull, int32_t lasers) {
        auto design = std::make_unique<Ship>();
        design->SetHull(hull);
        for (int32_t i = 0; i < lasers; ++i) design->AddSystem(kLaser, 1);
        Owner().RemoveDesign(hull, false);
        EXPECT_EQ(Owner().AddDesignAt(hull, std::move(design)), hull);
        return Owner().GetDesign(hull);
    }
};

TEST_F(BuildTest, WarshipHullFollowsTheMixAndFallsBackToHullOne) {
    struct Row {
        int32_t light, cruisers, heavies, carriers;
        bool bigHullsBuildable;
        int32_t hull;
    };
    // Cases without the range components of hulls 3 to 5 first; learning them cannot be undone.
    const Row rows[] = {
        {0, 0, 0, 0, false, 1}, {3, 0, 0, 0, false, 1}, {6, 2, 0, 0, false, 1},
        {0, 0, 0, 0, true, 1},  {2, 0, 0, 0, true, 1},  {3, 0, 0, 0, true, 3},  {5, 1, 0, 0, true, 1},
        {6, 2, 0, 0, true, 4},  {6, 2, 1, 0, true, 5},  {6, 2, 1, 1, true, 1},  {9, 2, 1, 1, true, 3},
    };
    bool learned = false;
    for (const Row& row : rows) {
        if (row.bigHullsBuildable && !learned) {
            Learn(kComputer, kCruiserRange);
            Learn(kComputer, kLargeRange);
            learned = true;
        }
        Fleet* fleet = FleetOf({{1, row.light}, {3, row.cruisers}, {4, row.heavies}, {5, row.carriers}});
        EXPECT_EQ(Ships().ChooseWarshipHull(), row.hull)
            << row.light << " " << row.cruisers << " " << row.heavies << " " << row.carriers << " " << learned;
        Owner().DeleteFleet(fleet, false);
    }
    // Ships under construction count like ships built: with two light ships in fleets, the
    // third at the shipyard makes the next choice a cruiser.
    Rich();
    Fleet* fleet = FleetOf({{1, 2}});
    ASSERT_TRUE(Ships().BuildWarship());
    EXPECT_EQ(Home().GetShipUnderConstruction()->GetHullKind(), 1);
    EXPECT_EQ(Ships().ChooseWarshipHull(), 3);
    Owner().DeleteFleet(fleet, false);
}

TEST_F(BuildTest, NoWarshipWhenNotEvenHullOneCanBeBuilt) {
    Rich();
    ReplaceDesign(1, 1);  // no range component: range 0
    EXPECT_EQ(Ships().ChooseWarshipHull(), -1);
    EXPECT_FALSE(Ships().BuildWarship());
    // The warship loop ends at once and the builder goes on to the colony ship.
    Ships().Run();
    ASSERT_NE(Home().GetShipUnderConstruction(), nullptr);
    EXPECT_EQ(Home().GetShipUnderConstruction()->GetHullKind(), 2);
}

TEST_F(BuildTest, WarshipsAreStartedWhileShipyardsAreIdleAndMoneyLasts) {
    Rich();
    Ships().Run();
    // One shipyard: one warship, and neither a colony ship nor a scout finds a shipyard free.
    ASSERT_NE(Home().GetShipUnderConstruction(), nullptr);
    EXPECT_EQ(Home().GetShipUnderConstruction()->GetHullKind(), 1);
    EXPECT_EQ(Ships().CountColonyShips(), 0);
    EXPECT_EQ(Ships().CountScouts(), 0);
}

TEST_F(BuildTest, RefitCreditsTheOldShipByItsHullCondition) {
    struct Row {
        int32_t oldLasers, newLasers;
        int32_t oldPoints, newPoints;  // 20 a laser and 20 for the hull's armour
        double damage;                 // share of the old ship's structure lost
        double progress;
    };
    // Half a hull of 200 points toward a ship of 400: a quarter; an undamaged old ship worth more
    // than the new design: complete.
    const Row rows[] = {{9, 19, 200, 400, 0.5, 0.25}, {9, 19, 200, 400, 0.0, 0.5}, {19, 9, 400, 200, 0.0, 1.0}};
    for (const Row& row : rows) {
        Poor();
        Ship* oldDesign = ReplaceDesign(1, row.oldLasers);
        Fleet* fleet = Owner().CreateFleet(*Home().GetPlanet(), false);
        fleet->AddShip(std::make_unique<Ship>(*oldDesign), false);
        Ship* old = fleet->GetFirstShip();
        old->SetExperience(250);
        old->TakeDamage(old->GetMaxStructure() * row.damage);
        const int32_t oldPoints = old->GetBuildPoints();
        Ship* newDesign = ReplaceDesign(1, row.newLasers);
        ASSERT_EQ(oldPoints, row.oldPoints);
        ASSERT_EQ(newDesign->GetBuildPoints(), row.newPoints);
        // Without money for the difference and two colony ships there is no refit.
        EXPECT_FALSE(Ships().RefitAtShipyard());
        Rich();
        ASSERT_TRUE(Ships().RefitAtShipyard());
        EXPECT_EQ(fleet->CountShips(), 0);
        const Installation* shipyard = Home().FindShipyard();
        ASSERT_NE(shipyard->GetShipUnderConstruction(), nullptr);
        EXPECT_EQ(shipyard->GetShipUnderConstruction()->GetDesignSerial(), newDesign->GetDesignSerial());
        EXPECT_EQ(shipyard->GetShipUnderConstruction()->GetExperience(), 250);
        EXPECT_DOUBLE_EQ(shipyard->GetShipPoints() / shipyard->GetShipCost(), row.progress);
        // A ship of the current design is never refitted.
        Owner().DeleteFleet(fleet, false);
        Home().FindShipyard()->SetShipUnderConstruction(nullptr);
        FleetOf({{1, 1}});
        EXPECT_FALSE(Ships().RefitAtShipyard());
        while (Fleet* left = Owner().GetFirstFleet()) Owner().DeleteFleet(left, false);
    }
}

// Every turn the computer parks its idle warships at a colony, so an outdated warship waiting at
// its shipyard is found in orbit there: it is refitted as one standing free beside the yard would
// be. One still on its way, or orbiting the star, is on other business.
TEST_F(BuildTest, AWarshipParkedAtItsShipyardIsRefitted) {
    enum class Where { kParkedByTheTurn, kOnItsWay, kAtTheStar };
    struct Row {
        const char* name;
        Where where;
        bool refitted;
    };
    const Row rows[] = {
        {"parked by the turn", Where::kParkedByTheTurn, true},
        {"on its way", Where::kOnItsWay, false},
        {"at the star", Where::kAtTheStar, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Ship* oldDesign = ReplaceDesign(1, 9);
        Fleet* fleet = Owner().CreateFleet(*Home().GetPlanet(), false);
        fleet->AddShip(std::make_unique<Ship>(*oldDesign), false);
        ReplaceDesign(1, 19);
        Sector& home = *GetUniverse().FindSectorOf(Home().GetPlanet());
        if (row.where == Where::kParkedByTheTurn) {
            ComputerPlayer(kComputer).GetGroupShips().ParkIdleFleets();
            ASSERT_EQ(fleet->CountOrders(), 1);
            ASSERT_EQ(fleet->GetFirstOrder()->GetTarget(), Home().GetPlanet());
            // It stands at the planet already (and has no engine): it arrives at once.
            fleet->Arrive();
            ASSERT_EQ(fleet->GetParent(), Home().GetPlanet());
            ASSERT_FALSE(fleet->HasOrders());
        } else if (row.where == Where::kOnItsWay) {
            fleet->AppendOrder(std::make_unique<CourseNode>(Course(&home.GetStar())));
        } else {
            fleet->SetOrbit(Fleet::kParkingRadius, &home.GetStar());
        }
        Rich();
        const int64_t refits = Ships().GetRefitCount();
        EXPECT_EQ(Ships().RefitAtShipyard(), row.refitted);
        EXPECT_EQ(fleet->CountShips(), row.refitted ? 0 : 1);
        EXPECT_EQ(Ships().GetRefitCount() - refits, row.refitted ? 1 : 0);
        while (Fleet* left = Owner().GetFirstFleet()) Owner().DeleteFleet(left, false);
        Home().FindShipyard()->SetShipUnderConstruction(nullptr);
    }
}

TEST_F(BuildTest, TheFirstColonyShipNeedsNoMoneyTheSecondDoes) {
    Learn(kComputer, kColonyPod);
    Poor();
    EXPECT_TRUE(Ships().BuildColonyShip());
    EXPECT_EQ(Ships().CountColonyShips(), 1);
    // Another shipyard is free, but money is short for a second one.
    Pcontrol& second = NewColony(kComputer);
    ASSERT_TRUE(Owner().GetItemBuildMan()->StartBuild(*second.GetPlanet(), kShipyard, ItemBuildMan::kBuildInstallation));
    EXPECT_FALSE(Ships().BuildColonyShip());
    Rich();
    EXPECT_TRUE(Ships().BuildColonyShip());
    EXPECT_FALSE(Ships().BuildColonyShip());
    EXPECT_EQ(Ships().CountColonyShips(), 2);
}

TEST_F(BuildTest, AnOutdatedScoutIsScrappedWhenANewOneCanBePaid) {
    Fleet* scouts = FleetOf({{0, 1}});
    scouts->GetFirstShip()->SetDesignSerial(0);
    Poor();
    Ships().BuildScout();
    EXPECT_EQ(scouts->CountShips(), 1);
    EXPECT_EQ(Home().GetShipUnderConstruction(), nullptr);
    Rich();
    Ships().BuildScout();
    EXPECT_EQ(scouts->CountShips(), 0);
    ASSERT_NE(Home().GetShipUnderConstruction(), nullptr);
    EXPECT_EQ(Home().GetShipUnderConstruction()->GetHullKind(), 0);
    // One scout at most: the one under construction counts.
    Home().FindShipyard()->SetShipUnderConstruction(nullptr);
    FleetOf({{0, 1}});
    Ships().BuildScout();
    EXPECT_EQ(Home().GetShipUnderConstruction(), nullptr);
}

TEST_F(BuildTest, ShipyardsGoToProductiveColoniesOfSectorsWithoutOne) {
    Rich();
    // Two colonies in a sector of their own and one beside the home shipyard.
    Sector* home = GetUniverse().FindSectorOf(Home().GetPlanet());
    Sector* away = nullptr;
    for (int32_t i = 0; i < GetUniverse().GetSectorCount() && !away; ++i) {
        Sector* sector = GetUniverse().GetSector(i);
        bool free = sector != home && sector->CountPlanets() >= 2;
        for (Planet* planet = sector->GetFirstPlanet(); planet; planet = planet->GetNext()) free &= !planet->GetColony();
        if (free) away = sector;
    }
    ASSERT_NE(away, nullptr);
    Planet* low = away->GetFirstPlanet();
    Planet* high = low->GetNext();
    Owner().AddColony(*low, false);
    Owner().AddColony(*high, false);
    Pcontrol* lowColony = Owner().FindColonyByPlanetId(low->GetId());
    Pcontrol* highColony = Owner().FindColonyByPlanetId(high->GetId());
    lowColony->SetOutput(Pcontrol::kProduction, 9.9);
    highColony->SetOutput(Pcontrol::kProduction, 10.0);
    Planet* beside = nullptr;
    for (Planet* planet = home->GetFirstPlanet(); planet && !beside; planet = planet->GetNext()) {
        if (!planet->GetColony()) beside = planet;
    }
    ASSERT_NE(beside, nullptr);
    Owner().AddColony(*beside, false);
    Owner().FindColonyByPlanetId(beside->GetId())->SetOutput(Pcontrol::kProduction, 50.0);

    Artif().BuildShipyards();
    EXPECT_EQ(lowColony->FindShipyard(), nullptr);
    ASSERT_NE(highColony->FindShipyard(), nullptr);
    EXPECT_EQ(highColony->FindShipyard()->GetTechNumber(), kShipyard);
    EXPECT_EQ(Owner().FindColonyByPlanetId(beside->GetId())->FindShipyard(), nullptr);
    // The 9.9 colony gets none even once its sector's shipyard is gone; nothing without money.
    Poor();
    highColony->SetOutput(Pcontrol::kProduction, 9.0);
    Owner().RemoveColony(highColony, false);
    Artif().BuildShipyards();
    EXPECT_EQ(lowColony->FindShipyard(), nullptr);
}

TEST_F(BuildTest, DefencesComeOnlyFromCategoriesThePlayerCanBuild) {
    Rich();
    // A colony with a missile base the player never researched, as a trade would give it.
    Pcontrol& colony = NewColony(kComputer);
    colony.SetOutput(Pcontrol::kPopulation, 500.0);
    ASSERT_NE(colony.BuildInstallation(kMissileBase), nullptr);
    // Nothing known of any defence category: nothing at all, and no draw.
    const int32_t draws = GetRollCounter();
    Artif().BuildDefences();
    EXPECT_EQ(GetRollCounter(), draws);

    Learn(kComputer, kMinefield);
    ClearRecentReports();
    for (int32_t turn = 0; turn < 12; ++turn) Artif().BuildDefences();
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
    EXPECT_EQ(AI_BuildArtif::CountUnits(colony, 7), 1);
    // Up to the ninth unit a minefield is drawn; the tenth stops the draws for it.
    EXPECT_EQ(AI_BuildArtif::CountUnits(colony, 10), 10);
    EXPECT_EQ(Artif().CountDrawUnits(colony, 7), 10);

    // A colony of population 4 never passes the roll.
    Pcontrol& small = NewColony(kComputer);
    small.SetOutput(Pcontrol::kPopulation, 4.0);
    for (int32_t turn = 0; turn < 20; ++turn) Artif().BuildDefences();
    EXPECT_EQ(AI_BuildArtif::CountUnits(small, 10), 0);
}

}  // namespace
}  // namespace aitest
