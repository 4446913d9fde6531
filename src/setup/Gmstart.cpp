// The start screen.
#include "setup/Gmstart.h"

#include <cstdio>
#include <string>

#include "foundation/ImageFiles.h"
#include "foundation/Random.h"
#include "foundation/StringC.h"
#include "game/PlayerFeedback.h"
#include "platform/SystemServices.h"
#include "screens/SavedGameRows.h"
#include "screens/TextItem.h"
#include "screens/ScreenHost.h"
#include "draw/SoundManager.h"
#include "ui/Command.h"
#include "ui/Button.h"
#include "ui/ControlSupport.h"
#include "ui/Darklist.h"
#include "ui/TextLabel.h"
#include "foundation/StringListId.h"

// Runs the start screen as a main group, a new-game group and a saved-game panel, which are shown
// and hidden in place. Make picks one of two looks and opens the window; Start then finds the
// controls, listens to them and keeps the saved-game list. From there OnCommand turns each message
// into a switch of groups, a request to the application or a movie. Opening the panel fills the
// list, and loading passes the selected row's text to the application.
const StringListId Gmstart::kTexts{31000, 12, "Gmstart: texts"};

namespace {

// The ids of a group are shown and hidden together. Start also requires each one as a Button, so
// an id added here must exist in the windows of both looks.
constexpr int32_t kMainGroup[] = {Gmstart::kNewGame, Gmstart::kNetworkGame, Gmstart::kIntro, Gmstart::kQuit};
constexpr int32_t kNewGameGroup[] = {Gmstart::kSinglePlayer, Gmstart::kLoadSaved, Gmstart::kBack};

}  // namespace

ViewCmnder* Gmstart::Make(int32_t /*id*/) {
    const int32_t look = RandomFromClock(2);
    // The two looks place their buttons on opposite sides; a scripted run must know which.
    char line[32];
    // The text for look 0 or 1 is 21 characters and a terminator, which fits the 32 bytes;
    // snprintf would cut a longer one.
    std::snprintf(line, sizeof line, "Start screen look %d.\n", static_cast<int>(look));
    platform::DebugOutput(line);
    return MakeLook(look);
}

// Only 1 opens the first look; any other value, not just 0, opens the second.
ViewCmnder* Gmstart::MakeLook(int32_t look) {
    if (look == 1) return Open<Gmstart>(kFirstLook);
    // The second look's window draws the background of the first look's sibling picture.
    return Open(ScreenSpec{kSecondLook.windowId, kSecondLook.lookPalette, kSecondLook.failureText,
                           kSecondLook.cursor, false},
                [](Window* window) -> ScreenController* {
                    window->SetBackground(GetResFile(0), kSecondLookBackground);
                    return new Gmstart(window);
                });
}

void Gmstart::Start() {
    for (int32_t id : kMainGroup) ListenTo(RequireControl<Button>(id).GetId());
    for (int32_t id : kNewGameGroup) ListenTo(RequireControl<Button>(id).GetId());
    ListenTo(RequireControl<Button>(kLoad).GetId());
    ListenTo(RequireControl<Button>(kCancel).GetId());
    list_ = &RequireControl<Darklist>(kSavedList);
    ListenTo(kSavedList);
    RequireControl<TextLabel>(kTitle).SetText(controls::ListString(kTexts, 0));
    RequireControl<TextLabel>(kSubtitle).SetText(controls::ListString(kTexts, 1));
    PlayCDTrack(kMusicTrack);
}

void Gmstart::OnCommand(int32_t message, void* /*data*/) {
    // May be null. The cases that need the application test it first, while switching groups works
    // without it.
    ScreenHost* app = ScreenHost::Get();
    switch (message) {
    case kNewGame:
        ShowNewGameGroup();
        break;
    case kNetworkGame:
        if (app != nullptr) app->SetScreen(ScreenId::Providers, false);
        break;
    case kIntro:
        GetPlayerFeedback().PlayMovie(ScreenHost::kIntroMovie);
        break;
    case kQuit:
        if (app != nullptr) app->ObeyCommand(commands::kQuit, 0);
        break;
    case kSinglePlayer:
        // The species come first; until that screen exists the set-up uses a standard species.
        if (app != nullptr) {
            const bool selection = app->IsScreenBuilt(ScreenId::SpeciesSelection);
            app->SetScreen(selection ? ScreenId::SpeciesSelection : ScreenId::Setup, false);
        }
        break;
    case kLoadSaved:
        ShowMainGroup();
        OpenSavedPanel();
        break;
    case kBack:
        ShowMainGroup();
        break;
    case kLoad:
    // A double click on a row does the same as the Load button.
    case kListDoubleClick:
        LoadSelected();
        break;
    case kCancel:
        CloseSavedPanel();
        break;
    default:
        break;
    }
}

// An id the window does not hold is passed over, unlike in Start, where controls are required.
// Only a pane being shown is redrawn.
void Gmstart::ShowPane(int32_t id, bool visible) {
    Pane* pane = FindControl<Pane>(id);
    if (pane == nullptr) return;
    pane->Show(visible);
    if (visible) pane->Refresh();
}

void Gmstart::ShowGroup(std::span<const int32_t> group, bool visible) {
    for (int32_t id : group) ShowPane(id, visible);
}

// Load and Cancel take clicks only while the saved-game panel shows.
void Gmstart::ShowPanelButtons(bool visible) {
    for (int32_t id : {kLoad, kCancel}) {
        if (Pane* button = FindControl<Pane>(id)) {
            button->Show(visible);
            button->Enable(visible);
            if (visible) button->Refresh();
        }
    }
}

void Gmstart::ShowNewGameGroup() {
    ShowGroup(kMainGroup, false);
    ShowGroup(kNewGameGroup, true);
}

void Gmstart::ShowMainGroup() {
    ShowGroup(kNewGameGroup, false);
    ShowGroup(kMainGroup, true);
}

void Gmstart::OpenSavedPanel() {
    ShowGroup(kMainGroup, false);
    ShowGroup(kNewGameGroup, false);
    FillSavedList();
    ShowPane(kSavedTitle, true);
    ShowPane(kSavedList, true);
    ShowPanelButtons(true);
    // This has to follow FillSavedList, since only a filled list can tell whether its rows exceed
    // the frame; the scroll control shows only when they do.
    ShowPane(kSavedScroll, list_ != nullptr && list_->ExceedsFrame());
}

// Goes back to the new-game group, where the button that opens the panel is, and not to the main
// group.
void Gmstart::CloseSavedPanel() {
    ShowNewGameGroup();
    ShowPane(kSavedList, false);
    ShowPane(kSavedTitle, false);
    ShowPanelButtons(false);
    ShowPane(kSavedScroll, false);
}

void Gmstart::FillSavedList() {
    if (list_ == nullptr) return;
    SavedGameRows::Fill(*list_);
    list_->Update();
    list_->SelectFirstSelectable();
    list_->Refresh();
}

void Gmstart::LoadSelected() {
    if (list_ == nullptr) return;
    // With no selected row, or one that is not a TextItem, the cast gives null and nothing is
    // loaded.
    auto* row = dynamic_cast<TextItem*>(list_->GetSelected());
    if (row == nullptr) return;
    // The row's text itself is the name handed on, so rows must show it unaltered. It is copied
    // first, so that loading does not depend on the row staying alive.
    const std::string name(row->GetText().Chars());
    if (ScreenHost* app = ScreenHost::Get()) app->LoadGame(name);
}
