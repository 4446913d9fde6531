/*
 * Checks Stopwatch and ComputePeriodMs against the null platform's clock, which moves only when a
 * test sets or advances it, so the timings are exact. IsDue starts the next period when it returns
 * true, so the order of the calls matters.
 */
#include "foundation/Stopwatch.h"

#include <gtest/gtest.h>

#include "foundation/Report.h"
#include "platform/null/NullServices.h"

namespace {

// The clock belongs to the installed services and outlives a test, which is why the fixture sets
// it before and resets it after.
platform::NullServices& Clock() { return *platform::InstalledNullServices(); }

class StopwatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock().SetMilliseconds(1000);
        ClearRecentReports();
    }
    void TearDown() override { Clock().SetMilliseconds(0); }
};

TEST_F(StopwatchTest, GetTimeMsReadsTheHostClock) {
    Clock().SetMilliseconds(123456);
    EXPECT_EQ(GetTimeMs(), 123456u);
}

TEST_F(StopwatchTest, RateGivesAPeriodThatIsDueOnceItHasPassed) {
    Stopwatch watch(30);
    // 1000 / 30 is cut to 33 whole milliseconds.
    EXPECT_EQ(watch.GetPeriod(), 33);
    EXPECT_FALSE(watch.IsDue());
    Clock().Advance(32);
    EXPECT_FALSE(watch.IsDue());
    Clock().Advance(1);
    EXPECT_TRUE(watch.IsDue());
    EXPECT_EQ(watch.GetStart(), 1033u);
    // A new period starts at the due moment.
    Clock().Advance(32);
    EXPECT_FALSE(watch.IsDue());
    // The clock was last read at 1033 + 32, although that call was not due.
    EXPECT_EQ(watch.GetLast(), 1065u);
    Clock().Advance(1);
    EXPECT_TRUE(watch.IsDue());
}

TEST_F(StopwatchTest, PeriodsSurviveTheClockWrap) {
    // Sixteen milliseconds before the wrap: 30 later the clock shows 14, and 10 more make it 24,
    // with 40 elapsed.
    Clock().SetMilliseconds(0xFFFFFFF0u);
    Stopwatch watch;
    watch.SetPeriod(40);
    Clock().Advance(30);  // wraps past zero
    EXPECT_FALSE(watch.IsDue());
    Clock().Advance(10);
    EXPECT_TRUE(watch.IsDue());
    EXPECT_EQ(watch.Restart(), 24u);
}

TEST_F(StopwatchTest, RateOfZeroReportsInsteadOfDividing) {
    EXPECT_EQ(ComputePeriodMs(0), 0);
    EXPECT_EQ(ComputePeriodMs(-3), 0);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 2);
    EXPECT_EQ(ComputePeriodMs(1), 1000);
    EXPECT_EQ(ComputePeriodMs(7), 142);
}

}  // namespace
