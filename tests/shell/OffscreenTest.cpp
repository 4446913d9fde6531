/*
 * Checks pixel copies, fills and port drawing on small surfaces by comparing the whole result with
 * rows of text, one character a pixel. A dot stands for a pixel left untouched, so writing too
 * much fails as surely as writing too little. Rectangles are left, top, right, bottom, with the
 * right and bottom edges outside. Refused operations are checked through the recent reports, a
 * list shared by the tests, which is why it is cleared just before each counted step.
 */
#include "draw/Offscreen.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "DisplayFixture.h"
#include "foundation/Report.h"
#include "draw/DrawPort.h"

namespace {

// A 4 x 3 source: 1 2 3 4 / 5 6 7 8 / 9 9 9 9, with 9 the colour key where a case asks for it.
void PaintSource(Offscreen& source) {
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_TRUE(source.Create(4, 3));
    PixelBuffer pixels = source.GetSurface();
    // The lone 5 among the 9s of the last row shows that a keyed copy decides pixel by pixel, not
    // by whole rows.
    const uint8_t values[3][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 5, 9, 9}};
    // Rows lie pitch bytes apart, which need not equal the width.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) pixels.base[y * pixels.pitch + x] = values[y][x];
}

TEST(OffscreenTest, CopiesAreCutAtEveryEdgeAndSkipTheKeyWhenKeyed) {
    struct Case {
        const char* what;
        std::optional<Rect> destination;
        std::optional<Rect> source;
        bool keyed;
        std::vector<std::string> rows;  // the 6 x 5 target after the copy
    };
    // For the left and top cut, two columns and one row of the source fall outside, so source
    // pixel (2, 1), a 7, lands at (0, 0). The source rectangle (2, 1, 6, 4) is cut to (2, 1, 4,
    // 3), which gives the same four pixels.
    const Case cases[] = {
        {"whole source at the position (1, 1)", std::nullopt, std::nullopt, false,
         {"......", ".1234.", ".5678.", ".9599.", "......"}},
        {"keyed: index 9 leaves the target alone", std::nullopt, std::nullopt, true,
         {"......", ".1234.", ".5678.", "..5...", "......"}},
        {"cut at the left and top edges", Rect(-2, -1, 2, 2), std::nullopt, false,
         {"78....", "99....", "......", "......", "......"}},
        {"cut at the right and bottom edges", Rect(4, 3, 8, 6), std::nullopt, false,
         {"......", "......", "......", "....12", "....56"}},
        {"a source rectangle reaching outside the source", Rect(0, 0, 6, 5), Rect(2, 1, 6, 4), false,
         {"78....", "99....", "......", "......", "......"}},
        {"the smaller of source and destination", Rect(0, 0, 2, 1), Rect(0, 0, 4, 3), false,
         {"12....", "......", "......", "......", "......"}},
        {"an empty destination", Rect(3, 3, 3, 5), std::nullopt, false,
         {"......", "......", "......", "......", "......"}},
        {"wholly outside", Rect(6, 0, 10, 3), std::nullopt, false,
         {"......", "......", "......", "......", "......"}},
    };
    for (const Case& c : cases) {
        Offscreen source;
        PaintSource(source);
        // The position counts only where the case gives no destination.
        source.SetPosition(1, 1);
        // The key is set in the unkeyed cases too, so their copied 9s show that the flag, not the
        // key alone, turns skipping on.
        source.SetColorKey(9);
        Offscreen target;
        ASSERT_TRUE(target.Create(6, 5));
        // An absent rectangle becomes a null pointer, which means the source's position or the
        // whole source.
        source.CopyToOffscreen(target, c.destination ? &*c.destination : nullptr,
                               c.source ? &*c.source : nullptr, c.keyed);
        EXPECT_EQ(Rows(target, 0, 0, 6, 5), c.rows) << c.what;
    }
}

TEST(OffscreenTest, FillsAreCutToTheSurfaceAndEmptyRectanglesDoNothing) {
    struct Case {
        const char* what;
        std::optional<Rect> rect;
        std::vector<std::string> rows;
    };
    // The fill (-5, 2, 2, 9) keeps only columns 0 and 1 of row 2. An inverted rectangle counts as
    // empty; its corners are not swapped.
    const Case cases[] = {
        {"none fills the whole surface", std::nullopt, {"3333", "3333", "3333"}},
        {"inside", Rect(1, 1, 3, 2), {"....", ".33.", "...."}},
        {"over the left and bottom edges", Rect(-5, 2, 2, 9), {"....", "....", "33.."}},
        {"empty", Rect(2, 0, 2, 3), {"....", "....", "...."}},
        {"inverted", Rect(3, 2, 1, 0), {"....", "....", "...."}},
    };
    for (const Case& c : cases) {
        Offscreen surface;
        ASSERT_TRUE(surface.Create(4, 3));
        surface.FillRect(c.rect ? &*c.rect : nullptr, 3);
        EXPECT_EQ(Rows(surface, 0, 0, 4, 3), c.rows) << c.what;
    }
}

TEST(OffscreenTest, CopyWithinOneSurfaceMovesOverlappingPixelsIntact) {
    Offscreen surface;
    PaintSource(surface);
    const Rect from(0, 0, 3, 2);
    const Rect down(1, 1, 4, 3);
    // Source and target share row 1. A plain copy from the top down would overwrite 567 before
    // reading it and end with 9512 instead of 9567.
    surface.CopyToOffscreen(surface, &down, &from, false);
    EXPECT_EQ(Rows(surface, 0, 0, 4, 3), (std::vector<std::string>{"1234", "5123", "9567"}));
}

TEST(OffscreenTest, CopyIntoAPortTakesItsOriginAndClip) {
    Offscreen source;
    PaintSource(source);
    Offscreen target;
    ASSERT_TRUE(target.Create(8, 6));
    DrawPort port(&target);
    port.SetOrigin(2, 1);
    port.SetClipRect(Rect(0, 0, 3, 2));  // target (2, 1) to (5, 3)
    const Rect destination(1, 0, 5, 3);   // target (3, 1) to (7, 4)
    // The clip and the destination, both moved by the origin, meet in (3, 1) to (5, 3), so just
    // the first two columns and rows of the source arrive.
    source.DrawToPort(port, &destination, nullptr, false);
    EXPECT_EQ(Rows(target, 0, 0, 8, 6),
              (std::vector<std::string>{"........", "...12...", "...56...", "........", "........", "........"}));
}

TEST(OffscreenTest, SurfacesThatCannotBeMadeOrAreGoneDrawNothingAndAreReported) {
    ClearRecentReports();
    Offscreen tooBig;
    EXPECT_FALSE(tooBig.Create(5000, 10));
    EXPECT_FALSE(tooBig.HasSurface());
    // The requested width is kept though no surface was made, so a width does not prove that there
    // are pixels.
    EXPECT_EQ(tooBig.GetWidth(), 5000);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);

    Offscreen source;
    PaintSource(source);
    ClearRecentReports();
    source.CopyToOffscreen(tooBig, nullptr, nullptr, false);
    tooBig.FillRect(nullptr, 4);
    // One report for the copy and one for the fill.
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 2);

    // A keyed copy without a key is refused rather than copied unkeyed.
    Offscreen target;
    ASSERT_TRUE(target.Create(4, 3));
    ClearRecentReports();
    source.CopyToOffscreen(target, nullptr, nullptr, true);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
    EXPECT_EQ(Rows(target, 0, 0, 4, 3), (std::vector<std::string>{"....", "....", "...."}));

    // Drawing lines into a released surface locks nothing and writes nothing.
    target.ReleaseSurface();
    DrawPort port(&target);
    port.SetClipRect(Rect(0, 0, 4, 3));
    ClearRecentReports();
    port.DrawLine(0, 0, 4, 0);
    port.FrameRect3D(Rect(0, 0, 4, 3));
    // One report for each call, although a frame has several edges.
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 2);
}

TEST(OffscreenTest, OffscreensAreCounted) {
    // Counted from the current number, since other offscreens may be alive already.
    const int before = Offscreen::GetLiveCount();
    {
        // The inner block ends both lifetimes before the last check.
        Offscreen one;
        Offscreen two;
        EXPECT_EQ(Offscreen::GetLiveCount(), before + 2);
    }
    EXPECT_EQ(Offscreen::GetLiveCount(), before);
}

}  // namespace
