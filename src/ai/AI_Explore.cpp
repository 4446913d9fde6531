// A computer player's exploration.
#include "ai/AI_Explore.h"

#include <algorithm>
#include <memory>

#include "empire/player.h"
#include "foundation/Report.h"
#include "universe/Course.h"
#include "universe/CourseNode.h"
#include "universe/Fleet.h"
#include "universe/Sector.h"
#include "universe/Universe.h"
#include "universe/Wormhole.h"

static_assert(AI_Explore::kSectorSlots == Universe::kMaxSectors);

Sector* AI_Explore::RouteEnd(const Fleet& fleet) {
    const CourseNode* last = fleet.GetLastOrder();
    if (last == nullptr) return SectorOf(&fleet);
    UniverseObject* target = last->GetTarget();
    if (const auto* wormhole = dynamic_cast<const Wormhole*>(target)) return wormhole->GetTwinSector();
    return SectorOf(target);
}

bool AI_Explore::CheckSupply() {
    const Universe* universe = GetUniverse();
    SectorFlags supplied;
    const int32_t count = std::min(universe->GetSectorCount(), kSectorSlots);
    for (int32_t i = 0; i < count; ++i) supplied[static_cast<size_t>(i)] = universe->GetSector(i)->HasSupply(*GetPlayer());
    if (supplied == supplied_) return false;
    supplied_ = supplied;
    outOfReach_.fill(Reach{});
    gateways_.fill(kGatewayUnknown);
    return true;
}

bool AI_Explore::KeepsTheWayBack(const Fleet& fleet) const {
    Universe* universe = GetUniverse();
    const int32_t count = std::min(universe->GetSectorCount(), kSectorSlots);
    int32_t left = fleet.GetRangeLeft();
    for (const CourseNode* order = fleet.GetFirstOrder(); order != nullptr; order = order->GetNext()) {
        const UniverseObject* target = order->GetTarget();
        if (target == nullptr || !target->IsWormhole()) continue;
        const Sector* beyond = static_cast<const Wormhole*>(target)->GetTwinSector();
        if (beyond == nullptr || beyond->GetIndex() >= count || left < 1) return false;
        --left;
        if (supplied_[static_cast<size_t>(beyond->GetIndex())]) {
            left = fleet.GetMaxRange();
            continue;
        }
        bool supplyInReach = false;
        for (int32_t i = 0; i < count && !supplyInReach; ++i) {
            supplyInReach = supplied_[static_cast<size_t>(i)] && universe->GetJumpDistance(beyond->GetIndex(), i) <= left;
        }
        if (!supplyInReach) return false;
    }
    return true;
}

Sector* AI_Explore::FindGateway(int32_t target, int32_t maxRange) {
    Universe* universe = GetUniverse();
    if (maxRange != gatewayRange_) {
        gateways_.fill(kGatewayUnknown);
        gatewayRange_ = maxRange;
    }
    int32_t& gateway = gateways_[static_cast<size_t>(target)];
    if (gateway == kGatewayUnknown) {
        gateway = kNoGateway;
        int32_t nearest = 0;
        const int32_t count = std::min(universe->GetSectorCount(), kSectorSlots);
        Universe::Path path;
        for (int32_t i = 0; i < count; ++i) {
            if (!supplied_[static_cast<size_t>(i)]) continue;
            // Farther than a full range can never lead there; nor one no nearer than the best.
            const int32_t jumps = universe->GetJumpDistance(i, target);
            if (jumps > maxRange || (gateway != kNoGateway && jumps >= nearest)) continue;
            Sector& from = *universe->GetSector(i);
            Sector& to = *universe->GetSector(target);
            ++routeSearches_;
            universe->FindRoute(from, to, path);
            if (!universe->CanReach(from, to, path, GetPlayer(), maxRange, maxRange)) continue;
            gateway = i;
            nearest = jumps;
        }
    }
    return gateway >= 0 ? universe->GetSector(gateway) : nullptr;
}

int32_t AI_Explore::RangeAtRouteEnd(const Fleet& fleet) const {
    int32_t left = fleet.GetRangeLeft();
    for (const CourseNode* order = fleet.GetFirstOrder(); order != nullptr; order = order->GetNext()) {
        const UniverseObject* target = order->GetTarget();
        if (target == nullptr || !target->IsWormhole()) continue;
        const Sector* beyond = static_cast<const Wormhole*>(target)->GetTwinSector();
        left = std::max(left - 1, 0);
        if (beyond != nullptr && beyond->GetIndex() < kSectorSlots && supplied_[static_cast<size_t>(beyond->GetIndex())]) {
            left = fleet.GetMaxRange();
        }
    }
    return left;
}

bool AI_Explore::AppendRoute(Fleet& fleet, Sector& from, Sector& to, int32_t rangeLeft) {
    Universe* universe = GetUniverse();
    Universe::Path path;
    universe->FindRoute(from, to, path);
    if (!universe->CanReach(from, to, path, GetPlayer(), rangeLeft, fleet.GetMaxRange())) return false;
    int32_t hops = 0;
    while (hops + 1 < Universe::kMaxSectors && path[hops + 1] != -1) ++hops;
    // The whole route or nothing: a route cut short would strand the scout.
    if (!fleet.HasRoomForOrders(hops)) return false;
    for (int32_t hop = 1; hop <= hops; ++hop) {
        Sector* start = universe->GetSector(path[hop - 1]);
        Sector* next = universe->GetSector(path[hop]);
        Wormhole* wormhole = start != nullptr && next != nullptr ? start->FindWormholeTo(*next) : nullptr;
        ORV_ASSERT(wormhole != nullptr);
        if (wormhole == nullptr) return true;
        fleet.AppendOrder(std::make_unique<CourseNode>(Course(wormhole)));
    }
    return true;
}

void AI_Explore::Run() {
    const player* owner = GetPlayer();
    Fleet* scout = FindScoutFleet();
    Universe* universe = GetUniverse();
    if (scout == nullptr || scout->InCombat() || universe == nullptr) return;
    // A route made while a lost colony or an ended treaty still supplied its way would strand
    // the scout: it is made again from where the scout is.
    if (CheckSupply() && !KeepsTheWayBack(*scout)) scout->RemoveAllOrders(false);
    const int32_t count = std::min(universe->GetSectorCount(), kSectorSlots);
    for (int32_t i = 0; i < count; ++i) {
        Sector* sector = universe->GetSector(i);
        if (sector == nullptr || sector->IsExploredBy(owner->GetIndex()) || scout->HasOrderInto(*sector)) continue;
        Sector* start = RouteEnd(*scout);
        ORV_ASSERT(start != nullptr);
        if (start == nullptr) return;
        // Each leg is judged by the range the scout will have left where the route ends, not by
        // what it has now: a route the scout cannot finish strands it out of supply.
        const int32_t rangeLeft = RangeAtRouteEnd(*scout);
        const Reach reach{scout->GetId(), start->GetIndex(), rangeLeft, scout->GetMaxRange()};
        Reach& remembered = outOfReach_[static_cast<size_t>(i)];
        if (remembered == reach) continue;
        ++routeSearches_;
        if (AppendRoute(*scout, *start, *sector, rangeLeft)) continue;
        // The shortest way may cross too much unsupplied space where a way through another
        // supplied sector, where the range fills, does not.
        Sector* gateway = FindGateway(i, scout->GetMaxRange());
        if (gateway != nullptr && gateway != start && AppendRoute(*scout, *start, *gateway, rangeLeft)) {
            AppendRoute(*scout, *gateway, *sector, scout->GetMaxRange());
            continue;
        }
        remembered = reach;
    }
    if (!scout->HasOrders()) ReturnToSupply(*scout);
}

void AI_Explore::ReturnToSupply(Fleet& scout) {
    Universe* universe = GetUniverse();
    Sector* here = SectorOf(&scout);
    if (here == nullptr || here->GetIndex() >= kSectorSlots || supplied_[static_cast<size_t>(here->GetIndex())]) return;
    // Nowhere left to go from here: back to the nearest supplied sector (the lowest index of
    // those as near), where the range fills for the next journey.
    Sector* nearest = nullptr;
    int32_t nearestJumps = 0;
    const int32_t count = std::min(universe->GetSectorCount(), kSectorSlots);
    for (int32_t i = 0; i < count; ++i) {
        if (!supplied_[static_cast<size_t>(i)]) continue;
        const int32_t jumps = universe->GetJumpDistance(here->GetIndex(), i);
        if (jumps >= count || (nearest != nullptr && jumps >= nearestJumps)) continue;
        nearest = universe->GetSector(i);
        nearestJumps = jumps;
    }
    if (nearest != nullptr) AppendRoute(scout, *here, *nearest, scout.GetRangeLeft());
}
