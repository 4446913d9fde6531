// The battle record: keys, per-owner lists, look-ups and the weapon count.
#include "CombatFixture.h"

#include "foundation/Report.h"

namespace combattest {
namespace {

class CombatRegistryTest : public CombatTest {};

TEST_F(CombatRegistryTest, BattleKeysAndUnitIdsCountFromZeroInEveryGame) {
    MakeOwners(1, 1);
    Fleet& fleet = MakeFleet(Owner(0), Point(100, 100), 2, 2);
    {
        Combat first;
        Combat second;
        EXPECT_EQ(first.GetKey(), 0);
        EXPECT_EQ(second.GetKey(), 1);
        first.AddFleet(fleet, Combat::kLeftSide);
        std::vector<int32_t> ids;
        for (CombatShip* ship : ShipsOf(first, 0)) ids.push_back(ship->GetId());
        EXPECT_EQ(ids, (std::vector<int32_t>{1, 0}));  // newest first
    }
    ResetGameCounters();
    Combat again;
    EXPECT_EQ(again.GetKey(), 0);
    EXPECT_EQ(GetRetreatCounter(), 1);
}

TEST_F(CombatRegistryTest, EnemyListsLeaveOutOnlyTheAskingOwner) {
    MakeOwners(3, 3);
    // Allies are enemies too: treaties play no part inside a battle.
    Owner(1).SetTreaty(Owner(2), 4, 1);
    Combat battle;
    for (int32_t i = 0; i < 3; ++i) battle.AddFleet(MakeFleet(Owner(i), Point(100, 100 + i)), i);
    const Combat::EnemyLists enemies = battle.GetEnemyShips(2);
    for (int32_t owner = 0; owner < Combat::kOwners; ++owner) {
        if (owner == 2) {
            EXPECT_EQ(enemies[owner], nullptr);
        } else {
            EXPECT_EQ(enemies[owner], &battle.GetShips(owner)) << owner;
        }
    }
    EXPECT_EQ(enemies[1]->Count(), 1);
}

// Owners are searched in index order, and within one owner ships come before orbitals.
TEST_F(CombatRegistryTest, FindUnitAtPrefersTheLowerOwnerThenShipsOverOrbitals) {
    MakeOwners(6, 6);
    Combat battle;
    battle.AddFleet(MakeFleet(Owner(5), Point(100, 100)), Combat::kLeftSide);
    CombatShip& ship = *ShipsOf(battle, 5).front();
    const DPoint spot = ship.GetExactPosition();
    auto& orbital = battle.Adopt(std::make_unique<RecordingUnit>(battle, 1, ship.GetPosition(), 30));
    battle.AddOrbital(orbital);
    EXPECT_EQ(battle.FindUnitAt(spot), &orbital);

    auto& own = battle.Adopt(std::make_unique<RecordingUnit>(battle, 5, ship.GetPosition(), 30));
    battle.RemoveOrbital(orbital);
    battle.AddOrbital(own);
    EXPECT_EQ(battle.FindUnitAt(spot), &ship);
    EXPECT_EQ(battle.FindUnitAt(DPoint(2999.0, 2999.0)), nullptr);
    EXPECT_EQ(battle.FindShipById(ship.GetId()), &ship);
    EXPECT_EQ(battle.FindShipById(own.GetId()), nullptr);
    EXPECT_EQ(battle.FindOrbitalById(own.GetId()), &own);
}

TEST_F(CombatRegistryTest, WeaponsInFlightAreCountedByKindAndShooter) {
    MakeOwners(4, 4);
    Combat battle;
    battle.AddFleet(MakeFleet(Owner(3), Point(100, 100)), Combat::kLeftSide);
    CombatShip& shooter = *ShipsOf(battle, 3).front();
    auto& missile = battle.Adopt(std::make_unique<RecordingUnit>(battle, 3, Point(10, 10)));
    missile.guided = true;
    auto& beam = battle.Adopt(std::make_unique<RecordingUnit>(battle, 3, Point(10, 10)));
    battle.AddWeapon(shooter, missile);
    battle.AddWeapon(shooter, beam);
    EXPECT_EQ(battle.GetGuidedWeapons(3).GetFirst(), &missile);
    EXPECT_EQ(battle.GetUnguidedWeapons(3).GetFirst(), &beam);
    EXPECT_EQ(battle.GetWeaponsCreated(), 2);
    battle.RemoveWeapon(missile);
    EXPECT_EQ(battle.GetWeaponsCreated(), 1);
    EXPECT_TRUE(battle.GetGuidedWeapons(3).IsEmpty());
    // A unit that is not in its list changes nothing and is reported.
    EXPECT_FALSE(battle.RemoveWeapon(missile));
    EXPECT_EQ(battle.GetWeaponsCreated(), 1);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
}

// A unit taken out during a walk is skipped and stays alive until the step is over.
TEST_F(CombatRegistryTest, AUnitDiscardedDuringAPassIsSkippedAndDeletedAfterTheStep) {
    MakeOwners(2, 2);
    Combat battle;
    class Remover : public RecordingUnit {
    public:
        using RecordingUnit::RecordingUnit;
        void FireControl() override {
            RecordingUnit::FireControl();
            if (victim) GetCombat().Discard(*victim);
        }
        CombatObject* victim = nullptr;
    };
    auto& victim = battle.Adopt(std::make_unique<RecordingUnit>(battle, 0, Point(10, 10)));
    auto& remover = battle.Adopt(std::make_unique<Remover>(battle, 0, Point(10, 10)));
    battle.AddOrbital(victim);
    battle.AddOrbital(remover);  // walked first
    remover.victim = &victim;
    battle.AddFleet(MakeFleet(Owner(1), Point(100, 100), 2, 1, {shiptest::kEngine, shiptest::kLaser}), 0);
    battle.AddFleet(MakeFleet(Owner(0), Point(100, 100), 2, 1, {shiptest::kEngine, shiptest::kLaser}), 2);
    const int32_t units = battle.CountUnits();
    EXPECT_FALSE(battle.Step());
    EXPECT_EQ(remover.fireControls.size(), 1u);
    EXPECT_EQ(battle.CountUnits(), units - 1);
    EXPECT_EQ(battle.GetOrbitals(0).Count(), 1);
}

}  // namespace
}  // namespace combattest
