// Synthetic SDL2 input.
#include "platform/sdl/SdlInputHand.h"

#include <SDL.h>

#include <cstring>
#include <string>

#include "platform/sdl/SdlEvents.h"
#include "platform/sdl/SdlPresenter.h"

namespace platform {

void SdlInputHand::MoveTo(int32_t x, int32_t y) {
    SDL_Window* window = SdlPresenter::GetWindow();
    const ScreenLayout layout = SdlPresenter::GetLayout();
    if (window == nullptr || layout.width <= 0 || layout.height <= 0) return;
    // The middle of the screen pixel's block in the window.
    windowX_ = layout.left + static_cast<int>((2 * static_cast<int64_t>(x) + 1) * layout.width / (2 * 640));
    windowY_ = layout.top + static_cast<int>((2 * static_cast<int64_t>(y) + 1) * layout.height / (2 * 480));
    // A warp moves the pointer of the window system too, so the game reads it where it clicks.
    SDL_WarpMouseInWindow(window, windowX_, windowY_);
}

void SdlInputHand::Button(bool down, bool right, bool doubleClick) {
    SDL_Window* window = SdlPresenter::GetWindow();
    if (window == nullptr) return;
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = SDL_GetWindowID(window);
    event.button.button = right ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = doubleClick ? 2 : 1;
    // Window points, which the events map to the screen as they map real ones.
    event.button.x = windowX_;
    event.button.y = windowY_;
    SDL_PushEvent(&event);
}

void SdlInputHand::Key(int32_t key, bool down) {
    SDL_Window* window = SdlPresenter::GetWindow();
    const SDL_Keycode code = SdlKeyFor(key);
    if (window == nullptr || code == SDLK_UNKNOWN) return;
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = SDL_GetWindowID(window);
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = code;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(code);
    SDL_PushEvent(&event);
}

void SdlInputHand::Type(std::string_view text) {
    SDL_Window* window = SdlPresenter::GetWindow();
    if (window == nullptr) return;
    // Plain ASCII is the same in both encodings; scripted text needs no more.
    std::string ascii;
    for (char c : text) {
        if (c >= 0x20 && c < 0x7F) ascii += c;
    }
    for (size_t start = 0; start < ascii.size(); start += SDL_TEXTINPUTEVENT_TEXT_SIZE - 1) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = SDL_GetWindowID(window);
        const std::string piece = ascii.substr(start, SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
        std::memcpy(event.text.text, piece.c_str(), piece.size() + 1);
        SDL_PushEvent(&event);
    }
}

}  // namespace platform
