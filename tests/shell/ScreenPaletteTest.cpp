/*
 * Drives the palette fades against a recording presenter and the null clock. A fade starts from
 * the current screen palette and hands the presenter one complete set of colours per step, so the
 * tests note the history length first and read the new entries from there. The palette is shared
 * by free functions, which is why the test without a display resets it before use.
 */
#include "draw/ScreenPalette.h"

#include <gtest/gtest.h>

#include "DisplayFixture.h"
#include "foundation/Gxpal.h"
#include "platform/null/NullServices.h"

namespace {

using ScreenPaletteTest = DisplayFixture;

// A component can be at most 255 away, and 255 / 5 = 51, so 52 steps are enough for every start
// and target.
TEST_F(ScreenPaletteTest, FadesTakeFiftyTwoPacedStepsOfAtMostFiveAndEndOnTheTarget) {
    platform::NullServices* clock = platform::InstalledNullServices();
    ASSERT_NE(clock, nullptr);
    Gxpal target;
    target.SetColor(9, 3, 128, 255);
    target.SetColor(200, 255, 255, 255);
    PaletteEntries start = GetScreenPalette();
    start[9] = {3, 3, 3, 5};
    start[200] = {0, 0, 0, 5};
    SetPaletteEntries(start);
    // Taken after the start palette is set, so that only the fade's own steps are counted.
    const size_t before = presenter_->ColourHistory().size();
    const int blanksBefore = presenter_->GetVerticalBlankCount();
    const uint32_t startMs = clock->Milliseconds();

    FadeToPalette(target);

    const auto& history = presenter_->ColourHistory();
    ASSERT_EQ(history.size() - before, 52u);
    EXPECT_EQ(presenter_->GetVerticalBlankCount() - blanksBefore, 52);
    // 52 steps in at least 520 ms means 10 ms or more per step on average.
    EXPECT_GE(clock->Milliseconds() - startMs, 520u);
    // Step by step: no component moves more than 5.
    EXPECT_EQ(history[before].at(200).red, 5);
    // Entry 9 starts at 3 throughout: after one step green is 3 + 5 = 8, red is already on its
    // target, and after two steps blue is 13.
    EXPECT_EQ(history[before].at(9).green, 8);
    EXPECT_EQ(history[before].at(9).red, 3);
    EXPECT_EQ(history[before + 1].at(9).blue, 13);
    // The last step lands on the target, 255 included.
    EXPECT_EQ(history.back().at(9).green, 128);
    EXPECT_EQ(history.back().at(9).blue, 255);
    EXPECT_EQ(history.back().at(200).red, 255);
    // Red is in the low byte, green in the next and blue above it.
    EXPECT_EQ(GetPaletteColor(9), 3u | 128u << 8 | 255u << 16);
    // Flags stay as they were.
    EXPECT_EQ(GetScreenPalette()[0].flags, 0);
    EXPECT_EQ(GetScreenPalette()[9].flags, 5);
}

// A component closer to its target than 5 must land on it: red 3 goes to 0 and may not wrap below
// it, while green 250 goes to 245 and needs 50 steps.
TEST_F(ScreenPaletteTest, FadeToBlackTakesSmallComponentsToZeroAtOnce) {
    PaletteEntries start = GetScreenPalette();
    start[4] = {3, 250, 0, 5};
    SetPaletteEntries(start);
    const size_t before = presenter_->ColourHistory().size();
    FadeToBlack();
    const auto& history = presenter_->ColourHistory();
    ASSERT_EQ(history.size() - before, 52u);
    EXPECT_EQ(history[before].at(4).red, 0);
    EXPECT_EQ(history[before].at(4).green, 245);
    EXPECT_EQ(history.back().at(4).green, 0);

    FadeToWhite();
    EXPECT_EQ(GetPaletteColor(4), 0xFFFFFFu);
    EXPECT_EQ(GetPaletteColor(0), 0xFFFFFFu);
}

// A fade does not end early when no colour differs, so it takes the same number of steps whatever
// the palettes are.
TEST_F(ScreenPaletteTest, AFadeToTheSamePaletteSetsItFiftyTwoTimes) {
    Gxpal same;
    same.SetColor(10, 40, 50, 60);
    SetScreenPalette(same);
    const size_t before = presenter_->ColourHistory().size();
    FadeToPalette(same);
    const auto& history = presenter_->ColourHistory();
    ASSERT_EQ(history.size() - before, 52u);
    for (size_t i = before; i < history.size(); ++i) {
        EXPECT_EQ(history[i].at(10).green, 50);
    }
}

// Uses plain TEST and not the display fixture: setting and fading must both return and leave the
// colour at 0.
TEST(ScreenPaletteStoppedTest, NothingChangesWithoutADisplay) {
    ResetScreenPalette();
    Gxpal red;
    red.SetColor(3, 255, 0, 0);
    SetScreenPalette(red);
    FadeToPalette(red);
    EXPECT_EQ(GetPaletteColor(3), 0u);
}

}  // namespace
