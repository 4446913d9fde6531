// Debug reports and the report logs.
#include "foundation/Report.h"

#include <algorithm>
#include <cstdint>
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
// made before any code runs; once it is destroyed, a plain flag says so and reports reach the
// debugger output alone.
bool gStateGone = false;

// Warnings carry the trace of every random draw in debug builds, so they are kept apart: a long
// run must not push the assertions and errors out of the kept reports.
struct KeptReport {
    uint64_t order;
    ReportRecord record;
};

struct ReportState {
    std::unique_ptr<platform::HostFile> warningLog;
    std::unique_ptr<platform::HostFile> errorLog;
    std::vector<KeptReport> warnings;
    std::vector<KeptReport> failures;
    std::vector<ReportRecord> merged;  // both lists in the order they came, made when asked for
    bool mergedStale = false;
    uint64_t next = 0;
    ~ReportState() { gStateGone = true; }
};

// Made before any code runs, so a report from another file's start-up finds it.
constinit ReportState gState;

ReportState* State() { return gStateGone ? nullptr : &gState; }

void Remember(ReportType type, std::string_view text) {
    ReportState* state = State();
    if (!state) return;
    std::vector<KeptReport>& kept = type == ReportType::Warning ? state->warnings : state->failures;
    if (kept.size() >= kKeptReports) kept.erase(kept.begin(), kept.begin() + kKeptReports / 2);
    kept.push_back({state->next++, {type, std::string(text)}});
    state->mergedStale = true;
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
    // Made by the compiler and holding nothing to free, so it can be answered at any time.
    static constexpr std::vector<ReportRecord> none;
    ReportState* state = State();
    if (!state) return none;
    if (!state->mergedStale) return state->merged;
    state->mergedStale = false;
    state->merged.clear();
    auto warning = state->warnings.begin();
    auto failure = state->failures.begin();
    while (warning != state->warnings.end() || failure != state->failures.end()) {
        const bool takeWarning =
            failure == state->failures.end() || (warning != state->warnings.end() && warning->order < failure->order);
        state->merged.push_back(takeWarning ? (warning++)->record : (failure++)->record);
    }
    return state->merged;
}

void ClearRecentReports() {
    if (ReportState* state = State()) {
        state->warnings.clear();
        state->failures.clear();
        state->merged.clear();
    }
}

int CountRecentReports(ReportType type) {
    const ReportState* state = State();
    if (!state) return 0;
    const std::vector<KeptReport>& kept = type == ReportType::Warning ? state->warnings : state->failures;
    return static_cast<int>(
        std::count_if(kept.begin(), kept.end(), [type](const KeptReport& each) { return each.record.type == type; }));
}
