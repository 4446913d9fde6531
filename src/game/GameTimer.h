// The idler that turns the millisecond clock into game ticks, or into battle steps while a
// battle runs, and holds a network game in lock-step.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/Periodical.h"
#include "foundation/Stopwatch.h"

class Game;

class GameTimer : public Periodical {
    // Milliseconds per tick by game speed; speeds 1 and 2 share a period. Its type is written out:
    // gcc keeps a constexpr std::array whose type it deduces in writable data.
    static constexpr std::array<int32_t, 7> kSpeedPeriods{600, 450, 450, 150, 75, 38, 13};

public:
    // The speeds are 0 to this, one for each period of the table.
    static constexpr uint8_t kFastestSpeed = static_cast<uint8_t>(kSpeedPeriods.size() - 1);
    static constexpr int32_t kStartPeriod = 150;
    static constexpr uint8_t kStartPeriodSpeed = 3;
    static constexpr int32_t kCombatStepPeriod = 40;
    static constexpr int32_t kStartTicksPerSync = 5;

    // Works for the current game and registers itself as an idler.
    GameTimer();

    void Tick() override;
    // Until the next tick, or the next battle step while a battle runs.
    int32_t MsUntilDue() const override;

    // Speeds 0 to kFastestSpeed; any other value leaves the period as it is.
    void SetSpeed(uint8_t speed);
    // The speed the clock runs at: the start speed until SetSpeed changes it.
    uint8_t GetSpeed() const { return speed_; }
    // Milliseconds per tick of a speed, or -1 for a speed outside the table.
    static constexpr int32_t PeriodOfSpeed(uint8_t speed) {
        return speed < kSpeedPeriods.size() ? kSpeedPeriods[speed] : -1;
    }
    int32_t GetTickPeriod() const { return strategic_.GetPeriod(); }

    // Flipped by the game when its first battle starts and when its last battle ends.
    void ToggleCombatMode();
    bool IsInCombatMode() const { return combatMode_ != 0; }

    // Set once per network game from the host's ping time: the lock-step check comes every
    // max(latency, period) / period ticks. Later speed changes keep it.
    void SetSyncInterval(int32_t latency);
    int32_t GetTicksPerSync() const { return ticksPerSync_; }
    // Ticks and battle steps run since the last lock-step check.
    int32_t GetTickCount() const { return tickCount_; }
    // Ticks and battle steps run since the timer was made: a headless run sees whether the
    // lock-step held a pass.
    int64_t GetRunCount() const { return runCount_; }

private:
    bool NetSyncGate();

    Stopwatch strategic_;
    Stopwatch combatStep_;
    int32_t ticksPerSync_ = kStartTicksPerSync;
    int32_t tickCount_ = 0;
    int64_t runCount_ = 0;
    Game* game_;  // not owned
    uint8_t combatMode_ = 0;
    uint8_t speed_ = kStartPeriodSpeed;
};
