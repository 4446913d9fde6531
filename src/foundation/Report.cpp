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

// Reports may come at any time, also from destructors of statics at exit (the picture pool's
// check of blocks still allocated). The logs and the kept reports therefore live in one object
// built on first use; once it is destroyed, a plain flag says so and reports reach the
// debugger output alone.
bool gStateGone = false;

struct ReportState {
    std::unique_ptr<platform::HostFile> warningLog;
    std::unique_ptr<platform::HostFile> errorLog;
    std::vector<ReportRecord> recent;
    ~ReportState() { gStateGone = true; }
};

ReportState* State() {
    static ReportState state;
    return gStateGone ? nullptr : &state;
}

void Remember(ReportType type, std::string_view text) {
    ReportState* state = State();
    if (!state) return;
    std::vector<ReportRecord>& recent = state->recent;
    if (recent.size() >= kKeptReports) recent.erase(recent.begin(), recent.begin() + kKeptReports / 2);
    recent.push_back({type, std::string(text)});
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
    ReportState* state = State();
    switch (type) {
        case ReportType::Warning:
            if (!gWarningReports) return;
            if (state && state->warningLog) state->warningLog->Write(text.data(), static_cast<int64_t>(text.size()));
            break;
        case ReportType::Error:
            if (state && state->errorLog) state->errorLog->Write(text.data(), static_cast<int64_t>(text.size()));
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
    ReportState* state = State();
    if (!state) return;
    state->warningLog = CreateLog("OrvError.txt");
    state->errorLog = CreateLog("OrvNet.txt");
}

void CloseLogFiles() {
    ReportState* state = State();
    if (!state) return;
    state->warningLog.reset();
    state->errorLog.reset();
}

bool WarningReportsEnabled() { return gWarningReports; }
void SetWarningReportsEnabled(bool enabled) { gWarningReports = enabled; }

const std::vector<ReportRecord>& RecentReports() {
    // Never destroyed, so it can be answered at any time.
    static const auto* none = new std::vector<ReportRecord>;
    ReportState* state = State();
    return state ? state->recent : *none;
}

void ClearRecentReports() {
    if (ReportState* state = State()) state->recent.clear();
}

int CountRecentReports(ReportType type) {
    int count = 0;
    for (const ReportRecord& record : RecentReports())
        if (record.type == type) ++count;
    return count;
}
