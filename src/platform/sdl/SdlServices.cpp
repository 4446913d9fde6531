// SDL2 system services.
#include "platform/sdl/SdlServices.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/Windows1252.h"
#include "platform/sdl/SdlPresenter.h"

namespace platform {

// Answers the game's system calls through SDL, the C++ clock and the standard error stream. Both
// clipboard calls first ask whether SDL's video part is running and use the base class's clipboard
// when it is not. Text is Windows-1252 on the game's side and UTF-8 on the desktop's.
uint32_t SdlServices::Milliseconds() { return SDL_GetTicks(); }

DateTime SdlServices::UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    DateTime date;
    date.year = parts.tm_year + 1900;
    date.month = parts.tm_mon + 1;
    date.dayOfWeek = parts.tm_wday;
    date.day = parts.tm_mday;
    date.hour = parts.tm_hour;
    date.minute = parts.tm_min;
    date.second = parts.tm_sec;
    // Taken from the same reading of the clock as the seconds, so the two belong together;
    // 1700000000123 ms since the epoch gives 123.
    date.millisecond =
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    return date;
}

void SdlServices::DebugOutput(std::string_view text) {
    // The environment is read at the first call only; a later change to it has no effect.
    static const bool shown = [] {
        const char* debug = std::getenv("ORV_DEBUG");
        return debug != nullptr && std::strcmp(debug, "1") == 0;
    }();
    // Written by length, since a string_view need not end in a zero byte.
    if (shown) std::fwrite(text.data(), 1, text.size(), stderr);
}

bool SdlServices::ShowMessageBox(std::string_view text, std::string_view caption) {
    // Copied because both printing and SDL need zero-terminated text.
    const std::string message(text);
    const std::string title(caption);
    std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title.c_str(), message.c_str(), SdlPresenter::GetWindow()) == 0;
}

void SdlServices::Sleep(uint32_t ms) { SDL_Delay(ms); }

std::string SdlServices::GetClipboardText() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return SystemServices::GetClipboardText();
    char* text = SDL_GetClipboardText();
    if (text == nullptr) return std::string();
    std::string game = Utf8ToWindows1252(text, true);
    // SDL allocated this text, so SDL must free it, after the converted copy is made.
    SDL_free(text);
    return game;
}

void SdlServices::SetClipboardText(std::string_view text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        SystemServices::SetClipboardText(text);
        return;
    }
    SDL_SetClipboardText(Windows1252ToUtf8(text).c_str());
}

}  // namespace platform
