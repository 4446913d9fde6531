// The base of every screen and dialog controller: it joins its window to the command chain under
// the application and hears the controls' events as a listener.
#pragma once

#include "foundation/CommandListener.h"
#include "ui/Cmnder.h"

class Window;

class ViewCmnder : public Cmnder, public CommandListener {
public:
    // Takes over the caller's reference to the window (Window::Open gives one) and puts the
    // window's commander part under this controller, so the chain reads pane, window,
    // controller, application; a latent path the window's panes marked while it was made
    // continues up to this controller, so the controller's RestoreTarget leads down it. It
    // listens to nothing yet: each controller adds itself to the controls and game objects it
    // follows.
    explicit ViewCmnder(Window* window);
    // Drops the window (destroying it with its panes when nobody else holds it), then leaves
    // every broadcaster.
    ~ViewCmnder() override;

    Window* GetWindow() const { return window_; }
    void OnCommand(int32_t /*message*/, void* /*data*/) override {}

private:
    Window* window_;
};
