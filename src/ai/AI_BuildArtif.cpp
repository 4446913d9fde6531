// A computer player's shipyards and defence installations.
#include "ai/AI_BuildArtif.h"

#include <algorithm>

#include "empire/Installation.h"
#include "empire/ItemBuildMan.h"
#include "empire/Pcontrol.h"
#include "empire/ResearchMan.h"
#include "rules/Tech.h"
#include "empire/player.h"
#include "foundation/Random.h"
#include "foundation/Report.h"
#include "universe/Planet.h"
#include "universe/Sector.h"

namespace {

// Whether some planet of the sector carries a colony of the player with a shipyard.
bool SectorHasOwnShipyard(const Sector& sector, const player& owner) {
    for (const Planet* planet = sector.GetFirstPlanet(); planet != nullptr; planet = planet->GetNext()) {
        const auto* colony = dynamic_cast<const Pcontrol*>(planet->GetColony());
        if (colony != nullptr && colony->GetOwner() == &owner && colony->FindShipyard() != nullptr) return true;
    }
    return false;
}

}  // namespace

void AI_BuildArtif::Run() {
    BuildShipyards();
    BuildDefences();
}

bool AI_BuildArtif::KnowsCategory(int32_t category) const {
    const ResearchMan* research = GetPlayer()->GetResearchMan();
    return research != nullptr && research->HasTechOfCategory(category);
}

int32_t AI_BuildArtif::FindAffordableTech(int32_t category) const {
    const ResearchMan* research = GetPlayer()->GetResearchMan();
    const int32_t tech = research != nullptr ? research->FindBestTechOfCategory(category) : -1;
    const Tech* record = ResearchMan::FindTech(tech);
    if (record == nullptr) return -1;
    return GetProjectedBalance() - GetPlayer()->GetTechCost(*record) >= 0.0 ? tech : -1;
}

void AI_BuildArtif::BuildShipyards() {
    player* owner = GetPlayer();
    if (owner == nullptr) return;
    const int32_t tech = FindAffordableTech(Installation::kShipyardCategory);
    if (tech == -1) return;
    // Colonies by planet id: a start can change what the sector holds, not the colony list.
    for (int32_t planetId : owner->GetColonyPlanetIds()) {
        Pcontrol* colony = owner->FindColonyByPlanetId(planetId);
        if (colony == nullptr || colony->GetOutput(Pcontrol::kProduction) < kShipyardProduction) continue;
        const Sector* sector = SectorOf(colony->GetPlanet());
        ORV_ASSERT(sector != nullptr);
        if (sector == nullptr || SectorHasOwnShipyard(*sector, *owner)) continue;
        owner->GetItemBuildMan()->StartBuild(*colony->GetPlanet(), tech, ItemBuildMan::kBuildInstallation);
    }
}

int32_t AI_BuildArtif::CountUnits(const Pcontrol& colony, int32_t category) {
    const Installation* installation = nullptr;
    switch (category) {
        case Installation::kMissileBaseCategory: installation = colony.FindKind7Installation(); break;
        case Installation::kGunBaseCategory: installation = colony.FindKind8Installation(); break;
        case Installation::kFighterBaseCategory: installation = colony.FindFighterBase(); break;
        case Installation::kMinefieldCategory: installation = colony.FindMinefield(); break;
        default: ORV_ASSERT(false); break;
    }
    return installation != nullptr ? installation->GetCount() : 0;
}

int32_t AI_BuildArtif::CountDrawUnits(const Pcontrol& colony, int32_t category) const {
    const int32_t units = CountUnits(colony, category);
    // A colony received in a trade can hold installations the player never researched: those
    // count as full, so the draw never picks a category nothing can be built of.
    return KnowsCategory(category) ? units : std::max(units, kUnbuildableUnits);
}

void AI_BuildArtif::BuildDefences() {
    player* owner = GetPlayer();
    if (owner == nullptr) return;
    if (std::none_of(kDefenceCategories.begin(), kDefenceCategories.end(),
                     [this](int32_t category) { return KnowsCategory(category); })) {
        return;
    }
    for (int32_t planetId : owner->GetColonyPlanetIds()) {
        Pcontrol* colony = owner->FindColonyByPlanetId(planetId);
        if (colony == nullptr) continue;
        const double population = colony->GetOutput(Pcontrol::kPopulation);
        const int32_t roll = LOGGED_ROLL(kDefenceRoll);
        if (population / 5.0 < roll + 1) continue;
        int32_t units = 0;
        int32_t seen = 0;
        for (int32_t category : kDefenceCategories) {
            units += CountUnits(*colony, category);
            seen += CountDrawUnits(*colony, category);
        }
        if (population / 2.0 < units) return;
        if (seen >= kFullDefences) continue;
        // Some known category has 9 units or fewer, so the draw ends.
        int32_t category = 0;
        do {
            category = LOGGED_ROLL(kCategoryRoll) + kFirstDrawnCategory;
        } while (CountDrawUnits(*colony, category) >= kUnbuildableUnits);
        const int32_t tech = FindAffordableTech(category);
        if (tech != -1) owner->GetItemBuildMan()->StartBuild(*colony->GetPlanet(), tech, ItemBuildMan::kBuildInstallation);
    }
}
