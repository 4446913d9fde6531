// A running game of three players (one human) over a small technology file, for the tests of
// research and officers. Every species has aptitude 1 in every field, so a technology costs
// exactly its research cost unless a test says otherwise.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "empire/ResearchMan.h"
#include "rules/T_Armor.h"
#include "rules/T_Engine.h"
#include "rules/T_Improvement.h"
#include "rules/T_Installation.h"
#include "rules/T_Weapon.h"
#include "empire/player.h"
#include "foundation/Random.h"
#include "game/AppState.h"
#include "game/Game.h"
#include "support/RunningGame.h"
#include "support/ScriptedDraws.h"
#include "support/TechRecords.h"

namespace researchtest {

using techtest::ReadTech;
using techtest::RecordBytes;
using techtest::TechBase;

// Technology numbers of the world and the field each belongs to.
enum TechNumber {
    kArmor = 1,        // armour, research cost 0: known from the start
    kShipyard = 2,     // category 5, research cost 0
    kLaser = 3,        // field 0, category 15, 300
    kHeavyLaser = 4,   // field 0, needs the laser, 200
    kEngine = 5,       // field 2, category 12, 50
    kEngine2 = 6,      // field 2, needs the engine, 50
    kWarp = 7,         // field 2, prerequisite -1: never available, 10
    kTuning = 8,       // field 2, engine refinement (size -20 %, cost -10 %), needs the engine, 80
    kHeavyArmor = 9,   // field 1, armour, 60
    kFarming = 10,     // field 3, improvement, 70
    kFirstCannon = 11, // 11..22: field 0, category 16, 500 + n, each needs the laser
    kTechCount = 22,
};

inline TechBase Base(int32_t number, int32_t category, int32_t researchCost, std::vector<int32_t> prerequisites = {}) {
    TechBase base;
    base.number = number;
    base.category = category;
    base.researchCost = researchCost;
    base.cost = 100;
    base.size = 10;
    for (size_t i = 0; i < prerequisites.size() && i < 4; ++i) base.prerequisites[i] = prerequisites[i];
    return base;
}

inline Resource* Weapon(const TechBase& base) {
    RecordBytes bytes;
    bytes.Base(base).Int32(1).Int32(5).Int16(10).Int16(8).Int16(5).Int16(0);
    bytes.Byte(10).Int32(3).Int32(0).Int32(40).Byte(0).Byte(0).Byte(0xFF).Byte(0);
    return ReadTech<T_Weapon>(bytes).release();
}

inline Resource* Engine(const TechBase& base) {
    RecordBytes bytes;
    return ReadTech<T_Engine>(bytes.Base(base).Int32(16).Int16(10)).release();
}

inline Resource* Armor(const TechBase& base) {
    RecordBytes bytes;
    return ReadTech<T_Armor>(bytes.Base(base).Byte(5).Text("1.5")).release();
}

inline Resource* MakeTech(int32_t number) {
    RecordBytes bytes;
    switch (number) {
        case kArmor: return Armor(Base(number, 23, 0));
        case kShipyard: return ReadTech<T_Installation>(bytes.Base(Base(number, 5, 0)).Int32(10).Int32(0)).release();
        case kLaser: return Weapon(Base(number, 15, 300));
        case kHeavyLaser: return Weapon(Base(number, 15, 200, {kLaser}));
        case kEngine: return Engine(Base(number, 12, 50));
        case kEngine2: return Engine(Base(number, 12, 50, {kEngine}));
        case kWarp: return Engine(Base(number, 12, 10, {-1}));
        case kTuning: {
            TechBase base = Base(number, -1, 80, {kEngine});
            base.sizeReduction = 20;
            base.costDiscount = 10;
            return Engine(base);
        }
        case kHeavyArmor: return Armor(Base(number, 23, 60));
        case kFarming: {
            bytes.Base(Base(number, -2, 70));
            for (int i = 0; i < 10; ++i) bytes.Text(i == 1 ? "1" : "0");
            return ReadTech<T_Improvement>(bytes).release();
        }
        default: return Weapon(Base(number, 16, 500 + number, {kLaser}));
    }
}

using testworld::ScriptDraws;

class ResearchWorld : public testworld::RunningGame {
protected:
    ResearchWorld() : RunningGame(99, 5, kTechCount) {}

    // Traits per player index (trait number, value).
    virtual std::vector<std::pair<int, int>> TraitsOf(int32_t /*index*/) const { return {}; }
    virtual int AptitudeOf(int32_t /*index*/, int /*field*/) const { return 1; }

    int32_t TechCount() const override { return kTechCount; }
    Resource* FixtureTech(int32_t number) override { return MakeTech(number); }
    void ShapeRace(int32_t index, Racetmpl& race) override {
        for (int field = 0; field < Racetmpl::kResearchFieldCount; ++field) race.SetResearchAptitude(field, AptitudeOf(index, field));
        for (const auto& [trait, value] : TraitsOf(index)) race.SetTrait(trait, value);
    }

    ResearchMan& ResearchOf(int32_t index) { return *Player(index).GetResearchMan(); }
};

}  // namespace researchtest
