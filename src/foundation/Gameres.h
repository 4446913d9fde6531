// Holder of the game data file: the species templates offered at set-up.
#pragma once

#include <cstdint>

#include "foundation/ResFileHolder.h"

class Resource;

class Gameres : public ResFileHolder<Gameres> {
public:
    // Opens "Data\Demo_GameData".
    Gameres();
};

uint16_t CountRaces();
// Each of these throws ResourceNotFoundException for a missing one.
Resource* GetRace(int id);
Resource* GetRaceByIndex(uint16_t index);
Resource* GetProduct(int id);
