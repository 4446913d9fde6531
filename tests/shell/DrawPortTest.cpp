/*
 * Checks drawing through a port by comparing the target's pixels as rows of text. A port adds its
 * origin to the coordinates it is given and cuts lines, frames and rectangle fills to its clip,
 * which is itself cut to the target and the screen. Rectangles and lines leave out their right and
 * lower ends. Most tests draw on a fresh canvas, so no case sees the pixels of another.
 */
#include "draw/DrawPort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DisplayFixture.h"
#include "draw/Offscreen.h"

namespace {

// The surface is declared before the port, so it is destroyed after it and the port never outlives
// its target. The size is checked with EXPECT because the ASSERT macros can't be used in a
// constructor.
struct Canvas {
    Offscreen surface;
    DrawPort port;
    explicit Canvas(int32_t width = 12, int32_t height = 12) {
        EXPECT_TRUE(surface.Create(width, height));
        port.SetTarget(&surface);
        // A new port has an empty clip and would draw nothing. The target has to be set first, as
        // the clip is cut to it.
        port.SetClipRect(Rect(0, 0, width, height));
        // The pen and shadow colours appear as '5' and '7' in the rows of text.
        port.SetPenColor(5);
        port.SetShadowColor(7);
    }
};

TEST(DrawPortTest, ANewPortHasAnEmptyClipAndDrawsNothing) {
    Offscreen surface;
    ASSERT_TRUE(surface.Create(4, 4));
    DrawPort port(&surface);
    EXPECT_TRUE(port.GetClipRect().IsEmpty());
    port.SetPenColor(5);
    port.DrawLine(0, 0, 4, 0);
    port.FillRect(Rect(0, 0, 4, 4));
    EXPECT_EQ(Rows(surface, 0, 0, 4, 4), (std::vector<std::string>{"....", "....", "....", "...."}));
}

TEST(DrawPortTest, ClipIsMovedByTheOriginAndCutToThePortAndTheScreen) {
    Offscreen big;
    // Larger than the 640 by 480 screen on purpose, so the cut at 640 and 480 comes from the
    // screen and not from the surface. The last case lies inside this surface but still ends up
    // empty.
    ASSERT_TRUE(big.Create(700, 500));
    struct Case {
        const char* what;
        Point origin;
        Rect rect;
        Rect clip;
    };
    const Case cases[] = {
        {"inside", Point(0, 0), Rect(10, 20, 30, 40), Rect(10, 20, 30, 40)},
        {"moved by the origin", Point(5, 6), Rect(10, 20, 30, 40), Rect(15, 26, 35, 46)},
        {"partly off the screen keeps its on-screen part", Point(0, 0), Rect(-10, 400, 660, 600),
         Rect(0, 400, 640, 480)},
        {"wholly off the screen", Point(0, 0), Rect(650, 0, 690, 10), Rect(0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        DrawPort port(&big);
        port.SetOrigin(c.origin.x, c.origin.y);
        // SetClipRect returns the clip in the target's coordinates, with the origin added: (10,
        // 20, 30, 40) with origin (5, 6) becomes (15, 26, 35, 46).
        EXPECT_EQ(port.SetClipRect(c.rect), c.clip) << c.what;
    }
    Offscreen small;
    ASSERT_TRUE(small.Create(20, 10));
    DrawPort port(&small);
    // Here the surface is smaller than the screen, so its own 20 by 10 is the limit.
    EXPECT_EQ(port.SetClipRect(Rect(-5, -5, 100, 100)), Rect(0, 0, 20, 10));
}

// The direction doesn't change which end is left out: from 10 to 2 draws columns 2 to 9. On the
// shallow diagonal the row is x * 3 / 10 rounded down, so columns 0 to 3 are in row 0, 4 to 6 in
// row 1 and 7 to 9 in row 2. Clipping must not shift these steps, so the clipped line has the same
// pixels as the full one.
TEST(DrawPortTest, LinesLeaveOutTheirEndAndStopAtTheClip) {
    struct Case {
        const char* what;
        Rect clip;
        Point from;
        Point to;
        std::vector<std::string> rows;  // the top-left 12 x 4
    };
    const Case cases[] = {
        {"a line of 10 pixels", Rect(0, 0, 12, 12), Point(0, 0), Point(10, 0),
         {"5555555555..", "............", "............", "............"}},
        {"drawn right to left: the left end is drawn", Rect(0, 0, 12, 12), Point(10, 1), Point(2, 1),
         {"............", "..55555555..", "............", "............"}},
        {"horizontal, cut at the clip", Rect(3, 0, 6, 12), Point(0, 0), Point(10, 0),
         {"...555......", "............", "............", "............"}},
        {"vertical downwards: the lower end is left out", Rect(0, 0, 12, 12), Point(1, 0), Point(1, 3),
         {".5..........", ".5..........", ".5..........", "............"}},
        {"vertical upwards: still the lower end is left out", Rect(0, 0, 12, 12), Point(1, 3), Point(1, 0),
         {".5..........", ".5..........", ".5..........", "............"}},
        {"shallow diagonal", Rect(0, 0, 12, 12), Point(0, 0), Point(10, 3),
         {"5555........", "....555.....", ".......555..", "............"}},
        {"steep diagonal", Rect(0, 0, 12, 12), Point(0, 0), Point(2, 4),
         {"5...........", "5...........", ".5..........", ".5.........."}},
        {"from inside to far outside stops at the clip edge", Rect(0, 0, 6, 12), Point(0, 0), Point(1000, 300),
         {"5555........", "....55......", "............", "............"}},
        {"from outside into the clip starts at its first pixel inside", Rect(4, 0, 12, 12), Point(0, 0),
         Point(10, 3), {"............", "....555.....", ".......555..", "............"}},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        // Replaces the full clip that the canvas set up.
        canvas.port.SetClipRect(c.clip);
        canvas.port.DrawLinePoints(c.from, c.to);
        EXPECT_EQ(Rows(canvas.surface, 0, 0, 12, 4), c.rows) << c.what;
        // The pen ends at the requested point even when the clip stopped the drawing earlier, as
        // at (1000, 300), so a following line starts from there.
        EXPECT_EQ(canvas.port.GetPenPosition(), c.to) << c.what;
    }
}

TEST(DrawPortTest, FramesDrawTheirEdgesInsideTheRectangle) {
    Canvas flat;
    // The right and bottom are exclusive: (1, 1, 5, 4) draws in columns 1 to 4 and rows 1 to 3.
    flat.port.FrameRect(Rect(1, 1, 5, 4));
    EXPECT_EQ(Rows(flat.surface, 0, 0, 6, 5),
              (std::vector<std::string>{"......", ".5555.", ".5..5.", ".5555.", "......"}));

    // Pen colour 5 top and left, shadow 7 bottom and right; the bottom-right corner stays empty.
    Canvas raised;
    // The top edge stops at column 7, leaving column 8 empty before the shadow in column 9. The
    // shadow runs down rows 0 to 8 and along the bottom in columns 0 to 8.
    raised.port.FrameRect3D(Rect(0, 0, 10, 10));
    EXPECT_EQ(Rows(raised.surface, 0, 0, 11, 11),
              (std::vector<std::string>{
                  "55555555.7.", "5........7.", "5........7.", "5........7.", "5........7.",
                  "5........7.", "5........7.", "5........7.", "5........7.", "777777777..",
                  "..........."}));
    // The shadow edges are drawn in another colour, but the caller's pen colour must be the same
    // afterwards.
    EXPECT_EQ(raised.port.GetPenColor(), 5);

    // The frame moves with the origin and stays inside the clip.
    Canvas clipped;
    // With the origin set first, the clip (0, 0, 3, 3) becomes (2, 2, 5, 5). The frame's right and
    // bottom edges would fall in column and row 7, so only the start of the top and left edges
    // remains.
    clipped.port.SetOrigin(2, 2);
    clipped.port.SetClipRect(Rect(0, 0, 3, 3));
    clipped.port.FrameRect3D(Rect(0, 0, 6, 6));
    EXPECT_EQ(Rows(clipped.surface, 0, 0, 9, 9),
              (std::vector<std::string>{".........", ".........", "..555....", "..5......", "..5......",
                                        ".........", ".........", ".........", "........."}));
}

TEST(DrawPortTest, FillsTakeTheOriginAndTheClip) {
    Canvas canvas(6, 4);
    // The clip becomes (1, 1, 4, 3) and the filled rectangle (0, 0, 11, 11), which leaves 3 by 2
    // pixels.
    canvas.port.SetOrigin(1, 1);
    canvas.port.SetClipRect(Rect(0, 0, 3, 2));
    canvas.port.FillRect(Rect(-1, -1, 10, 10));
    EXPECT_EQ(Rows(canvas.surface, 0, 0, 6, 4), (std::vector<std::string>{"......", ".555..", ".555..", "......"}));
    canvas.port.SetPenColor(2);
    // FillTarget takes no notice of the origin or the clip: all 24 pixels change, though the clip
    // still allows only 6.
    canvas.port.FillTarget();
    EXPECT_EQ(Rows(canvas.surface, 0, 0, 6, 4), (std::vector<std::string>{"222222", "222222", "222222", "222222"}));
}

TEST(DrawPortTest, TextAttributesSetTheShadowColourOnlyWithTheShadowBit) {
    Canvas canvas;
    // Style 1 lacks the shadow bit, so the 40 is ignored and the canvas's 7 stays. Style 5 is 4 +
    // 1, and the added 4 is what makes the same 40 take effect. The pen colour is set in both
    // cases.
    canvas.port.SetTextAttributes(1, 18, 40);
    EXPECT_EQ(canvas.port.GetPenColor(), 18);
    EXPECT_EQ(canvas.port.GetShadowColor(), 7);
    canvas.port.SetTextAttributes(5, 22, 40);
    EXPECT_EQ(canvas.port.GetTextStyle(), 5);
    EXPECT_EQ(canvas.port.GetShadowColor(), 40);
}

}  // namespace
