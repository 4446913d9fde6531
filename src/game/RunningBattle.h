// A battle as the game runs it: the game owns the running battles, steps the newest, finds one by
// its key and hands it the players' battle orders. The game's own interface to its battles, so it
// needs nothing of combat; combat's battles implement it.
#pragma once

#include <cstdint>

#include "foundation/Point.h"

class RunningBattle {
public:
    // The battle field is this many units square.
    static constexpr int32_t kFieldSize = 3000;

    virtual ~RunningBattle() = default;

    virtual int32_t GetKey() const = 0;
    // One displayed step, or the whole battle in auto-resolve. True when the battle is over: the
    // caller then removes and deletes it.
    virtual bool Step() = 0;
    // The sender's order (its kind, a target unit or -1, a point of the field) to one of its
    // units: null when given, else why it is refused.
    virtual const char* OrderUnit(int32_t unitId, int32_t sender, int32_t order, int32_t targetId,
                                  const Point& point) = 0;
};
