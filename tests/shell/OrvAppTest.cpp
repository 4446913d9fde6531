// The application object: screen and dialog switching, and the application commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "rules/Racetmpl.h"
#include "foundation/HashStream.h"
#include "foundation/Stream.h"
#include "game/AppState.h"
#include "game/Game.h"
#include "game/GameSetup.h"
#include "game/GameTimer.h"
#include "game/FakeNetworkLink.h"
#include "game/Message.h"
#include "game/P_newgm.h"
#include "empire/PlayerSetup.h"
#include "empire/player.h"
#include "game/SavedGame.h"
#include "support/GameWorld.h"
#include "platform/Termination.h"
#include "shell/AcceleratorTable.h"
#include "platform/VirtualKey.h"
#include "shell/AppFixture.h"
#include "shell/MouseIdler.h"
#include "draw/OrvMovie.h"
#include "platform/SystemServices.h"
#include "ui/Command.h"
#include "ui/KeyEvent.h"

namespace {

using Kind = platform::WindowEvent::Kind;
using OrvAppTest = AppFixture;

TEST_F(OrvAppTest, SetScreenSwitchesOneScreenAtATime) {
    ViewCmnder* start = app_->SetScreen(ScreenId::Start, true);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(app_->GetScreenId(), ScreenId::Start);
    EXPECT_EQ(app_->SetScreen(ScreenId::Start, true), start) << "the same id keeps the open screen";
    EXPECT_EQ(TestScreen::made.size(), 1u);
    app_->SetScreen(ScreenId::EndOfGame, true);
    EXPECT_EQ(app_->GetScreenId(), ScreenId::EndOfGame) << "screen 0 is the end-of-game screen, not 'no screen'";
    EXPECT_EQ(TestScreen::alive, 1);
    EXPECT_EQ(app_->SetScreen(static_cast<ScreenId>(20), true), nullptr);
    EXPECT_EQ(app_->GetScreen(), nullptr);
    EXPECT_EQ(app_->GetScreenId(), ScreenId::None);
    EXPECT_EQ(TestScreen::alive, 0);
}

TEST_F(OrvAppTest, AScreenThatFailsLeavesTheOneThatWasThereAndNothingPointingAtTheOldOne) {
    app_->SetScreen(ScreenId::Hub, true);
    app_->OpenDialog(DialogKind::Message);
    events_->SetPointer(220, 170);  // over the dialog's pane
    app_->RunOnce();
    ASSERT_NE(app_->GetHoveredPane(), nullptr);
    OrvApp::SetScreenMaker(ScreenId::Universe, &TestScreen::Fail);
    EXPECT_EQ(app_->SetScreen(ScreenId::Universe, true), nullptr);
    // The screen that was there is made again, so the window and the screen keys go on.
    EXPECT_NE(app_->GetScreen(), nullptr);
    EXPECT_EQ(app_->GetScreenId(), ScreenId::Hub);
    EXPECT_EQ(app_->GetDialog(), nullptr);
    EXPECT_EQ(app_->GetHoveredPane(), nullptr);
    EXPECT_EQ(TestScreen::alive, 1);
    EXPECT_EQ(CountRecentReports(ReportType::Error), 1);
    app_->RunOnce();
}

TEST_F(OrvAppTest, OpeningADialogClosesTheOpenOneFirst) {
    EXPECT_EQ(app_->OpenDialog(DialogKind::Message), nullptr) << "no screen to open it over";
    app_->SetScreen(ScreenId::Planet, true);
    ViewCmnder* first = app_->OpenDialog(DialogKind::Message);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(app_->GetScreen()->GetWindow()->GetModal(), first->GetWindow());
    ViewCmnder* second = app_->OpenDialog(DialogKind::BuildShip);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(TestScreen::alive, 2) << "the screen and one dialog";
    EXPECT_EQ(app_->GetScreen()->GetWindow()->GetModal(), second->GetWindow());
    // No kind, and a number past the table (as a command line may give), open nothing.
    for (const DialogKind bad : {DialogKind::None, static_cast<DialogKind>(static_cast<int32_t>(OrvApp::kLastDialog) + 1)}) {
        ASSERT_NE(app_->OpenDialog(DialogKind::Message), nullptr);
        EXPECT_EQ(app_->OpenDialog(bad), nullptr);
        EXPECT_EQ(app_->GetDialog(), nullptr) << "a bad kind still closes the open dialog";
        EXPECT_EQ(app_->GetDialogKind(), DialogKind::None);
        EXPECT_EQ(app_->GetScreen()->GetWindow()->GetModal(), nullptr);
    }
    app_->OpenDialog(DialogKind::Proposal);
    app_->CloseDialog();
    EXPECT_EQ(TestScreen::alive, 1);
}

TEST_F(OrvAppTest, ScreenKeysWorkOnlyOnGameScreensWithoutADialog) {
    using enum ScreenId;
    using namespace commands;
    struct Case {
        ScreenId screen;
        bool dialog;
        int16_t command;
        ScreenId after;
    };
    std::vector<Case> cases = {
        {Universe, false, kShowHub, Hub},
        {Developer, false, kShowOptions, Options},
        {Start, false, kShowUniverse, Start},
        {Setup, false, kShowHub, Setup},
        {EndOfGame, false, kShowHub, EndOfGame},
        {Planet, true, kShowHub, Planet},
    };
    // Every screen key from the hub: F1 is the first command, and the list says where each leads.
    int keyed = 0;
    for (const ScreenInfo& screen : kScreenList) {
        if (screen.screenKey == 0) continue;
        ++keyed;
        cases.push_back({Hub, false, static_cast<int16_t>(kShowHub + screen.screenKey - 1), screen.id});
    }
    EXPECT_EQ(keyed, kShowOptions - kShowHub + 1) << "each of F1 to F9 opens a screen";
    for (const auto& c : cases) {
        app_->SetScreen(c.screen, false);
        if (c.dialog) app_->OpenDialog(DialogKind::Upgrade);
        EXPECT_TRUE(app_->ObeyCommand(c.command, 0));
        EXPECT_EQ(app_->GetScreenId(), c.after)
            << "command " << c.command << " on screen " << static_cast<int>(c.screen);
        app_->CloseDialog();
    }
}

TEST_F(OrvAppTest, SpeedCommandsStepTheSpeedAndSayIt) {
    app_->GetPrefs().SetGameSpeed(5);
    EXPECT_TRUE(app_->ObeyCommand(commands::kFaster, 0));
    EXPECT_TRUE(app_->ObeyCommand(commands::kFaster, 0));
    EXPECT_EQ(app_->GetPrefs().GetGameSpeed(), 6);
    app_->GetPrefs().SetGameSpeed(0);
    app_->ObeyCommand(commands::kSlower, 0);
    ASSERT_EQ(feedback_.messages.size(), 3u);
    EXPECT_STREQ(feedback_.messages[0]->GetText().GetText(), "Speed set to 6.");
    EXPECT_STREQ(feedback_.messages[1]->GetText().GetText(), "Speed set to 6.") << "at the end, still said";
    EXPECT_STREQ(feedback_.messages[2]->GetText().GetText(), "Speed set to 0.");
}

TEST_F(OrvAppTest, QuitPlaysTheEndMovieThenEndsTheLoop) {
    app_->SetScreen(ScreenId::Start, true);
    PushChar('x', true, true);
    events_->SetKeyboard({false, false, true, false});
    EXPECT_EQ(app_->Run(), 0);
    EXPECT_EQ(feedback_.movies, std::vector<std::string>{"Movie\\DemoEnd.smk"});
    EXPECT_EQ(app_->GetRunState(), Appl::kQuitting);
}

TEST_F(OrvAppTest, AltNGoesBackToTheStartScreen) {
    app_->SetScreen(ScreenId::Domestic, true);
    events_->SetKeyboard({false, false, true, false});
    PushChar('n', true, true);
    Drain();
    EXPECT_EQ(app_->GetScreenId(), ScreenId::Start);
}

TEST_F(OrvAppTest, CommandStatusEnablesOnlyCommandsThatDoSomething) {
    using enum ScreenId;
    using namespace commands;
    // 1000, 1004, 1100 and 309 are shortcuts' commands that nothing obeys.
    const struct {
        ScreenId screen;
        int16_t command;
        uint8_t enabled;
    } cases[] = {
        {Start, kEndGame, 1},   {Start, kQuit, 1},    {Start, kShowHub, 0},   {Hub, kShowHub, 1},
        {Hub, kShowOptions, 1}, {Hub, kFaster, 1},    {Hub, kSlower, 1},      {Hub, 1000, 0},
        {Hub, 1004, 0},         {Hub, 1100, 0},       {Hub, kLoadAutoSave, 1}, {Hub, 309, 0},
        {Start, kQuickSave, 0}, {Hub, kQuickSave, 1}, {Start, kQuickLoad, 1}, {Start, kLoadAutoSave, 1},
    };
    for (const auto& c : cases) {
        app_->SetScreen(c.screen, false);
        uint8_t enabled = 7;
        uint8_t marked = 7;
        app_->FindCommandStatus(c.command, &enabled, &marked, 0);
        EXPECT_EQ(enabled, c.enabled) << "command " << c.command << " on screen " << static_cast<int>(c.screen);
        EXPECT_EQ(marked, 0);
    }
}

// What the intro movie has to tell (a damaged movie) waits for the start screen and shows over
// it as the game's notice, not in a desktop box that may never open.
TEST_F(OrvAppTest, WhatTheIntroTellsShowsOverTheStartScreen) {
    struct DamagedIntro : testworld::RecordingFeedback {
        void PlayMovie(const char* path) override {
            RecordingFeedback::PlayMovie(path);
            OrvApp::GetApp()->Tell(OrvMovie::kFailureText);
        }
    } feedback;
    SetPlayerFeedback(&feedback);
    Push(Kind::Quit);
    app_->RunGame();
    EXPECT_TRUE(services_->Messages().empty()) << "no desktop box";
    EXPECT_EQ(app_->GetScreenId(), ScreenId::Start);
    EXPECT_EQ(app_->GetDialogKind(), DialogKind::Confirm);
    SetPlayerFeedback(&feedback_);
}

TEST_F(OrvAppTest, TheScreenKeysReachTheApplicationThroughTheChain) {
    app_->SetScreen(ScreenId::Hub, true);
    // The target is a commander below the screen's window: F2 still climbs to the application.
    Cmnder pane(app_->GetScreen()->GetWindow());
    Cmnder::SwitchTarget(&pane);
    PushKey(platform::FunctionKey(2));
    Drain();
    EXPECT_EQ(app_->GetScreenId(), ScreenId::Universe);
}

}  // namespace

namespace {

class OrvAppSavedGameTest : public AppFixture {
protected:
    // A small game of one human and one computer player, on the hub of the shown screen.
    void StartGame() {
        GameSetup setup;
        FillSetup(setup);
        app_->StartNewGame(setup);
    }
    static void FillSetup(GameSetup& setup) {
        setup.seed = 21;
        setup.sectorCount = 6;
        setup.humanCount = 1;
        setup.lastPlayerIndex = 1;
        for (int32_t i = 0; i < 2; ++i) {
            Racetmpl race;
            race.SetAtmosphereFlag(0, 1);
            setup.SetSlot(i, std::make_unique<PlayerSetup>(race, StringC("Empire"), i, i));
        }
    }
    static uint64_t Digest() {
        HashStream stream;
        GetGame()->Write(stream);
        return stream.GetDigest();
    }
    // The newest text the message bar was given.
    std::string LastTold() const {
        return feedback_.messages.empty() ? std::string() : std::string(feedback_.messages.back()->GetText().Chars());
    }
    std::vector<std::string> Boxes() const {
        std::vector<std::string> texts;
        for (const auto& box : services_->Messages()) texts.push_back(box.text);
        return texts;
    }

    testworld::GameWorld world_;  // the working folder, where "Saved Games" goes
};

TEST_F(OrvAppSavedGameTest, QuickSaveQuickLoadAndTheAutomaticSaveThroughTheCommands) {
    StartGame();
    app_->SetScreen(ScreenId::Universe, true);
    EXPECT_TRUE(app_->ObeyCommand(commands::kQuickSave, 0));
    ASSERT_TRUE(std::filesystem::exists("Saved Games/QuickSave"));
    EXPECT_EQ(OrvApp::ListSavedGames(), std::vector<std::string>{"QuickSave"});
    const uint64_t saved = Digest();
    GetGame()->RunTicks(30);
    const Game* played = GetGame();

    // No automatic save yet: refused with its reason, and the game and screen stay.
    EXPECT_TRUE(app_->ObeyCommand(commands::kLoadAutoSave, 0));
    EXPECT_EQ(LastTold(), OrvApp::kNoAutoSaveText);
    EXPECT_TRUE(Boxes().empty()) << "said in the game, not in a desktop box";
    EXPECT_EQ(GetGame(), played);
    EXPECT_EQ(app_->GetScreenId(), ScreenId::Universe);

    EXPECT_TRUE(app_->ObeyCommand(commands::kQuickLoad, 0));
    EXPECT_NE(GetGame(), played);
    EXPECT_EQ(Digest(), saved);
    EXPECT_EQ(app_->GetScreenId(), ScreenId::Hub);
    EXPECT_EQ(TestScreen::alive, 1);
    ASSERT_NE(GetGameTimer(), nullptr);
    EXPECT_EQ(GetGameTimer()->GetTickPeriod(), GameTimer::PeriodOfSpeed(app_->GetPrefs().GetGameSpeed()));

    // From the start screen, with no game running, quick load starts the saved one.
    app_->ShowStartScreen();
    ASSERT_EQ(GetGame(), nullptr);
    EXPECT_TRUE(app_->ObeyCommand(commands::kQuickLoad, 0));
    ASSERT_NE(GetGame(), nullptr);
    EXPECT_EQ(Digest(), saved);
    EXPECT_EQ(app_->GetScreenId(), ScreenId::Hub);
}

TEST_F(OrvAppSavedGameTest, QuickSaveWorksOnlyOnAGameScreenAndAPlayerNameStaysInTheFolder) {
    StartGame();
    app_->SetScreen(ScreenId::Universe, true);
    app_->OpenDialog(DialogKind::Message);
    app_->ObeyCommand(commands::kQuickSave, 0);
    EXPECT_FALSE(std::filesystem::exists("Saved Games/QuickSave")) << "a dialog is open";
    app_->CloseDialog();
    EXPECT_FALSE(app_->SaveGame("../Outside"));
    EXPECT_EQ(LastTold(), SavedGame::kBadNameText);
    EXPECT_TRUE(Boxes().empty()) << "said in the game, not in a desktop box";
    EXPECT_FALSE(std::filesystem::exists("Outside"));
    EXPECT_TRUE(app_->SaveGame("Before the war"));
    EXPECT_TRUE(OrvApp::IsSavedGame("Before the war"));
}

// A save of a newer version of the game is refused in the game with the loader's own words, which
// name the version, and the game goes on.
TEST_F(OrvAppSavedGameTest, QuickLoadOfANewerVersionsSaveShowsTheLoadersRefusal) {
    StartGame();
    app_->SetScreen(ScreenId::Universe, true);
    ASSERT_TRUE(app_->SaveGame(SavedGame::kQuickSave));
    {
        // The record's version follows the mark and the magic, in the file's byte order.
        std::fstream file("Saved Games/QuickSave", std::ios::binary | std::ios::in | std::ios::out);
        const int32_t version = Stream::kRecordVersion + 1;
        file.seekp(6);
        file.write(reinterpret_cast<const char*>(&version), sizeof version);
    }
    const Game* played = GetGame();
    EXPECT_TRUE(app_->ObeyCommand(commands::kQuickLoad, 0));
    EXPECT_EQ(LastTold(), SavedGame::NewerVersionText(Stream::kRecordVersion + 1));
    EXPECT_TRUE(Boxes().empty()) << "said in the game, not in a desktop box";
    EXPECT_EQ(GetGame(), played);
    EXPECT_EQ(app_->GetScreenId(), ScreenId::Universe);
}

// In a network game the quick save and load keys are refused as their greyed menu items are,
// and a refusal is told on the message bar: a desktop box would hold the game on every machine.
TEST_F(OrvAppSavedGameTest, InANetworkGameTheSaveAndLoadKeysAreRefusedWithoutADesktopBox) {
    StartGame();
    app_->SetScreen(ScreenId::Universe, true);
    ASSERT_TRUE(app_->SaveGame(SavedGame::kQuickSave));
    ASSERT_TRUE(app_->SaveGame(SavedGame::kAutoSave));
    std::filesystem::remove("Saved Games/QuickSave");
    FakeNetworkLink link;
    link.ready = false;
    const Game* played = GetGame();
    const uint64_t digest = Digest();
    feedback_.messages.clear();
    for (int32_t key = 1; key <= 3; ++key) {
        SCOPED_TRACE(key);
        platform::WindowEvent event;
        event.kind = Kind::KeyDown;
        event.key = platform::FunctionKey(key);
        event.hasModifiers = true;
        event.modifiers = Accelerator::kControl;
        events_->Push(event);
        Drain();
        EXPECT_TRUE(Boxes().empty());
        EXPECT_EQ(GetGame(), played) << "nothing loaded";
        EXPECT_EQ(Digest(), digest);
        EXPECT_EQ(app_->GetScreenId(), ScreenId::Universe);
    }
    EXPECT_FALSE(std::filesystem::exists("Saved Games/QuickSave")) << "nothing saved";
    EXPECT_TRUE(feedback_.messages.empty()) << "a greyed command does nothing";

    // A save the options screen would ask for is refused on the message bar.
    EXPECT_FALSE(app_->SaveGame("Mine"));
    EXPECT_TRUE(Boxes().empty());
    ASSERT_EQ(feedback_.messages.size(), 1u);
    EXPECT_EQ(feedback_.messages[0]->GetText().Chars(), SavedGame::kNetworkSaveText);
}

// One speed: the clock's, the stored one and the one the message names, from a game begun by its
// packet (as the set-up screen begins it) and from a loaded one.
TEST_F(OrvAppSavedGameTest, TheSpeedShownStoredAndRunIsOneValue) {
    ASSERT_EQ(app_->GetPrefs().GetGameSpeed(), 0) << "no PrefData yet";
    GameSetup setup;
    FillSetup(setup);
    P_newgm packet(setup);
    packet.SetSender(0);  // the host's, as sending it makes it
    ASSERT_TRUE(packet.Execute());
    app_->SetScreen(ScreenId::Hub, true);
    Push(Kind::Quit);
    app_->RunOnce();  // a pass ends with the stored speed following the clock
    EXPECT_EQ(app_->GetPrefs().GetGameSpeed(), 3);
    Prefs stored;
    stored.Load();
    EXPECT_EQ(stored.GetGameSpeed(), 3) << "PrefData holds the speed of the running game";

    app_->SetRunState(Appl::kRunning);
    feedback_.messages.clear();  // the new game's own news
    PushChar('-');
    Drain();
    ASSERT_EQ(feedback_.messages.size(), 1u);
    EXPECT_STREQ(feedback_.messages[0]->GetText().GetText(), "Speed set to 2.");
    EXPECT_EQ(GetGameTimer()->GetSpeed(), 2);
    EXPECT_EQ(GetGameTimer()->GetTickPeriod(), 450);
    stored.Load();
    EXPECT_EQ(stored.GetGameSpeed(), 2);

    // A loaded game runs at the stored speed, and says so.
    ASSERT_TRUE(app_->SaveGame("Slow"));
    app_->ShowStartScreen();
    app_->GetPrefs().SetGameSpeed(5);
    feedback_.messages.clear();
    ASSERT_TRUE(app_->LoadGame("Slow"));
    EXPECT_EQ(GetGameTimer()->GetSpeed(), 5);
    EXPECT_EQ(app_->GetPrefs().GetGameSpeed(), 5);
    // The load's own news is the one the bar shows.
    ASSERT_EQ(feedback_.messages.size(), 2u);
    EXPECT_STREQ(feedback_.messages[0]->GetText().GetText(), "Speed set to 5.");
    EXPECT_STREQ(feedback_.messages[1]->GetText().GetText(), SavedGame::kLoadedText);
}

// SIGTERM (or a lost display) ends the game at the next pass, whatever waits in the queue, and a
// running single-player game is saved first.
TEST_F(OrvAppSavedGameTest, ATerminationSignalEndsTheLoopAndSavesTheRunningGame) {
    StartGame();
    platform::InstallTerminationSignals();
    std::raise(SIGTERM);
    ASSERT_TRUE(platform::IsTerminationRequested());
    PushChar('x');
    app_->RunOnce();
    EXPECT_EQ(app_->GetRunState(), Appl::kQuitting);
    EXPECT_FALSE(events_->IsEmpty()) << "not read first";
    EXPECT_TRUE(OrvApp::IsSavedGame(SavedGame::kAutoSave));
    EXPECT_FALSE(platform::IsTerminationRequested());
    std::signal(SIGTERM, SIG_DFL);
}

// A termination from outside asks nobody: when the automatic save is refused (a folder at its
// name), the terminal says so as well as the log, for whoever sent the signal; the folder stays.
TEST_F(OrvAppSavedGameTest, ATerminationSignalWhoseAutomaticSaveIsRefusedSaysSoOnTheTerminal) {
    StartGame();
    const std::filesystem::path blocked = std::filesystem::path("Saved Games") / SavedGame::kAutoSave;
    std::filesystem::create_directories(blocked);
    platform::InstallTerminationSignals();
    std::raise(SIGTERM);
    testing::internal::CaptureStderr();
    app_->RunOnce();
    const std::string said = testing::internal::GetCapturedStderr();
    std::signal(SIGTERM, SIG_DFL);
    EXPECT_EQ(app_->GetRunState(), Appl::kQuitting);
    EXPECT_NE(said.find("not kept: The game could not be saved: a folder stands at the save's name."), std::string::npos)
        << said;
    bool logged = false;
    for (const ReportRecord& report : RecentReports()) {
        logged = logged || (report.text.find("OrvAutoSaveGame: ") != std::string::npos &&
                            report.text.find("a folder stands at the save's name") != std::string::npos);
    }
    EXPECT_TRUE(logged);
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::symlink_status(blocked)));
    EXPECT_TRUE(std::filesystem::is_empty(blocked));
}

// A key that types for the commander that has the keyboard.
struct KeyProbe : Cmnder {
    explicit KeyProbe(Cmnder* superior) : Cmnder(superior) {}
    bool HandleKeyPress(const KeyEvent& key) override {
        keys.push_back(key.code);
        return true;
    }
    std::vector<int16_t> keys;
};

// The event the keyboard gives for a shortcut of the table.
platform::WindowEvent EventOf(const Accelerator& shortcut) {
    platform::WindowEvent event;
    if (shortcut.kind == Accelerator::Kind::Key) {
        event.kind = Kind::KeyDown;
        event.key = shortcut.code;
    } else {
        event.kind = (shortcut.mods & Accelerator::kAlt) != 0 ? Kind::SysChar : Kind::Char;
        event.character = static_cast<uint8_t>(shortcut.code);
    }
    event.hasModifiers = true;
    event.modifiers = shortcut.mods;
    return event;
}

// Every shortcut of the table, pressed while each kind of dialog is open over a running game:
// the dialog stays, and behind it the game, the screen, the speed, the saves and the program
// stay as they were; the screen's pane that had the keyboard hears nothing, and has it back once
// the dialog has gone.
TEST_F(OrvAppSavedGameTest, NoShortcutActsBehindAnOpenDialog) {
    StartGame();
    app_->SetScreen(ScreenId::Universe, true);
    ASSERT_TRUE(app_->SaveGame(SavedGame::kQuickSave));
    ASSERT_TRUE(app_->SaveGame(SavedGame::kAutoSave));
    GetGame()->RunTicks(20);
    const Game* played = GetGame();
    const uint64_t digest = Digest();
    const uint8_t speed = app_->GetPrefs().GetGameSpeed();
    const auto written = [] {
        return std::vector<std::filesystem::file_time_type>{std::filesystem::last_write_time("Saved Games/QuickSave"),
                                                            std::filesystem::last_write_time("Saved Games/OrvAutoSaveGame")};
    };
    const auto before = written();
    KeyProbe pane(app_->GetScreen()->GetWindow());
    Cmnder::SwitchTarget(&pane);
    for (const DialogInfo& dialog : kDialogList) {
        SCOPED_TRACE(dialog.name);
        ViewCmnder* open = app_->OpenDialog(dialog.kind);
        ASSERT_NE(open, nullptr);
        for (const Accelerator& shortcut : AcceleratorTable::Entries()) {
            SCOPED_TRACE(shortcut.command);
            events_->Push(EventOf(shortcut));
            Drain();
            ASSERT_EQ(app_->GetDialog(), open) << "the dialog still shows";
            EXPECT_EQ(app_->GetRunState(), Appl::kRunning);
            app_->SetRunState(Appl::kRunning);
            EXPECT_EQ(app_->GetScreenId(), ScreenId::Universe);
            ASSERT_EQ(GetGame(), played);
            EXPECT_EQ(Digest(), digest);
            EXPECT_EQ(app_->GetPrefs().GetGameSpeed(), speed);
        }
        PushChar('a');
        PushKey(platform::kKeyLeft);
        Drain();
        EXPECT_TRUE(pane.keys.empty()) << "a key went to the screen behind the dialog";
        app_->CloseDialog();
        EXPECT_TRUE(pane.IsTarget()) << "the screen's pane has the keyboard again";
    }
    EXPECT_EQ(written(), before) << "no save written";
    EXPECT_FALSE(std::filesystem::exists("Saved Games/Before Load"));
    EXPECT_TRUE(feedback_.movies.empty());
    uint8_t enabled = 1;
    uint8_t marked = 1;
    app_->OpenDialog(DialogKind::Confirm);
    app_->FindCommandStatus(commands::kQuickLoad, &enabled, &marked, 0);
    EXPECT_EQ(enabled, 0) << "greyed while a dialog is open";
    app_->CloseDialog();
    Cmnder::SwitchTarget(app_.get());
}

// Each way out of a running game keeps it in the automatic save first, which loads to the game
// that was left; after the local player's defeat none of them writes anything.
TEST_F(OrvAppSavedGameTest, LeavingARunningGameKeepsItInTheAutomaticSave) {
    const struct {
        const char* way;
        std::function<void()> leave;
    } ways[] = {
        {"Alt+N", [this] {
             events_->SetKeyboard({false, false, true, false});
             PushChar('n', true, true);
             Drain();
             events_->SetKeyboard({});
         }},
        {"Alt+X", [this] {
             events_->SetKeyboard({false, false, true, false});
             PushChar('x', true, true);
             Drain();
             events_->SetKeyboard({});
         }},
        {"the game menu's Start Screen", [this] { app_->ShowStartScreen(); }},
        {"the game menu's Quit", [this] {
             app_->ObeyCommand(commands::kQuit, 0);
             Drain();
         }},
        {"the window closed", [this] {
             Push(Kind::Quit);
             Drain();
         }},
    };
    for (const bool defeated : {false, true}) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(way.way) + (defeated ? " after a defeat" : ""));
            std::filesystem::remove_all("Saved Games");
            StartGame();
            app_->SetScreen(ScreenId::Universe, true);
            GetGame()->RunTicks(25);
            if (defeated) GetGame()->GetPlayer(0)->Eliminate();
            const uint64_t left = Digest();
            way.leave();
            app_->SetRunState(Appl::kRunning);
            if (defeated) {
                EXPECT_FALSE(std::filesystem::exists("Saved Games")) << "nothing written after a defeat";
                continue;
            }
            // What leaving wrote, taken aside before going on can write the automatic save anew.
            if (!OrvApp::IsSavedGame(SavedGame::kAutoSave)) {
                ADD_FAILURE() << "leaving kept nothing";
                continue;
            }
            std::filesystem::rename(std::filesystem::path("Saved Games") / SavedGame::kAutoSave, "Saved Games/Left");
            app_->ShowStartScreen();
            ASSERT_TRUE(app_->LoadGame("Left"));
            EXPECT_EQ(Digest(), left);
        }
    }
}

// A screen that keeps failing returns the player to the start; a game left that way whose
// automatic save is refused (a folder at its name) is not lost without a word: the log and the
// notice over the start screen name the refusal.
TEST_F(OrvAppSavedGameTest, ARecoveryWhoseAutomaticSaveIsRefusedSaysSo) {
    StartGame();
    app_->SetScreen(ScreenId::Universe, true);
    std::filesystem::create_directories(std::filesystem::path("Saved Games") / SavedGame::kAutoSave);
    Screen()->Probe()->onDown = [] { throw Exception("the screen broke"); };
    for (int failure = 0; failure < Appl::kFailuresBeforeRecovery; ++failure) {
        events_->SetPointer(40, 40);
        Push(Kind::MouseDown, 40, 40);
        Push(Kind::MouseUp, 40, 40);
        Drain();
    }
    EXPECT_EQ(app_->GetScreenId(), ScreenId::Start);
    EXPECT_EQ(app_->GetDialogKind(), DialogKind::Confirm) << "the notice over the start screen";
    bool logged = false;
    for (const ReportRecord& report : RecentReports()) {
        logged = logged || (report.type == ReportType::Error &&
                            report.text.find("OrvAutoSaveGame: ") != std::string::npos &&
                            report.text.find("a folder stands at the save's name") != std::string::npos);
    }
    EXPECT_TRUE(logged);
    EXPECT_TRUE(std::filesystem::is_empty(std::filesystem::path("Saved Games") / SavedGame::kAutoSave));
}

// A load over a running game, by each key and by name as the load lists load, first keeps the
// game it replaces in "Before Load", which the lists show and which loads back to it; loading
// that save swaps the two games, so the undo can be undone. A refused load writes nothing.
TEST_F(OrvAppSavedGameTest, LoadingOverARunningGameKeepsTheGameItReplaces) {
    const struct {
        const char* way;
        const char* save;
        int16_t command;  // 0: by name
    } ways[] = {
        {"Ctrl+F2", SavedGame::kQuickSave, commands::kQuickLoad},
        {"Ctrl+F3", SavedGame::kAutoSave, commands::kLoadAutoSave},
        {"a load list", "Long ago", 0},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        std::filesystem::remove_all("Saved Games");
        StartGame();
        app_->SetScreen(ScreenId::Universe, true);
        ASSERT_TRUE(app_->SaveGame(way.save));
        const uint64_t saved = Digest();
        GetGame()->RunTicks(30);
        const uint64_t replaced = Digest();
        ASSERT_NE(saved, replaced);
        if (way.command != 0) {
            platform::WindowEvent key;
            key.kind = Kind::KeyDown;
            key.key = platform::FunctionKey(way.command == commands::kQuickLoad ? 2 : 3);
            key.hasModifiers = true;
            key.modifiers = Accelerator::kControl;
            events_->Push(key);
            Drain();
        } else {
            ASSERT_TRUE(app_->LoadGame(way.save));
        }
        EXPECT_EQ(Digest(), saved);
        EXPECT_EQ(LastTold(), SavedGame::kLoadedText) << "the bar shows the load";
        const std::vector<std::string> listed = OrvApp::ListSavedGames();
        EXPECT_NE(std::find(listed.begin(), listed.end(), SavedGame::kBeforeLoad), listed.end());
        ASSERT_TRUE(app_->LoadGame(SavedGame::kBeforeLoad));
        EXPECT_EQ(Digest(), replaced) << "the game the load replaced";
        ASSERT_TRUE(app_->LoadGame(SavedGame::kBeforeLoad));
        EXPECT_EQ(Digest(), saved) << "and the one that undo replaced";
    }

    // Refused loads keep the game on show and write nothing.
    std::filesystem::remove_all("Saved Games");
    StartGame();
    app_->SetScreen(ScreenId::Universe, true);
    const Game* played = GetGame();
    EXPECT_TRUE(app_->ObeyCommand(commands::kQuickLoad, 0));
    EXPECT_EQ(LastTold(), OrvApp::kNoQuickSaveText);
    EXPECT_FALSE(app_->LoadGame("Nowhere"));
    EXPECT_EQ(GetGame(), played);
    EXPECT_FALSE(std::filesystem::exists("Saved Games/Before Load"));

    // After the player's defeat the load goes on and keeps nothing.
    ASSERT_TRUE(app_->SaveGame("Earlier"));
    GetGame()->GetPlayer(0)->Eliminate();
    ASSERT_TRUE(app_->LoadGame("Earlier"));
    EXPECT_FALSE(std::filesystem::exists("Saved Games/Before Load"));
}

// A load whose "Before Load" the disk refuses loads nothing and says why, the cause first (the bar's
// test holds every cause to its folded line).
TEST_F(OrvAppSavedGameTest, ALoadThatCouldNotKeepTheGameOnShowSaysWhyWithinTheBarsLine) {
    StartGame();
    app_->SetScreen(ScreenId::Universe, true);
    ASSERT_TRUE(app_->SaveGame("Earlier"));
    GetGame()->RunTicks(20);
    const Game* played = GetGame();
    services_->SetWriteFault([](platform::WriteStep step) { return step == platform::WriteStep::Write ? ENOSPC : 0; });
    EXPECT_FALSE(app_->LoadGame("Earlier"));
    services_->SetWriteFault(nullptr);
    EXPECT_EQ(GetGame(), played);
    const std::string told = LastTold();
    EXPECT_EQ(told, "Nothing was loaded: the disk is full, so the game on show could not be kept.");
}

// Once the player is defeated or the game is decided, Ctrl+F1 leaves the quick save of the game
// still being played as it was and says that nothing was saved.
TEST_F(OrvAppSavedGameTest, QuickSaveAfterADefeatOrADecidedGameSavesNothing) {
    const struct {
        const char* what;
        std::function<void()> decide;
    } cases[] = {
        {"after a defeat", [] { GetGame()->GetPlayer(0)->Eliminate(); }},
        {"once the game is decided", [] { GetGame()->SetOver(true); }},
    };
    const auto quickSave = [] {
        std::ifstream file("Saved Games/QuickSave", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all("Saved Games");
        StartGame();
        app_->SetScreen(ScreenId::Universe, true);
        ASSERT_TRUE(app_->SaveGame(SavedGame::kQuickSave));
        const std::string kept = quickSave();
        GetGame()->RunTicks(25);
        c.decide();
        // Played on from the end-of-game screen.
        app_->SetScreen(ScreenId::Universe, true);
        platform::WindowEvent key;
        key.kind = Kind::KeyDown;
        key.key = platform::FunctionKey(1);
        key.hasModifiers = true;
        key.modifiers = Accelerator::kControl;
        events_->Push(key);
        Drain();
        EXPECT_EQ(quickSave(), kept);
        EXPECT_EQ(LastTold(), OrvApp::kQuickSaveDecidedText);
        EXPECT_TRUE(Boxes().empty()) << "said in the game, not in a desktop box";
    }
}

// Alt+Return switches between full screen and a window, and the next start opens the same way.
TEST_F(OrvAppTest, AltReturnSwitchesTheWindowModeAndTheChoiceIsKept) {
    app_->SetScreen(ScreenId::Start, true);
    ASSERT_TRUE(presenter_->IsFullScreen());
    platform::WindowEvent altReturn;
    altReturn.kind = Kind::KeyDown;
    altReturn.key = platform::kKeyReturn;
    altReturn.hasModifiers = true;
    altReturn.modifiers = Accelerator::kAlt;
    events_->Push(altReturn);
    PushChar(13, true, true);  // the character the key makes is not a key press of its own
    Drain();
    EXPECT_FALSE(presenter_->IsFullScreen());
    Prefs next;
    next.Load();
    EXPECT_TRUE(next.WantsWindow());
    events_->Push(altReturn);
    Drain();
    EXPECT_TRUE(presenter_->IsFullScreen());
    next.Load();
    EXPECT_FALSE(next.WantsWindow());
}

}  // namespace
