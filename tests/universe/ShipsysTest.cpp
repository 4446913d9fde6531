/*
 * Checks how a Shipsys, a group of equal units of one technology, takes damage, fires, reports its
 * size and cost, and is stored. Damage is kept for the group as a whole and measured against
 * structure times unit count; operating level, working units and readiness to fire follow from it.
 * Tests set up a single unit with SetTech and then SetArc, and use Read on a hand-written record
 * when they need several units or damage already present. Bad input has two outcomes: Read throws
 * a FormatException, while the setters raise an Assert report that the tests count.
 */
#include "universe/Shipsys.h"

#include <gtest/gtest.h>

#include <vector>

#include "rules/Racetmpl.h"
#include "foundation/FormatException.h"
#include "foundation/MemoryStream.h"
#include "ShipWorld.h"

using namespace shiptest;

namespace {

class ShipsysTest : public ShipWorld {};

// The technology is set before the arc because it decides which arcs fit: a weapon needs one and
// an engine must have none. The return makes a copy of the local object, so tests that use this
// helper also depend on the copy constructor.
Shipsys Installed(int32_t techId, int32_t arc = Shipsys::kNoArc) {
    Shipsys system;
    system.SetTech(techId);
    system.SetArc(arc);
    return Shipsys(system);
}

}  // namespace

TEST_F(ShipsysTest, AnyDamageDropsTheLevelBelowAHundredAndTheFactorToZero) {
    Shipsys engine = Installed(kEngine);  // structure 20
    EXPECT_EQ(engine.GetOperatingLevel(), 100);
    EXPECT_EQ(engine.GetLevelFactor(), 1);
    EXPECT_EQ(engine.TakeDamage(1), 0);
    // The level is the share of structure left, in percent: 19 of 20 gives 95. The factor stays 1
    // only at a full 100.
    EXPECT_EQ(engine.GetOperatingLevel(), 95);
    EXPECT_EQ(engine.GetLevelFactor(), 0);
    engine.Repair(1.0);
    EXPECT_EQ(engine.GetOperatingLevel(), 100);
}

TEST_F(ShipsysTest, DamageFillsTheUnitsAndPassesTheRest) {
    struct Case {
        int32_t before;
        int32_t incoming;
        // What TakeDamage returns, the part the units could not hold. With 15 of 20 already taken,
        // a hit of 8 fills the last 5 and passes 3 on; a wrecked system passes on all 8.
        int32_t passed;
        double damage;
    };
    // Structure 20 a unit.
    const Case cases[] = {{15, 8, 3, 20.0}, {20, 8, 8, 20.0}, {0, 8, 0, 8.0}, {0, 0, 0, 0.0}};
    for (const Case& c : cases) {
        Shipsys engine = Installed(kEngine);
        engine.TakeDamage(c.before);
        EXPECT_EQ(engine.TakeDamage(c.incoming), c.passed) << c.before << " + " << c.incoming;
        EXPECT_DOUBLE_EQ(engine.GetDamage(), c.damage);
    }
}

TEST_F(ShipsysTest, SalvoFiresItsShotsThenReloads) {
    Shipsys laser;
    laser.SetTech(kLaser);
    laser.SetArc(0);
    EXPECT_EQ(laser.GetReloadCounter(), 3) << "a new weapon first counts down its reload time";
    EXPECT_EQ(laser.TakeShots(1), 0);
    // Three countdowns bring the reload counter from 3 to 0, which makes the weapon ready.
    for (int step = 0; step < 3; ++step) laser.CountDownReload();
    EXPECT_TRUE(laser.IsReady());

    // Three units read back have all three shots ready.
    Shipsys three;
    three.SetTech(kLaser);
    three.SetArc(0);
    MemoryStream record;
    // The record holds technology, damage, arc and unit count, in that order. The count of 3 is
    // what gives this laser three shots.
    record.WriteInt(kLaser).WriteDouble(0.0).WriteInt(0).WriteInt(3);
    // Writing left the stream at its end, so it has to go back to the start before Read.
    record.Seek(0);
    three.Read(record);
    while (three.GetReloadCounter() > 0) three.CountDownReload();
    EXPECT_EQ(three.GetReady(), 3);
    EXPECT_EQ(three.TakeShots(2), 2);
    EXPECT_EQ(three.GetReady(), 1);
    // Two shots are asked for but one is left, so one is fired. That empties the salvo, which at
    // once restarts the counter at 3 and refills the ready shots; they stay locked until the
    // counter reaches 0.
    EXPECT_EQ(three.TakeShots(2), 1);
    EXPECT_EQ(three.GetReloadCounter(), 3);
    EXPECT_EQ(three.GetReady(), 3);
    EXPECT_EQ(three.TakeShots(2), 0) << "nothing fires while the counter runs";
    EXPECT_FALSE(three.IsReady());
    three.CountDownReload();
    EXPECT_EQ(three.TakeShots(-4), 0);
}

TEST_F(ShipsysTest, WorkingUnitsStayWhileTheLevelIsAboveZero) {
    MemoryStream record;
    record.WriteInt(kLaser).WriteDouble(29.0).WriteInt(1).WriteInt(3);  // capacity 30: level 3
    record.Seek(0);
    Shipsys laser;
    laser.Read(record);
    // One point of 30 is left, which is 3.33 percent, cut to 3.
    EXPECT_EQ(laser.GetOperatingLevel(), 3);
    // Units do not fail one by one: all three work on that last point, and the next hit stops them
    // together.
    EXPECT_EQ(laser.GetWorkingUnits(), 3);
    laser.TakeDamage(1);
    EXPECT_EQ(laser.GetOperatingLevel(), 0);
    EXPECT_EQ(laser.GetWorkingUnits(), 0);
    EXPECT_FALSE(laser.IsReady());
}

TEST_F(ShipsysTest, RecordIsNumberDamageTextArcAndCount) {
    Shipsys laser = Installed(kLaser, 2);
    laser.TakeDamage(4);
    MemoryStream out;
    laser.Write(out);
    RecordBytes expected;
    // Damage is stored as text, so the expected bytes hold "4" and not a binary number.
    expected.Int32(kLaser).Text("4").Int32(2).Int32(1);
    EXPECT_EQ(out.GetBytes(), expected.Bytes());

    MemoryStream in(out.GetBytes());
    Shipsys read;
    read.Read(in);
    EXPECT_EQ(read.GetTech()->GetId(), kLaser);
    EXPECT_DOUBLE_EQ(read.GetDamage(), 4.0);
    EXPECT_EQ(read.GetArc(), 2);
    EXPECT_EQ(read.GetCount(), 1);
    // The reload counter is not part of the record, so a system that is read back starts with the
    // full reload time.
    EXPECT_EQ(read.GetReloadCounter(), 3);
}

TEST_F(ShipsysTest, ReadRefusesRecordsThatDoNotFitTheirTechnology) {
    struct Case {
        const char* what;
        int32_t tech;
        const char* damage;
        int32_t arc;
        int32_t count;
    };
    // Each row breaks one rule and would be accepted otherwise. An improvement is a known
    // technology but cannot be installed as a system, and whether an arc is required or forbidden
    // depends on the technology.
    const Case cases[] = {
        {"unknown technology", 99, "0", -1, 1},  {"no technology", 0, "0", -1, 1},
        {"improvement", kImprovement, "0", -1, 1}, {"weapon without arc", kLaser, "0", -1, 1},
        {"weapon arc 4", kLaser, "0", 4, 1},       {"engine with arc", kEngine, "0", 0, 1},
        {"no units", kEngine, "0", -1, 0},         {"too many units", kLaser, "0", 0, 40000},
        {"negative damage", kEngine, "-1", -1, 1}, {"damage not a number", kEngine, "nan", -1, 1},
    };
    for (const Case& c : cases) {
        RecordBytes bytes;
        bytes.Int32(c.tech).Text(c.damage).Int32(c.arc).Int32(c.count);
        MemoryStream in(bytes.Bytes());
        Shipsys system;
        EXPECT_THROW(system.Read(in), FormatException) << c.what;
    }
}

// Damage taken under a larger structure (a save of an earlier release's data) is cut to what the
// units hold today: the system is wrecked, not refused.
TEST_F(ShipsysTest, ReadCutsDamageToWhatTheUnitsHold) {
    struct Case {
        const char* damage;
        int32_t count;
        // The lower of the stored damage and 10 times the count: 25 on two units becomes 20, and
        // 11 on one becomes 10. Even 1e300 is cut and not refused, unlike a negative damage or
        // "nan".
        double read;
    };
    // The repair system: structure 10 a unit, of a kind that takes several units.
    const Case cases[] = {{"9.5", 1, 9.5}, {"10", 1, 10.0}, {"11", 1, 10.0}, {"1e300", 1, 10.0}, {"25", 2, 20.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        RecordBytes bytes;
        bytes.Int32(kRepairSystem).Text(c.damage).Int32(Shipsys::kNoArc).Int32(c.count);
        MemoryStream in(bytes.Bytes());
        Shipsys system;
        system.Read(in);
        // Exact comparison works here because 9.5, 10 and 20 have exact double values.
        EXPECT_EQ(system.GetDamage(), c.read);
        EXPECT_EQ(system.GetCount(), c.count);
    }
}

TEST_F(ShipsysTest, SizeCostAndBuildPointsCountEveryUnit) {
    MemoryStream record;
    record.WriteInt(kRepairSystem).WriteDouble(0.0).WriteInt(-1).WriteInt(4);
    record.Seek(0);
    Shipsys repair;
    repair.Read(record);
    Racetmpl builders;
    // This trait lowers build points to 80 percent: four units at 16 make 64 for default builders
    // and 51.2 for these.
    builders.SetTrait(4, 1);
    EXPECT_EQ(repair.GetSize(), 4);
    EXPECT_EQ(repair.GetCost(), 32);
    // The argument is a percentage of the price, so 50 halves the 32 that four units at 8 cost.
    EXPECT_EQ(repair.GetCost(50), 16);
    EXPECT_DOUBLE_EQ(repair.GetBuildPoints(Racetmpl()), 64.0);
    EXPECT_DOUBLE_EQ(repair.GetBuildPoints(builders), 51.2);
}

TEST_F(ShipsysTest, ArcThatDoesNotFitIsReported) {
    Shipsys laser;
    laser.SetTech(kLaser);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
    laser.SetArc(-1);
    laser.SetArc(3);
    // The two calls raise one report between them: a weapon cannot go without an arc, while 3 is a
    // valid one.
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
    Shipsys missing;
    missing.SetTech(98);
    EXPECT_EQ(missing.GetTech(), nullptr);
    // The count adds up over the test, so the unknown technology accounts for one more report, and
    // the system is left without a technology.
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 2);
}
