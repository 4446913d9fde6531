// One packet of every class in the factory table, with field values that show a swapped or
// dropped field.
#pragma once

#include <memory>
#include <vector>

#include "foundation/Point.h"
#include "game/P_Colonize.h"
#include "game/P_CombatOrder.h"
#include "game/P_Espionage.h"
#include "game/P_GSpin.h"
#include "game/P_ItemBuild.h"
#include "game/P_NewShipDesign.h"
#include "game/P_RaceInfo.h"
#include "game/P_newgm.h"
#include "game/P_Personel.h"
#include "game/P_PlayerChange.h"
#include "game/P_Research.h"
#include "game/P_ShipAction.h"
#include "game/P_SndFlt.h"
#include "game/P_TradePkg.h"
#include "game/P_TreatyProposal.h"
#include "game/P_TreatyResponce.h"
#include "game/Packet.h"

// The packet stream tests use these samples for round trips and truncation, and they fail if a
// type with a factory entry has no sample, so a new packet class needs one here. Each call builds
// fresh packets that the caller owns.
inline std::vector<std::unique_ptr<Packet>> SamplePackets() {
    std::vector<std::unique_ptr<Packet>> samples;
    // The four bytes of 0x11223344 all differ, so a lost or misplaced byte changes the value. The
    // -1 and the negative coordinate test the sign, and unequal coordinates show a swap of the
    // two.
    samples.push_back(std::make_unique<P_SndFlt>(0x11223344, P_SndFlt::kGoAndAttack, -1, Point(-7, 430)));
    samples.push_back(std::make_unique<P_Colonize>(0x0A0B0C0D, 15, 0x01000002));
    samples.push_back(std::make_unique<P_CombatOrder>(7, 0x01020304, 55, -1, Point(-1300, 2999)));
    samples.push_back(std::make_unique<P_ShipAction>(3, P_ShipAction::kRefit, 0x7FFFFFFF, 99));
    samples.push_back(std::make_unique<P_Research>(9, 0x05060708, 0x0102, -1));
    samples.push_back(std::make_unique<P_TreatyProposal>(2, 0x0C000003, 4));
    samples.push_back(std::make_unique<P_TreatyResponce>(5, 6, 0x01000001, 1));
    // The two sides of the deal are filled unevenly, with two planets and a ship offered against a
    // technology and a ship requested. Exchanged sides or lists therefore change the bytes.
    TradePkg package;
    package.SetProposer(1);
    package.SetPartner(0x0E000002);
    package.AddOfferedPlanet(0x11111111);
    package.AddOfferedPlanet(7);
    package.AddOfferedShip(0x22222222);
    package.SetOfferingCharts(true);
    package.SetOfferedMoney(0x01020304);
    package.AddRequestedTech(33);
    package.AddRequestedShip(0x33333333);
    package.SetRequestedMoney(-9);
    samples.push_back(std::make_unique<P_TradePkg>(package, P_TradePkg::kReject));
    samples.push_back(std::make_unique<P_Espionage>(1, 2, 5, -1, 0x0ABCDEF0, -1, 2, P_Espionage::kQueueMission,
                                                    StringC("")));
    // A second sample of the same class, this time with a text and with zeros in the numbers after
    // the first.
    samples.push_back(std::make_unique<P_Espionage>(3, 0, 0, 0, 0, 0, 0, P_Espionage::kDeliverText,
                                                    StringC("Leave our systems.")));
    samples.push_back(std::make_unique<P_ItemBuild>(4, 0x01020304, 0x7F01, 2, P_ItemBuild::kRenameList, 0x0A0B0C0D,
                                                    StringC("Fortress worlds")));
    samples.push_back(std::make_unique<P_PlayerChange>(6, P_PlayerChange::kColonyFunding, 0x00010203, 0x7E000001));
    samples.push_back(std::make_unique<P_Personel>(8, P_Personel::kMakeAdvisor, 0x0C0D0E0F, 3));
    samples.push_back(std::make_unique<P_GSpin>(0x0F000001, P_GSpin::kFleetBattle));
    // Numbers follow the name, so a wrong string length would shift every field behind it.
    samples.push_back(std::make_unique<P_NewShipDesign>(2, P_NewShipDesign::kRename, 0x0102, StringC("Raider"),
                                                        0x0A0B, 3, 0x0C0D0E0F, -1));
    // Used twice below, alone in the species packet and as the species of slot 0 in the new-game
    // packet.
    Racetmpl race;
    race.SetName(StringC("Velnori"));
    race.SetAtmosphereFlag(2, 1);
    race.SetPicture(3);
    samples.push_back(std::make_unique<P_RaceInfo>(11, race));
    GameSetup setup;
    // The counts must stay within what the packet accepts on reading, such as 2 to 100 sectors, or
    // the round trip would be refused. The last index of 1 calls for exactly the two slots set
    // here.
    setup.seed = 0x01020304;
    setup.lastPlayerIndex = 1;
    setup.humanCount = 1;
    setup.sectorCount = 40;
    setup.reserved = 1;
    setup.SetSlot(0, std::make_unique<PlayerSetup>(race, StringC("Ada"), 5, 2));
    // A default species, different from that of slot 0, so the packet carries two.
    setup.SetSlot(1, std::make_unique<PlayerSetup>(Racetmpl(), StringC("Computer"), 6, 1));
    samples.push_back(std::make_unique<P_newgm>(setup));
    return samples;
}
