// What opening a screen or dialog needs to know: its window layout (N000, whose id is also its
// background picture's), its look palette, its cursor and the text that names its failure.
#pragma once

#include <cstdint>

struct ScreenSpec {
    // A dialog opened over several screens takes the palette on show.
    static constexpr int32_t kScreenPalette = -1;
    static constexpr int32_t kNormalCursor = 50;

    int32_t windowId;
    int32_t lookPalette;
    const char* failureText;  // "Error making Universe Window"
    int32_t cursor = kNormalCursor;
    // Draw picture windowId of the main picture file behind the panes; a window painted by its
    // controller says false.
    bool background = true;
};
