// Debug reports: caught failures, invariant checks and the two report logs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The report channels of the old debug run-time: warnings go to "OrvError.txt", errors to
// "OrvNet.txt", assertions to the debugger output.
enum class ReportType { Warning = 0, Error = 1, Assert = 2 };

// How caught failures are shown: 1 ReportError, 2 ReportErrorAndBreak, anything else not at all.
int GetReportMode();
void SetReportMode(int mode);

// "Error: %s\nRaised in %s @ line %i\n" on the debugger output.
void ReportError(const char* message, const char* file, int line);
// The message on the debugger output, then an assertion report from "Debug".
void ReportErrorAndBreak(const char* message);
// What every catch block does with its own message, by report mode.
void ReportCaught(const char* message, const char* file, int line);

// Hands text to a report channel.
void DebugReport(ReportType type, std::string_view text);
// An invariant that did not hold: reports the source file and line; the caller goes on.
void ReportAssertion(const char* file, int line);

// Recreates "OrvError.txt" and "OrvNet.txt" in the working folder and routes the warning and
// error channels to them.
void OpenLogFiles();
void CloseLogFiles();

// Warning reports are written by debug builds only, so long optimised games do not fill the disk.
bool WarningReportsEnabled();
void SetWarningReportsEnabled(bool enabled);

// The newest reports, kept in memory so tests can read them: up to 512 warnings, and apart from
// them up to 512 errors and assertions, in the order they came.
struct ReportRecord {
    ReportType type;
    std::string text;
};
const std::vector<ReportRecord>& RecentReports();
void ClearRecentReports();
int CountRecentReports(ReportType type);

#define ORV_ASSERT(condition) \
    ((condition) ? static_cast<void>(0) : ReportAssertion(__FILE__, __LINE__))
