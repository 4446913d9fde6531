/*
 * Checks to the pixel where AlignPoint moves an anchor for a picture's size and alignment code,
 * and which pixels and port colours DrawBevelBox leaves behind.
 */
#include "draw/DrawingUtilities.h"

#include <gtest/gtest.h>

#include <vector>

#include "DisplayFixture.h"
#include "draw/DrawPort.h"
#include "draw/Offscreen.h"

namespace {

TEST(DrawingUtilitiesTest, AlignmentCodesPlaceAPictureAroundItsAnchor) {
    struct Case {
        int code;
        int32_t x;
        int32_t y;
    };
    // A 20 x 10 picture anchored at (100, 100); 21 x 11 shows integer halves.
    const Case cases[] = {
        {0, 100, 100}, {1, 100, 95}, {2, 100, 100}, {3, 100, 90},  {4, 90, 100},
        {5, 90, 95},   {8, 100, 100}, {12, 80, 100}, {15, 80, 90}, {16, 100, 100},
        {-1, 100, 100},
    };
    for (const Case& c : cases) {
        int32_t x = 100;
        int32_t y = 100;
        // In codes 0 to 15 the low two bits move y and the next two x: 1 or 4 by half the size, 3
        // or 12 by all of it, so 15 gives 80, 90.
        AlignPoint(c.code, 20, 10, x, y);
        EXPECT_EQ(x, c.x) << c.code;
        EXPECT_EQ(y, c.y) << c.code;
    }
    int32_t x = 100;
    int32_t y = 100;
    AlignPoint(5, 21, 11, x, y);
    EXPECT_EQ(x, 90);
    EXPECT_EQ(y, 95);
}

TEST(DrawingUtilitiesTest, BevelBoxesFrameAndFillAndKeepTheirColours) {
    Offscreen surface;
    ASSERT_TRUE(surface.Create(6, 6));
    DrawPort port(&surface);
    port.SetClipRect(Rect(0, 0, 6, 6));
    DrawBevelBox(port, Rect(0, 0, 5, 5), 2, 4, 7);
    // The box is 5 pixels wide on a 6 pixel surface, so the last row and column must stay empty.
    EXPECT_EQ(Rows(surface, 0, 0, 6, 6),
              (std::vector<std::string>{"444.7.", "42227.", "42227.", "42227.", "7777..", "......"}));
    EXPECT_EQ(port.GetPenColor(), 2);
    EXPECT_EQ(port.GetShadowColor(), 7);
}

}  // namespace
