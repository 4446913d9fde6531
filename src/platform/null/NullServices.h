// In-memory system services for tests and headless runs: a settable clock, recorded output.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/SystemServices.h"

namespace platform {

class NullServices : public SystemServices {
public:
    uint32_t Milliseconds() override { return now_; }
    DateTime UtcNow() override { return date_; }
    void DebugOutput(std::string_view text) override;
    // Recorded as shown, unless the boxes are made to fail.
    bool ShowMessageBox(std::string_view text, std::string_view caption) override;
    // Nothing waits: the clock moves on by ms at once.
    void Sleep(uint32_t ms) override { now_ += ms; }

    void SetMilliseconds(uint32_t now) { now_ = now; }
    void Advance(uint32_t ms) { now_ += ms; }
    void SetDate(const DateTime& date) { date_ = date; }
    // As on a desktop that cannot open a box: nothing is shown and the call says so.
    void SetMessageBoxesFail(bool fail) { boxesFail_ = fail; }
    // What each step of a whole file's write meets: an error number, or 0 for the system's own
    // call. Empty: every step runs.
    int WriteStepFault(WriteStep step) override { return writeFault_ ? writeFault_(step) : 0; }
    void SetWriteFault(std::function<int(WriteStep)> fault) { writeFault_ = std::move(fault); }

    struct Message {
        std::string text;
        std::string caption;
    };
    const std::string& DebugText() const { return debugText_; }
    const std::vector<Message>& Messages() const { return messages_; }
    void ClearOutput();

private:
    uint32_t now_ = 0;
    DateTime date_;
    std::string debugText_;
    std::vector<Message> messages_;
    bool boxesFail_ = false;
    std::function<int(WriteStep)> writeFault_;
};

// The installed backend when it is the null one, else null.
NullServices* InstalledNullServices();

}  // namespace platform
