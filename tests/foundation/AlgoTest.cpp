/*
 * Checks LowerBound on a small sorted array, against std::lower_bound over runs of equal values,
 * and on a range whose ends are swapped.
 */
#include "foundation/Algo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "foundation/Report.h"

namespace {

TEST(AlgoTest, LowerBoundFindsFirstElementNotLessThanKey) {
    int ids[] = {2, 5, 9};
    int* last = ids + 3;
    struct Case {
        int key;
        int index;
    };
    // Key 6 falls between 5 and 9 and gives index 2; key 10 exceeds them all and gives 3, the end.
    for (Case c : {Case{5, 1}, Case{6, 2}, Case{10, 3}, Case{1, 0}, Case{2, 0}, Case{9, 2}}) {
        EXPECT_EQ(LowerBound(ids, last, c.key) - ids, c.index) << c.key;
    }
    EXPECT_EQ(LowerBound(ids, ids, 5), ids);
}

TEST(AlgoTest, LowerBoundAgreesWithTheStandardSearchOverRuns) {
    // Repeated values matter: a search stopping at any equal element would miss the first of a
    // run.
    std::vector<int> values = {1, 1, 3, 3, 3, 4, 8, 8, 10, 10, 10, 10, 15};
    for (int key = 0; key <= 16; ++key) {
        for (size_t length = 0; length <= values.size(); ++length) {
            int* first = values.data();
            EXPECT_EQ(LowerBound(first, first + length, key), std::lower_bound(first, first + length, key))
                << key << "," << length;
        }
    }
}

TEST(AlgoTest, ReversedRangeAssertsAndFindsNothing) {
    ClearRecentReports();
    int ids[] = {2, 5, 9};
    // The answer is the second argument, as for an empty range.
    EXPECT_EQ(LowerBound(ids + 2, ids, 5), ids);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
}

}  // namespace
