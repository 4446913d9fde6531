// Holder of the window layout file: every screen's and dialog's window with its pane tree.
#pragma once

#include <cstdint>

#include "foundation/ResFileHolder.h"

class Resource;

class Intfres : public ResFileHolder<Intfres> {
public:
    // Opens "Data\Demo_ViewData".
    Intfres();
};

// A window layout by window id (N000); a missing one throws ResourceNotFoundException. A screen
// takes its own reference and at once calls ForgetView, so every opening reads a fresh copy.
Resource* GetView(int windowId);
Resource* GetViewByIndex(uint16_t index);
uint16_t CountViews();
void ForgetView(Resource* window);
