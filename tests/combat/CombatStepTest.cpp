// The step loop: the cadence of its passes, the controllers, the end test with its stand-off, and
// auto-resolve.
#include "CombatFixture.h"

#include "combat/CombatController.h"
#include "combat/GameCombats.h"
#include "foundation/Report.h"
#include "universe/CourseNode.h"

namespace combattest {
namespace {

using shiptest::kEngine;
using shiptest::kLaser;

class CombatStepTest : public CombatTest {
protected:
    // Armed fleets never fight to the end yet, so a displayed battle between them runs on.
    Fleet& Armed(int32_t owner, int32_t hull = 2, int32_t count = 1) {
        return MakeFleet(Owner(owner), Point(100, 100), hull, count, {kEngine, kLaser});
    }
};

TEST_F(CombatStepTest, PassesAndControllersRunAtTheirSteps) {
    MakeOwners(4, 1);  // owner 0 human, 1..3 computers
    Combat battle;
    battle.AddFleet(Armed(0), Combat::kLeftSide);
    battle.AddFleet(Armed(3), Combat::kRightSide);
    auto& recorder = battle.Adopt(std::make_unique<RecordingUnit>(battle, 1, Point(1500, 1500)));
    battle.AddOrbital(recorder);
    CombatController* controller = battle.GetController(3);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(battle.GetController(0), nullptr);
    std::vector<int32_t> controllerSteps;
    for (int32_t step = 0; step < 70; ++step) {
        const int32_t calls = controller->GetCalls();
        ASSERT_FALSE(battle.Step()) << step;
        if (controller->GetCalls() != calls) controllerSteps.push_back(step);
        // The controller sits out its first three runs: steps 3, 23 and 43.
        if (step < 63) {
            ASSERT_EQ(ShipsOf(battle, 3).front()->GetOrderState(), CombatShip::kIdle) << step;
        }
    }
    EXPECT_EQ(controllerSteps, (std::vector<int32_t>{3, 23, 43, 63}));
    EXPECT_EQ(ShipsOf(battle, 3).front()->GetOrderState(), CombatShip::kAttackUnit);
    EXPECT_EQ(ShipsOf(battle, 3).front()->GetOrderedTarget(), ShipsOf(battle, 0).front());
    // Steps 0, 10, ..., 60 of 70 select targets; every fifth step runs fire control.
    EXPECT_EQ(recorder.selections, (std::vector<int32_t>{0, 10, 0, 10, 0, 10, 0}));
    ASSERT_EQ(recorder.fireControls.size(), 14u);
    EXPECT_EQ(std::vector<int32_t>(recorder.fireControls.begin(), recorder.fireControls.begin() + 5),
              (std::vector<int32_t>{0, 5, 10, 15, 0}));
    EXPECT_EQ(battle.GetStepFlag(), 1);
    EXPECT_EQ(battle.GetStepCounter(), 70 % Combat::kStepCycle);
}

// Idle ships take targets by role, scouts first; targets come in enemy list order.
TEST_F(CombatStepTest, TheControllerPairsIdleShipsByRole) {
    MakeOwners(2, 0);
    Combat battle;
    Fleet& fleet = Armed(0, 2);
    for (int32_t hull : {0, 4}) {
        Ship design;
        design.SetHull(hull);
        fleet.AddShip(std::make_unique<Ship>(design), false);
    }
    battle.AddFleet(fleet, Combat::kLeftSide);
    battle.AddFleet(Armed(1, 3, 2), Combat::kRightSide);
    battle.GetController(0)->AssignNow();
    std::vector<CombatShip*> enemies = ShipsOf(battle, 1);
    for (CombatShip* ship : ShipsOf(battle, 0)) {
        SCOPED_TRACE(ship->GetHullKind());
        switch (ship->GetHullKind()) {
            case 0: EXPECT_EQ(ship->GetOrderedTarget(), enemies[0]); break;
            case 4: EXPECT_EQ(ship->GetOrderedTarget(), enemies[1]); break;
            default: EXPECT_EQ(ship->GetOrderState(), CombatShip::kIdle); break;
        }
        EXPECT_EQ(ship->GetFighterLaunch(), ship->GetHullKind() != 2);
    }
}

// Nothing can hurt anybody: the battle ends in a stand-off whether shown or resolved, every fleet
// goes free and stops hunting, and the same fleets do not fight again at the next tick.
TEST_F(CombatStepTest, UnarmedFleetsEndInAStandOff) {
    for (int32_t humans : {0, 1}) {
        SCOPED_TRACE(humans ? "displayed" : "auto-resolved");
        owners_.clear();
        roster_.owners.clear();
        roster_.local = nullptr;
        MakeOwners(2, humans);
        AtWar(Owner(0), Owner(1));
        Fleet& attacker = MakeFleet(Owner(0), Point(100, 100));
        Fleet& defender = MakeFleet(Owner(1), Point(300, 100));
        attacker.AppendOrder(std::make_unique<CourseNode>(Course(&defender)));
        attacker.SetAutoEngage(1);
        defender.SetAutoEngage(1);
        for (int32_t tick = 0; tick < 50 && !attacker.InCombat(); ++tick) SectorAt(0).Turn();
        ASSERT_TRUE(attacker.InCombat());
        Combat* battle = GetNewestCombat(*game_);
        ASSERT_NE(battle, nullptr);
        EXPECT_EQ(battle->GetHumanSides(), humans);
        EXPECT_EQ(defender.GetCombat(), battle);

        game_->StepCombat();
        EXPECT_EQ(GetNewestCombat(*game_), nullptr);
        EXPECT_FALSE(attacker.InCombat());
        EXPECT_FALSE(defender.InCombat());
        EXPECT_EQ(attacker.GetAutoEngage(), 0);
        EXPECT_EQ(defender.GetAutoEngage(), 0);
        EXPECT_EQ(SectorAt(0).GetFirstCombatMarker(), nullptr);
        for (int32_t tick = 0; tick < 5; ++tick) SectorAt(0).Turn();
        EXPECT_EQ(GetNewestCombat(*game_), nullptr);
        Owner(0).DeleteFleets();
        Owner(1).DeleteFleets();
    }
}

// Two human sides that give no orders could hurt each other but never do: once no unit has been
// hit for the quiet limit the shown battle ends in a stand-off instead of holding the clock.
TEST_F(CombatStepTest, AShownBattleWithoutHitsEndsInAStandOff) {
    MakeOwners(2, 2);
    AtWar(Owner(0), Owner(1));
    Combat battle;
    battle.AddFleet(Armed(0), Combat::kLeftSide);
    battle.AddFleet(Armed(1), Combat::kRightSide);
    ASSERT_EQ(battle.GetHumanSides(), 2);
    int32_t steps = 0;
    while (steps < 2 * Combat::kMostQuietSteps && !battle.Step()) ++steps;
    EXPECT_EQ(steps + 1, Combat::kMostQuietSteps);
    EXPECT_TRUE(battle.EndedInStandOff());
    // Damage that reaches the model starts the count again.
    Combat again;
    again.AddFleet(Armed(0), Combat::kLeftSide);
    again.AddFleet(Armed(1), Combat::kRightSide);
    for (int32_t step = 0; step < Combat::kMostQuietSteps - 1; ++step) ASSERT_FALSE(again.Step());
    again.NoteDamage();
    EXPECT_FALSE(again.Step());
    EXPECT_FALSE(again.EndedInStandOff());
}

// In auto-resolve only the ratings count: a ship whose attack cannot beat the defence, or whose
// only weapons are all-round ones, hurts nobody; a front laser wears the enemy down.
TEST_F(CombatStepTest, AutoResolveJudgesTheStandOffByTheRatings) {
    MakeOwners(2, 0);
    struct Case {
        const char* name;
        int32_t arc;
        bool armed;
    };
    for (const Case& c : {Case{"front laser", 0, true}, Case{"all-round laser only", 3, false}}) {
        SCOPED_TRACE(c.name);
        Combat battle;
        Fleet& fleet = MakeFleet(Owner(0), Point(100, 100));
        Fleet& enemy = MakeFleet(Owner(1), Point(100, 100));
        Ship design;
        design.SetHull(2);
        design.AddSystem(kLaser, c.arc);
        fleet.AddShip(std::make_unique<Ship>(design), false);
        battle.AddFleet(fleet, Combat::kLeftSide);
        battle.AddFleet(enemy, Combat::kRightSide);
        const CombatShip& armedShip = *ShipsOf(battle, 0).back();
        EXPECT_EQ(armedShip.IsArmed(true), c.armed);
        EXPECT_TRUE(armedShip.IsArmed(false));
        // Whatever the ships can do, auto-resolve ends within its bound, in one call.
        EXPECT_TRUE(battle.Step());
        EXPECT_EQ(battle.EndedInStandOff(), !c.armed);
        EXPECT_EQ(enemy.CountShips(), c.armed ? 0 : 1);
    }
}

TEST_F(CombatStepTest, TheEndTestReleasesEveryFleetOfEverySide) {
    MakeOwners(3, 3);
    Combat battle;
    Fleet& a = Armed(0);
    Fleet& b = Armed(2);
    Fleet& c = Armed(2);
    for (Fleet* fleet : {&a, &b, &c}) {
        battle.AddFleet(*fleet, fleet == &a ? Combat::kLeftSide : Combat::kRightSide);
        fleet->SetCombat(&battle);
    }
    EXPECT_FALSE(battle.CheckEnd());
    // The left side leaves: only owner 2 is left, and all three fleets go free.
    CombatShip& leaving = *ShipsOf(battle, 0).front();
    leaving.ClearFootprint();
    battle.RemoveShip(leaving);
    battle.AddRetreated(leaving);
    EXPECT_TRUE(battle.CheckEnd());
    EXPECT_FALSE(battle.EndedInStandOff());
    for (Fleet* fleet : {&a, &b, &c}) EXPECT_FALSE(fleet->InCombat());
}

// While a battle runs the strategic ticks wait; a fleet that meets forces already fighting joins
// their battle instead of starting a second one.
TEST_F(CombatStepTest, AFleetMeetingAFleetInBattleJoinsThatBattle) {
    MakeOwners(3, 1);
    AtWar(Owner(0), Owner(1));
    AtWar(Owner(2), Owner(1));
    Fleet& defender = Armed(1);
    defender.SetPosition(Point(300, 100));
    Fleet& first = Armed(0);
    first.SetPosition(Point(200, 100));  // arrives first and starts the battle
    Fleet& second = Armed(2);
    second.SetPosition(Point(300, 300));
    first.AppendOrder(std::make_unique<CourseNode>(Course(&defender)));
    second.AppendOrder(std::make_unique<CourseNode>(Course(&defender)));
    for (int32_t tick = 0; tick < 50 && !(first.InCombat() && second.InCombat()); ++tick) SectorAt(0).Turn();
    ASSERT_EQ(GetCombats(*game_).size(), 1u);
    Combat& battle = *GetNewestCombat(*game_);
    EXPECT_EQ(first.GetCombat(), &battle);
    EXPECT_EQ(second.GetCombat(), &battle);
    EXPECT_EQ(battle.GetSideOf(1), Combat::kLeftSide);
    EXPECT_EQ(battle.GetSideOf(0), Combat::kRightSide);
    EXPECT_EQ(battle.GetSideOf(2), Combat::kBottomSide);
    EXPECT_EQ(battle.GetShips(2).Count(), 1);
}

}  // namespace
}  // namespace combattest
