// What a computer player builds at its shipyards: warships in a fixed mix of hulls (refitting
// outdated ones when money is short), up to two colony ships and one scout, replacing an
// outdated scout.
#pragma once

#include <cstdint>

#include "ai/AI_BaseClass.h"

class AI_BuildShips : public AI_BaseClass {
public:
    // Design slot i holds the design of hull kind i.
    static constexpr int32_t kScoutSlot = 0;
    static constexpr int32_t kLightSlot = 1;
    static constexpr int32_t kColonySlot = 2;
    static constexpr int32_t kCruiserSlot = 3;
    static constexpr int32_t kHeavySlot = 4;
    static constexpr int32_t kCarrierSlot = 5;
    static constexpr int32_t kMaxColonyShips = 2;

    // Warships while they are started, then colony ships, then a scout.
    void Run();
    // A build or a refit was made. The hull: 3 while hull-3 ships number under a third of the
    // hull-1 ships, else 4 and then 5 while under half the hull-3 ships, else 1; a hull that
    // cannot be built falls back to 1. Money for the hull and two colony ships, else a refit.
    bool BuildWarship();
    // The hull BuildWarship would start; -1 when not even hull 1 can be built.
    int32_t ChooseWarshipHull() const;
    // An old warship idle beside an idle shipyard, free or parked at an own colony of the
    // sector, becomes that yard's ship of the current design, credited with its build points in
    // proportion to its hull's condition.
    bool RefitAtShipyard();
    // Up to two; the first needs no money.
    bool BuildColonyShip();
    // An outdated scout is scrapped when a new one can be paid; one scout at most.
    void BuildScout();
    void UpgradeScout();

    // Refits made since this object was built: a figure for measuring games, read by no rule.
    int64_t GetRefitCount() const { return refits_; }

    // The armour allows the design's hull, and the design has range.
    bool CanBuildHull(const Ship* design) const;
    // The design's cost for the player's species; 0 for a missing design.
    double DesignCost(int32_t slot) const;

private:
    // Starts the design at the first idle shipyard; false when none or refused.
    bool StartAtIdleShipyard(int32_t slot);

    int64_t refits_ = 0;
};
