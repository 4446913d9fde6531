// One economy period of one player: trade income, the colonies' money and growth, the treasury
// and its running costs, then research, espionage and production, and last the build
// manager's spending. Made for one pass and dropped; it keeps nothing between periods.
#pragma once

#include <cstdint>

class Pcontrol;
class player;

class Economy {
public:
    explicit Economy(player& owner) : owner_(&owner) {}

    // Trade income from every partner with a trade treaty in force: a tenth of the partner's
    // last income, doubled for a species with trait 6; 0 from everyone else.
    void UpdateTradeIncome();
    // The colony and treasury pass.
    void Update();
    // The category upkeep and the colonies' funding; true when money ran short (rates and
    // funding are then lowered to what the treasury pays).
    bool PayUpkeep();

    // Habitability 2, 1, 0 of a planet for the owner's species: 1.0, 0.5, 0.05.
    static double SuitabilityOf(int32_t habitability);

private:
    double Suitability(const Pcontrol& colony) const;
    // 1 + the officers' skill in the area for the colony's sector, never below 0.
    double OfficerFactor(const Pcontrol& colony, int32_t area) const;
    void GrowColony(Pcontrol& colony, double& income);
    void ProduceColony(Pcontrol& colony);

    player* owner_;
};
