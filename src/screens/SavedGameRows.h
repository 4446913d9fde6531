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
    // A save reached through a link, in a list to save over: it loads, but no save replaces a
    // link, so its row says so, dimmed, and cannot be chosen. The save's name fills the place.
    static constexpr const char* kLinkText = "%s (a link: never saved over)";
    static constexpr int16_t kLinkColour = 10;

    // Adds a row for every saved game of the folder to the emptied list, first name on top; the
    // caller updates and redraws. A list of names to save under (forSaving) shows the saves that
    // stand behind a link for what they are.
    static void Fill(Darklist& list, bool forSaving = false);
};
