// A running game of three players (0 human, 1 and 2 computers) over a technology file made for
// the designer: a component of every group, range components for each hull size, weapons whose
// scores differ by range, and two refinements. Hull kind k has 50 (k + 1) of space.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "ai/Computer.h"
#include "empire/Pcontrol.h"
#include "empire/ResearchMan.h"
#include "rules/T_Armor.h"
#include "rules/T_Defense.h"
#include "rules/T_Engine.h"
#include "rules/T_FireControl.h"
#include "rules/T_Fighter.h"
#include "rules/T_Installation.h"
#include "rules/T_Range.h"
#include "rules/T_Shield.h"
#include "rules/T_Weapon.h"
#include "empire/player.h"
#include "foundation/Report.h"
#include "game/AppState.h"
#include "game/Game.h"
#include "support/RunningGame.h"
#include "support/TechRecords.h"
#include "universe/Fleet.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Universe.h"

namespace aitest {

using techtest::ReadTech;
using techtest::RecordBytes;
using techtest::TechBase;

// Sizes in brackets; research cost 0 (known from the start) where it says "start".
enum TechNumber {
    kArmor = 1,          // [2] start
    kShipyard = 2,       // start
    kColonyPod = 3,      // [20]
    kArkPod = 4,         // [30]
    kSmallRange = 5,     // [3] start, hulls 0-2
    kCruiserRange = 6,   // [4] hull 3
    kLargeRange = 7,     // [5] hulls 4 and 5
    kIonDrive = 8,       // [5] start
    kFusionDrive = 9,    // [8]
    kFireControl = 10,   // [3]
    kDefense = 11,       // [3]
    kLightShield = 12,   // [5] category 20
    kHeavyShield = 13,   // [9] category 21
    kLaser = 14,         // [4] start: 8 under 200, reload 10 (0.8); 6 beyond (long 6)
    kPulse = 15,         // [5] 12 / 10 (1.2); long 16
    kMassDriver = 16,    // [5] category 16: 10 / 5 (2.0); long 14
    kMissile = 17,       // [6] category 17: nothing under 200; long 34
    kFlak = 18,          // [2] category 18, point defence: never designed in
    kLance = 19,         // [10] category 19: 30 / 10 (3.0); long 46
    kStuckGun = 20,      // [4] category 19: 90 under 200 but reload 0; long 1
    kFighterWing = 21,   // [15]
    kShrink = 22,        // weapons 100 % smaller: every weapon takes no space
    kMissileBase = 23,   // installation category 7
    kMinefield = 24,     // installation category 10
    kTechCount = 24,
};

inline TechBase Base(int32_t number, int32_t category, int32_t researchCost, int32_t size) {
    TechBase base;
    base.number = number;
    base.category = category;
    base.researchCost = researchCost;
    base.cost = 10;
    base.buildPoints = 20;
    base.structure = 20;
    base.size = size;
    return base;
}

inline Resource* Weapon(const TechBase& base, std::vector<int16_t> damage, int32_t reload) {
    RecordBytes bytes;
    bytes.Base(base).Int32(1).Int32(5);
    for (int16_t band : damage) bytes.Int16(band);
    bytes.Byte(10).Int32(reload).Int32(0).Int32(40).Byte(0).Byte(0).Byte(0xFF).Byte(0);
    return ReadTech<T_Weapon>(bytes).release();
}

inline Resource* Range(const TechBase& base, int largestHull) {
    RecordBytes bytes;
    return ReadTech<T_Range>(bytes.Base(base).Int32(2).Byte(largestHull)).release();
}

inline Resource* Special(const TechBase& base) {
    RecordBytes bytes;
    return ReadTech<T_Installation>(bytes.Base(base).Int32(1).Int32(0)).release();
}

inline Resource* Shield(const TechBase& base) {
    RecordBytes bytes;
    return ReadTech<T_Shield>(bytes.Base(base).Int32(0).Int32(40).Int32(10).Byte(2).Int32(6)).release();
}

inline Resource* MakeTech(int32_t number) {
    RecordBytes bytes;
    switch (number) {
        case kArmor: return ReadTech<T_Armor>(bytes.Base(Base(number, 23, 0, 2)).Byte(5).Text("1.0")).release();
        case kShipyard: return Special(Base(number, 5, 0, 1));
        case kColonyPod: return Special(Base(number, 2, 100, 20));
        case kArkPod: return Special(Base(number, 2, 100, 30));
        case kSmallRange: return Range(Base(number, 11, 0, 3), 2);
        case kCruiserRange: return Range(Base(number, 11, 100, 4), 3);
        case kLargeRange: return Range(Base(number, 11, 100, 5), 5);
        case kIonDrive: return ReadTech<T_Engine>(bytes.Base(Base(number, 12, 0, 5)).Int32(16).Int16(10)).release();
        case kFusionDrive: return ReadTech<T_Engine>(bytes.Base(Base(number, 12, 100, 8)).Int32(24).Int16(10)).release();
        case kFireControl:
            return ReadTech<T_FireControl>(bytes.Base(Base(number, 13, 100, 3)).Int16(1).Int16(10).Int16(2)).release();
        case kDefense: return ReadTech<T_Defense>(bytes.Base(Base(number, 14, 100, 3)).Int32(10)).release();
        case kLightShield: return Shield(Base(number, 20, 100, 5));
        case kHeavyShield: return Shield(Base(number, 21, 100, 9));
        case kLaser: return Weapon(Base(number, 15, 0, 4), {8, 6, 0, 0}, 10);
        case kPulse: return Weapon(Base(number, 15, 100, 5), {12, 10, 6, 0}, 10);
        case kMassDriver: return Weapon(Base(number, 16, 100, 5), {10, 8, 6, 0}, 5);
        case kMissile: return Weapon(Base(number, 17, 100, 6), {0, 12, 12, 10}, 30);
        case kFlak: return Weapon(Base(number, 18, 100, 2), {6, 0, 0, 0}, 4);
        case kLance: return Weapon(Base(number, 19, 100, 10), {30, 26, 20, 0}, 10);
        case kFighterWing:
            bytes.Base(Base(number, 22, 100, 15)).Int16(12).Int16(kLaser).Int16(0).Byte(1).Byte(30).Int16(0).Int16(0);
            return ReadTech<T_Fighter>(bytes).release();
        case kShrink: {
            TechBase base = Base(number, -1, 100, 1);
            base.sizeReduction = 100;
            return Weapon(base, {0, 0, 0, 0}, 1);
        }
        case kStuckGun: return Weapon(Base(number, 19, 100, 4), {90, 1, 0, 0}, 0);
        case kMissileBase: return Special(Base(number, 7, 100, 1));
        case kMinefield: return Special(Base(number, 10, 100, 1));
        default: return nullptr;
    }
}

class AIWorld : public testworld::RunningGame {
protected:
    AIWorld() : RunningGame(99, 6, kTechCount) {}

    int32_t TechCount() const override { return kTechCount; }
    Resource* FixtureTech(int32_t number) override { return MakeTech(number); }

    Computer& ComputerPlayer(int32_t index) { return dynamic_cast<Computer&>(Player(index)); }

    // The technology becomes known as research completes it: the player hears of it.
    void Learn(int32_t index, int32_t tech) {
        Player(index).GetResearchMan()->GrantTech(tech);
        Player(index).OnTechAcquired(-1, tech);
    }

    // A colony of the player on a free planet it finds ideal.
    Pcontrol& NewColony(int32_t index) {
        for (int32_t i = 0; i < GetUniverse().GetSectorCount(); ++i) {
            for (Planet* planet = GetUniverse().GetSector(i)->GetFirstPlanet(); planet; planet = planet->GetNext()) {
                if (planet->GetColony()) continue;
                planet->SetSizeKind(2);
                planet->SetAtmosphere(1);
                planet->SetTemperature(Player(index).GetRace()->GetPreferredTemperature());
                Player(index).AddColony(*planet, true);
                return *Player(index).FindColonyByPlanetId(planet->GetId());
            }
        }
        ADD_FAILURE() << "no free planet";
        return *Player(index).GetFirstColony();
    }
};

}  // namespace aitest
