// Fleets take their formation on their side of the field; every footprint stays on the grid and
// apart from every other.
#include "CombatFixture.h"

#include <set>
#include <utility>

#include "combat/CombatMarker.h"
#include "foundation/Report.h"

namespace combattest {
namespace {

class DeploymentTest : public CombatTest {
protected:
    // The cells of the ships in list order, which is the order they were made.
    static std::vector<Point> Cells(const Combat& battle, int32_t owner) {
        std::vector<Point> cells;
        for (CombatShip* ship : ShipsOf(battle, owner)) cells.push_back(CellOf(*ship));
        return cells;
    }
    // Every footprint lies on the grid, and no cell is covered twice.
    static void ExpectFootprintsApart(const Combat& battle) {
        std::set<std::pair<int32_t, int32_t>> covered;
        size_t cells = 0;
        for (int32_t owner = 0; owner < Combat::kOwners; ++owner) {
            for (CombatShip* ship : ShipsOf(battle, owner)) {
                Point first;
                Point last;
                ship->GetFootprintCells(ship->GetPosition(), first, last);
                ASSERT_TRUE(Combat::IsOnGrid(first.x, first.y) && Combat::IsOnGrid(last.x, last.y))
                    << ship->GetPosition().x << "," << ship->GetPosition().y;
                for (int32_t x = first.x; x <= last.x; ++x) {
                    for (int32_t y = first.y; y <= last.y; ++y) {
                        covered.insert({x, y});
                        ++cells;
                    }
                }
            }
        }
        EXPECT_EQ(covered.size(), cells);
    }
};

TEST_F(DeploymentTest, FormationTable) {
    struct Case {
        const char* name;
        int32_t hull;
        int32_t count;
        int32_t side;
        std::vector<Point> cells;  // of the first ships, in the order they were made
        double heading;
    };
    const Case cases[] = {
        {"one hull-2 ship on the left", 2, 1, Combat::kLeftSide, {Point(20, 75)}, 0.0},
        {"one hull-2 ship on the right", 2, 1, Combat::kRightSide, {Point(130, 75)}, 180.0},
        {"one hull-2 ship at the top", 2, 1, Combat::kTopSide, {Point(75, 20)}, 270.0},
        {"one hull-2 ship at the bottom", 2, 1, Combat::kBottomSide, {Point(75, 130)}, 90.0},
        // Not hull 2: a fresh row, and the second ship finds the centre taken.
        {"three hull-3 ships", 3, 3, Combat::kLeftSide, {Point(25, 75), Point(25, 81), Point(24, 69)}, 0.0},
        {"eight hull-0 ships: the eighth opens a row", 0, 8, Combat::kLeftSide,
         {Point(25, 75), Point(25, 79), Point(24, 71), Point(24, 83), Point(23, 67), Point(23, 87), Point(22, 63),
          Point(30, 75)},
         0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (owners_.empty()) MakeOwners(1, 1);
        Combat battle;
        battle.AddFleet(MakeFleet(Owner(0), Point(100, 100), c.hull, c.count), c.side);
        EXPECT_EQ(Cells(battle, 0), c.cells);
        EXPECT_EQ(ShipsOf(battle, 0).front()->GetHeading(), c.heading);
        ExpectFootprintsApart(battle);
    }
    // Positions are the cells' corners.
    Combat battle;
    battle.AddFleet(MakeFleet(Owner(0), Point(100, 100)), Combat::kLeftSide);
    EXPECT_EQ(ShipsOf(battle, 0).front()->GetPosition(), Point(400, 1500));
}

TEST_F(DeploymentTest, HullTwoShipsStandInFrontAndTheOthersStartBehindThem) {
    MakeOwners(1, 1);
    Fleet& fleet = MakeFleet(Owner(0), Point(100, 100), 4, 1);
    fleet.AddShip(std::make_unique<Ship>(*fleet.GetFirstShip()), false);
    Ship design;
    design.SetHull(2);
    fleet.AddShip(std::make_unique<Ship>(design), false);
    Combat battle;
    battle.AddFleet(fleet, Combat::kLeftSide);
    std::vector<int32_t> depths;
    for (CombatShip* ship : ShipsOf(battle, 0)) depths.push_back(CellOf(*ship).x);
    // List order: the two hull-4 ships, then the hull-2 ship the fleet got last.
    EXPECT_EQ(depths, (std::vector<int32_t>{25, 25, 20}));
}

// A second fleet of the same owner starts its rows afresh; it must step round the first.
TEST_F(DeploymentTest, ASecondFleetOfAnOwnerNeverOverlapsTheFirst) {
    MakeOwners(2, 2);
    Combat battle;
    battle.AddFleet(MakeFleet(Owner(0), Point(100, 100), 3, 5), Combat::kLeftSide);
    battle.AddFleet(MakeFleet(Owner(0), Point(120, 100), 0, 9), Combat::kLeftSide);
    battle.AddFleet(MakeFleet(Owner(1), Point(140, 100), 5, 3), Combat::kRightSide);
    EXPECT_EQ(battle.GetShips(0).Count(), 14);
    ExpectFootprintsApart(battle);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
}

// A formation too wide for the field keeps every ship on the grid; a fleet too large for it
// leaves the ships that find no room out of the battle.
TEST_F(DeploymentTest, HugeFleetsStayOnTheGrid) {
    MakeOwners(2, 2);
    Combat battle;
    battle.AddFleet(MakeFleet(Owner(0), Point(100, 100), 4, 300), Combat::kTopSide);
    battle.AddFleet(MakeFleet(Owner(1), Point(100, 100), 1, 400), Combat::kBottomSide);
    EXPECT_EQ(battle.GetShips(0).Count(), 300);
    ExpectFootprintsApart(battle);
    ClearRecentReports();

    Combat full;
    full.AddFleet(MakeFleet(Owner(0), Point(100, 100), 5, 1200), Combat::kLeftSide);
    const int32_t placed = full.GetShips(0).Count();
    EXPECT_GT(placed, 400);
    EXPECT_LT(placed, 1200);
    ExpectFootprintsApart(full);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1200 - placed);
}

// A carrier that finds no room stays out of the battle; its fighter groups, made with it, go on
// without it instead of holding the unit that is about to be deleted.
TEST_F(DeploymentTest, TheFighterGroupsOfACarrierLeftOutForgetIt) {
    MakeOwners(2, 2);
    Combat battle;
    battle.AddFleet(MakeFleet(Owner(0), Point(100, 100), 5, 2, {shiptest::kEngine, shiptest::kFighter}), Combat::kLeftSide);
    ASSERT_EQ(battle.GetShips(0).Count(), 2);
    ASSERT_GT(battle.GetFighters(0).Count(), 0);
    for (CombatObject* group = battle.GetFighters(0).GetFirst(); group; group = group->GetNext()) {
        EXPECT_NE(group->GetCarrier(), nullptr);
    }
    // The field is full for owner 1's carriers.
    for (int32_t x = 0; x < Combat::kGridCells; ++x) {
        for (int32_t y = 0; y < Combat::kGridCells; ++y) battle.SetGridCell(x, y, Combat::kCoveredCell);
    }
    ClearRecentReports();
    battle.AddFleet(MakeFleet(Owner(1), Point(100, 100), 5, 2, {shiptest::kEngine, shiptest::kFighter}), Combat::kRightSide);
    EXPECT_EQ(battle.GetShips(1).Count(), 0);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 2);
    ASSERT_GT(battle.GetFighters(1).Count(), 0);
    for (CombatObject* group = battle.GetFighters(1).GetFirst(); group; group = group->GetNext()) {
        EXPECT_EQ(group->GetCarrier(), nullptr);
    }
}

TEST_F(DeploymentTest, TheFirstFleetPlacesTheMarkerAndAnOrbitingFleetMakesItOrbit) {
    MakeOwners(2, 2);
    Planet& planet = AddPlanet(SectorAt(0), Point(300, 220));
    Fleet& parked = Owner(0).MakeFleet(&planet);  // a human's new fleet orbits where it is made
    parked.AddShip(std::make_unique<Ship>(*MakeFleet(Owner(0), Point(1, 1)).GetFirstShip()), false);
    {
        Combat battle;
        battle.AddFleet(MakeFleet(Owner(1), Point(150, 160)), Combat::kRightSide);
        battle.AddFleet(parked, Combat::kLeftSide);
        CombatMarker* marker = battle.GetMarker();
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->GetPosition(), Point(150, 160));
        EXPECT_EQ(marker->GetParent(), &planet);
        EXPECT_EQ(marker->GetOrbitRadius(), parked.GetOrbitRadius());
        EXPECT_EQ(marker->GetOrbitSpeed(), parked.GetOrbitSpeed());
        EXPECT_EQ(marker->GetOrbitAngle(), parked.GetOrbitAngle());
        EXPECT_EQ(SectorAt(0).GetFirstCombatMarker(), marker);
        EXPECT_EQ(SectorAt(0).FindCombatAt(Point(150, 160)), &battle);
    }
    EXPECT_EQ(SectorAt(0).GetFirstCombatMarker(), nullptr);
}

}  // namespace
}  // namespace combattest
