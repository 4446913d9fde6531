// The game's application object: one screen at a time, at most one dialog over it by
// dialog kind, the application commands of the keyboard shortcuts, the preferences, and the games
// it starts and ends.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/CommandListener.h"
#include "game/ScreenId.h"
#include "screens/DialogKind.h"
#include "screens/ScreenHost.h"
#include "shell/Appl.h"
#include "shell/Prefs.h"

class GameSetup;
class MessageBar;
class MouseIdler;
class Racetmpl;
class StringC;

class OrvApp : public Appl, public ScreenHost, public CommandListener {
public:
    // The program ends (Alt+X, the window closed, a request from outside): a running
    // single-player game is kept in the automatic save first (KeepLeftGame), unless the way out
    // the player took has kept it already or was answered with Leave; a network game is left;
    // then the quit command's end movie plays.
    void BeforeTermination() override;
    // The quit event first keeps the game, or asks (AskBeforeLeaving).
    bool MayQuit() override;
    // The game screens run from the hub to the last screen; those after the hub carry the
    // message bar.
    static constexpr ScreenId kFirstGameScreen = ScreenId::Hub;
    static constexpr ScreenId kFirstBarScreen = ScreenId::Universe;
    static constexpr ScreenId kLastScreen = ::kLastScreen;
    static constexpr DialogKind kFirstDialog = ::kFirstDialog;
    static constexpr DialogKind kLastDialog = ::kLastDialog;
    static constexpr const char* kEndMovie = "Movie\\DemoEnd.smk";
    static constexpr const char* kNoStartText = "The start screen cannot be shown; the game ends.";
    static constexpr const char* kRecoveredText = "Something went wrong in this screen; the game returns to the start.";
    static constexpr const char* kNoQuickSaveText = "There is no quick save yet; Ctrl+F1 makes one on a game screen.";
    static constexpr const char* kNoAutoSaveText = "There is no automatic save yet.";
    // Ctrl+F1 once the player is defeated or the game is decided.
    static constexpr const char* kQuickSaveDecidedText =
        "Nothing was saved: the quick save keeps only a game still being played. Save this one by name in the "
        "Game Menu (F9).";
    // A load over a running game that could not keep it loads nothing.
    static constexpr const char* kNotKeptText = "Nothing was loaded: the game on show could not be kept.";
    // The same for a refusal of the disk or of what stands at the name, the cause first, so the
    // bar's one line shows it.
    static constexpr const char* kNotKeptForText = "Nothing was loaded: %s, so the game on show could not be kept.";
    static constexpr const char* kNotKeptInBattleText = "Nothing was loaded: a game cannot be kept during a battle.";

    // Makes a screen's or dialog's controller with its window shown; null when it cannot. It is
    // given the screen's or the dialog's number.
    using ScreenMaker = ViewCmnder* (*)(int32_t id);
    // The buttons of a dialog that Enter and Escape press: the first of them shown and enabled,
    // always the answer that destroys nothing (Keep, OK, Close, Cancel). 0 ends the list.
    using HarmlessButtons = std::array<int32_t, 2>;

    // Loads the preferences and registers the screens that exist; the others show the
    // placeholder screen.
    OrvApp();
    ~OrvApp() override;

    static OrvApp* GetApp();

    // The intro movie, the start screen, then the main loop.
    int32_t RunGame();

    // The screens and dialogs fill these tables as they are built.
    static void SetScreenMaker(ScreenId id, ScreenMaker maker);
    static void SetDialogMaker(DialogKind kind, ScreenMaker maker, HarmlessButtons harmless = {});
    // Back to the placeholder for every screen and no dialog (tests).
    static void ResetMakers();
    // Whether the screen is built (not the placeholder).
    static bool HasScreen(ScreenId id);
    bool IsScreenBuilt(ScreenId id) const override { return HasScreen(id); }

    // The screen of the id; the same id returns the open screen untouched. A screen that cannot
    // be made leaves no screen open. record keeps the left game screen for going back.
    ViewCmnder* SetScreen(ScreenId id, bool record) override;
    // The dialog of the kind over the current screen. An open dialog is closed first; a kind
    // outside the table (None, or a number cast from outside), or no screen, opens nothing.
    ViewCmnder* OpenDialog(DialogKind kind) override;
    // A controller closed while a step of the main loop runs (its own handler may be on the
    // stack) is retired: it hears nothing more and is deleted when the step has ended.
    void CloseDialog() override;
    bool OpenQuestion() override { return OpenDialog(DialogKind::Confirm) != nullptr; }
    void CloseQuestion() override { CloseDialog(); }
    void CloseScreen();
    // Deletes the retired controllers now; only where none of their handlers can be running.
    void DeleteRetired();
    int CountRetired() const { return static_cast<int>(retired_.size()); }
    MessageBar* GetMessageBar() const override { return messageBar_; }
    // Leaves the game for the start screen, kept first or asked about (AskBeforeLeaving).
    void ShowStartScreen() override;
    void EndGame();
    void StartNewGame(const GameSetup& setup);

    ViewCmnder* GetScreen() const override { return screen_.get(); }
    ViewCmnder* GetDialog() const override { return dialog_.get(); }
    ScreenId GetScreenId() const override { return screenId_; }
    DialogKind GetDialogKind() const override { return dialogKind_; }
    Prefs& GetPrefs() { return prefs_; }
    // Smooth stretching or the largest whole factor: changed on the display at once and kept in
    // the preferences for the next start.
    void SetSmoothScaling(bool smooth) override;
    bool IsSmoothScaling() const override;
    // A game screen is on show and no dialog over it.
    bool IsGameScreenActive() const;

    // Saved games, in the folder "Saved Games/". A save is refused without a game, in a network
    // game and during a battle; a load, in a network game or for a file that is not a whole
    // saved game. A refusal tells its reason (Tell) and changes nothing: the running game, or the
    // start screen, stays as it was. A loaded game opens the hub. A single-player game that a
    // load replaces is kept first in the save "Before Load" (under the automatic save's rule),
    // so a load by mistake can be undone; when it cannot be kept, nothing is loaded. During a
    // battle, which no save can hold, the player is asked first (Stay or Load anyway, which loads
    // without keeping it): false then, the load waiting on the answer.
    bool SaveGame(std::string_view name) override;
    bool LoadGame(std::string_view name) override;
    // Whether the folder holds a saved game of that name (the start and options screens list
    // the folder with ListSavedGames, which asks this of every entry).
    static bool IsSavedGame(std::string_view name);
    static std::vector<std::string> ListSavedGames();

    void SetRaceTemplate(const Racetmpl& race) override;
    void SetPacketRaceTemplate(const Racetmpl& race);
    Racetmpl* GetRaceTemplate() const override { return race_.get(); }
    Racetmpl* GetPacketRaceTemplate() const override { return packetRace_.get(); }

    // Tells the player what the game could not do, where the player looks: the message bar of a
    // game screen, else the game's own notice over the screen on show. Only with no screen at all
    // does it fall back to a desktop box, which may not open.
    void Tell(const std::string& text) override;

    // While a dialog is open every command is refused: no key acts behind it.
    bool ObeyCommand(int16_t command, int32_t parameter) override;
    // Enter and Escape that no pane of an open dialog took press its harmless button.
    bool HandleKeyPress(const KeyEvent& key) override;
    void FindCommandStatus(int16_t command, uint8_t* enabled, uint8_t* marked, intptr_t extra) override;
    void OnCommand(int32_t /*message*/, void* /*data*/) override {}

protected:
    void RecoverFromFailures() override;
    void AfterStep() override;

private:
    void SpeedCommand(bool faster);
    // A single-player game being left is written to the automatic save, under the periodic
    // save's rule: never after the local player's defeat or the game's end. The refusal, for the
    // caller to tell, and in the log; empty when kept or nothing was to keep.
    std::string KeepLeftGame();
    // Leaving or loading during a battle loses the play since the last save without a way back:
    // the player is asked first (the question `asked`: Stay, or `confirmCaption`), and `go` runs
    // only on that answer. True when the question holds the action; false when nothing needs
    // asking (or no question could open).
    bool AskInBattle(int32_t asked, int32_t confirmCaption, std::function<void()> go);
    // A way out by the player's hand: asked during a battle (AskInBattle); otherwise the game is
    // kept in the automatic save now, and when that save is refused the player is told why and
    // asked to Stay (and save under another name) or Leave without it. `leave` then runs only on
    // Leave, and must not keep the game again. True when a question holds the way out; false when
    // the way out goes on (kept, nothing to keep, or no question could open, the refusal told).
    bool AskBeforeLeaving(std::function<void()> leave);
    // The question (text, Stay, the other answer), placed with Stay over the pressed button.
    bool Ask(const StringC& text, int32_t confirmCaption, std::function<void()> go);
    // A load by name; `keep` first keeps the game on show in "Before Load".
    bool LoadOver(std::string_view name, bool keep);
    // keep: the game is kept in the automatic save first (no way out has kept it); the refusal
    // of that save, for the caller to tell, or empty.
    std::string LeaveForStartScreen(bool keep);
    void Quit();
    // Ctrl+F2 and Ctrl+F3: a save that is not there is named, not called unreadable.
    void LoadNamedSave(const char* name, const char* missingText);
    // The saving, loading and speed commands as their menu items show them (greyed in a network
    // game); every other command is always obeyed here.
    bool IsCommandEnabled(int16_t command);
    // Tells the player the speed the clock runs at.
    void PostSpeed();
    // The window mode changes at once and is kept in the preferences for the next start.
    void ToggleFullScreen() override;

    // Deleted at once outside the main loop's steps, else kept until the step ends.
    void Retire(std::unique_ptr<ViewCmnder> controller);
    void AttachMessageBar(ViewCmnder& screen);
    void DetachMessageBar();

    Prefs prefs_;
    std::unique_ptr<MouseIdler> tracker_;
    std::unique_ptr<ViewCmnder> screen_;
    std::unique_ptr<ViewCmnder> dialog_;
    std::vector<std::unique_ptr<ViewCmnder>> retired_;
    MessageBar* messageBar_ = nullptr;  // one reference held
    ScreenId screenId_ = ScreenId::None;
    DialogKind dialogKind_ = DialogKind::None;
    std::unique_ptr<Racetmpl> race_;
    std::unique_ptr<Racetmpl> packetRace_;
    // Before the first screen (the intro movie) what is told waits for it.
    bool holdTold_ = false;
    // The way out kept the game or the player answered Leave: the quit event that follows asks
    // nothing more, and the game is not kept again.
    bool leaveAnswered_ = false;
    // The quit command ends the program with the end movie.
    bool endMovie_ = false;
    std::string heldText_;
};
