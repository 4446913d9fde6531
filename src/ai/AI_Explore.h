// A computer player's scout keeps travelling: every turn its route is extended to each sector
// the player has not explored and the route does not yet enter, in index order.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>

#include "ai/AI_BaseClass.h"

class AI_Explore : public AI_BaseClass {
public:
    static constexpr int32_t kSectorSlots = 100;

    void Run();

    // Reach checks made since this object was built: a figure for measuring games, read by no
    // rule.
    int64_t GetRouteSearchCount() const { return routeSearches_; }

    // Where the fleet's route ends: the sector of its last order's target (a wormhole leads into
    // its twin's sector), or its own sector without orders; null for a route ending at a point.
    static Sector* RouteEnd(const Fleet& fleet);

private:
    // Everything a reach check depends on besides the target and the fixed wormholes: the scout,
    // where its route ends, its range left and full, and (kept apart) the sectors that supply
    // the player, which colonies and supply treaties change.
    struct Reach {
        int32_t fleetId = -1;
        int32_t start = -1;
        int32_t rangeLeft = 0;
        int32_t maxRange = 0;
        bool operator==(const Reach&) const = default;
    };
    using SectorFlags = std::bitset<kSectorSlots>;

    // Forgets every target found out of reach when the player's supply changed since.
    void CheckSupply();

    // Per target sector, the reach under which it was found out of reach (fleet id -1: never).
    // A failed search is not made again while the same reach holds: the turn gives the same
    // orders without it, so games and their draws stay alike, and a loaded game, which starts
    // with nothing remembered, plays on as if never saved.
    std::array<Reach, kSectorSlots> outOfReach_{};
    SectorFlags supplied_;
    int64_t routeSearches_ = 0;
};
