// The rows of a saved-game list.
#include "screens/SavedGameRows.h"

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/StringC.h"
#include "game/SavedGame.h"
#include "screens/TextItem.h"
#include "ui/Darklist.h"

void SavedGameRows::Fill(Darklist& list, bool forSaving) {
    list.RemoveAll();
    // The listing keeps only files whose head is a saved game's, and changes no file.
    const std::vector<std::string> names = SavedGame::ListSavedGames();
    // Each new row goes before the rows of its key: the last name first, so the first is on top.
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        // A listed save is a file, or a link to one: whatever else stands in a save's way is no save.
        const bool link = forSaving && SavedGame::InTheWay(*name) != nullptr;
        std::string text = *name;
        if (link) {
            text = kLinkText;
            text.replace(text.find("%s"), 2, *name);
        }
        auto* row = new TextItem(kRowKey, StringC(text.c_str()));
        row->SetColours(ListItem::kSelectedText, link ? kLinkColour : kRowColour);
        row->SetEnabled(!link);
        list.AddItem(row, false);
    }
}
