/*
 * Checks the template record mainly by comparing bytes: Written turns a template into its stream
 * form, and RecordBytes builds the expected form by hand. The read tests feed the bytes of Unusual
 * back whole, patched or cut short, while the later tests drive setters, copies and queries
 * directly. Counts of assert reports rely on the fixture clearing the shared report list before
 * each test.
 */
#include "rules/Racetmpl.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/FormatException.h"
#include "foundation/MemoryStream.h"
#include "foundation/Report.h"
#include "support/RecordBytes.h"

using techtest::RecordBytes;

namespace {

std::vector<uint8_t> Written(const Racetmpl& race) {
    MemoryStream stream;
    race.Write(stream);
    return stream.GetBytes();
}

// The one changed entry sits at a different index in each group (2, 4, 6, 3, 1), so swapped groups
// or shifted entries alter the bytes. The values are all accepted ones, which lets Read take the
// record back.
Racetmpl Unusual() {
    Racetmpl race;
    race.SetRaceId(9);
    race.SetName(StringC("Velnori"));
    race.SetDescription(StringC("Traders of the rim"));
    race.SetPicture(17);
    race.SetPreferredTemperature(70);
    race.SetTemperatureTolerance(60);
    race.SetAtmosphereFlag(2, 1);
    race.SetAbility(4, 1);
    race.SetTrait(6, 1);
    race.SetEconomyLevel(3, 10);
    race.SetResearchAptitude(1, 2);
    return race;
}

class RacetmplTest : public ::testing::Test {
protected:
    void SetUp() override { ClearRecentReports(); }
};

}  // namespace

TEST_F(RacetmplTest, DefaultTemplateWrites61Bytes) {
    RecordBytes expected;
    expected.Byte(0).Text("No Name").Text("No Description").Byte(0).Int32(160).Int32(20);
    // A text takes a 2-byte length plus its characters, so the record is 1 + 9 + 16 + 1 + 4 + 4 +
    // 26 = 61 bytes, the 26 being 4 flags, 5 abilities, 7 traits, 5 levels and 5 aptitudes.
    for (int i = 0; i < 26; ++i) expected.Byte(0);
    EXPECT_EQ(Written(Racetmpl()), expected.Bytes());
    EXPECT_EQ(expected.Bytes().size(), 61u);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
}

TEST_F(RacetmplTest, FieldsGoToTheStreamInRecordOrder) {
    RecordBytes expected;
    expected.Byte(9).Text("Velnori").Text("Traders of the rim").Byte(17).Int32(70).Int32(60);
    for (int flag : {0, 0, 1, 0}) expected.Byte(flag);
    for (int ability : {0, 0, 0, 0, 1}) expected.Byte(ability);
    for (int trait : {0, 0, 0, 0, 0, 0, 1}) expected.Byte(trait);
    for (int level : {0, 0, 0, 10, 0}) expected.Byte(level);
    for (int aptitude : {0, 2, 0, 0, 0}) expected.Byte(aptitude);
    EXPECT_EQ(Written(Unusual()), expected.Bytes());
}

TEST_F(RacetmplTest, ReadGivesBackEveryFieldWritten) {
    const Racetmpl written = Unusual();
    MemoryStream stream(Written(written));
    Racetmpl read;
    ReadRacetmpl(stream, read);
    EXPECT_EQ(Written(read), Written(written));
    EXPECT_TRUE(read.GetName().EqualsText("Velnori"));
    EXPECT_TRUE(read.GetDescription().EqualsText("Traders of the rim"));
    EXPECT_EQ(read.GetPreferredTemperature(), 70);
    EXPECT_EQ(read.GetEconomyLevel(3), 10);
    EXPECT_EQ(read.GetResearchAptitude(1), 2);
    EXPECT_EQ(stream.Tell(), stream.GetSize());
}

// A species file or set-up packet with a value outside its set is refused whole.
TEST_F(RacetmplTest, ReadRefusesValuesOutsideTheirSetAndKeepsTheTemplate) {
    struct Case {
        const char* what;
        size_t offset;  // in the record of Unusual(): id 1, name 9, description 20, picture 1
        int width;
        int32_t value;
    };
    const Case cases[] = {
        {"preferred temperature", 31, 4, 50},  {"temperature tolerance", 35, 4, 30},
        {"atmosphere flag", 39, 1, 2},         {"ability", 43, 1, 7},
        {"trait", 48, 1, 2},                   {"economy level", 55, 1, 11},
        {"research aptitude", 60, 1, 3},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = Written(Unusual());
        // Integers lie lowest byte first, so 50 at offset 31 becomes the bytes 50, 0, 0, 0 in
        // place of the 70. The rest of the record stays valid, leaving the patched value as the
        // sole cause of the exception.
        for (int i = 0; i < c.width; ++i) bytes[c.offset + i] = static_cast<uint8_t>(c.value >> (8 * i));
        MemoryStream stream(bytes);
        Racetmpl race;
        EXPECT_THROW(race.Read(stream), FormatException) << c.what;
        // Valid fields such as id 9 come before the bad value in the record, and Read must not
        // leave them in the template when it throws.
        EXPECT_EQ(Written(race), Written(Racetmpl())) << c.what << " left a trace";
    }
    // Read refuses by exception alone; the count covers all the cases, since reports are cleared
    // only in SetUp.
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
}

TEST_F(RacetmplTest, ReadOfATruncatedRecordThrows) {
    std::vector<uint8_t> bytes = Written(Unusual());
    // Cuts the last aptitude byte, leaving 64 of 65, so the name is intact in the stream and must
    // still not reach the template.
    bytes.pop_back();
    MemoryStream stream(bytes);
    Racetmpl race;
    EXPECT_THROW(race.Read(stream), FormatException);
    EXPECT_TRUE(race.GetName().EqualsText("No Name"));
}

// The game's own setters report a value outside the set and keep it, as the species screens expect.
TEST_F(RacetmplTest, SettersReportAndStoreOutOfSetValues) {
    Racetmpl race;
    race.SetPreferredTemperature(50);
    EXPECT_EQ(race.GetPreferredTemperature(), 50);
    race.SetEconomyLevel(2, 11);
    EXPECT_EQ(race.GetEconomyLevel(2), 11);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 2);
}

TEST_F(RacetmplTest, IndexOutsideAGroupIsReportedAndTouchesNothing) {
    Racetmpl race;
    // Traits have indexes 0 to 6 and aptitudes 0 to 4, so 7 and 5 are each one past the end. The
    // getter reports as well and falls back to 0.
    race.SetTrait(7, 1);
    race.SetAbility(-1, 1);
    EXPECT_EQ(race.GetResearchAptitude(5), 0);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 3);
    EXPECT_EQ(Written(race), Written(Racetmpl()));
}

TEST_F(RacetmplTest, CopiesAreDeepAndComplete) {
    Racetmpl original = Unusual();
    Racetmpl copy(original);
    Racetmpl assigned;
    assigned.Assign(original);
    original.SetName(StringC("Changed"));
    EXPECT_TRUE(copy.GetName().EqualsText("Velnori"));
    EXPECT_EQ(Written(copy), Written(Unusual()));
    EXPECT_EQ(Written(assigned), Written(Unusual()));
    original.SetDefaults();
    EXPECT_EQ(Written(original), Written(Racetmpl()));
}

// Atmosphere and temperature earn one point each. The range includes both ends: 100 with tolerance
// 20 takes 80 and 120 but not 79 or 121. Ability 0 makes atmosphere 5 count without a flag,
// ability 1 makes -500 count, and atmosphere -1 earns nothing while its temperature still does.
TEST_F(RacetmplTest, HabitabilityCountsAtmosphereAndTemperature) {
    struct Case {
        bool anyAtmosphere;
        bool anyTemperature;
        int flaggedAtmosphere;  // the one flag set, -1 for none
        int32_t atmosphere;
        int32_t temperature;
        int expected;
    };
    // Preferred temperature 100, tolerance 20.
    const Case cases[] = {
        {false, false, 1, 1, 100, 2}, {false, false, 1, 0, 100, 1}, {false, false, 1, 1, 80, 2},
        {false, false, 1, 1, 120, 2}, {false, false, 1, 1, 79, 1},  {false, false, 1, 1, 121, 1},
        {false, false, 1, 4, 200, 0}, {true, false, -1, 4, 100, 2}, {true, false, -1, 5, 10, 1},
        {false, true, 3, 3, -500, 2}, {false, false, 3, -1, 100, 1},
    };
    for (const Case& c : cases) {
        Racetmpl race;
        race.SetPreferredTemperature(100);
        race.SetTemperatureTolerance(20);
        race.SetAbility(0, c.anyAtmosphere ? 1 : 0);
        race.SetAbility(1, c.anyTemperature ? 1 : 0);
        if (c.flaggedAtmosphere >= 0) race.SetAtmosphereFlag(c.flaggedAtmosphere, 1);
        EXPECT_EQ(race.GetHabitability(c.atmosphere, c.temperature), c.expected)
            << "atmosphere " << c.atmosphere << ", temperature " << c.temperature;
    }
}

TEST_F(RacetmplTest, ShorthandsReadTheirEntries) {
    Racetmpl race;
    race.SetAtmosphereFlag(3, 1);
    race.SetAbility(2, 1);
    race.SetTrait(5, 1);
    race.SetEconomyLevel(4, 6);
    race.SetResearchAptitude(0, 2);
    EXPECT_EQ(race.HasAtmosphereFlag3(), 1);
    // Flag 2 stays 0 beside the set flag 3, so a shorthand reading its neighbour would fail here.
    EXPECT_EQ(race.CheckAtmosphereFlag2(), 0);
    EXPECT_EQ(race.CheckAbility2(), 1);
    EXPECT_EQ(race.HasTrait5(), 1);
    EXPECT_EQ(race.GetTrait5(), 1);
    EXPECT_EQ(race.CheckEconomyLevel4(), 6);
    EXPECT_EQ(race.GetResearchAptitude0(), 2);
    EXPECT_EQ(race.CheckPreferredTemperature(), 160);
}
