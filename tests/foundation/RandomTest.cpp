/*
 * Checks a seeded generator with 15-bit results and the functions that draw from it. Roll,
 * RollDice and LoggedRoll add to a roll counter, while RandomBelow draws without counting and
 * RandomFromClock leaves the generator alone. LoggedRoll also writes a trace line as a Warning
 * report. Seed, counter and reports are shared by all tests, so the fixture sets them to a known
 * start; the expected numbers depend on seed 1.
 */
#include "foundation/Random.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/Report.h"
#include "platform/null/NullServices.h"

namespace {

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override {
        SeedRandom(1);
        ResetRollCounter();
        ClearRecentReports();
        SetWarningReportsEnabled(true);
    }
    void TearDown() override {
        SeedRandom(1);
        ResetRollCounter();
        SetWarningReportsEnabled(true);
        // Puts back a default date, as the clock test sets its own on the shared null services.
        platform::InstalledNullServices()->SetDate(platform::DateTime{});
    }
};

TEST_F(RandomTest, SeedOneGivesTheKnownSequence) {
    // Roll(32768) returns the raw 15-bit result of the generator.
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int value : expected) EXPECT_EQ(Roll(32768), value);
    EXPECT_EQ(GetRollCounter(), 10);
}

TEST_F(RandomTest, SameSeedRepeatsTheSameDraws) {
    const uint16_t bounds[] = {6, 100, 2, 1, 30000, 17};
    auto draw = [&] {
        // Seeding inside the lambda makes each call start from the same point, so the two lists
        // can be compared whole.
        SeedRandom(0xDEADBEEF);
        std::vector<int> values;
        for (uint16_t n : bounds) values.push_back(Roll(n));
        values.push_back(RandomBelow(1000000));
        values.push_back(RollDice(3, 6));
        return values;
    };
    std::vector<int> first = draw();
    EXPECT_EQ(draw(), first);
    // Only the first six values come from the bounds; the two after them are left out of this
    // check.
    for (size_t i = 0; i < std::size(bounds); ++i) EXPECT_LT(first[i], bounds[i]);
}

TEST_F(RandomTest, RandomBelowCombinesTwoResultsWithoutCounting) {
    // (41 << 16 | 18467) = 2705443.
    EXPECT_EQ(RandomBelow(1000000), 705443);
    // Uses the third and fourth results. The combined number is below the bound, so it comes back
    // unreduced.
    EXPECT_EQ(RandomBelow(0x7FFFFFFF), (6334 << 16) | 26500);
    EXPECT_EQ(GetRollCounter(), 0);
    EXPECT_TRUE(RecentReports().empty());
}

TEST_F(RandomTest, RollDiceSumsCountedRolls) {
    // Each die counts from 0, not from 1: 5 + 5 + 4 gives 14 here.
    EXPECT_EQ(RollDice(3, 6), 41 % 6 + 18467 % 6 + 6334 % 6);
    EXPECT_EQ(GetRollCounter(), 3);
    EXPECT_EQ(RollDice(0, 6), 0);
    EXPECT_EQ(GetRollCounter(), 3);
}

TEST_F(RandomTest, LoggedRollWritesOneTraceLinePerDraw) {
    // Four plain rolls use up the first four results, so the logged one is number 5 and draws
    // 19169, which gives 69 below 100.
    for (int i = 0; i < 4; ++i) Roll(10);
    EXPECT_EQ(LoggedRoll(100, "src/universe/Fleet.cpp", 42), 19169 % 100);
    ASSERT_EQ(RecentReports().size(), 1u);
    EXPECT_EQ(RecentReports()[0].type, ReportType::Warning);
    EXPECT_EQ(RecentReports()[0].text, "src/universe/Fleet.cpp\tLine: 42\t#: 5\tRand#: 69\n");
}

TEST_F(RandomTest, LoggedRollMacroPassesTheCallersFileAndLine) {
    // The macro call must stay on the very next line, or the expected line number is wrong.
    int line = __LINE__ + 1;
    int value = LOGGED_ROLL(1000);
    EXPECT_EQ(value, 41);
    ASSERT_EQ(RecentReports().size(), 1u);
    const std::string& text = RecentReports()[0].text;
    EXPECT_NE(text.find("RandomTest.cpp\tLine: " + std::to_string(line) + "\t#: 1\t"), std::string::npos);
}

TEST_F(RandomTest, LoggedRollDrawsTheSameWhenTheTraceIsOff) {
    // Turning the trace off must not change the sequence, so the draw and the count still happen
    // and only the report is left out.
    SetWarningReportsEnabled(false);
    EXPECT_EQ(LoggedRoll(100, "a.cpp", 1), 41);
    EXPECT_TRUE(RecentReports().empty());
    EXPECT_EQ(GetRollCounter(), 1);
}

TEST_F(RandomTest, LoggedRollKeepsBoundsBeyondSixteenBits) {
    // 65536 would be 0 as a 16-bit bound; every draw is below it, so the draw comes back whole.
    EXPECT_EQ(LoggedRoll(65536, "a.cpp", 1), 41);
    EXPECT_EQ(LoggedRoll(100000, "a.cpp", 1), 18467);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
}

TEST_F(RandomTest, EmptyBoundsReportAndReturnZeroWithoutDrawing) {
    struct Case {
        const char* name;
        int (*draw)();
    };
    const Case cases[] = {
        {"Roll 0", [] { return static_cast<int>(Roll(0)); }},
        {"LoggedRoll 0", [] { return LoggedRoll(0, "a.cpp", 1); }},
        {"LoggedRoll -5", [] { return LoggedRoll(-5, "a.cpp", 1); }},
        {"RandomBelow 0", [] { return RandomBelow(0); }},
        {"RandomBelow -1", [] { return RandomBelow(-1); }},
        {"RandomFromClock 0", [] { return RandomFromClock(0); }},
        {"RollDice of 0 sides", [] { return RollDice(2, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearRecentReports();
        EXPECT_EQ(c.draw(), 0);
        // At least one, because a case may report more than once.
        EXPECT_GE(CountRecentReports(ReportType::Assert), 1);
        // The seed is still 1, which shows that a refused bound does not move the generator on.
        EXPECT_EQ(GetRandomSeed(), 1u);
        EXPECT_EQ(GetRollCounter(), 0);
    }
}

TEST_F(RandomTest, RollCounterRestartsAndRestores) {
    Roll(5);
    Roll(5);
    EXPECT_EQ(GetRollCounter(), 2);
    ResetRollCounter();
    EXPECT_EQ(GetRollCounter(), 0);
    SetRollCounter(1234);
    // The counter goes up before the line is written, so the first roll after 1234 is logged as
    // 1235.
    LoggedRoll(7, "b.cpp", 9);
    EXPECT_EQ(GetRollCounter(), 1235);
    EXPECT_NE(RecentReports().back().text.find("#: 1235\t"), std::string::npos);
}

TEST_F(RandomTest, RandomFromClockSumsTheDateAndLeavesTheGenerator) {
    platform::DateTime date;
    date.year = 1997;
    date.month = 3;
    date.dayOfWeek = 2;
    date.day = 4;
    date.hour = 10;
    platform::InstalledNullServices()->SetDate(date);
    // Year, month, day of week, day and hour add up: 1997 + 3 + 2 + 4 + 10 = 2016, and the result
    // is the remainder by the bound.
    EXPECT_EQ(RandomFromClock(2), 0);  // 2016
    EXPECT_EQ(RandomFromClock(5), 1);
    EXPECT_EQ(RandomFromClock(255), 2016 % 255);
    EXPECT_EQ(GetRandomSeed(), 1u);
    EXPECT_EQ(GetRollCounter(), 0);
}

}  // namespace
