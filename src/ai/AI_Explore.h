// A computer player's scout keeps travelling: every turn its route is extended to each sector
// the player has not explored and the route does not yet enter, in index order, as far as the
// range it will have left allows; a scout with nowhere to go out of supply goes back to refill.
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

    // The range the fleet will have left where its route ends: each jump takes one, and a sector
    // that supplies the player (as last checked) fills it.
    int32_t RangeAtRouteEnd(const Fleet& fleet) const;

private:
    // Appends the hops from one sector to the other when the route rule allows them with the
    // range left at the start (every jump into unsupplied space leaves the way back to supply
    // open); false, and nothing appended, when it does not.
    bool AppendRoute(Fleet& fleet, Sector& from, Sector& to, int32_t rangeLeft);
    // An idle scout out of supply goes to the nearest supplied sector.
    void ReturnToSupply(Fleet& scout);
    // The supplied sector nearest to the target (lowest index of those as near) from which a
    // scout of the full range reaches it; null when none does. Kept until the supply or the
    // range changes.
    Sector* FindGateway(int32_t target, int32_t maxRange);

    // Everything a reach check depends on besides the target and the fixed wormholes: the scout,
    // where its route ends, its range left there and full, and (kept apart) the sectors that supply
    // the player, which colonies and supply treaties change.
    struct Reach {
        int32_t fleetId = -1;
        int32_t start = -1;
        int32_t rangeLeft = 0;
        int32_t maxRange = 0;
        bool operator==(const Reach&) const = default;
    };
    using SectorFlags = std::bitset<kSectorSlots>;

    // Forgets every target found out of reach when the player's supply changed since; true then.
    bool CheckSupply();
    // Each jump of the fleet's route finds range left, and each sector it enters out of supply
    // leaves supply within the range left there, by the supply as last checked.
    bool KeepsTheWayBack(const Fleet& fleet) const;

    // Per target sector, the reach under which it was found out of reach (fleet id -1: never).
    // A failed search is not made again while the same reach holds: the turn gives the same
    // orders without it, so games and their draws stay alike, and a loaded game, which starts
    // with nothing remembered, gives the orders it would have given with the memory.
    std::array<Reach, kSectorSlots> outOfReach_{};
    SectorFlags supplied_;
    static constexpr int32_t kGatewayUnknown = -2;
    static constexpr int32_t kNoGateway = -1;
    std::array<int32_t, kSectorSlots> gateways_{};
    int32_t gatewayRange_ = -1;
    int64_t routeSearches_ = 0;
};
