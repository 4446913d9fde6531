/*
 * Exercises a fleet through the ships it holds: speed and range, upkeep, colonising on arrival,
 * maintenance and saving. Each test starts from one sector with one planet and an empty fleet made
 * there, adds ships built from modules, and reads the effects back from the fleet, its owner or
 * the universe. Ships go in and out as unique_ptr, so raw ship pointers kept by a test own
 * nothing. Where maintenance and chance meet, the global roll counter is compared before and
 * after.
 */
#include <gtest/gtest.h>

#include "foundation/MemoryStream.h"
#include "universe/CourseNode.h"
#include "UniverseFixture.h"

namespace unitest {
namespace {

using shiptest::kColonyModule;
using shiptest::kEngine;
using shiptest::kLongRange;
using shiptest::kShortRange;

class FleetShipsTest : public UniverseTest {
protected:
    void SetUp() override {
        UniverseTest::SetUp();
        BuildGalaxy(1, {});
        owner_ = &AddOwner();
        planet_ = &AddPlanet(SectorAt(0), Point(300, 220));
        planet_->SetSizeKind(2);
        planet_->SetAtmosphere(2);
        fleet_ = &owner_->MakeFleet(planet_);
    }

    // The fleet, parked at the planet, told to settle it once its last order is done.
    void OrderColony() {
        // The order of calls matters: the first order given to an empty queue ends parking, so
        // SetOrbit comes last to have the fleet at the planet when that order is removed.
        fleet_->AppendOrder(std::make_unique<CourseNode>(Course(planet_)));
        fleet_->SetArrivalAction(Fleet::kArriveColonize);
        fleet_->SetOrbit(Fleet::kParkingRadius, planet_);
    }

    TestOwner* owner_ = nullptr;
    Planet* planet_ = nullptr;
    Fleet* fleet_ = nullptr;
};

// The first ship alone gives speed 16 and range 6. The second has no engine and a short range, so
// the lowest values of the two, 0 and 3, become the fleet's.
TEST_F(FleetShipsTest, SpeedAndRangeFollowTheWeakestShip) {
    fleet_->AddShip(MakeShip({kEngine, kLongRange}), true);
    EXPECT_EQ(fleet_->GetSpeed(), 16.0);
    EXPECT_EQ(fleet_->GetMaxRange(), 6);
    EXPECT_EQ(fleet_->GetRangeLeft(), 6);  // lowered from 9999
    fleet_->AddShip(MakeShip({kShortRange}), true);
    EXPECT_EQ(fleet_->GetSpeed(), 0.0);
    EXPECT_EQ(fleet_->GetMaxRange(), 3);
    EXPECT_EQ(fleet_->GetRangeLeft(), 3);
    // The ship without an engine heads the list here, so taking out the first ship brings speed
    // and maximum range back to 16 and 6. The result owns the ship.
    std::unique_ptr<Ship> slow = fleet_->RemoveShip(fleet_->GetFirstShip(), true);
    ASSERT_NE(slow, nullptr);
    EXPECT_EQ(slow->GetFleet(), nullptr);
    EXPECT_EQ(slow->GetNext(), nullptr);
    EXPECT_EQ(fleet_->GetSpeed(), 16.0);
    EXPECT_EQ(fleet_->GetMaxRange(), 6);
    EXPECT_EQ(fleet_->GetRangeLeft(), 3);  // range left is never raised by a recount
    fleet_->RefillRange();
    EXPECT_EQ(fleet_->GetRangeLeft(), 6);
    // A ship of another fleet is not taken.
    EXPECT_EQ(fleet_->RemoveShip(slow.get(), true), nullptr);
    Fleet& other = owner_->MakeFleet(planet_);
    Ship* moved = slow.get();
    other.AddShip(std::move(slow), true);
    EXPECT_EQ(fleet_->RemoveShip(moved, true), nullptr);
    EXPECT_EQ(moved->GetFleet(), &other) << "a refused removal leaves the ship's fleet link alone";
    EXPECT_EQ(universe_->FindFleetOfShip(moved->GetId()), &other);
}

TEST_F(FleetShipsTest, ShipsCarryTheirCostOnTheOwnersUpkeep) {
    std::unique_ptr<Ship> ship = MakeShip({kEngine, kColonyModule});
    // Read before the ship is moved away, and required to be above zero, since a free ship would
    // pass the upkeep checks with nothing charged.
    double cost = ship->GetCost(owner_->race);
    ASSERT_GT(cost, 0.0);
    Ship* added = ship.get();
    fleet_->AddShip(std::move(ship), false);
    EXPECT_DOUBLE_EQ(owner_->upkeep, cost);
    EXPECT_EQ(added->GetFleet(), fleet_);
    EXPECT_EQ(fleet_->CountColonyShips(), 1);
    EXPECT_EQ(fleet_->CountShipsOfHull(0), 1);
    EXPECT_EQ(fleet_->CountShipsOfHull(1), 0);
    // The returned unique_ptr is dropped, which destroys the ship, so added must not be followed
    // after this.
    fleet_->RemoveShip(added, false);
    EXPECT_DOUBLE_EQ(owner_->upkeep, 0.0);
}

// Removing the only order empties the queue, and that sets off the arrival action. The ship with
// the colony module is used up, so the count goes from 2 to 1.
TEST_F(FleetShipsTest, ColoniseOnArrivalFoundsAColonyAndUsesTheShip) {
    fleet_->AddShip(MakeShip({kEngine}), false);
    fleet_->AddShip(MakeShip({kEngine, kColonyModule}), false);
    OrderColony();
    fleet_->RemoveOrder(fleet_->GetFirstOrder(), true);
    EXPECT_EQ(owner_->coloniesFounded, 1);
    EXPECT_EQ(planet_->GetOwner(), owner_);
    EXPECT_EQ(fleet_->CountShips(), 1);
    EXPECT_EQ(fleet_->CountColonyShips(), 0);
    EXPECT_EQ(fleet_->GetArrivalAction(), Fleet::kArriveNothing);
    EXPECT_EQ(owner_->idle, 1);
}

// Each round spoils one condition after the order is set up. The outcome is the same four times:
// no colony, the ship kept, and the arrival action cleared even so.
TEST_F(FleetShipsTest, ColoniseOnArrivalNeedsAFreeFittingPlanetUnderTheFleet) {
    const char* const cases[] = {"settled already", "gas giant", "not parked at the planet", "race cannot live there"};
    for (int c = 0; c < 4; ++c) {
        // The framework has already run SetUp and will run TearDown after the body, so tearing
        // down first keeps the calls paired.
        TearDown();
        SetUp();
        fleet_->AddShip(MakeShip({kEngine, kColonyModule}), false);
        OrderColony();
        switch (c) {
            case 0: AddOwner().GiveColony(*planet_); break;
            case 1:
                planet_->SetSizeKind(4);
                planet_->SetAtmosphere(5);
                break;
            case 2: fleet_->SetOrbit(30, &SectorAt(0).GetStar()); break;
            default: owner_->habitability = -1; break;
        }
        fleet_->RemoveOrder(fleet_->GetFirstOrder(), true);
        EXPECT_EQ(owner_->coloniesFounded, 0) << cases[c];
        EXPECT_EQ(fleet_->CountColonyShips(), 1) << cases[c];
        EXPECT_EQ(fleet_->GetArrivalAction(), Fleet::kArriveNothing) << cases[c];
    }
}

// The share is the mean of the ships' repair points, times five with a shipyard. If two ships
// brought 8 and 12, it would be 20 / 2 = 10, or 50 at a yard, and the hull would gain 5 or 25, up
// to its maximum.
TEST_F(FleetShipsTest, FundedMaintenanceRepairsByTheMeanFiveTimesAtAShipyard) {
    for (bool shipyard : {false, true}) {
        TearDown();
        SetUp();
        if (shipyard) owner_->GiveColony(*planet_).shipyard = true;
        fleet_->AddShip(MakeShip({kEngine}), false);
        fleet_->AddShip(MakeShip({kEngine}), false);
        double points = 0.0;
        for (Ship* ship = fleet_->GetFirstShip(); ship; ship = ship->GetNext()) {
            ship->TakeDamage(30.0);
            points += ship->GetRepairPoints(&owner_->race);
        }
        double share = points / 2 * (shipyard ? 5.0 : 1.0);
        double before = fleet_->GetFirstShip()->GetStructure();
        int32_t draws = GetRollCounter();
        fleet_->Maintain(false);
        EXPECT_EQ(GetRollCounter(), draws);
        // Half the points heal the hull.
        EXPECT_DOUBLE_EQ(fleet_->GetFirstShip()->GetStructure(),
                         std::min(before + share / 2.0, fleet_->GetFirstShip()->GetMaxStructure()))
            << shipyard;
    }
}

TEST_F(FleetShipsTest, ForcedMaintenanceRepairsFully) {
    owner_->funding = 0.0;
    fleet_->AddShip(MakeShip({kEngine}), false);
    Ship& ship = *fleet_->GetFirstShip();
    ship.TakeDamage(30.0);
    fleet_->Maintain(true);
    EXPECT_DOUBLE_EQ(ship.GetStructure(), ship.GetMaxStructure());
}

// Funding of 70 leaves each ship a risk of 30 in 100. Six rolls are drawn with a fixed seed, then
// the seed is set again so that Maintain meets the same sequence. A Roll of 29 becomes 30 and
// hits; 30 becomes 31 and misses.
TEST_F(FleetShipsTest, UnfundedShipsRiskDamageOneDrawEachInListOrder) {
    owner_->funding = 70.0;
    for (int i = 0; i < 6; ++i) fleet_->AddShip(MakeShip({kEngine}), false);
    std::vector<double> before;
    for (Ship* ship = fleet_->GetFirstShip(); ship; ship = ship->GetNext()) before.push_back(ship->GetStructure());
    SeedRandom(1234);
    std::vector<bool> hit;
    for (int i = 0; i < 6; ++i) hit.push_back(Roll(100) + 1 <= 30);
    SeedRandom(1234);
    int32_t draws = GetRollCounter();
    fleet_->Maintain(false);
    EXPECT_EQ(GetRollCounter() - draws, 6);
    int i = 0;
    for (Ship* ship = fleet_->GetFirstShip(); ship; ship = ship->GetNext(), ++i) {
        EXPECT_DOUBLE_EQ(ship->GetStructure(), before[i] - (hit[i] ? 10.0 : 0.0)) << i;
    }
}

TEST_F(FleetShipsTest, UnfundedShipsThatBreakUpAreLost) {
    owner_->funding = 0.0;  // every draw hits
    for (int i = 0; i < 3; ++i) fleet_->AddShip(MakeShip({kEngine}), false);
    Ship* weak = fleet_->GetFirstShip()->GetNext();
    // Leaves 5 points of structure, fewer than the 10 a hit takes. The weak ship is the middle
    // one, so the three draws show that the walk goes on after losing it.
    weak->TakeDamage(weak->GetStructure() - 5.0);
    int32_t draws = GetRollCounter();
    fleet_->Maintain(false);
    EXPECT_EQ(GetRollCounter() - draws, 3);
    EXPECT_EQ(fleet_->CountShips(), 2);
    for (Ship* ship = fleet_->GetFirstShip(); ship; ship = ship->GetNext()) EXPECT_NE(ship, weak);
}

TEST_F(FleetShipsTest, TrainingBaseTeachesGreenCrews) {
    owner_->GiveColony(*planet_).trainingBase = true;
    fleet_->AddShip(MakeShip({kEngine}), false);
    EXPECT_TRUE(fleet_->IsAtTrainingBase());
    fleet_->Maintain(false);
    EXPECT_EQ(fleet_->GetFirstShip()->GetExperience(), 10);
    // The fleet has not moved and the base still stands; the crew's new level alone turns the
    // answer to false.
    fleet_->GetFirstShip()->SetExperienceLevel(2);
    EXPECT_FALSE(fleet_->IsAtTrainingBase());
}

TEST_F(FleetShipsTest, RecordRoundTripBringsTheShipsBack) {
    fleet_->AddShip(MakeShip({kEngine, kShortRange}), false);
    fleet_->AddShip(MakeShip({kEngine, kColonyModule, kLongRange}), false);
    ASSERT_EQ(fleet_->GetMaxRange(), 3);
    std::vector<int32_t> ids;
    for (Ship* ship = fleet_->GetFirstShip(); ship; ship = ship->GetNext()) ids.push_back(ship->GetId());
    MemoryStream stream;
    fleet_->Write(stream);
    // The originals go first, because a loaded fleet cannot be resolved while its id is still in
    // use.
    owner_->DeleteFleets();
    EXPECT_EQ(universe_->FindShip(ids[0]), nullptr);

    stream.Seek(0);
    auto copy = std::make_unique<Fleet>(owner_, stream);
    copy->ResolveIds(*universe_);
    ASSERT_EQ(copy->CountShips(), 2);
    int i = 0;
    for (Ship* ship = copy->GetFirstShip(); ship; ship = ship->GetNext(), ++i) {
        EXPECT_EQ(ship->GetId(), ids[i]);
        EXPECT_EQ(ship->GetFleet(), copy.get());
    }
    EXPECT_EQ(copy->CountColonyShips(), 1);
    EXPECT_EQ(copy->GetMaxRange(), 3);
    EXPECT_EQ(universe_->FindShip(ids[1]), copy->GetFirstShip()->GetNext());
    EXPECT_EQ(universe_->FindFleetOfShip(ids[1]), copy.get());
    copy->Dissolve();
}

}  // namespace
}  // namespace unitest
