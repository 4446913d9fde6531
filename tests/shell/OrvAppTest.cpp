// The application object: screen and dialog switching, and the application commands.
#include <gtest/gtest.h>

#include "game/Message.h"
#include "platform/VirtualKey.h"
#include "shell/AppFixture.h"
#include "shell/MouseIdler.h"

namespace {

using Kind = platform::WindowEvent::Kind;
using OrvAppTest = AppFixture;

TEST_F(OrvAppTest, SetScreenSwitchesOneScreenAtATime) {
    ViewCmnder* start = app_->SetScreen(1, true);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(app_->GetScreenId(), 1);
    EXPECT_EQ(app_->SetScreen(1, true), start) << "the same id keeps the open screen";
    EXPECT_EQ(TestScreen::made.size(), 1u);
    app_->SetScreen(0, true);
    EXPECT_EQ(app_->GetScreenId(), 0) << "screen 0 is the end-of-game screen, not 'no screen'";
    EXPECT_EQ(TestScreen::alive, 1);
    EXPECT_EQ(app_->SetScreen(20, true), nullptr);
    EXPECT_EQ(app_->GetScreen(), nullptr);
    EXPECT_EQ(app_->GetScreenId(), OrvApp::kNoScreen);
    EXPECT_EQ(TestScreen::alive, 0);
}

TEST_F(OrvAppTest, AScreenThatFailsLeavesNoScreenAndNothingPointingAtTheOldOne) {
    app_->SetScreen(9, true);
    app_->OpenDialog(22);
    events_->SetPointer(220, 170);  // over the dialog's pane
    app_->RunOnce();
    ASSERT_NE(app_->GetHoveredPane(), nullptr);
    OrvApp::SetScreenMaker(10, &TestScreen::Fail);
    EXPECT_EQ(app_->SetScreen(10, true), nullptr);
    EXPECT_EQ(app_->GetScreen(), nullptr);
    EXPECT_EQ(app_->GetDialog(), nullptr);
    EXPECT_EQ(app_->GetHoveredPane(), nullptr);
    EXPECT_EQ(TestScreen::alive, 0);
    EXPECT_EQ(CountRecentReports(ReportType::Error), 1);
    app_->RunOnce();  // a pass without a screen touches nothing
}

TEST_F(OrvAppTest, OpeningADialogClosesTheOpenOneFirst) {
    EXPECT_EQ(app_->OpenDialog(22), nullptr) << "no screen to open it over";
    app_->SetScreen(12, true);
    ViewCmnder* first = app_->OpenDialog(22);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(app_->GetScreen()->GetWindow()->GetModal(), first->GetWindow());
    ViewCmnder* second = app_->OpenDialog(23);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(TestScreen::alive, 2) << "the screen and one dialog";
    EXPECT_EQ(app_->GetScreen()->GetWindow()->GetModal(), second->GetWindow());
    EXPECT_EQ(app_->OpenDialog(32), nullptr);
    EXPECT_EQ(app_->GetDialog(), nullptr) << "a bad kind still closes the open dialog";
    EXPECT_EQ(app_->GetScreen()->GetWindow()->GetModal(), nullptr);
    app_->OpenDialog(31);
    app_->CloseDialog();
    EXPECT_EQ(TestScreen::alive, 1);
}

TEST_F(OrvAppTest, ScreenKeysWorkOnlyOnGameScreensWithoutADialog) {
    const struct {
        int32_t screen;
        bool dialog;
        int16_t command;
        int32_t after;
    } cases[] = {
        {9, false, 301, 10}, {10, false, 300, 9},  {9, false, 302, 11}, {9, false, 303, 15}, {9, false, 304, 14},
        {9, false, 305, 16}, {9, false, 306, 12},  {9, false, 307, 13}, {9, false, 308, 17}, {19, false, 308, 17},
        {1, false, 301, 1},  {8, false, 300, 8},   {0, false, 300, 0},  {12, true, 300, 12},
    };
    for (const auto& c : cases) {
        app_->SetScreen(c.screen, false);
        if (c.dialog) app_->OpenDialog(25);
        EXPECT_TRUE(app_->ObeyCommand(c.command, 0));
        EXPECT_EQ(app_->GetScreenId(), c.after) << "command " << c.command << " on screen " << c.screen;
        app_->CloseDialog();
    }
}

TEST_F(OrvAppTest, SpeedCommandsStepTheSpeedAndSayIt) {
    app_->GetPrefs().SetGameSpeed(5);
    EXPECT_TRUE(app_->ObeyCommand(1200, 0));
    EXPECT_TRUE(app_->ObeyCommand(1200, 0));
    EXPECT_EQ(app_->GetPrefs().GetGameSpeed(), 6);
    app_->GetPrefs().SetGameSpeed(0);
    app_->ObeyCommand(1201, 0);
    ASSERT_EQ(feedback_.messages.size(), 3u);
    EXPECT_STREQ(feedback_.messages[0]->GetText().GetText(), "Speed set to 6.");
    EXPECT_STREQ(feedback_.messages[1]->GetText().GetText(), "Speed set to 6.") << "at the end, still said";
    EXPECT_STREQ(feedback_.messages[2]->GetText().GetText(), "Speed set to 0.");
}

TEST_F(OrvAppTest, QuitPlaysTheEndMovieThenEndsTheLoop) {
    app_->SetScreen(1, true);
    PushChar('x', true, true);
    events_->SetKeyboard({false, false, true, false});
    EXPECT_EQ(app_->Run(), 0);
    EXPECT_EQ(feedback_.movies, std::vector<std::string>{"Movie\\DemoEnd.smk"});
    EXPECT_EQ(app_->GetRunState(), Appl::kQuitting);
}

TEST_F(OrvAppTest, AltNGoesBackToTheStartScreen) {
    app_->SetScreen(14, true);
    events_->SetKeyboard({false, false, true, false});
    PushChar('n', true, true);
    Drain();
    EXPECT_EQ(app_->GetScreenId(), 1);
}

TEST_F(OrvAppTest, CommandStatusEnablesOnlyCommandsThatDoSomething) {
    const struct {
        int32_t screen;
        int16_t command;
        uint8_t enabled;
    } cases[] = {
        {1, 2, 1},    {1, 10, 1},   {1, 300, 0},  {9, 300, 1},  {9, 308, 1},  {9, 1200, 1},
        {9, 1201, 1}, {9, 1000, 0}, {9, 1004, 0}, {9, 1100, 0}, {9, 1104, 1}, {9, 309, 0},
        {1, 1102, 0}, {9, 1102, 1}, {1, 1103, 1}, {1, 1104, 1},
    };
    for (const auto& c : cases) {
        app_->SetScreen(c.screen, false);
        uint8_t enabled = 7;
        uint8_t marked = 7;
        app_->FindCommandStatus(c.command, &enabled, &marked, 0);
        EXPECT_EQ(enabled, c.enabled) << "command " << c.command << " on screen " << c.screen;
        EXPECT_EQ(marked, 0);
    }
}

TEST_F(OrvAppTest, TheScreenKeysReachTheApplicationThroughTheChain) {
    app_->SetScreen(9, true);
    // The target is a commander below the screen's window: F2 still climbs to the application.
    Cmnder pane(app_->GetScreen()->GetWindow());
    Cmnder::SwitchTarget(&pane);
    PushKey(platform::FunctionKey(2));
    Drain();
    EXPECT_EQ(app_->GetScreenId(), 10);
}

}  // namespace
