/*
 * Drives the game timer with a fake clock and records when the game ticks. Each pumped millisecond
 * advances the clock and runs the registered periodicals; a due timer then ticks the current game,
 * whose recorder task notes the clock reading. On this base the tests pin the period of each
 * speed, late passes, combat mode, and the lock step that asks a network link before the game may
 * go on. The clock starts at 10000, and the expected tick times are offsets from there.
 */
#include "game/GameTimer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/Periodical.h"
#include "foundation/Report.h"
#include "game/FakeNetworkLink.h"
#include "game/Game.h"
#include "game/GameTask.h"
#include "platform/null/NullServices.h"

namespace {

// The null platform services must already be installed, since the pointer is dereferenced
// directly.
platform::NullServices& Clock() { return *platform::InstalledNullServices(); }

// Notes the clock reading of every game tick.
class TickRecorder : public GameTask {
public:
    // A period of 1 makes the recorder run on every game tick, so the vector holds one entry per
    // tick.
    explicit TickRecorder(std::vector<uint32_t>& ticks) : GameTask(1), ticks_(ticks) {}
    bool Execute() override {
        ticks_.push_back(platform::Milliseconds());
        return true;
    }

private:
    std::vector<uint32_t>& ticks_;
};

class GameTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearRecentReports();
        // Set before any timer is made, because TickTimes subtracts this same value.
        Clock().SetMilliseconds(10000);
        game_ = std::make_unique<Game>();
        game_->AddTask(std::make_unique<TickRecorder>(ticks_), 0);
    }
    void TearDown() override {
        // The timer goes before the game it ticks. Only then can the count of registered
        // periodicals be expected to be zero.
        timer_.reset();
        game_.reset();
        EXPECT_EQ(Periodical::CountRegistered(), 0);
        EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
    }
    GameTimer& MakeTimer() {
        // The new timer is built before the assignment destroys the old one, so a test may call
        // this repeatedly and still end with one timer.
        timer_ = std::make_unique<GameTimer>();
        return *timer_;
    }
    // One pass of the main loop per millisecond.
    void Pump(uint32_t ms) {
        for (uint32_t i = 0; i < ms; ++i) {
            Clock().Advance(1);
            Periodical::RunAll();
        }
    }
    // The clock readings of the ticks, as offsets from the timer's construction.
    std::vector<uint32_t> TickTimes() const {
        std::vector<uint32_t> times;
        for (uint32_t tick : ticks_) {
            times.push_back(tick - 10000);
        }
        return times;
    }

    std::unique_ptr<Game> game_;
    std::unique_ptr<GameTimer> timer_;
    std::vector<uint32_t> ticks_;
};

std::vector<uint32_t> Multiples(uint32_t period, uint32_t count, uint32_t from = 0) {
    std::vector<uint32_t> times;
    // Starts at 1 because the first tick comes a full period after the start, not at once: period
    // 150 gives 150, 300 and so on.
    for (uint32_t i = 1; i <= count; ++i) {
        times.push_back(from + i * period);
    }
    return times;
}

}  // namespace

TEST_F(GameTimerTest, TimerTicksEveryPeriodOfItsSpeed) {
    struct Case {
        uint8_t speed;
        uint32_t period;
    };
    const Case cases[] = {{0, 600}, {1, 450}, {2, 450}, {3, 150}, {4, 75}, {5, 38}, {6, 13}};
    for (const Case& c : cases) {
        ticks_.clear();
        // The game and its recorder stay across the cases, so the notes are cleared and the clock
        // is wound back for each new timer.
        Clock().SetMilliseconds(10000);
        GameTimer& timer = MakeTimer();
        timer.SetSpeed(c.speed);
        EXPECT_EQ(timer.GetTickPeriod(), int32_t(c.period));
        EXPECT_EQ(GameTimer::PeriodOfSpeed(c.speed), int32_t(c.period));
        // Stops one millisecond short of the sixth tick. At speed 6 that is 13 * 5 + 12 = 77 ms,
        // with the sixth due at 78.
        Pump(c.period * 5 + c.period - 1);
        EXPECT_EQ(TickTimes(), Multiples(c.period, 5)) << "speed " << int(c.speed);
    }
}

TEST_F(GameTimerTest, SpeedOutsideTheTableKeepsThePeriod) {
    GameTimer& timer = MakeTimer();
    EXPECT_EQ(timer.GetTickPeriod(), 150);
    timer.SetSpeed(4);
    // 7 is the first speed past the table; it must leave the 75 ms of speed 4 in place instead of
    // going back to the default 150.
    timer.SetSpeed(7);
    EXPECT_EQ(timer.GetTickPeriod(), 75);
    timer.SetSpeed(255);
    EXPECT_EQ(timer.GetTickPeriod(), 75);
    EXPECT_EQ(GameTimer::PeriodOfSpeed(7), -1);
}

TEST_F(GameTimerTest, LatePassRunsOneTickAndShiftsTheLaterOnes) {
    MakeTimer();  // 150 ms at construction
    Clock().Advance(500);
    Periodical::RunAll();
    // The clock has not moved since the pass before, so this one finds nothing due. The 500 ms gap
    // yields one tick, not three, and the next is due 150 ms after it, at 650.
    Periodical::RunAll();
    EXPECT_EQ(TickTimes(), (std::vector<uint32_t>{500}));
    Pump(300);
    EXPECT_EQ(TickTimes(), (std::vector<uint32_t>{500, 650, 800}));
}

TEST_F(GameTimerTest, SingleMachineNeverCountsTowardsALockStep) {
    GameTimer& timer = MakeTimer();
    for (int i = 0; i < 20; ++i) {
        Pump(150);
        // Without a link the count must not build up to the five ticks after which a network game
        // stops to ask.
        EXPECT_LE(timer.GetTickCount(), 1);
    }
    EXPECT_EQ(ticks_.size(), 20u);
}

TEST_F(GameTimerTest, BattleStepsReplaceTicksUntilCombatModeEnds) {
    GameTimer& timer = MakeTimer();
    Pump(300);
    EXPECT_EQ(ticks_.size(), 2u);

    timer.ToggleCombatMode();
    EXPECT_TRUE(timer.IsInCombatMode());
    // 1000 ms would hold six ticks of 150 ms, yet the count must stay at two and the date must not
    // move.
    Pump(1000);
    EXPECT_EQ(ticks_.size(), 2u);  // no strategic tick while a battle runs
    EXPECT_EQ(game_->GetDate(), GameDate(1000, 0));

    timer.ToggleCombatMode();
    EXPECT_FALSE(timer.IsInCombatMode());
    Pump(450);
    // The tick stopwatch was not read during the battle, so the first pass after it is due.
    EXPECT_EQ(TickTimes(), (std::vector<uint32_t>{150, 300, 1301, 1451, 1601}));
}

TEST_F(GameTimerTest, BattleStepsComeEvery40MillisecondsAndCountForTheLockStep) {
    FakeNetworkLink link;
    GameTimer& timer = MakeTimer();
    timer.ToggleCombatMode();
    // Five steps at 40, 80 .. 200; the check before the sixth at 240, then every fifth step.
    Pump(1000);
    // The asks are raw clock readings, not offsets. They lie 200 ms apart, five steps of 40, and
    // the next would fall at 11040, after the pumping ends at 11000.
    EXPECT_EQ(link.asks, (std::vector<uint32_t>{10240, 10440, 10640, 10840}));
    EXPECT_TRUE(ticks_.empty());
}

TEST_F(GameTimerTest, LockStepHoldsTheGameUntilTheNetworkIsReady) {
    FakeNetworkLink link;
    // Set before the pumping, so the first ask, when the sixth tick is due at 900 ms, is already
    // refused.
    link.ready = false;
    GameTimer& timer = MakeTimer();
    EXPECT_EQ(timer.GetTicksPerSync(), 5);

    Pump(2000);
    // Five ticks run, then the game stands still; each ask comes one period after the last.
    EXPECT_EQ(TickTimes(), Multiples(150, 5));
    EXPECT_EQ(link.asks, (std::vector<uint32_t>{10900, 11050, 11200, 11350, 11500, 11650, 11800,
                                                11950}));
    // The count stays at the limit while the game is held; refused asks do not add to it.
    EXPECT_EQ(timer.GetTickCount(), 5);

    link.ready = true;
    // Leaves only the asks made after the network became ready, the first of them 150 ms after the
    // refused one at 11950.
    link.asks.clear();
    Pump(1500);
    // The held step runs at the next ask, then five ticks run between two asks again.
    EXPECT_EQ(TickTimes(), (std::vector<uint32_t>{150, 300, 450, 600, 750, 2100, 2250, 2400, 2550,
                                                  2700, 2850, 3000, 3150, 3300, 3450}));
    EXPECT_EQ(link.asks, (std::vector<uint32_t>{12100, 12850}));
}

TEST_F(GameTimerTest, SyncIntervalIsTheLatencyInWholeTicks) {
    struct Case {
        uint8_t speed;
        int32_t latency;
        int32_t ticksPerSync;
    };
    // The latency is divided by the period, the remainder is dropped and the result is at least 1.
    // At 38 ms, 75 gives 1 and 76 gives 2; 10 and the negative latency are raised to 1.
    const Case cases[] = {
        {5, 100, 2}, {5, 10, 1}, {5, 38, 1}, {5, 75, 1}, {5, 76, 2}, {3, 1000, 6}, {6, -5, 1},
    };
    for (const Case& c : cases) {
        GameTimer& timer = MakeTimer();
        timer.SetSpeed(c.speed);
        timer.SetSyncInterval(c.latency);
        EXPECT_EQ(timer.GetTicksPerSync(), c.ticksPerSync) << c.latency;
        // At speed 0 the period is 600 ms, so working the interval out again would turn the 6
        // ticks of the 1000 ms case into 1.
        timer.SetSpeed(0);  // a later speed change keeps the interval
        EXPECT_EQ(timer.GetTicksPerSync(), c.ticksPerSync) << c.latency;
    }
}

TEST_F(GameTimerTest, SyncIntervalSetsHowOftenTheGameWaits) {
    FakeNetworkLink link;
    GameTimer& timer = MakeTimer();
    timer.SetSpeed(5);
    timer.SetSyncInterval(100);  // 2 ticks of 38 ms
    Pump(38 * 9);
    EXPECT_EQ(ticks_.size(), 9u);
    // Two ticks run freely, then the third is preceded by an ask, and after that every second one.
    // The link is ready, so no tick is lost and all nine run.
    EXPECT_EQ(link.asks, (std::vector<uint32_t>{10000 + 38 * 3, 10000 + 38 * 5, 10000 + 38 * 7,
                                                10000 + 38 * 9}));
}

TEST_F(GameTimerTest, TimerThatOutlivesItsGameTicksNothing) {
    MakeTimer();
    // Destroys the game while the timer is still registered, so its passes find no game to tick.
    game_.reset();
    Pump(300);
    EXPECT_TRUE(ticks_.empty());
    EXPECT_GT(CountRecentReports(ReportType::Assert), 0);
    // The reports are expected here and must be cleared, or the zero check in TearDown would fail.
    ClearRecentReports();
}
