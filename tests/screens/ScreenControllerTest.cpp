// Opening screens and dialogs through ScreenController: a whole screen or none, and controllers
// that live until their own handler has returned.
#include <gtest/gtest.h>

#include <string>

#include "ScreenHarness.h"
#include "foundation/Periodical.h"
#include "screens/ScreenController.h"

namespace {

// Opens small test controllers as screens and dialogs by replacing OrvApp's makers, then checks
// what the application keeps, reports and deletes. BusyScreen closes itself or a dialog from its
// own Tick, and its static counters show when controllers really go: at the end of the pass when
// closed inside the main loop, at once when closed outside it. The makers are global, but the
// harness resets them around each test. The error text in this spec is what the failure test looks
// for in the reports.
const ScreenSpec kPlainSpec{40000, 0, "Error making Test Window", ScreenSpec::kNormalCursor, false};

// A screen whose idler acts on the application from inside the main loop, then keeps using its
// own fields: a controller deleted too early is a use after free the sanitizer catches.
class BusyScreen : public ScreenController, public Periodical {
public:
    explicit BusyScreen(Window* window) : ScreenController(window) { ++alive; }
    ~BusyScreen() override { --alive; }

    enum class Act { Nothing, LeaveScreen, CloseOwnDialog, OpenDialogThenCloseIt };
    // Carries out the act once, then sets it back to Nothing so that the next pass does not repeat
    // it. Idle ticks return early, so handled counts only ticks that acted.
    void Tick() override {
        OrvApp* app = OrvApp::GetApp();
        switch (act) {
        case Act::Nothing:
            return;
        case Act::LeaveScreen:
            app->SetScreen(ScreenId::Research, true);
            break;
        case Act::CloseOwnDialog:
            app->CloseDialog();
            break;
        case Act::OpenDialogThenCloseIt:
            app->OpenDialog(DialogKind::BuildShip);
            app->CloseDialog();
            break;
        }
        act = Act::Nothing;
        // Touches this controller after it was closed.
        ++handled;
        // Taken after the close but still inside the handler, so a controller that was closed and
        // not yet deleted is counted.
        aliveAfterwards = alive;
    }
    // Due at once, so a single Pass is enough to run the act a test has set.
    int32_t MsUntilDue() const override { return 0; }

    Act act = Act::Nothing;
    int handled = 0;
    // Static, so that it can be read after the controller is gone. Screens and dialogs share the
    // count.
    inline static int alive = 0;
    inline static int aliveAfterwards = 0;
};

// A screen whose layout lacks a control it needs.
class MissingControlScreen : public ScreenController {
public:
    explicit MissingControlScreen(Window* window) : ScreenController(window) {}

protected:
    // The layout of kPlainSpec has no control 4242, so opening fails here, after the layout itself
    // was found. That is a later point of failure than a missing layout.
    void Start() override { ListenTo(4242); }
};

class ScreenControllerTest : public ScreenHarness {
protected:
    // Fits both the screen and the dialog makers. Open gives null on failure, so only a controller
    // that was really made is registered for ticks.
    static ViewCmnder* MakeBusy(int32_t) {
        auto* screen = static_cast<BusyScreen*>(ScreenController::Open<BusyScreen>(kPlainSpec));
        if (screen != nullptr) screen->Register();
        return screen;
    }
    // Matches part of the text in any recent report, so clear the reports first or an earlier
    // failure would count.
    static bool Reported(const char* text) {
        for (const ReportRecord& record : RecentReports()) {
            if (record.text.find(text) != std::string::npos) return true;
        }
        return false;
    }
};

TEST_F(ScreenControllerTest, AScreenOpensWithItsWindowShownAndItsCursor) {
    OrvApp::SetScreenMaker(ScreenId::Universe, [](int32_t) -> ViewCmnder* {
        // The 3 and the 70 differ from kPlainSpec's values, and both come back below as the
        // window's look palette and the cursor's id.
        return ScreenController::Open<ScreenController>(ScreenSpec{40000, 3, "Error making Test Window", 70, false});
    });
    ViewCmnder* screen = Open(ScreenId::Universe);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->GetWindow(), nullptr);
    EXPECT_TRUE(screen->GetWindow()->IsVisible());
    EXPECT_EQ(screen->GetWindow()->GetPalette(), OrvLook::GetLookPalette(3));
    EXPECT_EQ(app_->GetCursor()->GetCursorId(), 70);
    EXPECT_EQ(Bar().GetSuperView(), screen->GetWindow());
}

// The screen that was there stays, so the player is never left without one.
TEST_F(ScreenControllerTest, AFailedScreenIsReportedWithItsOwnTextAndLeavesTheScreenThatWasThere) {
    struct Case {
        const char* what;
        OrvApp::ScreenMaker maker;
    };
    const Case cases[] = {
        {"a layout that does not exist",
         [](int32_t) -> ViewCmnder* {
             return ScreenController::Open<ScreenController>(ScreenSpec{39990, 0, "Error making Test Window"});
         }},
        {"a control the layout lacks",
         [](int32_t) -> ViewCmnder* { return ScreenController::Open<MissingControlScreen>(kPlainSpec); }},
    };
    StartGame();
    for (const Case& c : cases) {
        // Both cases start from a working Universe screen, which must still be the current one
        // after the failed opening.
        Open(ScreenId::Universe);
        OrvApp::SetScreenMaker(ScreenId::Planet, c.maker);
        ClearRecentReports();
        EXPECT_EQ(Open(ScreenId::Planet), nullptr) << c.what;
        ASSERT_NE(app_->GetScreen(), nullptr) << c.what;
        EXPECT_EQ(app_->GetScreenId(), ScreenId::Universe) << c.what;
        EXPECT_TRUE(Reported("Error making Test Window")) << c.what;
        // The message bar lives in the window of the current screen, so it too must be found in
        // the old screen's window after the failure.
        EXPECT_EQ(Bar().GetSuperView(), app_->GetScreen()->GetWindow()) << c.what;
    }
}

TEST_F(ScreenControllerTest, AControllerOutlivesItsOwnHandlerThatClosesIt) {
    using Act = BusyScreen::Act;
    OrvApp::SetScreenMaker(ScreenId::Universe, &ScreenControllerTest::MakeBusy);
    OrvApp::SetDialogMaker(DialogKind::Message, &ScreenControllerTest::MakeBusy);
    OrvApp::SetDialogMaker(DialogKind::BuildShip, &ScreenControllerTest::MakeBusy);
    StartGame();

    auto* screen = static_cast<BusyScreen*>(Open(ScreenId::Universe));
    ASSERT_NE(screen, nullptr);
    // One pass covers it all: Tick opens Research, the closed screen still counts itself as 1, and
    // the end of the pass deletes it, leaving 0.
    screen->act = Act::LeaveScreen;
    Pass();
    EXPECT_EQ(app_->GetScreenId(), ScreenId::Research);
    EXPECT_EQ(BusyScreen::aliveAfterwards, 1) << "still there when its handler went on";
    EXPECT_EQ(BusyScreen::alive, 0) << "deleted once the pass's step was over";

    screen = static_cast<BusyScreen*>(Open(ScreenId::Universe));
    auto* dialog = static_cast<BusyScreen*>(app_->OpenDialog(DialogKind::Message));
    ASSERT_NE(dialog, nullptr);
    dialog->act = Act::CloseOwnDialog;
    Pass();
    EXPECT_EQ(app_->GetDialog(), nullptr);
    // The screen and the dialog that has just closed itself; the dialog goes when the pass ends,
    // leaving 1.
    EXPECT_EQ(BusyScreen::aliveAfterwards, 2);
    EXPECT_EQ(BusyScreen::alive, 1) << "only the screen is left";

    // Here the handler closes a dialog it opened itself, and its own screen must stay. This screen
    // object was made after the first part, so its handled count starts from 0.
    screen->act = Act::OpenDialogThenCloseIt;
    Pass();
    EXPECT_EQ(screen->handled, 1) << "the screen's handler ran to its end";
    EXPECT_EQ(BusyScreen::alive, 1);
    EXPECT_EQ(app_->CountRetired(), 0);
}

// Open is called straight from the test, with no handler of the controller running, so nothing has
// to be kept. The count drops to 0 without a Pass, and nothing waits among the retired.
TEST_F(ScreenControllerTest, OutsideTheMainLoopAClosedControllerGoesAtOnce) {
    OrvApp::SetScreenMaker(ScreenId::Universe, &ScreenControllerTest::MakeBusy);
    StartGame();
    Open(ScreenId::Universe);
    EXPECT_EQ(BusyScreen::alive, 1);
    Open(ScreenId::Research);
    EXPECT_EQ(BusyScreen::alive, 0);
    EXPECT_EQ(app_->CountRetired(), 0);
}

}  // namespace
