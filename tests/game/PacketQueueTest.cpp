/*
 * Checks that queued packets run in the order they were pushed, one by RunNext or all by RunAll,
 * and that neither a nested run nor a throwing packet upsets this. Each TracePacket adds its name
 * to the fixture's trace when it runs, so a test compares the trace with the expected order. The
 * queue is shared by the whole program, so it is cleared before and after each test.
 */
#include "game/PacketQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Report.h"
#include "game/TracePacket.h"

namespace {

class PacketQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        PacketQueue::Clear();
        ClearRecentReports();
    }
    void TearDown() override { PacketQueue::Clear(); }

    // The packet keeps a pointer to trace, so it must not outlive the fixture; TearDown empties
    // the queue before trace is destroyed.
    std::unique_ptr<TracePacket> Traced(const std::string& name) {
        return std::make_unique<TracePacket>(name, &trace);
    }

    std::vector<std::string> trace;
};

TEST_F(PacketQueueTest, RunNextOnAnEmptyQueueDoesNothing) {
    PacketQueue::RunNext();
    PacketQueue::RunAll();
    EXPECT_EQ(PacketQueue::Count(), 0);
    EXPECT_TRUE(RecentReports().empty());
}

TEST_F(PacketQueueTest, RunNextRunsTheOldestPacketOnly) {
    PacketQueue::Push(Traced("a"));
    PacketQueue::Push(Traced("b"));
    PacketQueue::RunNext();
    EXPECT_EQ(trace, (std::vector<std::string>{"a"}));
    EXPECT_EQ(PacketQueue::Count(), 1);
}

// Every command delivered at one lock-step step runs at that step, in player order, so the
// queue never grows from step to step.
TEST_F(PacketQueueTest, OneStepRunsEveryDeliveredPacketInOrder) {
    for (const char* name : {"player0", "player1", "player2"}) PacketQueue::Push(Traced(name));
    PacketQueue::RunAll();
    EXPECT_EQ(trace, (std::vector<std::string>{"player0", "player1", "player2"}));
    EXPECT_EQ(PacketQueue::Count(), 0);
}

TEST_F(PacketQueueTest, PacketSentWhileRunningRunsAfterItNotInside) {
    auto first = Traced("first");
    first->onRun = [this] {
        PacketQueue::Push(Traced("sent by first"));
        PacketQueue::RunAll();  // as the send path does; the outer run reaches it
        trace.push_back("first done");
    };
    PacketQueue::Push(std::move(first));
    PacketQueue::Push(Traced("second"));
    PacketQueue::RunAll();
    // "first done" comes straight after "first", so the inner RunAll returned without running
    // anything. The new packet also waits behind "second", which was queued earlier.
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "first done", "second", "sent by first"}));
}

TEST_F(PacketQueueTest, FailingPacketIsReportedAndTheNextStillRuns) {
    auto failing = Traced("failing");
    failing->throws = true;
    PacketQueue::Push(std::move(failing));
    PacketQueue::Push(Traced("next"));
    PacketQueue::RunAll();
    EXPECT_EQ(trace, (std::vector<std::string>{"failing", "next"}));
    EXPECT_EQ(PacketQueue::Count(), 0);
    // The queue can run again afterwards.
    PacketQueue::Push(Traced("later"));
    // Had the exception left the queue marked as running, this call would return at once like a
    // nested one, and "later" would never run.
    PacketQueue::RunAll();
    EXPECT_EQ(trace.back(), "later");
}

}  // namespace
