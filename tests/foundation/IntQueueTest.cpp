/*
 * Checks the order and the edges of a first-in, first-out integer queue and a last-in, first-out
 * byte stack. Popping either one when it is empty gives 0. For the stack the test also expects one
 * Assert report, so it clears the report list before it starts counting.
 */
#include "foundation/IntQueue.h"

#include <gtest/gtest.h>

#include "foundation/ByteStack.h"
#include "foundation/Report.h"

namespace {

TEST(IntQueueTest, ValuesLeaveInTheOrderTheyCame) {
    IntQueue queue;
    EXPECT_TRUE(queue.IsEmpty());
    queue.Push(1);
    queue.Push(2);
    EXPECT_EQ(queue.Front(), 1);
    EXPECT_EQ(queue.Pop(), 1);
    EXPECT_EQ(queue.Pop(), 2);
    // Empty gives 0 here, which is also a legal value to push, so a caller that must tell the two
    // apart asks IsEmpty first.
    EXPECT_EQ(queue.Pop(), 0);
    EXPECT_EQ(queue.Front(), 0);
    EXPECT_TRUE(queue.IsEmpty());

    // An emptied queue takes new values as a fresh one does.
    queue.Push(-7);
    queue.Push(8);
    queue.Push(9);
    EXPECT_EQ(queue.Pop(), -7);
    queue.Push(10);
    EXPECT_EQ(queue.Pop(), 8);
    queue.Clear();
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(queue.Pop(), 0);
}

TEST(ByteStackTest, NewestByteComesOffFirst) {
    ClearRecentReports();
    ByteStack stack;
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_EQ(stack.Top(), 0);
    stack.Push(3);
    stack.Push(200);
    EXPECT_EQ(stack.Top(), 200);
    EXPECT_EQ(stack.Pop(), 200);
    EXPECT_EQ(stack.Pop(), 3);
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);

    EXPECT_EQ(stack.Pop(), 0);  // the caller should have checked
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);

    stack.Push(1);
    stack.Push(2);
    stack.Clear();
    EXPECT_TRUE(stack.IsEmpty());
}

}  // namespace
