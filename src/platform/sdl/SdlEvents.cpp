// SDL2 input.
#include "platform/sdl/SdlEvents.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/VirtualKey.h"
#include "platform/Windows1252.h"
#include "platform/sdl/SdlPresenter.h"

namespace platform {

namespace {

constexpr int32_t kScreenWidth = 640;
constexpr int32_t kScreenHeight = 480;

struct KeyName {
    SDL_Keycode sdl;
    int32_t key;
};

constexpr KeyName kKeys[] = {
    {SDLK_BACKSPACE, kKeyBackspace}, {SDLK_TAB, kKeyTab},          {SDLK_RETURN, kKeyReturn},
    {SDLK_KP_ENTER, kKeyReturn},     {SDLK_LSHIFT, kKeyShift},     {SDLK_RSHIFT, kKeyShift},
    {SDLK_LCTRL, kKeyControl},       {SDLK_RCTRL, kKeyControl},    {SDLK_LALT, kKeyAlt},
    {SDLK_RALT, kKeyAlt},            {SDLK_CAPSLOCK, kKeyCapsLock}, {SDLK_ESCAPE, kKeyEscape},
    {SDLK_PAGEUP, kKeyPageUp},       {SDLK_PAGEDOWN, kKeyPageDown}, {SDLK_END, kKeyEnd},
    {SDLK_HOME, kKeyHome},           {SDLK_LEFT, kKeyLeft},        {SDLK_UP, kKeyUp},
    {SDLK_RIGHT, kKeyRight},         {SDLK_DOWN, kKeyDown},        {SDLK_INSERT, kKeyInsert},
    {SDLK_DELETE, kKeyDelete},
};

// The keypad's keys with NumLock off: they move as the keys printed on them; with NumLock on
// they type digits through the text input.
constexpr KeyName kKeypad[] = {
    {SDLK_KP_1, kKeyEnd},  {SDLK_KP_2, kKeyDown},     {SDLK_KP_3, kKeyPageDown}, {SDLK_KP_4, kKeyLeft},
    {SDLK_KP_6, kKeyRight}, {SDLK_KP_7, kKeyHome},    {SDLK_KP_8, kKeyUp},       {SDLK_KP_9, kKeyPageUp},
    {SDLK_KP_0, kKeyInsert}, {SDLK_KP_PERIOD, kKeyDelete},
};

int32_t KeyOf(SDL_Keycode sdl, bool numLock) {
    if (!numLock) {
        for (const KeyName& name : kKeypad) {
            if (name.sdl == sdl) return name.key;
        }
    }
    if (sdl >= SDLK_a && sdl <= SDLK_z) return 'A' + (sdl - SDLK_a);
    if (sdl >= SDLK_0 && sdl <= SDLK_9) return '0' + (sdl - SDLK_0);
    if (sdl >= SDLK_F1 && sdl <= SDLK_F12) return kKeyF1 + (sdl - SDLK_F1);
    for (const KeyName& name : kKeys) {
        if (name.sdl == sdl) return name.key;
    }
    return 0;
}

// The control character a key types on its own: backspace, tab, return, escape.
uint8_t ControlCharacterOf(int32_t key) {
    switch (key) {
    case kKeyBackspace: return 8;
    case kKeyTab: return 9;
    case kKeyReturn: return 13;
    case kKeyEscape: return 27;
    default: return 0;
    }
}

// The screen point of a window point, however the window scales the screen.
bool ToScreen(int32_t windowX, int32_t windowY, int32_t& x, int32_t& y) {
    return SdlPresenter::GetLayout().ToScreen(windowX, windowY, kScreenWidth, kScreenHeight, x, y);
}

}  // namespace

int32_t SdlKeyFor(int32_t key) {
    if (key >= 'A' && key <= 'Z') return SDLK_a + (key - 'A');
    if (key >= '0' && key <= '9') return SDLK_0 + (key - '0');
    if (key >= kKeyF1 && key < kKeyF1 + 12) return SDLK_F1 + (key - kKeyF1);
    for (const KeyName& name : kKeys) {
        if (name.key == key) return name.sdl;
    }
    return SDLK_UNKNOWN;
}

void SdlEvents::Translate(const SDL_Event& sdl) {
    // Anything but text after an Alt shortcut's key: no AltGr character came, so it was a
    // shortcut.
    if (sdl.type != SDL_TEXTINPUT) FlushShortcut();
    switch (sdl.type) {
    case SDL_QUIT: {
        WindowEvent event;
        event.kind = WindowEvent::Kind::Quit;
        pending_.push_back(event);
        break;
    }
    case SDL_WINDOWEVENT:
        TranslateWindow(sdl);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        TranslateKey(sdl);
        break;
    case SDL_TEXTINPUT:
        TranslateText(sdl);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        TranslateButton(sdl);
        break;
    case SDL_MOUSEMOTION: {
        WindowEvent event;
        event.kind = WindowEvent::Kind::MouseMove;
        ToScreen(sdl.motion.x, sdl.motion.y, event.x, event.y);
        pending_.push_back(event);
        break;
    }
    default:
        break;
    }
}

void SdlEvents::TranslateWindow(const SDL_Event& sdl) {
    WindowEvent event;
    switch (sdl.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        event.kind = WindowEvent::Kind::Activate;
        event.active = sdl.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // Uncovered or resized: the whole window goes out again, bars and all.
        SdlPresenter::Invalidate();
        event.kind = WindowEvent::Kind::Paint;
        break;
    case SDL_WINDOWEVENT_CLOSE:
        event.kind = WindowEvent::Kind::Quit;
        break;
    default:
        return;
    }
    pending_.push_back(event);
}

void SdlEvents::TranslateKey(const SDL_Event& sdl) {
    WindowEvent event;
    event.kind = sdl.type == SDL_KEYDOWN ? WindowEvent::Kind::KeyDown : WindowEvent::Kind::KeyUp;
    const auto mods = static_cast<SDL_Keymod>(sdl.key.keysym.mod);
    event.key = KeyOf(sdl.key.keysym.sym, (mods & KMOD_NUM) != 0);
    if (event.key == 0 && sdl.type == SDL_KEYUP) return;
    // The keys held when this key went down, not when the queue is read: Alt+X sent quickly
    // is often let go before a busy loop gets to it.
    event.hasModifiers = true;
    event.modifiers = static_cast<uint8_t>(((mods & KMOD_SHIFT) != 0 ? 1 : 0) | ((mods & KMOD_CTRL) != 0 ? 2 : 0) |
                                           ((mods & KMOD_ALT) != 0 ? 4 : 0));
    const bool altKey = sdl.type == SDL_KEYDOWN && (mods & KMOD_ALT) != 0 &&
                        ((event.key >= kKeyA && event.key <= kKeyZ) || (event.key >= '0' && event.key <= '9'));
    // An Alt key with a letter or digit waits with its character (in TypeKey).
    if (!altKey) pending_.push_back(event);
    if (sdl.type == SDL_KEYDOWN) TypeKey(event, sdl.key.keysym.mod);
}

void SdlEvents::TypeKey(const WindowEvent& event, uint16_t mods) {
    WindowEvent typed;
    typed.kind = WindowEvent::Kind::Char;
    typed.fromKey = true;
    typed.hasModifiers = true;
    typed.modifiers = event.modifiers;
    const bool ctrl = (mods & KMOD_CTRL) != 0;
    const bool alt = (mods & KMOD_ALT) != 0;
    const bool letter = event.key >= kKeyA && event.key <= kKeyZ;
    const bool digit = event.key >= '0' && event.key <= '9';
    if (uint8_t control = ControlCharacterOf(event.key)) {
        typed.character = control;
        typed.kind = alt ? WindowEvent::Kind::SysChar : WindowEvent::Kind::Char;
    } else if (alt && (letter || digit)) {
        // Alt with a letter or digit is a shortcut, unless it is AltGr typing a character
        // (with Ctrl too where AltGr reports itself as Ctrl+Alt): the text event that follows
        // tells, so the shortcut waits for it.
        const bool upper = ((mods & KMOD_SHIFT) != 0) != ((mods & KMOD_CAPS) != 0);
        typed.kind = WindowEvent::Kind::SysChar;
        typed.character = static_cast<uint8_t>(letter && !upper ? event.key - 'A' + 'a' : event.key);
        shortcutKey_ = event;
        shortcut_ = typed;
        return;
    } else if (letter && ctrl) {
        typed.character = static_cast<uint8_t>(event.key - 'A' + 1);
        // The host may echo the letter as text too: that is no typing.
        shortcut_ = WindowEvent();
        shortcut_->kind = WindowEvent::Kind::None;
        shortcut_->character = static_cast<uint8_t>(event.key - 'A' + 'a');
    } else {
        return;
    }
    pending_.push_back(typed);
}

void SdlEvents::TranslateText(const SDL_Event& sdl) {
    // Text is whatever the layout typed, whatever keys are held when it is read.
    const std::string text = Utf8ToWindows1252(sdl.text.text);
    if (SettleShortcut(text)) return;
    WindowEvent event;
    for (char c : text) {
        event.kind = WindowEvent::Kind::Char;
        event.character = static_cast<uint8_t>(c);
        pending_.push_back(event);
    }
}

bool SdlEvents::SettleShortcut(const std::string& text) {
    if (!shortcut_) return false;
    const WindowEvent shortcut = *shortcut_;
    shortcut_.reset();
    // The shortcut key's own letter or digit echoed as text (X11 sends it with Alt held):
    // the shortcut stands and the text goes. Any other text is AltGr typing.
    const bool echo = text.size() == 1 && std::tolower(static_cast<unsigned char>(text[0])) ==
                                               std::tolower(shortcut.character);
    if (echo) {
        FlushShortcut(shortcut);
        return true;
    }
    // AltGr typing: the key goes down as a plain key, so no Ctrl+Alt command runs.
    if (shortcutKey_) {
        shortcutKey_->modifiers &= static_cast<uint8_t>(~6);
        pending_.push_back(*shortcutKey_);
        shortcutKey_.reset();
    }
    return false;
}

void SdlEvents::TranslateButton(const SDL_Event& sdl) {
    if (sdl.button.button != SDL_BUTTON_LEFT && sdl.button.button != SDL_BUTTON_RIGHT) return;
    WindowEvent event;
    event.kind = sdl.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Kind::MouseDown : WindowEvent::Kind::MouseUp;
    ToScreen(sdl.button.x, sdl.button.y, event.x, event.y);
    event.rightButton = sdl.button.button == SDL_BUTTON_RIGHT;
    event.doubleClick = sdl.type == SDL_MOUSEBUTTONDOWN && sdl.button.clicks == 2;
    pending_.push_back(event);
}

void SdlEvents::FlushShortcut() {
    if (!shortcut_) return;
    const WindowEvent shortcut = *shortcut_;
    shortcut_.reset();
    FlushShortcut(shortcut);
}

void SdlEvents::FlushShortcut(const WindowEvent& shortcut) {
    if (shortcutKey_) pending_.push_back(*shortcutKey_);
    shortcutKey_.reset();
    if (shortcut.kind != WindowEvent::Kind::None) pending_.push_back(shortcut);
}

bool SdlEvents::PollEvent(WindowEvent& event) {
    SDL_Event sdl;
    while (pending_.empty() && SDL_PollEvent(&sdl) != 0) Translate(sdl);
    // The host queues a key's text with the key, so an empty queue means none is coming.
    if (pending_.empty()) FlushShortcut();
    if (pending_.empty()) return false;
    event = pending_.front();
    pending_.pop_front();
    return true;
}

void SdlEvents::WaitForEvent(uint32_t timeoutMs) {
    if (!pending_.empty()) return;
    SDL_WaitEventTimeout(nullptr, static_cast<int>(timeoutMs));
}

void SdlEvents::GetPointer(int32_t& x, int32_t& y) {
    int windowX = 0;
    int windowY = 0;
    SDL_GetMouseState(&windowX, &windowY);
    ToScreen(windowX, windowY, x, y);
}

bool SdlEvents::IsPointerOverScreen() {
    SDL_Window* window = SdlPresenter::GetWindow();
    if (window == nullptr || SDL_GetMouseFocus() != window) return false;
    int windowX = 0;
    int windowY = 0;
    SDL_GetMouseState(&windowX, &windowY);
    int32_t x = 0;
    int32_t y = 0;
    return ToScreen(windowX, windowY, x, y);
}

KeyboardState SdlEvents::GetKeyboard() {
    const SDL_Keymod mods = SDL_GetModState();
    KeyboardState state;
    state.shift = (mods & KMOD_SHIFT) != 0;
    state.control = (mods & KMOD_CTRL) != 0;
    state.alt = (mods & KMOD_ALT) != 0;
    state.capsLock = (mods & KMOD_CAPS) != 0;
    return state;
}

void SdlEvents::PostQuit() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

void SdlEvents::ShowSystemCursor(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

}  // namespace platform
