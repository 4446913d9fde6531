// The game timer: one tick or one battle step per due period, never more than one per pass.
#include "game/GameTimer.h"

#include "foundation/Report.h"
#include "game/Game.h"
#include "game/NetworkLink.h"

GameTimer::GameTimer() : game_(GetGame()) {
    strategic_.SetPeriod(kStartPeriod);
    combatStep_.SetPeriod(kCombatStepPeriod);
    Register();
}

void GameTimer::SetSpeed(uint8_t speed) {
    int32_t period = PeriodOfSpeed(speed);
    if (period < 0) {
        return;
    }
    strategic_.SetPeriod(period);
    speed_ = speed;
}

void GameTimer::ToggleCombatMode() { combatMode_ = combatMode_ != 0 ? 0 : 1; }

void GameTimer::SetSyncInterval(int32_t latency) {
    int32_t period = strategic_.GetPeriod();
    int32_t span = latency < period ? period : latency;
    ticksPerSync_ = span / period;
    if (ticksPerSync_ < 1) {
        ticksPerSync_ = 1;
    }
}

void GameTimer::Tick() {
    // A timer that outlived its game ticks nothing.
    ORV_ASSERT(game_ != nullptr && game_ == GetGame());
    if (game_ == nullptr || game_ != GetGame()) {
        return;
    }
    // The clock stops for good once the game is over, on every machine at the same tick.
    if (game_->IsOver()) {
        return;
    }
    // A late pass does not catch up: the stopwatch restarts when it is found due, so lateness
    // shifts every later tick. No strategic tick runs while a battle does.
    if (combatMode_ != 0) {
        if (!combatStep_.IsDue() || !NetSyncGate()) {
            return;
        }
        ++tickCount_;
        ++runCount_;
        game_->StepCombat();
    } else {
        if (!strategic_.IsDue() || !NetSyncGate()) {
            return;
        }
        ++tickCount_;
        ++runCount_;
        game_->RunTicks(1);
    }
}

int32_t GameTimer::MsUntilDue() const {
    return combatMode_ != 0 ? combatStep_.MsUntilDue() : strategic_.MsUntilDue();
}

bool GameTimer::NetSyncGate() {
    if (!IsNetworkGame()) {
        tickCount_ = 0;
        return true;
    }
    // Below the interval rather than unequal to it: a count past the interval still syncs.
    if (tickCount_ < ticksPerSync_) {
        return true;
    }
    // Held: the stopwatch has restarted, so the next attempt comes a full period later.
    if (!GetNetworkLink()->Tick()) {
        return false;
    }
    tickCount_ = 0;
    return true;
}
