// Holder of the premade ship designs every new player starts with.
#pragma once

#include <cstdint>
#include <memory>

class ResFile;
class Resource;

class ShipRes {
public:
    // Opens "Data\Demo_ShipData"; throws the file layer's exception when it cannot be opened.
    ShipRes();
    virtual ~ShipRes();
    ShipRes(const ShipRes&) = delete;
    ShipRes& operator=(const ShipRes&) = delete;

    // The open file, null while no holder exists; the resource builder refills it.
    static ResFile* GetFile();

private:
    std::unique_ptr<ResFile> file_;
};

// The premade designs are 'SHIP' ids 1000 + slot for slot 0 to CountShipDesigns() - 1.
uint16_t CountShipDesigns();
// A missing design throws ResourceNotFoundException.
Resource* GetShipDesign(int id);
