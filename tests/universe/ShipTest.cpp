/*
 * Checks ship designs and the ships built from them, from fitting components to combat, repair and
 * saved records. A design holds its components in one list for each kind, and its cost, size,
 * structure and combat values follow from the hull, the option, the crew level and the systems
 * fitted. Copying a design gives a new ship with its own systems, and reading a record gives back
 * the ship with the id it was saved with. The expected numbers rest on the hulls and technologies
 * set up by the shared test world. Many tests run a table of cases and build a fresh ship for
 * each, so that no damage or experience carries over.
 */
#include "universe/Ship.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rules/Racetmpl.h"
#include "foundation/FormatException.h"
#include "foundation/HullResource.h"
#include "foundation/MemoryStream.h"
#include "foundation/ShipRes.h"
#include "platform/null/NullServices.h"
#include "ShipWorld.h"
#include "universe/ShipResource.h"

using namespace shiptest;

namespace {

class ShipTest : public ShipWorld {};

// Two ships are compared by their saved bytes. What a record leaves out, such as hull damage and
// the combat group, does not show in such a comparison.
std::vector<uint8_t> RecordOf(const Ship& ship) {
    MemoryStream stream;
    ship.Write(stream);
    return stream.GetBytes();
}

// As the tests below show, ability 3 raises attack, ability 4 raises speed and evasion, trait 0
// makes experience count for more, and trait 5 lowers cost and raises repair.
Racetmpl SpeciesWith(int ability3, int ability4, int trait0, int trait5) {
    Racetmpl species;
    species.SetAbility(3, ability3);
    species.SetAbility(4, ability4);
    species.SetTrait(0, trait0);
    species.SetTrait(5, trait5);
    return species;
}

// The scout of the record tests: hull 1, option 2, an engine and two lasers in the front arc.
std::unique_ptr<Ship> Scout() {
    auto ship = std::make_unique<Ship>();
    ship->SetName(StringC("Scout"));
    ship->SetDesignFinished(1);
    ship->SetOption(2);
    // 150 points lie between 101 and 1000, the range of crew level 1, so the experience and the
    // level set next agree with each other.
    ship->SetExperience(150);
    ship->SetExperienceLevel(1);
    ship->SetDesignSerial(5);
    ship->SetDesignIndex(3);
    ship->SetHull(1);
    ship->AddSystem(kEngine, -1);
    ship->AddSystem(kLaser, 0);
    ship->AddSystem(kLaser, 0);
    return ship;
}

}  // namespace

TEST_F(ShipTest, BlankDesignIsANamelessEmptyHullZero) {
    Ship design;
    EXPECT_TRUE(design.GetName().EqualsText("No Name Ship"));
    EXPECT_EQ(design.GetSecondName().GetLength(), 0);
    EXPECT_EQ(design.GetHullKind(), 0);
    ASSERT_NE(design.GetHull(), nullptr);
    EXPECT_EQ(design.GetHull()->GetStructure(), 100);
    EXPECT_EQ(design.GetOption(), 0);
    EXPECT_EQ(design.CountSystems(), 0);
    EXPECT_EQ(design.GetDesignIndex(), -1);
    EXPECT_EQ(design.GetDesignSerial(), -1);
    EXPECT_EQ(design.GetCombatGroup(), -1);
    // The first object made in a test gets id 1 and raises the counter to 1. The temporary ship at
    // the end therefore gets 2.
    EXPECT_EQ(design.GetId(), 1);
    EXPECT_EQ(GetObjectCounter(), 1);
    // Hull 0 has a structure of 100 and option 0 halves it.
    EXPECT_DOUBLE_EQ(design.GetMaxStructure(), 50.0);
    EXPECT_DOUBLE_EQ(design.GetStructure(), 50.0);
    EXPECT_EQ(Ship().GetId(), 2);
}

TEST_F(ShipTest, FittingMergesListUnitsAndReplacesSingleSystems) {
    Ship design;
    // Units with the same technology and the same arc share one list record with a count, while
    // another arc gets a record of its own. Three lasers therefore make two records, with counts 2
    // and 1.
    design.AddSystem(kLaser, 0);
    design.AddSystem(kLaser, 0);
    design.AddSystem(kLaser, 1);
    const Shipsys* front = design.GetWeapons();
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->GetArc(), 0);
    EXPECT_EQ(front->GetCount(), 2);
    ASSERT_NE(front->GetNext(), nullptr);
    EXPECT_EQ(front->GetNext()->GetArc(), 1);
    EXPECT_EQ(front->GetNext()->GetCount(), 1);
    EXPECT_EQ(front->GetNext()->GetNext(), nullptr);

    // A ship holds one range component, so the second replaces the first and takes its cost and
    // size with it. What remains is 3 * 12 + 30 = 66 in cost and 3 * 2 + 2 = 8 in size.
    design.AddSystem(kShortRange, -1);
    design.AddSystem(kLongRange, -1);
    ASSERT_NE(design.GetSystems(Ship::kRange), nullptr);
    EXPECT_EQ(design.GetSystems(Ship::kRange)->GetTech()->GetId(), kLongRange);
    EXPECT_EQ(design.GetSystems(Ship::kRange)->GetNext(), nullptr);
    EXPECT_EQ(design.GetCostTotal(), 3 * 12 + 30);
    EXPECT_EQ(design.GetSizeUsed(), 3 * 2 + 2);
    EXPECT_EQ(design.GetBaseSize(), 8);

    // One call takes off one unit: the count goes from 2 to 1, the cost to 54 and the size to 6.
    // The record leaves the list with its last unit.
    design.RemoveSystem(kLaser, 0);
    EXPECT_EQ(design.FindSystem(kLaser, 0)->GetCount(), 1);
    EXPECT_EQ(design.GetCostTotal(), 2 * 12 + 30);
    EXPECT_EQ(design.GetSizeUsed(), 2 * 2 + 2);
    design.RemoveSystem(kLaser, 0);
    EXPECT_EQ(design.FindSystem(kLaser, 0), nullptr);
    EXPECT_EQ(design.GetWeapons()->GetArc(), 1) << "the list closes up";

    // The bytes serve as a snapshot. The four calls below must each leave the design exactly like
    // this, but only the last two are reported.
    const std::vector<uint8_t> before = RecordOf(design);
    design.RemoveSystem(kLaser, 3);
    design.RemoveSystem(kEngine, -1);
    EXPECT_EQ(RecordOf(design), before) << "removing what is not installed changes nothing";
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);

    design.AddSystem(kImprovement, -1);
    design.AddSystem(77, -1);
    EXPECT_EQ(RecordOf(design), before) << "an improvement or unknown technology is no component";
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 2);
}

TEST_F(ShipTest, RemovingTheLastUnitOfThreeDeletesOnlyAtTheEnd) {
    Ship design;
    for (int i = 0; i < 3; ++i) design.AddSystem(kRepairSystem, -1);
    const Shipsys* repair = design.GetSystems(Ship::kSpecials);
    // Removing by record takes off one unit, as removing by technology does. Two units at 8 each
    // leave a cost of 16.
    design.RemoveSystemRecord(repair);
    EXPECT_EQ(design.GetSystems(Ship::kSpecials)->GetCount(), 2);
    EXPECT_EQ(design.GetCostTotal(), 16);
    // The second of these calls takes the last unit and the record goes with it, so the pointer
    // held above is not used from here on.
    design.RemoveSystem(kRepairSystem, -1);
    design.RemoveSystem(kRepairSystem, -1);
    EXPECT_EQ(design.GetSystems(Ship::kSpecials), nullptr);
    EXPECT_EQ(design.GetCostTotal(), 0);
}

TEST_F(ShipTest, TotalsAreKeptOnlyWhileAGameRuns) {
    SetGameRunning(false);
    Ship design;
    design.AddSystem(kEngine, -1);
    // Fitting a system while no game runs adds nothing to the totals. RecalcTotals later works
    // them out from the systems already installed: 20 in cost and 3 in size for the engine.
    EXPECT_EQ(design.GetCostTotal(), 0);
    EXPECT_EQ(design.GetSizeUsed(), 0);
    SetGameRunning(true);
    design.RecalcTotals();
    EXPECT_EQ(design.GetCostTotal(), 20);
    EXPECT_EQ(design.GetSizeUsed(), 3);
}

TEST_F(ShipTest, MaximumStructureIsHullTimesOptionTimesArmour) {
    struct Case {
        int32_t hull;
        int32_t option;
        bool armor;
        double expected;
    };
    // Armour multiplies by 1.5: hull 2 with option 3 goes from 450 to 675.
    const Case cases[] = {{0, 0, false, 50.0}, {2, 3, false, 450.0}, {2, 3, true, 675.0},
                          {5, 4, true, 1800.0}, {3, 1, true, 450.0}};
    for (const Case& c : cases) {
        Ship design;
        design.SetHull(c.hull);
        design.SetOption(c.option);
        if (c.armor) design.AddSystem(kArmor, -1);
        EXPECT_DOUBLE_EQ(design.GetMaxStructure(), c.expected) << c.hull << "/" << c.option;
        // The factor has to come through both ways of making a ship from another, by copying and
        // by reading a record. In both cases the new ship starts at its full structure, so the
        // current value is checked as well as the maximum.
        Ship built(design);
        EXPECT_DOUBLE_EQ(built.GetMaxStructure(), c.expected) << "a built ship keeps its armour";
        EXPECT_DOUBLE_EQ(built.GetStructure(), c.expected);
        MemoryStream record(RecordOf(built));
        Ship read(nullptr, record);
        EXPECT_DOUBLE_EQ(read.GetMaxStructure(), c.expected) << "a ship read back keeps its armour";
        EXPECT_DOUBLE_EQ(read.GetStructure(), c.expected);
    }
    Ship design;
    design.AddSystem(kArmor, -1);
    design.RemoveSystem(kArmor, -1);
    EXPECT_DOUBLE_EQ(design.GetMaxStructure(), 50.0) << "the armour's factor leaves with it";
}

TEST_F(ShipTest, ShipBuiltFromADesignCopiesItWithItsOwnSystems) {
    Ship design;
    design.SetName(StringC("Lancer"));
    design.SetSecondName(StringC("Mk II"));
    design.SetHull(1);
    design.SetOption(4);
    design.SetDesignIndex(7);
    design.SetDesignSerial(42);
    design.SetDesignFinished(1);
    design.SetCombatGroup(3);
    // Experience is set high on purpose, to show that a built ship starts again at 0 points and
    // level 0 while the rest of the design is carried over.
    design.SetExperience(5000);
    design.SetExperienceLevel(3);
    design.AddSystem(kLaser, 2);
    design.AddSystem(kLaser, 2);
    // The design's weapons are damaged before the copy is made. The copy takes over the 5 points
    // but in its own record, so damaging it further must leave the design at 5.
    design.GetWeapons()->TakeDamage(5);

    Ship ship(design);
    EXPECT_EQ(ship.GetId(), design.GetId() + 1);
    EXPECT_TRUE(ship.GetName().EqualsText("Lancer"));
    EXPECT_TRUE(ship.GetSecondName().EqualsText("Mk II"));
    EXPECT_EQ(ship.GetHullKind(), 1);
    EXPECT_EQ(ship.GetOption(), 4);
    EXPECT_EQ(ship.GetDesignIndex(), 7);
    EXPECT_EQ(ship.GetDesignSerial(), 42);
    EXPECT_EQ(ship.IsDesignFinished(), 1);
    EXPECT_EQ(ship.GetCombatGroup(), 3);
    EXPECT_EQ(ship.GetExperience(), 0);
    EXPECT_EQ(ship.GetExperienceLevel(), 0);
    Shipsys* copy = ship.GetWeapons();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, design.GetWeapons());
    EXPECT_EQ(copy->GetCount(), 2);
    EXPECT_EQ(copy->GetArc(), 2);
    EXPECT_DOUBLE_EQ(copy->GetDamage(), 5.0);
    // The copied lasers start with three reload steps to go, and both units count as ready.
    EXPECT_EQ(copy->GetReloadCounter(), 3);
    EXPECT_EQ(copy->GetReady(), 2);
    copy->TakeDamage(3);
    EXPECT_DOUBLE_EQ(design.GetWeapons()->GetDamage(), 5.0);
    EXPECT_EQ(ship.GetCostTotal(), design.GetCostTotal());
}

TEST_F(ShipTest, RecordHoldsTheDesignFieldsAndSystemsInKindOrder) {
    auto scout = Scout();
    RecordBytes expected;
    // After the two names come the finished flag, option, crew level, experience, serial, id, slot
    // and hull. The finished flag and the crew level take one byte each, the numbers four.
    expected.Text("Scout").Text("").Byte(1).Int32(2).Byte(1).Int32(150).Int32(5).Int32(1).Int32(3).Int32(1);
    // The count is of list records, not units: one engine and one merged pair of lasers make 2.
    // Each record is technology, damage as text, arc and number of units.
    expected.Int32(2);
    expected.Int32(kEngine).Text("0").Int32(-1).Int32(1);
    expected.Int32(kLaser).Text("0").Int32(0).Int32(2);
    EXPECT_EQ(RecordOf(*scout), expected.Bytes());
}

TEST_F(ShipTest, RecordReadBackGivesTheSameShipAtFullStructure) {
    auto scout = Scout();
    // The group and the hull damage are not saved, so the ship read back has group -1 and its full
    // structure of 200. Damage to the engine is saved and comes back as 6.
    scout->SetCombatGroup(4);
    scout->GetSystems(Ship::kEngine)->TakeDamage(6);
    scout->TakeDamage(30.0);
    const int32_t counter = GetObjectCounter();

    MemoryStream record(RecordOf(*scout));
    Ship read(nullptr, record);
    EXPECT_EQ(RecordOf(read), RecordOf(*scout));
    EXPECT_EQ(read.GetId(), scout->GetId());
    EXPECT_EQ(GetObjectCounter(), counter) << "a ship read back keeps the id of its record";
    EXPECT_EQ(read.GetCombatGroup(), -1);
    EXPECT_EQ(read.GetOwner(), nullptr);
    EXPECT_DOUBLE_EQ(read.GetStructure(), read.GetMaxStructure());
    EXPECT_DOUBLE_EQ(read.GetMaxStructure(), 200.0);
    EXPECT_DOUBLE_EQ(read.GetSystems(Ship::kEngine)->GetDamage(), 6.0);
    EXPECT_EQ(read.GetCostTotal(), 20 + 2 * 12);
}

TEST_F(ShipTest, ReadRefusesRecordsOutOfRange) {
    struct Case {
        const char* what;
        size_t offset;
        int width;
        int32_t value;
    };
    // Offsets in the scout's record: names 0..8, finished 9, option 10, crew 14, experience 15,
    // serial 19, id 23, slot 27, hull 31, count 35, engine 39 (count at 50), laser 54.
    const Case cases[] = {
        {"option 5", 10, 4, 5},       {"crew level 7", 14, 1, 7},   {"slot 100", 27, 4, 100},
        {"slot -2", 27, 4, -2},       {"hull 6", 31, 4, 6},         {"hull -1", 31, 4, -1},
        {"count -1", 35, 4, -1},      {"count past the end", 35, 4, 3},
        {"two engines in one", 50, 4, 2}, {"unknown technology", 54, 4, 99},
    };
    // Each case starts from an unchanged copy, so exactly one field is wrong at a time.
    const std::vector<uint8_t> good = RecordOf(*Scout());
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        // The value is written low byte first. A negative one works the same way: -2 becomes FE FF
        // FF FF.
        for (int i = 0; i < c.width; ++i) bytes[c.offset + i] = static_cast<uint8_t>(c.value >> (8 * i));
        MemoryStream record(bytes);
        EXPECT_THROW(Ship(nullptr, record), FormatException) << c.what;
    }
}

// Any damage at all switches a component's share off; only the target count falls in proportion.
TEST_F(ShipTest, DamagedComponentsGiveNothingUntilRepaired) {
    struct Case {
        const char* what;
        int kind;
        std::function<double(const Ship&)> value;
        double undamaged;
        double damaged;
    };
    // Evasion falls by the engine's 10 and attack by the fire control's 20, while the shares of
    // hull and crew remain. One point of damage leaves a level of 95%, and for the targets 5 *
    // 0.95 = 4.75 is cut to 4.
    const Case cases[] = {
        {"speed", Ship::kEngine, [](const Ship& s) { return s.GetSpeed(nullptr); }, 16, 0},
        {"evasion", Ship::kEngine, [](const Ship& s) { return s.GetEvasion(nullptr); }, 40, 30},
        {"range", Ship::kRange, [](const Ship& s) { return s.GetRange(); }, 3, 0},
        {"defence", Ship::kDefense, [](const Ship& s) { return s.GetSystemDefense(); }, 15, 0},
        {"attack", Ship::kFireControl, [](const Ship& s) { return s.GetAttackPercent(nullptr); }, 30, 10},
        {"targets", Ship::kFireControl, [](const Ship& s) { return s.GetTargetCapacity(); }, 5, 4},
        {"firepower", Ship::kWeapons, [](const Ship& s) { return s.GetFirepowerShort(0); }, 10, 0},
    };
    for (const Case& c : cases) {
        Ship ship;
        ship.SetExperienceLevel(3);
        for (int tech : {kEngine, kShortRange, kDefense, kFireControl}) ship.AddSystem(tech, -1);
        ship.AddSystem(kLaser, 0);
        EXPECT_DOUBLE_EQ(c.value(ship), c.undamaged) << c.what;
        ship.GetSystems(c.kind)->TakeDamage(1);
        EXPECT_DOUBLE_EQ(c.value(ship), c.damaged) << c.what << " at level "
                                                  << ship.GetSystems(c.kind)->GetOperatingLevel();
        ship.GetSystems(c.kind)->Repair(1.0);
        EXPECT_DOUBLE_EQ(c.value(ship), c.undamaged) << c.what << " repaired";
    }
}

TEST_F(ShipTest, TargetCapacityFallsWithTheLevel) {
    Ship ship;
    ship.AddSystem(kFireControl, -1);
    ship.GetSystems(Ship::kFireControl)->TakeDamage(10);
    // The 2 fits a level of 50%, as 5 * 0.5 = 2.5 is cut to 2. A ship without fire control can
    // take on no target at all.
    EXPECT_EQ(ship.GetTargetCapacity(), 2);
    EXPECT_EQ(Ship().GetTargetCapacity(), 0);
}

TEST_F(ShipTest, OwnerSpeciesBonuses) {
    struct Case {
        const char* what;
        Racetmpl species;
        double speed;
        int32_t evasion;
        int32_t attack;
        double cost;
        int32_t repair;
    };
    // Crew level 3, hull 0: evasion 10 + 20 + 10, attack 10 + 20, cost 20 + 30 + 8, repair
    // 10 + 1 + 15.
    const Case cases[] = {
        {"none", Racetmpl(), 16.0, 40, 30, 58.0, 26},
        {"ability 4", SpeciesWith(0, 1, 0, 0), 19.2, 44, 30, 58.0, 26},
        {"ability 3", SpeciesWith(1, 0, 0, 0), 16.0, 40, 37, 58.0, 26},
        {"trait 5", SpeciesWith(0, 0, 0, 1), 16.0, 40, 30, 46.4, 31},
    };
    for (const Case& c : cases) {
        Ship ship;
        ship.SetExperienceLevel(3);
        ship.AddSystem(kEngine, -1);
        ship.AddSystem(kFireControl, -1);
        ship.AddSystem(kRepairSystem, -1);
        EXPECT_DOUBLE_EQ(ship.GetSpeed(&c.species), c.speed) << c.what;
        EXPECT_DOUBLE_EQ(ship.GetCombatSpeed(&c.species), std::sqrt(c.speed) * 2.0) << c.what;
        EXPECT_EQ(ship.GetEvasion(&c.species), c.evasion) << c.what;
        EXPECT_EQ(ship.GetAttackPercent(&c.species), c.attack) << c.what;
        EXPECT_DOUBLE_EQ(ship.GetCost(c.species), c.cost) << c.what;
        EXPECT_EQ(ship.GetRepairPoints(&c.species), c.repair) << c.what;
        // Build points are twice the plain cost, 2 * 58 = 116. They stay the same with trait 5, so
        // its discount touches the cost alone.
        EXPECT_EQ(ship.GetBuildPoints(c.species), 116) << c.what;
    }
    Ship slow;
    slow.SetHull(2);
    slow.AddSystem(kEngine, -1);
    const Racetmpl nimble = SpeciesWith(0, 1, 0, 0);
    // The percentage is applied to the finished sum, so a bonus makes a negative evasion worse:
    // -50 * 1.1 = -55.
    EXPECT_EQ(slow.GetEvasion(&nimble), -55) << "-20 - 40 + 10, and 10% more of it";
    Racetmpl builders;
    builders.SetTrait(4, 1);
    EXPECT_EQ(slow.GetBuildPoints(builders), 40) << "trait 4 builds no ship systems faster";
}

TEST_F(ShipTest, CombatSpeedByHullAndOption) {
    struct Case {
        int32_t hull;
        int32_t option;
        double factor;
    };
    // The engine's speed of 16 has a square root of 4, which the hull and option then scale. Hull
    // 2 with option 2 leaves it at 4, and hull 5 with option 4 brings it down to 1.6.
    const Case cases[] = {{0, 0, 2.0}, {1, 4, 0.75}, {2, 2, 1.0}, {3, 0, 1.1}, {4, 3, 0.45}, {5, 4, 0.4}};
    for (const Case& c : cases) {
        Ship ship;
        ship.SetHull(c.hull);
        ship.SetOption(c.option);
        ship.AddSystem(kEngine, -1);
        EXPECT_DOUBLE_EQ(ship.GetCombatSpeed(nullptr), 4.0 * c.factor) << c.hull << "/" << c.option;
    }
}

TEST_F(ShipTest, RangeCountsOnlyOnHullsTheComponentServes) {
    struct Case {
        int32_t tech;
        int32_t hull;
        int32_t range;
    };
    // The short-range component serves hulls 0 and 2 but not 3, where it is installed and still
    // gives a range of 0. Technology 0 in the last case means that nothing is fitted.
    const Case cases[] = {{kShortRange, 0, 3}, {kShortRange, 2, 3}, {kShortRange, 3, 0},
                          {kLongRange, 5, 6}, {0, 1, 0}};
    for (const Case& c : cases) {
        Ship ship;
        ship.SetHull(c.hull);
        if (c.tech != 0) ship.AddSystem(c.tech, -1);
        EXPECT_EQ(ship.GetRange(), c.range) << c.tech << " on hull " << c.hull;
    }
}

TEST_F(ShipTest, FirepowerSumsTheWeaponsOfAnArcByBand) {
    Ship ship;
    ship.AddSystem(kLaser, 0);
    ship.AddSystem(kLaser, 0);
    ship.AddSystem(kTorpedo, 0);
    ship.AddSystem(kLaser, 3);
    struct Case {
        int32_t arc;
        int32_t shortRange;
        int32_t medium;
        int32_t longRange;
        int32_t best;
    };
    // One laser gives 10, 8 and 5 by band, and the two in arc 0 give twice that. The torpedo in
    // the same arc adds nothing to these sums. The best value is the largest of the bands.
    const Case cases[] = {{0, 20, 16, 10, 20}, {3, 10, 8, 5, 10}, {1, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(ship.GetFirepowerShort(c.arc), c.shortRange) << c.arc;
        EXPECT_EQ(ship.GetFirepowerMedium(c.arc), c.medium) << c.arc;
        EXPECT_EQ(ship.GetFirepowerLong(c.arc), c.longRange) << c.arc;
        EXPECT_EQ(ship.GetBestFirepower(c.arc), c.best) << c.arc;
    }
    EXPECT_FALSE(ship.HasReadyWeaponInArc(0)) << "new weapons count down their reload first";
    // Three steps are enough for each weapon here. Arc 2 still has nothing ready afterwards
    // because no weapon is fitted there.
    for (Shipsys* weapon = ship.GetWeapons(); weapon != nullptr; weapon = weapon->GetNext()) {
        for (int step = 0; step < 3; ++step) weapon->CountDownReload();
    }
    EXPECT_TRUE(ship.HasReadyWeaponInArc(0));
    EXPECT_TRUE(ship.HasReadyWeaponInArc(3));
    EXPECT_FALSE(ship.HasReadyWeaponInArc(2));
}

TEST_F(ShipTest, CrewLevelFollowsExperience) {
    struct Case {
        int32_t experience;
        bool veterans;  // species trait 0: experience counts 20% more
        int level;
    };
    // The limits are passed, not reached: 100 points are still level 0 and 101 are level 1. For
    // veterans the product is cut before it is compared, so 84 * 1.2 = 100.8 counts as 100, while
    // 85 * 1.2 = 102 reaches level 1.
    const Case cases[] = {{100, false, 0},  {101, false, 1},   {1000, false, 1},  {1001, false, 2},
                          {2501, false, 3}, {7501, false, 4},  {15001, false, 5}, {30000, false, 5},
                          {30001, false, 6}, {1000, true, 2},  {84, true, 0},     {85, true, 1}};
    for (const Case& c : cases) {
        Ship ship;
        const Racetmpl species = SpeciesWith(0, 0, c.veterans ? 1 : 0, 0);
        ship.AddExperience(c.experience, &species);
        // The species bonus changes only the level that is worked out. The points stored are the
        // ones that were added.
        EXPECT_EQ(ship.GetExperience(), c.experience);
        EXPECT_EQ(ship.GetExperienceLevel(), c.level) << c.experience << (c.veterans ? " veterans" : "");
    }
}

TEST_F(ShipTest, HeldShieldLayerFillsAndRegenerates) {
    Ship ship;
    ship.AddSystem(kShield, -1);  // holds 100, sheds 30 a step
    ship.BeginCombat();
    EXPECT_EQ(ship.AbsorbDamage(60), 0);
    // After the first hit the layer holds 60, so 40 of this one fit and 20 pass through.
    EXPECT_EQ(ship.AbsorbDamage(60), 20);
    EXPECT_EQ(ship.AbsorbDamage(10), 10) << "a full layer takes nothing";
    ship.RegenerateShield();
    EXPECT_EQ(ship.GetHeldShieldDamage(), 70);
    // The layer was at 70 after shedding 30, so 30 of the 50 fit and 20 pass, which fills it
    // again.
    EXPECT_EQ(ship.AbsorbDamage(50), 20);
    // Four steps empty the full layer: 70, 40, 10, 0. The fifth shows that it does not go below
    // zero.
    for (int step = 0; step < 5; ++step) ship.RegenerateShield();
    EXPECT_EQ(ship.GetHeldShieldDamage(), 0);
    ship.AbsorbDamage(40);
    ship.BeginCombat();
    EXPECT_EQ(ship.GetHeldShieldDamage(), 0) << "every battle starts with a fresh shield";

    ship.GetSystems(Ship::kShield)->TakeDamage(1);  // level 95: holds 95, sheds 28
    // Both limits shrink with the level: 200 - 95 = 105 pass through. The shedding of 30 * 0.95 =
    // 28.5 is cut to 28, which leaves 95 - 28 = 67.
    EXPECT_EQ(ship.AbsorbDamage(200), 105);
    ship.RegenerateShield();
    EXPECT_EQ(ship.GetHeldShieldDamage(), 67);
    EXPECT_EQ(Ship().AbsorbDamage(33), 33) << "without a shield everything passes";
}

// The shield's absorb value is the percent of each hit it takes off before the held layer; the
// share taken is truncated.
TEST_F(ShipTest, AbsorbRateTakesItsPercentOfEachHit) {
    Ship ship;
    ship.AddSystem(kDeflector, -1);  // absorbs 50%, holds 40, never sheds
    ship.BeginCombat();
    EXPECT_EQ(ship.AbsorbDamage(30), 0) << "15 taken off, 15 held";
    // Half of 51 is cut to 25, which leaves 26. The layer already holds 15 of its 40, so 25 more
    // fit and 1 passes.
    EXPECT_EQ(ship.AbsorbDamage(51), 1) << "25 taken off, the last 25 held";
    EXPECT_EQ(ship.AbsorbDamage(9), 5) << "4 taken off, none held";
    EXPECT_EQ(ship.AbsorbDamage(0), 0);
}

TEST_F(ShipTest, RandomHitsNeverPickArmourOrNothing) {
    Ship armoured;
    armoured.AddSystem(kArmor, -1);
    const int32_t rolls = GetRollCounter();
    // The call returns the damage that found no target. With nothing but armour fitted the full 7
    // comes back, and the generator is not touched.
    EXPECT_EQ(armoured.DamageRandomSystem(7), 7) << "only armour: nothing to hit";
    EXPECT_EQ(GetRollCounter(), rolls) << "and no draw";

    armoured.AddSystem(kEngine, -1);
    platform::NullServices* services = platform::InstalledNullServices();
    ASSERT_NE(services, nullptr);
    // Earlier output is dropped, so the text searched for below must come from the next hit.
    services->ClearOutput();
    EXPECT_EQ(armoured.DamageRandomSystem(1), 0);
    EXPECT_NE(services->DebugText().find("No Name Ship(-1): Component 2 damaged. Op Level 95%.\n"),
              std::string::npos)
        << services->DebugText();
    for (int hit = 1; hit < 10; ++hit) EXPECT_EQ(armoured.DamageRandomSystem(1), 0);
    // Each of the ten hits makes one draw, even though the engine is the only component that can
    // be chosen.
    EXPECT_EQ(GetRollCounter(), rolls + 10);
    EXPECT_DOUBLE_EQ(armoured.GetSystems(Ship::kEngine)->GetDamage(), 10.0);
    EXPECT_DOUBLE_EQ(armoured.GetSystems(Ship::kArmor)->GetDamage(), 0.0);
}

// Each component is hit by as many of the draws as the space it takes.
TEST_F(ShipTest, RandomHitFollowsTheDrawThroughTheComponentsSpace) {
    Ship ship;
    ship.AddSystem(kFireControl, -1);  // space 1, walked after the engine
    ship.AddSystem(kEngine, -1);       // space 3
    int engineHits = 0;
    int fireControlHits = 0;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        SeedRandom(seed);
        // The same seed is used twice, once to learn the draw and once for the hit itself. The
        // spaces add up to 4, so draws 0 to 2 fall on the engine and 3 on the fire control.
        const uint16_t draw = Roll(4);
        SeedRandom(seed);
        ship.DamageRandomSystem(1);
        const bool engineHit = ship.GetSystems(Ship::kEngine)->GetDamage() > 0.0;
        EXPECT_EQ(engineHit, draw < 3) << "seed " << seed << " drew " << draw;
        (engineHit ? engineHits : fireControlHits)++;
        // A repair of 36 heals each component by 2, more than the single point just dealt. Without
        // it the engine would keep its damage and count as hit for later seeds too.
        ship.Repair(36.0);
    }
    // Both components must have been hit at least once, otherwise the 60 seeds would have tested
    // only one side of the limit.
    EXPECT_GT(engineHits, 0);
    EXPECT_GT(fireControlHits, 0);
}

TEST_F(ShipTest, RepairHealsHullByHalfAndComponentsByAnEighteenth) {
    Ship ship;
    ship.AddSystem(kEngine, -1);
    ship.AddSystem(kFireControl, -1);
    ship.AddSystem(kLaser, 0);
    ship.TakeDamage(30.0);
    ship.GetSystems(Ship::kEngine)->TakeDamage(5);
    ship.GetSystems(Ship::kFireControl)->TakeDamage(3);
    // The hull gains 36 / 2 = 18, from 20 to 38. Each component loses 36 / 18 = 2 points of
    // damage, and the undamaged laser stays at 0.
    ship.Repair(36.0);
    EXPECT_DOUBLE_EQ(ship.GetStructure(), 38.0);
    EXPECT_DOUBLE_EQ(ship.GetSystems(Ship::kEngine)->GetDamage(), 3.0);
    EXPECT_DOUBLE_EQ(ship.GetSystems(Ship::kFireControl)->GetDamage(), 1.0);
    EXPECT_DOUBLE_EQ(ship.GetWeapons()->GetDamage(), 0.0);
    // A repair larger than the damage stops at full structure. A negative one is reported.
    ship.Repair(1000.0);
    EXPECT_DOUBLE_EQ(ship.GetStructure(), 50.0);
    EXPECT_DOUBLE_EQ(ship.GetHullPercent(), 100.0);
    EXPECT_DOUBLE_EQ(ship.GetSystems(Ship::kEngine)->GetDamage(), 0.0);
    ship.Repair(-1.0);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
    // A hit that uses up the whole structure of 50 makes TakeDamage answer false.
    EXPECT_FALSE(ship.TakeDamage(50.0));
    EXPECT_DOUBLE_EQ(ship.GetHullPercent(), 0.0);
}

TEST_F(ShipTest, RepairPointsByHullCrewRepairSystemAndTrait) {
    struct Case {
        int32_t hull;
        int32_t crew;
        int repairSystem;  // 0 none, 1 undamaged, 2 damaged
        bool trait5;
        int32_t points;
    };
    // Hull 0 gives 10 points at crew level 2, 15 at level 5 and 20 at level 6. An undamaged repair
    // system adds 15, and trait 5 then raises the sum: (10 + 15) * 1.2 = 30.
    const Case cases[] = {
        {0, 2, 0, false, 10}, {0, 6, 0, false, 20}, {0, 0, 0, false, 7},  {0, 5, 0, false, 15},
        {0, 2, 1, false, 25}, {0, 2, 2, false, 10}, {2, 4, 0, false, 37}, {0, 2, 1, true, 30},
        {1, 1, 0, true, 21},
    };
    for (const Case& c : cases) {
        Ship ship;
        ship.SetHull(c.hull);
        ship.SetExperienceLevel(c.crew);
        if (c.repairSystem != 0) ship.AddSystem(kRepairSystem, -1);
        // A single point of damage is enough to lose the repair system's whole 15 points.
        if (c.repairSystem == 2) ship.GetSystems(Ship::kSpecials)->TakeDamage(1);
        const Racetmpl species = SpeciesWith(0, 0, 0, c.trait5 ? 1 : 0);
        EXPECT_EQ(ship.GetRepairPoints(&species), c.points)
            << "hull " << c.hull << " crew " << c.crew << " repair " << c.repairSystem;
    }
}

TEST_F(ShipTest, SpecialSystemsMakeColonyShipsAndMineDetectors) {
    Ship ship;
    EXPECT_FALSE(ship.CanColonize());
    EXPECT_EQ(ship.GetMineDetectorTech(), 0);
    // Asking a ship without a colony module for its colony class is reported and answers 2, so
    // CanColonize should be asked first.
    EXPECT_EQ(ship.GetColonyClass(), 2);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
    // The three systems share one list of specials, so the colony module and the detector have to
    // be found among other entries.
    ship.AddSystem(kRepairSystem, -1);
    ship.AddSystem(kMineDetector, -1);
    ship.AddSystem(kColonyModule, -1);
    EXPECT_TRUE(ship.CanColonize());
    EXPECT_EQ(ship.GetColonyClass(), 0);
    EXPECT_EQ(ship.GetMineDetectorTech(), kMineDetector);
}

TEST_F(ShipTest, SetterOutOfRangeIsReportedAndIgnored) {
    Ship ship;
    // Each value is one past its limit: hulls go up to 5, options to 4 and crew levels to 6. The
    // ship keeps the zeros it started with.
    ship.SetHull(6);
    ship.SetOption(5);
    ship.SetExperienceLevel(7);
    EXPECT_EQ(ship.GetSystems(9), nullptr);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 4);
    EXPECT_EQ(ship.GetHullKind(), 0);
    EXPECT_EQ(ship.GetOption(), 0);
    EXPECT_EQ(ship.GetExperienceLevel(), 0);
}

TEST_F(ShipTest, PremadeDesignIsAShipResource) {
    // The class has to be registered before the file is read, so that a resource can be made from
    // its class id.
    RegisterClass<ShipResource>(ShipResource::kClassId);
    auto scout = Scout();
    // The bytes are taken now because the ship is moved into the resource below, which leaves this
    // pointer empty.
    const std::vector<uint8_t> record = RecordOf(*scout);
    {
        // The inner block ends the writing file's life before the designs are loaded from it.
        ResFile file;
        file.SetPath(StringC("Data/Demo_ShipData"));
        file.AddResource(new ShipResource(std::move(scout)), kTagShip, 1000);
        file.Write();
    }
    // This object is given no path, yet afterwards design 1000 from the file just written can be
    // looked up. It has to stay alive while the design is used.
    ShipRes ships;
    auto* resource = dynamic_cast<ShipResource*>(GetShipDesign(1000));
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(resource->GetClassType(), 7110);
    ASSERT_NE(resource->GetShip(), nullptr);
    EXPECT_EQ(RecordOf(*resource->GetShip()), record);
    EXPECT_EQ(CountShipDesigns(), 1);
}
