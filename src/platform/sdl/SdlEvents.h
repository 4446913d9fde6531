// The game window's input on SDL2: key, text, mouse and window events turned into the game's
// window events, with the pointer in screen coordinates however the window is scaled.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "platform/EventSource.h"

union SDL_Event;

namespace platform {

// The SDL key of a VirtualKey number (letters, digits, function and named keys); SDLK_UNKNOWN
// (0) for others.
int32_t SdlKeyFor(int32_t key);

class SdlEvents : public EventSource {
public:
    SdlEvents() = default;

    bool PollEvent(WindowEvent& event) override;
    void WaitForEvent(uint32_t timeoutMs) override;
    void GetPointer(int32_t& x, int32_t& y) override;
    bool IsPointerOverScreen() override;
    KeyboardState GetKeyboard() override;
    void PostQuit() override;
    void ShowSystemCursor(bool show) override;

    // What an SDL event becomes: none, one or (a key that types a character) two events. An
    // Alt shortcut's character is held until the next event shows whether it was AltGr typing.
    void Translate(const SDL_Event& sdl);

private:
    void TranslateWindow(const SDL_Event& sdl);
    void TranslateKey(const SDL_Event& sdl);
    // The character a key that went down types where the text input brings none: control
    // characters, Ctrl+letter and Alt+letter (mods: SDL's modifier flags).
    void TypeKey(const WindowEvent& event, uint16_t mods);
    void TranslateText(const SDL_Event& sdl);
    // Decides a waiting Alt shortcut by the text that followed its key; true when the text was
    // only the key's echo and goes.
    bool SettleShortcut(const std::string& text);
    void TranslateButton(const SDL_Event& sdl);

    // Puts a shortcut that waited for its key's text on the queue, with its key.
    void FlushShortcut();
    void FlushShortcut(const WindowEvent& shortcut);

    std::deque<WindowEvent> pending_;
    // An Alt shortcut's character that waits for the next event: text that is not the key's own
    // letter means AltGr typed it, and the shortcut goes. A Ctrl+letter leaves a None here, so
    // the letter's echo as text is dropped.
    std::optional<WindowEvent> shortcut_;
    // The key event of that shortcut, which waits too: where AltGr reports itself as Ctrl+Alt,
    // its key must not run a Ctrl+Alt command when it typed a character.
    std::optional<WindowEvent> shortcutKey_;
};

}  // namespace platform
