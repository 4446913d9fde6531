// A run folder in miniature for ship tests: hulls, a handful of technologies and their names.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "rules/T_Armor.h"
#include "rules/T_Defense.h"
#include "rules/T_Engine.h"
#include "rules/T_FireControl.h"
#include "rules/T_Fighter.h"
#include "rules/T_Improvement.h"
#include "rules/T_Installation.h"
#include "rules/T_Range.h"
#include "rules/T_Shield.h"
#include "rules/T_Weapon.h"
#include "foundation/ClassRegistry.h"
#include "foundation/HullRes.h"
#include "foundation/HullResource.h"
#include "foundation/Random.h"
#include "foundation/Report.h"
#include "foundation/ResFile.h"
#include "foundation/ResTag.h"
#include "foundation/Strlist.h"
#include "foundation/Strres.h"
#include "foundation/Techres.h"
#include "game/AppState.h"
#include "support/TechRecords.h"
#include "support/TempDir.h"

namespace shiptest {

using techtest::ReadTech;
using techtest::RecordBytes;
using techtest::TechBase;

// Technology numbers of the world.
enum TechNumber {
    // Each number here is also the id of the technology's resource in the data file, and one
    // record can refer to another by it, as the fighter's does to the laser.
    kShortRange = 1,     // range 3 up to hull 2
    kEngine = 2,         // speed 16, maneuver 10
    kFireControl = 3,    // attack +20, 5 targets
    kDefense = 4,        // defence 15
    kArmor = 5,          // structure x1.5
    kShield = 6,         // holds 100, sheds 30 a step
    kLaser = 7,          // category 15: 10 / 8 / 5 / 0, reload 3
    kFighter = 8,        // category 22
    kRepairSystem = 9,   // category 1, 15 points
    kColonyModule = 10,  // category 2
    kMineDetector = 11,  // category 3
    kImprovement = 12,   // category -2
    kDeflector = 13,     // shield: absorbs 50% and holds 40
    kTorpedo = 14,       // category 16: 0 / 0 / 0 / 20
    kLongRange = 15,     // range 6 on every hull
    kMissile = 16,       // category 17: guided (homing 20), 30 / 30 / 30 / 0, structure 5, speed 20
    kPointDefence = 17,  // category 18: point defence only, 10 / 0 / 0 / 0, speed 30
    // Equals the highest number above and is the upper end of the loops in SetUp, which start at 1
    // and skip nothing. A new technology takes the next free number and raises this one, otherwise
    // it never reaches the data files.
    kTechCount = 17,
};

// Fills the common part that opens every record in MakeTech. Build points are twice the cost, so
// the repair system's cost of 8 gives 16.
inline TechBase Base(int32_t number, int32_t category, int32_t cost, int32_t size, int32_t structure) {
    TechBase base;
    base.number = number;
    base.category = category;
    base.cost = cost;
    base.buildPoints = cost * 2;
    base.size = size;
    base.structure = structure;
    return base;
}

// Writes the bytes of one technology record and lets ReadTech turn them into an object. The bytes
// carry no field names, so the order and width of the values after the base must match what the
// class reads. release() leaves the caller with a bare pointer, which SetUp passes on to a
// ResFile. A number without a case of its own comes out as an improvement.
inline Resource* MakeTech(int number) {
    RecordBytes bytes;
    switch (number) {
        case kShortRange:
            return ReadTech<T_Range>(bytes.Base(Base(number, 11, 10, 2, 20)).Int32(3).Byte(2)).release();
        case kLongRange:
            // SetUp makes hull kinds 0 to 5, so a limit of 5 takes in each of them, while the
            // short range stops at 2.
            return ReadTech<T_Range>(bytes.Base(Base(number, 11, 30, 2, 20)).Int32(6).Byte(5)).release();
        case kEngine:
            return ReadTech<T_Engine>(bytes.Base(Base(number, 12, 20, 3, 20)).Int32(16).Int16(10)).release();
        case kFireControl:
            return ReadTech<T_FireControl>(bytes.Base(Base(number, 13, 30, 1, 20)).Int16(7).Int16(20).Int16(5))
                .release();
        case kDefense: return ReadTech<T_Defense>(bytes.Base(Base(number, 14, 5, 1, 20)).Int32(15)).release();
        // The factor is written as text, the same way a ship system's record holds its damage.
        case kArmor: return ReadTech<T_Armor>(bytes.Base(Base(number, 23, 40, 4, 0)).Byte(5).Text("1.5")).release();
        case kShield:
            // The second value is what the shield holds, the third the percentage it absorbs and
            // the last what it sheds a step: 100, 0 and 30 here against 40, 50 and 0 for the
            // deflector.
            return ReadTech<T_Shield>(bytes.Base(Base(number, 20, 25, 2, 20)).Int32(0).Int32(100).Int32(0).Byte(0).Int32(30))
                .release();
        case kDeflector:
            return ReadTech<T_Shield>(bytes.Base(Base(number, 20, 25, 2, 20)).Int32(0).Int32(40).Int32(50).Byte(0).Int32(0))
                .release();
        case kLaser:
        case kTorpedo: {
            // Both weapons share one record layout and differ just in category, cost and the four
            // damage values.
            const bool laser = number == kLaser;
            bytes.Base(Base(number, laser ? 15 : 16, laser ? 12 : 15, 2, 10)).Int32(1).Int32(5);
            for (int16_t damage : laser ? std::array<int16_t, 4>{10, 8, 5, 0} : std::array<int16_t, 4>{0, 0, 0, 20})
                bytes.Int16(damage);
            // The 3 after the first byte is the reload time, so a new laser needs three countdowns
            // before it can fire.
            bytes.Byte(10).Int32(3).Int32(0).Int32(40).Byte(0).Byte(0).Byte(0xFF).Byte(0);
            return ReadTech<T_Weapon>(bytes).release();
        }
        case kMissile:
        case kPointDefence: {
            const bool missile = number == kMissile;
            bytes.Base(Base(number, missile ? 17 : 18, 20, 2, 10)).Int32(missile ? 29 : 2).Int32(5);
            for (int16_t damage : missile ? std::array<int16_t, 4>{30, 30, 30, 0} : std::array<int16_t, 4>{10, 0, 0, 0})
                bytes.Int16(damage);
            // Same layout as the laser's record: the reload time is 6 for the missile and 2 for
            // point defence, and the fourth value is the speed, 20 or 30.
            bytes.Byte(missile ? 0 : 40).Int32(missile ? 6 : 2).Int32(0).Int32(missile ? 20 : 30).Byte(0).Byte(0);
            // The first byte is the homing value, with 0xFF in its place for a weapon that is not
            // guided. The second is 1 for a weapon that serves point defence only.
            bytes.Byte(missile ? 20 : 0xFF).Byte(missile ? 0 : 1);
            return ReadTech<T_Weapon>(bytes).release();
        }
        case kFighter:
            return ReadTech<T_Fighter>(bytes.Base(Base(number, 22, 50, 5, 30)).Int16(9).Int16(kLaser).Int16(0).Byte(1).Byte(30).Int16(0).Int16(0))
                .release();
        case kRepairSystem:
            // The first value after the base is the 15 repair points; the other two installations
            // leave it at 0.
            return ReadTech<T_Installation>(bytes.Base(Base(number, 1, 8, 1, 10)).Int32(15).Int32(0)).release();
        case kColonyModule:
            return ReadTech<T_Installation>(bytes.Base(Base(number, 2, 100, 6, 10)).Int32(0).Int32(0)).release();
        case kMineDetector:
            return ReadTech<T_Installation>(bytes.Base(Base(number, 3, 9, 1, 10)).Int32(0).Int32(0)).release();
        default: {
            bytes.Base(Base(number, -2, 70, 0, 50));
            // An improvement's record ends in ten numbers held as text, of which just the one at
            // index 1 is not zero.
            for (int i = 0; i < 10; ++i) bytes.Text(i == 1 ? "1" : "0");
            return ReadTech<T_Improvement>(bytes).release();
        }
    }
}

inline std::string TechName(int number) { return "Component " + std::to_string(number); }

// Hull kind k has structure 100 x (k + 1) and space 50 x (k + 1).
class ShipWorld : public ::testing::Test {
protected:
    // Builds the world in a fixed order: classes are registered, the three data files are written,
    // the resource holders are created, and the global game state is set last. The holders come
    // after the files so that they find finished data.
    void SetUp() override {
        ResetClassRegistry();
        // Walks the whole range of technology class ids, so an id that FactoryOf does not list
        // still gets a factory, the one for improvements.
        for (int32_t classId = Tech::kFirstKindClassId; classId <= Tech::kLastKindClassId; ++classId) {
            RegisterClass(classId, FactoryOf(classId));
        }
        RegisterClass<HullResource>(HullResource::kClassId);
        RegisterClass<Strlist>(Strlist::kClassId);
        std::filesystem::create_directories("Data");
        {
            // The inner block ends the life of this ResFile before the next one starts and before
            // any holder is created.
            ResFile file;
            file.SetPath(StringC("Data/Demo_TechData"));
            for (int number = 1; number <= kTechCount; ++number) file.AddResource(MakeTech(number), kTagTech, number);
            file.Write();
        }
        {
            ResFile file;
            file.SetPath(StringC("Data/HullData"));
            // Hull kind k is stored under id 2000 + k, so kind 0 is 2000 with structure 100 and
            // kind 5 is 2005 with structure 600.
            for (int kind = 0; kind < 6; ++kind)
                file.AddResource(new HullResource(100 * (kind + 1), 50 * (kind + 1)), kTagHull, 2000 + kind);
            file.Write();
        }
        {
            ResFile file;
            file.SetPath(StringC("Data/Demo_StrData"));
            for (int number = 1; number <= kTechCount; ++number) {
                auto* list = new Strlist;
                list->AddString(StringC(TechName(number).c_str()));
                // The name is the single string of its list, and the list's id is the technology
                // number added to a fixed base.
                file.AddResource(list, kTagStringList, Tech::kTextListBase + number);
            }
            file.Write();
        }
        techs_ = std::make_unique<Techres>();
        hulls_ = std::make_unique<HullRes>();
        strings_ = std::make_unique<Strres>();
        SetObjectCounter(0);
        SetGameRunning(true);
        // A fixed seed gives each test the same random sequence, whichever tests ran before it.
        SeedRandom(1);
        // Comes last, so a test that counts reports starts from zero even if the steps above
        // raised some.
        ClearRecentReports();
    }
    // Undoes SetUp backwards: the game stops, the holders go in reverse order of creation, and the
    // class registry is emptied once they are gone. The registry and the running flag are global,
    // so leaving them set would carry over into the next test.
    void TearDown() override {
        SetGameRunning(false);
        strings_.reset();
        hulls_.reset();
        techs_.reset();
        ResetClassRegistry();
    }

    static ClassFactory FactoryOf(int32_t classId) {
        switch (classId) {
            case T_Range::kClassId: return &MakePersistent<T_Range>;
            case T_Engine::kClassId: return &MakePersistent<T_Engine>;
            case T_FireControl::kClassId: return &MakePersistent<T_FireControl>;
            case T_Defense::kClassId: return &MakePersistent<T_Defense>;
            case T_Weapon::kClassId: return &MakePersistent<T_Weapon>;
            case T_Shield::kClassId: return &MakePersistent<T_Shield>;
            case T_Fighter::kClassId: return &MakePersistent<T_Fighter>;
            case T_Armor::kClassId: return &MakePersistent<T_Armor>;
            case T_Installation::kClassId: return &MakePersistent<T_Installation>;
            default: return &MakePersistent<T_Improvement>;
        }
    }

    // Declared first, so it exists before the holders and is destroyed after them.
    TempDir dir_;
    std::unique_ptr<Techres> techs_;
    std::unique_ptr<HullRes> hulls_;
    std::unique_ptr<Strres> strings_;
};

}  // namespace shiptest
