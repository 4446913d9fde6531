// A computer player's exploration.
#include "ai/AI_Explore.h"

#include <algorithm>

#include "empire/player.h"
#include "foundation/Report.h"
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

void AI_Explore::CheckSupply() {
    const Universe* universe = GetUniverse();
    SectorFlags supplied;
    const int32_t count = std::min(universe->GetSectorCount(), kSectorSlots);
    for (int32_t i = 0; i < count; ++i) supplied[static_cast<size_t>(i)] = universe->GetSector(i)->HasSupply(*GetPlayer());
    if (supplied == supplied_) return;
    supplied_ = supplied;
    outOfReach_.fill(Reach{});
}

void AI_Explore::Run() {
    const player* owner = GetPlayer();
    Fleet* scout = FindScoutFleet();
    Universe* universe = GetUniverse();
    if (scout == nullptr || scout->InCombat() || universe == nullptr) return;
    CheckSupply();
    const int32_t count = std::min(universe->GetSectorCount(), kSectorSlots);
    for (int32_t i = 0; i < count; ++i) {
        Sector* sector = universe->GetSector(i);
        if (sector == nullptr || sector->IsExploredBy(owner->GetIndex()) || scout->HasOrderInto(*sector)) continue;
        Sector* start = RouteEnd(*scout);
        ORV_ASSERT(start != nullptr);
        if (start == nullptr) return;
        const Reach reach{scout->GetId(), start->GetIndex(), scout->GetRangeLeft(), scout->GetMaxRange()};
        Reach& remembered = outOfReach_[static_cast<size_t>(i)];
        if (remembered == reach) continue;
        ++routeSearches_;
        if (!scout->CanReach(*start, *sector)) {
            remembered = reach;
            continue;
        }
        scout->SendTo(*start, *sector, false, 1);
    }
}
