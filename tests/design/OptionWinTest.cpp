// The options screen: its pages, the build-list editor's navigation, copy, delete, rename and
// move orders, the saved-game lists, saving and loading by clicks and typing, the volume gauge,
// the menu captions, and leaving for the start screen.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DesignHarness.h"
#include "design/OptionWin.h"
#include "empire/BuildList.h"
#include "empire/ItemBuildMan.h"
#include "empire/player.h"
#include "foundation/HashStream.h"
#include "game/Game.h"
#include "game/RunningBattle.h"
#include "game/NetworkLink.h"
#include "game/Message.h"
#include "game/P_ItemBuild.h"
#include "game/SavedGame.h"
#include "platform/Presenter.h"
#include "platform/Termination.h"
#include "platform/VirtualKey.h"
#include "platform/null/NullServices.h"
#include "screens/SavedGameRows.h"
#include "screens/TextItem.h"
#include "draw/Display.h"
#include "shell/AcceleratorTable.h"
#include "shell/OrvApp.h"
#include "shell/Prefs.h"
#include "draw/SoundManager.h"
#include "ui/Button.h"
#include "ui/Checkbox.h"
#include "ui/ConfirmDlg.h"
#include "ui/Darklist.h"
#include "ui/Label.h"
#include "ui/View.h"
#include "ui/ListItem.h"
#include "ui/Stxtpane.h"
#include "ui/TextEntry.h"
#include "ui/TextLabel.h"
#include "ui/VolControl.h"

namespace {

class OptionWinTest : public DesignHarness {
protected:
    void SetUp() override {
        DesignHarness::SetUp();
        folder_ = old_ / "Saved Games";
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        DesignHarness::TearDown();
        std::filesystem::remove_all(folder_);
    }

    OptionWin* OpenOptions() { return dynamic_cast<OptionWin*>(Open(ScreenId::Options)); }
    ItemBuildMan& Lists() { return *GetLocalPlayer()->GetItemBuildMan(); }
    // The text, then Enter.
    void Type(const std::string& text) {
        TypeOnly(text);
        PushChar(13);
        for (int guard = 0; guard < 200 && !events_->IsEmpty(); ++guard) Pass();
    }
    void TypeOnly(const std::string& text) {
        for (char c : text) PushChar(static_cast<uint8_t>(c));
        for (int guard = 0; guard < 200 && !events_->IsEmpty(); ++guard) Pass();
    }
    void PushChar(uint8_t character) {
        platform::WindowEvent event;
        event.kind = platform::WindowEvent::Kind::Char;
        event.character = character;
        events_->Push(event);
    }
    // The rows of a list, top to bottom.
    std::vector<ListItem*> Rows(int32_t list) {
        std::vector<ListItem*> rows;
        for (ListItem* row = Get<Darklist>(list).GetFirst(); row != nullptr; row = row->GetNext()) rows.push_back(row);
        return rows;
    }
    ListItem* RowNamed(int32_t list, const std::string& name) {
        for (ListItem* row : Rows(list)) {
            if (dynamic_cast<TextItem*>(row)->GetText().Chars() == name) return row;
        }
        return nullptr;
    }
    std::vector<std::string> Names(int32_t list) {
        std::vector<std::string> names;
        for (ListItem* row : Rows(list)) names.emplace_back(dynamic_cast<TextItem*>(row)->GetText().Chars());
        return names;
    }
    std::vector<P_ItemBuild> SentOrders() const { return Sent<P_ItemBuild>(kItemBuildPacket); }
    static uint64_t Digest(const Game& game) {
        HashStream stream;
        game.Write(stream);
        return stream.GetDigest();
    }
    std::vector<int32_t> Entries(int32_t slot) {
        std::vector<int32_t> entries;
        for (int32_t i = 0; i < BuildList::kEntryCount; ++i) entries.push_back(Lists().GetBuildList(slot)->GetEntry(i));
        return entries;
    }

    // The ways out of a running game: the game menu's two buttons, the two keys, the window closed.
    struct WayOut {
        const char* name;
        std::function<void()> leave;
        int32_t button;  // the game menu's button that was pressed, or 0 for a key or the window
        bool quits;
    };
    void PushKey(uint8_t character, bool alt) {
        platform::WindowEvent event;
        event.kind = alt ? platform::WindowEvent::Kind::SysChar : platform::WindowEvent::Kind::Char;
        event.character = character;
        event.hasModifiers = alt;
        event.modifiers = alt ? Accelerator::kAlt : 0;
        events_->Push(event);
    }
    std::vector<WayOut> WaysOut() {
        return {
            {"Start Screen", [this] { ClickOn(OptionWin::kStartScreen); }, OptionWin::kStartScreen, false},
            {"Quit", [this] { ClickOn(OptionWin::kQuit); }, OptionWin::kQuit, true},
            {"Alt+N", [this] { PushKey('n', true); }, 0, false},
            {"Alt+X", [this] { PushKey('x', true); }, 0, true},
            {"the window closed", [this] {
                 platform::WindowEvent event;
                 event.kind = platform::WindowEvent::Kind::Quit;
                 events_->Push(event);
             }, 0, true},
        };
    }

    std::filesystem::path folder_;
};

TEST_F(OptionWinTest, ListNavigationSkipsEmptySlotsAndWraps) {
    // Standard lists 0..5 and user lists in 6 and 8.
    const auto slots68 = [](int32_t slot) { return slot <= 5 || slot == 6 || slot == 8; };
    const auto onlyZero = [](int32_t slot) { return slot == 0; };
    struct Case {
        const char* what;
        std::function<bool(int32_t)> holds;
        int32_t shown;
        int32_t next;
        int32_t previous;
    } cases[] = {
        {"from the last standard list", slots68, 5, 6, 4},
        {"over the empty slot 7", slots68, 6, 8, 5},
        {"from the last list round to 0", slots68, 8, 0, 6},
        {"from 0 back round to 8", slots68, 0, 1, 8},
        {"an empty shown slot moves on", slots68, 7, 8, 6},
        {"a single list stays", onlyZero, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OptionWin::NextList(c.shown, c.holds), c.next) << c.what;
        EXPECT_EQ(OptionWin::PreviousList(c.shown, c.holds), c.previous) << c.what;
    }
    EXPECT_EQ(OptionWin::FirstFreeSlot(slots68), 7);
    EXPECT_EQ(OptionWin::FirstFreeSlot([](int32_t) { return true; }), -1);
    EXPECT_TRUE(OptionWin::IsUserList(6));
    EXPECT_TRUE(OptionWin::IsUserList(9));
    EXPECT_FALSE(OptionWin::IsUserList(5));
    EXPECT_FALSE(OptionWin::IsUserList(10));
}

TEST_F(OptionWinTest, ADroppedEntryMovesBeforeTheRowItWasDroppedOn) {
    struct Case {
        int32_t from;
        int32_t before;  // 10: below the last row
        int32_t to;      // -1: nothing sent
    } cases[] = {
        {2, 5, 5}, {2, 6, 6}, {2, 10, 10}, {2, 2, -1}, {2, 3, -1}, {5, 0, 0}, {9, 10, -1}, {0, 1, -1}, {-1, 4, -1}, {3, 11, -1},
    };
    for (const Case& c : cases) {
        const std::optional<int32_t> to = OptionWin::MoveTarget(c.from, c.before);
        EXPECT_EQ(to.value_or(-1), c.to) << c.from << " before " << c.before;
    }
}

TEST_F(OptionWinTest, TheGaugeShowsTheVolumeItWouldSet) {
    // The gauge sets 12 x value over 0..10: each volume shows the value whose volume is nearest.
    struct Case {
        int32_t volume;
        int32_t value;
    } cases[] = {{0, 0}, {5, 0}, {6, 1}, {60, 5}, {120, 10}, {127, 10}, {66, 6}};
    for (const Case& c : cases) EXPECT_EQ(OptionWin::GaugeValue(c.volume, 0, 10), c.value) << c.volume;
    EXPECT_EQ(OptionWin::GaugeValue(127, 0, 0), 0);

    StartGame();
    GetSoundManager().SetDigitalVolume(60);
    ASSERT_NE(OpenOptions(), nullptr);
    EXPECT_EQ(Get<VolControl>(OptionWin::kVolume).GetValue(), 5);
}

TEST_F(OptionWinTest, TheSmoothingBoxSwitchesTheDisplayAtOnceAndIsKeptForTheNextStart) {
    std::filesystem::remove(Prefs::kFileName);
    StartGame();
    ASSERT_NE(OpenOptions(), nullptr);
    EXPECT_FALSE(Get<Checkbox>(OptionWin::kSmoothScaling).IsChecked());
    app_->GetPrefs().SetOption(Prefs::kWindowedOption, 1);
    const auto stored = [] {
        Prefs prefs;
        prefs.Load();
        EXPECT_TRUE(prefs.WantsWindow()) << "the other options in the file change with it";
        return prefs.WantsSmoothScaling();
    };
    for (bool smooth : {true, false}) {
        ClickOn(OptionWin::kSmoothScaling);
        EXPECT_EQ(Get<Checkbox>(OptionWin::kSmoothScaling).IsChecked(), smooth);
        EXPECT_EQ(GetPresenter()->IsSmoothScaling(), smooth) << "the display did not follow the box";
        EXPECT_EQ(stored(), smooth) << "PrefData does not keep the choice";
        if (!smooth) break;
        // Opened again, the screen shows the display's choice.
        ASSERT_NE(Open(ScreenId::Hub), nullptr);
        ASSERT_NE(OpenOptions(), nullptr);
        EXPECT_TRUE(Get<Checkbox>(OptionWin::kSmoothScaling).IsChecked());
    }
    std::filesystem::remove(Prefs::kFileName);
}

TEST_F(OptionWinTest, WithoutAGameTheEditorIsEmptyAndOffersNothing) {
    ASSERT_NE(OpenOptions(), nullptr);
    ClickOn(OptionWin::kOpenEditor);
    EXPECT_TRUE(Rows(OptionWin::kEntries).empty());
    EXPECT_EQ(Get<TextEntry>(OptionWin::kListName).GetText().GetLength(), 0);
    for (int32_t id : {OptionWin::kCopyList, OptionWin::kDeleteList}) EXPECT_FALSE(Get<Pane>(id).IsEnabled()) << id;
    ClickOn(OptionWin::kNextList);
    EXPECT_EQ(dynamic_cast<OptionWin*>(app_->GetScreen())->GetShownList(), 0);
}

TEST_F(OptionWinTest, EachPageShowsItsGroupAlone) {
    StartGame();
    ASSERT_NE(OpenOptions(), nullptr);
    const int32_t groups[] = {OptionWin::kLoadGroup, OptionWin::kSaveGroup, OptionWin::kGeneralGroup,
                              OptionWin::kKeysGroup, OptionWin::kEditorGroup};
    struct Case {
        int32_t click;
        int32_t group;
        bool listName;
        bool saveName;
    } cases[] = {
        {OptionWin::kLoadPage, OptionWin::kLoadGroup, false, false},
        {OptionWin::kSavePage, OptionWin::kSaveGroup, false, true},
        {OptionWin::kKeysPage, OptionWin::kKeysGroup, false, false},
        {OptionWin::kGeneralPage, OptionWin::kGeneralGroup, false, false},
        {OptionWin::kOpenEditor, OptionWin::kEditorGroup, true, false},
        {OptionWin::kLeaveEditor, OptionWin::kGeneralGroup, false, false},
    };
    EXPECT_TRUE(Get<Pane>(OptionWin::kGeneralGroup).IsVisible());
    for (const Case& c : cases) {
        ClickOn(c.click);
        for (int32_t group : groups) {
            EXPECT_EQ(Get<Pane>(group).IsVisible(), group == c.group) << c.click << " shows " << group;
            EXPECT_EQ(Get<Pane>(group).IsEnabled(), group == c.group) << c.click << " enables " << group;
        }
        EXPECT_EQ(Get<Pane>(OptionWin::kListName).IsVisible(), c.listName) << c.click;
        EXPECT_EQ(Get<Pane>(OptionWin::kSaveName).IsVisible(), c.saveName) << c.click;
    }
}

TEST_F(OptionWinTest, StandardListsCanBeCopiedButNeitherDeletedRenamedNorReordered) {
    StartGame();
    ASSERT_NE(OpenOptions(), nullptr);
    ClickOn(OptionWin::kOpenEditor);
    OptionWin& screen = *dynamic_cast<OptionWin*>(app_->GetScreen());
    EXPECT_EQ(screen.GetShownList(), 0);
    EXPECT_EQ(Get<TextEntry>(OptionWin::kListName).GetText().Chars(), Lists().GetBuildList(0)->GetName().Chars());
    EXPECT_EQ(Rows(OptionWin::kEntries).size(), 10u);
    EXPECT_FALSE(Get<Button>(OptionWin::kDeleteList).IsEnabled());
    EXPECT_FALSE(Get<Pane>(OptionWin::kListName).IsEnabled());
    EXPECT_TRUE(Get<Button>(OptionWin::kCopyList).IsEnabled());

    // A copy of list 2 goes to the first free slot and is shown, named by the game.
    ClickOn(OptionWin::kNextList);
    ClickOn(OptionWin::kNextList);
    ASSERT_EQ(screen.GetShownList(), 2);
    ClickOn(OptionWin::kCopyList);
    ASSERT_NE(Lists().GetBuildList(6), nullptr);
    EXPECT_EQ(screen.GetShownList(), 6);
    EXPECT_EQ(Entries(6), Entries(2));
    EXPECT_EQ(Get<TextEntry>(OptionWin::kListName).GetText().Chars(), "User Slot 6");
    EXPECT_TRUE(Get<Button>(OptionWin::kDeleteList).IsEnabled());
    EXPECT_TRUE(Get<Pane>(OptionWin::kListName).IsEnabled());

    // With every slot used, copying is off.
    for (int32_t slot = 7; slot < 10; ++slot) ASSERT_TRUE(Lists().CopyBuildList(0, slot));
    ClickOn(OptionWin::kNextList);
    EXPECT_EQ(screen.GetShownList(), 7);
    EXPECT_FALSE(Get<Button>(OptionWin::kCopyList).IsEnabled());
}

TEST_F(OptionWinTest, DeletingAUserListShowsTheNextListRoundTheSlots) {
    struct Case {
        int32_t deleted;
        int32_t shownAfter;
    } cases[] = {{9, 0}, {6, 7}, {8, 9}};
    for (const Case& c : cases) {
        StartGame();
        for (int32_t slot = 6; slot < 10; ++slot) ASSERT_TRUE(Lists().CopyBuildList(1, slot));
        OptionWin* screen = OpenOptions();
        ASSERT_NE(screen, nullptr);
        ClickOn(OptionWin::kOpenEditor);
        while (screen->GetShownList() != c.deleted) ClickOn(OptionWin::kNextList);
        ClickOn(OptionWin::kDeleteList);
        ASSERT_EQ(app_->GetDialogKind(), DialogKind::Confirm) << "the question first";
        EXPECT_NE(Lists().GetBuildList(c.deleted), nullptr) << c.deleted;
        const Rect answer = app_->GetDialog()->GetWindow()->FindById(ConfirmDlg::kConfirm)->GetFrameRect();
        Click(answer.GetCenterX(), answer.GetCenterY());
        EXPECT_EQ(Lists().GetBuildList(c.deleted), nullptr) << c.deleted;
        EXPECT_EQ(screen->GetShownList(), c.shownAfter) << c.deleted;
        EXPECT_EQ(Get<TextEntry>(OptionWin::kListName).GetText().Chars(),
                     Lists().GetBuildList(c.shownAfter)->GetName().Chars());
        EXPECT_EQ(Rows(OptionWin::kEntries).size(), 10u);
        app_->ShowStartScreen();
    }
}

TEST_F(OptionWinTest, ATypedNameRenamesTheListWhenConfirmed) {
    StartGame();
    ASSERT_TRUE(Lists().CopyBuildList(3, 6));
    OptionWin* screen = OpenOptions();
    ASSERT_NE(screen, nullptr);
    ClickOn(OptionWin::kOpenEditor);
    while (screen->GetShownList() != 6) ClickOn(OptionWin::kNextList);
    TextEntry& name = Get<TextEntry>(OptionWin::kListName);
    ClickOn(OptionWin::kListName);
    ASSERT_TRUE(name.HasKeyboard());
    // Rub out the old name, type the new one; nothing is renamed before the return.
    for (int i = 0; i < 20; ++i) PushChar(8);
    for (char c : std::string("Frontier")) PushChar(static_cast<uint8_t>(c));
    for (int guard = 0; guard < 200 && !events_->IsEmpty(); ++guard) Pass();
    EXPECT_EQ(Lists().GetBuildList(6)->GetName().Chars(), "User Slot 6");
    Type("");
    EXPECT_FALSE(name.HasKeyboard());
    EXPECT_EQ(Lists().GetBuildList(6)->GetName().Chars(), "Frontier");
    EXPECT_EQ(name.GetText().Chars(), "Frontier");

    // A blank name keeps the old one; a long name is cut to what the game shows.
    ClickOn(OptionWin::kListName);
    for (int i = 0; i < 20; ++i) PushChar(8);
    Type("   ");
    EXPECT_EQ(Lists().GetBuildList(6)->GetName().Chars(), "Frontier");
    EXPECT_EQ(name.GetText().Chars(), "Frontier");
    ClickOn(OptionWin::kListName);
    for (int i = 0; i < 20; ++i) PushChar(8);
    Type("  A name far longer than the planet screen has room for  ");
    const std::string cut = std::string("A name far longer than the planet").substr(0, 24);
    EXPECT_EQ(Lists().GetBuildList(6)->GetName().Chars(), cut);

    // The fields are told apart by which one speaks, not by what they hold: a save's name renames
    // no list, even when it reads as a name typed into the list's field and not confirmed.
    ClickOn(OptionWin::kListName);
    for (int i = 0; i < 30; ++i) PushChar(8);
    TypeOnly("Harbour");
    ClickOn(OptionWin::kSavePage);
    ClickOn(OptionWin::kSaveName);
    Type("Harbour");
    EXPECT_TRUE(SavedGame::IsSavedGame("Harbour"));
    EXPECT_EQ(Lists().GetBuildList(6)->GetName().Chars(), cut);
}

TEST_F(OptionWinTest, DraggingAnEntrySendsOneMoveOrderFromItsPlaceToTheDrop) {
    StartGame();
    ASSERT_TRUE(Lists().CopyBuildList(0, 6));
    OptionWin* screen = OpenOptions();
    ASSERT_NE(screen, nullptr);
    ClickOn(OptionWin::kOpenEditor);
    // A standard list cannot be dragged.
    Capture();
    {
        const std::vector<ListItem*> rows = Rows(OptionWin::kEntries);
        const Rect from = rows[2]->GetRect();
        const Rect onto = rows[5]->GetRect();
        Press(from.left + 20, from.top + 3, true);
        Release(onto.left + 20, onto.top + 2, true);
        EXPECT_TRUE(SentOrders().empty());
    }
    while (screen->GetShownList() != 6) ClickOn(OptionWin::kNextList);
    struct Case {
        const char* what;
        int32_t from;
        int32_t onto;  // row, or 10 for below the last
        bool lowerHalf;
        int32_t to;  // -1: nothing sent
    } cases[] = {
        {"upper half of a later row", 2, 5, false, 5},
        {"lower half of a later row", 2, 5, true, 6},
        {"below the last row", 2, 10, false, 10},
        {"upper half of its own row", 2, 2, false, -1},
        {"an earlier row", 7, 1, false, 1},
    };
    for (const Case& c : cases) {
        link_->queued.clear();
        const std::vector<ListItem*> rows = Rows(OptionWin::kEntries);
        ASSERT_EQ(rows.size(), 10u);
        const Rect from = rows[static_cast<size_t>(c.from)]->GetRect();
        Point drop;
        if (c.onto == 10) {
            drop = Point(rows[9]->GetRect().left + 20, rows[9]->GetRect().bottom + 6);
        } else {
            const Rect onto = rows[static_cast<size_t>(c.onto)]->GetRect();
            drop = Point(onto.left + 20, c.lowerHalf ? onto.bottom - 2 : onto.top + 2);
        }
        Press(from.left + 20, from.top + 3, true);
        MoveTo(drop.x, drop.y);
        Release(drop.x, drop.y, true);
        const std::vector<P_ItemBuild> orders = SentOrders();
        if (c.to < 0) {
            EXPECT_TRUE(orders.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(orders.size(), 1u) << c.what;
        EXPECT_EQ(orders[0].GetAction(), P_ItemBuild::kMoveEntry) << c.what;
        EXPECT_EQ(orders[0].GetObject(), 6) << c.what;
        EXPECT_EQ(orders[0].GetItem(), c.from) << c.what;
        EXPECT_EQ(orders[0].GetValue(), c.to) << c.what;
    }
    // On one machine the order runs at once and the editor shows the new order.
    link_.reset();
    const std::vector<int32_t> before = Entries(6);
    const std::vector<ListItem*> rows = Rows(OptionWin::kEntries);
    Press(rows[0]->GetRect().left + 20, rows[0]->GetRect().top + 3, true);
    Release(rows[9]->GetRect().left + 20, rows[9]->GetRect().bottom - 2, true);
    const std::vector<int32_t> after = Entries(6);
    EXPECT_EQ(after.back(), before.front());
    EXPECT_EQ(std::vector<int32_t>(after.begin(), after.end() - 1), std::vector<int32_t>(before.begin() + 1, before.end()));
    const std::vector<ListItem*> shown = Rows(OptionWin::kEntries);
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i]->GetTechId(), static_cast<uint8_t>(after[i])) << i;
}

TEST_F(OptionWinTest, OnlySavedGamesAreListed) {
    StartGame();
    ASSERT_TRUE(SavedGame::Save("Beta").done);
    ASSERT_TRUE(SavedGame::Save("Alpha").done);
    struct Stray {
        const char* name;
        std::string bytes;
    } strays[] = {
        {"notes.txt", "not a saved game at all"},
        {"short", "II"},
        {"empty", ""},
        {"wrong magic", std::string("II\x01\x02\x03\x04 and more", 16)},
    };
    for (const Stray& stray : strays) std::ofstream(folder_ / stray.name, std::ios::binary) << stray.bytes;
    // A folder, even one named like a save, and a hidden copy of a save.
    std::filesystem::create_directories(folder_ / "Folder");
    std::filesystem::copy_file(folder_ / "Alpha", folder_ / ".Alpha");
    ASSERT_NE(OpenOptions(), nullptr);
    ClickOn(OptionWin::kLoadPage);
    EXPECT_EQ(Names(OptionWin::kLoadList), (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(dynamic_cast<TextItem*>(Get<Darklist>(OptionWin::kLoadList).GetSelected())->GetText().Chars(), "Alpha");
    EXPECT_TRUE(Get<Button>(OptionWin::kLoad).IsEnabled());
    ClickOn(OptionWin::kSavePage);
    EXPECT_EQ(Names(OptionWin::kSaveList), (std::vector<std::string>{"Alpha", "Beta"}));
    // Choosing a save offers its name for saving over it.
    const Rect beta = Rows(OptionWin::kSaveList)[1]->GetRect();
    Click(beta.left + 20, beta.top + 4);
    EXPECT_EQ(Get<TextEntry>(OptionWin::kSaveName).GetText().Chars(), "Beta");

    // A missing folder lists nothing, and nothing is there to load.
    std::filesystem::remove_all(folder_);
    ClickOn(OptionWin::kLoadPage);
    EXPECT_TRUE(Rows(OptionWin::kLoadList).empty());
    EXPECT_FALSE(Get<Button>(OptionWin::kLoad).IsEnabled());
}

// Only a file is offered for replacing. A save behind a link is listed to load, and in the list
// to save over it shows as a link, which cannot be chosen; a name taken by a folder or a link is
// refused at once with what stands there, and whatever stands there stays.
TEST_F(OptionWinTest, WhatNoSaveReplacesIsShownForWhatItIsAndNeverOfferedForReplacing) {
    StartGame();
    ASSERT_TRUE(SavedGame::Save("Alpha").done);
    const std::string alpha = [this] {
        std::ifstream file(folder_ / "Alpha", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }();
    std::filesystem::create_symlink(folder_ / "Alpha", folder_ / "Linked");
    std::filesystem::create_directories(folder_ / "Folder");
    ASSERT_NE(OpenOptions(), nullptr);
    ClickOn(OptionWin::kLoadPage);
    EXPECT_EQ(Names(OptionWin::kLoadList), (std::vector<std::string>{"Alpha", "Linked"}));
    ClickOn(OptionWin::kSavePage);
    std::string linkRow = SavedGameRows::kLinkText;
    linkRow.replace(linkRow.find("%s"), 2, "Linked");
    ASSERT_EQ(Names(OptionWin::kSaveList), (std::vector<std::string>{"Alpha", linkRow}));
    const Rect alphaRow = Rows(OptionWin::kSaveList)[0]->GetRect();
    Click(alphaRow.left + 20, alphaRow.top + 4);
    const Rect link = Rows(OptionWin::kSaveList)[1]->GetRect();
    Click(link.left + 20, link.top + 4);
    EXPECT_FALSE(Rows(OptionWin::kSaveList)[1]->IsSelected());
    EXPECT_EQ(Get<TextEntry>(OptionWin::kSaveName).GetText().Chars(), "Alpha") << "the link offers nothing";

    const struct {
        const char* name;
        const char* said;
    } cases[] = {
        {"Folder", "The game could not be saved: a folder stands at the save's name."},
        {"Linked", "The game could not be saved: a link stands at the save's name."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& entry = Get<TextEntry>(OptionWin::kSaveName);
        entry.SetText(StringC(c.name));
        ClickOn(OptionWin::kSave);
        EXPECT_EQ(app_->GetDialog(), nullptr) << "not offered for replacing";
        EXPECT_EQ(NewestMessage(), c.said);
        EXPECT_EQ(Played(OptionWin::kSavedSound), 0);
    }
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::symlink_status(folder_ / "Folder")));
    EXPECT_TRUE(std::filesystem::is_symlink(folder_ / "Linked"));
    std::ifstream file(folder_ / "Alpha", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), alpha);
}

TEST_F(OptionWinTest, AGameSavedByNameLoadsAgainAsTheSameGame) {
    StartGame();
    GetGame()->RunTicks(300);
    const uint64_t saved = Digest(*GetGame());
    // A new name: saving over one left by an earlier run would ask first.
    std::filesystem::remove(std::filesystem::path(SavedGame::GetFolder()) / "Campaign One");
    ASSERT_NE(OpenOptions(), nullptr);
    ClickOn(OptionWin::kSavePage);
    ClickOn(OptionWin::kSaveName);
    TypeOnly("Campaign One");
    ClickOn(OptionWin::kSave);
    EXPECT_TRUE(SavedGame::IsSavedGame("Campaign One"));
    EXPECT_EQ(Played(OptionWin::kSavedSound), 1);
    // The message bar tells of the save.
    ASSERT_NE(Bar().GetMessage(0), nullptr);
    EXPECT_NE(std::string(Bar().GetMessage(0)->GetText().Chars()).find(SavedGame::kSavedText), std::string::npos);
    EXPECT_EQ(Names(OptionWin::kSaveList), std::vector<std::string>{"Campaign One"});

    // The game goes on and changes; loading brings back the saved one, on the hub.
    GetGame()->RunTicks(300);
    ASSERT_NE(Digest(*GetGame()), saved);
    ClickOn(OptionWin::kLoadPage);
    ClickOn(OptionWin::kLoad);
    ASSERT_NE(GetGame(), nullptr);
    EXPECT_EQ(Digest(*GetGame()), saved);
    EXPECT_EQ(app_->GetScreenId(), ScreenId::Hub);

    // A double click on a saved game loads it as well. The list shows the game the load
    // replaced too, first, and a click on it brings that game back.
    GetGame()->RunTicks(300);
    const uint64_t replaced = Digest(*GetGame());
    ASSERT_NE(OpenOptions(), nullptr);
    ClickOn(OptionWin::kLoadPage);
    const ListItem* campaign = RowNamed(OptionWin::kLoadList, "Campaign One");
    ASSERT_NE(campaign, nullptr);
    const Rect row = campaign->GetRect();
    DoubleClick(row.left + 20, row.top + 4);
    EXPECT_EQ(Digest(*GetGame()), saved);
    EXPECT_EQ(app_->GetScreenId(), ScreenId::Hub);
    ASSERT_NE(OpenOptions(), nullptr);
    ClickOn(OptionWin::kLoadPage);
    const ListItem* keptRow = RowNamed(OptionWin::kLoadList, SavedGame::kBeforeLoad);
    ASSERT_NE(keptRow, nullptr);
    const Rect kept = keptRow->GetRect();
    DoubleClick(kept.left + 20, kept.top + 4);
    EXPECT_EQ(Digest(*GetGame()), replaced);
}

// Enter in the save's name saves as the Save button does: at once under a new name, after the
// question over the Save button under a name in use, which Enter and Escape answer with Keep.
TEST_F(OptionWinTest, EnterInTheSaveNameSavesOrAsksToReplace) {
    StartGame();
    ASSERT_NE(OpenOptions(), nullptr);
    ClickOn(OptionWin::kSavePage);
    ClickOn(OptionWin::kSaveName);
    Type("Frontier");
    ASSERT_TRUE(SavedGame::IsSavedGame("Frontier"));
    EXPECT_EQ(Played(OptionWin::kSavedSound), 1);
    EXPECT_EQ(Names(OptionWin::kSaveList), std::vector<std::string>{"Frontier"});
    const auto written = std::filesystem::last_write_time(folder_ / "Frontier");

    GetGame()->RunTicks(50);
    for (const uint8_t answer : {uint8_t{13}, uint8_t{27}}) {
        ClickOn(OptionWin::kSaveName);
        PushChar(13);
        for (int guard = 0; guard < 20 && !events_->IsEmpty(); ++guard) Pass();
        ASSERT_EQ(app_->GetDialogKind(), DialogKind::Confirm) << "a save of that name is there: asked first";
        const Rect keep = app_->GetDialog()->GetWindow()->FindById(ConfirmDlg::kKeep)->GetFrameRect();
        EXPECT_EQ(keep, Get<Pane>(OptionWin::kSave).GetFrameRect()) << "Keep lies over the Save button";
        PushChar(answer);
        for (int guard = 0; guard < 20 && !events_->IsEmpty(); ++guard) Pass();
        EXPECT_EQ(app_->GetDialog(), nullptr);
        EXPECT_EQ(std::filesystem::last_write_time(folder_ / "Frontier"), written) << "kept";
        EXPECT_EQ(app_->GetScreenId(), ScreenId::Options);
    }
    EXPECT_EQ(Played(OptionWin::kSavedSound), 1);
}

TEST_F(OptionWinTest, ARefusedSaveSaysWhyAndPlaysNoSavedSound) {
    StartGame();
    ASSERT_NE(OpenOptions(), nullptr);
    ClickOn(OptionWin::kSavePage);
    auto* services = platform::InstalledNullServices();
    services->ClearOutput();
    // Nothing typed: nothing happens.
    ClickOn(OptionWin::kSave);
    EXPECT_TRUE(services->Messages().empty());
    // A name that would leave the folder is refused with the reason.
    ClickOn(OptionWin::kSaveName);
    TypeOnly("../outside");
    ClickOn(OptionWin::kSave);
    EXPECT_TRUE(services->Messages().empty()) << "said in the game, not in a desktop box";
    ASSERT_GT(Bar().CountMessages(), 0);
    EXPECT_EQ(std::string(Bar().GetMessage(0)->GetText().Chars()), SavedGame::kBadNameText);
    EXPECT_EQ(Played(OptionWin::kSavedSound), 0);
    EXPECT_TRUE(Rows(OptionWin::kSaveList).empty());
    EXPECT_EQ(app_->GetScreenId(), ScreenId::Options);
}

// A caption lights under the pointer, and the caption of the page on show stays lit beside it.
TEST_F(OptionWinTest, MenuCaptionsLightUnderThePointerAndForThePageOnShow) {
    StartGame();
    ASSERT_NE(OpenOptions(), nullptr);
    auto expectLit = [this](int32_t hovered, int32_t page) {
        for (int32_t j = 0; j < 6; ++j) {
            const bool lit = OptionWin::kLoadPage + j == hovered || OptionWin::kLoadPage + j == page;
            EXPECT_EQ(Get<TextLabel>(OptionWin::kFirstCaption + j).GetColor(), lit ? OptionWin::kLitCaption : OptionWin::kCaption)
                << "caption " << j;
        }
    };
    // The menu opens on the general page.
    for (int32_t k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        const Rect button = Get<Pane>(OptionWin::kLoadPage + k).GetFrameRect();
        MoveTo((button.left + button.right) / 2, (button.top + button.bottom) / 2);
        // The button says it is hovered on every pass, after the one it took over from has left.
        Pass();
        expectLit(OptionWin::kLoadPage + k, OptionWin::kGeneralPage);
    }
    // The build list editor belongs to the general page.
    struct Case {
        int32_t click;
        int32_t page;
    } cases[] = {
        {OptionWin::kLoadPage, OptionWin::kLoadPage},       {OptionWin::kSavePage, OptionWin::kSavePage},
        {OptionWin::kKeysPage, OptionWin::kKeysPage},       {OptionWin::kGeneralPage, OptionWin::kGeneralPage},
        {OptionWin::kOpenEditor, OptionWin::kGeneralPage}, {OptionWin::kLeaveEditor, OptionWin::kGeneralPage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.click);
        ClickOn(c.click);
        MoveTo(630, 476);
        Pass();
        expectLit(0, c.page);
    }
}

// A menu button's caption is the button's too: it lights under the pointer, and a click on it
// is a click on the button.
TEST_F(OptionWinTest, TheMenuCaptionsActAsTheirButtons) {
    const struct {
        int32_t button;
        int32_t group;  // the page the button opens; 0 for a way out of the game
    } cases[] = {
        {OptionWin::kLoadPage, OptionWin::kLoadGroup}, {OptionWin::kSavePage, OptionWin::kSaveGroup},
        {OptionWin::kKeysPage, OptionWin::kKeysGroup}, {OptionWin::kGeneralPage, OptionWin::kGeneralGroup},
        {OptionWin::kStartScreen, 0},                   {OptionWin::kQuit, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        app_->SetRunState(Appl::kRunning);
        StartGame();
        ASSERT_NE(OpenOptions(), nullptr);
        // Away from the general page the menu opens on, so that its caption has a page to open.
        ClickOn(OptionWin::kKeysPage);
        if (c.button == OptionWin::kKeysPage) ClickOn(OptionWin::kGeneralPage);
        const Rect caption = Get<Pane>(OptionWin::CaptionOf(c.button)).GetFrameRect();
        MoveTo(caption.GetCenterX(), caption.GetCenterY());
        Pass();
        EXPECT_EQ(Get<TextLabel>(OptionWin::CaptionOf(c.button)).GetColor(), OptionWin::kLitCaption);
        if (c.group != 0) {
            EXPECT_FALSE(Get<Pane>(c.group).IsVisible());
        }
        Click(caption.GetCenterX(), caption.GetCenterY());
        for (int guard = 0; guard < 50 && !events_->IsEmpty(); ++guard) Pass();
        if (c.button == OptionWin::kStartScreen) {
            EXPECT_EQ(app_->GetScreenId(), ScreenId::Start);
        } else if (c.button == OptionWin::kQuit) {
            EXPECT_EQ(app_->GetRunState(), Appl::kQuitting);
        } else {
            EXPECT_TRUE(Get<Pane>(c.group).IsVisible());
        }
    }
    app_->SetRunState(Appl::kRunning);
}

TEST_F(OptionWinTest, TheStartScreenButtonEndsTheGameAndLeavesANetworkGame) {
    StartGame();
    ASSERT_NE(OpenOptions(), nullptr);
    Capture();
    ClickOn(OptionWin::kStartScreen);
    EXPECT_EQ(app_->GetScreenId(), ScreenId::Start);
    EXPECT_EQ(GetGame(), nullptr);
    EXPECT_EQ(link_->leaves, 1);
    EXPECT_FALSE(IsNetworkGame());
}

// A battle that goes on until the test ends; no save can hold the game while it runs.
class EndlessBattle : public RunningBattle {
public:
    int32_t GetKey() const override { return 1; }
    bool Step() override { return false; }
    const char* OrderUnit(int32_t, int32_t, int32_t, int32_t, const Point&) override { return "no"; }
};

// Each way out of a running game asks first during a battle, which no save can hold: Keep (a
// click, Enter, Escape) stays in the game as it was, writing nothing; Leave leaves. Outside a
// battle none of them asks.
TEST_F(OptionWinTest, LeavingDuringABattleAsksFirst) {
    const auto key = [this](uint8_t character, bool alt) { PushKey(character, alt); };
    const std::vector<WayOut> ways = WaysOut();
    enum class Answer { KeepClicked, Enter, Escape, Leave, NoBattle };
    const auto drain = [this] {
        for (int guard = 0; guard < 50 && !events_->IsEmpty(); ++guard) Pass();
    };
    for (const auto& way : ways) {
        for (const Answer answer : {Answer::KeepClicked, Answer::Enter, Answer::Escape, Answer::Leave, Answer::NoBattle}) {
            SCOPED_TRACE(std::string(way.name) + " answer " + std::to_string(static_cast<int>(answer)));
            std::filesystem::remove_all(folder_);
            app_->SetRunState(Appl::kRunning);
            StartGame();
            ASSERT_NE(OpenOptions(), nullptr);
            const Rect pressed = way.button != 0 ? Get<Pane>(way.button).GetFrameRect() : Rect();
            const Game* played = GetGame();
            if (answer != Answer::NoBattle) GetGame()->AddCombat(std::make_unique<EndlessBattle>());
            const uint64_t digest = Digest(*played);
            way.leave();
            drain();
            if (answer == Answer::NoBattle) {
                EXPECT_EQ(app_->GetDialog(), nullptr) << "nothing to ask";
                if (way.quits) {
                    EXPECT_EQ(app_->GetRunState(), Appl::kQuitting);
                } else {
                    EXPECT_EQ(app_->GetScreenId(), ScreenId::Start);
                }
                continue;
            }
            ASSERT_EQ(app_->GetDialogKind(), DialogKind::Confirm) << "asked first";
            EXPECT_EQ(app_->GetRunState(), Appl::kRunning);
            EXPECT_EQ(GetGame(), played);
            const StringC asked = ConfirmDlg::Format(ConfirmDlg::kAskLeaveInBattle, {});
            EXPECT_EQ(std::string(Find<Stxtpane>(ConfirmDlg::kQuestion)->GetText().Chars()), asked.Chars());
            const Rect keep = Find<Pane>(ConfirmDlg::kKeep)->GetFrameRect();
            if (way.button != 0) {
                EXPECT_EQ(keep, pressed) << "Keep lies over the pressed button";
            }
            if (answer == Answer::KeepClicked && way.button == OptionWin::kStartScreen) Photograph("leave-in-battle.png");
            if (answer == Answer::KeepClicked && way.button == 0 && !way.quits) Photograph("leave-in-battle-key.png");
            switch (answer) {
            case Answer::KeepClicked: ClickControl(ConfirmDlg::kKeep); break;
            case Answer::Enter: key(13, false); break;
            case Answer::Escape: key(27, false); break;
            default: ClickControl(ConfirmDlg::kConfirm); break;
            }
            drain();
            EXPECT_EQ(app_->GetDialog(), nullptr);
            if (answer != Answer::Leave) {
                EXPECT_EQ(app_->GetRunState(), Appl::kRunning) << "kept";
                EXPECT_EQ(app_->GetScreenId(), ScreenId::Options);
                ASSERT_EQ(GetGame(), played);
                EXPECT_EQ(Digest(*played), digest);
                EXPECT_FALSE(std::filesystem::exists(folder_) && !std::filesystem::is_empty(folder_)) << "nothing written";
                // Nothing is left waiting: the next pass still holds the game.
                Pass();
                EXPECT_EQ(app_->GetRunState(), Appl::kRunning);
            } else if (way.quits) {
                EXPECT_EQ(app_->GetRunState(), Appl::kQuitting) << "left";
            } else {
                EXPECT_EQ(app_->GetScreenId(), ScreenId::Start) << "left";
                EXPECT_EQ(GetGame(), nullptr);
            }
        }
    }
    app_->SetRunState(Appl::kRunning);
}

// Each way out of a running game whose automatic save is refused (its name taken by a folder) says
// so in the game's own question, never in a desktop box: Stay (a click, Enter, Escape) keeps the
// player in the game as it was, to save it under another name; Leave leaves without it. The folder
// stays as it was either way.
TEST_F(OptionWinTest, AWayOutWhoseAutomaticSaveIsRefusedSaysSoAndLetsThePlayerStay) {
    const auto key = [this](uint8_t character, bool alt) { PushKey(character, alt); };
    const std::vector<WayOut> ways = WaysOut();
    enum class Answer { StayClicked, Enter, Escape, Leave };
    const auto drain = [this] {
        for (int guard = 0; guard < 50 && !events_->IsEmpty(); ++guard) Pass();
    };
    const std::filesystem::path blocked = folder_ / SavedGame::kAutoSave;
    auto* services = platform::InstalledNullServices();
    for (const auto& way : ways) {
        for (const Answer answer : {Answer::StayClicked, Answer::Enter, Answer::Escape, Answer::Leave}) {
            SCOPED_TRACE(std::string(way.name) + " answer " + std::to_string(static_cast<int>(answer)));
            std::filesystem::remove_all(folder_);
            std::filesystem::create_directories(blocked);
            app_->SetRunState(Appl::kRunning);
            services->ClearOutput();
            StartGame();
            ASSERT_NE(OpenOptions(), nullptr);
            const Rect pressed = way.button != 0 ? Get<Pane>(way.button).GetFrameRect() : Rect();
            const Game* played = GetGame();
            const uint64_t digest = Digest(*played);
            way.leave();
            drain();
            ASSERT_EQ(app_->GetDialogKind(), DialogKind::Confirm) << "the player is told and asked";
            EXPECT_EQ(app_->GetRunState(), Appl::kRunning);
            EXPECT_EQ(GetGame(), played);
            const std::string asked(Find<Stxtpane>(ConfirmDlg::kQuestion)->GetText().Chars());
            EXPECT_NE(asked.find("The game could not be saved: a folder stands at the save's name."), std::string::npos)
                << asked;
            EXPECT_EQ(asked.find(SavedGame::kEarlierKeptText), std::string::npos) << "no earlier save is there";
            EXPECT_NE(asked.find("another name"), std::string::npos) << asked;
            if (way.button != 0) {
                EXPECT_EQ(Find<Pane>(ConfirmDlg::kKeep)->GetFrameRect(), pressed) << "Stay lies over the pressed button";
            }
            if (answer == Answer::StayClicked && way.button == OptionWin::kQuit) Photograph("leave-unsaved.png");
            if (answer == Answer::StayClicked && way.button == 0 && way.quits) Photograph("leave-unsaved-key.png");
            switch (answer) {
            case Answer::StayClicked: ClickControl(ConfirmDlg::kKeep); break;
            case Answer::Enter: key(13, false); break;
            case Answer::Escape: key(27, false); break;
            case Answer::Leave: ClickControl(ConfirmDlg::kConfirm); break;
            }
            drain();
            EXPECT_EQ(app_->GetDialog(), nullptr);
            EXPECT_TRUE(services->Messages().empty()) << "said in the game, not in a desktop box";
            EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::symlink_status(blocked)));
            EXPECT_TRUE(std::filesystem::is_empty(blocked));
            if (answer != Answer::Leave) {
                EXPECT_EQ(app_->GetRunState(), Appl::kRunning) << "stayed";
                EXPECT_EQ(app_->GetScreenId(), ScreenId::Options);
                ASSERT_EQ(GetGame(), played);
                EXPECT_EQ(Digest(*played), digest);
                Pass();
                EXPECT_EQ(app_->GetRunState(), Appl::kRunning) << "nothing left waiting";
            } else if (way.quits) {
                EXPECT_EQ(app_->GetRunState(), Appl::kQuitting) << "left";
            } else {
                EXPECT_EQ(app_->GetScreenId(), ScreenId::Start) << "left";
                EXPECT_EQ(GetGame(), nullptr);
            }
        }
    }
    app_->SetRunState(Appl::kRunning);
}

// A limit of the size of the files the process writes (ulimit -f), which every program meets
// ignoring the system's file-size signal where it starts, refuses the automatic save of a way out
// as too large, in the question the player answers, and loses no play: Stay keeps the game, and
// SIGTERM then tells the terminal why the game could not be kept. No temporary file is left.
// Run in a child process, which alone takes the limit.
TEST_F(OptionWinTest, AWayOutPastTheFileSizeLimitIsRefusedAsTooLargeAndLosesNoPlay) {
    const auto fail = [](const std::string& why) {
        std::fprintf(stderr, "FAILED: %s\n", why.c_str());
        std::fflush(stderr);
        std::_Exit(1);
    };
    const auto drain = [this] {
        for (int guard = 0; guard < 50 && !events_->IsEmpty(); ++guard) Pass();
    };
    const auto folderIsEmpty = [this] { return !std::filesystem::exists(folder_) || std::filesystem::is_empty(folder_); };
    const char* tooLarge = "The game could not be saved: the file would be larger than the system allows.";
    std::filesystem::remove_all(folder_);
    StartGame();
    ASSERT_NE(OpenOptions(), nullptr);
    const Game* played = GetGame();
    const uint64_t digest = Digest(*played);
    const auto wayOut = [&] {
        // Far below any save: the first block written passes it.
        const rlimit limit{4096, RLIM_INFINITY};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) fail("no limit could be set");
        platform::RefuseWritesPastSizeLimit();
        PushKey('x', true);
        drain();
        if (app_->GetDialogKind() != DialogKind::Confirm) fail("Alt+X asked nothing");
        const std::string asked(Find<Stxtpane>(ConfirmDlg::kQuestion)->GetText().Chars());
        if (asked.find(tooLarge) == std::string::npos) fail("the question does not say why: " + asked);
        if (!folderIsEmpty()) fail("the refused save left a file");
        ClickControl(ConfirmDlg::kKeep);
        drain();
        if (app_->GetRunState() != Appl::kRunning || GetGame() != played || Digest(*played) != digest) {
            fail("Stay did not keep the game as it was");
        }
        platform::InstallTerminationSignals();
        std::raise(SIGTERM);
        Pass();
        if (app_->GetRunState() != Appl::kQuitting) fail("SIGTERM did not end the game");
        if (!folderIsEmpty()) fail("the save refused at SIGTERM left a file");
        std::fflush(stderr);
        std::_Exit(0);
    };
    EXPECT_EXIT(wayOut(), testing::ExitedWithCode(0),
                "the game left was not kept: The game could not be saved: the file would be larger than the system allows\\.");
}

// The question says what stands in the automatic save's way as the player would say it (a folder,
// a link, a pipe), in the words of every refused save, never by the file's name or the system's
// word for the thing; a link that leads to a saved game is no earlier save of that name.
TEST_F(OptionWinTest, TheQuestionOfARefusedAutomaticSaveSaysWhatIsInTheWayInTheGamesWords) {
    const std::filesystem::path blocked = folder_ / SavedGame::kAutoSave;
    const struct {
        const char* thing;
        std::function<void()> put;
        const char* said;
        bool earlierKept;
    } cases[] = {
        {"a folder", [&] { std::filesystem::create_directories(blocked); }, "a folder", false},
        {"a link to nothing", [&] { std::filesystem::create_symlink("nosuch", blocked); }, "a link", false},
        {"a link to a saved game", [&] {
             ASSERT_TRUE(SavedGame::Save("Elsewhere").done);
             std::filesystem::create_symlink("Elsewhere", blocked);
         }, "a link", false},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(blocked.c_str(), 0600), 0); }, "a pipe", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.thing);
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        app_->SetRunState(Appl::kRunning);
        StartGame();
        c.put();
        ASSERT_NE(OpenOptions(), nullptr);
        ClickOn(OptionWin::kQuit);
        for (int guard = 0; guard < 50 && !events_->IsEmpty(); ++guard) Pass();
        ASSERT_EQ(app_->GetDialogKind(), DialogKind::Confirm);
        const std::string asked(Find<Stxtpane>(ConfirmDlg::kQuestion)->GetText().Chars());
        const std::string refusal = std::string("The game could not be saved: ") + c.said + " stands at the save's name. ";
        EXPECT_EQ(asked.rfind(refusal, 0), 0u) << asked;
        EXPECT_EQ(asked.find(SavedGame::kEarlierKeptText) != std::string::npos, c.earlierKept) << asked;
        for (const char* unsaid : {SavedGame::kAutoSave, "symbolic", "named pipe"}) {
            EXPECT_EQ(asked.find(unsaid), std::string::npos) << asked;
        }
        ClickControl(ConfirmDlg::kKeep);
        for (int guard = 0; guard < 50 && !events_->IsEmpty(); ++guard) Pass();
        EXPECT_EQ(app_->GetDialog(), nullptr);
    }
    app_->SetRunState(Appl::kRunning);
}

// A load over a running game during a battle asks first, by each key and by the game menu's Load:
// the game on show cannot be kept. Stay (a click, Enter, Escape) keeps it as it was, writing
// nothing; Load anyway loads the save, without a "Before Load" no save could hold.
TEST_F(OptionWinTest, LoadingDuringABattleAsksFirst) {
    const auto push = [this](platform::WindowEvent event) {
        events_->Push(event);
        for (int guard = 0; guard < 50 && !events_->IsEmpty(); ++guard) Pass();
    };
    const auto controlKey = [&](int32_t function) {
        platform::WindowEvent event;
        event.kind = platform::WindowEvent::Kind::KeyDown;
        event.key = platform::FunctionKey(function);
        event.hasModifiers = true;
        event.modifiers = Accelerator::kControl;
        push(event);
    };
    const auto character = [&](uint8_t code) {
        platform::WindowEvent event;
        event.kind = platform::WindowEvent::Kind::Char;
        event.character = code;
        push(event);
    };
    const struct {
        const char* name;
        const char* save;
        std::function<void()> load;
        int32_t button;  // the game menu's button that was pressed, or 0 for a key
    } ways[] = {
        {"Ctrl+F2", SavedGame::kQuickSave, [&] { controlKey(2); }, 0},
        {"Ctrl+F3", SavedGame::kAutoSave, [&] { controlKey(3); }, 0},
        {"the game menu's Load", "A Campaign", [this] {
             ClickOn(OptionWin::kLoadPage);
             ClickOn(OptionWin::kLoad);
         }, OptionWin::kLoad},
    };
    enum class Answer { StayClicked, Enter, Escape, LoadAnyway };
    for (const auto& way : ways) {
        for (const Answer answer : {Answer::StayClicked, Answer::Enter, Answer::Escape, Answer::LoadAnyway}) {
            SCOPED_TRACE(std::string(way.name) + " answer " + std::to_string(static_cast<int>(answer)));
            std::filesystem::remove_all(folder_);
            StartGame();
            ASSERT_TRUE(SavedGame::Save(way.save).done);
            const uint64_t saved = Digest(*GetGame());
            GetGame()->RunTicks(30);
            ASSERT_NE(OpenOptions(), nullptr);
            const Game* played = GetGame();
            GetGame()->AddCombat(std::make_unique<EndlessBattle>());
            const uint64_t digest = Digest(*played);
            way.load();
            ASSERT_EQ(app_->GetDialogKind(), DialogKind::Confirm) << "asked first";
            EXPECT_EQ(GetGame(), played);
            const StringC asked = ConfirmDlg::Format(ConfirmDlg::kAskLoadInBattle, {});
            EXPECT_EQ(std::string(Find<Stxtpane>(ConfirmDlg::kQuestion)->GetText().Chars()), asked.Chars());
            if (way.button != 0) {
                EXPECT_EQ(Find<Pane>(ConfirmDlg::kKeep)->GetFrameRect(), Get<Pane>(way.button).GetFrameRect())
                    << "Stay lies over the pressed button";
            }
            if (answer == Answer::StayClicked && way.button != 0) Photograph("load-in-battle.png");
            switch (answer) {
            case Answer::StayClicked: ClickControl(ConfirmDlg::kKeep); break;
            case Answer::Enter: character(13); break;
            case Answer::Escape: character(27); break;
            case Answer::LoadAnyway: ClickControl(ConfirmDlg::kConfirm); break;
            }
            EXPECT_EQ(app_->GetDialog(), nullptr);
            EXPECT_FALSE(SavedGame::Exists(SavedGame::kBeforeLoad)) << "no save holds a battle";
            if (answer == Answer::LoadAnyway) {
                ASSERT_NE(GetGame(), nullptr);
                EXPECT_NE(GetGame(), played);
                EXPECT_EQ(Digest(*GetGame()), saved) << "loaded";
                EXPECT_EQ(app_->GetScreenId(), ScreenId::Hub);
            } else {
                ASSERT_EQ(GetGame(), played) << "kept";
                EXPECT_EQ(Digest(*played), digest);
                EXPECT_EQ(app_->GetScreenId(), ScreenId::Options);
            }
        }
    }
}

// The keys that act on every screen, each named on the Keys page beside what it does, the
// window's own key included.
TEST_F(OptionWinTest, TheKeysPageNamesEveryKeyBesideWhatItDoes) {
    StartGame();
    ASSERT_NE(OpenOptions(), nullptr);
    ClickOn(OptionWin::kKeysPage);
    auto* page = dynamic_cast<View*>(ScreenWindow()->FindById(OptionWin::kKeysGroup));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->IsVisible());
    // The captions of a row: the key on the left, what it does on the right.
    std::map<int32_t, std::map<int32_t, std::string>> rows;
    for (Pane* pane = page->GetFirstSubpane(); pane != nullptr; pane = pane->GetNextSibling()) {
        if (const auto* label = dynamic_cast<const Label*>(pane)) {
            rows[pane->GetFrameRect().top][pane->GetFrameRect().left] = label->GetCaption().Chars();
        }
    }
    std::map<std::string, std::string> named;
    for (const auto& [top, row] : rows) {
        if (row.size() == 2) named[row.begin()->second] = row.rbegin()->second;
    }
    const std::pair<const char*, const char*> keys[] = {
        {"F1", "Hub"},           {"F9", "Game menu"},  {"Ctrl+F1", "Quick save"},
        {"Ctrl+F3", "Load the automatic save"},        {"=", "Faster game"},
        {"-", "Slower game"},    {"Alt+N", "Start screen"}, {"Alt+X", "Quit"},
        {"Alt+Return", "Full screen or a window"},
    };
    for (const auto& [key, does] : keys) EXPECT_EQ(named[key], does) << key;
}

TEST_F(OptionWinTest, PagesLookRight) {
    StartGame();
    ASSERT_TRUE(SavedGame::Save("Early Empire").done);
    ASSERT_TRUE(SavedGame::Save("Before the War").done);
    ASSERT_TRUE(Lists().CopyBuildList(2, 6));
    ASSERT_NE(OpenOptions(), nullptr);
    ExpectLooksLike("options-general.png");
    ClickOn(OptionWin::kOpenEditor);
    ClickOn(OptionWin::kPreviousList);
    ExpectLooksLike("options-editor.png");
    ClickOn(OptionWin::kSavePage);
    ExpectLooksLike("options-save.png");
    ClickOn(OptionWin::kKeysPage);
    ExpectLooksLike("options-keys.png");
}

}  // namespace
