// Which machine a game that stopped moving names, and when, and which machines' games differ,
// decided by the lock-step alone.
#include "net/LockStep.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "foundation/Random.h"
#include "game/PacketQueue.h"
#include "net/NetMessage.h"
#include "net/NetOrv_WinUDPIPX.h"
#include "net/NetStatistics.h"

namespace {

constexpr int32_t kOwn = 0;
constexpr int32_t kNone = -1;
constexpr int64_t kStart = 1000;

// Three machines have run step 0; machine 2 has not sent step 1 (what it says it waits for is the
// case's), machine 3 has. Every machine was heard at `heardAt` unless the case says otherwise.
struct StallCase {
    const char* what;
    int64_t waited;          // since step 0 ran
    int32_t saysStep;        // machine 2's keep-alive: the step it waits for
    int32_t saysMachine;     // and the machine (its number; 0: none; kHeldMark: a movie holds it)
    int64_t secondHeardAgo;  // when machine 2 was last heard
    int64_t thirdHeardAgo;
    int32_t named;  // the machine's index, or kNone
    int32_t reason;
};

void PrintTo(const StallCase& c, std::ostream* out) { *out << c.what; }

class LockStepStall : public ::testing::TestWithParam<StallCase> {};

TEST_P(LockStepStall, NamesTheMachineTheGameWaitsForOnlyOnceItsTimeIsUp) {
    const StallCase& c = GetParam();
    PacketQueue::Clear();
    NetOrv_WinUDPIPX transport;
    NetStatistics statistics;
    LockStep lockStep(transport, statistics, 3, kStart);
    lockStep.SendStep();
    for (const int32_t machine : {1, 2}) {
        NetDatagram step(kNetEmptyTick, machine, 0);
        ASSERT_EQ(lockStep.Take(step), nullptr);
    }
    ASSERT_TRUE(lockStep.IsReady(kStart));
    lockStep.RunStep(kStart);
    NetDatagram third(kNetEmptyTick, 2, 1);
    ASSERT_EQ(lockStep.Take(third), nullptr);
    ASSERT_EQ(lockStep.FirstMissing(), 1);
    lockStep.Waits(1, c.saysStep, c.saysMachine);

    const int64_t now = kStart + c.waited;
    const std::array<int64_t, LockStep::kMaxPlayers> heard{now, now - c.secondHeardAgo, now - c.thirdHeardAgo};
    const std::optional<LockStep::Stall> stall = lockStep.FindStall(now, heard, kOwn);
    if (c.named == kNone) {
        EXPECT_FALSE(stall) << c.what << ": named machine " << stall->culprit + 1;
        return;
    }
    ASSERT_TRUE(stall) << c.what;
    EXPECT_EQ(stall->culprit, c.named) << c.what;
    EXPECT_EQ(stall->reason, c.reason) << c.what;
    EXPECT_EQ(stall->elapsedMs, c.reason == kNetStopSilent ? c.secondHeardAgo : c.waited) << c.what;
}

constexpr int64_t kSilent = LockStep::kSilentMs;
INSTANTIATE_TEST_SUITE_P(
    Cases, LockStepStall,
    ::testing::Values(
        StallCase{"a machine heard but not sending, at its time", kSilent + 1, 1, 0, 0, 0, 1, kNetStopStalling},
        StallCase{"a machine heard but not sending, before its time", kSilent, 1, 0, 0, 0, kNone, 0},
        StallCase{"a machine not heard at all", kSilent + 1, 1, 0, kSilent + 1, 0, 1, kNetStopSilent},
        // Its keep-alives stopped a while ago: it is named silent when its time is up, not stalling.
        StallCase{"a machine not heard lately", kSilent + 1, 1, 0, LockStep::kStallHeardMs + 1, 0, kNone, 0},
        // Behind at step 0, it waits for machine 3 itself: machine 3 holds the game up.
        StallCase{"a machine behind, waiting for another", kSilent + 1, 0, 3, 0, 0, 2, kNetStopStalling},
        // Up to date, its wait for machine 3 is no excuse: machine 3's step 1 is here.
        StallCase{"a machine up to date naming another", kSilent + 1, 1, 3, 0, 0, 1, kNetStopStalling},
        StallCase{"a machine a movie holds", LockStep::kHeldMs, 1, NetDatagram::kHeldMark, 0, 0, kNone, 0},
        StallCase{"a machine a movie holds too long", LockStep::kHeldMs + 1, 1, NetDatagram::kHeldMark, 0, 0, 1,
                  kNetStopStalling}));

// Step 0 carries every machine's digest; this machine's (no game: 0) is the first. The machines
// named are those outside the group of more than half whose steps agree, else all.
TEST(LockStepMismatch, NamesTheMachinesOutsideTheMajorityOrAllWithoutOne) {
    struct Case {
        const char* what;
        std::vector<uint64_t> digests;
        // Machine 3 sends another sync value.
        bool thirdRollsOtherwise;
        uint32_t named;  // bit i: machine i + 1; 0: none
    };
    const Case cases[] = {
        {"three alike", {0, 0, 0}, false, 0},
        {"a joiner of three", {0, 0, 7}, false, 0b100},
        {"the host of three", {0, 7, 7}, false, 0b001},
        {"two machines", {0, 7}, false, 0b11},
        {"three games of three", {0, 7, 9}, false, 0b111},
        {"four split in two", {0, 0, 7, 7}, false, 0b1111},
        {"two odd ones of five", {0, 7, 7, 7, 9}, false, 0b10001},
        {"a sync value of three", {0, 0, 0}, true, 0b100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PacketQueue::Clear();
        NetOrv_WinUDPIPX transport;
        NetStatistics statistics;
        const auto machines = static_cast<int32_t>(c.digests.size());
        LockStep lockStep(transport, statistics, machines, kStart);
        // The sync value this machine's step draws, drawn again.
        const uint32_t seed = GetRandomSeed();
        const int32_t rolls = GetRollCounter();
        const int32_t sync = LOGGED_ROLL(LockStep::kSyncRange);
        SeedRandom(seed);
        SetRollCounter(rolls);
        lockStep.SendStep();
        for (int32_t machine = 1; machine < machines; ++machine) {
            NetDatagram step(kNetEmptyTick, machine, 0, sync);
            if (machine == 2 && c.thirdRollsOtherwise) step.parameter = (sync + 1) % LockStep::kSyncRange;
            step.digest = c.digests[static_cast<size_t>(machine)];
            ASSERT_EQ(lockStep.Take(step), nullptr);
        }
        ASSERT_TRUE(lockStep.IsReady(kStart));
        const std::optional<LockStep::Mismatch> mismatch = lockStep.FindMismatch();
        if (c.named == 0) {
            EXPECT_FALSE(mismatch);
            continue;
        }
        ASSERT_TRUE(mismatch);
        EXPECT_EQ(mismatch->step, 0);
        EXPECT_EQ(mismatch->differing, c.named);
    }
}

}  // namespace
