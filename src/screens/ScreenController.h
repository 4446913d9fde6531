// The base of every screen and dialog controller of the game: it finds the controls of its
// window, listens to them and to the model, and is opened by ScreenController::Open, which builds
// the whole screen or nothing.
#pragma once

#include <cstdint>
#include <functional>

#include "screens/ScreenSpec.h"
#include "ui/Pane.h"
#include "ui/ViewCmnder.h"
#include "ui/Window.h"

class ScreenController : public ViewCmnder {
public:
    // Makes the controller over an open window; the window is its to hold from then on. A
    // constructor never throws: work that can fail belongs in Start.
    using Maker = std::function<ScreenController*(Window*)>;

    // Opens the window of spec, draws its background, sets the cursor, makes the controller,
    // starts it and shows the window. A failure anywhere is reported with the caught message and
    // spec's failure text, everything built is deleted, and the result is null.
    static ScreenController* Open(const ScreenSpec& spec, const Maker& make);
    // The same for a controller class constructed from its window:
    //   OrvApp::SetScreenMaker(10, [](int32_t) -> ViewCmnder* { return Open<UniverseWin>(kSpec); });
    template <class Controller>
    static ScreenController* Open(const ScreenSpec& spec) {
        return Open(spec, [](Window* window) -> ScreenController* { return new Controller(window); });
    }

    // The control of the window with that id and class; null when there is none.
    template <class Control>
    Control* FindControl(int32_t id) const {
        Window* window = GetWindow();
        return window != nullptr ? dynamic_cast<Control*>(window->FindById(id)) : nullptr;
    }
    // The same, but a missing control throws Exception naming the id: the layout and the
    // controller disagree, and the screen is not made.
    template <class Control>
    Control& RequireControl(int32_t id) const {
        Control* control = FindControl<Control>(id);
        if (control == nullptr) ThrowMissingControl(id);
        return *control;
    }

    // Hears the events of the control with that id (it must broadcast; else Exception).
    void ListenTo(int32_t controlId);
    // Hears the local player's events; nothing without a game.
    void ListenToLocalPlayer();
    // Hears the game's events (battles starting and ending); nothing without a game.
    void ListenToGame();

protected:
    explicit ScreenController(Window* window) : ViewCmnder(window) {}

    // Once, after construction and before the window shows: listen to the controls and fill
    // them. Throwing here fails the opening cleanly.
    virtual void Start() {}

private:
    [[noreturn]] static void ThrowMissingControl(int32_t id);
};
