#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/CommandListener.h"
#include "game/Game.h"
#include "universe/BattleStarter.h"
#include "universe/CourseNode.h"
#include "UniverseFixture.h"

namespace unitest {
namespace {

using shiptest::kColonyModule;
using shiptest::kEngine;
using shiptest::kLongRange;

// Records the battles that arrival asks for.
class RecordingStarter : public BattleStarter {
public:
    void StartFleetBattle(Fleet& attacker, Fleet& defender) override { fleetBattles.push_back({&attacker, &defender}); }
    void StartPlanetBattle(Fleet& attacker, Planet& planet) override { planetBattles.push_back({&attacker, &planet}); }

    std::vector<std::pair<Fleet*, Fleet*>> fleetBattles;
    std::vector<std::pair<Fleet*, Planet*>> planetBattles;
};

// A battle marker as the sector holds it.
class TestMarker : public UniverseObject {
public:
    bool IsCombatMarker() const override { return true; }
};

class FleetMovementTest : public UniverseTest {
protected:
    void SetUp() override {
        UniverseTest::SetUp();
        SetBattleStarter(&starter_);
    }
    void TearDown() override {
        SetBattleStarter(nullptr);
        UniverseTest::TearDown();
    }

    // A fleet of one ship (speed 16, range 6) standing at the point of sector 0.
    // Hull 1: a hull 0 ship counts as a scout.
    Fleet& ArmedFleet(TestOwner& owner, Point at, std::initializer_list<int32_t> techs = {kEngine, kLongRange}) {
        Fleet& fleet = owner.MakeFleet(&SectorAt(0).GetStar());
        Ship design;
        design.SetHull(1);
        for (int32_t tech : techs) design.AddSystem(tech, Shipsys::kNoArc);
        fleet.AddShip(std::make_unique<Ship>(design), false);
        fleet.StopOrbiting();
        fleet.SetPosition(at);
        return fleet;
    }
    static void Order(Fleet& fleet, UniverseObject* target) { fleet.AppendOrder(std::make_unique<CourseNode>(Course(target))); }
    static void Order(Fleet& fleet, Point point) { fleet.AppendOrder(std::make_unique<CourseNode>(Course(point.x, point.y))); }
    // Moves until the orders are done; the number of ticks it took.
    static int MoveUntilIdle(Fleet& fleet, int limit = 100) {
        int ticks = 0;
        while (fleet.HasOrders() && ticks < limit) {
            fleet.Move();
            ++ticks;
        }
        return ticks;
    }

    // Treaties set after the fleets exist: a fleet entering a system makes first contact (peace)
    // with players who explored it before.
    static void SetOnly(TestOwner& a, TestOwner& b, int32_t type) {
        for (int32_t t = 0; t <= 6; ++t) {
            a.SetTreaty(b, t, t == type ? 1 : 0);
            b.SetTreaty(a, t, t == type ? 1 : 0);
        }
    }

    RecordingStarter starter_;
};

// A fleet stops short only at its last order: 30 from a planet or star, 5 from a friendly
// fleet, 50 from a fleet it will fight; a point is reached exactly.
TEST_F(FleetMovementTest, StopDistancesFollowTheTargetAndTheTreaty) {
    struct Case {
        const char* name;
        int targetKind;  // 0 point, 1 planet, 2 own fleet, 3 fleet at war, 4 fleet at peace
        int32_t arrivalAction;
        double stopShort;
    };
    const Case cases[] = {
        {"point", 0, Fleet::kArriveNothing, 0.0},
        {"planet", 1, Fleet::kArriveNothing, 30.0},
        {"own fleet", 2, Fleet::kArriveNothing, 5.0},
        {"fleet at war", 3, Fleet::kArriveNothing, 50.0},
        {"fleet at peace", 4, Fleet::kArriveNothing, 5.0},
        {"fleet at peace, attacking", 4, Fleet::kArriveAttack, 50.0},
    };
    BuildGalaxy(1, {});
    TestOwner& mover = AddOwner(false);
    TestOwner& enemy = AddOwner(false);
    TestOwner& friendly = AddOwner(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fleet& fleet = ArmedFleet(mover, Point(100, 100));
        Point goal(200, 100);
        Fleet* other = nullptr;
        if (c.targetKind == 0) Order(fleet, goal);
        if (c.targetKind == 1) {
            Planet& planet = AddPlanet(SectorAt(0), goal);
            Order(fleet, &planet);
        }
        if (c.targetKind >= 2) {
            TestOwner& owner = c.targetKind == 2 ? mover : c.targetKind == 3 ? enemy : friendly;
            other = &ArmedFleet(owner, goal);
            Order(fleet, other);
        }
        SetOnly(mover, enemy, 0);
        SetOnly(mover, friendly, 1);
        fleet.SetArrivalAction(c.arrivalAction);
        Point before = fleet.GetPosition();
        MoveUntilIdle(fleet);
        if (c.targetKind == 1) {
            // Parked: the rest of the tick is an orbit step on the circle of radius 30.
            EXPECT_NEAR(GetDistance(fleet.GetPosition(), goal), 30.0, 1.0);
        } else {
            EXPECT_EQ(GetDistance(fleet.GetPosition(), before), 100.0 - c.stopShort);
        }
        fleet.StopOrbiting();
        fleet.SetPosition(Point(100, 100));
        if (other) other->SetPosition(Point(400, 400));
    }
}

TEST_F(FleetMovementTest, SpeedIsSpentAcrossSeveralOrdersInOneTick) {
    BuildGalaxy(1, {});
    Fleet& fleet = ArmedFleet(AddOwner(false), Point(100, 100));
    Order(fleet, Point(105, 100));
    Order(fleet, Point(105, 110));
    Order(fleet, Point(200, 110));
    fleet.Move();
    // 5 + 10 reach two points; the last 1 of the budget goes toward the third.
    EXPECT_EQ(fleet.GetPosition(), Point(106, 110));
    EXPECT_EQ(fleet.CountOrders(), 1);
    EXPECT_EQ(fleet.GetParent(), nullptr);  // a point is no place to park
}

TEST_F(FleetMovementTest, ArrivingAtAnOwnFleetHandsOverEveryShip) {
    BuildGalaxy(1, {});
    TestOwner& owner = AddOwner(false);
    Fleet& mover = ArmedFleet(owner, Point(100, 100));
    mover.AddShip(MakeShip({kEngine}), false);
    Fleet& host = ArmedFleet(owner, Point(110, 100));
    Order(mover, &host);
    mover.Move();
    EXPECT_EQ(mover.CountShips(), 0);
    EXPECT_EQ(host.CountShips(), 3);
    EXPECT_FALSE(mover.HasOrders());
    // The emptied fleet goes at its sector's next turn.
    SectorAt(0).Turn();
    EXPECT_EQ(owner.fleetsDeleted, 1);
}

TEST_F(FleetMovementTest, AttackingAFleetAtPeaceAppliesTheIncidentFirst) {
    BuildGalaxy(1, {});
    TestOwner& attacker = AddOwner(false);
    TestOwner& victim = AddOwner(false);
    Fleet& fleet = ArmedFleet(attacker, Point(100, 100));
    Fleet& target = ArmedFleet(victim, Point(160, 100));
    SetOnly(attacker, victim, 1);
    Order(fleet, &target);
    fleet.SetArrivalAction(Fleet::kArriveAttack);
    fleet.Move();
    ASSERT_EQ(starter_.fleetBattles.size(), 1u);
    EXPECT_EQ(starter_.fleetBattles[0], std::make_pair(&fleet, &target));
    EXPECT_EQ(attacker.attitudes[victim.GetIndex()], -3);
    EXPECT_EQ(victim.attitudes[attacker.GetIndex()], -30);
    EXPECT_FALSE(fleet.HasOrders());

    // Without the attack order a fleet at peace only stops beside it.
    Fleet& visitor = ArmedFleet(attacker, Point(100, 100));
    Order(visitor, &target);
    MoveUntilIdle(visitor);
    EXPECT_EQ(starter_.fleetBattles.size(), 1u);
}

TEST_F(FleetMovementTest, ColoniesAreAttackedByTheRulesOfTheOwnerKind) {
    struct Case {
        const char* name;
        bool human;
        int32_t treatyType;  // in force between the two; -1 none (they never met)
        int32_t arrivalAction;
        std::initializer_list<int32_t> techs;
        bool battle;
        int32_t incidentToColony;
        // A second ship of hull 0 (a scout) with these components, as a trade package leaves one.
        std::initializer_list<int32_t> companion = {};
    };
    const Case cases[] = {
        {"computer warship, war", false, 0, Fleet::kArriveNothing, {kEngine}, true, 0},
        {"computer colony fleet, war", false, 0, Fleet::kArriveNothing, {kEngine, kColonyModule}, false, 0},
        {"computer scout, war", false, 0, Fleet::kArriveNothing, {}, false, 0},
        // Fleets of several ships are combat fleets, as the computer players count them.
        {"computer warship with a scout, war", false, 0, Fleet::kArriveNothing, {kEngine}, true, 0, {kEngine}},
        {"computer warship with a colony ship, war", false, 0, Fleet::kArriveNothing, {kEngine}, true, 0,
         {kEngine, kColonyModule}},
        {"computer colony ship with a scout, war", false, 0, Fleet::kArriveNothing, {kEngine, kColonyModule}, true, 0,
         {kEngine}},
        {"computer warship with a scout, peace", false, 1, Fleet::kArriveNothing, {kEngine}, false, 0, {kEngine}},
        {"computer warship, peace, attack order", false, 1, Fleet::kArriveAttack, {kEngine}, false, 0},
        {"human, war", true, 0, Fleet::kArriveNothing, {kEngine}, true, 0},
        {"human, peace", true, 1, Fleet::kArriveNothing, {kEngine}, false, 0},
        {"human, peace, attack order", true, 1, Fleet::kArriveAttack, {kEngine}, true, -55},
        {"human, never met, attack order", true, -1, Fleet::kArriveAttack, {kEngine}, true, -55},
    };
    BuildGalaxy(1, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestOwner& mover = AddOwner(c.human);
        TestOwner& colonist = AddOwner(false);
        Planet& planet = AddPlanet(SectorAt(0), Point(300, 300));
        colonist.GiveColony(planet);
        Fleet& fleet = ArmedFleet(mover, Point(300, 250), c.techs);
        if (c.techs.size() == 0) {
            fleet.RemoveShip(fleet.GetFirstShip(), false);
            fleet.AddShip(MakeShip({kEngine}), false);  // hull 0
        }
        if (c.companion.size() > 0) fleet.AddShip(MakeShip(c.companion), false);
        if (c.treatyType >= 0) SetOnly(mover, colonist, c.treatyType);
        Order(fleet, &planet);
        fleet.SetArrivalAction(c.arrivalAction);
        starter_.planetBattles.clear();
        MoveUntilIdle(fleet);
        EXPECT_EQ(starter_.planetBattles.size(), c.battle ? 1u : 0u);
        EXPECT_EQ(fleet.GetParent(), c.battle ? nullptr : &planet);
        EXPECT_EQ(colonist.attitudes[mover.GetIndex()], c.incidentToColony);
    }
}

TEST_F(FleetMovementTest, WithoutRangeAFleetStopsAtTheWormholeAndForgetsItsOrders) {
    BuildGalaxy(2, {{0, 1}});
    Wormhole& wormhole = *SectorAt(0).GetWormhole(0);
    for (bool human : {true, false}) {
        SCOPED_TRACE(human ? "human" : "computer");
        Fleet& fleet = ArmedFleet(AddOwner(human), Point(220, 220));
        while (fleet.GetRangeLeft() > 0) fleet.UseRange();
        Order(fleet, &wormhole);
        Order(fleet, &SectorAt(1).GetStar());
        MoveUntilIdle(fleet, 30);
        EXPECT_FALSE(fleet.HasOrders());
        EXPECT_EQ(universe_->FindSectorOf(&fleet), &SectorAt(0));
        EXPECT_EQ(fleet.GetParent(), human ? &wormhole : nullptr);
    }
}

TEST_F(FleetMovementTest, JumpingAwayEndsEveryPursuit) {
    BuildGalaxy(2, {{0, 1}});
    TestOwner& runner = AddOwner(false);
    TestOwner& hunter = AddOwner(false);
    Wormhole& wormhole = *SectorAt(0).GetWormhole(0);
    Fleet& fleet = ArmedFleet(runner, wormhole.GetPosition());
    Fleet& pursuer = ArmedFleet(hunter, Point(220, 220));
    Order(pursuer, &fleet);
    Order(fleet, &wormhole);
    Order(fleet, &SectorAt(1).GetStar());
    int32_t rangeBefore = fleet.GetRangeLeft();
    fleet.Move();
    EXPECT_EQ(universe_->FindSectorOf(&fleet), &SectorAt(1));
    EXPECT_EQ(fleet.GetRangeLeft(), rangeBefore - 1);
    EXPECT_FALSE(pursuer.HasOrders());
    // The rest of the budget already heads for the star of the new system.
    EXPECT_EQ(fleet.CountOrders(), 1);
    EXPECT_LT(GetDistance(fleet.GetPosition(), Sector::kStarPosition),
              GetDistance(SectorAt(1).GetWormhole(0)->GetPosition(), Sector::kStarPosition));
}

TEST_F(FleetMovementTest, RouteOfSeveralHopsEndsParkedAtTheStar) {
    BuildGalaxy(4, {{0, 1}, {1, 2}, {2, 3}});
    TestOwner& owner = AddOwner(true);
    // A colony at the end supplies the route.
    owner.GiveColony(AddPlanet(SectorAt(3), Point(100, 300)));
    Fleet& fleet = ArmedFleet(owner, Point(220, 220));
    ASSERT_TRUE(fleet.SendTo(SectorAt(0), SectorAt(3), false, 1));
    Order(fleet, &SectorAt(3).GetStar());
    for (int tick = 0; tick < 200 && fleet.HasOrders(); ++tick) {
        for (int32_t i = 0; i < universe_->GetSectorCount(); ++i) SectorAt(i).Turn();
    }
    EXPECT_FALSE(fleet.HasOrders());
    EXPECT_EQ(universe_->FindSectorOf(&fleet), &SectorAt(3));
    EXPECT_EQ(fleet.GetParent(), &SectorAt(3).GetStar());
    EXPECT_EQ(fleet.GetRangeLeft(), 6);  // refilled on arrival in a supplied system
}

// The marker order stays and the fleet waits there; the tick must end instead of arriving
// again and again.
TEST_F(FleetMovementTest, FleetWaitsAtABattleMarker) {
    BuildGalaxy(1, {});
    TestMarker marker;
    marker.SetPosition(Point(110, 100));
    SectorAt(0).AddCombatMarker(&marker);
    Fleet& fleet = ArmedFleet(AddOwner(false), Point(100, 100));
    Order(fleet, &marker);
    fleet.Move();
    fleet.Move();
    EXPECT_EQ(fleet.GetPosition(), marker.GetPosition());
    EXPECT_EQ(fleet.CountOrders(), 1);
    SectorAt(0).RemoveCombatMarker(&marker);
    fleet.RemoveAllOrders(false);
}

TEST_F(FleetMovementTest, EmptyFleetsAreDisbandedOnlyWhenTheOwnerWantsIt) {
    BuildGalaxy(1, {});
    TestOwner& owner = AddOwner(false);
    owner.MakeFleet(&SectorAt(0).GetStar());
    owner.disbandEmptyFleets = false;
    SectorAt(0).Turn();
    EXPECT_NE(SectorAt(0).GetFirstFleet(), nullptr);
    owner.disbandEmptyFleets = true;
    SectorAt(0).Turn();
    EXPECT_EQ(SectorAt(0).GetFirstFleet(), nullptr);
    EXPECT_EQ(owner.fleetsDeleted, 1);
}

// Until battles can be fought, a meeting is announced with the battle-added event and the
// fleets stand still instead of meeting again every tick.
TEST_F(FleetMovementTest, WithoutABattleStarterMeetingsAreAnnouncedAndTheFleetsStop) {
    class Listener : public CommandListener {
    public:
        void OnCommand(int32_t message, void* data) override {
            if (message == Game::kBattleAddedEvent) meetings.push_back(*static_cast<BattleMeeting*>(data));
        }
        std::vector<BattleMeeting> meetings;
    } listener;
    Game game;
    // The game makes its own universe and players current; this test's world is the fixture's.
    SetCurrentUniverse(universe_.get());
    SetOwnerRoster(&roster_);
    game.AddListener(&listener);
    SetBattleStarter(nullptr);
    BuildGalaxy(1, {});
    TestOwner& a = AddOwner(false);
    TestOwner& b = AddOwner(false);
    Fleet& fleet = ArmedFleet(a, Point(100, 100));
    Fleet& target = ArmedFleet(b, Point(140, 100));
    SetOnly(a, b, 0);
    fleet.SetAutoEngage(1);
    Order(target, Point(400, 100));
    for (int tick = 0; tick < 5; ++tick) SectorAt(0).Turn();
    ASSERT_EQ(listener.meetings.size(), 1u);
    EXPECT_EQ(listener.meetings[0].attacker, &fleet);
    EXPECT_EQ(listener.meetings[0].defender, &target);
    EXPECT_FALSE(target.HasOrders());
    EXPECT_EQ(fleet.GetAutoEngage(), 0);
}

// A battle that ends at once can take a fleet the sector's walk has not reached yet; the walk
// skips it and goes on with the fleets after it.
TEST_F(FleetMovementTest, SectorTurnSkipsAFleetLostWhileAnotherMoves) {
    class SuddenBattle : public BattleStarter {
    public:
        void StartFleetBattle(Fleet& /*attacker*/, Fleet& defender) override { defender.GetOwner()->DeleteFleet(defender); }
        void StartPlanetBattle(Fleet& /*attacker*/, Planet& /*planet*/) override {}
    } battle;
    SetBattleStarter(&battle);
    BuildGalaxy(1, {});
    TestOwner& a = AddOwner(false);
    TestOwner& b = AddOwner(false);
    // New fleets go to the head of the sector's list: attacker, defender, bystander.
    Fleet& bystander = ArmedFleet(b, Point(300, 300));
    Fleet& defender = ArmedFleet(b, Point(140, 100));
    Fleet& attacker = ArmedFleet(a, Point(100, 100));
    SetOnly(a, b, 0);
    Order(attacker, &defender);
    Order(bystander, Point(400, 300));
    SectorAt(0).Turn();
    EXPECT_EQ(b.fleetsDeleted, 1);
    EXPECT_EQ(attacker.GetNextInSector(), &bystander);
    EXPECT_EQ(bystander.GetPosition(), Point(316, 300));
}

// Sectors take their turns in index order and a jumping fleet joins the head of the new
// sector's list, so a jump into a higher-numbered sector moves the fleet again in the same
// tick; a jump into a lower-numbered one does not.
TEST_F(FleetMovementTest, JumpIntoAHigherNumberedSectorMovesTheFleetTwiceThatTick) {
    struct Case {
        int32_t from, to;
        int32_t moves;  // beyond the twin wormhole, in ticks' worth of speed
    };
    const Case cases[] = {{0, 1, 2}, {1, 0, 1}};
    BuildGalaxy(2, {{0, 1}});
    TestOwner& owner = AddOwner(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        Wormhole& wormhole = *SectorAt(c.from).GetWormhole(0);
        Fleet& fleet = owner.MakeFleet(&SectorAt(c.from).GetStar());
        fleet.AddShip(MakeShip({kEngine, kLongRange}), false);
        ASSERT_GT(fleet.GetSpeed(), 0.0);
        fleet.StopOrbiting();
        fleet.SetPosition(wormhole.GetPosition());
        Order(fleet, &wormhole);
        Order(fleet, Sector::kStarPosition);
        for (int32_t i = 0; i < universe_->GetSectorCount(); ++i) SectorAt(i).Turn();
        EXPECT_EQ(universe_->FindSectorOf(&fleet), &SectorAt(c.to));
        EXPECT_NEAR(GetDistance(fleet.GetPosition(), wormhole.GetTwin()->GetPosition()), c.moves * fleet.GetSpeed(), 1.5);
    }
}

}  // namespace
}  // namespace unitest
