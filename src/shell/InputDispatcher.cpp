// The window's events as the game's input.
#include "shell/InputDispatcher.h"

#include <cctype>

#include "platform/EventSource.h"
#include "platform/VirtualKey.h"
#include "shell/AcceleratorTable.h"
#include "shell/Appl.h"
#include "shell/MouseIdler.h"
#include "ui/Cmnder.h"
#include "ui/Modifiers.h"
#include "ui/MouseEvent.h"
#include "ui/ViewCmnder.h"
#include "ui/Window.h"

namespace {

using platform::WindowEvent;

// Turns window events into calls on the game's commanders and panes. Keys are translated to codes
// and sent to the target commander. Mouse events go to the pane under the pointer in the screen's
// window, or in its modal window if one is open. A press and its release are tied together by
// shared static state: the pressed pane, the button held (0 none, 1 left, 2 right) and the click
// count. Dispatch is the entrance, and Reset must set that state before the first event.
struct KeyCode {
    int32_t key;
    int16_t code;
};

// Keys that make a key event on their own; every other key makes one only through the character
// it types.
constexpr KeyCode kKeyCodes[] = {
    {platform::kKeyPageUp, KeyEvent::kPageUp}, {platform::kKeyPageDown, KeyEvent::kPageDown},
    {platform::kKeyEnd, KeyEvent::kEnd},       {platform::kKeyHome, KeyEvent::kHome},
    {platform::kKeyLeft, KeyEvent::kLeft},     {platform::kKeyUp, KeyEvent::kUp},
    {platform::kKeyRight, KeyEvent::kRight},   {platform::kKeyDown, KeyEvent::kDown},
    {platform::kKeyDelete, KeyEvent::kDelete}, {platform::kKeyInsert, KeyEvent::kInsert},
};

// Control characters of the keys that type them.
constexpr KeyCode kCharCodes[] = {
    {8, KeyEvent::kBackspace}, {9, KeyEvent::kTab}, {13, KeyEvent::kReturn}, {27, KeyEvent::kEscape}};

// The local point starts out equal to the global one; callers convert it with the pane's ToLocal
// before passing the event on.
MouseEvent MakeEvent(const WindowEvent& event) {
    MouseEvent mouse;
    mouse.global.Set(event.x, event.y);
    mouse.local = mouse.global;
    mouse.modifiers = InputDispatcher::CurrentModifiers();
    return mouse;
}

}  // namespace

uint32_t InputDispatcher::CurrentModifiers() {
    const platform::KeyboardState keyboard = platform::Events().GetKeyboard();
    uint32_t modifiers = 0;
    if (keyboard.capsLock) modifiers |= kModCapsLock;
    if (keyboard.shift) modifiers |= kModShift;
    if (keyboard.control) modifiers |= kModControl;
    if (keyboard.alt) modifiers |= kModAlt;
    // The right button is known from buttonState_ alone, so that state must be set before a press
    // event is built and cleared only after the release event.
    if (buttonState_ == 2) modifiers |= kModRightButton;
    return modifiers;
}

// These are the accelerator table's bits, not those of CurrentModifiers: shift and control
// together give 1 | 2 = 3. Caps lock is left out, since an exact comparison would fail with it.
uint8_t InputDispatcher::AcceleratorModifiers() {
    const platform::KeyboardState keyboard = platform::Events().GetKeyboard();
    return static_cast<uint8_t>((keyboard.shift ? Accelerator::kShift : 0) | (keyboard.control ? Accelerator::kControl : 0) |
                                (keyboard.alt ? Accelerator::kAlt : 0));
}

std::optional<int16_t> InputDispatcher::TranslateKey(const WindowEvent& event) {
    switch (event.kind) {
    case WindowEvent::Kind::KeyDown:
        for (const KeyCode& entry : kKeyCodes) {
            if (entry.key == event.key) return entry.code;
        }
        // A letter key sends nothing here; its character event follows and carries the code, so
        // that the key does not count twice.
        return std::nullopt;
    case WindowEvent::Kind::Char:
        for (const KeyCode& entry : kCharCodes) {
            if (entry.key == event.character) return entry.code;
        }
        // The low byte is taken as signed: 'A' stays 65, while 0xE9 becomes -23. Code that
        // receives keys must expect negative codes for characters from 0x80 up.
        return static_cast<int16_t>(static_cast<int8_t>(event.character));
    case WindowEvent::Kind::SysChar:
        // Alt with a letter or digit is a shortcut; one that names no command types nothing.
        if (std::isalnum(event.character) != 0) return std::nullopt;
        return static_cast<int16_t>(static_cast<int8_t>(event.character));
    default:
        return std::nullopt;
    }
}

void InputDispatcher::SendKey(int16_t code) {
    Cmnder* target = Cmnder::GetTargetCommander();
    // Without a target the key is dropped.
    if (target == nullptr) return;
    KeyEvent key;
    key.code = code;
    key.modifiers = CurrentModifiers();
    target->HandleKeyPress(key);
}

Window* InputDispatcher::GetInputWindow() {
    Appl* app = Appl::GetApplication();
    Window* window = app != nullptr ? app->GetScreenWindow() : nullptr;
    // Input goes to the modal window while one is open, which keeps clicks from the window behind
    // it.
    if (window != nullptr && window->GetModal() != nullptr) window = window->GetModal();
    return window;
}

void InputDispatcher::Dispatch(const WindowEvent& event) {
    Appl* app = Appl::GetApplication();
    switch (event.kind) {
    case WindowEvent::Kind::Paint:
        // Nothing is redrawn while suspended; Appl::Resume refreshes the window later.
        if (app != nullptr && !app->IsSuspended()) {
            if (Window* window = app->GetScreenWindow()) window->RedrawRect(window->GetFrameRect());
        }
        break;
    case WindowEvent::Kind::Activate:
        if (app == nullptr) break;
        if (event.active) {
            app->Resume();
        } else {
            app->Suspend();
        }
        break;
    case WindowEvent::Kind::KeyDown:
    case WindowEvent::Kind::Char:
    case WindowEvent::Kind::SysChar:
        if (std::optional<int16_t> code = TranslateKey(event)) SendKey(*code);
        break;
    case WindowEvent::Kind::MouseDown:
        if (event.rightButton) {
            // A right press while a button is already held is ignored, so it cannot replace the
            // pane being pressed.
            if (buttonState_ != 0) break;
            // Set before Press, which would otherwise record a left press and build its event
            // without the right-button modifier.
            buttonState_ = 2;
        }
        Press(event, event.doubleClick ? 2 : 1);
        break;
    case WindowEvent::Kind::MouseUp:
        if (event.rightButton) {
            if (buttonState_ != 2) break;
            // The release is handled while the state is still 2, so MouseUp carries the
            // right-button modifier too.
            Release(event);
            buttonState_ = 0;
        } else {
            Release(event);
        }
        break;
    default:
        break;
    }
}

void InputDispatcher::Press(const WindowEvent& event, int32_t clicks) {
    if (buttonState_ == 0) buttonState_ = 1;
    Window* window = GetInputWindow();
    if (window == nullptr) return;
    clicks_ = clicks;
    MouseEvent mouse = MakeEvent(event);
    // pressed_ also serves as a sign of life: ForgetPane clears it when the pane is destroyed.
    // That is why it is compared with the local pointer after each handler below, before the pane
    // is used again.
    pressed_ = window->FindPaneAt(mouse.global);
    if (pressed_ == nullptr) return;
    Pane* pane = pressed_;
    pane->ToLocal(mouse.local);
    pane->MouseDown(mouse, clicks_);
    // The press may have closed the screen and with it the pane.
    if (pressed_ != pane) return;
    pane->MouseTrack(mouse, clicks_);
    if (pressed_ != pane) return;
    // Tracking starts last, once both handlers have returned and the pane is still the pressed
    // one.
    if (MouseIdler* tracker = MouseIdler::GetMouseIdler()) tracker->Start(pane, mouse);
}

void InputDispatcher::Release(const WindowEvent& event) {
    if (pressed_ != nullptr && GetInputWindow() != nullptr) {
        MouseEvent mouse = MakeEvent(event);
        MouseIdler* tracker = MouseIdler::GetMouseIdler();
        // MouseUp is sent only if tracking is still on, so a press that never reached the tracker
        // gets none.
        if (tracker != nullptr && tracker->IsTracking()) {
            Pane* pane = pressed_;
            // Tracking ends before MouseUp is called, so the handler runs with no tracking in
            // progress.
            tracker->Stop();
            pane->ToLocal(mouse.local);
            pane->MouseUp(mouse, clicks_);
        }
    }
    // This also covers the releases that skipped the block above, such as one with no input
    // window.
    if (MouseIdler* tracker = MouseIdler::GetMouseIdler()) tracker->Stop();
    // Only the left state is cleared here; Dispatch clears the right one after this returns.
    if (buttonState_ == 1) buttonState_ = 0;
    pressed_ = nullptr;
}

// The button state is kept, because the button is still down and its release has yet to come.
void InputDispatcher::ForgetPane(Pane* pane) {
    if (pressed_ == pane) pressed_ = nullptr;
}

void InputDispatcher::Reset() {
    pressed_ = nullptr;
    buttonState_ = 0;
    clicks_ = 1;
}
