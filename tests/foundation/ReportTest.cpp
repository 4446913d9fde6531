#include "foundation/Report.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "foundation/MemAlloc.h"
#include "foundation/Random.h"
#include "platform/null/NullServices.h"
#include "support/TempDir.h"

namespace {

platform::NullServices& Null() { return *platform::InstalledNullServices(); }

class ReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        Null().ClearOutput();
        ClearRecentReports();
        SetReportMode(1);
        SetWarningReportsEnabled(true);  // optimised builds start with them off
    }
    void TearDown() override {
        CloseLogFiles();
        SetReportMode(1);
        SetWarningReportsEnabled(true);
    }
    TempDir dir_;
};

int AssertingFunction(int index) {
    ORV_ASSERT(index >= 0);
    return index < 0 ? 0 : index;  // the line after a check stays defined
}

}  // namespace

TEST_F(ReportTest, ReportErrorWritesMessageFileAndLine) {
    ReportError("Error making Research Window", "Reswind.cpp", 120);
    EXPECT_EQ(Null().DebugText(), "Error: Error making Research Window\nRaised in Reswind.cpp @ line 120\n");
}

TEST_F(ReportTest, CaughtFailuresFollowTheReportMode) {
    ReportCaught("one", "a.cpp", 1);
    EXPECT_EQ(CountRecentReports(ReportType::Error), 1);

    SetReportMode(2);
    ReportCaught("two", "a.cpp", 2);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
    EXPECT_NE(RecentReports().back().text.find("Debug"), std::string::npos);

    SetReportMode(0);
    size_t before = RecentReports().size();
    ReportCaught("three", "a.cpp", 3);
    EXPECT_EQ(RecentReports().size(), before);
}

TEST_F(ReportTest, AssertionReportsItsFileAndLineAndGoesOn) {
    EXPECT_EQ(AssertingFunction(-1), 0);
    ASSERT_EQ(CountRecentReports(ReportType::Assert), 1);
    const std::string& text = RecentReports().back().text;
    EXPECT_NE(text.find("ReportTest.cpp"), std::string::npos);
    EXPECT_NE(text.find("line"), std::string::npos);
    EXPECT_EQ(AssertingFunction(3), 3);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
}

// Debug builds trace every random draw as a warning; thousands of them must not push an earlier
// assertion or error out of what a test can count.
TEST_F(ReportTest, DrawTracesDoNotPushOutAssertionsOrErrors) {
    EXPECT_EQ(AssertingFunction(-1), 0);
    ReportError("kept", "a.cpp", 1);
    for (int draw = 0; draw < 5000; ++draw) (void)LOGGED_ROLL(6);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
    EXPECT_EQ(CountRecentReports(ReportType::Error), 1);
    EXPECT_GT(CountRecentReports(ReportType::Warning), 0);
    EXPECT_LE(CountRecentReports(ReportType::Warning), 512);

    // The list read whole keeps the order the reports came in.
    ReportError("last", "b.cpp", 2);
    const std::vector<ReportRecord>& recent = RecentReports();
    ASSERT_GE(recent.size(), 3u);
    EXPECT_EQ(recent.front().type, ReportType::Assert);
    EXPECT_NE(recent.back().text.find("last"), std::string::npos);
    EXPECT_EQ(recent[recent.size() - 2].type, ReportType::Warning);
}

TEST_F(ReportTest, LogFilesAreRecreatedAndTakeTheirChannels) {
    TempDir::WriteFile("OrvError.txt", "earlier run\n");
    TempDir::WriteFile("OrvNet.txt", "earlier run\n");
    OpenLogFiles();
    DebugReport(ReportType::Warning, "a warning\n");
    DebugReport(ReportType::Error, "Asking 3 for packet 7\n");
    SetWarningReportsEnabled(false);
    DebugReport(ReportType::Warning, "dropped\n");
    CloseLogFiles();
    EXPECT_EQ(TempDir::ReadFile("OrvError.txt"), "a warning\n");
    EXPECT_EQ(TempDir::ReadFile("OrvNet.txt"), "Asking 3 for packet 7\n");
}

// Statics are destroyed at exit in the reverse order they were built: the picture pool, built
// first, checks for blocks still allocated after the report logs and the system services are
// gone. That report must still be safe, and still be seen.
TEST(ReportAtExitTest, ReportsAreSafeWhileStaticsAreDestroyed) {
    EXPECT_EXIT(
        {
            ReportAssertion("before exit", 1);  // the report state and the services exist
            GetPicturePool().Alloc(64);         // left allocated: the pool reports it at exit
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "Assertion failed in .*MemAlloc");
}
