// Movie frames on the game window's screen: copied into the primary at their place, shown with
// the palette that came with them, refused when they do not fit; afterwards the open screen gets
// its palette and picture back.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "DisplayFixture.h"
#include "foundation/Gxpal.h"
#include "foundation/Report.h"
#include "shell/DisplayMovieScreen.h"
#include "draw/ScreenPalette.h"

namespace {

// Index i is red i, green 255 - i, blue 7.
std::array<uint8_t, 768> MoviePalette() {
    // Three bytes for each of the 256 colours. Red differs for every index, so a shown pixel tells
    // which index it came from. Index 0 is a bright green here and not black, which the clearing
    // test relies on.
    std::array<uint8_t, 768> palette{};
    for (int i = 0; i < 256; ++i) {
        palette[static_cast<size_t>(i) * 3] = static_cast<uint8_t>(i);
        palette[static_cast<size_t>(i) * 3 + 1] = static_cast<uint8_t>(255 - i);
        palette[static_cast<size_t>(i) * 3 + 2] = 7;
    }
    return palette;
}

// Packs a colour the way ShownPixel returns it, opaque with red above green above blue: Shown(1,
// 254, 7) is 0xFF01FE07.
uint32_t Shown(int red, int green, int blue) {
    return 0xFF000000u | static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(green) << 8 |
           static_cast<uint32_t>(blue);
}

using DisplayMovieScreenTest = DisplayFixture;

TEST_F(DisplayMovieScreenTest, FrameGoesToItsPlaceAndItsNewPaletteShowsWithIt) {
    DisplayMovieScreen screen;
    // Rows of 4 pixels, 6 bytes apart: the two bytes past each row are not the picture.
    const std::vector<uint8_t> frame = {1, 2, 3, 4, 99, 99, 5, 6, 7, 8, 99, 99, 9, 1, 2, 3, 99, 99};
    // Starting the display has already added to the presenter's history, so the test compares
    // against counts taken here and not against zero.
    const int shows = presenter_->GetShowCount();
    const size_t colourChanges = presenter_->ColourHistory().size();

    // The palette is only held until the next frame, so the two checks after it expect neither a
    // show nor a colour change.
    screen.SetMoviePalette(MoviePalette());
    EXPECT_EQ(presenter_->GetShowCount(), shows) << "the old frame never shows in the new colours";
    EXPECT_EQ(presenter_->ColourHistory().size(), colourChanges);

    // The arguments after the data are the row pitch in bytes, the width, the height and then the
    // place.
    screen.ShowMovieFrame(frame.data(), 6, 4, 3, 100, 50);
    const std::vector<std::string> expected = {"......", ".1234.", ".5678.", ".9123.", "......"};
    // The compared area is one pixel larger than the frame on each side, so a stray write shows
    // up. A padding byte of 99 would appear as '#'.
    EXPECT_EQ(Rows(GetPrimary(), 99, 49, 105, 54), expected);
    EXPECT_EQ(presenter_->GetShowCount(), shows + 1);
    EXPECT_EQ(presenter_->ShownPixel(100, 50), Shown(1, 254, 7));
    EXPECT_EQ(presenter_->ShownPixel(103, 52), Shown(3, 252, 7));
    EXPECT_EQ(presenter_->ShownPixel(0, 0), Shown(0, 255, 7)) << "the whole screen in the new colours";

    // The next frame without a palette: only its own area is shown again.
    const std::vector<uint8_t> next(12, 9);
    // Here the pitch equals the width, so the 12 bytes have no padding.
    screen.ShowMovieFrame(next.data(), 4, 4, 3, 100, 50);
    // One colour change for two frames: the pending palette is used up by the first and not set
    // again by the second.
    EXPECT_EQ(presenter_->ColourHistory().size(), colourChanges + 1);
    // The presenter keeps the areas of the latest show only. The right and bottom are exclusive:
    // 100 + 4 and 50 + 3.
    ASSERT_EQ(presenter_->ShownAreas().size(), 1u);
    const platform::ScreenArea area = presenter_->ShownAreas()[0];
    EXPECT_EQ(std::vector<int32_t>({area.left, area.top, area.right, area.bottom}),
              std::vector<int32_t>({100, 50, 104, 53}));
    EXPECT_EQ(presenter_->ShownPixel(101, 51), Shown(9, 246, 7));
}

// A frame that doesn't fit is refused whole, not clipped. At x 638 a width of 4 would end at 642,
// past 640; at y 478 a height of 3 would end at 481, past 480.
TEST_F(DisplayMovieScreenTest, FrameThatDoesNotFitTheScreenIsRefused) {
    struct Case {
        const char* what;
        int width, height, x, y;
    };
    const Case cases[] = {
        {"past the right edge", 4, 3, 638, 0},
        {"above the top", 4, 3, 0, -1},
        {"past the bottom", 4, 3, 0, 478},
        {"no pixels", 0, 3, 10, 10},
    };
    DisplayMovieScreen screen;
    const std::vector<uint8_t> frame(12, 5);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        ClearRecentReports();
        const int shows = presenter_->GetShowCount();
        screen.ShowMovieFrame(frame.data(), 4, test.width, test.height, test.x, test.y);
        // Each refusal makes exactly one report and shows nothing. The two corners read below are
        // where the right edge and bottom cases would have left pixels.
        EXPECT_EQ(RecentReports().size(), 1u);
        EXPECT_EQ(presenter_->GetShowCount(), shows);
        EXPECT_EQ(Rows(GetPrimary(), 636, 0, 640, 3), std::vector<std::string>(3, "...."));
        EXPECT_EQ(Rows(GetPrimary(), 0, 477, 4, 480), std::vector<std::string>(3, "...."));
    }
}

TEST_F(DisplayMovieScreenTest, ClearScreenBlacksTheWholeScreenAtOnce) {
    DisplayMovieScreen screen;
    // Fills the whole primary, so the far corner checked below proves that the clear reaches
    // beyond the 2 by 2 movie frame.
    GetPrimary().FillRect(nullptr, 5);
    screen.SetMoviePalette(MoviePalette());
    const std::vector<uint8_t> frame(4, 3);
    screen.ShowMovieFrame(frame.data(), 2, 2, 2, 0, 0);
    screen.ClearScreen();
    EXPECT_EQ(Rows(GetPrimary(), 0, 0, 3, 2), std::vector<std::string>(2, "..."));
    EXPECT_EQ(Rows(GetPrimary(), 637, 478, 640, 480), std::vector<std::string>(2, "..."));
    // No ShowScreen call comes before this, so ClearScreen has to show the result itself. Cleared
    // pixels have index 0, whose colour depends on the palette in use.
    EXPECT_EQ(presenter_->ShownPixel(639, 479), Shown(0, 255, 7)) << "index 0 of the movie's palette";
    EXPECT_EQ(presenter_->ShownPixel(1, 1), Shown(0, 255, 7));
}

using MovieScreenAppTest = AppFixture;

TEST_F(MovieScreenAppTest, AfterTheMovieTheOpenScreenGetsItsPaletteAndPictureBack) {
    DisplayMovieScreen screen;
    // No screen open: nothing to draw.
    screen.RedrawCurrentScreen();
    // With no screen open the redraw has to return quietly and leave nothing marked as dirty.
    EXPECT_TRUE(app_->GetDirtyList().IsEmpty());

    Gxpal palette;
    palette.SetColor(1, 10, 20, 30);
    app_->SetScreen(ScreenId::Start, false);
    Window* window = app_->GetScreenWindow();
    ASSERT_NE(window, nullptr);
    window->SetPalette(&palette, true);
    // This pass copies the newly opened window and empties the dirty list, so a dirty rectangle
    // found at the end can only come from the redraw.
    app_->RunOnce();
    ASSERT_TRUE(app_->GetDirtyList().IsEmpty());

    screen.SetMoviePalette(MoviePalette());
    const std::vector<uint8_t> frame(4, 1);
    screen.ShowMovieFrame(frame.data(), 2, 2, 2, 0, 0);
    // GetPaletteColor has red in the lowest byte and blue in the third, the reverse of Shown.
    // Checking the movie's colour first proves that there is something to restore.
    ASSERT_EQ(GetPaletteColor(1), 1u | 254u << 8 | 7u << 16);
    screen.ClearScreen();
    screen.RedrawCurrentScreen();
    EXPECT_EQ(GetPaletteColor(1), 10u | 20u << 8 | 30u << 16);
    EXPECT_TRUE(Appl::IsRectDirty(window->GetFrameRect())) << "the whole window is copied again";
    app_->CloseScreen();
}

}  // namespace
