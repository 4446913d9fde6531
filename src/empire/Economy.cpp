// The economy period: the two colony passes, the treasury and the upkeep.
#include "empire/Economy.h"

#include <algorithm>
#include <cmath>

#include "empire/ItemBuildMan.h"
#include "empire/Pcontrol.h"
#include "empire/Personel.h"
#include "empire/TreatyRecord.h"
#include "empire/player.h"
#include "foundation/Report.h"
#include "empire/EmpireContext.h"
#include "universe/Planet.h"
#include "universe/Universe.h"

namespace {

// A species' economy level 0..10 as a factor.
double LevelFactor(int32_t level) { return level * 0.1 + 0.5; }

}  // namespace

// Habitability 2 gives full output, 1 gives half, and every other value, 0 included, gives a
// twentieth. The factor scales population growth and production, but not money, research or
// espionage.
double Economy::SuitabilityOf(int32_t habitability) {
    switch (habitability) {
        case 2: return 1.0;
        case 1: return 0.5;
        default: return 0.05;
    }
}

// A colony without a planet is rated like habitability 0, so it gets 0.05.
double Economy::Suitability(const Pcontrol& colony) const {
    const Planet* planet = colony.GetPlanet();
    return planet ? SuitabilityOf(owner_->GetHabitability(*planet)) : SuitabilityOf(0);
}

// The skill bonus is a fraction added to 1, so 0.2 gives 1.2. Without a universe, planet or sector
// the factor is a plain 1. The floor of 0 keeps a bonus below -1 from turning output negative.
double Economy::OfficerFactor(const Pcontrol& colony, int32_t area) const {
    Universe* universe = GetUniverse();
    const Sector* sector = universe && colony.GetPlanet() ? universe->FindSectorOf(colony.GetPlanet()) : nullptr;
    const double factor = 1.0 + (sector ? owner_->GetSkillBonus(sector, area) : 0.0);
    return std::max(factor, 0.0);
}

// Each trading partner brings a tenth of its income: 200 gives 20, or 40 with the race's trait 6.
// The partner's income is taken as it stands at the call, so the order in which players are
// updated matters. Update only adds up the stored amounts, so this has to run before it for a
// treaty change to count.
void Economy::UpdateTradeIncome() {
    const int32_t count = CountPlayers();
    const double traitFactor = owner_->GetRace()->CheckTrait6() ? 2.0 : 1.0;
    for (int32_t other = 0; other < count; ++other) {
        if (other == owner_->GetIndex()) continue;
        const player* partner = GetPlayer(other);
        const bool trading =
            partner && owner_->Empire::GetTreatyState(other, TreatyRecord::kTrade) == TreatyRecord::kInForce;
        // Zero is written for players without a trade treaty in force, which clears what an ended
        // treaty brought before.
        owner_->SetTradeIncome(other, trading ? partner->GetIncome() * 0.1 * traitFactor : 0.0);
    }
}

void Economy::GrowColony(Pcontrol& colony, double& income) {
    const Racetmpl& race = *owner_->GetRace();
    const double population = colony.GetOutput(Pcontrol::kPopulation);
    const double suitability = Suitability(colony);
    const double minerals = colony.GetPlanet() ? colony.GetPlanet()->GetMinerals() : 0.0;
    const double money = (colony.GetFlatYield(Pcontrol::kMoney) + population * colony.GetYieldPerPopulation(Pcontrol::kMoney)) *
                         minerals * LevelFactor(race.CheckEconomyLevel4()) / 10.0;
    colony.SetOutput(Pcontrol::kMoney, money);
    income += colony.GetOutput(Pcontrol::kMoney);
    double growth = population *
                    ((colony.GetYieldPerPopulation(Pcontrol::kPopulation) + LevelFactor(race.CheckEconomyLevel1()) / 10.0) *
                     suitability) /
                    10.0;
    // A colony above its maximum is cut back to it.
    if (colony.GetMaxPopulation() < population + growth) growth = colony.GetMaxPopulation() - population;
    colony.SetGrowth(growth);
    // Kept last, because setting a population of 0 can remove the colony, and it must not be used
    // after that.
    colony.SetOutput(Pcontrol::kPopulation, population + growth);
}

// Second pass over a colony. It uses the population already grown by GrowColony and the rates and
// funding that PayUpkeep may have lowered.
void Economy::ProduceColony(Pcontrol& colony) {
    const Racetmpl& race = *owner_->GetRace();
    const double population = colony.GetOutput(Pcontrol::kPopulation);
    const double suitability = Suitability(colony);
    auto base = [&](int32_t category) {
        return colony.GetFlatYield(category) + population * colony.GetYieldPerPopulation(category);
    };
    const double research = base(Pcontrol::kResearch) *
                            (owner_->GetRate(0) / 100.0 * OfficerFactor(colony, Personel::kResearchAdvisor)) *
                            LevelFactor(race.CheckEconomyLevel0()) / 10.0;
    const double espionage = base(Pcontrol::kEspionage) *
                             (owner_->GetRate(1) / 100.0 * OfficerFactor(colony, Personel::kEspionageAdvisor)) *
                             LevelFactor(race.CheckEconomyLevel3()) / 10.0;
    double production = base(Pcontrol::kProduction) *
                        (owner_->GetRate(2) / 100.0 * suitability * OfficerFactor(colony, Personel::kProductionAdvisor)) *
                        LevelFactor(race.CheckEconomyLevel2()) / 10.0;
    // Funding is added after the factors, so rate, suitability and officers do not affect it:
    // funding of 30 adds 3.
    production += colony.GetFunding() / 10.0;
    // The population is above 0 here, so none of these removes the colony.
    colony.SetOutput(Pcontrol::kResearch, research);
    colony.SetOutput(Pcontrol::kEspionage, espionage);
    colony.SetOutput(Pcontrol::kProduction, production);
    colony.StoreProduction();
    owner_->SetFunds(player::kResearchFunds, owner_->GetFunds(player::kResearchFunds) + colony.GetOutput(Pcontrol::kResearch));
    owner_->SetFunds(player::kEspionageFunds,
                     owner_->GetFunds(player::kEspionageFunds) + colony.GetOutput(Pcontrol::kEspionage));
}

// Runs one period in a fixed order: colony growth and income, running cost, upkeep, production,
// then item building. Research and espionage funds start at 0 because ProduceColony adds each
// colony's share to them.
void Economy::Update() {
    owner_->SetFunds(player::kResearchFunds, 0.0);
    owner_->SetFunds(player::kEspionageFunds, 0.0);
    owner_->SetIncome(0.0);
    double income = 0.0;
    // Both passes go by planet id: a colony whose population falls to 0 is removed on the way
    // and is not visited again.
    for (int32_t planetId : owner_->GetColonyPlanetIds()) {
        if (Pcontrol* colony = owner_->FindColonyByPlanetId(planetId)) GrowColony(*colony, income);
    }
    for (int32_t other = 0; other < Empire::kMaxPlayers; ++other) {
        if (other != owner_->GetIndex()) income += owner_->GetTradeIncome(other);
    }
    owner_->SetIncome(income);
    double treasury = owner_->GetFunds(player::kTreasury) + income;
    const double runningCost = owner_->GetUpkeep() / 10.0;
    // A treasury of 30 against a running cost of 40 funds the fleet at 75 percent and is emptied.
    // PayUpkeep then gets only what is left.
    if (runningCost > treasury) {
        owner_->SetFleetFundingPercent(std::clamp(treasury / runningCost * 100.0, 0.0, 100.0));
        treasury = 0.0;
    } else {
        treasury -= runningCost;
        owner_->SetFleetFundingPercent(100.0);
    }
    owner_->SetFunds(player::kTreasury, std::max(treasury, 0.0));
    // Has to come before the production pass, which reads the rates and funding that a shortage
    // cuts.
    if (PayUpkeep()) owner_->OnFundsShort();
    for (int32_t planetId : owner_->GetColonyPlanetIds()) {
        if (Pcontrol* colony = owner_->FindColonyByPlanetId(planetId)) ProduceColony(*colony);
    }
    if (ItemBuildMan* builder = owner_->GetItemBuildMan()) builder->AdvanceAll();
    owner_->OnEconomyUpdated();
}

// Charges the treasury for the three rates and the colony funding; true means it could not pay in
// full and they were cut.
bool Economy::PayUpkeep() {
    const double available = owner_->GetFunds(player::kTreasury);
    auto categoryCost = [this](int32_t category) {
        // Category 1 goes with rate 0, and so on. A rate of 50 on an upkeep base of 200 costs 50 *
        // 200 / 100 / 10 = 10.
        return owner_->GetRate(category - 1) * owner_->GetUpkeepBase(category) / 100.0 / 10.0;
    };
    auto totalCost = [&]() {
        return categoryCost(1) + categoryCost(2) + categoryCost(3) + owner_->GetTotalFunding() * 20.0 / 10.0;
    };
    // Taken before any rate changes, since categoryCost reads the current rates; the shares below
    // must all rest on the old costs.
    const double costs[4] = {0.0, categoryCost(1), categoryCost(2), categoryCost(3)};
    const double fundingCost = owner_->GetTotalFunding() * 20.0 / 10.0;
    const double left = available - costs[1] - costs[2] - costs[3] - fundingCost;
    if (left >= 0.0) {
        owner_->SetFunds(player::kTreasury, left);
        return false;
    }
    // Short: the treasury is shared among the costs in proportion, and each rate and the
    // funding come down to what their share pays.
    const double owed = costs[1] + costs[2] + costs[3] + fundingCost;
    for (int32_t category = 1; category <= 3; ++category) {
        const double base = owner_->GetUpkeepBase(category) / 10.0;
        ORV_ASSERT(base >= 0.0);
        // With 60 available and 120 owed, a cost of 80 gets 40. On a base of 100 that pays for a
        // rate of 40, half the old 80. Truncating keeps the new costs from exceeding the share,
        // and a base of 0 leaves the rate alone.
        if (base > 0.0) owner_->SetRate(category - 1, std::trunc(available * costs[category] / owed / base * 100.0));
    }
    // Each unit of funding costs 2, so the share is halved to get units: a cost of 40 in the same
    // case gets 20, which pays for 10.
    if (fundingCost > 0.0) owner_->ReduceFunding(std::trunc(available * fundingCost / owed / 2.0));
    // totalCost is worked out anew from the lowered rates and funding, so what truncation saved
    // stays in the treasury.
    owner_->SetFunds(player::kTreasury, std::max(available - totalCost(), 0.0));
    return true;
}
