// A computer player's colony fleets: founding, giving up and choosing where to go.
#include "ai/AI_Colonize.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "empire/player.h"
#include "foundation/Report.h"
#include "universe/Course.h"
#include "universe/CourseNode.h"
#include "universe/Fleet.h"
#include "universe/Planet.h"
#include "universe/PlanetColony.h"
#include "universe/Sector.h"
#include "universe/Universe.h"

namespace {

constexpr int32_t kParkingRadius = Fleet::kParkingRadius;

// The target of the fleet's last order; null without orders or for a course to a point.
UniverseObject* LastTarget(const Fleet& fleet) {
    // Only the last order counts: on a journey through wormholes the earlier orders are mere legs,
    // and the final one names the goal.
    const CourseNode* last = fleet.GetLastOrder();
    return last != nullptr ? last->GetTarget() : nullptr;
}

// All three conditions matter to SendColonyFleets: a fleet still in orbit is not sent, which is
// why the methods here clear the orbit of fleets they release.
bool IsIdleFree(const Fleet& fleet) { return !fleet.HasOrders() && fleet.GetParent() == nullptr && !fleet.InCombat(); }

}  // namespace

double AI_Colonize::PlanetValue(const Planet& planet) const {
    // A product, so a zero in any factor makes the planet worthless: habitability 0.5, population
    // 40 and minerals 10 give 200, but without minerals the value is 0 whatever the rest.
    return GetHabitability(&planet) *
           (static_cast<double>(GetPlayer()->ComputeMaxPopulation(planet, nullptr)) * planet.GetMinerals());
}

double AI_Colonize::SectorValue(const Sector& sector) const {
    double value = 0.0;
    for (const Planet* planet = sector.GetFirstPlanet(); planet != nullptr; planet = planet->GetNext()) {
        // Colonised planets add to the sum too, so a sector can rank high through planets that are
        // taken. RankSectors therefore checks separately for a free planet of value.
        value += PlanetValue(*planet);
    }
    return value;
}

void AI_Colonize::ColonizeOrbitedPlanets() {
    player* owner = GetPlayer();
    if (owner == nullptr) return;
    Fleet* next = nullptr;
    for (Fleet* fleet = FindNextColonyFleet(nullptr); fleet != nullptr; fleet = next) {
        // The following fleet is fetched first because UseColonyShip spends a ship of this one,
        // and the walk must not depend on what is left of it.
        next = FindNextColonyFleet(fleet);
        if (fleet->GetParent() == nullptr || fleet->HasOrders() || fleet->InCombat()) continue;
        auto* planet = dynamic_cast<Planet*>(fleet->GetParent());
        ORV_ASSERT(planet != nullptr);
        if (planet == nullptr) continue;
        // Also catches a second fleet at a planet that an earlier pass of this loop has just
        // settled: it leaves orbit and can be sent elsewhere.
        if (planet->GetColony() != nullptr) {
            fleet->SetOrbit(kParkingRadius, nullptr);
            continue;
        }
        owner->AddColony(*planet, true);
        fleet->SetOrbit(kParkingRadius, nullptr);
        // The planet is handed over explicitly, since the fleet's orbit has just been cleared.
        fleet->UseColonyShip(*planet);
    }
}

void AI_Colonize::DropTakenTargets() {
    if (GetPlayer() == nullptr) return;
    for (Fleet* fleet = FindNextColonyFleet(nullptr); fleet != nullptr; fleet = FindNextColonyFleet(fleet)) {
        if (fleet->CountShips() == 0 || fleet->InCombat() || !fleet->HasOrders()) continue;
        UniverseObject* target = LastTarget(*fleet);
        // Without orders to an object there is nothing to compare, so a course to a bare point is
        // left as it is.
        if (target == nullptr) continue;
        auto* planet = dynamic_cast<Planet*>(target);
        ORV_ASSERT(planet != nullptr);
        // Any colony counts, the player's own included, as a planet can be settled only once.
        if (planet == nullptr || planet->GetColony() == nullptr) continue;
        // Orders and orbit are both cleared so that IsIdleFree accepts the fleet and
        // SendColonyFleets can choose a new goal for it.
        fleet->RemoveAllOrders(true);
        fleet->SetOrbit(kParkingRadius, nullptr);
    }
}

bool AI_Colonize::HasFreePlanetOfValue(const Sector& sector) const {
    for (const Planet* planet = sector.GetFirstPlanet(); planet != nullptr; planet = planet->GetNext()) {
        if (planet->GetColony() == nullptr && PlanetValue(*planet) > 0.0) return true;
    }
    return false;
}

Sector* AI_Colonize::FindBestSector(const TriedFlags& tried) const {
    for (Sector* sector : RankSectors()) {
        // The flags are indexed by sector index; RankSectors looks at no more than kSectorSlots
        // sectors, which keeps the index within the array as long as a sector's index matches its
        // place in the universe.
        if (!tried[sector->GetIndex()]) return sector;
    }
    return nullptr;
}

Planet* AI_Colonize::FindBestPlanet(const Sector& sector, const TargetList& targeted) const {
    Planet* best = nullptr;
    double bestValue = 0.0;
    for (Planet* planet = sector.GetFirstPlanet(); planet != nullptr; planet = planet->GetNext()) {
        if (planet->GetColony() != nullptr ||
            std::find(targeted.begin(), targeted.end(), planet->GetId()) != targeted.end()) {
            continue;
        }
        const double value = PlanetValue(*planet);
        // Starting from 0 with a strict comparison returns null when nothing has value, and keeps
        // the earlier planet in the sector's list on a tie.
        if (value > bestValue) {
            best = planet;
            bestValue = value;
        }
    }
    return best;
}

bool AI_Colonize::IsPlanetTargeted(const Planet& planet, TargetList& targeted) const {
    for (const Fleet* fleet = FindNextColonyFleet(nullptr); fleet != nullptr; fleet = FindNextColonyFleet(fleet)) {
        if (LastTarget(*fleet) == &planet) {
            // Recording the id lets FindBestPlanet skip this planet for later fleets without
            // another walk over the colony fleets.
            targeted.push_back(planet.GetId());
            return true;
        }
    }
    return false;
}

Planet* AI_Colonize::FindFallbackPlanet() const {
    const Universe* universe = GetUniverse();
    if (universe == nullptr) return nullptr;
    for (int32_t i = 0; i < universe->GetSectorCount(); ++i) {
        const Sector* sector = universe->GetSector(i);
        if (sector == nullptr || !sector->IsExploredBy(GetPlayer()->GetIndex())) continue;
        double sum = 0.0;
        Planet* candidate = nullptr;
        for (Planet* planet = sector->GetFirstPlanet(); planet != nullptr; planet = planet->GetNext()) {
            const bool own = planet->GetColony() != nullptr && planet->GetColony()->GetOwner() == GetPlayer();
            // An own colony adds 999.9 whatever its real value, so its sector cannot sum to 0.
            // Another player's colony adds only its planet value, so it does not by itself exclude
            // the sector.
            sum += own ? kOwnColonyValue : PlanetValue(*planet);
            if (planet->GetColony() == nullptr && planet->GetAtmosphere() != Planet::kGiantAtmosphere) {
                // Overwritten on each match, so the last suitable planet in the list remains.
                candidate = planet;
            }
        }
        // The exact comparison works because worthless planets add exactly 0; one planet of slight
        // value is enough to pass the sector over.
        if (sum == 0.0 && candidate != nullptr) return candidate;
    }
    return nullptr;
}

bool AI_Colonize::SendToPlanet(Fleet& fleet, Planet& planet) {
    Sector* here = SectorOf(&fleet);
    Sector* there = SectorOf(&planet);
    ORV_ASSERT(here != nullptr && there != nullptr);
    if (here == nullptr || there == nullptr) return false;
    // Within one sector no route is needed. Across sectors a failure returns before the planet
    // order is added, so the caller can try another goal.
    if (here != there && !fleet.SendTo(*here, *there, false, 1)) return false;
    // The planet must stay the last order: IsPlanetTargeted and DropTakenTargets recognise the
    // goal by it.
    fleet.AppendOrder(std::make_unique<CourseNode>(Course(&planet)));
    return true;
}

void AI_Colonize::SendToFallbackPlanet(Fleet& fleet) {
    // A failed send is ignored; a fleet that gets no orders is still idle and is tried again at
    // the next call.
    if (Planet* planet = FindFallbackPlanet()) SendToPlanet(fleet, *planet);
}

std::vector<Sector*> AI_Colonize::RankSectors() const {
    // Highest value first, the lower index first among equals (the sort is stable), values
    // above 0 only.
    std::vector<std::pair<double, Sector*>> valued;
    const Universe* universe = GetUniverse();
    const int32_t count = universe != nullptr ? std::min(universe->GetSectorCount(), kSectorSlots) : 0;
    for (int32_t i = 0; i < count; ++i) {
        Sector* sector = universe->GetSector(i);
        if (sector == nullptr || !sector->IsExploredBy(GetPlayer()->GetIndex()) || !HasFreePlanetOfValue(*sector)) continue;
        const double value = SectorValue(*sector);
        if (value > 0.0) valued.emplace_back(value, sector);
    }
    // Values 40, 75 and 40 at indexes 0, 1 and 2 come out as 1, 0, 2. The comparison must remain
    // strict, as the sort requires; >= would break its contract.
    std::stable_sort(valued.begin(), valued.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Sector*> ranked;
    for (const auto& [value, sector] : valued) ranked.push_back(sector);
    return ranked;
}

void AI_Colonize::SendColonyFleets() {
    if (GetPlayer() == nullptr) return;
    // Starts empty at each call. Journeys begun earlier enter through IsPlanetTargeted, new ones
    // when a fleet is sent.
    TargetList targeted;
    // Sending fleets founds no colony and explores nothing, so every fleet tries the sectors in
    // the order FindBestSector gives them; it is worked out once, when a fleet first needs it.
    std::vector<Sector*> ranked;
    bool rankedYet = false;
    for (Fleet* fleet = FindNextColonyFleet(nullptr); fleet != nullptr; fleet = FindNextColonyFleet(fleet)) {
        if (!IsIdleFree(*fleet)) continue;
        if (!rankedYet) {
            ranked = RankSectors();
            // A separate flag, because a ranking can rightly be empty and would otherwise be
            // worked out again for each idle fleet.
            rankedYet = true;
        }
        bool done = false;
        for (auto next = ranked.begin(); next != ranked.end() && !done; ++next) {
            Sector* sector = *next;
            Planet* planet = FindBestPlanet(*sector, targeted);
            // A planet already targeted moves this fleet on to the next sector, not to the
            // second-best planet here. Since its id is now listed, a later fleet can be offered
            // that second planet.
            if (planet == nullptr || IsPlanetTargeted(*planet, targeted)) continue;
            ORV_ASSERT(SectorOf(planet) == sector);
            if (SendToPlanet(*fleet, *planet)) {
                done = true;
                targeted.push_back(planet->GetId());
            }
        }
        if (!done) SendToFallbackPlanet(*fleet);
    }
}
