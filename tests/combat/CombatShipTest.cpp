// Ship units: turning, steering round other ships, retreat and the orders they take.
#include "CombatFixture.h"

#include "foundation/CommandListener.h"

#include "combat/CombatController.h"
#include "foundation/Geometry.h"
#include "foundation/Report.h"
#include "game/P_CombatOrder.h"

namespace combattest {
namespace {

class CombatShipTest : public CombatTest {
protected:
    // A battle of one human ship of the hull on the left against `enemies` ships on the right.
    CombatShip& Setup(Combat& battle, int32_t hull = 2, int32_t enemies = 1, int32_t enemyHull = 2) {
        if (owners_.empty()) MakeOwners(2, 2);
        battle.AddFleet(MakeFleet(Owner(0), Point(100, 100), hull, 1, {shiptest::kEngine, shiptest::kLaser}),
                        Combat::kLeftSide);
        if (enemies > 0) {
            battle.AddFleet(MakeFleet(Owner(1), Point(100, 100), enemyHull, enemies, {shiptest::kEngine, shiptest::kLaser}),
                            Combat::kRightSide);
        }
        return *ShipsOf(battle, 0).front();
    }
    static void Teleport(CombatShip& ship, const Point& to) {
        ship.ClearFootprint();
        ship.SetPosition(to);
        ship.MarkFootprint();
    }
};

TEST_F(CombatShipTest, TurningTable) {
    struct Case {
        int32_t hull;
        double from, to;
        int32_t steps;       // until the heading is reached
        double afterFirst;   // the heading after one step
    };
    const Case cases[] = {
        {4, 0.0, 180.0, 48, 3.75},      // exactly opposite below 180 turns up
        {4, 180.0, 0.0, 48, 176.25},    // and from 180 on turns down
        {0, 350.0, 10.0, 2, 1.25},      // the short way, through 0
        {0, 10.0, 350.0, 2, 358.75},
        {2, 90.0, 100.0, 2, 95.625},
        {1, 45.0, 45.0, 1, 45.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hull " << c.hull << " from " << c.from << " to " << c.to);
        Combat battle;
        CombatShip& ship = Setup(battle, c.hull, 0);
        ship.SetHeading(c.from);
        int32_t steps = 1;
        bool reached = ship.TurnToward(c.to);
        EXPECT_DOUBLE_EQ(ship.GetHeading(), c.afterFirst);
        while (!reached && steps < 1000) {
            reached = ship.TurnToward(c.to);
            ++steps;
        }
        EXPECT_EQ(steps, c.steps);
    }
}

// A hull-4 ship turns 48 steps in place before it moves toward a point behind it.
TEST_F(CombatShipTest, AShipTurnsInPlaceBeforeItMoves) {
    Combat battle;
    CombatShip& ship = Setup(battle, 4, 0);
    const Point start = ship.GetPosition();
    ship.Order(CombatShip::kMoveToPoint, DPoint(start.x - 600.0, start.y), nullptr);
    for (int32_t step = 1; step < 48; ++step) {
        ship.Move();
        ASSERT_EQ(ship.GetPosition(), start) << step;
    }
    ship.Move();
    EXPECT_DOUBLE_EQ(ship.GetHeading(), 180.0);
    EXPECT_EQ(ship.GetPosition(), Point(start.x - RoundToInt(ship.GetTopSpeed()), start.y));
}

// A ship in the way is steered round: the mover never overlaps it and gets where it was sent.
TEST_F(CombatShipTest, AShipSteersRoundAnotherInItsWay) {
    Combat battle;
    CombatShip& mover = Setup(battle, 2, 1);
    CombatShip& blocker = *ShipsOf(battle, 1).front();
    Teleport(mover, Point(1000, 1500));
    Teleport(blocker, Point(1300, 1500));
    const DPoint goal(1700.0, 1500.0);
    mover.Order(CombatShip::kMoveToPoint, goal, nullptr);
    bool detoured = false;
    int32_t steps = 0;
    while (mover.GetOrderState() == CombatShip::kMoveToPoint && steps < 400) {
        mover.Move();
        ++steps;
        detoured = detoured || mover.GetDetour() != nullptr;
        ASSERT_GE(mover.DistanceTo(blocker), (mover.GetDiameter() + blocker.GetDiameter()) / 2.0 - 20.0) << steps;
    }
    EXPECT_TRUE(detoured);
    EXPECT_EQ(mover.GetOrderState(), CombatShip::kIdle);
    EXPECT_EQ(mover.GetPosition(), Point(1700, 1500));
    EXPECT_EQ(blocker.GetPosition(), Point(1300, 1500));
}

// A point that another ship covers is as far as the mover gets: a large ship stops closer than
// its diameter to it and the order ends.
TEST_F(CombatShipTest, AMoveToATakenPointEndsCloseBy) {
    Combat battle;
    CombatShip& mover = Setup(battle, 4, 1, 0);
    CombatShip& blocker = *ShipsOf(battle, 1).front();
    Teleport(mover, Point(1000, 1500));
    Teleport(blocker, Point(1300, 1500));
    mover.Order(CombatShip::kMoveToPoint, DPoint(1300.0, 1500.0), nullptr);
    for (int32_t step = 0; step < 400 && mover.GetOrderState() == CombatShip::kMoveToPoint; ++step) mover.Move();
    EXPECT_EQ(mover.GetOrderState(), CombatShip::kIdle);
    EXPECT_LT(mover.DistanceToPoint(DPoint(1300.0, 1500.0)), mover.GetDiameter());
}

TEST_F(CombatShipTest, AnAttackingShipStopsShortOfItsTargetAndFacesIt) {
    Combat battle;
    CombatShip& attacker = Setup(battle, 2, 1);
    CombatShip& target = *ShipsOf(battle, 1).front();
    attacker.Order(CombatShip::kAttackUnit, DPoint(), &target);
    for (int32_t step = 0; step < 400; ++step) attacker.Move();
    EXPECT_LE(attacker.DistanceTo(target), CombatShip::kAttackDistance);
    EXPECT_GT(attacker.DistanceTo(target), CombatShip::kAttackDistance - attacker.GetTopSpeed() - 1.0);
    EXPECT_DOUBLE_EQ(attacker.GetHeading(), GetAngle(attacker.GetPosition(), target.GetPosition()));
    EXPECT_EQ(attacker.GetSpeed(), 0.0);
    EXPECT_EQ(attacker.GetOrderState(), CombatShip::kAttackUnit);
}

TEST_F(CombatShipTest, RetreatHeadsForTheEdgeWithTheFewestThreats) {
    struct Case {
        const char* name;
        bool enemyWest;
        Point edge;
    };
    const Case cases[] = {
        {"no threat: the nearest edge point", false, Point(0, 1000)},
        {"an enemy to the west: the nearest free direction", true, Point(600, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Combat battle;
        CombatShip& ship = Setup(battle, 2, c.enemyWest ? 1 : 0);
        Teleport(ship, Point(600, 1000));
        if (c.enemyWest) Teleport(*ShipsOf(battle, 1).front(), Point(300, 1000));
        ship.Order(CombatShip::kRetreat, DPoint(), nullptr);
        ASSERT_NE(ship.GetMoveTarget(), nullptr);
        const DPoint edge = ship.GetMoveTarget()->GetPoint();
        EXPECT_EQ(Point(RoundToInt(edge.x), RoundToInt(edge.y)), c.edge);
        EXPECT_EQ(ship.GetOrderState(), CombatShip::kRetreat);
    }
}

// A ship that reaches the edge leaves the field: the battle forgets it, its fleet is marked
// escaped, and when the battle ends the fleet sets off for a friendly colony.
TEST_F(CombatShipTest, ARetreatingShipLeavesTheFieldAndItsFleetEscapes) {
    class Listener : public CommandListener {
    public:
        void OnCommand(int32_t message, void*) override { removals += message == Combat::kShipRemovedEvent; }
        int removals = 0;
    } listener;
    auto battle = std::make_unique<Combat>();
    CombatShip& ship = Setup(*battle, 0, 1);
    battle->AddListener(&listener);
    Fleet& fleet = *ship.GetFleet();
    fleet.SetCombat(battle.get());
    ship.Order(CombatShip::kRetreat, DPoint(), nullptr);
    for (int32_t step = 0; step < 200 && !ship.IsDestroyed(); ++step) ship.Move();
    EXPECT_TRUE(ship.IsDestroyed());
    EXPECT_EQ(listener.removals, 1);
    EXPECT_EQ(battle->GetRetreated().GetFirst(), &ship);
    EXPECT_TRUE(battle->GetShips(0).IsEmpty());
    EXPECT_EQ(fleet.GetEscaped(), 1);
    EXPECT_EQ(ship.GetShip(), fleet.GetFirstShip());  // the ship is not lost
    // Only owner 1 is left: the end test releases the fleet, which stops being escaped.
    EXPECT_TRUE(battle->CheckEnd());
    EXPECT_FALSE(fleet.InCombat());
    EXPECT_EQ(fleet.GetEscaped(), 0);
}

// Retreating moves of every ship share one counter: the first re-plan comes at the 100th.
TEST_F(CombatShipTest, TheSharedRetreatCounterReplansAtTheHundredthMove) {
    EXPECT_EQ(GetRetreatCounter(), 1);
    MakeOwners(1, 1);
    Combat battle;
    // Without an engine the ship never reaches the edge, so every move counts.
    battle.AddFleet(MakeFleet(Owner(0), Point(100, 100), 4, 1, {}), Combat::kLeftSide);
    CombatShip& ship = *ShipsOf(battle, 0).front();
    ASSERT_EQ(ship.GetTopSpeed(), 0.0);
    ship.Order(CombatShip::kRetreat, DPoint(), nullptr);
    for (int32_t move = 1; move < 100; ++move) ship.Move();
    EXPECT_EQ(GetRetreatCounter(), 100);
    ship.Move();
    EXPECT_EQ(GetRetreatCounter(), 0);
    ship.Move();
    EXPECT_EQ(GetRetreatCounter(), 1);
    EXPECT_EQ(ship.GetOrderState(), CombatShip::kRetreat);
}

TEST_F(CombatShipTest, TargetSelectionAddsTheNearestEnemyUpToCapacity) {
    Combat battle;
    MakeOwners(2, 2);
    battle.AddFleet(MakeFleet(Owner(0), Point(100, 100), 2, 1, {shiptest::kEngine, shiptest::kFireControl}),
                    Combat::kLeftSide);
    battle.AddFleet(MakeFleet(Owner(1), Point(100, 100), 0, 7), Combat::kRightSide);
    CombatShip& ship = *ShipsOf(battle, 0).front();
    ASSERT_EQ(ship.GetTargetCapacity(), 5);
    for (int32_t pass = 0; pass < 7; ++pass) ship.SelectTargets();
    ASSERT_EQ(ship.GetTargets().size(), 5u);
    // Newest first, each one farther than the one picked before it.
    for (size_t i = 0; i + 1 < ship.GetTargets().size(); ++i) {
        EXPECT_GE(ship.DistanceTo(*ship.GetTargets()[i]), ship.DistanceTo(*ship.GetTargets()[i + 1]));
    }
}

// Order 9 hands ships to the owner's controller one by one; the controller goes with the last.
TEST_F(CombatShipTest, ComputerControlIsPerShipAndTheControllerStaysForTheOthers) {
    MakeOwners(2, 2);
    Combat battle;
    battle.AddFleet(MakeFleet(Owner(0), Point(100, 100), 2, 2), Combat::kLeftSide);
    std::vector<CombatShip*> ships = ShipsOf(battle, 0);
    const auto toggle = [](CombatShip* ship) { ship->Order(CombatShip::kToggleComputerControl, DPoint(), nullptr); };
    EXPECT_EQ(battle.GetController(0), nullptr);
    toggle(ships[0]);
    CombatController* controller = battle.GetController(0);
    ASSERT_NE(controller, nullptr);
    toggle(ships[1]);
    EXPECT_EQ(battle.GetController(0), controller);
    EXPECT_TRUE(controller->Commands(*ships[0]));
    toggle(ships[0]);
    EXPECT_EQ(battle.GetController(0), controller);
    EXPECT_FALSE(controller->Commands(*ships[0]));
    EXPECT_TRUE(controller->Commands(*ships[1]));
    toggle(ships[1]);
    EXPECT_EQ(battle.GetController(0), nullptr);
}

// Battle orders are checked before they touch a unit: the battle, the unit, its owner, the point.
TEST_F(CombatShipTest, BattleOrdersAreCheckedBeforeTheyAreCarriedOut) {
    MakeOwners(2, 2);
    auto owned = std::make_unique<Combat>();
    Combat& battle = *owned;
    battle.AddFleet(MakeFleet(Owner(0), Point(100, 100), 2, 1, {shiptest::kEngine, shiptest::kLaser}), 2);
    battle.AddFleet(MakeFleet(Owner(1), Point(100, 100), 2, 1, {shiptest::kEngine, shiptest::kLaser}), 0);
    game_->AddCombat(std::move(owned));
    CombatShip& mine = *ShipsOf(battle, 0).front();
    CombatShip& theirs = *ShipsOf(battle, 1).front();
    const int32_t key = battle.GetKey();
    struct Case {
        const char* name;
        P_CombatOrder packet;
        int32_t sender;
        bool accepted;
    };
    const Case cases[] = {
        {"another player's ship", P_CombatOrder(4, key, theirs.GetId(), mine.GetId(), Point(0, 0)), 0, false},
        {"unknown battle", P_CombatOrder(4, key + 1, mine.GetId(), theirs.GetId(), Point(0, 0)), 0, false},
        {"unknown unit", P_CombatOrder(4, key, 999, theirs.GetId(), Point(0, 0)), 0, false},
        {"order 0", P_CombatOrder(0, key, mine.GetId(), -1, Point(0, 0)), 0, false},
        {"order 10", P_CombatOrder(10, key, mine.GetId(), -1, Point(0, 0)), 0, false},
        {"target id below -1", P_CombatOrder(4, key, mine.GetId(), -2, Point(0, 0)), 0, false},
        {"point off the field", P_CombatOrder(2, key, mine.GetId(), -1, Point(3001, 10)), 0, false},
        {"no sender", P_CombatOrder(2, key, mine.GetId(), -1, Point(10, 10)), Packet::kNoSender, false},
        {"an attack on their ship", P_CombatOrder(4, key, mine.GetId(), theirs.GetId(), Point(0, 0)), 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        P_CombatOrder packet = c.packet;
        packet.SetSender(c.sender);
        EXPECT_EQ(packet.Execute(), c.accepted);
        EXPECT_EQ(mine.GetOrderState(), c.accepted ? CombatShip::kAttackUnit : CombatShip::kIdle);
    }
    EXPECT_EQ(mine.GetOrderedTarget(), &theirs);
    // A target that has gone leaves the order without one: the ship becomes idle at its move.
    P_CombatOrder face(3, key, mine.GetId(), 4242, Point(0, 0));
    face.SetSender(0);
    EXPECT_TRUE(face.Execute());
    mine.Move();
    EXPECT_EQ(mine.GetOrderState(), CombatShip::kIdle);
}

}  // namespace
}  // namespace combattest
