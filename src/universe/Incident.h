// Acts between two players that change how they regard each other: attacks under an attack
// order on a player not at war, and answered trade packages.
#pragma once

#include <cstdint>

class UniverseOwner;

enum IncidentType : int32_t {
    kPlanetAttackedIncident = 0,
    kFleetAttackedIncident = 1,
    kTradeAcceptedIncident = 2,
    kTradeRejectedIncident = 3,
};

// Moves the first player's attitude toward the second, then the second's toward the first.
void ApplyIncident(UniverseOwner& first, UniverseOwner& second, int32_t type);
