// The 'SHIP' resource: one embedded design record.
#include "universe/ShipResource.h"

#include "foundation/Report.h"
#include "foundation/Stream.h"

ShipResource::ShipResource() = default;

ShipResource::ShipResource(std::unique_ptr<Ship> design) : ship_(std::move(design)) {}

ShipResource::~ShipResource() = default;

Stream& ShipResource::Read(Stream& stream) {
    // Read from a fresh ship: a blank design would take an object id of its own.
    ship_ = std::make_unique<Ship>(nullptr, stream);
    return stream;
}

Stream& ShipResource::Write(Stream& stream) const {
    ORV_ASSERT(ship_ != nullptr);
    if (ship_ != nullptr) ship_->Write(stream);
    return stream;
}
