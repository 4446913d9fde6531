// The screen shown for a screen id whose screen is not built yet: a plain window that names it.
#pragma once

#include <cstdint>

#include "ui/ViewCmnder.h"

class PlaceholderScreen : public ViewCmnder {
public:
    // The layout of the placeholder's window; made by code when the view file lacks it.
    static constexpr int32_t kWindowId = 49000;

    // The controller of the placeholder for screen id, its window shown; null when the screen
    // cannot be made.
    static ViewCmnder* Make(int32_t id);
    // The name of a screen id, for the placeholder's text.
    static const char* ScreenName(int32_t id);

    int32_t GetScreenId() const { return id_; }

private:
    PlaceholderScreen(Window* window, int32_t id) : ViewCmnder(window), id_(id) {}

    int32_t id_;
};
