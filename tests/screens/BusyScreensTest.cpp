// Two machines of one network game: on one the player does everything the screens offer (every
// screen of the tour opened, every control of every screen and dialog clicked, every key of the
// keyboard table pressed, the maps and lists included), the other's player does nothing. After
// each command the packets it handed to the lock-step run on both machines, as the steps run them,
// and the two games must give one session digest and one count of draws: a screen that changes
// the game on its own machine is named at the first command that does it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ScreenHarness.h"
#include "foundation/Exception.h"
#include "foundation/Random.h"
#include "game/AppState.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "game/GameTimer.h"
#include "game/PacketQueue.h"
#include "game/PacketStream.h"
#include "game/SavedGame.h"
#include "shell/AcceleratorTable.h"
#include "screens/AdvisorDialogs.h"
#include "ui/View.h"
#include "ui/Window.h"

namespace {

class BusyScreensTest : public ScreenHarness {
protected:
    void TearDown() override {
        if (other_ != nullptr) {
            std::unique_ptr<GameState> mine = SetAsideGame();
            ResumeGame(std::move(other_));
            EndGame();
            if (mine != nullptr) ResumeGame(std::move(mine));
        }
        ScreenHarness::TearDown();
    }

    // Both machines load the game on show, as the machines of a session all start from one
    // record: this machine through its program (the screens close and the hub opens), the other
    // in a state of its own. Neither game's clock runs: only the commands move them.
    void SeatBoth() {
        link_.reset();
        ASSERT_TRUE(SavedGame::Save(kSeat).done);
        ASSERT_TRUE(app_->LoadGame(kSeat));
        std::unique_ptr<GameState> mine = SetAsideGame();
        ASSERT_TRUE(SavedGame::Load(kSeat, 3).done);
        HoldClock();
        other_ = SetAsideGame();
        ResumeGame(std::move(mine));
        HoldClock();
        game_ = GetGame();
        Capture();
        link_->ownIndex = 0;
    }
    static void HoldClock() {
        if (GameTimer* timer = GetGameTimer()) timer->Unregister();
    }

    // The other machine's game, which takes every command the busy one gives and nothing else.
    template <class Run>
    void OnTheOther(Run run) {
        std::unique_ptr<GameState> mine = SetAsideGame();
        ResumeGame(std::move(other_));
        // Its player's news is its own, never this machine's bar.
        SetPlayerFeedback(nullptr);
        run();
        SetPlayerFeedback(&feedback_);
        other_ = SetAsideGame();
        ResumeGame(std::move(mine));
    }

    struct Sample {
        uint64_t digest;
        int32_t draws;
    };
    static Sample Take() { return {SavedGame::DigestForSession(), GetRollCounter()}; }

    // What one command did: the packets it handed over run on both machines in the order they
    // were sent, then both games are compared. A command that ended this machine's game (a way
    // out: the leave tells the others) seats both machines again on the other's game.
    void Settle(const std::string& command) {
        if (HasFatalFailure()) return;
        app_->CloseDialog();
        Pass();
        if (GetGame() != game_ || app_->GetRunState() != Appl::kRunning) {
            ++waysOut_;
            app_->SetRunState(Appl::kRunning);
            // A battle cannot be saved: the tour's last screen, the combat screen, ends there.
            if (!mayReseat_) {
                left_ = true;
                return;
            }
            app_->CloseDialog();
            if (GetGame() != nullptr) EndGame();
            link_.reset();
            std::unique_ptr<GameState> consensus = std::move(other_);
            ResumeGame(std::move(consensus));
            SeatBoth();
            return;
        }
        const std::vector<FakeNetworkLink::Sent> sent = link_->queued;
        link_->queued.clear();
        const auto runAll = [&sent] {
            for (const FakeNetworkLink::Sent& packet : sent) {
                ASSERT_TRUE(PacketStream::QueueReceivedPacket(packet.type, static_cast<int32_t>(packet.bytes.size()),
                                                              packet.bytes.data(), 0));
            }
            PacketQueue::RunAll();
        };
        runAll();
        const Sample here = Take();
        Sample there{};
        OnTheOther([&] {
            runAll();
            there = Take();
        });
        packets_ += static_cast<int32_t>(sent.size());
        ++commands_;
        ASSERT_EQ(here.digest, there.digest) << "the games differ after " << command;
        ASSERT_EQ(here.draws, there.draws) << "the random streams differ after " << command;
    }

    // The ids of the controls a player can reach in the window: shown, enabled, in shown views.
    static void ShownControls(const Pane& pane, std::vector<int32_t>& ids) {
        if (!pane.IsVisible()) return;
        if (pane.GetId() > 0 && pane.IsEnabled()) ids.push_back(pane.GetId());
        if (const auto* view = dynamic_cast<const View*>(&pane)) {
            for (const Pane* sub = view->GetFirstSubpane(); sub != nullptr; sub = sub->GetNextSibling()) {
                ShownControls(*sub, ids);
            }
        }
    }
    static std::vector<int32_t> ControlsOf(const ViewCmnder* controller) {
        std::vector<int32_t> ids;
        if (controller != nullptr && controller->GetWindow() != nullptr) ShownControls(*controller->GetWindow(), ids);
        return ids;
    }
    // A player's click in the middle of the control, if it still shows.
    void ClickShown(const ViewCmnder* controller, int32_t id) {
        Window* window = controller != nullptr ? controller->GetWindow() : nullptr;
        Pane* pane = window != nullptr ? window->FindById(id) : nullptr;
        if (pane == nullptr || !pane->IsVisible() || !pane->IsEnabled()) return;
        const Rect r = pane->GetFrameRect();
        Click(r.GetCenterX(), r.GetCenterY());
        // And the second half of a double click, which lists and maps read as their own command.
        if (app_->GetDialog() == controller || app_->GetScreen() == controller) {
            Press(r.GetCenterX(), r.GetCenterY(), false, true);
            Release(r.GetCenterX(), r.GetCenterY());
        }
    }
    // The key as the keyboard sends it: the key with its modifiers, then a typed character.
    void PressAccelerator(const Accelerator& key) {
        platform::WindowEvent event;
        event.hasModifiers = true;
        event.modifiers = key.mods;
        if (key.kind == Accelerator::Kind::Key) {
            event.kind = platform::WindowEvent::Kind::KeyDown;
            event.key = key.code;
            events_->Push(event);
            event.kind = platform::WindowEvent::Kind::KeyUp;
            events_->Push(event);
        } else {
            event.kind = (key.mods & Accelerator::kAlt) != 0 ? platform::WindowEvent::Kind::SysChar
                                                            : platform::WindowEvent::Kind::Char;
            event.character = static_cast<uint8_t>(key.code);
            events_->Push(event);
        }
        for (int guard = 0; guard < 20 && !events_->IsEmpty(); ++guard) Pass();
    }
    void PressCharacter(uint8_t character) {
        platform::WindowEvent event;
        event.kind = platform::WindowEvent::Kind::Char;
        event.character = character;
        events_->Push(event);
        for (int guard = 0; guard < 20 && !events_->IsEmpty(); ++guard) Pass();
    }

    // The screen as the tour shows it. The combat screen needs a battle, which is the game's:
    // both machines stage it alike, as a meeting of fleets starts it on every machine.
    bool StageScreen(ScreenId screen, DialogKind dialog = DialogKind::None) {
        if (screen != ScreenId::Combat) return showcase::Stage(screen, dialog);
        if (GetGame()->GetBattles().empty()) {
            link_.reset();
            bool staged = showcase::StageBattle(*GetGame());
            OnTheOther([&staged] { staged = showcase::StageBattle(*GetGame()) && staged; });
            Capture();
            if (!staged) return false;
            Settle("the battle both machines start");
        }
        return app_->SetScreen(screen, true) != nullptr;
    }
    // The screen as the last command left it, or as the tour shows it when that command went
    // elsewhere.
    bool OnScreen(ScreenId screen) {
        if (app_->GetScreenId() == screen && app_->GetScreen() != nullptr && app_->GetDialog() == nullptr) return true;
        return StageScreen(screen);
    }
    static std::string Named(ScreenId screen) { return "screen " + std::to_string(static_cast<int>(screen)); }

    static constexpr const char* kSeat = "Seat";
    std::unique_ptr<GameState> other_;
    const Game* game_ = nullptr;
    int32_t commands_ = 0;
    int32_t packets_ = 0;
    int32_t waysOut_ = 0;
    bool mayReseat_ = true;
    bool left_ = false;

    // Every control of the screen clicked and every key of the table pressed over it, each on the
    // screen as the tour shows it.
    void Tour(ScreenId screen) {
        ASSERT_TRUE(StageScreen(screen)) << Named(screen);
        Settle("opening " + Named(screen));
        for (const int32_t id : ControlsOf(app_->GetScreen())) {
            if (left_ || HasFatalFailure() || !OnScreen(screen)) return;
            ClickShown(app_->GetScreen(), id);
            Settle(Named(screen) + ": a click on control " + std::to_string(id));
        }
        for (const Accelerator& key : AcceleratorTable::Entries()) {
            if (left_ || HasFatalFailure() || !OnScreen(screen)) return;
            PressAccelerator(key);
            Settle(Named(screen) + ": the key of command " + std::to_string(key.command));
        }
    }
};

TEST_F(BusyScreensTest, NothingAPlayerDoesOnTheScreensSetsItsMachineApart) {
    try {
        showcase::PlayStandardGame();
    } catch (const Exception& e) {
        FAIL() << e.GetMessage();
    }
    SeatBoth();
    ASSERT_FALSE(HasFatalFailure());
    using enum ScreenId;
    for (ScreenId screen : {Hub, Universe, Research, Planet, ShipDesign, Domestic, Fleets, Foreign, Options, Developer,
                            EndOfGame}) {
        Tour(screen);
        if (HasFatalFailure()) return;
    }
    // Every dialog over the screen that opens it: each control, then Enter and Escape.
    for (const DialogInfo& dialog : kDialogList) {
        const std::string name = std::string("dialog ") + dialog.name;
        ASSERT_TRUE(StageScreen(dialog.over, dialog.kind)) << name;
        const std::vector<int32_t> ids = ControlsOf(app_->GetDialog());
        Settle("opening " + name);
        for (const int32_t id : ids) {
            if (HasFatalFailure()) return;
            if (!StageScreen(dialog.over, dialog.kind)) continue;
            ClickShown(app_->GetDialog(), id);
            Settle(name + ": a click on control " + std::to_string(id));
        }
        for (const uint8_t key : {uint8_t{13}, uint8_t{27}}) {
            if (HasFatalFailure()) return;
            if (!StageScreen(dialog.over, dialog.kind)) continue;
            PressCharacter(key);
            Settle(name + (key == 13 ? ": Enter" : ": Escape"));
        }
    }
    // The replacement of an advisor over each screen that reports on one: the report hands its
    // area to the appointment dialog.
    for (ScreenId screen : {Research, Domestic, Fleets, Foreign}) {
        ASSERT_TRUE(StageScreen(screen, DialogKind::AdvisorReport)) << Named(screen);
        ClickShown(app_->GetDialog(), AdvisorReportDlg::kReplaceButton);
        EXPECT_EQ(app_->GetDialogKind(), DialogKind::AdvisorAppointment) << "Replace leads to the appointment";
        Settle(Named(screen) + ": the advisor report's Replace");
        if (HasFatalFailure()) return;
    }
    // The combat screen last: a battle holds the game's clock and no save can hold it.
    mayReseat_ = false;
    Tour(Combat);
    if (HasFatalFailure()) return;
    // The tour did something: orders went to both machines, and the ways out were taken too.
    EXPECT_GT(commands_, 500);
    EXPECT_GT(packets_, 0);
    EXPECT_GT(waysOut_, 0);
}

}  // namespace
