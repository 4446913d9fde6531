// Makes an empty packet of a type id, ready to read its fields: how received bytes become a
// packet again.
#pragma once

#include <cstdint>
#include <memory>

class Packet;

class PacketFactoryTable {
public:
    using Factory = std::unique_ptr<Packet> (*)();

    // The factory of the type; null for a type without a class (5, or outside the table).
    static Factory Get(int32_t type);
    // A new packet of the type; FormatException for a type without a class.
    static std::unique_ptr<Packet> Create(int32_t type);
    // A packet of the type may travel between the machines of a running game as a step: it has a
    // class and is no set-up packet (the new game, a species choice), which would replace the
    // game the step runs in.
    static bool TravelsAsStep(int32_t type);
};
