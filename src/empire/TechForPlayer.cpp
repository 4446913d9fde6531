// The cost rules of a technology for a player: its species and the refinements its research
// keeps. They live with the player, since the records below know no player.
#include "rules/Tech.h"

#include "empire/ResearchMan.h"
#include "empire/player.h"
#include "rules/T_Improvement.h"

int32_t Tech::GetCost(const player* owner) const {
    const ResearchMan* research = owner ? owner->GetResearchMan() : nullptr;
    if (!research || GetClassType() == T_Improvement::kClassId) return GetCost(0);
    return GetCost(research->GetCostDiscount(GetKind()));
}

int32_t Tech::GetSize(const player* owner) const {
    const ResearchMan* research = owner ? owner->GetResearchMan() : nullptr;
    if (!research || GetClassType() == T_Improvement::kClassId) return GetSize(0);
    return GetSize(research->GetSizeReduction(GetKind()));
}

double Tech::ResearchCost(const player& owner) const { return ResearchCost(*owner.GetRace()); }

double Tech::GetBuildPoints(const player& owner) const { return GetBuildPoints(*owner.GetRace()); }
