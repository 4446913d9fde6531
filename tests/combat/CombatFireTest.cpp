// Ship units at war: arcs and fire control, salvos and their hit tests, shields, component and
// hull damage, mines, destruction with its experience, and auto-resolve's damage.
#include "CombatFixture.h"

#include <cmath>

#include "combat/CombatEffect.h"
#include "combat/CombatWeapon.h"
#include "rules/T_Weapon.h"
#include "foundation/CommandListener.h"
#include "foundation/Geometry.h"
#include "foundation/HullResource.h"
#include "foundation/Report.h"
#include "foundation/Techres.h"

namespace combattest {
namespace {

using shiptest::kDefense;
using shiptest::kEngine;
using shiptest::kLaser;
using shiptest::kMissile;
using shiptest::kPointDefence;
using shiptest::kShield;

const T_Weapon& WeaponTech(int32_t number) { return *dynamic_cast<T_Weapon*>(GetTech(number)); }

class CombatFireTest : public CombatTest {
protected:
    // One ship of owner 0 on the left against one of owner 1 on the right, both human so that
    // nothing moves on its own.
    std::pair<CombatShip*, CombatShip*> Duel(Combat& battle, int32_t hull, std::initializer_list<int32_t> techs,
                                             int32_t enemyHull = 2,
                                             std::initializer_list<int32_t> enemyTechs = {kEngine}) {
        if (owners_.empty()) MakeOwners(2, 2);
        battle.AddFleet(MakeFleet(Owner(0), Point(100, 100), hull, 1, techs), Combat::kLeftSide);
        battle.AddFleet(MakeFleet(Owner(1), Point(100, 100), enemyHull, 1, enemyTechs), Combat::kRightSide);
        return {ShipsOf(battle, 0).front(), ShipsOf(battle, 1).front()};
    }
    static void Teleport(CombatShip& ship, const Point& to, double heading = 0.0) {
        ship.ClearFootprint();
        ship.SetPosition(to);
        ship.SetHeading(heading);
        ship.MarkFootprint();
    }
    // A salvo of the weapon from the shooter at the target, registered like a ship's.
    static CombatWeapon& Salvo(Combat& battle, int32_t tech, CombatObject& shooter, CombatObject& target, int32_t count,
                               int32_t bonus = 0, int32_t strength = 100) {
        auto& salvo = battle.Adopt(std::make_unique<CombatWeapon>(battle, WeaponTech(tech), &shooter, count, bonus,
                                                                  shooter.GetExactPosition(), target, strength, false));
        battle.AddWeapon(shooter, salvo);
        return salvo;
    }
    // Hands the salvo to the target as its hit test would.
    static void Land(Combat& battle, CombatWeapon& salvo, CombatObject& target) {
        battle.RemoveWeapon(salvo);
        target.AddHit(salvo);
    }
    // Weapons come into a battle reloading.
    static void MakeReady(CombatShip& ship) {
        for (Shipsys* system = ship.GetShip()->GetWeapons(); system; system = system->GetNext()) {
            while (system->GetReloadCounter() > 0) system->CountDownReload();
        }
    }
    static int32_t SystemDamage(const Ship& ship) {
        double damage = 0.0;
        for (int kind = 0; kind < Ship::kSystemKindCount; ++kind) {
            for (Shipsys* system = ship.GetSystems(kind); system; system = system->GetNext()) damage += system->GetDamage();
        }
        return static_cast<int32_t>(damage);
    }
};

TEST_F(CombatFireTest, TargetsFallIntoArcSectorsByBearing) {
    Combat battle;
    auto [ship, enemy] = Duel(battle, 2, {kEngine});
    Teleport(*ship, Point(1500, 1500), 90.0);
    const struct {
        double bearing;  // relative to the heading, clockwise on the display
        int32_t sector;
    } cases[] = {{0, 0},     {29.5, 0},  {30.5, 1},  {90, 1},    {149.5, 1}, {150.5, 3}, {200, 3},
                 {239.5, 3}, {240.5, 2}, {300, 2},   {329.5, 2}, {330.5, 0}, {359, 0}};
    for (const auto& c : cases) {
        const double radians = DegreesToRadians(90.0 + c.bearing);
        RecordingUnit unit(battle, 1, Point(1500 + RoundToInt(std::cos(radians) * 1000), 1500 + RoundToInt(std::sin(radians) * 1000)));
        EXPECT_EQ(ship->FireArc(unit), c.sector) << c.bearing;
    }
}

TEST_F(CombatFireTest, ShotsPerRequestAreTheDiameterOverFourteen) {
    const int32_t expected[kHullKindCount] = {2, 3, 5, 4, 6, 6};
    for (int32_t hull = 0; hull < kHullKindCount; ++hull) {
        Combat battle;
        auto [ship, enemy] = Duel(battle, hull, {kEngine});
        EXPECT_EQ(ship->GetShotsPerRequest(), expected[hull]) << hull;
    }
}

// A hull-4 ship asks for 6 shots; a laser of 3 units has 3 ready, fires them and reloads.
TEST_F(CombatFireTest, AWeaponFiresTheShotsItHasReadyAndReloads) {
    Combat battle;
    auto [ship, enemy] = Duel(battle, 4, {kEngine, kLaser, kLaser, kLaser});
    Shipsys& laser = *ship->GetShip()->GetWeapons();
    ASSERT_EQ(laser.GetCount(), 3);
    EXPECT_FALSE(laser.IsReady()) << "weapons come into a battle reloading";
    ship->Fire(laser, *enemy, -1);
    EXPECT_EQ(battle.GetUnguidedWeapons(0).Count(), 0);
    MakeReady(*ship);
    ship->Fire(laser, *enemy, -1);
    ASSERT_EQ(battle.GetUnguidedWeapons(0).Count(), 1);
    const auto& salvo = static_cast<const CombatWeapon&>(*battle.GetUnguidedWeapons(0).GetFirst());
    EXPECT_EQ(salvo.GetCount(), 3);
    EXPECT_EQ(salvo.GetStrength(), 100);
    EXPECT_EQ(salvo.GetShooter(), ship);
    EXPECT_EQ(salvo.GetTarget(), enemy);
    EXPECT_EQ(laser.GetReloadCounter(), WeaponTech(kLaser).GetReloadTime());
    EXPECT_EQ(battle.GetWeaponsCreated(), 1);
    ship->Fire(laser, *enemy, -1);
    EXPECT_EQ(battle.GetUnguidedWeapons(0).Count(), 1) << "a reloading weapon fires nothing";
}

// A salvo at a planet's building is one shot of the whole strength: 3 shots at level 100 carry
// 300, not the 44 an 8-bit field would keep.
TEST_F(CombatFireTest, ASalvoAtABuildingCarriesShotsTimesLevel) {
    class Building : public RecordingUnit {
    public:
        using RecordingUnit::RecordingUnit;
        bool IsPlanetUnit() const override { return true; }
    };
    Combat battle;
    auto [ship, enemy] = Duel(battle, 1, {kEngine, kLaser, kLaser, kLaser});
    Building building(battle, 1, Point(1500, 1500));
    Shipsys& laser = *ship->GetShip()->GetWeapons();
    MakeReady(*ship);
    ship->Fire(laser, building, -1);
    const auto& salvo = static_cast<const CombatWeapon&>(*battle.GetUnguidedWeapons(0).GetFirst());
    EXPECT_EQ(salvo.GetCount(), 1);
    EXPECT_EQ(salvo.GetStrength(), 300);
    EXPECT_EQ(salvo.Damage(), 30);
    // The attack bonus counts once per shot, a negative one only once.
    const int32_t attack = ship->GetAttackRating();
    EXPECT_EQ(salvo.GetAccuracy(), WeaponTech(kLaser).GetAccuracy() + (attack < 0 ? attack : 3 * attack));
    battle.RemoveWeapon(const_cast<CombatWeapon&>(salvo));
}

// Accuracy 60 against evasion 30 gives a chance of 80: each shot hits on a roll below 80, and a
// salvo none of whose shots hit answers -1.
TEST_F(CombatFireTest, TheHitTestRollsOncePerShotAgainstTheChance) {
    Combat battle;
    // Hull 3 (evasion 0) with a veteran crew (+30) and no engine: evasion 30.
    auto [ship, enemy] = Duel(battle, 2, {kEngine}, 3, {});
    enemy->GetShip()->SetExperienceLevel(6);
    ASSERT_EQ(enemy->GetDefenceRating() * 2 - enemy->GetShip()->GetSystemDefense(), 30);
    auto& salvo = Salvo(battle, kLaser, *ship, *enemy, 4, 60 - WeaponTech(kLaser).GetAccuracy());
    ASSERT_EQ(salvo.GetAccuracy(), 60);
    // Not there yet.
    EXPECT_EQ(enemy->HitsFrom(salvo), 0);
    salvo.SetExactPosition(enemy->GetExactPosition());
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u}) {
        SeedRandom(seed);
        const std::vector<int32_t> rolls = PeekRolls({100, 100, 100, 100});
        int16_t expected = 0;
        for (int32_t roll : rolls) expected += roll < 80 ? 1 : 0;
        const int32_t before = GetRollCounter();
        EXPECT_EQ(enemy->HitsFrom(salvo), expected > 0 ? expected : -1) << seed;
        EXPECT_EQ(GetRollCounter() - before, 4);
    }
    // A guided salvo's chance is 100 - system defence + homing, and evasion plays no part: a
    // missile of homing 20 at a ship of defence 15 cannot miss.
    Combat second;
    auto [hunter, prey] = Duel(second, 2, {kEngine}, 2, {kEngine, kDefense});
    auto& missile = Salvo(second, kMissile, *hunter, *prey, 1);
    missile.SetExactPosition(prey->GetExactPosition());
    SeedSoThat(100, [](int32_t roll) { return roll == 99; });
    const int32_t before = GetRollCounter();
    EXPECT_EQ(prey->HitsFrom(missile), 1);
    EXPECT_EQ(GetRollCounter() - before, 1);
}

// The shield meets unguided salvos only; a missile passes it.
TEST_F(CombatFireTest, OnlyUnguidedSalvosMeetTheShield) {
    struct Case {
        const char* name;
        int32_t tech;
        int32_t count;
        double hullLoss;
        bool flash;
    };
    const Case cases[] = {
        {"a laser of 30 is held by the shield", kLaser, 3, 0.0, true},
        {"a missile of 30 passes it", kMissile, 1, 30.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Combat battle;
        auto [ship, enemy] = Duel(battle, 2, {kEngine}, 2, {kEngine, kShield});
        auto& salvo = Salvo(battle, c.tech, *ship, *enemy, c.count);
        ASSERT_EQ(salvo.Damage(), 30);
        const double before = enemy->GetShip()->GetStructure();
        Land(battle, salvo, *enemy);
        enemy->Act();
        EXPECT_DOUBLE_EQ(before - enemy->GetShip()->GetStructure(), c.hullLoss);
        EXPECT_EQ(enemy->GetShip()->GetHeldShieldDamage(), c.flash ? 30 : 0);
        EXPECT_TRUE(enemy->GetIncomingHits().IsEmpty());
        EXPECT_TRUE(salvo.IsDestroyed());
        EXPECT_TRUE(battle.GetDestroyed().Holds(salvo));
        int32_t flashes = 0;
        int32_t hullHits = 0;
        for (const UnitList* list : {&battle.GetEffects(), &battle.GetLateEffects()}) {
            for (CombatObject* unit = list->GetFirst(); unit; unit = unit->GetNext()) {
                const auto& effect = static_cast<const CombatEffect&>(*unit);
                flashes += effect.GetKind() >= CombatEffect::kFirstShieldFlash ? 1 : 0;
                hullHits += effect.GetKind() == CombatEffect::kHullHit ? 1 : 0;
                EXPECT_EQ(effect.GetFollowed(), enemy);
            }
        }
        EXPECT_EQ(flashes, c.flash ? 1 : 0);
        EXPECT_EQ(hullHits, c.hullLoss > 0.0 ? 1 : 0);
    }
}

// One hit in twenty also strikes a component; the hull takes the damage either way.
TEST_F(CombatFireTest, OneHitInTwentyDamagesAComponent) {
    for (bool component : {true, false}) {
        SCOPED_TRACE(component ? "roll 0" : "any other roll");
        Combat battle;
        auto [ship, enemy] = Duel(battle, 2, {kEngine}, 2, {kEngine, kDefense});
        auto& salvo = Salvo(battle, kMissile, *ship, *enemy, 1);
        const double before = enemy->GetShip()->GetStructure();
        SeedSoThat(20, [component](int32_t roll) { return (roll == 0) == component; });
        Land(battle, salvo, *enemy);
        enemy->Act();
        EXPECT_DOUBLE_EQ(before - enemy->GetShip()->GetStructure(), 30.0);
        EXPECT_EQ(SystemDamage(*enemy->GetShip()) > 0, component);
    }
}

// Auto-resolve deals 120 points as 50, 50 and 20, a roll each; a chunk whose roll is 0 strikes
// a component instead of the hull. When the first chunk destroys the ship the rest are dropped.
TEST_F(CombatFireTest, AutoResolveDamageComesInChunksOfFifty) {
    {
        Combat battle;
        auto [ship, enemy] = Duel(battle, 2, {kEngine});
        SeedRandom(5);
        const std::vector<int32_t> rolls = PeekRolls({20, 20, 20});
        ASSERT_TRUE(std::find(rolls.begin(), rolls.end(), 0) == rolls.end()) << "a seed without component hits";
        const double before = enemy->GetShip()->GetStructure();
        const int32_t draws = GetRollCounter();
        enemy->AutoTakeDamage(120);
        EXPECT_DOUBLE_EQ(before - enemy->GetShip()->GetStructure(), 120.0);
        EXPECT_EQ(GetRollCounter() - draws, 3);
    }
    {
        Combat battle;
        auto [ship, enemy] = Duel(battle, 0, {kEngine}, 0);
        Fleet* fleet = enemy->GetFleet();
        enemy->GetShip()->TakeDamage(enemy->GetShip()->GetStructure() - 40.0);
        SeedSoThat(20, [](int32_t roll) { return roll != 0; });
        const int32_t draws = GetRollCounter();
        enemy->AutoTakeDamage(120);
        EXPECT_EQ(GetRollCounter() - draws, 1);
        EXPECT_TRUE(enemy->IsDestroyed());
        EXPECT_EQ(fleet->CountShips(), 0);
    }
}

// A ship that comes within three quarters of its diameter of two enemy mines in one step sets
// off both and takes 50 from each; its own owner's mines and mines farther off stay.
TEST_F(CombatFireTest, AShipTouchingTwoMinesTakesFiftyFromEach) {
    Combat battle;
    auto [ship, enemy] = Duel(battle, 2, {kEngine});
    Teleport(*ship, Point(1500, 1500));
    const int32_t contact = ship->GetDiameter() * 3 / 4;  // 52
    auto& first = battle.Adopt(std::make_unique<StubMine>(battle, 1, Point(1500 + contact - 1, 1500)));
    auto& second = battle.Adopt(std::make_unique<StubMine>(battle, 1, Point(1500, 1500 - 20)));
    auto& far = battle.Adopt(std::make_unique<StubMine>(battle, 1, Point(1500 + contact, 1500)));
    auto& own = battle.Adopt(std::make_unique<StubMine>(battle, 0, Point(1500, 1500)));
    for (StubMine* mine : {&first, &second, &far, &own}) battle.AddMine(*mine);
    const double before = ship->GetShip()->GetStructure();
    ship->Act();
    EXPECT_EQ(first.explosions, 1);
    EXPECT_EQ(second.explosions, 1);
    EXPECT_EQ(far.explosions, 0);
    EXPECT_EQ(own.explosions, 0);
    EXPECT_DOUBLE_EQ(before - ship->GetShip()->GetStructure(), 100.0);
}

// The hit that destroys a ship credits its shooter with a tenth of the maximum structure; a
// second destroying salvo in the same step finds the ship gone and does nothing.
TEST_F(CombatFireTest, TheDestroyingHitCreditsItsShooterOnce) {
    MakeOwners(2, 2);
    Combat battle;
    battle.AddFleet(MakeFleet(Owner(0), Point(100, 100), 2, 2, {kEngine}), Combat::kLeftSide);
    Fleet& victimFleet = MakeFleet(Owner(1), Point(100, 100), 3, 1, {kEngine});
    battle.AddFleet(victimFleet, Combat::kRightSide);
    CombatShip& a = *ShipsOf(battle, 0)[0];
    CombatShip& b = *ShipsOf(battle, 0)[1];
    CombatShip& victim = *ShipsOf(battle, 1).front();
    victim.GetShip()->TakeDamage(victim.GetShip()->GetStructure() - 10.0);
    const int32_t credit = static_cast<int32_t>(victim.GetShip()->GetMaxStructure() / 10);
    class Removals : public CommandListener {
    public:
        void OnCommand(int32_t message, void*) override { count += message == Combat::kShipRemovedEvent; }
        int count = 0;
    } removals;
    battle.AddListener(&removals);
    auto& fromA = Salvo(battle, kMissile, a, victim, 1);
    auto& fromB = Salvo(battle, kMissile, b, victim, 1);
    // Incoming hits run newest first: b's salvo lands first.
    Land(battle, fromA, victim);
    Land(battle, fromB, victim);
    victim.Act();
    EXPECT_TRUE(victim.IsDestroyed());
    EXPECT_EQ(victim.GetShip(), nullptr);
    EXPECT_EQ(victimFleet.CountShips(), 0);
    EXPECT_FALSE(victimFleet.InCombat()) << "an emptied fleet leaves the battle";
    EXPECT_EQ(b.GetShip()->GetExperience(), credit);
    EXPECT_EQ(a.GetShip()->GetExperience(), 0);
    EXPECT_EQ(removals.count, 1);
    EXPECT_TRUE(battle.GetDestroyed().Holds(victim));
    EXPECT_TRUE(fromA.IsDestroyed());
    EXPECT_TRUE(fromB.IsDestroyed());
    EXPECT_EQ(victim.GetOwnerIndex(), 1) << "a destroyed unit still answers for its owner";
    // Three post passes later the unit is gone; the salvos aimed at it let go of it first.
    for (int32_t pass = 0; pass < 3; ++pass) victim.PostStep();
    EXPECT_FALSE(victim.IsListed());
    battle.RemoveListener(&removals);
}

// Fire control takes the ordered target in its arc first, then the nearest target in each ready
// arc; a target behind the ship is for all-round weapons only, within 200.
TEST_F(CombatFireTest, FireControlFiresEachArcAtItsOwnTarget) {
    struct Case {
        const char* name;
        int32_t arc;       // of the one laser
        double bearing;    // of the target from the ship
        double distance;
        bool fires;
    };
    const Case cases[] = {
        {"front laser, target ahead", 0, 0.0, 150.0, true},
        {"front laser, target beyond its reach", 0, 0.0, 650.0, false},
        {"front laser, target to the right", 0, 90.0, 150.0, false},
        {"right laser, target to the right", 1, 90.0, 150.0, true},
        {"left laser, target to the left", 2, 270.0, 150.0, true},
        {"front laser, target behind", 0, 200.0, 150.0, false},
        {"all-round laser, target behind", 3, 200.0, 150.0, true},
        {"all-round laser, target behind beyond 200", 3, 200.0, 250.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeOwners(owners_.empty() ? 2 : 0, 2);
        Combat battle;
        Fleet& fleet = MakeFleet(Owner(0), Point(100, 100), 2, 0, {});
        Ship design;
        design.SetHull(2);
        design.AddSystem(kEngine, Shipsys::kNoArc);
        design.AddSystem(shiptest::kFireControl, Shipsys::kNoArc);
        design.AddSystem(kLaser, c.arc);
        fleet.AddShip(std::make_unique<Ship>(design), false);
        battle.AddFleet(fleet, Combat::kLeftSide);
        battle.AddFleet(MakeFleet(Owner(1), Point(100, 100), 0, 1, {kEngine}), Combat::kRightSide);
        CombatShip& ship = *ShipsOf(battle, 0).front();
        ASSERT_NE(ship.GetShip()->GetWeapons(), nullptr);
        CombatShip& enemy = *ShipsOf(battle, 1).front();
        Teleport(ship, Point(1500, 1500), 0.0);
        const double radians = DegreesToRadians(c.bearing);
        Teleport(enemy, Point(1500 + RoundToInt(std::cos(radians) * c.distance), 1500 + RoundToInt(std::sin(radians) * c.distance)));
        ship.SelectTargets();
        ASSERT_EQ(ship.GetTargets().size(), 1u);
        MakeReady(ship);
        ship.FireControl();
        EXPECT_EQ(battle.GetUnguidedWeapons(0).Count(), c.fires ? 1 : 0);
        EXPECT_EQ(ship.IsArcReady(c.arc), true);
    }
}

// Point defence aims at the enemy missile within 200 that would do the most damage, and at
// nothing else.
TEST_F(CombatFireTest, PointDefenceShootsTheWorstMissileNearby) {
    Combat battle;
    auto [ship, enemy] = Duel(battle, 2, {kEngine, kPointDefence}, 2, {kEngine, kMissile});
    Teleport(*ship, Point(1500, 1500));
    Teleport(*enemy, Point(1900, 1500));
    MakeReady(*ship);
    auto& weak = Salvo(battle, kMissile, *enemy, *ship, 1);
    auto& strong = Salvo(battle, kMissile, *enemy, *ship, 2);
    auto& distant = Salvo(battle, kMissile, *enemy, *ship, 3);
    weak.SetExactPosition(DPoint(1600, 1500));
    strong.SetExactPosition(DPoint(1650, 1500));
    distant.SetExactPosition(DPoint(1750, 1500));
    ship->FireControl();
    ASSERT_EQ(battle.GetUnguidedWeapons(0).Count(), 1);
    const auto& shot = static_cast<const CombatWeapon&>(*battle.GetUnguidedWeapons(0).GetFirst());
    EXPECT_EQ(shot.GetTarget(), &strong);
    for (CombatWeapon* salvo : {&weak, &strong, &distant}) battle.RemoveWeapon(*salvo);
}

// A missile of three shots with 5 structure each loses one shot to a hit of 10: extra damage is
// lost. The last shot down ends the salvo.
TEST_F(CombatFireTest, PointDefenceDestroysOneShotPerHit) {
    Combat battle;
    auto [ship, enemy] = Duel(battle, 2, {kEngine}, 2, {kEngine});
    auto& missile = Salvo(battle, kMissile, *enemy, *ship, 3);
    auto& defence = Salvo(battle, kPointDefence, *ship, missile, 1);
    ASSERT_EQ(defence.Damage(), 10);
    missile.SetExactPosition(DPoint(defence.GetPosition().x + 9.0, defence.GetPosition().y));
    EXPECT_EQ(missile.HitsFrom(defence), 1);
    Land(battle, defence, missile);
    missile.Act();
    EXPECT_EQ(missile.GetCount(), 2);
    EXPECT_EQ(missile.GetStructure(), WeaponTech(kMissile).GetMissileStructure());
    EXPECT_FALSE(missile.IsDestroyed());
    EXPECT_TRUE(defence.IsDestroyed());
    ASSERT_EQ(battle.GetEffects().Count(), 1);
    EXPECT_EQ(static_cast<const CombatEffect&>(*battle.GetEffects().GetFirst()).GetKind(), CombatEffect::kShotDown);
    for (int32_t shot = 0; shot < 2; ++shot) {
        auto& more = Salvo(battle, kPointDefence, *ship, missile, 1);
        Land(battle, more, missile);
        missile.Act();
    }
    EXPECT_TRUE(missile.IsDestroyed());
    EXPECT_FALSE(battle.GetGuidedWeapons(1).Holds(missile));
}

// Damage by distance flown: the band under 200, 400 and 600, nothing from 600 on; strength and
// shot count scale it, truncated.
TEST_F(CombatFireTest, DamageFallsWithTheBandOfTheDistanceFlown) {
    Combat battle;
    auto [ship, enemy] = Duel(battle, 2, {kEngine});
    RecordingUnit far(battle, 1, Point(2900, 2900));
    far.hitAnswer = 0;
    struct Case {
        int32_t count, strength, steps;  // laser: 10 / 8 / 5, 40 a step
        int32_t damage;
    };
    const Case cases[] = {{1, 100, 0, 10}, {1, 100, 4, 10}, {1, 100, 5, 8}, {1, 100, 10, 5},
                          {1, 100, 14, 5}, {1, 100, 15, 0}, {1, 75, 0, 7},  {3, 50, 0, 15}};
    for (const Case& c : cases) {
        auto& salvo = Salvo(battle, kLaser, *ship, far, c.count, 0, c.strength);
        for (int32_t step = 0; step < c.steps; ++step) salvo.Move();
        EXPECT_DOUBLE_EQ(salvo.GetDistanceFlown(), 40.0 * c.steps);
        EXPECT_EQ(salvo.Damage(), c.damage) << c.count << " x " << c.strength << " after " << c.steps;
        battle.RemoveWeapon(salvo);
    }
}

// An unguided salvo aims where a moving target will be; at a standing one it aims at its place.
// A target fleeing as fast as the shots still gets an aim point.
TEST_F(CombatFireTest, UnguidedSalvosLeadMovingTargets) {
    Combat battle;
    auto [ship, enemy] = Duel(battle, 2, {kEngine});
    Teleport(*ship, Point(1000, 1000));
    Teleport(*enemy, Point(1400, 1000), 90.0);
    auto& still = Salvo(battle, kLaser, *ship, *enemy, 1);
    EXPECT_EQ(still.GetAim().GetPoint().x, 1400.0);
    EXPECT_EQ(still.GetAim().GetPoint().y, 1000.0);
    enemy->SetSpeed(10.0);
    auto& lead = Salvo(battle, kLaser, *ship, *enemy, 1);
    const DPoint aim = lead.GetAim().GetPoint();
    EXPECT_NEAR(aim.x, 1400.0, 1e-3);
    EXPECT_GT(aim.y, 1000.0);
    // The shots need about 10 steps for 400 units; the target covers about 100 meanwhile.
    EXPECT_NEAR(aim.y, 1110.0, 20.0);
    EXPECT_DOUBLE_EQ(lead.GetHeading(), GetAngle(ship->GetExactPosition(), aim));
    Teleport(*enemy, Point(1400, 1000), 0.0);
    enemy->SetSpeed(WeaponTech(kLaser).GetShotSpeed());
    auto& chase = Salvo(battle, kLaser, *ship, *enemy, 1);
    EXPECT_GT(chase.GetAim().GetPoint().x, 1400.0);
    for (CombatWeapon* salvo : {&still, &lead, &chase}) battle.RemoveWeapon(*salvo);
}

// A salvo of four of which two hit splits: the two go to the target as a salvo of their own, the
// other two fly on straight.
TEST_F(CombatFireTest, APartlyHittingSalvoSplits) {
    Combat battle;
    auto [ship, enemy] = Duel(battle, 2, {kEngine}, 3, {});
    enemy->GetShip()->SetExperienceLevel(6);
    auto& salvo = Salvo(battle, kLaser, *ship, *enemy, 4);
    salvo.SetExactPosition(enemy->GetExactPosition());
    const int32_t chance = salvo.GetAccuracy() - enemy->GetShip()->GetEvasion(Owner(1).GetRace()) + 50;
    ASSERT_EQ(chance, 30);
    bool found = false;
    for (uint32_t seed = 1; seed < 10000 && !found; ++seed) {
        SeedRandom(seed);
        const std::vector<int32_t> rolls = PeekRolls({100, 100, 100, 100});
        found = std::count_if(rolls.begin(), rolls.end(), [&](int32_t roll) { return roll < chance; }) == 2;
    }
    ASSERT_TRUE(found);
    salvo.Move();
    EXPECT_EQ(salvo.GetCount(), 2);
    EXPECT_TRUE(salvo.IsStraight());
    EXPECT_TRUE(battle.GetUnguidedWeapons(0).Holds(salvo));
    ASSERT_EQ(enemy->GetIncomingHits().Count(), 1);
    const auto& part = static_cast<const CombatWeapon&>(*enemy->GetIncomingHits().GetFirst());
    EXPECT_EQ(part.GetCount(), 2);
    EXPECT_EQ(part.GetShooter(), &salvo);
    EXPECT_EQ(part.GetDistanceFlown(), 0.0);
    EXPECT_EQ(battle.GetWeaponsCreated(), 1) << "the part is not registered";
    enemy->Act();
    EXPECT_TRUE(part.IsDestroyed());
}

// A salvo whose target is destroyed flies on toward the target's last place and beyond, and
// vanishes when it has flown 600 units.
TEST_F(CombatFireTest, ASalvoThatLostItsTargetFliesOnAndVanishes) {
    Combat battle;
    auto [ship, enemy] = Duel(battle, 2, {kEngine});
    RecordingUnit target(battle, 1, Point(ship->GetPosition().x + 400, ship->GetPosition().y));
    target.hitAnswer = 0;
    auto& salvo = Salvo(battle, kLaser, *ship, target, 1);
    target.Kill();
    salvo.PostStep();
    EXPECT_EQ(salvo.GetTarget(), nullptr);
    EXPECT_FALSE(salvo.GetAim().IsUnit());
    EXPECT_EQ(salvo.GetAim().GetPoint().x, target.GetPosition().x);
    int32_t steps = 0;
    while (!salvo.IsDestroyed() && steps < 100) {
        salvo.Move();
        salvo.PostStep();
        ++steps;
    }
    EXPECT_EQ(steps, 15) << "600 units at 40 a step";
    EXPECT_FALSE(battle.GetUnguidedWeapons(0).Holds(salvo));
    EXPECT_EQ(battle.GetWeaponsCreated(), 0);
}

// An effect that follows a unit goes in the next move pass once the unit is destroyed.
TEST_F(CombatFireTest, AnEffectFollowingADestroyedUnitLeavesAtTheNextMove) {
    Combat battle;
    RecordingUnit unit(battle, 0, Point(500, 500));
    auto& effect = battle.Adopt(std::make_unique<CombatEffect>(battle, CombatEffect::kHullHit, 0.0, 0.0, DPoint(3.4, -2.6), &unit));
    battle.AddEffect(effect);
    EXPECT_EQ(effect.GetPosition(), Point(503, 497));
    unit.SetPosition(Point(600, 600));
    effect.Move();
    EXPECT_EQ(effect.GetPosition(), Point(603, 597));
    unit.Kill();
    effect.Move();
    EXPECT_FALSE(effect.IsListed());
    EXPECT_EQ(effect.GetFollowed(), nullptr);
}

}  // namespace
}  // namespace combattest
