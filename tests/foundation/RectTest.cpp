/*
 * Checks the arithmetic of Point and Rect on small literal coordinates, then writes both to a
 * MemoryStream and reads them back. Operations that leave no area must give exactly (0, 0, 0, 0),
 * and the three containment calls differ only in how they treat edges. The storage test shares one
 * stream between writing and reading, so it has to seek back to 0 before each pass.
 */
#include "foundation/Rect.h"

#include <gtest/gtest.h>

#include "foundation/FormatException.h"
#include "foundation/MemoryStream.h"

namespace {

TEST(RectTest, IntersectKeepsOverlapOrCollapses) {
    Rect a(0, 0, 10, 10);
    // Takes the larger left and top and the smaller right and bottom: max(0, 5), max(0, -5),
    // min(10, 20), min(10, 6).
    a.Intersect(Rect(5, -5, 20, 6));
    EXPECT_EQ(a, Rect(5, 0, 10, 6));

    Rect b(0, 0, 10, 10);
    b.Intersect(Rect(20, 20, 30, 30));
    EXPECT_EQ(b, Rect(0, 0, 0, 0));

    // Touching edges do not overlap.
    EXPECT_TRUE(Rect(0, 0, 10, 10).IsDisjoint(Rect(10, 0, 20, 10)));
    EXPECT_FALSE(Rect(0, 0, 10, 10).IsDisjoint(Rect(9, 9, 20, 20)));
}

TEST(RectTest, InsetPastTheMiddleCollapses) {
    Rect a(0, 0, 10, 10);
    a.Inset(2, 3);
    EXPECT_EQ(a, Rect(2, 3, 8, 7));
    // The width left is 8 - 2 = 6, so 3 from each side makes left and right meet at 5; zero width
    // already collapses.
    a.Inset(3, 0);
    EXPECT_EQ(a, Rect(0, 0, 0, 0));
}

TEST(RectTest, UnionIncludesEmptyRectangles) {
    Rect a(5, 5, 10, 10);
    // The empty rectangle still counts as the point (0, 0), which pulls left and top from 5 to 0.
    a.Union(Rect(0, 0, 0, 0));
    EXPECT_EQ(a, Rect(0, 0, 10, 10));
}

TEST(RectTest, ContainmentEdges) {
    Rect r(0, 0, 10, 10);
    struct Case {
        Point p;
        bool halfOpen, inclusive, strict;
    } cases[] = {
        {{0, 0}, true, true, false},
        {{10, 10}, false, true, false},
        {{5, 5}, true, true, true},
        {{9, 10}, false, true, false},
        {{-1, 5}, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.ContainsXY(c.p.x, c.p.y), c.halfOpen) << c.p.x << "," << c.p.y;
        EXPECT_EQ(r.ContainsPoint(c.p), c.inclusive) << c.p.x << "," << c.p.y;
        EXPECT_EQ(r.ContainsPointStrict(c.p), c.strict) << c.p.x << "," << c.p.y;
    }
}

TEST(RectTest, SizesAndWithin) {
    Rect r(2, 4, 9, 10);
    EXPECT_EQ(r.GetWidth(), 7);
    EXPECT_EQ(r.GetHeight(), 6);
    // (2 + 9) / 2 is 5.5, and the half is dropped.
    EXPECT_EQ(r.GetCenterX(), 5);
    EXPECT_EQ(r.GetCenterY(), 7);
    EXPECT_TRUE(r.IsWithin(Rect(0, 0, 10, 10)));
    EXPECT_FALSE(Rect(0, 0, 11, 10).IsWithin(Rect(0, 0, 10, 10)));
    EXPECT_TRUE(Rect(3, 3, 3, 9).IsEmpty());
}

TEST(RectTest, PointArithmetic) {
    Point p(3, 4);
    p.Offset(Point(1, 1)).Subtract(Point(10, 0));
    EXPECT_EQ(p, Point(-6, 5));
    EXPECT_TRUE(p.DiffersFrom(Point(-6, 4)));
    p.Clear();
    EXPECT_TRUE(p.Equals(Point()));
}

TEST(RectTest, PointsAndRectanglesAreStoredAsLittleEndianInt32s) {
    MemoryStream stream;
    WriteRect(stream, Rect(-1, 2, 640, 480));
    WritePoint(stream, Point(300, -7));
    // Four integers for the rectangle and two for the point, 4 bytes each.
    EXPECT_EQ(stream.GetSize(), 24);
    stream.Seek(0);
    uint8_t first[4] = {};
    stream.ReadExact(first, 4);
    EXPECT_EQ(first[0], 0xFF);
    EXPECT_EQ(first[3], 0xFF);
    stream.Seek(0);
    Rect rect;
    Point point;
    ReadRect(stream, rect);
    ReadPoint(stream, point);
    EXPECT_EQ(rect, Rect(-1, 2, 640, 480));
    EXPECT_EQ(point, Point(300, -7));
    // A record that ends early is refused.
    EXPECT_THROW(ReadPoint(stream, point), FormatException);
}

}  // namespace
