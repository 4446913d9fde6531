// A computer player's scout keeps travelling: every turn its route is extended to each sector
// the player has not explored and the route does not yet enter, in index order.
#pragma once

#include "ai/AI_BaseClass.h"

class AI_Explore : public AI_BaseClass {
public:
    void Run();

    // Where the fleet's route ends: the sector of its last order's target (a wormhole leads into
    // its twin's sector), or its own sector without orders; null for a route ending at a point.
    static Sector* RouteEnd(const Fleet& fleet);
};
