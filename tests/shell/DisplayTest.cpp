/*
 * Checks the display from start-up to release, with the null presenter in place of a real screen.
 * Drawing goes in two steps: a copy changes the primary's pixels, and a show turns them into
 * colours through the palette and hands them to the presenter. Setting the palette shows the whole
 * screen by itself. The start-up tests at the end don't use the fixture, because it would already
 * have started a display.
 */
#include "draw/Display.h"

#include <gtest/gtest.h>

#include <memory>

#include "DisplayFixture.h"
#include "foundation/Report.h"
#include "platform/null/NullPresenter.h"
#include "draw/Offscreen.h"
#include "draw/ScreenPalette.h"

namespace {

using DisplayTest = DisplayFixture;

// A second start reports success but drops the presenter it was given. Start-up itself sets the
// colours once, hence a history of one.
TEST_F(DisplayTest, StartingTwiceKeepsTheFirstPresenterAndTheBlackScreen) {
    EXPECT_TRUE(IsDisplayStarted());
    EXPECT_EQ(presenter_->GetWidth(), 640);
    EXPECT_EQ(presenter_->GetHeight(), 480);
    ASSERT_EQ(presenter_->ColourHistory().size(), 1u);
    EXPECT_EQ(presenter_->GetColours()[200].red, 0);
    EXPECT_TRUE(StartDisplay(std::make_unique<platform::NullPresenter>()));
    EXPECT_EQ(GetPresenter(), presenter_);
}

TEST_F(DisplayTest, CopiesToTheScreenAreShownThroughThePalette) {
    PaletteEntries entries = GetScreenPalette();
    // The fourth member doesn't reach the shown colour: 10, 20, 30 comes out as 0xFF0A141E.
    entries[7] = {10, 20, 30, 5};
    SetPaletteEntries(entries);

    Offscreen window;
    ASSERT_TRUE(window.Create(640, 480));
    window.FillRect(nullptr, 7);
    const Rect dirty(100, 50, 140, 60);
    window.CopyToScreen(&dirty, &dirty, false);
    EXPECT_EQ(presenter_->ShownPixel(100, 50), 0xFF000000u);  // not shown before ShowScreen
    ShowScreen();
    EXPECT_EQ(presenter_->ShownPixel(100, 50), 0xFF0A141Eu);
    EXPECT_EQ(presenter_->ShownPixel(139, 59), 0xFF0A141Eu);
    // The right edge is exclusive: column 139 is copied and column 140 stays black.
    EXPECT_EQ(presenter_->ShownPixel(140, 59), 0xFF000000u);
    ASSERT_EQ(presenter_->ShownAreas().size(), 1u);
    EXPECT_EQ(presenter_->ShownAreas()[0].right, 140);

    // A new palette shows the whole screen again in its colours.
    entries[7] = {255, 0, 0, 5};
    // No ShowScreen follows, as the new palette alone has to recolour pixels that are already on
    // the screen.
    SetPaletteEntries(entries);
    EXPECT_EQ(presenter_->ShownPixel(120, 55), 0xFFFF0000u);
    ASSERT_EQ(presenter_->ShownAreas().size(), 1u);
    EXPECT_EQ(presenter_->ShownAreas()[0].right, 640);
    EXPECT_EQ(presenter_->ShownAreas()[0].bottom, 480);

    // Cleared pixels have index 0, which is still black because the test changed only entry 7.
    ClearScreen();
    ShowScreen();
    EXPECT_EQ(presenter_->ShownPixel(120, 55), 0xFF000000u);
}

TEST(DisplayStartTest, APresenterThatCannotOpenFailsStartUpWithAMessage) {
    ClearRecentReports();
    // The false makes this presenter fail to open.
    EXPECT_FALSE(StartDisplay(std::make_unique<platform::NullPresenter>(false)));
    EXPECT_FALSE(IsDisplayStarted());
    EXPECT_FALSE(GetPrimary().HasSurface());
    // Drawing into the missing screen is reported and dropped.
    Offscreen window;
    // The source has a surface of its own, so only the missing screen can make the copy fail.
    ASSERT_TRUE(window.Create(16, 16));
    window.CopyToScreen(nullptr, nullptr, false);
    ShowScreen();
    bool told = false;
    // The message is searched for among all the reports, so others around it don't matter, but a
    // change to its wording does.
    for (const ReportRecord& report : RecentReports()) {
        told = told || report.text.find("Couldn't make the 640 x 480 screen") != std::string::npos;
    }
    EXPECT_TRUE(told);
    EXPECT_GE(CountRecentReports(ReportType::Assert), 1);
}

// The main offscreen can be made without a started display, and ReleaseDisplay frees it too.
TEST(DisplayStartTest, TheMainOffscreenIsTheScreensSize) {
    ASSERT_TRUE(InitMainOffscreen());
    EXPECT_EQ(GetMainOffscreen().GetWidth(), 640);
    EXPECT_EQ(GetMainOffscreen().GetHeight(), 480);
    ReleaseDisplay();
    EXPECT_FALSE(GetMainOffscreen().HasSurface());
}

}  // namespace
