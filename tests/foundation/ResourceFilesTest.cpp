/*
 * Builds a small set of resource files in a temporary folder, opens them through ResourceFiles and
 * checks what the free accessor functions return, throw or report. SetUp registers the classes
 * that the records need and writes the files, and a test then constructs its own ResourceFiles,
 * whose lifetime decides how long the accessors have files to read. The class registry, the report
 * list and the open file list are shared by the whole process, so SetUp clears the first two and
 * TearDown checks that no file stays open and no BlobResource stays alive.
 */
#include "foundation/ResourceFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/ClassRegistry.h"
#include "foundation/FileException.h"
#include "foundation/FormatException.h"
#include "foundation/Gameres.h"
#include "foundation/HullRes.h"
#include "foundation/HullResource.h"
#include "foundation/ImageFiles.h"
#include "foundation/Intfres.h"
#include "foundation/MemAlloc.h"
#include "foundation/OutOfMemoryException.h"
#include "foundation/Palres.h"
#include "foundation/Report.h"
#include "foundation/ResFile.h"
#include "foundation/ResHandle.h"
#include "foundation/ResourceNotFoundException.h"
#include "foundation/ResFileTestSupport.h"
#include "foundation/ShipRes.h"
#include "foundation/StringC.h"
#include "foundation/Strlist.h"
#include "foundation/Strres.h"
#include "foundation/Techres.h"
#include "support/TempDir.h"

using namespace restest;

namespace {

// The position in this table is the kind number given to GetResFile, so the order matters: entry 3
// is the combat file that the memory test rewrites and then opens with GetResFile(3). SetUp reads
// entries up to ImageFiles::kKinds, so the table needs at least that many.
const char* const kPictureFiles[] = {
    "Image/Demo_Main.img",  "Image/Universe.img",    "Image/Demo_Planets.img", "Image/Demo_Combat.img",
    "Image/Demo_Ships.img", "Image/Demo_Infra.img",  "Image/Advisors.img",     "Image/Demo_Tech.img",
    "Image/Empire.img",     "Image/Demo_Surface.img",
};

// A picture whose pixels live in a budgeted pool, as the game's pictures do.
class PoolPicture : public Resource {
public:
    static constexpr int32_t kClassId = 90010;
    // Static, because pictures created while a file is read have nobody to hand them a pool. It
    // must be set before the first Read and stay valid until the last picture with pixels is
    // destroyed, since the destructor frees through it.
    static inline MemAlloc* pool = nullptr;

    // A picture that was only built to be written never ran Read, so pixels_ is null and the pool,
    // which may not be set yet, is left alone.
    ~PoolPicture() override {
        if (pixels_) pool->Free(pixels_);
    }
    int32_t GetClassType() const override { return kClassId; }
    Stream& Read(Stream& stream) override {
        int32_t bytes = 0;
        stream.ReadInt(bytes);
        // If the allocation throws, the assignment does not happen and pixels_ stays null, so the
        // destructor has nothing to give back.
        pixels_ = pool->AllocOrRelease(bytes);
        return stream;
    }
    // The record is just the size that Read will ask of the pool. Two pictures of 600 do not fit
    // the budget of 1000 used below.
    Stream& Write(Stream& stream) const override { return stream.WriteInt(600); }

private:
    MemHandle pixels_ = nullptr;
};

std::string BlobOf(Resource* resource) {
    auto* blob = dynamic_cast<BlobResource*>(resource);
    return blob ? blob->Bytes() : "<none>";
}

// The run folder of a game in miniature: all seventeen files, a few resources in each.
class ResourceFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetClassRegistry();
        RegisterClass<BlobResource>(BlobResource::kClassId);
        RegisterClass<HullResource>(HullResource::kClassId);
        RegisterClass<Strlist>(Strlist::kClassId);
        ClearRecentReports();
        std::filesystem::create_directories("Data");
        std::filesystem::create_directories("Image");

        // The ids lie far apart, so looking up by index and looking up by id cannot be mistaken
        // for each other: index 0 is id 1000.
        Write("Data/Demo_ViewData", {{kTagView, 1000, Blob("start window")}, {kTagView, 9000, Blob("hub")}});
        // Each file gets one picture with an id of its own, so reading the wrong file finds
        // nothing: kind 3 holds 103, while 104 is in the file of kind 4.
        for (int kind = 0; kind < ImageFiles::kKinds; ++kind)
            Write(kPictureFiles[kind], {{kTagPicture, 100 + kind, Blob("picture " + std::to_string(kind))}});
        auto* words = new Strlist;
        for (const char* word : {"one", "two", "three"}) words->AddString(StringC(word));
        Write("Data/Demo_StrData", {{kTagStringList, 111, words}});
        Write("Data/Demo_TechData",
              {{kTagTech, 1, Blob("tech 1")}, {kTagTech, 2, Blob("tech 2")}, {kTagTech, 3, Blob("tech 3")}});
        // The gap between the ids tells index from id: index 1 must give race 4.
        Write("Data/Demo_GameData", {{kTagRace, 0, Blob("race 0")}, {kTagRace, 4, Blob("race 4")}});
        Write("Data/Demo_ShipData", {{kTagShip, 1000, Blob("scout")}, {kTagShip, 1001, Blob("frigate")}});
        std::vector<Item> hulls;
        // Structure and capacity grow with the kind, so a mixed-up hull is noticed: id 2005 gets
        // structure 600 and capacity 60.
        for (int kind = 0; kind < 6; ++kind)
            hulls.push_back({kTagHull, 2000 + kind, new HullResource(100 * (kind + 1), 10 * (kind + 1))});
        Write("Data/HullData", hulls);
        // Palette numbers are offset by 1000 in the file, so these two are numbers 0 and 255.
        Write("Data/PalData", {{kTagPalette, 1000, Blob("palette 0")}, {kTagPalette, 1255, Blob("palette 255")}});
    }
    // Runs after the locals of the test body are gone, so a file or blob still counted here was
    // leaked and not merely still in use.
    void TearDown() override {
        ResetClassRegistry();
        EXPECT_EQ(ResFile::GetFirstOpenFile(), nullptr);
        EXPECT_EQ(BlobResource::live, 0);
    }

    // The object is made with new and not deleted by this fixture: AddResource hands it to the
    // file, and the blob count in TearDown would stay above zero if the file did not free it.
    struct Item {
        int32_t tag;
        int32_t id;
        Resource* object;
    };
    static Resource* Blob(const std::string& bytes) { return new BlobResource(bytes); }
    // The ResFile is local, so it is gone before a test opens the same path for reading. Calling
    // this again for a path replaces what SetUp wrote there.
    static void Write(const char* path, const std::vector<Item>& items) {
        ResFile file;
        file.SetPath(StringC(path));
        for (const Item& item : items) file.AddResource(item.object, item.tag, item.id);
        file.Write();
    }

    TempDir dir_;
};

TEST_F(ResourceFilesTest, EveryAccessorReachesItsOwnFile) {
    ResourceFiles files;
    EXPECT_EQ(BlobOf(GetView(9000)), "hub");
    EXPECT_EQ(CountViews(), 2);
    EXPECT_EQ(BlobOf(GetViewByIndex(0)), "start window");
    for (int kind = 0; kind < ImageFiles::kKinds; ++kind) {
        ASSERT_NE(GetResFile(kind), nullptr) << kind;
        EXPECT_EQ(BlobOf(GetResFile(kind)->GetPicture(100 + kind)), "picture " + std::to_string(kind));
        EXPECT_EQ(GetResFile(kind)->GetPicture(100 + kind + 1), nullptr) << "a missing picture is null";
    }
    Strlist* words = GetStringList(111);
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->GetCount(), 3);
    EXPECT_EQ(CountTechs(), 3);
    EXPECT_EQ(BlobOf(GetRaceByIndex(1)), "race 4");
    EXPECT_EQ(BlobOf(GetRace(0)), "race 0");
    EXPECT_EQ(CountRaces(), 2);
    EXPECT_EQ(CountShipDesigns(), 2);
    EXPECT_EQ(BlobOf(GetShipDesign(1001)), "frigate");
    HullResource* hull = GetHull(2005);
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(hull->GetStructure(), 600);
    EXPECT_EQ(hull->GetCapacity(), 60);
}

// The numbers miss the stored records: hulls end at 2005, ship designs at 1001, and index 2 is one
// past the two views and the two races. Palette 1 would be id 1001, between the stored 1000 and
// 1255.
TEST_F(ResourceFilesTest, ThrowingAccessorsThrowOnEveryMiss) {
    ResourceFiles files;
    EXPECT_THROW(GetView(5000), ResourceNotFoundException);
    EXPECT_THROW(GetViewByIndex(2), ResourceNotFoundException);
    EXPECT_THROW(GetStringList(112), ResourceNotFoundException);
    EXPECT_THROW(GetRace(5), ResourceNotFoundException);
    EXPECT_THROW(GetRaceByIndex(2), ResourceNotFoundException);
    EXPECT_THROW(GetProduct(0), ResourceNotFoundException) << "nothing is stored under 'PROD'";
    EXPECT_THROW(GetShipDesign(1002), ResourceNotFoundException);
    EXPECT_THROW(GetHull(2006), ResourceNotFoundException);
    EXPECT_THROW(GetPalette(1), ResourceNotFoundException);
}

// Techs count from one, so 0 and CountTechs() + 1 are the first misses on either side. Picture
// file kinds run from 0 to 9. Outside these ranges both accessors return null and do not throw.
TEST_F(ResourceFilesTest, NumbersMapOntoIdsAsTheUsersExpect) {
    ResourceFiles files;
    EXPECT_EQ(BlobOf(GetPalette(0)), "palette 0");
    EXPECT_EQ(BlobOf(GetPalette(255)), "palette 255");
    EXPECT_EQ(GetTech(0), nullptr);
    EXPECT_EQ(BlobOf(GetTech(1)), "tech 1");
    EXPECT_EQ(BlobOf(GetTech(CountTechs())), "tech 3");
    EXPECT_EQ(GetTech(CountTechs() + 1), nullptr);
    EXPECT_EQ(GetResFile(-1), nullptr);
    EXPECT_EQ(GetResFile(10), nullptr);
}

TEST_F(ResourceFilesTest, AForgottenViewIsTheScreensAloneAndTheNextOpeningReadsAFreshOne) {
    ResourceFiles files;
    Resource* first = GetView(1000);
    // The handle must take its reference before ForgetView, because the view is still read
    // afterwards. Keeping it alive also makes the address comparison meaningful, since a freed
    // object's address could be used again for the second one.
    ResHandle screen(first);
    ForgetView(first);
    Resource* second = GetView(1000);
    EXPECT_NE(second, first);
    EXPECT_EQ(BlobOf(first), "start window");
    EXPECT_EQ(first->GetUseCount(), 1);
}

TEST_F(ResourceFilesTest, AMissingFileEndsStartUpAndLeavesNothingOpen) {
    const char* const files[] = {"Data/Demo_ViewData", "Image/Demo_Planets.img", "Data/Demo_StrData",
                                 "Data/PalData"};
    for (const char* missing : files) {
        // Renamed and not deleted, so that the file can be put back and the next round again lacks
        // just one file.
        std::filesystem::rename(missing, "aside");
        EXPECT_THROW(ResourceFiles(), FileException) << missing;
        // The failed constructor must close the files it had opened already and leave the
        // accessors and holders empty, or the next round would start with leftovers.
        EXPECT_EQ(ResFile::GetFirstOpenFile(), nullptr) << missing;
        EXPECT_EQ(GetResFile(0), nullptr) << missing;
        EXPECT_EQ(Intfres::GetFile(), nullptr) << missing;
        EXPECT_EQ(Strres::GetFile(), nullptr) << missing;
        std::filesystem::rename("aside", missing);
    }
}

// A data file that cannot be right ends start-up with its own name, the field and the value at
// fault; the bounds leave the game's own hulls (space up to 260) far inside.
TEST_F(ResourceFilesTest, AHullOutsideItsBoundsIsRefusedAtStartNamingTheFile) {
    // A null field means the values must be accepted. That case comes last on purpose: it leaves a
    // valid hull file behind for the check after the loop.
    const struct {
        int32_t structure;
        int32_t capacity;
        const char* field;
    } cases[] = {
        {400, 155'000'000, "hull capacity 155000000 outside 1..5000"},
        {400, 0, "hull capacity 0 outside 1..5000"},
        {-1, 260, "hull structure -1 outside 1..100000"},
        {400, HullResource::kMaxCapacity, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.capacity);
        std::vector<Item> hulls;
        for (int kind = 0; kind < 6; ++kind) {
            // Only the hull with id 2003 is damaged. The others are valid, so the message can come
            // from no other record.
            const bool damaged = kind == 3;
            hulls.push_back({kTagHull, 2000 + kind,
                             new HullResource(damaged ? c.structure : 100, damaged ? c.capacity : 60)});
        }
        Write("Data/HullData", hulls);
        // Must be tested before the message is built, since a null field cannot be appended to a
        // string.
        if (!c.field) {
            EXPECT_NO_THROW(ResourceFiles());
            continue;
        }
        try {
            ResourceFiles files;
            ADD_FAILURE() << "accepted";
        } catch (const FormatException& error) {
            EXPECT_EQ(std::string(error.GetMessage()), std::string("Data/HullData: ") + c.field);
        }
        EXPECT_EQ(ResFile::GetFirstOpenFile(), nullptr);
    }
    // A directory out of order names its file too.
    TempDir::WriteFile("Data/Demo_ShipData", std::string(64, '\xFF'));
    // The hull file is valid again at this point, so the overwritten ship file alone can end the
    // start. The catch compares the text, which EXPECT_THROW would not show.
    try {
        ResourceFiles files;
        ADD_FAILURE() << "accepted";
    } catch (const FormatException& error) {
        // Searching backwards from position 0 can match at the very start only, so this asks
        // whether the message begins with the file name and leaves the rest open.
        EXPECT_EQ(std::string(error.GetMessage()).rfind("Data/Demo_ShipData: ", 0), 0u) << error.GetMessage();
    }
}

// The files exist on disk, but no ResourceFiles was constructed, so the accessors must not open
// anything by themselves. Some throw, others give null or zero.
TEST_F(ResourceFilesTest, AccessorsWithoutTheirFilesReportAndFailSafely) {
    EXPECT_THROW(GetView(1000), ResourceNotFoundException);
    EXPECT_THROW(GetStringList(111), ResourceNotFoundException);
    EXPECT_THROW(GetHull(2000), ResourceNotFoundException);
    EXPECT_THROW(GetPalette(0), ResourceNotFoundException);
    EXPECT_EQ(GetTech(1), nullptr);
    EXPECT_EQ(CountTechs(), 0);
    EXPECT_EQ(CountShipDesigns(), 0);
    EXPECT_EQ(GetResFile(0), nullptr);
    ForgetView(nullptr);
    // SetUp cleared the reports, so this total changes when one of the accessors above starts or
    // stops reporting.
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 8);
}

TEST_F(ResourceFilesTest, RunningOutOfPictureMemoryFreesOnlyPicturesNobodyHolds) {
    RegisterClass<PoolPicture>(PoolPicture::kClassId);
    Write("Image/Demo_Combat.img", {{kTagPicture, 1, new PoolPicture}, {kTagPicture, 2, new PoolPicture},
                                    {kTagPicture, 3, new PoolPicture}});
    // Declared outside the inner block so that it outlives the files, whose pictures return their
    // memory to it when they are destroyed.
    MemAlloc pool(1000);
    PoolPicture::pool = &pool;
    {
        ResourceFiles files;
        ResFile* combat = GetResFile(3);
        Resource* first = combat->GetPicture(1);
        ASSERT_NE(first, nullptr);
        // Only one picture fits the budget: the second takes the place of the unheld first.
        Resource* second = combat->GetPicture(2);
        ASSERT_NE(second, nullptr);
        // 600 and not 1200: loading the second picture destroyed the first, so the pointer to the
        // first must not be used from here on.
        EXPECT_EQ(pool.GetUsed(), 600);
        ResHandle held(second);
        EXPECT_THROW(combat->GetPicture(3), OutOfMemoryException) << "a held picture is never freed";
        // The failed load must leave the held picture in place: the same object comes back without
        // being read again.
        EXPECT_EQ(combat->GetPicture(2), second);
    }
    EXPECT_EQ(pool.GetUsed(), 0);
    // The pool is a local variable, so the static pointer must not outlast this test.
    PoolPicture::pool = nullptr;
}

TEST_F(ResourceFilesTest, HoldersCloseTheirFilesWithTheManager) {
    {
        ResourceFiles files;
        EXPECT_NE(Techres::GetFile(), nullptr);
        EXPECT_NE(GetResFile(9), nullptr);
    }
    EXPECT_EQ(Techres::GetFile(), nullptr);
    EXPECT_EQ(Palres::GetFile(), nullptr);
    EXPECT_EQ(GetResFile(9), nullptr);
    EXPECT_EQ(ResFile::GetFirstOpenFile(), nullptr);
}

}  // namespace
