// A running game of three players (one human) over a technology file made for colonies: two
// shipyards, every other installation kind, their weapons, a shield, a colony pod and ten
// improvements. Each player's home colony is set up as a new game does.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "empire/Installation.h"
#include "empire/ItemBuildMan.h"
#include "empire/Pcontrol.h"
#include "empire/ResearchMan.h"
#include "rules/T_Armor.h"
#include "rules/T_Fighter.h"
#include "rules/T_Improvement.h"
#include "rules/T_Installation.h"
#include "rules/T_Shield.h"
#include "rules/T_Weapon.h"
#include "empire/player.h"
#include "foundation/MemoryStream.h"
#include "game/AppState.h"
#include "game/Game.h"
#include "support/RunningGame.h"
#include "support/TechRecords.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Universe.h"

namespace colonytest {

using techtest::ReadTech;
using techtest::RecordBytes;
using techtest::TechBase;

enum TechNumber {
    kArmor = 1,
    kShipyard = 2,      // rate 2
    kShipyard2 = 3,     // rate 3, research 100
    kTraining = 4,
    kMissileBase = 5,   // kind 7
    kGunBase = 6,       // kind 8
    kFighterBase = 7,
    kMinefield = 8,     // structure 30, build points 60
    kMissile = 9,       // category 17, guided
    kBeam = 10,         // category 15, 23 damage in 3 steps
    kBeam2 = 11,        // category 15, research 50, 40 damage in 4 steps
    kFighter = 12,
    kShield = 13,       // category 20, research 50
    kColonyPod = 14,
    kHabitat = 15,      // improvements 15..24, as the rows of MakeImprovement
    kFoundry = 16,
    kAcademy = 17,
    kBureau = 18,
    kExchange = 19,
    kTradePort = 20,
    kScience = 21,
    kCipher = 22,
    kSmelter = 23,
    kClinic = 24,
    kTechCount = 24,
};

struct ImprovementRow {
    int32_t number;
    int32_t researchCost;
    int32_t cost;
    int32_t buildPoints;
    // Per category 0..4: yield per population, flat yield.
    double yields[5][2];
};

// Structure = build points, so one production point builds one point.
inline const ImprovementRow kImprovements[] = {
    {kHabitat, 0, 20, 100, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 8}}},
    {kFoundry, 0, 25, 80, {{0, 0}, {0, 0}, {0, 0}, {0, 5}, {0, 0}}},
    {kAcademy, 0, 20, 60, {{0, 0}, {2, 20}, {0, 0}, {0, 0}, {0, 0}}},
    {kBureau, 0, 15, 50, {{0, 0}, {0, 0}, {1, 5}, {0, 0}, {0, 0}}},
    {kExchange, 80, 20, 80, {{2, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
    {kTradePort, 250, 40, 150, {{0, 40}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
    {kScience, 300, 45, 200, {{0, 0}, {3, 0}, {0, 0}, {0, 0}, {0, 0}}},
    {kCipher, 250, 35, 150, {{0, 0}, {0, 0}, {2, 0}, {0, 0}, {0, 0}}},
    {kSmelter, 350, 40, 200, {{0, 0}, {0, 0}, {0, 0}, {0, 60}, {0, 0}}},
    {kClinic, 400, 30, 180, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0.125, 0}}},
};

inline TechBase Base(int32_t number, int32_t category, int32_t researchCost, int32_t cost, int32_t buildPoints,
                     int32_t structure) {
    TechBase base;
    base.number = number;
    base.category = category;
    base.researchCost = researchCost;
    base.cost = cost;
    base.buildPoints = buildPoints;
    base.structure = structure;
    base.size = 1;
    return base;
}

inline Resource* InstallationTech(int32_t number, int32_t category, int32_t researchCost, int32_t value, int32_t cost,
                              int32_t buildPoints, int32_t structure) {
    RecordBytes bytes;
    bytes.Base(Base(number, category, researchCost, cost, buildPoints, structure)).Int32(value).Int32(0);
    return ReadTech<T_Installation>(bytes).release();
}

inline Resource* Weapon(int32_t number, int32_t category, int32_t researchCost, std::vector<int16_t> damage,
                        int32_t reload, int homing) {
    RecordBytes bytes;
    bytes.Base(Base(number, category, researchCost, 10, 20, 20)).Int32(1).Int32(5);
    for (int16_t band : damage) bytes.Int16(band);
    bytes.Byte(10).Int32(reload).Int32(0).Int32(40).Byte(0).Byte(0).Byte(homing).Byte(0);
    return ReadTech<T_Weapon>(bytes).release();
}

inline Resource* MakeImprovement(const ImprovementRow& row) {
    RecordBytes bytes;
    bytes.Base(Base(row.number, Tech::kCategoryImprovement, row.researchCost, row.cost, row.buildPoints, row.buildPoints));
    for (const auto& pair : row.yields) {
        bytes.Text(std::to_string(pair[0]));
        bytes.Text(std::to_string(pair[1]));
    }
    return ReadTech<T_Improvement>(bytes).release();
}

inline Resource* MakeTech(int32_t number) {
    RecordBytes bytes;
    switch (number) {
        case kArmor: return ReadTech<T_Armor>(bytes.Base(Base(number, 23, 0, 5, 10, 10)).Byte(5).Text("1.5")).release();
        case kShipyard: return InstallationTech(number, 5, 0, 2, 50, 50, 100);
        case kShipyard2: return InstallationTech(number, 5, 100, 3, 80, 80, 160);
        case kTraining: return InstallationTech(number, 6, 0, 0, 20, 40, 40);
        case kMissileBase: return InstallationTech(number, 7, 0, 0, 10, 30, 60);
        case kGunBase: return InstallationTech(number, 8, 0, 0, 10, 30, 60);
        case kFighterBase: return InstallationTech(number, 9, 0, 0, 10, 30, 60);
        case kMinefield: return InstallationTech(number, 10, 0, 0, 25, 60, 30);
        case kMissile: return Weapon(number, 17, 0, {12, 12, 12, 10}, 6, 20);
        case kBeam: return Weapon(number, 15, 0, {10, 8, 5, 0}, 3, -1);
        case kBeam2: return Weapon(number, 15, 50, {16, 12, 8, 4}, 4, -1);
        case kFighter:
            bytes.Base(Base(number, 22, 0, 25, 50, 30)).Int16(12).Int16(kBeam).Int16(0).Byte(1).Byte(30).Int16(0).Int16(0);
            return ReadTech<T_Fighter>(bytes).release();
        case kShield:
            bytes.Base(Base(number, 20, 50, 12, 30, 20)).Int32(0).Int32(40).Int32(10).Byte(2).Int32(6);
            return ReadTech<T_Shield>(bytes).release();
        case kColonyPod: return InstallationTech(number, 2, 0, 0, 40, 100, 30);
        default:
            for (const ImprovementRow& row : kImprovements) {
                if (row.number == number) return MakeImprovement(row);
            }
            return nullptr;
    }
}

class ColonyWorld : public testworld::RunningGame {
protected:
    ColonyWorld() : RunningGame(99, 5, kTechCount) {}

    // A fixture that needs other technologies replaces or appends them here.
    int32_t TechCount() const override { return kTechCount; }
    Resource* FixtureTech(int32_t number) override { return MakeTech(number); }

    // The home colony: the oldest, last in the list.
    Pcontrol& Home(int32_t index) {
        Pcontrol* colony = Player(index).GetFirstColony();
        while (colony->GetNext()) colony = colony->GetNext();
        return *colony;
    }

    // A planet without a colony, from sector `first` on, made a plain size-2 world.
    Planet* FreePlanet(int32_t first = 3) {
        for (int32_t i = first; i < GetUniverse().GetSectorCount(); ++i) {
            for (Planet* planet = GetUniverse().GetSector(i)->GetFirstPlanet(); planet; planet = planet->GetNext()) {
                if (planet->GetColony()) continue;
                planet->SetSizeKind(2);
                planet->SetAtmosphere(1);
                return planet;
            }
        }
        return nullptr;
    }
    // Sets the planet up so the species finds it of habitability 0, 1 or 2.
    void MakeHabitable(Planet& planet, const player& owner, int32_t habitability) {
        planet.SetAtmosphere(habitability >= 1 ? 1 : 2);
        planet.SetTemperature(habitability == 2 ? owner.GetRace()->GetPreferredTemperature() : -50);
    }
    // A new colony of the player on a free planet, with the stated habitability.
    Pcontrol& NewColony(int32_t index, int32_t habitability = 2) {
        Planet* planet = FreePlanet();
        EXPECT_NE(planet, nullptr);
        MakeHabitable(*planet, Player(index), habitability);
        Player(index).AddColony(*planet, true);
        return *Player(index).FindColonyByPlanetId(planet->GetId());
    }

    template <class T>
    static std::vector<uint8_t> Bytes(const T& record) {
        MemoryStream stream;
        record.Write(stream);
        return stream.GetBytes();
    }
};

}  // namespace colonytest
