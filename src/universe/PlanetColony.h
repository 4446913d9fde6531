// What a planet and the fleets at it ask of the colony on the planet; the colony class
// implements it.
#pragma once

#include <cstdint>

class UniverseOwner;

class PlanetColony {
public:
    virtual ~PlanetColony() = default;

    virtual UniverseOwner* GetOwner() const = 0;
    // Installations other than minefields (drawn as satellites).
    virtual int32_t CountOrbitalInstallations() const = 0;
    // The unit counts of all minefields added up.
    virtual int32_t CountMineUnits() const = 0;
    virtual bool HasShipyard() const = 0;
    // A training installation (category 6) at exactly 100 percent condition.
    virtual bool HasReadyTrainingBase() const = 0;
};
