/*
 * Exercises memory pools that charge each block against a byte budget, plus the lock counts on
 * blocks and the totals kept across pools. Alloc answers nullptr when the budget refuses, while
 * AllocOrRelease asks the low-memory handler to free something, tries again and then throws. The
 * totals, the budget override, the handler and the reports live outside any one pool, so the
 * fixture resets pools and reports before each test. A block must be unlocked before Free will
 * take it back.
 */
#include "foundation/MemAlloc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "foundation/OutOfMemoryException.h"
#include "foundation/Report.h"

namespace {

class MemAllocTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetMemoryPools();
        ClearRecentReports();
    }
    void TearDown() override { ResetMemoryPools(); }
};

}  // namespace

TEST_F(MemAllocTest, BudgetKeepsOneHundredBytesOfSlack) {
    MemAlloc pool(1000);
    // With a limit of 1000 and 100 bytes kept back, 900 is the largest request that passes and 901
    // is one too many.
    EXPECT_EQ(pool.Alloc(901), nullptr);
    MemHandle block = pool.Alloc(900);
    ASSERT_NE(block, nullptr);
    EXPECT_GE(MemorySize(block), 900);
    EXPECT_EQ(pool.GetUsed(), MemorySize(block));
    EXPECT_EQ(pool.Alloc(1), nullptr);
    // The size is read while the block is still alive, because the handle must not be used after
    // Free.
    const int32_t size = MemorySize(block);
    pool.Free(block);
    EXPECT_EQ(pool.GetUsed(), 0);
    EXPECT_EQ(pool.GetPeak(), size);
}

TEST_F(MemAllocTest, AccountingFollowsActualBlockSizes) {
    MemAlloc first(MemAlloc::kNoLimit), second(MemAlloc::kNoLimit);
    std::vector<MemHandle> blocks;
    // The uneven requests let block sizes differ from the bytes asked for, so the sums below use
    // MemorySize and not the requested numbers.
    for (int bytes : {1, 13, 64, 100000}) blocks.push_back(first.Alloc(bytes));
    blocks.push_back(second.Alloc(7));
    int32_t firstSizes = 0;
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(blocks[i], nullptr);
        firstSizes += MemorySize(blocks[i]);
    }
    EXPECT_EQ(first.GetUsed(), firstSizes);
    EXPECT_EQ(GetTotalPoolBytes(), firstSizes + MemorySize(blocks[4]));

    const int32_t freed = MemorySize(blocks[1]);
    first.Free(blocks[1]);
    EXPECT_EQ(first.GetUsed(), firstSizes - freed);
    EXPECT_EQ(first.GetPeak(), firstSizes);
    // The peak is taken while blocks are still held and compared after the last Free, which shows
    // that freeing lowers the total but not the peak.
    const int64_t peak = GetPeakPoolBytes();
    for (int i : {0, 2, 3}) first.Free(blocks[i]);
    second.Free(blocks[4]);
    EXPECT_EQ(first.GetUsed(), 0);
    EXPECT_EQ(GetTotalPoolBytes(), 0);
    EXPECT_EQ(GetPeakPoolBytes(), peak);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
}

TEST_F(MemAllocTest, OverrideSuspendsTheBudget) {
    MemAlloc pool(500);
    SetBudgetOverride(true);
    MemHandle block = pool.Alloc(10000);
    ASSERT_NE(block, nullptr);
    SetBudgetOverride(false);
    // The block granted under the override still counts as used, so the pool is far past its 500
    // bytes and even one more byte is refused.
    EXPECT_EQ(pool.Alloc(1), nullptr);
    pool.Free(block);
}

TEST_F(MemAllocTest, LockGivesTheBlockAndCountsLocks) {
    MemAlloc pool(MemAlloc::kNoLimit);
    MemHandle block = pool.Alloc(16);
    auto* bytes = static_cast<unsigned char*>(LockMemory(block));
    ASSERT_NE(bytes, nullptr);
    std::memset(bytes, 0xAB, 16);
    EXPECT_EQ(LockMemory(block), bytes);
    EXPECT_EQ(MemoryLockCount(block), 2);
    UnlockMemory(block);
    UnlockMemory(block);
    EXPECT_EQ(MemoryLockCount(block), 0);
    pool.Free(block);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
}

// A locked block is a picture someone is drawing from: it must survive a release.
TEST_F(MemAllocTest, LockedBlockIsNeverFreed) {
    MemAlloc pool(MemAlloc::kNoLimit);
    MemHandle block = pool.Alloc(32);
    auto* bytes = static_cast<unsigned char*>(LockMemory(block));
    pool.Free(block);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
    bytes[31] = 1;  // still ours
    // The refused Free leaves the block charged to the pool, and the same handle can be freed once
    // its lock count is back to 0.
    EXPECT_EQ(pool.GetUsed(), MemorySize(block));
    UnlockMemory(block);
    pool.Free(block);
    EXPECT_EQ(pool.GetUsed(), 0);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
}

TEST_F(MemAllocTest, PoolDestroyedWithBlocksReportsAndFreesThem) {
    {
        MemAlloc pool(MemAlloc::kNoLimit);
        pool.Alloc(64);
        pool.Alloc(64);
    }
    // Two blocks were left behind, yet one report is expected: it is made per pool, not per block.
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
    EXPECT_EQ(GetTotalPoolBytes(), 0);
}

// The out-of-memory path: release what nobody holds, try once more, then give up.
TEST_F(MemAllocTest, RefusalReleasesThroughTheHandlerAndRetriesOnce) {
    // 1100 less the 100 kept back leaves 1000. Two blocks of 400 fit, and a third needs the
    // handler to give one back.
    MemAlloc pool(1100);
    MemHandle held = pool.Alloc(400);
    MemHandle releasable = pool.Alloc(400);
    int calls = 0;
    SetLowMemoryHandler([&] {
        ++calls;
        if (!releasable) return false;
        pool.Free(releasable);
        releasable = nullptr;
        return true;
    });

    MemHandle granted = pool.AllocOrRelease(400);
    EXPECT_NE(granted, nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(releasable, nullptr);

    // The held and granted blocks take 800 and nothing is left to release, so the handler returns
    // false and the request throws.
    EXPECT_THROW(pool.AllocOrRelease(400), OutOfMemoryException);
    EXPECT_EQ(calls, 2);

    MemHandle small = pool.AllocOrRelease(100);  // fits: the handler is not asked
    EXPECT_NE(small, nullptr);
    EXPECT_EQ(calls, 2);
    SetLowMemoryHandler(nullptr);
    // With no handler set, a refusal goes straight to the exception.
    EXPECT_THROW(pool.AllocOrRelease(1000), OutOfMemoryException);
    pool.Free(held);
    pool.Free(granted);
    pool.Free(small);
    EXPECT_EQ(pool.GetUsed(), 0);
}

TEST_F(MemAllocTest, ReleaseThatFreesTooLittleStillThrows) {
    MemAlloc pool(1000);
    MemHandle first = pool.Alloc(300);
    MemHandle second = pool.Alloc(300);
    SetLowMemoryHandler([&] {
        pool.Free(first);
        first = nullptr;
        return true;
    });
    // The 600 bytes in use drop to 300 after the release, but 300 + 800 is still above the usable
    // 900. The handler's true only earns a second try, not a grant.
    EXPECT_THROW(pool.AllocOrRelease(800), OutOfMemoryException);
    EXPECT_EQ(first, nullptr);
    pool.Free(second);
}

TEST_F(MemAllocTest, PicturePoolHasTenMillionBytes) {
    MemAlloc& pool = GetPicturePool();
    EXPECT_EQ(pool.GetLimit(), 10'000'000);
    EXPECT_EQ(pool.Alloc(10'000'000 - 100 + 1), nullptr);
    MemHandle block = pool.Alloc(10'000'000 - 100);
    EXPECT_NE(block, nullptr);
    pool.Free(block);
}
