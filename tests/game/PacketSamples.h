// One packet of every class in the factory table, with field values that show a swapped or
// dropped field.
#pragma once

#include <memory>
#include <vector>

#include "foundation/Point.h"
#include "game/P_CombatOrder.h"
#include "game/Packet.h"

inline std::vector<std::unique_ptr<Packet>> SamplePackets() {
    std::vector<std::unique_ptr<Packet>> samples;
    samples.push_back(std::make_unique<P_CombatOrder>(7, 0x01020304, 55, -1, Point(-1300, 2999)));
    return samples;
}
