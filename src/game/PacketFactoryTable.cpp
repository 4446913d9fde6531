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

// A null entry is a type whose class this game does not (yet) have; 5 was never used.
constexpr std::array<PacketFactoryTable::Factory, kPacketTypeCount> kFactories = {
    &Make<P_ItemBuild>,     // 0 build item
    &Make<P_Research>,      // 1 research
    &Make<P_newgm>,         // 2 new game
    &Make<P_SndFlt>,        // 3 send fleet
    &Make<P_RaceInfo>,      // 4 species
    nullptr,                // 5
    &Make<P_NewShipDesign>, // 6 new ship design
    &Make<P_Colonize>,      // 7 colonize
    &Make<P_TreatyProposal>,  // 8 treaty proposal
    &Make<P_TreatyResponce>,  // 9 treaty response
    &Make<P_PlayerChange>,  // 10 player change
    &Make<P_Espionage>,     // 11 espionage
    &Make<P_CombatOrder>,   // 12 combat order
    &Make<P_ShipAction>,    // 13 ship action
    &Make<P_GSpin>,         // 14 developer
    &Make<P_TradePkg>,      // 15 trade package
    &Make<P_Personel>,      // 16 personnel
};

}  // namespace

PacketFactoryTable::Factory PacketFactoryTable::Get(int32_t type) {
    if (type < 0 || type >= kPacketTypeCount) return nullptr;
    return kFactories[static_cast<size_t>(type)];
}

std::unique_ptr<Packet> PacketFactoryTable::Create(int32_t type) {
    Factory factory = Get(type);
    if (factory == nullptr) throw FormatException();
    return factory();
}
