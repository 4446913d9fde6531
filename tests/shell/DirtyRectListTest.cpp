// The dirty-rectangle list: merging, clipping, empty and off-screen rectangles, coverage.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/Report.h"
#include "draw/DirtyRectList.h"

namespace {

TEST(DirtyRectListTest, OverlappingRectanglesMergeAndDisjointOnesStayNewestFirst) {
    DirtyRectList list;
    list.Add(Rect(0, 0, 10, 10));
    list.Add(Rect(5, 5, 20, 20));
    ASSERT_EQ(list.Rects().size(), 1u);
    // The union also takes in corners that neither rectangle held, such as the one at (15, 0),
    // which the next Add depends on.
    EXPECT_EQ(list.Rects()[0], Rect(0, 0, 20, 20));
    // Overlaps only the union, not either original.
    list.Add(Rect(15, 0, 30, 4));
    ASSERT_EQ(list.Rects().size(), 1u);
    EXPECT_EQ(list.Rects()[0], Rect(0, 0, 30, 20));
    list.Add(Rect(100, 100, 110, 110));
    list.Add(Rect(30, 0, 40, 10));  // touches the first edge to edge: no overlap
    ASSERT_EQ(list.Rects().size(), 3u);
    // The last rectangle added is at index 0, so a walk through the list meets the newest first.
    EXPECT_EQ(list.Rects()[0], Rect(30, 0, 40, 10));
    EXPECT_EQ(list.Rects()[1], Rect(100, 100, 110, 110));
}

TEST(DirtyRectListTest, ClipsToTheScreenIgnoresEmptyAndReportsOffScreen) {
    DirtyRectList list;
    ClearRecentReports();
    // This one has no width, and the next has its right and bottom before its left and top; both
    // count as empty.
    list.Add(Rect(5, 5, 5, 50));
    list.Add(Rect(10, 10, 0, 0));
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0) << "empty rectangles are ignored without a report";
    // Starts at x 700, beyond the 640 pixel width. Unlike an empty rectangle it has an area, so
    // dropping it is reported.
    list.Add(Rect(700, 0, 800, 10));
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
    // Partly off the screen is no error: left -10 becomes 0, bottom 500 becomes 480, and no part
    // outside is kept.
    list.Add(Rect(-10, 470, 20, 500));
    ASSERT_EQ(list.Rects().size(), 1u);
    EXPECT_EQ(list.Rects()[0], Rect(0, 470, 20, 480));
}

TEST(DirtyRectListTest, CoversNeedsOneRectangleHoldingAllOfIt) {
    DirtyRectList list;
    list.Add(Rect(0, 0, 10, 10));
    // Touches the first at x = 10 without overlapping, so the two stay separate. That is what
    // makes the second check below meaningful, as (5, 0, 15, 10) lies within both together but in
    // neither alone.
    list.Add(Rect(10, 0, 20, 10));
    EXPECT_TRUE(list.Covers(Rect(2, 2, 8, 8)));
    EXPECT_FALSE(list.Covers(Rect(5, 0, 15, 10))) << "two rectangles together are not enough";
}

}  // namespace
