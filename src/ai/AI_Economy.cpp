// A computer player's colony funding and spending rates.
#include "ai/AI_Economy.h"

#include "empire/Pcontrol.h"
#include "empire/player.h"

namespace {

void FundEveryColony(const player& owner, double building, double idle) {
    for (Pcontrol* colony = owner.GetFirstColony(); colony != nullptr; colony = colony->GetNext()) {
        // Asking what a colony builds costs a walk of its build list: not when it changes nothing.
        colony->SetFunding(building == idle || AI_Economy::IsBuilding(*colony) ? building : idle);
    }
}

}  // namespace

bool AI_Economy::IsBuilding(const Pcontrol& colony) {
    return colony.FindUnfinishedInstallation() != nullptr || colony.GetShipUnderConstruction() != nullptr ||
           colony.GetCurrentImprovement() != -1;
}

void AI_Economy::ClearFunding() {
    if (GetPlayer() == nullptr) return;
    FundEveryColony(*GetPlayer(), 0.0, 0.0);
}

void AI_Economy::FundColonies() {
    const player* owner = GetPlayer();
    if (owner == nullptr) return;
    const double treasury = owner->GetFunds(player::kTreasury);
    if (treasury < kTreasuryFloor) {
        FundEveryColony(*owner, 0.0, 0.0);
        return;
    }
    int32_t building = 0;
    for (const Pcontrol* colony = owner->GetFirstColony(); colony != nullptr; colony = colony->GetNext()) {
        if (IsBuilding(*colony)) ++building;
    }
    // The surplus is truncated before it is shared, and the share again.
    const double surplus = (treasury - kTreasuryReserve) / kSurplusDivisor;
    const int64_t share = surplus >= 1.0 && surplus < 9.0e18 ? static_cast<int64_t>(surplus) : 0;
    if (building > 0 && share > 0) {
        FundEveryColony(*owner, static_cast<double>(share / building), 0.0);
        return;
    }
    FundEveryColony(*owner, 0.0, 0.0);
}

void AI_Economy::SetFullRates() {
    if (GetPlayer() == nullptr) return;
    for (int32_t rate = 0; rate < Empire::kRateCount; ++rate) GetPlayer()->SetRate(rate, kFullRate);
}
