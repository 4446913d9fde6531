// The main loop: one event a pass, the quit event, idlers, sleeping until something is due,
// failures caught, suspension, hover tracking and presses followed to their release.
#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/Periodical.h"
#include "foundation/Stopwatch.h"
#include "platform/VirtualKey.h"
#include "shell/AcceleratorTable.h"
#include "shell/AppFixture.h"
#include "shell/InputDispatcher.h"
#include "shell/MouseIdler.h"
#include "ui/KeyEvent.h"
#include "ui/Modifiers.h"

namespace {

using Kind = platform::WindowEvent::Kind;
using MainLoopTest = AppFixture;

// An idler on a rate timer, like the game timer: it says when it is due and records its ticks.
class PacedIdler : public Periodical {
public:
    // Registering comes last, so the loop can call Tick only once the timer runs.
    explicit PacedIdler(int32_t period) { watch_.SetPeriod(period); watch_.Restart(); Register(); }
    void Tick() override {
        // Counts each call, while ticks records only those that found the timer due; comparing the
        // two shows whether the loop slept or spun.
        ++passes;
        if (watch_.IsDue()) ticks.push_back(GetTimeMs());
    }
    int32_t MsUntilDue() const override { return watch_.MsUntilDue(); }
    std::vector<uint32_t> ticks;
    int passes = 0;

private:
    Stopwatch watch_;
};

class ThrowingIdler : public Periodical {
public:
    ThrowingIdler() { Register(); }
    // Throws on each call, so every idle pass that reaches it fails.
    void Tick() override { throw std::runtime_error("idler failed"); }
};

TEST_F(MainLoopTest, TheQuitEventEndsThePassBeforeAnyIdleWork) {
    PacedIdler idler(10);
    Push(Kind::Quit);
    // The idler is registered before the pass, so a count of zero shows that Quit cut the pass
    // short, not that there was nothing to call.
    app_->RunOnce();
    EXPECT_EQ(app_->GetRunState(), Appl::kQuitting);
    EXPECT_EQ(idler.passes, 0);
}

TEST_F(MainLoopTest, AnIdleLoopSleepsUntilTheNextTickWithoutDelayingIt) {
    app_->SetScreen(ScreenId::Start, true);
    PacedIdler timer(150);  // the game timer at speed 3
    platform::WindowEvent quit;
    quit.kind = Kind::Quit;
    // The scripted clock starts at 1000 and this event arrives at 2000. Ticks fall at 1150, 1300
    // and so on to 1900, six in all; the seventh would come at 2050, after the quit.
    events_->Push(quit, 1000 + 1000);
    app_->Run();
    ASSERT_EQ(timer.ticks.size(), 6u);
    for (size_t i = 0; i < timer.ticks.size(); ++i) EXPECT_EQ(timer.ticks[i], 1000 + 150 * (i + 1)) << i;
    // Asleep between ticks rather than spinning: a few passes per tick, not thousands.
    EXPECT_LT(timer.passes, 60);
    EXPECT_GE(events_->TotalWaitMs(), 900u);
}

TEST_F(MainLoopTest, TheSleepIsBoundedByTheSoonestIdlerAndTheCursor) {
    EXPECT_EQ(app_->MsUntilNextWake(), Appl::kMaxSleepMs) << "the cursor's next frame";
    PacedIdler slow(400);
    PacedIdler soon(12);
    // The shortest wait wins: the 400 ms idler and the cursor's own limit both come later than 12.
    EXPECT_EQ(app_->MsUntilNextWake(), 12);
    MouseIdler* tracker = MouseIdler::GetMouseIdler();
    ProbePane pane(1, Rect(0, 0, 10, 10));
    tracker->Start(&pane, MouseEvent());
    EXPECT_EQ(app_->MsUntilNextWake(), 12) << "a held button is followed at its own pace";
    // The tracker is shared and was handed a pane local to this test, so it must let go before the
    // pane is destroyed.
    tracker->Stop();
}

// 106 % of a core with the left button held on the background: the loop must sleep between the
// tracks of a held button, however long it is held.
TEST_F(MainLoopTest, AHeldButtonIsTrackedAtItsPaceWhileTheLoopSleeps) {
    app_->SetScreen(ScreenId::Start, true);
    events_->SetPointer(300, 300);
    Push(Kind::MouseDown, 300, 300);
    app_->RunOnce();
    ASSERT_TRUE(MouseIdler::GetMouseIdler()->IsTracking()) << "the window's background is tracked";
    const uint32_t start = GetTimeMs();
    int passes = 0;
    // Run's own loop, for one held second of the scripted clock (bounded, should it spin).
    while (GetTimeMs() - start < 1000 && passes < 5000) {
        ++passes;
        // A pass that returns true is followed by another at once; only after a false does the
        // loop sleep. The wait is what moves the scripted clock on, so a loop that never sleeps
        // runs into the bound of 5000.
        if (!app_->RunOnce()) {
            const int32_t sleep = app_->MsUntilNextWake();
            if (sleep > 0) events_->WaitForEvent(static_cast<uint32_t>(sleep));
        }
    }
    EXPECT_GE(GetTimeMs() - start, 1000u) << "the held second never passed: the loop spun";
    // A pass for each track, and one for each frame of the cursor's animation.
    EXPECT_LE(passes, 1000 / MouseIdler::kTrackPeriodMs + 1000 / Appl::kMaxSleepMs + 5);
    EXPECT_GE(passes, 1000 / MouseIdler::kTrackPeriodMs - 5) << "and still tracked all the time";
}

TEST_F(MainLoopTest, AFailingIdlerIsReportedAndPlayGoesOnUntilItKeepsFailing) {
    app_->SetScreen(ScreenId::Planet, true);
    {
        // One failing pass must be survived, and three in a row must end play. The scope destroys
        // the idler before the checks on the screen that follow.
        ThrowingIdler failing;
        app_->RunOnce();
        EXPECT_EQ(CountRecentReports(ReportType::Error), 1);
        EXPECT_EQ(app_->GetScreenId(), ScreenId::Planet) << "one failure: play goes on";
        app_->RunOnce();
        app_->RunOnce();
    }
    EXPECT_EQ(app_->GetScreenId(), ScreenId::Start) << "failing pass after pass: back to the start screen";
    EXPECT_EQ(app_->GetDialogKind(), DialogKind::Confirm) << "the game's own notice says why";
    EXPECT_TRUE(services_->Messages().empty()) << "not only a desktop box, which may never open";
}

TEST_F(MainLoopTest, ASuspendedApplicationDoesNoIdleWorkAndRedrawsWhenResumed) {
    app_->SetScreen(ScreenId::Hub, true);
    PacedIdler idler(10);
    platform::WindowEvent event;
    event.kind = Kind::Activate;
    event.active = false;
    events_->Push(event);
    app_->RunOnce();
    // The first pass takes the deactivation event; this one has nothing queued and would call the
    // idler if the application were not suspended.
    app_->RunOnce();
    EXPECT_EQ(idler.passes, 0);
    EXPECT_TRUE(app_->IsSuspended());
    event.active = true;
    events_->Push(event);
    // Counted before the resuming pass, which both redraws and does idle work again.
    const int shows = presenter_->GetShowCount();
    app_->RunOnce();
    EXPECT_EQ(idler.passes, 1);
    EXPECT_GT(presenter_->GetShowCount(), shows) << "the whole window drawn again";
}

TEST_F(MainLoopTest, HoverCallsThePaneUnderThePointerEveryPassAndLeftOnce) {
    app_->SetScreen(ScreenId::Hub, true);
    ProbePane* probe = Screen()->Probe();
    events_->SetPointer(25, 30);
    app_->RunOnce();
    app_->RunOnce();
    events_->SetPointer(300, 300);
    app_->RunOnce();
    app_->RunOnce();
    // The pane gets positions relative to itself: its corner is at (10, 10), so the pointer at
    // (25, 30) arrives as 15, 20. Two passes inside give two calls, two outside just one.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"within 15,20", "within 15,20", "left"}));
}

TEST_F(MainLoopTest, APressIsFollowedToItsReleaseWhereverThePointerGoes) {
    app_->SetScreen(ScreenId::Hub, true);
    ProbePane* probe = Screen()->Probe();
    events_->SetPointer(300, 300);
    // A pass with the pointer elsewhere comes first, so no hover call precedes the press in the
    // list.
    app_->RunOnce();
    Push(Kind::MouseDown, 20, 20);
    app_->RunOnce();
    // No event is pushed here: the tracker finds the pointer by itself and reports it in window
    // coordinates, 500, far outside the pane. The release at 501 still goes to the pane that was
    // pressed.
    events_->SetPointer(500, 400);
    app_->RunOnce();
    Push(Kind::MouseUp, 501, 400);
    app_->RunOnce();
    // The tracker follows from the pass of the press on; the hover goes on beside it.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"down 1 mods 0", "track 20", "track held 20", "within 10,10",
                                                      "track held 500", "left", "up 1 at 501"}));
    EXPECT_FALSE(MouseIdler::GetMouseIdler()->IsTracking());
}

TEST_F(MainLoopTest, ARightClickArrivesAsALeftClickWithTheRightButtonBit) {
    app_->SetScreen(ScreenId::Hub, true);
    ProbePane* probe = Screen()->Probe();
    events_->SetPointer(300, 300);
    Push(Kind::MouseDown, 20, 20, true);
    Push(Kind::MouseDown, 20, 20);  // a left press during the right one is ignored... as a new press
    Push(Kind::MouseUp, 20, 20, true);
    Drain();
    ASSERT_FALSE(probe->calls.empty());
    // 16 is the right-button bit. Only the first call is checked, since hover and tracking calls
    // may follow it.
    EXPECT_EQ(probe->calls[0], "down 1 mods 16");
    // Left and right presses overlapped, so this makes sure that neither leaves a button marked as
    // held.
    EXPECT_EQ(InputDispatcher::GetButtonState(), 0);
}

TEST_F(MainLoopTest, APressOnNothingFollowsNothingAndAScreenChangeDropsTheRelease) {
    app_->SetScreen(ScreenId::Hub, true);
    events_->SetPointer(300, 300);
    Push(Kind::MouseDown, 300, 300);
    Push(Kind::MouseUp, 300, 300);
    Drain();
    EXPECT_FALSE(MouseIdler::GetMouseIdler()->IsTracking());
    // The press handler changes the screen: its release reaches no pane.
    Screen()->Probe()->onDown = [] { OrvApp::GetApp()->SetScreen(ScreenId::Universe, true); };
    Push(Kind::MouseDown, 20, 20);
    Push(Kind::MouseUp, 20, 20);
    Drain();
    EXPECT_EQ(app_->GetScreenId(), ScreenId::Universe);
    // The pressed pane belonged to the old screen, so keeping it would send the release to a
    // screen no longer shown.
    EXPECT_EQ(InputDispatcher::GetPressedPane(), nullptr);
    // Screen() is asked anew and gives the current screen's probe. The pointer may rest over it,
    // so a hover call is allowed; the rfind at position 0 tests for that prefix.
    EXPECT_TRUE(Screen()->Probe()->calls.empty() || Screen()->Probe()->calls[0].rfind("within", 0) == 0);
}

// A recording commander under the window takes every key it is given.
struct Typist : Cmnder {
    using Cmnder::Cmnder;
    bool HandleKeyPress(const KeyEvent& key) override {
        codes.push_back(key.code);
        return true;
    }
    std::vector<int16_t> codes;
};

TEST_F(MainLoopTest, AKeyThatRanACommandTypesNoCharacter) {
    app_->SetScreen(ScreenId::Start, true);
    Typist typist(Screen()->GetWindow());
    Cmnder::SwitchTarget(&typist);
    events_->SetKeyboard({false, true, false, false});  // control held
    PushKey('F');           // Ctrl+F: command 1100
    // A control character is the letter's code less 64: F is 70, giving 0x06, and Q is 81, giving
    // 0x11. Each key arrives as a key-down and then a character, so a command has to swallow the
    // character that follows its key.
    PushChar(0x06, false, true);
    PushKey('Q');           // Ctrl+Q: no command
    PushChar(0x11, false, true);
    Drain();
    EXPECT_EQ(typist.codes, std::vector<int16_t>{0x11});
}

TEST_F(MainLoopTest, AKeyCountsTheModifiersHeldWhenItWentDownNotWhenItIsRead) {
    app_->SetScreen(ScreenId::Start, true);
    Typist typist(Screen()->GetWindow());
    Cmnder::SwitchTarget(&typist);
    // Control was let go before the loop read Ctrl+F.
    events_->SetKeyboard({false, false, false, false});
    platform::WindowEvent key;
    key.kind = Kind::KeyDown;
    key.key = 'F';
    // With hasModifiers set, the state carried in the event counts over the live keyboard, which
    // shows nothing held here.
    key.hasModifiers = true;
    key.modifiers = Accelerator::kControl;
    events_->Push(key);
    PushChar(0x06, false, true);
    Drain();
    EXPECT_TRUE(typist.codes.empty()) << "Ctrl+F ran its command and typed nothing";
}

TEST_F(MainLoopTest, ATextFieldGetsEveryTypedCharacterAndItsClipboardKeys) {
    app_->SetScreen(ScreenId::Hub, true);
    struct TextField : Cmnder {
        using Cmnder::Cmnder;
        // Answering true sends plain characters to the field before they can act as shortcuts, so
        // = and - are typed and the speed stays at 3.
        bool WantsTextKeys() const override { return true; }
        bool HandleKeyPress(const KeyEvent& key) override {
            codes.push_back(key.code);
            return true;
        }
        bool ObeyCommand(int16_t command, int32_t parameter) override {
            commands.push_back(command);
            // Takes command 14 itself and hands others on to the base class, which is how 301,
            // recorded here first, still changes the screen.
            return command == 14 || Cmnder::ObeyCommand(command, parameter);
        }
        std::vector<int16_t> codes;
        std::vector<int16_t> commands;
    } field(Screen()->GetWindow());
    Cmnder::SwitchTarget(&field);
    app_->GetPrefs().SetGameSpeed(3);
    PushChar('=');
    PushChar('-');
    PushChar(0x16, false, true);  // Ctrl+V
    PushChar(9);                  // Tab
    PushKey(platform::FunctionKey(2));
    Drain();
    EXPECT_EQ(field.codes, (std::vector<int16_t>{'=', '-', KeyEvent::kTab}));
    EXPECT_EQ(field.commands, (std::vector<int16_t>{14, 301})) << "paste reaches the field as its command";
    EXPECT_EQ(app_->GetPrefs().GetGameSpeed(), 3) << "the speed keys typed text";
    EXPECT_EQ(app_->GetScreenId(), ScreenId::Universe) << "the screen keys still work";
}

TEST_F(MainLoopTest, KeysAndCharactersTranslateToKeyCodes) {
    const struct {
        Kind kind;
        int32_t key;
        uint8_t character;
        std::optional<int16_t> code;
    } cases[] = {
        {Kind::KeyDown, platform::kKeyLeft, 0, KeyEvent::kLeft},     {Kind::KeyDown, platform::kKeyUp, 0, KeyEvent::kUp},
        {Kind::KeyDown, platform::kKeyRight, 0, KeyEvent::kRight},   {Kind::KeyDown, platform::kKeyDown, 0, KeyEvent::kDown},
        {Kind::KeyDown, platform::kKeyHome, 0, KeyEvent::kHome},     {Kind::KeyDown, platform::kKeyEnd, 0, KeyEvent::kEnd},
        {Kind::KeyDown, platform::kKeyPageUp, 0, KeyEvent::kPageUp}, {Kind::KeyDown, platform::kKeyPageDown, 0, KeyEvent::kPageDown},
        {Kind::KeyDown, platform::kKeyDelete, 0, KeyEvent::kDelete}, {Kind::KeyDown, platform::kKeyInsert, 0, KeyEvent::kInsert},
        {Kind::KeyDown, platform::kKeyBackspace, 0, std::nullopt},   {Kind::KeyDown, 'A', 0, std::nullopt},
        {Kind::Char, 0, 8, KeyEvent::kBackspace},                    {Kind::Char, 0, 9, KeyEvent::kTab},
        {Kind::Char, 0, 13, KeyEvent::kReturn},                      {Kind::Char, 0, 27, KeyEvent::kEscape},
        {Kind::Char, 0, '%', '%'},                                   {Kind::Char, 0, '.', '.'},
        {Kind::Char, 0, 0xE9, -23},                                  {Kind::SysChar, 0, '%', '%'},
        {Kind::SysChar, 0, 'x', std::nullopt},  // an Alt shortcut without a command types nothing
        {Kind::KeyUp, platform::kKeyLeft, 0, std::nullopt},
    };
    // Backspace is known only by its character, 8: its key-down gives nothing, so one press does
    // not count twice. Characters are widened as signed bytes, so 0xE9, or 233, becomes 233 - 256
    // = -23.
    for (const auto& c : cases) {
        platform::WindowEvent event;
        event.kind = c.kind;
        event.key = c.key;
        event.character = c.character;
        EXPECT_EQ(InputDispatcher::TranslateKey(event), c.code) << "key " << c.key << " char " << int{c.character};
    }
}

TEST_F(MainLoopTest, ModifiersComeFromTheRealKeyboard) {
    // The four flags are shift, control, alt and caps lock, in that order.
    events_->SetKeyboard({true, false, false, true});
    EXPECT_EQ(InputDispatcher::CurrentModifiers(), kModShift | kModCapsLock);
    events_->SetKeyboard({false, true, true, false});
    EXPECT_EQ(InputDispatcher::CurrentModifiers(), kModControl | kModAlt);
    EXPECT_EQ(InputDispatcher::AcceleratorModifiers(), Accelerator::kControl | Accelerator::kAlt);
}

TEST_F(MainLoopTest, OnlyChangedAreasAreCopiedAndAnIdleScreenShowsNothing) {
    app_->SetScreen(ScreenId::Hub, true);
    events_->SetPointer(300, 300);
    // This pass shows what the new screen still has to draw, so the count below starts from a
    // settled picture.
    app_->RunOnce();
    const int shows = presenter_->GetShowCount();
    app_->RunOnce();
    app_->RunOnce();
    EXPECT_EQ(presenter_->GetShowCount(), shows) << "nothing changed, nothing shown";
    Screen()->Probe()->Refresh();
    app_->RunOnce();
    // One refresh gives exactly one show, and the empty list after it means the area is not copied
    // again on later passes.
    EXPECT_EQ(presenter_->GetShowCount(), shows + 1);
    EXPECT_TRUE(app_->GetDirtyList().IsEmpty());
}

}  // namespace
