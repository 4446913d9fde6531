// Holder of the premade ship designs every new player starts with.
#pragma once

#include <cstdint>

#include "foundation/ResFileHolder.h"

class Resource;

class ShipRes : public ResFileHolder<ShipRes> {
public:
    // Opens "Data\Demo_ShipData".
    ShipRes();
};

// The premade designs are 'SHIP' ids 1000 + slot for slot 0 to CountShipDesigns() - 1.
uint16_t CountShipDesigns();
// A missing design throws ResourceNotFoundException.
Resource* GetShipDesign(int id);
