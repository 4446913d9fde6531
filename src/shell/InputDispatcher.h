// Turns the window's events into the game's input: key events for the target commander, presses
// and releases for the pane under the pointer, painting, activation. It keeps the modifier word,
// the button state and the pressed pane.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/WindowEvent.h"
#include "ui/KeyEvent.h"

class Pane;
class Window;

class InputDispatcher {
public:
    // The modifier word of an event made now: caps lock, shift, control and alt from the real
    // keyboard, and the right-button bit while a right press is being followed.
    static uint32_t CurrentModifiers();
    // The same three modifiers as the accelerator table counts them.
    static uint8_t AcceleratorModifiers();

    // The key code a key-down or character event stands for, if any.
    static std::optional<int16_t> TranslateKey(const platform::WindowEvent& event);

    static void Dispatch(const platform::WindowEvent& event);

    // The window that gets presses: the screen's, or the dialog over it.
    static Window* GetInputWindow();
    static Pane* GetPressedPane() { return pressed_; }
    static int GetButtonState() { return buttonState_; }
    static void ForgetPane(Pane* pane);
    // Back to no button and no press (a new application, a test).
    static void Reset();

private:
    static void Press(const platform::WindowEvent& event, int32_t clicks);
    static void Release(const platform::WindowEvent& event);
    static void SendKey(int16_t code);

    inline static Pane* pressed_ = nullptr;
    inline static int buttonState_ = 0;  // 0 none, 1 the left button began it, 2 the right one
    inline static int32_t clicks_ = 1;
};
