/*
 * Checks a Skiplist against a std::set over a long pseudo-random run, then with extreme keys,
 * refused inserts and an emptied list. The list takes ownership of its nodes through unique_ptr,
 * and CountedNode keeps gAlive equal to the number of nodes alive. That counter is shared, so a
 * test that reads it sets it to zero first.
 */
#include "foundation/Skiplist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "foundation/Report.h"

namespace {

// Counts its living nodes, so the tests see every node deleted exactly once.
int gAlive = 0;

class CountedNode : public SkipNode {
public:
    explicit CountedNode(int32_t key) : SkipNode(key) { ++gAlive; }
    ~CountedNode() override { --gAlive; }
};

std::vector<int32_t> Keys(const Skiplist& list) {
    std::vector<int32_t> keys;
    for (SkipNode* node = list.GetFirst(); node; node = list.GetNext(node)) keys.push_back(node->GetKey());
    return keys;
}

}  // namespace

TEST(SkiplistTest, KeepsKeysInOrderAgainstAReferenceSet) {
    gAlive = 0;
    {
        Skiplist list;
        std::set<int32_t> reference;
        // A fixed seed makes a failing run repeat exactly. The state is unsigned, so the
        // multiplication wraps without undefined behaviour.
        uint32_t state = 12345;
        auto next = [&] {
            state = state * 1103515245u + 12345u;
            // The lowest bits of such a generator repeat quickly, so they are shifted out. The
            // result lies between -250 and 249.
            return static_cast<int32_t>((state >> 8) % 500) - 250;
        };
        for (int step = 0; step < 3000; ++step) {
            int32_t key = next();
            // Each third step removes a key that may be absent, and both containers must then
            // agree that nothing was removed. Keys already present are not inserted, because the
            // list reports duplicates.
            if (step % 3 == 2) {
                EXPECT_EQ(list.Remove(key), reference.erase(key) == 1) << key;
            } else if (!reference.count(key)) {
                reference.insert(key);
                list.Insert(std::make_unique<CountedNode>(key));
            }
        }
        EXPECT_EQ(Keys(list), std::vector<int32_t>(reference.begin(), reference.end()));
        EXPECT_EQ(list.GetCount(), static_cast<int32_t>(reference.size()));
        EXPECT_EQ(gAlive, static_cast<int>(reference.size()));
        // Goes ten keys beyond the generated range on both sides, so misses before the first and
        // after the last node are covered too.
        for (int32_t key = -260; key < 260; ++key) {
            SkipNode* found = list.Find(key);
            EXPECT_EQ(found != nullptr, reference.count(key) == 1) << key;
            if (found) {
                EXPECT_EQ(found->GetKey(), key);
            }
        }
        // Lookups would still be right if the upper levels never grew, so the level is checked
        // separately.
        EXPECT_GE(list.GetLevel(), 2);
        EXPECT_LE(list.GetLevel(), Skiplist::kMaxLevel);
    }
    EXPECT_EQ(gAlive, 0);
}

TEST(SkiplistTest, ExtremeKeysAreOrdinaryKeys) {
    Skiplist list;
    // The ends of the int32_t range must not double as end marks inside the list.
    list.Insert(std::make_unique<SkipNode>(INT32_MAX));
    list.Insert(std::make_unique<SkipNode>(INT32_MIN));
    list.Insert(std::make_unique<SkipNode>(0));
    EXPECT_EQ(Keys(list), (std::vector<int32_t>{INT32_MIN, 0, INT32_MAX}));
    ASSERT_NE(list.Find(INT32_MAX), nullptr);
    EXPECT_TRUE(list.Remove(INT32_MAX));
    EXPECT_EQ(list.Find(INT32_MAX), nullptr);
}

TEST(SkiplistTest, DuplicateOrNullInsertIsReportedAndDropped) {
    ClearRecentReports();
    gAlive = 0;
    Skiplist list;
    EXPECT_EQ(list.Insert(std::make_unique<CountedNode>(5)), 1);
    EXPECT_EQ(list.Insert(std::make_unique<CountedNode>(5)), 1);
    EXPECT_EQ(list.Insert(nullptr), 1);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 2);
    // The refused duplicate was destroyed, and only the first node is left.
    EXPECT_EQ(gAlive, 1);
}

TEST(SkiplistTest, EmptyAndClearedListsFindNothing) {
    gAlive = 0;
    Skiplist list;
    EXPECT_EQ(list.Find(3), nullptr);
    EXPECT_FALSE(list.Remove(3));
    for (int32_t key : {3, 1, 2}) list.Insert(std::make_unique<CountedNode>(key));
    list.Clear();
    EXPECT_EQ(gAlive, 0);
    EXPECT_EQ(list.GetLevel(), 0);
    EXPECT_EQ(list.Find(2), nullptr);
    // A cleared list must be usable again, and removing its last node brings the level back to 0.
    EXPECT_EQ(list.Insert(std::make_unique<CountedNode>(2)), 1);
    EXPECT_TRUE(list.Remove(2));
    EXPECT_EQ(list.GetLevel(), 0);
}
