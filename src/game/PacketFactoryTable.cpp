// The factory table, indexed by packet type id.
#include "game/PacketFactoryTable.h"

#include <array>

#include "foundation/FormatException.h"
#include "game/P_Colonize.h"
#include "game/P_Espionage.h"
#include "game/P_GSpin.h"
#include "game/P_ItemBuild.h"
#include "game/P_NewShipDesign.h"
#include "game/P_RaceInfo.h"
#include "game/P_newgm.h"
#include "game/P_Personel.h"
#include "game/P_PlayerChange.h"
#include "game/P_CombatOrder.h"
#include "game/P_Research.h"
#include "game/P_ShipAction.h"
#include "game/P_SndFlt.h"
#include "game/P_TradePkg.h"
#include "game/P_TreatyProposal.h"
#include "game/P_TreatyResponce.h"
#include "game/Packet.h"

namespace {

template <typename T>
std::unique_ptr<Packet> Make() {
    return std::make_unique<T>();
}

// A kind of packet: its type, how to make one, and whether it may run as a step of a running game.
struct PacketKind {
    int32_t type;
    PacketFactoryTable::Factory make;
    bool step;
};

// 5 was never used; every other type below kPacketTypeCount has its row.
constexpr int32_t kNeverUsed = 5;

constexpr PacketKind kRows[] = {
    {kItemBuildPacket, &Make<P_ItemBuild>, true},
    {kResearchPacket, &Make<P_Research>, true},
    {kNewGamePacket, &Make<P_newgm>, false},
    {kSendFleetPacket, &Make<P_SndFlt>, true},
    {kRaceInfoPacket, &Make<P_RaceInfo>, false},
    {kNewShipDesignPacket, &Make<P_NewShipDesign>, true},
    {kColonizePacket, &Make<P_Colonize>, true},
    {kTreatyProposalPacket, &Make<P_TreatyProposal>, true},
    {kTreatyResponsePacket, &Make<P_TreatyResponce>, true},
    {kPlayerChangePacket, &Make<P_PlayerChange>, true},
    {kEspionagePacket, &Make<P_Espionage>, true},
    {kCombatOrderPacket, &Make<P_CombatOrder>, true},
    {kShipActionPacket, &Make<P_ShipAction>, true},
    {kGSpinPacket, &Make<P_GSpin>, true},
    {kTradePackagePacket, &Make<P_TradePkg>, true},
    {kPersonnelPacket, &Make<P_Personel>, true},
};

// The rows placed by type; the build stops when a type has no row, two rows or a row outside.
constexpr std::array<PacketKind, kPacketTypeCount> Place() {
    std::array<PacketKind, kPacketTypeCount> kinds{};
    std::array<int, kPacketTypeCount> rows{};
    for (const PacketKind& row : kRows) {
        if (row.type < 0 || row.type >= kPacketTypeCount || row.type == kNeverUsed) {
            throw "a packet row outside the types";
        }
        kinds[static_cast<size_t>(row.type)] = row;
        ++rows[static_cast<size_t>(row.type)];
    }
    for (int32_t type = 0; type < kPacketTypeCount; ++type) {
        if (rows[static_cast<size_t>(type)] != (type == kNeverUsed ? 0 : 1)) throw "a packet type without its one row";
    }
    return kinds;
}

// A null entry is the type that was never used.
constexpr std::array<PacketKind, kPacketTypeCount> kKinds = Place();

bool InTable(int32_t type) { return type >= 0 && type < kPacketTypeCount; }

}  // namespace

PacketFactoryTable::Factory PacketFactoryTable::Get(int32_t type) {
    return InTable(type) ? kKinds[static_cast<size_t>(type)].make : nullptr;
}

std::unique_ptr<Packet> PacketFactoryTable::Create(int32_t type) {
    Factory factory = Get(type);
    if (factory == nullptr) throw FormatException();
    return factory();
}

bool PacketFactoryTable::TravelsAsStep(int32_t type) {
    return InTable(type) && kKinds[static_cast<size_t>(type)].make != nullptr && kKinds[static_cast<size_t>(type)].step;
}
