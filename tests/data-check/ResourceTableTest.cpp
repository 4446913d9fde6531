// Every resource that the game asks for by file, tag and id is in the run folder. Whoever makes
// code ask for a new resource appends its row here; the test stops at the first one missing. (The
// string lists are not here: each read declares its list, and the data compiler refuses data
// without one.)
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "RunFolder.h"
#include "combat/CombatEffect.h"
#include "foundation/Gameres.h"
#include "foundation/HullRes.h"
#include "foundation/ImageFiles.h"
#include "foundation/Intfres.h"
#include "foundation/Palres.h"
#include "foundation/ResFile.h"
#include "foundation/ResTag.h"
#include "foundation/ShipRes.h"
#include "foundation/Strres.h"
#include "foundation/Techres.h"

namespace {

struct Wanted {
    const char* file;     // as the game names it
    int32_t tag;
    int32_t firstId;
    int32_t lastId;       // every id from first to last
    const char* askedBy;
};

constexpr const char* kHulls = "Data\\HullData";
constexpr const char* kShips = "Data\\Demo_ShipData";
constexpr const char* kPalettes = "Data\\PalData";

const Wanted kWanted[] = {
    {kHulls, kTagHull, 2000, 2005, "Ship::SetHull, hull kinds 0 to 5"},
    {kShips, kTagShip, 1000, 1002, "new players' designs; slots 0 and 2 make the home fleets"},
    {kPalettes, kTagPalette, 1000, 1016, "the look palettes 0 to 16"},
};

// The open file of that name, as its holder keeps it.
ResFile* OpenFile(const std::string& name) {
    const std::map<std::string, ResFile*> holders = {
        {"Data\\Demo_ViewData", Intfres::GetFile()}, {"Data\\Demo_StrData", Strres::GetFile()},
        {"Data\\Demo_TechData", Techres::GetFile()}, {"Data\\Demo_GameData", Gameres::GetFile()},
        {"Data\\Demo_ShipData", ShipRes::GetFile()}, {"Data\\HullData", HullRes::GetFile()},
        {"Data\\PalData", Palres::GetFile()},
    };
    auto found = holders.find(name);
    return found != holders.end() ? found->second : nullptr;
}

using ResourceTableTest = RunFolderTest;

TEST_F(ResourceTableTest, EveryResourceTheGameAsksForIsThere) {
    for (const Wanted& wanted : kWanted) {
        for (int32_t id = wanted.firstId; id <= wanted.lastId; ++id) {
            ResFile* file = OpenFile(wanted.file);
            ASSERT_NE(file, nullptr) << wanted.file;
            Resource* resource = file->GetResource(wanted.tag, id, false);
            ASSERT_NE(resource, nullptr) << wanted.file << " id " << id << " for " << wanted.askedBy;
        }
    }
}

// A battle effect whose frame is missing is skipped on screen with a report each time it is met.
TEST_F(ResourceTableTest, EveryFrameOfEveryBattleEffectIsInTheBattlePictures) {
    constexpr int kBattlePictures = 3;  // the file the battle view draws from
    ResFile* file = GetResFile(kBattlePictures);
    ASSERT_NE(file, nullptr);
    for (int32_t kind = 0; kind < CombatEffect::kKindCount; ++kind) {
        const CombatEffect::Row row = CombatEffect::GetRow(kind);
        for (int32_t frame = 0; frame < row.frames; ++frame) {
            ASSERT_NE(file->GetPicture(row.picture + frame), nullptr)
                << "effect kind " << kind << " frame " << frame << " (picture " << row.picture + frame << ")";
        }
    }
}

TEST_F(ResourceTableTest, TheWindowLayoutFileHoldsTheLayouts) {
    ASSERT_NE(OpenFile("Data\\Demo_ViewData"), nullptr);
    EXPECT_GE(OpenFile("Data\\Demo_ViewData")->CountResources(kTagView), 1) << "the placeholder window at least";
}

}  // namespace
