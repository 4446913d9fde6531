// Computer players: construction with their placeholder designs, and their record.
#include "empire/Computer.h"

#include "foundation/Report.h"
#include "foundation/Stream.h"
#include "universe/Ship.h"

Computer::Computer(int32_t index) {
    SetIndex(index & 0xFF);
    // Placeholders until the design builder rebuilds them from known components.
    for (int32_t slot = 0; slot < kHullKindCount; ++slot) {
        if (Ship* design = GetDesign(slot)) {
            ORV_ASSERT(design->GetDesignIndex() == slot);
            continue;
        }
        auto blank = std::make_unique<Ship>();
        blank->SetHull(slot);
        const int32_t added = AddDesign(std::move(blank));
        ORV_ASSERT(added == slot);
    }
}

Computer::Computer(Stream& stream) : player(ForReading{}) { Computer::Read(stream); }

Computer::Computer() : player(ForReading{}) {}

Stream& Computer::Read(Stream& stream) {
    player::Read(stream);
    ReadEndMarker(stream);
    return stream;
}

Stream& Computer::Write(Stream& stream) const {
    player::Write(stream);
    WriteEndMarker(stream);
    return stream;
}

std::unique_ptr<Persistent> CreateComputer() { return std::make_unique<Computer>(); }
