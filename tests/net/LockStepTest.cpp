// Which machine a game that stopped moving names, and when, and which machines' games differ,
// decided by the lock-step alone.
#include "net/LockStep.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <ostream>
#include <vector>

#include "foundation/LittleEndian.h"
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
        // Behind at step 0, it says it waits for machine 3, which speaks here: its word names
        // nobody but itself. Were machine 3 quiet here too, its own silence is awaited.
        StallCase{"a machine behind, waiting for another", kSilent + 1, 0, 3, 0, 0, 1, kNetStopStalling},
        StallCase{"a machine behind, waiting for one quiet here", kSilent + 1, 0, 3, 0, LockStep::kStallHeardMs + 1,
                  kNone, 0},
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

// A peer's stop notice: believed of its sender alone, and a difference only when this machine
// holds every machine's step of the number named, not yet run, and finds them apart itself.
TEST(LockStepNotice, BelievesTheSenderOfItselfAndADifferenceOnlyAtAStepHeldHere) {
    constexpr int32_t kSender = 1;
    struct Case {
        const char* what;
        int32_t reason;
        int32_t named;
        int32_t step;           // out of sync: the step named
        bool thirdSent = true;  // machine 3's step 0 is here (else its step 1 alone, sent early)
        bool thirdApart = true; // and its sync value differs
        LockStep::Verdict::Kind kind;
    };
    const Case cases[] = {
        {"apart at the step held here", kNetStopOutOfSync, 2, 0, true, true, LockStep::Verdict::kDiffers},
        {"alike at the step held here", kNetStopOutOfSync, 2, 0, true, false, LockStep::Verdict::kLooking},
        {"a step after the one held", kNetStopOutOfSync, 2, 1, true, true, LockStep::Verdict::kLooking},
        {"a step before the one held", kNetStopOutOfSync, 2, -1, true, true, LockStep::Verdict::kLooking},
        {"a step not all here, a later one instead", kNetStopOutOfSync, 2, 0, false, true, LockStep::Verdict::kLooking},
        {"the sender left", kNetStopLeft, kSender, 0, true, false, LockStep::Verdict::kLeft},
        {"the sender says itself silent", kNetStopSilent, kSender, 0, true, false, LockStep::Verdict::kLeft},
        {"another left", kNetStopLeft, 0, 0, true, false, LockStep::Verdict::kLooking},
        {"another holds the game up", kNetStopStalling, 2, 0, true, false, LockStep::Verdict::kLooking},
        {"another's step cannot be read", kNetStopUnreadable, 2, 0, true, false, LockStep::Verdict::kLooking},
        {"no machine of the game", kNetStopLeft, 5, 0, true, false, LockStep::Verdict::kNothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PacketQueue::Clear();
        NetOrv_WinUDPIPX transport;
        NetStatistics statistics;
        LockStep lockStep(transport, statistics, 3, kStart);
        const uint32_t seed = GetRandomSeed();
        const int32_t rolls = GetRollCounter();
        const int32_t sync = LOGGED_ROLL(LockStep::kSyncRange);
        SeedRandom(seed);
        SetRollCounter(rolls);
        lockStep.SendStep();
        for (const int32_t machine : {1, 2}) {
            const int32_t number = machine == 2 && !c.thirdSent ? 1 : 0;
            NetDatagram step(kNetEmptyTick, machine, number,
                             machine == 2 && c.thirdApart ? (sync + 1) % LockStep::kSyncRange : sync);
            ASSERT_EQ(lockStep.Take(step), nullptr);
        }
        NetDatagram notice(kNetLeave, kSender, c.reason, c.named);
        if (c.reason == kNetStopOutOfSync) {
            notice.payload.resize(NetDatagram::kStopOutOfSyncBytes);
            little_endian::Store<int32_t>(notice.payload.data(), c.step);
            little_endian::Store<uint32_t>(notice.payload.data() + 4, 1u << c.named);
        }
        const LockStep::Verdict verdict = lockStep.Judge(notice, false, kStart);
        EXPECT_EQ(verdict.kind, c.kind);
        if (c.kind == LockStep::Verdict::kDiffers) {
            EXPECT_EQ(verdict.mismatch.differing, 1u << 2);
        }
        if (c.kind == LockStep::Verdict::kLooking) {
            // The sender said it stops: once the game has waited for its step past the look, it is
            // named as having left; while its step is here, nobody is.
            const std::array<int64_t, LockStep::kMaxPlayers> heard{kStart, kStart, kStart};
            const int64_t looked = kStart + LockStep::kLookMs;
            EXPECT_FALSE(lockStep.FindStall(looked, heard, kOwn)) << "its step 0 is here";
            ASSERT_TRUE(lockStep.IsReady(kStart) || !c.thirdSent);
            if (!c.thirdSent) continue;
            lockStep.RunStep(kStart);
            EXPECT_FALSE(lockStep.FindStall(looked - 1, heard, kOwn));
            const std::optional<LockStep::Stall> stall = lockStep.FindStall(looked, heard, kOwn);
            ASSERT_TRUE(stall);
            EXPECT_EQ(stall->culprit, kSender);
            EXPECT_EQ(stall->reason, kNetStopLeft);
        }
    }
}

}  // namespace
