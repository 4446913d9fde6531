// A computer player's colonisation: colony fleets found colonies where they orbit a free planet,
// give up journeys to planets someone took meanwhile, and go to the best planet of the best
// explored sector, or else to a free planet of a worthless sector that no colony of the player
// claims.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "ai/AI_BaseClass.h"

class AI_Colonize : public AI_BaseClass {
public:
    static constexpr int32_t kSectorSlots = 100;
    // What a planet of the player's own counts in the fallback's sum: never worthless.
    static constexpr double kOwnColonyValue = 999.9;

    using TriedFlags = std::array<bool, kSectorSlots>;
    using TargetList = std::vector<int32_t>;

    void ColonizeOrbitedPlanets();
    void DropTakenTargets();
    void SendColonyFleets();

    // Habitability x (maximum population without a colony x minerals).
    double PlanetValue(const Planet& planet) const;
    // Every planet's value, colonised or not.
    double SectorValue(const Sector& sector) const;
    // The explored, untried sector of the highest value that holds a free planet of value;
    // ties keep the lower index.
    Sector* FindBestSector(const TriedFlags& tried) const;
    // The free planet of the sector of the highest value above 0 that is not in the list.
    Planet* FindBestPlanet(const Sector& sector, const TargetList& targeted) const;
    // Some colony fleet of the player is bound for the planet (its last order's target); the
    // planet's id then joins the list.
    bool IsPlanetTargeted(const Planet& planet, TargetList& targeted) const;
    // The last free non-giant planet of the first explored sector whose planets are all
    // worthless and none the player's.
    Planet* FindFallbackPlanet() const;
    void SendToFallbackPlanet(Fleet& fleet);

private:
    // The explored sectors that hold a free planet of value, best first, as FindBestSector
    // picks them when each pick is marked tried.
    std::vector<Sector*> RankSectors() const;
    bool HasFreePlanetOfValue(const Sector& sector) const;
    // A course to the planet, through the wormholes when it lies in another sector; false when
    // no route is found.
    bool SendToPlanet(Fleet& fleet, Planet& planet);
};
