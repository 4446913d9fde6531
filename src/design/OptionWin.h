// The game menu of a running game: loading and saving games, the sound volume, the screen's
// scaling, a list of the keys, the editor of the player's build lists, the way back to the start screen and quitting.
// It changes the game only through build-list orders.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "screens/ScreenController.h"
#include "screens/ScreenSpec.h"

class StringListId;

class BuildList;
class Darklist;
class ListItem;
class StringC;
class player;

class OptionWin : public ScreenController {
public:
    static constexpr ScreenSpec kSpec{32000, 13, "Error making Option Window"};
    static ViewCmnder* Make(int32_t) { return Open<OptionWin>(kSpec); }

    // The menu buttons and their captions (caption = button + 6).
    static constexpr int32_t kLoadPage = 32001;
    static constexpr int32_t kSavePage = 32002;
    static constexpr int32_t kGeneralPage = 32003;
    static constexpr int32_t kStartScreen = 32004;
    static constexpr int32_t kQuit = 32005;
    static constexpr int32_t kKeysPage = 32006;
    static constexpr int32_t kFirstCaption = 32007;
    static constexpr int32_t CaptionOf(int32_t menuButton) { return kFirstCaption + (menuButton - kLoadPage); }
    static constexpr int32_t kListName = 32013;
    static constexpr int32_t kSaveName = 32014;
    static constexpr int32_t kEditorGroup = 32020;
    static constexpr int32_t kEntries = 32021;
    static constexpr int32_t kPreviousList = 32023;
    static constexpr int32_t kNextList = 32024;
    static constexpr int32_t kCopyList = 32025;
    static constexpr int32_t kDeleteList = 32026;
    static constexpr int32_t kLeaveEditor = 32027;
    static constexpr int32_t kKeysGroup = 32030;
    static constexpr int32_t kLoadGroup = 32040;
    static constexpr int32_t kLoad = 32042;
    static constexpr int32_t kLoadList = 32043;
    static constexpr int32_t kLoadDoubleClick = 32143;
    static constexpr int32_t kSaveGroup = 32045;
    static constexpr int32_t kSave = 32047;
    static constexpr int32_t kSaveList = 32048;
    static constexpr int32_t kGeneralGroup = 32050;
    static constexpr int32_t kOpenEditor = 32051;
    static constexpr int32_t kVolume = 32052;
    // Smooth stretching over the display instead of the largest whole factor.
    static constexpr int32_t kSmoothScaling = 32053;
    static constexpr int32_t kTitle = 32060;

    static const StringListId kTexts;
    static constexpr int32_t kSavedSound = 34900;
    static constexpr uint8_t kLitCaption = 14;
    static constexpr uint8_t kCaption = 254;
    // The lists 0..5 are the standard ones; only the player's own lists 6..9 change.
    static constexpr int32_t kFirstUserList = 6;
    static constexpr int32_t kListSlots = 10;
    static constexpr int32_t kEntryCount = 10;
    // Longer names would not fit where the planet screen shows them.
    static constexpr int32_t kMaxListName = 24;
    // The position after the last entry: a move there puts the entry last.
    static constexpr int32_t kEnd = 10;

    // Which slots hold a list.
    using SlotTest = std::function<bool(int32_t slot)>;
    // The list before or after the shown one, wrapping round 0..9, skipping empty slots; the
    // shown one itself when no other slot holds a list.
    static int32_t PreviousList(int32_t shown, const SlotTest& holdsList);
    static int32_t NextList(int32_t shown, const SlotTest& holdsList);
    // The first empty slot, or -1.
    static int32_t FirstFreeSlot(const SlotTest& holdsList);
    static bool IsUserList(int32_t slot) { return slot >= kFirstUserList && slot < kListSlots; }
    // The move order of an entry dragged from position `from` and dropped before position
    // `before` (kEnd after the last): the position to move to, or nothing when the entry would
    // stay where it is.
    static std::optional<int32_t> MoveTarget(int32_t from, int32_t before);
    // The gauge's value for a digital volume 0..127: the value whose volume is nearest.
    static int32_t GaugeValue(int32_t volume, int32_t minimum, int32_t maximum);

    explicit OptionWin(Window* window) : ScreenController(window) {}

    void OnCommand(int32_t message, void* data) override;

    void ShowPage(int32_t page);
    int32_t GetShownList() const { return shown_; }
    // The names of the saved games in both lists, in name order.
    void FillSavedGames();

protected:
    void Start() override;

private:
    player* Local() const;
    const BuildList* ListIn(int32_t slot) const;
    bool HoldsList(int32_t slot) const;
    void SendListOrder(int32_t action, int32_t item, int32_t value, const StringC& name);
    // The name and the entries of the list on show.
    void ShowBuildList();
    void ShowBuildListName();
    void FillBuildListEntries();
    void UpdateControls();
    void CopyBuildList();
    void DeleteBuildList();
    // Puts the question before the player's own list on show is deleted.
    void AskToDeleteBuildList();
    void RenameBuildList(const StringC& typed);
    void MoveEntry(const ListItem* dropBefore);
    // The position of a row of the entries list (rows read position 0 to 9 from the top).
    int32_t PositionOf(const ListItem* row) const;
    bool LoadSelected();
    // Saves under the typed name, asking first when that replaces a save.
    void SaveNamed();
    void SaveAs(const std::string& name);
    // Lights the caption of the hovered menu button and that of the page on show.
    void LightCaption(int32_t control);
    void ShowPane(int32_t id, bool visible);

    Darklist* entries_ = nullptr;
    Darklist* loadList_ = nullptr;
    Darklist* saveList_ = nullptr;
    int32_t shown_ = 0;
    // The menu button whose page shows (the build list editor is part of the options page).
    int32_t menuPage_ = kGeneralPage;
};
