// A computer player's scout keeps travelling: every turn its route is extended to each sector
// the player has not explored and the route does not yet enter, in index order.
#pragma once

#include <cstdint>

#include "ai/AI_BaseClass.h"

class AI_Explore : public AI_BaseClass {
public:
    void Run();

    // Routes searched since this object was built: a figure for measuring games, read by no rule.
    int64_t GetRouteSearchCount() const { return routeSearches_; }

    // Where the fleet's route ends: the sector of its last order's target (a wormhole leads into
    // its twin's sector), or its own sector without orders; null for a route ending at a point.
    static Sector* RouteEnd(const Fleet& fleet);

private:
    int64_t routeSearches_ = 0;
};
