// The rows of a saved-game list: every screen that lists the saves shows them alike, in name
// order from the top.
#pragma once

#include <cstdint>

class Darklist;

class SavedGameRows {
public:
    // Selectable rows (odd key).
    static constexpr int32_t kRowKey = 1;
    static constexpr int16_t kRowColour = 255;

    // Adds a row for every saved game of the folder to the emptied list, first name on top; the
    // caller updates and redraws.
    static void Fill(Darklist& list);
};
