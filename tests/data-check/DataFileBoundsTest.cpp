// A data file that cannot be right ends start-up with its own name, the field and the value at
// fault. The damaged records are the game's own with one field pushed out of its bounds; the
// game's own files load (every test of this folder opens them).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/ClassRegistry.h"
#include "foundation/FormatException.h"
#include "foundation/Gameres.h"
#include "foundation/Gxpal.h"
#include "foundation/HullRes.h"
#include "foundation/HullResource.h"
#include "foundation/LittleEndian.h"
#include "foundation/MemAlloc.h"
#include "foundation/MemoryStream.h"
#include "foundation/Palres.h"
#include "foundation/ResFile.h"
#include "foundation/ResTag.h"
#include "foundation/ShipRes.h"
#include "foundation/Strlist.h"
#include "foundation/Strres.h"
#include "foundation/Techres.h"
#include "game/RegisterClassFactories.h"
#include "rules/RaceResource.h"
#include "rules/T_Armor.h"
#include "rules/T_Improvement.h"
#include "rules/T_Range.h"
#include "rules/T_Weapon.h"
#include "support/TempDir.h"
#include "universe/Ship.h"
#include "universe/ShipResource.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A record as bytes under any class id: a real record with one field changed.
class RawRecord : public Resource {
public:
    RawRecord(int32_t classId, Bytes bytes) : classId_(classId), bytes_(std::move(bytes)) {}
    int32_t GetClassType() const override { return classId_; }
    Stream& Read(Stream& stream) override { return stream; }
    Stream& Write(Stream& stream) const override {
        stream.Write(bytes_.data(), static_cast<int32_t>(bytes_.size()));
        return stream;
    }

private:
    int32_t classId_;
    Bytes bytes_;
};

template <class Record>
Bytes RecordOf(const Record& object) {
    MemoryStream stream;
    object.Write(stream);
    return stream.GetBytes();
}

Bytes WithInt(Bytes bytes, size_t at, int32_t value) {
    little_endian::Store(bytes.data() + at, value);
    return bytes;
}

Bytes WithByte(Bytes bytes, size_t at, uint8_t value) {
    bytes.at(at) = value;
    return bytes;
}

// The first of the game's own records of that type in the open file.
template <class T>
T* FirstOwn(ResFile& file, int32_t tag) {
    for (int index = 0; index < file.CountResources(tag); ++index) {
        if (auto* found = dynamic_cast<T*>(file.GetResourceByIndex(tag, index))) return found;
    }
    return nullptr;
}

class DataFileBoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetClassRegistry();
        RegisterClassFactories();
        ResetMemoryPools();
        CopyOwnData();
    }
    void TearDown() override { ResetClassRegistry(); }

    // The run folder's data files, as the game ships them.
    static void CopyOwnData() {
        std::filesystem::create_directories("Data");
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(ORV_RUN_DIR) / "Data")) {
            std::filesystem::copy_file(entry.path(), std::filesystem::path("Data") / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }

    // A file of that name holding the one record alone.
    static void WriteAlone(const char* name, int32_t tag, int32_t id, Resource* record) {
        ResFile file;
        file.SetPath(StringC(name));
        file.AddResource(record, tag, id);
        file.Write();
    }

    TempDir dir_;
};

TEST_F(DataFileBoundsTest, AFileOutsideItsBoundsIsRefusedAtStartNamingTheFileAndTheField) {
    constexpr const char* kTechs = "Data/Demo_TechData";
    constexpr const char* kShips = "Data/Demo_ShipData";
    constexpr const char* kSpecies = "Data/Demo_GameData";
    // The game's own records, each read from its file (a design needs the technologies and hulls).
    Bytes range;
    Bytes weapon;
    Bytes armour;
    Bytes yields;
    Bytes unbuildable;
    Bytes race;
    Bytes raceWithoutPortrait;
    Bytes design;
    size_t hullKindAt = 0;
    {
        Techres techs;
        HullRes hulls;
        ResFile ownTechs(StringC(kTechs), 0);
        ResFile ownShips(StringC(kShips), 0);
        ResFile ownSpecies(StringC(kSpecies), 0);
        const auto* ownRange = FirstOwn<T_Range>(ownTechs, kTagTech);
        const auto* ownWeapon = FirstOwn<T_Weapon>(ownTechs, kTagTech);
        const auto* ownArmour = FirstOwn<T_Armor>(ownTechs, kTagTech);
        auto* ownImprovement = FirstOwn<T_Improvement>(ownTechs, kTagTech);
        auto* ownRace = FirstOwn<RaceResource>(ownSpecies, kTagRace);
        const auto* ownDesign = FirstOwn<ShipResource>(ownShips, kTagShip);
        ASSERT_TRUE(ownRange && ownWeapon && ownArmour && ownImprovement && ownRace && ownDesign);
        range = RecordOf(*ownRange);
        weapon = RecordOf(*ownWeapon);
        // The factor is the armour's last field: the record with a factor of 0 in its place.
        MemoryStream factor;
        factor.WriteDouble(ownArmour->GetStructureFactor());
        armour = RecordOf(*ownArmour);
        armour.resize(armour.size() - factor.GetBytes().size());
        MemoryStream zero(armour);
        zero.Seek(static_cast<int32_t>(armour.size()));
        zero.WriteDouble(0.0);
        armour = zero.GetBytes();
        // The structure is the eleventh int32 of every technology record.
        unbuildable = WithInt(RecordOf(*ownImprovement), 4 * 10, 0);
        ownImprovement->SetFlatYield(3, 1e7);  // production
        yields = RecordOf(*ownImprovement);
        race = RecordOf(*ownRace);
        ownRace->GetRace().SetPicture(0);
        raceWithoutPortrait = RecordOf(*ownRace);
        const Ship& ship = *ownDesign->GetShip();
        design = RecordOf(ship);
        // Name and second name (each a 2-byte length and the text), finished, option, crew level,
        // experience, serial, id and slot come before the hull kind.
        hullKindAt = 2 + ship.GetName().Chars().size() + 2 + ship.GetSecondName().Chars().size() + 1 + 4 + 1 + 4 * 4;
        ASSERT_EQ(little_endian::Load<int32_t>(design.data() + hullKindAt), ship.GetHullKind());
    }

    Bytes shortPalette(700, 0);
    // A list's count, its total and each string's length and characters.
    const Bytes moreStringsThanTheTotalHolds = {3, 0, 4, 0, 0, 0, 0, 0};
    const Bytes stringPastTheTotal = {1, 0, 2, 0, 5, 0, 'S', 'h', 'i', 'p', 's'};
    const Bytes totalBeyondTheStrings = {1, 0, 6, 0, 1, 0, 'a'};

    const struct {
        const char* file;
        int32_t tag;
        int32_t id;
        std::function<Resource*()> record;
        const char* field;
    } cases[] = {
        {kTechs, kTagTech, 1, [&] { return new RawRecord(T_Range::kClassId, WithByte(range, range.size() - 1, 4)); },
         "range largest hull 4, not 2, 3 or 5"},
        // Shot speed, then two reserved bytes, homing and point defence end a weapon.
        {kTechs, kTagTech, 1, [&] { return new RawRecord(T_Weapon::kClassId, WithInt(weapon, weapon.size() - 8, 0)); },
         "technology weapon shot speed 0 outside 1..1000"},
        {kTechs, kTagTech, 1, [&] { return new RawRecord(T_Improvement::kClassId, yields); },
         "improvement yield 10000000 outside 0..10000"},
        {kTechs, kTagTech, 1, [&] { return new RawRecord(T_Armor::kClassId, armour); },
         "armour structure factor 0: more than 0"},
        {kTechs, kTagTech, 1, [&] { return new RawRecord(T_Improvement::kClassId, unbuildable); },
         "technology structure 0 outside 1..100000"},
        {kSpecies, kTagRace, 1, [&] { return new RawRecord(RaceResource::kClassId, raceWithoutPortrait); },
         "species picture 0 outside 1.."},
        // Five research aptitudes end the record; the five economy levels come before them.
        {kSpecies, kTagRace, 1, [&] { return new RawRecord(RaceResource::kClassId, WithByte(race, race.size() - 10, 11)); },
         "species economy level 11 outside 0.."},
        {kShips, kTagShip, 1000, [&] { return new RawRecord(ShipResource::kClassId, WithInt(design, hullKindAt, 6)); },
         "ship hull kind 6, which no ship has"},
        {"Data/HullData", kTagHull, 2000, [] { return new HullResource(400, 155'000'000); },
         "hull capacity 155000000 outside 1..5000"},
        {"Data/HullData", kTagHull, 2003, [] { return new HullResource(0, 60); }, "hull structure 0 outside 1..100000"},
        {"Data/Demo_StrData", kTagStringList, 1000,
         [&] { return new RawRecord(Strlist::kClassId, moreStringsThanTheTotalHolds); },
         "string list count 3: more strings than its total of 4 bytes holds"},
        {"Data/Demo_StrData", kTagStringList, 1000,
         [&] { return new RawRecord(Strlist::kClassId, stringPastTheTotal); },
         "string list string 0 length 5: past its total of 2 bytes"},
        {"Data/Demo_StrData", kTagStringList, 3000,
         [&] { return new RawRecord(Strlist::kClassId, totalBeyondTheStrings); },
         "string list total 6 bytes: its strings take 3"},
        {"Data/PalData", kTagPalette, 1000, [&] { return new RawRecord(Gxpal::kClassId, shortPalette); },
         "palette shorter than 256 colours"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        CopyOwnData();
        WriteAlone(c.file, c.tag, c.id, c.record());
        try {
            // In the order of start-up: designs name technologies and hulls.
            Techres techs;
            HullRes hulls;
            ShipRes ships;
            Gameres species;
            Strres strings;
            Palres palettes;
            ADD_FAILURE() << "accepted";
        } catch (const FormatException& error) {
            // A design's refusal names the files it was read with too.
            const std::string named = std::string(c.file) + ": " + c.field;
            EXPECT_EQ(std::string(error.GetMessage()).substr(0, named.size()), named);
        }
        EXPECT_EQ(ResFile::GetFirstOpenFile(), nullptr);
    }
}

}  // namespace
