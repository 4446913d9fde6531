// The system services of the game on SDL2: its clock, the date, message boxes, sleeping and the
// desktop's clipboard.
#pragma once

#include "platform/SystemServices.h"

namespace platform {

class SdlServices : public SystemServices {
public:
    uint32_t Milliseconds() override;
    DateTime UtcNow() override;
    // The debugger output goes to the standard error stream when ORV_DEBUG=1.
    void DebugOutput(std::string_view text) override;
    bool ShowMessageBox(std::string_view text, std::string_view caption) override;
    void Sleep(uint32_t ms) override;
    // The desktop's clipboard (UTF-8 there), so text can be pasted in from other programs.
    std::string GetClipboardText() override;
    void SetClipboardText(std::string_view text) override;
};

}  // namespace platform
