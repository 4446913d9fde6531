// Holder of the palette file; palette n is 'CPLT' id 1000 + n.
#pragma once

#include <cstdint>

#include "foundation/ResFileHolder.h"

class Resource;

class Palres : public ResFileHolder<Palres> {
public:
    // Opens "Data\PalData".
    Palres();
};

// Palette n is 'CPLT' id 1000 + n; a missing one throws ResourceNotFoundException.
Resource* GetPalette(uint8_t number);
