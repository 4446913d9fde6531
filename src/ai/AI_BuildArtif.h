// What a computer player builds on its colonies: a shipyard in every productive sector without
// one, then defences (fighter bases, the two weapon bases, minefields) on populous colonies.
#pragma once

#include <array>
#include <cstdint>

#include "ai/AI_BaseClass.h"

class AI_BuildArtif : public AI_BaseClass {
public:
    // A colony needs this production for a shipyard.
    static constexpr double kShipyardProduction = 10.0;
    // Units a colony counts for a category it cannot build; 40 for all four means nothing to do.
    static constexpr int32_t kUnbuildableUnits = 10;
    static constexpr int32_t kFullDefences = 40;
    // The four defence categories: fighter base, the two weapon bases, minefield.
    static constexpr std::array<int32_t, 4> kDefenceCategories = {9, 7, 8, 10};
    static constexpr int32_t kDefenceRoll = 100;
    static constexpr int32_t kCategoryRoll = 4;
    static constexpr int32_t kFirstDrawnCategory = 7;

    // Shipyards first, then defences.
    void Run();
    // One test of the money for the best shipyard, then one for each colony of production 10
    // or more whose sector holds no own colony with a shipyard.
    void BuildShipyards();
    // A colony of population p passes a roll of 100 with chance p / 5 in 100; it then gets a
    // unit of a drawn category that has at most 9 units, while it has fewer than p / 2 units.
    void BuildDefences();

    // Units of the colony's installation of the category; 0 without one.
    static int32_t CountUnits(const Pcontrol& colony, int32_t category);
    // The units the defence draw sees for a category: the colony's units when the player knows
    // the category, else at least 10 (it cannot build it).
    int32_t CountDrawUnits(const Pcontrol& colony, int32_t category) const;

private:
    bool KnowsCategory(int32_t category) const;
    // The player's best technology of the category when the balance pays for it; -1 otherwise.
    int32_t FindAffordableTech(int32_t category) const;
};
