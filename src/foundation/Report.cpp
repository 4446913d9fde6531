// Debug reports and the report logs.
#include "foundation/Report.h"

#include <cstdio>
#include <memory>

#include "platform/HostFile.h"
#include "platform/SystemServices.h"

namespace {

constexpr size_t kKeptReports = 512;

int gReportMode = 1;
#ifdef NDEBUG
bool gWarningReports = false;
#else
bool gWarningReports = true;
#endif

std::unique_ptr<platform::HostFile> gWarningLog;
std::unique_ptr<platform::HostFile> gErrorLog;
std::vector<ReportRecord> gRecent;

void Remember(ReportType type, std::string_view text) {
    if (gRecent.size() >= kKeptReports) gRecent.erase(gRecent.begin(), gRecent.begin() + kKeptReports / 2);
    gRecent.push_back({type, std::string(text)});
}

std::unique_ptr<platform::HostFile> CreateLog(const char* name) {
    platform::HostFile::Delete(name);
    auto file = std::make_unique<platform::HostFile>();
    if (!file->Open(name, false, true)) return nullptr;  // reports on this channel are lost
    return file;
}

}  // namespace

int GetReportMode() { return gReportMode; }
void SetReportMode(int mode) { gReportMode = mode; }

void ReportError(const char* message, const char* file, int line) {
    char text[512];
    std::snprintf(text, sizeof text, "Error: %s\nRaised in %s @ line %i\n", message ? message : "",
                  file ? file : "", line);
    platform::DebugOutput(text);
    Remember(ReportType::Error, text);
}

void ReportErrorAndBreak(const char* message) {
    platform::DebugOutput(message ? message : "");
    ReportAssertion("Debug", 0);
}

void ReportCaught(const char* message, const char* file, int line) {
    if (gReportMode == 1)
        ReportError(message, file, line);
    else if (gReportMode == 2)
        ReportErrorAndBreak(message);
}

void DebugReport(ReportType type, std::string_view text) {
    switch (type) {
        case ReportType::Warning:
            if (!gWarningReports) return;
            if (gWarningLog) gWarningLog->Write(text.data(), static_cast<int64_t>(text.size()));
            break;
        case ReportType::Error:
            if (gErrorLog) gErrorLog->Write(text.data(), static_cast<int64_t>(text.size()));
            break;
        case ReportType::Assert:
            platform::DebugOutput(text);
            break;
    }
    Remember(type, text);
}

void ReportAssertion(const char* file, int line) {
    char text[512];
    std::snprintf(text, sizeof text, "Assertion failed in %s @ line %i\n", file ? file : "", line);
    DebugReport(ReportType::Assert, text);
}

void OpenLogFiles() {
    gWarningLog = CreateLog("OrvError.txt");
    gErrorLog = CreateLog("OrvNet.txt");
}

void CloseLogFiles() {
    gWarningLog.reset();
    gErrorLog.reset();
}

bool WarningReportsEnabled() { return gWarningReports; }
void SetWarningReportsEnabled(bool enabled) { gWarningReports = enabled; }

const std::vector<ReportRecord>& RecentReports() { return gRecent; }
void ClearRecentReports() { gRecent.clear(); }

int CountRecentReports(ReportType type) {
    int count = 0;
    for (const ReportRecord& record : gRecent)
        if (record.type == type) ++count;
    return count;
}
