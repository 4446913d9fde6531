// The application object: screens, dialogs and the application commands.
#include "shell/OrvApp.h"

#include <cstdio>
#include <exception>
#include <optional>
#include <utility>

#include "rules/Racetmpl.h"
#include "foundation/Exception.h"
#include "foundation/Report.h"
#include "game/AppState.h"
#include "game/AutoSaveTask.h"
#include "game/Game.h"
#include "game/NetworkLink.h"
#include "game/PlayerFeedback.h"
#include "game/SavedGame.h"
#include "game/TextMessage.h"
#include "platform/EventSource.h"
#include "platform/SystemServices.h"
#include "screens/MessageBar.h"
#include "platform/Presenter.h"
#include "platform/Termination.h"
#include "draw/Display.h"
#include "draw/OrvMovie.h"
#include "shell/InputDispatcher.h"
#include "shell/MouseIdler.h"
#include "shell/PlaceholderScreen.h"
#include "ui/Button.h"
#include "ui/Command.h"
#include "ui/KeyEvent.h"
#include "ui/ConfirmDlg.h"
#include "ui/ViewCmnder.h"
#include "ui/Window.h"
#include "universe/GameContext.h"

namespace {

constexpr int kScreens = static_cast<int>(OrvApp::kLastScreen) + 1;
constexpr int kDialogs = kDialogCount;

struct DialogMaker {
    OrvApp::ScreenMaker maker = nullptr;
    OrvApp::HarmlessButtons harmless{};
};

std::array<OrvApp::ScreenMaker, kScreens>& ScreenMakers() {
    static std::array<OrvApp::ScreenMaker, kScreens> makers = [] {
        std::array<OrvApp::ScreenMaker, kScreens> all{};
        all.fill(&PlaceholderScreen::Make);
        return all;
    }();
    return makers;
}

std::array<DialogMaker, kDialogs>& DialogMakers() {
    static std::array<DialogMaker, kDialogs> makers{};
    return makers;
}

// Calls a maker; a failure is reported and makes nothing.
ViewCmnder* Make(OrvApp::ScreenMaker maker, int32_t id) {
    if (maker == nullptr) return nullptr;
    try {
        return maker(id);
    } catch (const Exception& e) {
        ReportError(e.GetMessage(), "Orvapp", __LINE__);
    } catch (const std::exception& e) {
        ReportError(e.what(), "Orvapp", __LINE__);
    }
    return nullptr;
}

// The screen keys' commands follow their function keys, F1 first; the screen list says which
// screen each key opens.
static_assert(commands::kShowOptions - commands::kShowHub + 1 == 9, "a command for each of F1 to F9");

// The screen of a screen key's command; none for any other command.
ScreenId ScreenOfKey(int16_t command) {
    if (command < commands::kShowHub || command > commands::kShowOptions) return ScreenId::None;
    return ScreenOfFunctionKey(command - commands::kShowHub + 1);
}

// Where a screen's maker is kept; none outside the table.
std::optional<size_t> MakerSlot(ScreenId id) {
    if (id < ScreenId::EndOfGame || id > OrvApp::kLastScreen) return std::nullopt;
    return static_cast<size_t>(id);
}

std::optional<size_t> DialogSlot(DialogKind kind) {
    if (kind < OrvApp::kFirstDialog || kind > OrvApp::kLastDialog) return std::nullopt;
    return static_cast<size_t>(kind) - static_cast<size_t>(OrvApp::kFirstDialog);
}

// Whether the commander is the branch's top or lies below it.
bool IsInBranch(const Cmnder* commander, const Cmnder* top) {
    for (; commander != nullptr; commander = commander->GetSuperior()) {
        if (commander == top) return true;
    }
    return false;
}

// The keys go to a screen or dialog as it opens, whichever way it was opened: down the path it
// marked while it was made (the universe screen's map), else to itself. A pane that took them as
// it was made (a text field) keeps them.
void GiveKeys(ViewCmnder& made) {
    if (!IsInBranch(Cmnder::GetTargetCommander(), &made)) made.RestoreTarget();
}

// Why a load did not go on when the game on show could not be kept in "Before Load".
std::string NotKeptText(const SavedGame::Outcome& kept) {
    if (kept.message == SavedGame::kBattleText) return OrvApp::kNotKeptInBattleText;
    const std::string cause = SavedGame::CauseWords(kept.write);
    if (cause.empty()) return OrvApp::kNotKeptText;
    std::string text = OrvApp::kNotKeptForText;
    text.replace(text.find("%s"), 2, cause);
    return text;
}

// A game the automatic save would keep: a running single-player game, not after the player's
// defeat nor once decided (the periodic save's rule).
bool IsGameToKeep() {
    return GetGame() != nullptr && !IsNetworkGame() && IsGameRunning() && AutoSaveTask::MayReplaceLastSave(GetGame());
}

}  // namespace

OrvApp::OrvApp() {
    // Should the process have to end where the loop cannot be returned to, the game is saved.
    platform::SetLastWords([] {
        if (OrvApp* app = OrvApp::GetApp()) {
            // No movie on a display that has gone.
            app->endMovie_ = false;
            app->BeforeTermination();
        }
    });
    OrvMovie::SetFailureTeller([this](const std::string& text) { Tell(text); });
    tracker_ = std::make_unique<MouseIdler>();
    prefs_.Load();
    messageBar_ = new MessageBar;
    messageBar_->AddRef();
    SavedGame::SetFolder(SavedGame::kDefaultFolder);
}

OrvApp::~OrvApp() {
    platform::SetLastWords(nullptr);
    OrvMovie::SetFailureTeller(nullptr);
    CloseScreen();
    EndGame();
    retired_.clear();
    messageBar_->Release();
    messageBar_ = nullptr;
    tracker_.reset();
}

OrvApp* OrvApp::GetApp() { return dynamic_cast<OrvApp*>(GetApplication()); }

int32_t OrvApp::RunGame() {
    // A damaged intro movie is told over the start screen, the first that shows.
    holdTold_ = true;
    GetPlayerFeedback().PlayMovie(kIntroMovie);
    holdTold_ = false;
    ShowStartScreen();
    if (!heldText_.empty() && GetScreen() != nullptr) Tell(std::exchange(heldText_, std::string()));
    // On the screen before the first event is taken, so its time can be told.
    Refresh();
    char line[64];
    std::snprintf(line, sizeof line, "Start screen shown after %u ms.\n",
                  static_cast<unsigned>(platform::Milliseconds()));
    platform::DebugOutput(line);
    return Run();
}

void OrvApp::SetScreenMaker(ScreenId id, ScreenMaker maker) {
    if (const auto slot = MakerSlot(id)) ScreenMakers()[*slot] = maker;
}

void OrvApp::SetDialogMaker(DialogKind kind, ScreenMaker maker, HarmlessButtons harmless) {
    if (const auto slot = DialogSlot(kind)) DialogMakers()[*slot] = {maker, harmless};
}

void OrvApp::ResetMakers() {
    ScreenMakers().fill(&PlaceholderScreen::Make);
    DialogMakers().fill({});
}

bool OrvApp::HasScreen(ScreenId id) {
    const auto slot = MakerSlot(id);
    return slot && ScreenMakers()[*slot] != &PlaceholderScreen::Make;
}

ViewCmnder* OrvApp::SetScreen(ScreenId id, bool record) {
    if (id == screenId_ && screen_ != nullptr) return screen_.get();
    const ScreenId previous = screen_ != nullptr ? screenId_ : ScreenId::None;
    ClearScreen();
    if (tracker_ != nullptr) tracker_->Stop();
    CloseDialog();
    CloseScreen();
    const auto slot = MakerSlot(id);
    if (!slot) return nullptr;
    ViewCmnder* made = Make(ScreenMakers()[*slot], static_cast<int32_t>(id));
    if (made == nullptr) {
        // A screen that cannot start (a battle that ended, or one the player is not in) leaves
        // the one that was there, so the window and the screen keys keep working.
        if (previous != ScreenId::None && previous != id) SetScreen(previous, false);
        return nullptr;
    }
    if (record && previous >= kFirstGameScreen) messageBar_->RecordScreen(previous);
    screen_.reset(made);
    screenId_ = id;
    GiveKeys(*made);
    // Lets a scripted run wait for a screen instead of guessing how long it takes.
    char line[32];
    std::snprintf(line, sizeof line, "Screen %d opened.\n", static_cast<int>(id));
    platform::DebugOutput(line);
    if (id >= kFirstBarScreen) {
        AttachMessageBar(*made);
    } else {
        DetachMessageBar();
    }
    return made;
}

void OrvApp::AttachMessageBar(ViewCmnder& screen) {
    Window* window = screen.GetWindow();
    if (window == nullptr) return;
    messageBar_->SetPort(window->GetScreenPort());
    window->AddSubpane(messageBar_);
    messageBar_->Show(true);
    messageBar_->AddListener(&screen);
}

void OrvApp::DetachMessageBar() {
    messageBar_->SetSuperPaneField(nullptr);
    messageBar_->Show(false);
}

void OrvApp::CloseScreen() {
    CloseDialog();
    if (screen_ == nullptr) {
        screenId_ = ScreenId::None;
        return;
    }
    // Nothing may point at the window once it goes: not the hover, the press or the tracker.
    if (tracker_ != nullptr) tracker_->Stop();
    std::unique_ptr<ViewCmnder> closing = std::move(screen_);
    if (Window* window = closing->GetWindow(); window != nullptr && messageBar_->GetSuperView() == window) {
        messageBar_->Show(false);
        window->RemoveSubpane(messageBar_);
        messageBar_->SetSuperPaneField(nullptr);
    }
    screenId_ = ScreenId::None;
    Retire(std::move(closing));
}

void OrvApp::Retire(std::unique_ptr<ViewCmnder> controller) {
    if (!IsInStep()) {
        controller.reset();
        return;
    }
    // Its handler may still be running: it goes on with its own objects, but hears nothing.
    controller->SetListening(false);
    if (Window* window = controller->GetWindow()) window->Show(false);
    retired_.push_back(std::move(controller));
}

void OrvApp::DeleteRetired() {
    // A retired controller's destructor may close or retire nothing else, but take no chances.
    while (!retired_.empty()) {
        std::vector<std::unique_ptr<ViewCmnder>> dying = std::move(retired_);
        retired_.clear();
        dying.clear();
    }
}

void OrvApp::AfterStep() {
    DeleteRetired();
    // A game that began (from its packet, on every machine) set its own clock speed; the stored
    // speed follows it, so the next speed key steps from what the player sees.
    if (prefs_.FollowClock()) prefs_.Save();
}

ViewCmnder* OrvApp::OpenDialog(DialogKind kind) {
    // One dialog at a time: the open one goes first, so no controller is left behind.
    CloseDialog();
    Window* window = GetScreenWindow();
    const auto slot = DialogSlot(kind);
    if (window == nullptr || !slot) return nullptr;
    messageBar_->EnterDialogMode();
    ViewCmnder* made = Make(DialogMakers()[*slot].maker, static_cast<int32_t>(kind));
    if (made == nullptr) {
        messageBar_->LeaveDialogMode();
        return nullptr;
    }
    dialog_.reset(made);
    dialogKind_ = kind;
    if (Window* dialogWindow = made->GetWindow()) {
        window->SetModal(dialogWindow);
        dialogWindow->Refresh();
    }
    // The keys go to the dialog, never to the screen behind it.
    GiveKeys(*made);
    return made;
}

void OrvApp::CloseDialog() {
    if (dialog_ == nullptr) return;
    if (tracker_ != nullptr) tracker_->Stop();
    std::unique_ptr<ViewCmnder> closing = std::move(dialog_);
    dialogKind_ = DialogKind::None;
    messageBar_->LeaveDialogMode();
    Window* window = GetScreenWindow();
    Window* dialogWindow = closing->GetWindow();
    const Rect frame = dialogWindow != nullptr ? dialogWindow->GetFrameRect() : Rect();
    if (window != nullptr) window->ClearModal();
    // The keys go back to the screen's pane that had them.
    if (screen_ != nullptr && IsInBranch(Cmnder::GetTargetCommander(), closing.get())) screen_->RestoreTarget();
    Retire(std::move(closing));
    if (window != nullptr && !frame.IsEmpty()) window->RedrawRect(frame);
}

void OrvApp::ShowStartScreen() {
    if (AskBeforeLeaving([this] { LeaveForStartScreen(false); })) return;
    LeaveForStartScreen(false);
}

std::string OrvApp::LeaveForStartScreen(bool keep) {
    std::string notKept = keep ? KeepLeftGame() : std::string();
    const ViewCmnder* start = SetScreen(ScreenId::Start, true);
    // The game ends here: a network game is left, not held open for peers waiting on this machine.
    if (NetworkLink* link = GetNetworkLink()) link->Leave();
    EndGame();
    messageBar_->Clear();
    // The program is never left without a screen: it says why and ends.
    if (start == nullptr) {
        platform::ShowMessageBox(kNoStartText, kAppTitle);
        platform::Events().PostQuit();
    }
    return notKept;
}

void OrvApp::EndGame() {
    ::EndGame();
    if (messageBar_ != nullptr) messageBar_->Clear();
}

void OrvApp::StartNewGame(const GameSetup& setup) {
    // A game started over another one (a scripted tour, a new network game) shows only its own news.
    if (messageBar_ != nullptr) messageBar_->Clear();
    ::StartNewGame(setup);
    prefs_.SetGameSpeed(IsNetworkGame() ? 5 : 3);
    race_.reset();
    packetRace_.reset();
    SetScreen(ScreenId::Hub, true);
}

bool OrvApp::IsGameScreenActive() const {
    return screenId_ >= kFirstGameScreen && screenId_ <= kLastScreen && dialog_ == nullptr;
}

bool OrvApp::SaveGame(std::string_view name) {
    const SavedGame::Outcome outcome = SavedGame::Save(name);
    if (!outcome.done) {
        Tell(outcome.message);
        return false;
    }
    GetPlayerFeedback().PostMessage(std::make_unique<TextMessage>(StringC(outcome.message.c_str())));
    return true;
}

bool OrvApp::LoadGame(std::string_view name) {
    if (AskInBattle(ConfirmDlg::kAskLoadInBattle, ConfirmDlg::kLoadAnyway,
                    [this, save = std::string(name)] { LoadOver(save, false); })) {
        return false;
    }
    return LoadOver(name, IsGameToKeep());
}

bool OrvApp::LoadOver(std::string_view name, bool keep) {
    // The game on show is kept only once the new one has been read whole, so a refused load
    // writes nothing, and loading "Before Load" itself swaps the two games.
    std::string notKept;
    // The screens of the old game close while it still exists, and only once the new one has
    // been read whole.
    const SavedGame::Outcome outcome = SavedGame::Load(name, prefs_.GetGameSpeed(), [&] {
        if (keep) {
            const SavedGame::Outcome kept = SavedGame::Save(SavedGame::kBeforeLoad);
            if (!kept.done) {
                notKept = NotKeptText(kept);
                // The game on show stays: the loader drops the one it read.
                throw Exception("the game on show could not be kept");
            }
        }
        ClearScreen();
        if (tracker_ != nullptr) tracker_->Stop();
        CloseScreen();
    });
    if (!outcome.done) {
        Tell(notKept.empty() ? outcome.message : notKept);
        return false;
    }
    race_.reset();
    packetRace_.reset();
    // The news of the game it replaced goes with it.
    messageBar_->Clear();
    // The game goes on at the stored speed, which the player may have chosen long ago; the
    // load's own news comes last, so the bar shows it.
    PostSpeed();
    GetPlayerFeedback().PostMessage(std::make_unique<TextMessage>(StringC(outcome.message.c_str())));
    SetScreen(ScreenId::Hub, true);
    return true;
}

bool OrvApp::IsSavedGame(std::string_view name) { return SavedGame::IsSavedGame(name); }

std::vector<std::string> OrvApp::ListSavedGames() { return SavedGame::ListSavedGames(); }

void OrvApp::Tell(const std::string& text) {
    if (holdTold_ && screen_ == nullptr) {
        heldText_ = text;
        return;
    }
    // A desktop box may never open (and would hold the main loop, and with it every machine of a
    // network game, until clicked): the game says it itself wherever it can.
    if (screen_ != nullptr && messageBar_->GetSuperView() != nullptr) {
        GetPlayerFeedback().PostMessage(std::make_unique<TextMessage>(StringC(text.c_str())));
        return;
    }
    if (screen_ != nullptr && ConfirmDlg::Tell(StringC(text.c_str()))) return;
    platform::ShowMessageBox(text, kAppTitle);
}

void OrvApp::SetRaceTemplate(const Racetmpl& race) { race_ = std::make_unique<Racetmpl>(race); }

void OrvApp::SetPacketRaceTemplate(const Racetmpl& race) { packetRace_ = std::make_unique<Racetmpl>(race); }

void OrvApp::SpeedCommand(bool faster) {
    if (IsNetworkGame()) return;
    if (faster) {
        prefs_.SpeedUp();
    } else {
        prefs_.SlowDown();
    }
    prefs_.Save();
    PostSpeed();
}

void OrvApp::ToggleFullScreen() {
    platform::Presenter* presenter = GetPresenter();
    if (presenter == nullptr) return;
    const bool fullScreen = !presenter->IsFullScreen();
    if (!presenter->SetFullScreen(fullScreen)) return;
    prefs_.SetOption(Prefs::kWindowedOption, fullScreen ? 0 : 1);
    prefs_.Save();
    // The whole screen again, in the window's new size.
    if (Window* window = GetScreenWindow()) window->Refresh();
}

void OrvApp::SetSmoothScaling(bool smooth) {
    prefs_.SetOption(Prefs::kSmoothScalingOption, smooth ? 1 : 0);
    prefs_.Save();
    platform::Presenter* presenter = GetPresenter();
    if (presenter == nullptr || !presenter->SetSmoothScaling(smooth)) return;
    if (Window* window = GetScreenWindow()) window->Refresh();
}

bool OrvApp::IsSmoothScaling() const {
    // The display's own state: the environment may have chosen for this run.
    const platform::Presenter* presenter = GetPresenter();
    return presenter != nullptr ? presenter->IsSmoothScaling() : prefs_.WantsSmoothScaling();
}

void OrvApp::BeforeTermination() {
    // A way out by the player's hand has kept the game already, or the player chose to leave
    // without it. Ended from outside, nothing waits for the player: the log and the terminal
    // tell of a refusal, the terminal being where whoever sent the signal looks. (A network game
    // is never kept; once left, it would look like one to keep.)
    if (!std::exchange(leaveAnswered_, false)) {
        const std::string notKept = KeepLeftGame();
        if (!notKept.empty()) std::fprintf(stderr, "orv2: the game left was not kept: %s\n", notKept.c_str());
    }
    // Every way out passes here: the other machines of a network game hear at once that this one
    // left, rather than wait through the movie and their patience to find it silent.
    if (NetworkLink* link = GetNetworkLink()) link->Leave();
    if (std::exchange(endMovie_, false)) GetPlayerFeedback().PlayMovie(kEndMovie);
}

bool OrvApp::MayQuit() {
    if (leaveAnswered_) return true;
    if (AskBeforeLeaving([this] {
            leaveAnswered_ = true;
            platform::Events().PostQuit();
        })) {
        return false;
    }
    leaveAnswered_ = true;
    return true;
}

void OrvApp::Quit() {
    // The movie plays as the program ends (BeforeTermination), after a network game is left.
    endMovie_ = true;
    leaveAnswered_ = true;
    platform::Events().PostQuit();
}

bool OrvApp::AskBeforeLeaving(std::function<void()> leave) {
    if (AskInBattle(ConfirmDlg::kAskLeaveInBattle, ConfirmDlg::kLeave, leave)) return true;
    // Outside a battle the game is kept now, while the player can still stay.
    if (!IsGameToKeep() || SavedGame::GetFolder().empty()) return false;
    const SavedGame::Outcome kept = SavedGame::Save(SavedGame::kAutoSave);
    if (kept.done) return false;
    const std::string& refusal = kept.message;
    if (Ask(ConfirmDlg::Format(ConfirmDlg::kAskLeaveUnsaved, {refusal}), ConfirmDlg::kLeave, std::move(leave))) {
        return true;
    }
    // No question could open: the player is told at least, before the game goes.
    Tell(refusal);
    return false;
}

bool OrvApp::AskInBattle(int32_t asked, int32_t confirmCaption, std::function<void()> go) {
    // Asked only where a save would otherwise keep the game (KeepLeftGame's rule); without a
    // folder of saves nothing is ever kept, so nothing more is lost.
    if (!IsGameToKeep() || SavedGame::GetFolder().empty() || GetGame()->GetBattles().empty()) return false;
    return Ask(ConfirmDlg::Format(asked, {}), confirmCaption, std::move(go));
}

bool OrvApp::Ask(const StringC& text, int32_t confirmCaption, std::function<void()> go) {
    ConfirmDlg::Question question;
    question.text = text;
    question.keepCaption = ConfirmDlg::kStay;
    question.confirmCaption = confirmCaption;
    // Keep lies over the button that was pressed (the game menu's), so the second click of a
    // double click stays; a key leaves it in the middle of the screen.
    if (const auto* button = dynamic_cast<const Button*>(InputDispatcher::GetPressedPane())) {
        question.pressed = button->GetFrameRect();
    } else {
        constexpr int32_t kWidth = 140;
        constexpr int32_t kHeight = 26;
        const int32_t left = (kScreenWidth - kWidth) / 2;
        const int32_t top = (kScreenHeight - kHeight) / 2;
        question.pressed = Rect(left, top, left + kWidth, top + kHeight);
    }
    question.confirmed = std::move(go);
    return ConfirmDlg::Ask(std::move(question));
}

std::string OrvApp::KeepLeftGame() {
    if (!IsGameToKeep()) return {};
    SavedGame::Outcome kept = SavedGame::Save(SavedGame::kAutoSave);
    if (kept.done) return {};
    DebugReport(ReportType::Error, "The game left was not kept in " + SavedGame::PathOf(SavedGame::kAutoSave) + ": " + kept.message + "\n");
    return std::move(kept.message);
}

void OrvApp::LoadNamedSave(const char* name, const char* missingText) {
    if (!SavedGame::Exists(name)) {
        Tell(missingText);
        return;
    }
    LoadGame(name);
}

void OrvApp::PostSpeed() {
    char text[32];
    std::snprintf(text, sizeof text, "Speed set to %i.", prefs_.GetGameSpeed());
    GetPlayerFeedback().PostMessage(std::make_unique<TextMessage>(StringC(text)));
}

bool OrvApp::ObeyCommand(int16_t command, int32_t parameter) {
    // A key reaches here even for a command its menu shows greyed: it is refused the same way.
    if (!IsCommandEnabled(command)) return true;
    switch (command) {
    case commands::kEndGame:
        ShowStartScreen();
        return true;
    case commands::kQuit:
        if (!AskBeforeLeaving([this] { Quit(); })) Quit();
        return true;
    case commands::kFaster:
    case commands::kSlower:
        SpeedCommand(command == commands::kFaster);
        return true;
    case commands::kQuickSave:
        // Like the automatic save, the quick save is never replaced by a lost or decided game:
        // Ctrl+F2 would bring the player back to where nothing is left to play.
        if (GetGame() != nullptr && !AutoSaveTask::MayReplaceLastSave(GetGame())) {
            Tell(kQuickSaveDecidedText);
        } else {
            SaveGame(SavedGame::kQuickSave);
        }
        return true;
    case commands::kQuickLoad:
        LoadNamedSave(SavedGame::kQuickSave, kNoQuickSaveText);
        return true;
    case commands::kLoadAutoSave:
        LoadNamedSave(SavedGame::kAutoSave, kNoAutoSaveText);
        return true;
    default:
        break;
    }
    if (const ScreenId screen = ScreenOfKey(command); screen != ScreenId::None) {
        if (IsGameScreenActive()) SetScreen(screen, true);
        return true;
    }
    return Cmnder::ObeyCommand(command, parameter);
}

void OrvApp::FindCommandStatus(int16_t command, uint8_t* enabled, uint8_t* marked, intptr_t extra) {
    *marked = 0;
    // An open dialog holds every command: the player answers it first.
    if (dialog_ != nullptr) {
        *enabled = 0;
        return;
    }
    switch (command) {
    case commands::kEndGame:
    case commands::kQuit:
        *enabled = 1;
        return;
    case commands::kFaster:
    case commands::kSlower:
    case commands::kQuickLoad:
    case commands::kLoadAutoSave:
        *enabled = IsNetworkGame() ? 0 : 1;
        return;
    case commands::kQuickSave:
        *enabled = IsGameScreenActive() && !IsNetworkGame() ? 1 : 0;
        return;
    default:
        break;
    }
    if (ScreenOfKey(command) != ScreenId::None) {
        *enabled = IsGameScreenActive() ? 1 : 0;
        return;
    }
    Cmnder::FindCommandStatus(command, enabled, marked, extra);
}

bool OrvApp::IsCommandEnabled(int16_t command) {
    // The one gate for every shortcut: a key pressed while a question, a notice or a dialog is
    // open does nothing behind it. A dialog's own text field takes its clipboard keys before
    // they climb to here.
    if (dialog_ != nullptr) return false;
    switch (command) {
    case commands::kQuickSave:
    case commands::kQuickLoad:
    case commands::kLoadAutoSave:
    case commands::kFaster:
    case commands::kSlower: {
        uint8_t enabled = 0;
        uint8_t marked = 0;
        FindCommandStatus(command, &enabled, &marked, 0);
        return enabled != 0;
    }
    default:
        return true;
    }
}

bool OrvApp::HandleKeyPress(const KeyEvent& key) {
    const bool answers = key.code == KeyEvent::kReturn || key.code == KeyEvent::kEnter || key.code == KeyEvent::kEscape;
    if (!answers || dialog_ == nullptr) return Appl::HandleKeyPress(key);
    const auto slot = DialogSlot(dialogKind_);
    Window* window = dialog_->GetWindow();
    if (!slot || window == nullptr) return true;
    for (const int32_t id : DialogMakers()[*slot].harmless) {
        auto* button = id != 0 ? dynamic_cast<Button*>(window->FindById(id)) : nullptr;
        if (button == nullptr || !button->IsVisible() || !button->IsEnabled()) continue;
        // As a click would: the dialog may close, and this key goes no further.
        button->Click();
        return true;
    }
    return true;
}

void OrvApp::RecoverFromFailures() {
    CloseDialog();
    // Something failed: no question, which could fail the same way.
    // One notice: a second would take the first one's place.
    const std::string notKept = LeaveForStartScreen(true);
    Tell(notKept.empty() ? std::string(kRecoveredText) : std::string(kRecoveredText) + " " + notKept);
}
