/*
 * Builds technology records byte by byte in memory, reads them as one of ten classes and checks
 * the fields, the derived figures and the refusals. Every class starts with the same base record
 * and adds its own fields behind it, so a test must append values in exactly the order and width
 * the class reads. TechBase holds the base values, RecordBytes turns them into bytes and ReadTech
 * returns an owned object. Bad data throws FormatException while reading, whereas a bad request to
 * a loaded object is reported as an assert, and the tests count those reports.
 */
#include "rules/Tech.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "rules/Racetmpl.h"
#include "rules/T_Armor.h"
#include "rules/T_Defense.h"
#include "rules/T_Engine.h"
#include "rules/T_FireControl.h"
#include "rules/T_Fighter.h"
#include "rules/T_Improvement.h"
#include "rules/T_Installation.h"
#include "rules/T_Range.h"
#include "rules/T_Shield.h"
#include "rules/T_Weapon.h"
#include "foundation/FormatException.h"
#include "foundation/MemoryStream.h"
#include "foundation/Report.h"
#include "support/TechRecords.h"

using techtest::ReadTech;
using techtest::RecordBytes;
using techtest::TechBase;
using techtest::WrittenBytes;

namespace {

// A base record whose every field differs, so a swapped field shows.
TechBase DistinctBase() {
    TechBase base;
    base.number = 7;
    base.picture = 700;
    base.researchCost = 300;
    base.cost = 250;
    base.buildPoints = 100;
    base.category = 15;
    // The slots mix two technology numbers with 0 and -1, and all four must come through
    // unchanged, sign included.
    base.prerequisites[0] = 1;
    base.prerequisites[1] = 2;
    base.prerequisites[2] = 0;
    base.prerequisites[3] = -1;
    base.structure = 20;
    base.size = 7;
    base.sizeReduction = 11;
    base.costDiscount = 13;
    return base;
}

// Reads the kind from its stream form, then writes it back; the bytes must be the same.
template <class T>
std::unique_ptr<T> RoundTrip(const RecordBytes& bytes) {
    auto tech = ReadTech<T>(bytes);
    // Comparing whole records also covers values that no getter check names, such as the second
    // integer of an installation.
    EXPECT_EQ(WrittenBytes(*tech), bytes.Bytes()) << "class " << tech->GetClassType();
    return tech;
}

// Builds a plain record of the given class so that a test can vary the base alone. Any number
// outside 6001 to 6009 gives an improvement; the tests use 6010 for it.
std::unique_ptr<Tech> TechOfClass(int32_t classId, const TechBase& base) {
    RecordBytes bytes;
    // The base goes in before the switch because every class has it ahead of its own fields.
    bytes.Base(base);
    switch (classId) {
        case 6001: return ReadTech<T_Range>(bytes.Int32(0).Byte(2));
        case 6002: return ReadTech<T_Engine>(bytes.Int32(0).Int16(0));
        case 6003: return ReadTech<T_FireControl>(bytes.Int16(0).Int16(0).Int16(0));
        case 6004: return ReadTech<T_Defense>(bytes.Int32(0));
        case 6005: {
            bytes.Int32(0).Int32(0).Int16(0).Int16(0).Int16(0).Int16(0).Byte(0);
            return ReadTech<T_Weapon>(bytes.Int32(1).Int32(0).Int32(1).Byte(0).Byte(0).Byte(0xFF).Byte(0));
        }
        case 6006: return ReadTech<T_Shield>(bytes.Int32(0).Int32(0).Int32(0).Byte(0).Int32(0));
        case 6007: return ReadTech<T_Fighter>(bytes.Int16(0).Int16(0).Int16(0).Byte(0).Byte(0).Int16(0).Int16(0));
        case 6008: return ReadTech<T_Armor>(bytes.Byte(0).Text("1"));
        case 6009: return ReadTech<T_Installation>(bytes.Int32(0).Int32(0));
        default: {
            // Text 1 is the flat yield of category 0, so the improvement yields something. One
            // that yields nothing draws a report when its main category is asked for.
            for (int i = 0; i < 10; ++i) bytes.Text(i == 1 ? "1" : "0");
            return ReadTech<T_Improvement>(bytes);
        }
    }
}

class TechTest : public ::testing::Test {
protected:
    // Reports outlive the test that caused them, so the exact counts below hold only if each test
    // starts from an empty list.
    void SetUp() override { ClearRecentReports(); }
};

}  // namespace

TEST_F(TechTest, BaseRecordIsFourteenIntsInOrder) {
    RecordBytes bytes;
    bytes.Base(DistinctBase()).Int32(42);
    auto defense = RoundTrip<T_Defense>(bytes);
    // Fourteen integers take 56 bytes, and the defence value adds 4.
    EXPECT_EQ(bytes.Bytes().size(), 60u);
    EXPECT_EQ(defense->GetId(), 7);
    EXPECT_EQ(defense->GetPicture(), 700);
    EXPECT_EQ(defense->GetCategory(), 15);
    EXPECT_EQ(defense->GetPrerequisite1(), 1);
    EXPECT_EQ(defense->GetPrerequisite2(), 2);
    EXPECT_EQ(defense->GetPrerequisite3(), 0);
    EXPECT_EQ(defense->GetPrerequisite4(), -1);
    EXPECT_EQ(defense->GetStructure(), 20);
    EXPECT_EQ(defense->GetSizeReduction(), 11);
    EXPECT_EQ(defense->GetCostDiscount(), 13);
    // The record's own cost discount of 13 and size reduction of 11 are not applied to itself:
    // cost stays 250 and size stays 7.
    EXPECT_EQ(defense->GetCost(), 250);
    EXPECT_EQ(defense->GetSize(), 7);
    EXPECT_EQ(defense->GetTextListId(), 100007);
    EXPECT_EQ(defense->GetDefense(), 42);
}

TEST_F(TechTest, EveryKindRoundTripsItsFields) {
    const TechBase base = DistinctBase();
    {
        // Each block needs its own RecordBytes, since appending continues behind what is already
        // there.
        RecordBytes bytes;
        auto range = RoundTrip<T_Range>(bytes.Base(base).Int32(4).Byte(3));
        EXPECT_EQ(range->GetRange(), 4);
        EXPECT_EQ(range->GetLargestHullFitted(), 3);
    }
    {
        RecordBytes bytes;
        auto engine = RoundTrip<T_Engine>(bytes.Base(base).Int32(12).Int16(-5));
        EXPECT_EQ(engine->GetSpeed(), 12);
        // The 16-bit value must keep its sign when widened; read as unsigned, -5 would come out as
        // 65531.
        EXPECT_EQ(engine->GetManeuver(), -5);
    }
    {
        RecordBytes bytes;
        auto fireControl = RoundTrip<T_FireControl>(bytes.Base(base).Int16(9).Int16(25).Int16(3));
        EXPECT_EQ(fireControl->GetRating(), 9);
        EXPECT_EQ(fireControl->GetAttackBonus(), 25);
        EXPECT_EQ(fireControl->GetTargetCount(), 3);
    }
    {
        RecordBytes bytes;
        bytes.Base(base).Int32(6).Int32(40).Int16(10).Int16(8).Int16(5).Int16(2).Byte(15);
        // The 77 has no getter check here, so only the byte comparison in RoundTrip guards it.
        bytes.Int32(30).Int32(77).Int32(90).Byte(1).Byte(2).Byte(12).Byte(2);
        auto weapon = RoundTrip<T_Weapon>(bytes);
        EXPECT_EQ(weapon->GetGraphic(), 6);
        EXPECT_EQ(weapon->GetMissileStructure(), 40);
        EXPECT_EQ(weapon->GetDamageUnder200(), 10);
        EXPECT_EQ(weapon->GetDamageUnder400(), 8);
        EXPECT_EQ(weapon->GetDamageUnder600(), 5);
        EXPECT_EQ(weapon->GetDamageUnder900(), 2);
        EXPECT_EQ(weapon->GetAccuracy(), 15);
        EXPECT_EQ(weapon->GetReloadTime(), 30);
        EXPECT_EQ(weapon->GetShotSpeed(), 90);
        EXPECT_EQ(weapon->GetHoming(), 12);
        EXPECT_TRUE(weapon->IsGuided());
        EXPECT_TRUE(weapon->IsPointDefense());
        // Being point defence and being nothing else are separate answers: this weapon also serves
        // otherwise, while those in the range test below are point defence only.
        EXPECT_TRUE(weapon->IsNotPointDefenseOnly());
    }
    {
        RecordBytes bytes;
        auto shield = RoundTrip<T_Shield>(bytes.Base(base).Int32(99).Int32(100).Int32(25).Byte(1).Int32(10));
        EXPECT_EQ(shield->GetStrength(), 100);
        EXPECT_EQ(shield->GetAbsorbRate(), 25);
        EXPECT_EQ(shield->GetFlag(), 1);
        EXPECT_EQ(shield->GetRegeneration(), 10);
    }
    {
        RecordBytes bytes;
        auto fighter = RoundTrip<T_Fighter>(bytes.Base(base).Int16(14).Int16(7).Int16(0).Byte(5).Byte(30).Int16(1).Int16(2));
        EXPECT_EQ(fighter->GetSpeed(), 14);
        EXPECT_EQ(fighter->GetWeapon1(), 7);
        EXPECT_EQ(fighter->GetWeapon2(), 0);
        EXPECT_EQ(fighter->GetDisplayValue(), 5);
        // The fighter's own GetStructure hides the one in Tech. The same object answers 30 as a
        // T_Fighter and 20 through a Tech reference, so the static type at the call decides.
        EXPECT_EQ(fighter->GetStructure(), 30);
        EXPECT_EQ(static_cast<const Tech&>(*fighter).GetStructure(), 20) << "the base structure stays apart";
    }
    {
        RecordBytes bytes;
        // The factor is stored as text, so the round trip also needs the writer to produce "1.25"
        // again, character for character.
        auto armor = RoundTrip<T_Armor>(bytes.Base(base).Byte(4).Text("1.25"));
        EXPECT_EQ(armor->GetLargestHull(), 4);
        EXPECT_DOUBLE_EQ(armor->GetStructureFactor(), 1.25);
    }
    {
        RecordBytes bytes;
        auto installation = RoundTrip<T_Installation>(bytes.Base(base).Int32(15).Int32(-3));
        EXPECT_EQ(installation->GetValue(), 15);
    }
    {
        RecordBytes bytes;
        bytes.Base(base);
        // The texts come in pairs, per population and then flat, for categories 0 to 4. Text 4 is
        // thus the per-population yield of category 2, and text 8 that of category 4.
        const char* yields[] = {"0.5", "2", "0", "0", "0.1", "0", "0", "0", "0.25", "0"};
        for (const char* yield : yields) bytes.Text(yield);
        auto improvement = RoundTrip<T_Improvement>(bytes);
        EXPECT_DOUBLE_EQ(improvement->GetYieldPerPopulation(0), 0.5);
        EXPECT_DOUBLE_EQ(improvement->GetFlatYield(0), 2.0);
        EXPECT_DOUBLE_EQ(improvement->GetYieldPerPopulation(2), 0.1);
        EXPECT_DOUBLE_EQ(improvement->GetYieldPerPopulation(4), 0.25);
        EXPECT_DOUBLE_EQ(improvement->GetFlatYield(4), 0.0);
    }
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
}

TEST_F(TechTest, KindAndFieldFollowTheClass) {
    struct Case {
        int32_t classId;
        int kind;
        int field;
    };
    // Kinds do not follow the class numbers: 6005 is kind 6, 6006 is kind 5 and 6008 is kind 4.
    // They cannot be computed by subtracting from the class number.
    const Case cases[] = {{6001, 0, 2}, {6002, 1, 2}, {6003, 2, 2}, {6004, 3, 2}, {6005, 6, 0},
                          {6006, 5, 1}, {6007, 7, 4}, {6008, 4, 1}, {6009, 8, 4}};
    for (const Case& c : cases) {
        auto tech = TechOfClass(c.classId, TechBase());
        EXPECT_EQ(tech->GetClassType(), c.classId);
        EXPECT_EQ(tech->GetKind(), c.kind) << c.classId;
        EXPECT_EQ(tech->GetField(), c.field) << c.classId;
    }
    // This check has to come before the improvement, whose GetKind call adds a report of its own.
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
    auto improvement = TechOfClass(6010, TechBase());
    EXPECT_EQ(improvement->GetField(), 3);
    EXPECT_EQ(improvement->GetKind(), -1) << "an improvement is no ship component";
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
}

TEST_F(TechTest, CostAndSizeAfterRefinements) {
    struct Case {
        int32_t classId;
        int32_t value;
        int32_t percent;
        int32_t cost;
        int32_t size;
    };
    // The percentage is taken off and the rest truncated: 7 less 50 % is 3.5 and becomes 3. A full
    // 100 % gives 0 without a report.
    const Case cases[] = {
        {6005, 250, 15, 212, 212},  // 212.5 truncated
        {6005, 7, 50, 3, 3},        {6002, 100, 0, 100, 100}, {6009, 99, 100, 0, 0},
        {6010, 250, 15, 250, 250},  // improvements have no kind to refine
        // The largest cost and space a data file may give (space is the narrower bound).
        {6004, 5000, 10, 4500, 4500},
    };
    for (const Case& c : cases) {
        TechBase base;
        base.cost = c.value;
        base.size = c.value;
        auto tech = TechOfClass(c.classId, base);
        EXPECT_EQ(tech->GetCost(c.percent), c.cost) << c.classId << " " << c.value << " " << c.percent;
        EXPECT_EQ(tech->GetSize(c.percent), c.size) << c.classId << " " << c.value << " " << c.percent;
        EXPECT_EQ(tech->GetCost(), c.value) << "without an owner no discount applies";
    }
    // The table includes an improvement, so pricing one must not go through GetKind, which would
    // leave a report here.
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
}

TEST_F(TechTest, AnOverlargeRefinementIsReportedAndCostsNothing) {
    TechBase base;
    base.cost = 50;
    auto tech = TechOfClass(6002, base);
    // 50 less 120 % would be -10; the result is held at 0 and one report is made.
    EXPECT_EQ(tech->GetCost(120), 0);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
}

TEST_F(TechTest, ResearchCostFollowsTheFieldAptitude) {
    struct Case {
        int32_t classId;
        int aptitudeField;
        int aptitude;
        double expected;
    };
    // Aptitudes 0, 1 and 2 multiply the cost by 1.5, 1 and 0.5, so 300 becomes 450, 300 or 150.
    const Case cases[] = {
        {6005, 0, 0, 450.0}, {6005, 0, 1, 300.0}, {6005, 0, 2, 150.0},
        {6005, 1, 2, 450.0},  // another field's aptitude does not count
        {6008, 1, 2, 150.0}, {6010, 3, 1, 300.0}, {6007, 4, 2, 150.0}, {6002, 2, 0, 450.0},
    };
    for (const Case& c : cases) {
        TechBase base;
        base.researchCost = 300;
        auto tech = TechOfClass(c.classId, base);
        // Fields that are not set count as aptitude 0. That is why the row with another field's
        // aptitude expects 450 and not 300.
        Racetmpl species;
        species.SetResearchAptitude(c.aptitudeField, c.aptitude);
        EXPECT_DOUBLE_EQ(tech->ResearchCost(species), c.expected) << c.classId << " aptitude " << c.aptitude;
    }
}

TEST_F(TechTest, BuildPointsFollowTrait4ForInstallationsAndImprovements) {
    struct Case {
        int32_t classId;
        bool trait4;
        double expected;
    };
    // Trait 4 takes a fifth off the build points of classes 6009 and 6010, 100 becoming 80. The
    // weapon and the range class keep their 100 even with the trait.
    const Case cases[] = {{6009, true, 80.0}, {6009, false, 100.0}, {6010, true, 80.0},
                          {6005, true, 100.0}, {6001, true, 100.0}};
    for (const Case& c : cases) {
        TechBase base;
        base.buildPoints = 100;
        auto tech = TechOfClass(c.classId, base);
        Racetmpl species;
        species.SetTrait(4, c.trait4 ? 1 : 0);
        EXPECT_DOUBLE_EQ(tech->GetBuildPoints(species), c.expected) << c.classId;
    }
}

TEST_F(TechTest, WeaponRangeIsTheFarthestBandWithDamage) {
    struct Case {
        int16_t damage[4];
        int32_t range;
    };
    // The bands end at 200, 400, 600 and 900. A gap does not end the range: {10, 0, 5, 0} still
    // reaches 600. Negative damage does not count, so {5, 5, 5, -2} stops at 600 as well.
    const Case cases[] = {{{10, 0, 5, 0}, 600}, {{0, 0, 0, 1}, 900}, {{3, 0, 0, 0}, 200},
                          {{0, 4, 0, 0}, 400},  {{0, 0, 0, 0}, 0},   {{5, 5, 5, -2}, 600}};
    for (const Case& c : cases) {
        RecordBytes bytes;
        bytes.Base(TechBase()).Int32(0).Int32(0);
        for (int16_t damage : c.damage) bytes.Int16(damage);
        bytes.Byte(0).Int32(1).Int32(0).Int32(1).Byte(0).Byte(0).Byte(0xFF).Byte(1);
        auto weapon = ReadTech<T_Weapon>(bytes);
        EXPECT_EQ(weapon->GetMaxRange(), c.range);
        EXPECT_FALSE(weapon->IsGuided());
        EXPECT_TRUE(weapon->IsPointDefense());
        EXPECT_FALSE(weapon->IsNotPointDefenseOnly());
    }
}

TEST_F(TechTest, ImprovementMainCategoryPrefersFlatYields) {
    struct Case {
        double perPopulation[5];
        double flat[5];
        int expected;
    };
    // A flat yield wins even over a per-population yield in an earlier category: the second row
    // gives 3, not 0. A negative flat yield counts too, as the -1 in the third row shows.
    const Case cases[] = {
        {{0, 0.2, 0, 0, 0}, {0, 0, 0, 0, 0}, 1},
        {{0.5, 0, 0, 0, 0}, {0, 0, 0, 3, 0}, 3},
        {{0, 0, 0, 0, 0}, {0, 0, 0, 0, -1}, 4},
    };
    for (const Case& c : cases) {
        T_Improvement improvement;
        for (int i = 0; i < 5; ++i) {
            improvement.SetYieldPerPopulation(i, c.perPopulation[i]);
            improvement.SetFlatYield(i, c.flat[i]);
        }
        EXPECT_EQ(improvement.GetMainCategory(), c.expected);
    }
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
    // With no yield at all the answer falls back to category 0, the same value a real category 0
    // improvement gives, so only the report tells them apart.
    EXPECT_EQ(T_Improvement().GetMainCategory(), 0);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1) << "an improvement that yields nothing";
}

// A number that cannot name its text list (number + 100000) is a bad record.
TEST_F(TechTest, NumbersOutsideTheirRangeAreRefused) {
    // INT32_MAX - 99999 is the first number whose sum with 100000 no longer fits in 32 bits;
    // negative numbers are refused as well.
    for (int32_t number : {-1, INT32_MIN, INT32_MAX - 99999, INT32_MAX}) {
        TechBase base;
        base.number = number;
        RecordBytes record;
        // The defence value completes the record, so the exception comes from the number and not
        // from missing bytes.
        record.Base(base).Int32(0);
        EXPECT_THROW(ReadTech<T_Defense>(record), FormatException) << number;
    }
    TechBase last;
    // The largest number accepted: adding 100000 gives exactly INT32_MAX.
    last.number = INT32_MAX - 100000;
    RecordBytes record;
    record.Base(last).Int32(0);
    EXPECT_EQ(ReadTech<T_Defense>(record)->GetTextListId(), INT32_MAX);
}

TEST_F(TechTest, NumbersThatAreNoNumbersAreRefused) {
    // Common text-to-double conversions accept all three texts, so a successful conversion alone
    // is not enough: the factor must also be finite and not negative.
    for (const char* text : {"nan", "inf", "-1"}) {
        RecordBytes armor;
        armor.Base(TechBase()).Byte(2).Text(text);
        EXPECT_THROW(ReadTech<T_Armor>(armor), FormatException) << text;
    }
    RecordBytes improvement;
    improvement.Base(TechBase());
    // Text 6 is the per-population yield of category 3, so the check must reach past the first
    // texts.
    for (int i = 0; i < 10; ++i) improvement.Text(i == 6 ? "nan" : "0");
    EXPECT_THROW(ReadTech<T_Improvement>(improvement), FormatException);
}
