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

// A kind of packet: how to make one, and whether it may run as a step of a running game.
struct PacketKind {
    PacketFactoryTable::Factory make;
    bool step;
};

// A null entry is a type whose class this game does not (yet) have; 5 was never used.
constexpr std::array<PacketKind, kPacketTypeCount> kKinds = {{
    {&Make<P_ItemBuild>, true},        // 0 build item
    {&Make<P_Research>, true},         // 1 research
    {&Make<P_newgm>, false},           // 2 new game
    {&Make<P_SndFlt>, true},           // 3 send fleet
    {&Make<P_RaceInfo>, false},        // 4 species
    {nullptr, false},                  // 5
    {&Make<P_NewShipDesign>, true},    // 6 new ship design
    {&Make<P_Colonize>, true},         // 7 colonize
    {&Make<P_TreatyProposal>, true},   // 8 treaty proposal
    {&Make<P_TreatyResponce>, true},   // 9 treaty response
    {&Make<P_PlayerChange>, true},     // 10 player change
    {&Make<P_Espionage>, true},        // 11 espionage
    {&Make<P_CombatOrder>, true},      // 12 combat order
    {&Make<P_ShipAction>, true},       // 13 ship action
    {&Make<P_GSpin>, true},            // 14 developer
    {&Make<P_TradePkg>, true},         // 15 trade package
    {&Make<P_Personel>, true},         // 16 personnel
}};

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
