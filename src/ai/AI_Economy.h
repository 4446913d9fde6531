// How a computer player spends: colony funding cleared before the turn's build decisions, the
// treasury's surplus shared among the colonies that build something after them, and the three
// spending rates kept at their maximum.
#pragma once

#include <cstdint>

#include "ai/AI_BaseClass.h"

class Pcontrol;

class AI_Economy : public AI_BaseClass {
public:
    // Below this treasury nothing is funded.
    static constexpr double kTreasuryFloor = 5000.0;
    // Only the treasury above the reserve is shared, a twentieth of it per period.
    static constexpr double kTreasuryReserve = 10000.0;
    static constexpr double kSurplusDivisor = 20.0;
    static constexpr double kFullRate = 100.0;

    // Every colony's funding becomes 0, so the build decisions see a balance free of it.
    void ClearFunding();
    // Each colony that builds gets (treasury - 10000) / 20 / count, truncated; the others 0.
    void FundColonies();
    void SetFullRates();

    // An installation below full condition, a ship at its shipyard or an improvement under way.
    static bool IsBuilding(const Pcontrol& colony);
};
