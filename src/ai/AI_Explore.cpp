// A computer player's exploration.
#include "ai/AI_Explore.h"

#include "empire/player.h"
#include "foundation/Report.h"
#include "universe/CourseNode.h"
#include "universe/Fleet.h"
#include "universe/Sector.h"
#include "universe/Universe.h"
#include "universe/Wormhole.h"

Sector* AI_Explore::RouteEnd(const Fleet& fleet) {
    const CourseNode* last = fleet.GetLastOrder();
    if (last == nullptr) return SectorOf(&fleet);
    UniverseObject* target = last->GetTarget();
    if (const auto* wormhole = dynamic_cast<const Wormhole*>(target)) return wormhole->GetTwinSector();
    return SectorOf(target);
}

void AI_Explore::Run() {
    const player* owner = GetPlayer();
    Fleet* scout = FindScoutFleet();
    Universe* universe = GetUniverse();
    if (scout == nullptr || scout->InCombat() || universe == nullptr) return;
    for (int32_t i = 0; i < universe->GetSectorCount(); ++i) {
        Sector* sector = universe->GetSector(i);
        if (sector == nullptr || sector->IsExploredBy(owner->GetIndex()) || scout->HasOrderInto(*sector)) continue;
        Sector* start = RouteEnd(*scout);
        ORV_ASSERT(start != nullptr);
        if (start == nullptr) return;
        ++routeSearches_;
        scout->SendTo(*start, *sector, false, 1);
    }
}
