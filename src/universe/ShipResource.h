// A premade ship design as the 'SHIP' resource of the ship data file.
#pragma once

#include <memory>

#include "foundation/Resource.h"
#include "universe/Ship.h"

class ShipResource : public Resource {
public:
    static constexpr int32_t kClassId = 7110;

    ShipResource();
    // Takes a design to store, for the resource builder.
    explicit ShipResource(std::unique_ptr<Ship> design);
    ~ShipResource() override;

    int32_t GetClassType() const override { return kClassId; }
    // The embedded design record, read without owner.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    // The design; null until it has been read.
    Ship* GetShip() const { return ship_.get(); }

private:
    std::unique_ptr<Ship> ship_;
};
