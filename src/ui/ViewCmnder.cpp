// Screen and dialog controllers.
#include "ui/ViewCmnder.h"

#include "ui/ToolkitHost.h"
#include "ui/Window.h"

ViewCmnder::ViewCmnder(Window* window) : Cmnder(ToolkitHost::Get()), window_(window) {
    if (window_ == nullptr) return;
    window_->SetSuperior(this);
    // A pane that asked for the keys while the window was made (the map) gets them whenever the
    // controller is given them: the window's latent path becomes this branch's.
    Cmnder* end = window_;
    while (Cmnder* latent = end->GetLatentSub()) end = latent;
    if (end != window_) SetLatentSub(end);
}

ViewCmnder::~ViewCmnder() {
    Window* window = window_;
    window_ = nullptr;
    if (window != nullptr) {
        // The window leaves the chain first, handing the target up if it held it.
        if (window->IsOnDuty()) SwitchTarget(this);
        window->SetSuperior(nullptr);
        window->Release();
    }
}
