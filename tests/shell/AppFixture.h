// A whole application over the null platform: the scripted event queue and clock, the null
// presenter, the main offscreen and an OrvApp whose screens are test windows.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/Report.h"
#include "platform/EventSource.h"
#include "platform/SystemServices.h"
#include "platform/null/NullEventQueue.h"
#include "platform/null/NullPresenter.h"
#include "platform/null/NullServices.h"
#include "draw/Display.h"
#include "shell/OrvApp.h"
#include "support/RecordingFeedback.h"
#include "ui/MouseEvent.h"
#include "ui/Pane.h"
#include "ui/ViewCmnder.h"
#include "ui/Window.h"

// A pane that records the mouse calls it gets.
class ProbePane : public Pane {
public:
    ProbePane(int32_t id, const Rect& frame) : Pane(id, frame, true, true) {}
    // Records the position in the pane's own coordinates, while MouseTrack and MouseUp record the
    // global x, so the numbers in the log can't be compared directly.
    bool MouseWithin(MouseEvent& event) override {
        calls.push_back("within " + std::to_string(event.local.x) + "," + std::to_string(event.local.y));
        return true;
    }
    void MouseLeft() override { calls.push_back("left"); }
    // The call is recorded before the hook runs, so whatever the hook does comes after the "down"
    // entry in the log.
    void MouseDown(MouseEvent& event, int32_t clicks) override {
        calls.push_back("down " + std::to_string(clicks) + " mods " + std::to_string(event.modifiers));
        if (onDown) onDown();
    }
    // The text tells whether the event still reported the button as held at the time of the call:
    // "track held 120" against "track 120".
    void MouseTrack(MouseEvent& event, int32_t) override {
        calls.push_back(std::string(event.IsStillDown() ? "track held " : "track ") + std::to_string(event.global.x));
    }
    void MouseUp(MouseEvent& event, int32_t clicks) override {
        calls.push_back("up " + std::to_string(clicks) + " at " + std::to_string(event.global.x));
    }
    std::vector<std::string> calls;
    // A plain function pointer, so a lambda given here can't capture; a hook has to reach its data
    // through statics or globals.
    void (*onDown)() = nullptr;
};

// A screen of the tests: a window of code with one probe pane, counting the controllers alive.
class TestScreen : public ViewCmnder {
public:
    // The constructor and destructor keep the count in balance, which lets TearDown see a
    // controller that was never deleted.
    TestScreen(Window* window, int32_t id) : ViewCmnder(window), id_(id) { ++alive; }
    ~TestScreen() override { --alive; }
    int32_t id_;
    // Shared by all tests in the program and not reset by SetUp, so one leaked controller also
    // makes the later tests fail in TearDown.
    inline static int alive = 0;
    // Screen ids and dialog kinds go into this one list, in the order they were made. SetUp
    // empties it.
    inline static std::vector<int32_t> made;

    // Ids derive from the screen's: id 3 gives window 3000 and probe pane 3001. The probe is 50 by
    // 50 pixels, 10 in from the top-left corner, so a frame at (200, 150) has its probe at (210,
    // 160, 260, 210).
    static Window* MakeWindow(int32_t id, const Rect& frame) {
        auto* window = new Window(id * 1000, frame, "test");
        window->AddRef();
        window->AddSubpane(new ProbePane(id * 1000 + 1, Rect(frame.left + 10, frame.top + 10, frame.left + 60, frame.top + 60)));
        // The window is prepared against the main offscreen, so InitMainOffscreen has to succeed
        // before any screen is made; SetUp sees to that.
        window->Prepare(nullptr, GetMainOffscreen());
        return window;
    }
    // The id is recorded before anything is built, and the window is already shown when the
    // controller is returned.
    static ViewCmnder* Make(int32_t id) {
        made.push_back(id);
        auto* screen = new TestScreen(MakeWindow(id, ScreenRect), id);
        screen->GetWindow()->Show(true);
        return screen;
    }
    // Works as Make does, but in a frame of 240 by 180 pixels that leaves the rest of the screen
    // uncovered.
    static ViewCmnder* MakeDialog(int32_t kind) {
        made.push_back(kind);
        auto* dialog = new TestScreen(MakeWindow(kind, Rect(200, 150, 440, 330)), kind);
        dialog->GetWindow()->Show(true);
        return dialog;
    }
    // Throws before it records or builds anything, so neither made nor alive changes. SetUp
    // doesn't install it; a test that wants a failing maker sets it itself.
    static ViewCmnder* Fail(int32_t) { throw Exception("Error making Test Window"); }
    ProbePane* Probe() const { return static_cast<ProbePane*>(GetWindow()->GetFirstSubpane()); }
};

class AppFixture : public ::testing::Test {
protected:
    // The order matters: services, events and display have to stand before the makers can build
    // windows, and the application comes last because it uses them all.
    void SetUp() override {
        platform::InstallServices(nullptr);
        services_ = platform::InstalledNullServices();
        // Each test starts at the same scripted time, so results that depend on the clock can be
        // repeated.
        services_->SetMilliseconds(1000);
        auto events = std::make_unique<platform::NullEventQueue>();
        // The raw pointer is taken before the move, which leaves the unique_ptr empty. The fixture
        // only borrows the queue and the presenter; it must not delete them.
        events_ = events.get();
        platform::InstallEvents(std::move(events));
        auto presenter = std::make_unique<platform::NullPresenter>();
        presenter_ = presenter.get();
        // A failed ASSERT in SetUp makes the test body be skipped, so no test runs on half a
        // display.
        ASSERT_TRUE(StartDisplay(std::move(presenter)));
        ASSERT_TRUE(InitMainOffscreen());
        SetPlayerFeedback(&feedback_);
        OrvApp::ResetMakers();
        for (const ScreenInfo& screen : kScreenList) OrvApp::SetScreenMaker(screen.id, &TestScreen::Make);
        // Goes through the dialog kinds as integers, the last one included, so the kinds between
        // kFirstDialog and kLastDialog have to be consecutive.
        for (auto kind = static_cast<int32_t>(OrvApp::kFirstDialog); kind <= static_cast<int32_t>(OrvApp::kLastDialog); ++kind) {
            OrvApp::SetDialogMaker(static_cast<DialogKind>(kind), &TestScreen::MakeDialog);
        }
        TestScreen::made.clear();
        // The application keeps its preferences in the working folder: every test starts fresh.
        std::filesystem::remove("PrefData");
        app_ = std::make_unique<OrvApp>();
        app_->SetRunState(Appl::kRunning);
        // Reports made during start-up are dropped here, so a test counts only its own.
        ClearRecentReports();
    }
    void TearDown() override {
        // The application goes first: its controllers must be gone before the count is checked,
        // and the display is still there while they are torn down.
        app_.reset();
        EXPECT_EQ(TestScreen::alive, 0) << "a controller outlived the application";
        OrvApp::ResetMakers();
        // The feedback object is a member of the fixture, so the global pointer to it has to be
        // cleared before the fixture is destroyed.
        SetPlayerFeedback(nullptr);
        ReleaseDisplay();
        platform::InstallEvents(nullptr);
    }

    // Events are only queued here; nothing handles them until the application runs a pass.
    void Push(platform::WindowEvent::Kind kind, int32_t x = 0, int32_t y = 0, bool right = false) {
        platform::WindowEvent event;
        event.kind = kind;
        event.x = x;
        event.y = y;
        event.rightButton = right;
        events_->Push(event);
    }
    void PushKey(int32_t key) {
        platform::WindowEvent event;
        event.kind = platform::WindowEvent::Kind::KeyDown;
        event.key = key;
        events_->Push(event);
    }
    void PushChar(uint8_t character, bool alt = false, bool fromKey = false) {
        platform::WindowEvent event;
        event.kind = alt ? platform::WindowEvent::Kind::SysChar : platform::WindowEvent::Kind::Char;
        event.character = character;
        event.fromKey = fromKey;
        events_->Push(event);
    }
    // Runs passes until the queue is empty.
    void Drain() {
        // The limit of 100 passes keeps a test from hanging when handling an event keeps the queue
        // filled. An empty queue runs no pass at all, so a test that wants one without events
        // calls RunOnce itself.
        for (int guard = 0; guard < 100 && !events_->IsEmpty(); ++guard) app_->RunOnce();
    }
    // The cast holds only while the screen came from TestScreen's makers. With no screen open the
    // result is null.
    TestScreen* Screen() const { return static_cast<TestScreen*>(app_->GetScreen()); }

    platform::NullServices* services_ = nullptr;
    platform::NullEventQueue* events_ = nullptr;
    platform::NullPresenter* presenter_ = nullptr;
    testworld::RecordingFeedback feedback_;
    std::unique_ptr<OrvApp> app_;
};
