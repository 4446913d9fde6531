// A computer player's espionage: half its espionage budget guards against missions aimed at it,
// and while nothing waits in its queue it launches one mission against a random player in
// contact, of a random type and level that the treaty with that player allows.
#pragma once

#include <cstdint>

#include "ai/AI_BaseClass.h"

class AI_Espionage : public AI_BaseClass {
public:
    static constexpr double kCounterOpsShare = 50.0;
    static constexpr int32_t kLevelRoll = 3;
    static constexpr int32_t kTypeRoll = 9;
    // Missions go only against players below an alliance's tech exchange.
    static constexpr int32_t kHighestTargetLevel = 4;

    void SetCounterOps();
    void QueueMission();

    // A random player in contact, not eliminated, below treaty level 5; null when none.
    player* PickTarget() const;
    // A drawn type queued when the treaty level allows it and the target has its subject.
    bool TryMission(const player& target, int32_t level);

private:
    bool IsTarget(int32_t index) const;
};
