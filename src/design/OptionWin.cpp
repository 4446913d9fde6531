// The game menu.
#include "design/OptionWin.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "empire/BuildList.h"
#include "empire/ItemBuildMan.h"
#include "empire/player.h"
#include "foundation/StringC.h"
#include "game/Game.h"
#include "game/SavedGame.h"
#include "game/P_ItemBuild.h"
#include "game/PacketStream.h"
#include "screens/SavedGameRows.h"
#include "screens/TechNameItem.h"
#include "screens/TextItem.h"
#include "screens/ScreenHost.h"
#include "draw/SoundManager.h"
#include "ui/Command.h"
#include "ui/AnimatingBtn.h"
#include "ui/Button.h"
#include "ui/Checkbox.h"
#include "ui/ConfirmDlg.h"
#include "ui/ControlEvents.h"
#include "ui/ControlSupport.h"
#include "ui/Darklist.h"
#include "ui/TextEntry.h"
#include "ui/TextLabel.h"
#include "ui/VolControl.h"
#include "foundation/StringListId.h"

// Runs the game menu: pages made of panes shown and hidden together, saving and loading games, and
// an editor for the player's build lists. OnCommand takes each click and message and, unless it
// returns early, ends in UpdateControls, which works out again which controls are enabled. Build
// lists are read from the local player and not written here: edits go out as P_ItemBuild packets,
// and the kBuildOrder message has the list read again. shown_ is the slot on show and the one that
// orders are sent for.
const StringListId OptionWin::kTexts{32000, 73, "OptionWin: texts"};

namespace {

constexpr int32_t kMenuButtons = 6;
// The build list's entries are selectable rows (odd key).
constexpr int32_t kRowKey = 1;

// What a page button hides and shows; hidden panes are disabled too.
struct PageRow {
    int32_t page;
    std::array<int32_t, 6> hidden;  // 0 ends the list
    std::array<int32_t, 2> shown;
};

// Each row names the five groups and both text entries once, hidden or shown, so a page looks the
// same whichever was open before. A new group has to be added to every row, or it stays on show
// behind other pages.
constexpr PageRow kPages[] = {
    {OptionWin::kLoadPage,
     {OptionWin::kEditorGroup, OptionWin::kSaveGroup, OptionWin::kKeysGroup, OptionWin::kGeneralGroup,
      OptionWin::kListName, OptionWin::kSaveName},
     {OptionWin::kLoadGroup, 0}},
    {OptionWin::kSavePage,
     {OptionWin::kEditorGroup, OptionWin::kLoadGroup, OptionWin::kKeysGroup, OptionWin::kGeneralGroup,
      OptionWin::kListName, 0},
     {OptionWin::kSaveGroup, OptionWin::kSaveName}},
    {OptionWin::kGeneralPage,
     {OptionWin::kLoadGroup, OptionWin::kSaveGroup, OptionWin::kEditorGroup, OptionWin::kKeysGroup,
      OptionWin::kListName, OptionWin::kSaveName},
     {OptionWin::kGeneralGroup, 0}},
    {OptionWin::kLeaveEditor,
     {OptionWin::kLoadGroup, OptionWin::kSaveGroup, OptionWin::kEditorGroup, OptionWin::kKeysGroup,
      OptionWin::kListName, OptionWin::kSaveName},
     {OptionWin::kGeneralGroup, 0}},
    {OptionWin::kKeysPage,
     {OptionWin::kEditorGroup, OptionWin::kSaveGroup, OptionWin::kLoadGroup, OptionWin::kGeneralGroup,
      OptionWin::kListName, OptionWin::kSaveName},
     {OptionWin::kKeysGroup, 0}},
    {OptionWin::kOpenEditor,
     {OptionWin::kLoadGroup, OptionWin::kSaveGroup, OptionWin::kGeneralGroup, OptionWin::kKeysGroup,
      OptionWin::kSaveName, 0},
     {OptionWin::kEditorGroup, OptionWin::kListName}},
};

// The menu buttons in caption order; their captions are entries 0..5 of the texts.
constexpr int32_t kMenu[kMenuButtons] = {OptionWin::kLoadPage,    OptionWin::kSavePage, OptionWin::kGeneralPage,
                                         OptionWin::kStartScreen, OptionWin::kQuit,     OptionWin::kKeysPage};
constexpr int32_t kTitleText = 6;

// Tries the other slots one by one in the given direction and returns shown itself when none of
// them holds a list.
int32_t NeighbourList(int32_t shown, int32_t direction, const OptionWin::SlotTest& holdsList) {
    constexpr int32_t slots = OptionWin::kListSlots;
    for (int32_t step = 1; step < slots; ++step) {
        // A remainder is negative for a negative number, so slots is added before the second one:
        // with ten slots, going back from 0 gives -1, then 9.
        const int32_t slot = ((shown + direction * step) % slots + slots) % slots;
        if (holdsList(slot)) return slot;
    }
    return shown;
}

}  // namespace

int32_t OptionWin::PreviousList(int32_t shown, const SlotTest& holdsList) {
    return NeighbourList(shown, -1, holdsList);
}

int32_t OptionWin::NextList(int32_t shown, const SlotTest& holdsList) { return NeighbourList(shown, 1, holdsList); }

int32_t OptionWin::FirstFreeSlot(const SlotTest& holdsList) {
    for (int32_t slot = 0; slot < kListSlots; ++slot) {
        if (!holdsList(slot)) return slot;
    }
    return -1;
}

// before is counted while the entry is still in its old place: from 3, a drop before 3 or 4 is no
// move and one before 5 gives 5. A position of -1 from PositionOf gives no target.
std::optional<int32_t> OptionWin::MoveTarget(int32_t from, int32_t before) {
    if (from < 0 || from >= kEntryCount || before < 0 || before > kEnd) return std::nullopt;
    // Before itself or before its successor, the entry would stay where it is.
    if (before == from || before == from + 1) return std::nullopt;
    return before;
}

int32_t OptionWin::GaugeValue(int32_t volume, int32_t minimum, int32_t maximum) {
    const int32_t range = maximum - minimum;
    // A gauge without a range has just its minimum to give, and returning here keeps the division
    // below from dividing by zero.
    if (range <= 0) return minimum;
    // The gauge sets (127 / range) x value, so the same division leads back.
    const int32_t step = std::max(1, VolControl::kMaxVolume / range);
    // Adding half a step rounds to the nearest value. For a gauge of 0 to 10 a step is 12, so 36
    // gives 42 / 12 = 3; full volume, 127, gives 133 / 12 = 11, which the clamp takes back to 10.
    return std::clamp((volume + step / 2) / step, minimum, maximum);
}

player* OptionWin::Local() const { return GetLocalPlayer(); }

// Null for no local player, no ItemBuildMan or an empty slot. Callers look the list up anew at
// each use, as orders may have changed it in between.
const BuildList* OptionWin::ListIn(int32_t slot) const {
    const player* local = Local();
    const ItemBuildMan* builder = local != nullptr ? local->GetItemBuildMan() : nullptr;
    return builder != nullptr ? builder->GetBuildList(slot) : nullptr;
}

bool OptionWin::HoldsList(int32_t slot) const { return ListIn(slot) != nullptr; }

void OptionWin::Start() {
    for (int32_t k = 0; k < kMenuButtons; ++k) {
        auto& button = RequireControl<AnimatingBtn>(kMenu[k]);
        button.SetPressedFace(false);
        ListenTo(button.GetId());
        // The caption is the button's too: a click on it clicks the button, the pointer over it lights it.
        auto& caption = RequireControl<TextLabel>(CaptionOf(kMenu[k]));
        caption.SetText(controls::ListString(kTexts, k));
        caption.SetButton(&button);
        ListenTo(caption.GetId());
    }
    RequireControl<TextLabel>(kTitle).SetText(controls::ListString(kTexts, kTitleText));
    for (int32_t id : {kPreviousList, kNextList, kCopyList, kDeleteList, kLeaveEditor, kOpenEditor, kSave, kLoad}) {
        ListenTo(RequireControl<Button>(id).GetId());
    }
    ListenTo(RequireControl<TextEntry>(kSaveName).GetId());
    ListenTo(RequireControl<TextEntry>(kListName).GetId());
    entries_ = &RequireControl<Darklist>(kEntries);
    loadList_ = &RequireControl<Darklist>(kLoadList);
    saveList_ = &RequireControl<Darklist>(kSaveList);
    ListenTo(kEntries);
    ListenTo(kLoadList);
    ListenTo(kSaveList);
    ListenToLocalPlayer();
    auto& gauge = RequireControl<VolControl>(kVolume);
    gauge.SetValue(GaugeValue(GetSoundManager().GetDigitalVolume(), gauge.GetMinimum(), gauge.GetMaximum()));
    auto& smooth = RequireControl<Checkbox>(kSmoothScaling);
    if (ScreenHost* app = ScreenHost::Get()) smooth.SetChecked(app->IsSmoothScaling());
    ListenTo(smooth.GetId());
    shown_ = 0;
    ShowBuildList();
    ShowPage(kGeneralPage);
    // Comes after ShowPage, because it enables the name entry and the load button by whether their
    // groups are visible.
    UpdateControls();
}

// A branch that breaks goes on to UpdateControls; one that returns has handed over to the
// application, changed nothing but caption colours or ignored the message.
void OptionWin::OnCommand(int32_t message, void* data) {
    switch (message) {
    case kLoadPage:
    case kSavePage:
    case kGeneralPage:
    case kKeysPage:
    case kLeaveEditor:
    case kOpenEditor:
        ShowPage(message);
        break;
    case kStartScreen:
        if (ScreenHost* app = ScreenHost::Get()) app->ShowStartScreen();
        return;
    case kQuit:
        if (ScreenHost* app = ScreenHost::Get()) app->ObeyCommand(commands::kQuit, 0);
        return;
    case kPreviousList:
        shown_ = PreviousList(shown_, [this](int32_t slot) { return HoldsList(slot); });
        ShowBuildList();
        break;
    case kNextList:
        shown_ = NextList(shown_, [this](int32_t slot) { return HoldsList(slot); });
        ShowBuildList();
        break;
    case kCopyList:
        CopyBuildList();
        // Copying has moved shown_ to the new slot; until the order is carried out that slot is
        // still empty and shows blank.
        ShowBuildList();
        break;
    case kDeleteList:
        AskToDeleteBuildList();
        break;
    case kLoad:
    case kLoadDoubleClick:
        // A loaded game has closed this screen.
        if (LoadSelected()) return;
        break;
    // Nothing to do but reach UpdateControls, which enables the load button once a row is
    // selected.
    case kLoadList:
        break;
    case kSmoothScaling:
        if (ScreenHost* app = ScreenHost::Get()) app->SetSmoothScaling(RequireControl<Checkbox>(kSmoothScaling).IsChecked());
        break;
    case kSave:
        SaveNamed();
        // When SaveNamed has put a question instead, nothing is saved yet, and a confirmed answer
        // fills the lists again.
        FillSavedGames();
        break;
    case kSaveList:
        // The chosen save's name goes into the entry, ready to be saved over; a row that is no
        // TextItem is passed by.
        if (auto* row = dynamic_cast<TextItem*>(saveList_->GetSelected())) {
            auto& entry = RequireControl<TextEntry>(kSaveName);
            entry.SetText(row->GetText());
            entry.Refresh();
        }
        break;
    case controls::kTextEntered:
        if (data == nullptr) return;
        if (*static_cast<const int32_t*>(data) == kListName) {
            // The list's name is confirmed by Enter.
            RenameBuildList(RequireControl<TextEntry>(kListName).GetText());
        } else if (*static_cast<const int32_t*>(data) == kSaveName) {
            // Enter in the save's name saves, as the Save button does (asking before a replace).
            SaveNamed();
            FillSavedGames();
        } else {
            return;
        }
        break;
    case controls::kPointerOver:
        if (data != nullptr) LightCaption(*static_cast<const int32_t*>(data));
        return;
    case controls::kPointerLeft:
        // 0 matches none of the menu's controls, so the open page's caption stays lit and the
        // others go dark.
        LightCaption(0);
        return;
    case controls::kRowDropped:
        // data is the row the drop landed before; null means the end of the list.
        MoveEntry(static_cast<const ListItem*>(data));
        break;
    case player::kBuildOrder:
        // MoveEntry just sends its order, so this is where the moved row comes into view.
        ShowBuildList();
        break;
    default:
        return;
    }
    UpdateControls();
}

// control may be a button or its caption. The ids are counted up from kFirstCaption and kLoadPage,
// so the six buttons and the six captions must each stay in one run of ids.
void OptionWin::LightCaption(int32_t control) {
    for (int32_t k = 0; k < kMenuButtons; ++k) {
        auto* caption = FindControl<TextLabel>(kFirstCaption + k);
        if (caption == nullptr) continue;
        const int32_t button = kLoadPage + k;
        const bool lit = control == button || control == CaptionOf(button) || menuPage_ == button;
        const uint8_t colour = lit ? kLitCaption : kCaption;
        if (caption->GetColor() == colour) continue;
        caption->SetColor(colour);
        caption->Refresh();
    }
}

void OptionWin::ShowPane(int32_t id, bool visible) {
    Pane* pane = FindControl<Pane>(id);
    if (pane == nullptr) return;
    pane->Show(visible);
    pane->Enable(visible);
    pane->Refresh();
}

void OptionWin::ShowPage(int32_t page) {
    const auto row = std::find_if(std::begin(kPages), std::end(kPages), [page](const PageRow& r) { return r.page == page; });
    if (row == std::end(kPages)) return;
    for (int32_t id : row->hidden) {
        if (id != 0) ShowPane(id, false);
    }
    for (int32_t id : row->shown) {
        if (id == 0) continue;
        ShowPane(id, true);
        // The saved games are listed afresh each time their page opens.
        if (id == kLoadGroup || id == kSaveGroup) FillSavedGames();
    }
    // The editor has no menu button of its own and counts as part of the general page, so that
    // caption stays lit.
    menuPage_ = page == kLeaveEditor || page == kOpenEditor ? kGeneralPage : page;
    LightCaption(0);
}

void OptionWin::UpdateControls() {
    const bool user = IsUserList(shown_);
    if (auto* remove = FindControl<Button>(kDeleteList)) {
        remove->Enable(user && HoldsList(shown_));
        remove->Refresh();
    }
    if (auto* copy = FindControl<Button>(kCopyList)) {
        // A list on show may be copied whether or not it is a user list, as long as a slot is free
        // to take it.
        copy->Enable(FirstFreeSlot([this](int32_t slot) { return HoldsList(slot); }) >= 0 && HoldsList(shown_));
        copy->Refresh();
    }
    if (auto* name = FindControl<TextEntry>(kListName)) {
        // Only while the editor shows: a hidden entry stays disabled.
        const auto* editor = FindControl<Pane>(kEditorGroup);
        name->Enable(user && editor != nullptr && editor->IsVisible());
        name->Refresh();
    }
    entries_->SetDragEnabled(user);
    if (auto* load = FindControl<Button>(kLoad)) {
        const auto* group = FindControl<Pane>(kLoadGroup);
        // A selected row is not enough: the load list has a selection while its page is hidden
        // too, and the button must stay disabled then.
        load->Enable(loadList_->GetSelected() != nullptr && group != nullptr && group->IsVisible());
        load->Refresh();
    }
}

void OptionWin::ShowBuildList() {
    ShowBuildListName();
    FillBuildListEntries();
}

void OptionWin::ShowBuildListName() {
    auto& entry = RequireControl<TextEntry>(kListName);
    const BuildList* list = ListIn(shown_);
    entry.SetText(list != nullptr ? list->GetName() : StringC());
    entry.Refresh();
}

void OptionWin::FillBuildListEntries() {
    entries_->RemoveAll();
    const BuildList* list = ListIn(shown_);
    if (list != nullptr) {
        // Each new row goes before the rows of its key: the last position first, so the list
        // reads position 0 to 9 from the top.
        for (int32_t position = kEntryCount - 1; position >= 0; --position) {
            auto* row = new TechNameItem(list->GetEntry(position));
            row->SetKey(kRowKey);
            entries_->AddItem(row, false);
        }
    }
    entries_->Update();
    entries_->SelectFirstSelectable();
    entries_->Refresh();
}

// The order is for the list in shown_, so a caller that moves on to another slot does so after
// this call. What item and value mean depends on the action; actions that do not need them send 0.
void OptionWin::SendListOrder(int32_t action, int32_t item, int32_t value, const StringC& name) {
    const player* local = Local();
    if (local == nullptr) return;
    SendPacket(P_ItemBuild(local->GetIndex(), shown_, item, 0, action, value, name));
}

void OptionWin::CopyBuildList() {
    const int32_t free = FirstFreeSlot([this](int32_t slot) { return HoldsList(slot); });
    if (free < 0 || !HoldsList(shown_)) return;
    SendListOrder(P_ItemBuild::kCopyList, free, 0, StringC());
    // Changed after the order, which takes the list on show as its source and the free slot as its
    // item; earlier, it would name the free slot for both.
    shown_ = free;
}

void OptionWin::DeleteBuildList() {
    if (!IsUserList(shown_) || !HoldsList(shown_)) return;
    SendListOrder(P_ItemBuild::kDeleteList, 0, 0, StringC());
    // On to the next list (9 wraps to 0); in a network game the deleted one is still there
    // until its turn, so it is skipped by number.
    const int32_t deleted = shown_;
    // With lists in 0, 4 and 9, deleting 9 goes on to 0. When no other slot holds a list, the
    // result is the deleted slot itself.
    shown_ = NextList(shown_, [this, deleted](int32_t slot) { return slot != deleted && HoldsList(slot); });
}

void OptionWin::AskToDeleteBuildList() {
    const BuildList* list = ListIn(shown_);
    Pane* button = FindControl<Pane>(kDeleteList);
    if (!IsUserList(shown_) || list == nullptr || button == nullptr) return;
    ConfirmDlg::Question question;
    question.text = ConfirmDlg::Format(ConfirmDlg::kAskDeleteList, {list->GetName().Chars()});
    question.keepCaption = ConfirmDlg::kKeepList;
    question.confirmCaption = ConfirmDlg::kDeleteList;
    question.pressed = button->GetFrameRect();
    // Captures the slot and not the screen, which is looked up when the answer comes, since
    // another may stand in its place by then.
    question.confirmed = [slot = shown_] {
        ScreenHost* app = ScreenHost::Get();
        auto* screen = dynamic_cast<OptionWin*>(app != nullptr ? app->GetScreen() : nullptr);
        // The question closes with its screen; the list asked about is the one still on show.
        if (screen == nullptr || screen->shown_ != slot) return;
        screen->DeleteBuildList();
        screen->ShowBuildList();
        screen->UpdateControls();
    };
    ConfirmDlg::Ask(std::move(question));
}

void OptionWin::RenameBuildList(const StringC& typed) {
    const BuildList* list = ListIn(shown_);
    if (list == nullptr || !IsUserList(shown_)) return;
    std::string name(typed.Chars());
    const auto first = name.find_first_not_of(' ');
    const auto last = name.find_last_not_of(' ');
    // For a name typed as two spaces, Fast and one space, first is 2 and last is 5, so four
    // characters from 2 are kept; spaces alone become an empty name.
    name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
    if (name.size() > static_cast<size_t>(kMaxListName)) name.resize(static_cast<size_t>(kMaxListName));
    // An empty name is no name: the list keeps its own.
    if (!name.empty() && name != list->GetName().Chars()) {
        SendListOrder(P_ItemBuild::kRenameList, 0, 0, StringC(name.c_str()));
    }
    // Puts back the name the list holds now, in place of a text that was empty or not sent; a new
    // name appears once its order is carried out.
    ShowBuildListName();
}

// Counts from the top, where FillBuildListEntries puts position 0, so the row's number is the
// entry's position in the build list. A null row or one not in the list gives -1.
int32_t OptionWin::PositionOf(const ListItem* row) const {
    int32_t position = 0;
    for (const ListItem* at = entries_->GetFirst(); at != nullptr; at = at->GetNext(), ++position) {
        if (at == row) return position;
    }
    return -1;
}

void OptionWin::MoveEntry(const ListItem* dropBefore) {
    if (!IsUserList(shown_)) return;
    const int32_t before = dropBefore != nullptr ? PositionOf(dropBefore) : kEnd;
    const ListItem* dragged = entries_->GetSelected();
    if (dragged == nullptr || before < 0) return;
    const std::optional<int32_t> to = MoveTarget(PositionOf(dragged), before);
    if (!to) return;
    // Dragging row 2 to before row 5 sends item 2 and value 5; the rows stay put until the list is
    // read again.
    SendListOrder(P_ItemBuild::kMoveEntry, PositionOf(dragged), *to, StringC());
}

// Both lists are filled together, so a save made on one page is there to load on the other. Just
// the load list is given a selection here, which the load button depends on.
void OptionWin::FillSavedGames() {
    SavedGameRows::Fill(*saveList_, true);
    SavedGameRows::Fill(*loadList_);
    saveList_->Update();
    saveList_->Refresh();
    loadList_->Update();
    loadList_->SelectFirstSelectable();
    loadList_->Refresh();
}

bool OptionWin::LoadSelected() {
    auto* row = dynamic_cast<TextItem*>(loadList_->GetSelected());
    if (row == nullptr) return false;
    // Copied out first, because a load that succeeds closes this screen and its rows.
    const std::string name(row->GetText().Chars());
    ScreenHost* app = ScreenHost::Get();
    // A refused load leaves this screen up, and it goes on.
    return app != nullptr && app->LoadGame(name);
}

void OptionWin::SaveNamed() {
    const std::string name(RequireControl<TextEntry>(kSaveName).GetText().Chars());
    if (name.empty()) return;
    // Only a file is offered for replacing: a folder, a link or a pipe at the name is never
    // replaced, and the save's refusal says which stands there.
    if (!SavedGame::Exists(name) || SavedGame::InTheWay(name) != nullptr) {
        SaveAs(name);
        return;
    }
    Pane* button = FindControl<Pane>(kSave);
    if (button == nullptr) return;
    ConfirmDlg::Question question;
    question.text = ConfirmDlg::Format(ConfirmDlg::kAskReplace, {name.c_str()});
    question.keepCaption = ConfirmDlg::kKeepSave;
    question.confirmCaption = ConfirmDlg::kReplaceSave;
    question.pressed = button->GetFrameRect();
    // The name is copied into the callback, so the answer saves under the name asked about even if
    // the entry has changed.
    question.confirmed = [name] {
        ScreenHost* app = ScreenHost::Get();
        // The question closes with its screen, so this screen is still the one on show.
        if (auto* screen = dynamic_cast<OptionWin*>(app != nullptr ? app->GetScreen() : nullptr)) {
            screen->SaveAs(name);
            // The command that asked filled the lists before this save was made, so they are
            // filled again.
            screen->FillSavedGames();
        }
    };
    ConfirmDlg::Ask(std::move(question));
}

void OptionWin::SaveAs(const std::string& name) {
    ScreenHost* app = ScreenHost::Get();
    // The application says why a save is refused; the sound tells only of a save made.
    if (app != nullptr && app->SaveGame(name)) PlaySound(kSavedSound, false);
}
