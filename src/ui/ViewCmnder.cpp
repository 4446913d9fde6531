// Screen and dialog controllers.
#include "ui/ViewCmnder.h"

#include "ui/ToolkitHost.h"
#include "ui/Window.h"

ViewCmnder::ViewCmnder(Window* window) : Cmnder(ToolkitHost::Get()), window_(window) {
    if (window_ != nullptr) window_->SetSuperior(this);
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
