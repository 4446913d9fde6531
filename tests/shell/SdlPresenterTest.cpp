// Where the 640 x 480 screen lies in the game window, and its scaling: by the largest whole
// factor and centred (the default), or stretched smoothly as far as the shape allows.
#include "platform/sdl/SdlPresenter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using platform::ScreenLayout;

TEST(SdlPresenterTest, TheScreenIsScaledByTheLargestWholeFactorAndCentred) {
    const struct {
        int32_t windowWidth, windowHeight;
        bool smooth;
        int32_t scale, left, top, width, height;
    } cases[] = {
        {1920, 1080, false, 2, 320, 60, 1280, 960},   // not 2.25: every pixel 2 x 2
        {640, 480, false, 1, 0, 0, 640, 480},
        {1366, 768, false, 1, 363, 144, 640, 480},
        {2560, 1440, false, 3, 320, 0, 1920, 1440},
        {3840, 2160, false, 4, 640, 120, 2560, 1920},
        {1920, 1080, true, 2, 240, 0, 1440, 1080},    // smooth: as far as the height allows
        {600, 400, false, 1, 33, 0, 533, 400},        // smaller than the screen: stretched down
    };
    for (const auto& c : cases) {
        const ScreenLayout layout = ScreenLayout::Of(c.windowWidth, c.windowHeight, 640, 480, c.smooth);
        const std::vector<int32_t> got{layout.scale, layout.left, layout.top, layout.width, layout.height};
        const std::vector<int32_t> want{c.scale, c.left, c.top, c.width, c.height};
        EXPECT_EQ(got, want) << c.windowWidth << " x " << c.windowHeight << (c.smooth ? " smooth" : "");
    }
}

TEST(SdlPresenterTest, WindowPointsMapToTheScreenAndTheBarsAreOutsideIt) {
    const ScreenLayout layout = ScreenLayout::Of(1920, 1080, 640, 480, false);
    const struct {
        int32_t windowX, windowY;
        bool inside;
        int32_t x, y;
    } cases[] = {
        {320, 60, true, 0, 0},       {321, 61, true, 0, 0},   {322, 62, true, 1, 1},
        {1599, 1019, true, 639, 479}, {319, 60, false, 0, 0}, {100, 500, false, 0, 220},
        {1700, 1079, false, 639, 479}, {960, 0, false, 320, 0},
    };
    for (const auto& c : cases) {
        int32_t x = -1;
        int32_t y = -1;
        EXPECT_EQ(layout.ToScreen(c.windowX, c.windowY, 640, 480, x, y), c.inside) << c.windowX << "," << c.windowY;
        EXPECT_EQ(x, c.x) << c.windowX << "," << c.windowY;
        EXPECT_EQ(y, c.y) << c.windowX << "," << c.windowY;
    }
}

TEST(SdlPresenterTest, AWholeFactorMakesEveryPixelASquareBlock) {
    // A 2 x 2 area out of a 3-wide picture, scaled by 3 into a 7-wide surface at (0, 0).
    const uint32_t picture[] = {1, 2, 9, 3, 4, 9};
    std::vector<uint32_t> out(7 * 6, 0);
    platform::ScaleArea(picture, 3, 2, 2, 3, out.data(), 7);
    const std::vector<uint32_t> want = {
        1, 1, 1, 2, 2, 2, 0,  //
        1, 1, 1, 2, 2, 2, 0,  //
        1, 1, 1, 2, 2, 2, 0,  //
        3, 3, 3, 4, 4, 4, 0,  //
        3, 3, 3, 4, 4, 4, 0,  //
        3, 3, 3, 4, 4, 4, 0,  //
    };
    EXPECT_EQ(out, want);
}

}  // namespace
