// One packet of every class in the factory table, with field values that show a swapped or
// dropped field.
#pragma once

#include <memory>
#include <vector>

#include "foundation/Point.h"
#include "game/P_Colonize.h"
#include "game/P_CombatOrder.h"
#include "game/P_Research.h"
#include "game/P_ShipAction.h"
#include "game/P_SndFlt.h"
#include "game/Packet.h"

inline std::vector<std::unique_ptr<Packet>> SamplePackets() {
    std::vector<std::unique_ptr<Packet>> samples;
    samples.push_back(std::make_unique<P_SndFlt>(0x11223344, P_SndFlt::kGoAndAttack, -1, Point(-7, 430)));
    samples.push_back(std::make_unique<P_Colonize>(0x0A0B0C0D, 15, 0x01000002));
    samples.push_back(std::make_unique<P_CombatOrder>(7, 0x01020304, 55, -1, Point(-1300, 2999)));
    samples.push_back(std::make_unique<P_ShipAction>(3, P_ShipAction::kRefit, 0x7FFFFFFF, 99));
    samples.push_back(std::make_unique<P_Research>(9, 0x05060708, 0x0102, -1));
    return samples;
}
