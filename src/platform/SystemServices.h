// The system services the game needs from its host: clock, date, debugger output, message boxes
// and the clipboard.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// The steps of a whole file's write (ReplaceFile), each one system call. Claim: the file just made
// is locked and found at its name.
enum class WriteStep { Create, Claim, Write, Flush, Rename };

struct DateTime {
    int year = 1970;
    int month = 1;      // 1..12
    int dayOfWeek = 4;  // 0 Sunday .. 6 Saturday
    int day = 1;        // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// One backend serves the whole process: `sdl` for the game, `null` for tests and headless runs.
class SystemServices {
public:
    virtual ~SystemServices() = default;

    // A monotonic millisecond counter that wraps at 32 bits.
    virtual uint32_t Milliseconds() = 0;
    virtual DateTime UtcNow() = 0;
    virtual void DebugOutput(std::string_view text) = 0;
    // Shows a message and waits for the player to dismiss it; false when the desktop could not
    // show it (then nobody saw it).
    virtual bool ShowMessageBox(std::string_view text, std::string_view caption) = 0;
    // Gives the processor away for about ms milliseconds (what paces a palette fade).
    virtual void Sleep(uint32_t ms) = 0;
    // The desktop's clipboard, in the game's characters (line breaks as '\n'). Without a
    // desktop it is kept in memory.
    virtual std::string GetClipboardText() { return clipboard_; }
    virtual void SetClipboardText(std::string_view text) { clipboard_ = std::string(text); }
    // The error number a step of a whole file's write fails with before its call runs; 0 runs it.
    // The host fails none: a test makes the faults a machine cannot make at will (a full or
    // read-only disk, a folder that refuses root).
    virtual int WriteStepFault(WriteStep /*step*/) { return 0; }

private:
    std::string clipboard_;
};

// The installed backend; the null backend until another is installed.
SystemServices& Services();
// Installs a backend and returns the one it replaces.
std::unique_ptr<SystemServices> InstallServices(std::unique_ptr<SystemServices> services);

// The clock and the date, out of line: a call of either shows in the caller's object, where
// the floor checks follow it.
uint32_t Milliseconds();
DateTime UtcNow();
inline void DebugOutput(std::string_view text) { Services().DebugOutput(text); }
inline void Sleep(uint32_t ms) { Services().Sleep(ms); }
inline std::string GetClipboardText() { return Services().GetClipboardText(); }
inline void SetClipboardText(std::string_view text) { Services().SetClipboardText(text); }
inline bool ShowMessageBox(std::string_view text, std::string_view caption) {
    return Services().ShowMessageBox(text, caption);
}

}  // namespace platform
