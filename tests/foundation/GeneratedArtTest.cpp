// The run folder's pictures and palettes, as the build makes them, hold every id the universe
// draws with and the colours the interface names.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "foundation/ClassRegistry.h"
#include "foundation/Gxpal.h"
#include "foundation/Gxpict.h"
#include "foundation/MemAlloc.h"
#include "foundation/ResFile.h"

namespace {

// Opens the built files through ResFile and looks pictures and palettes up by id. The ids are
// computed from a base, a step per kind and a frame number, so a gap in the generated art shows as
// a null result.
class GeneratedArtTest : public ::testing::Test {
protected:
    // The reset leaves no class known, so both must be registered before a test opens a file and
    // asks for its objects.
    void SetUp() override {
        ResetClassRegistry();
        RegisterClass<Gxpal>(Gxpal::kClassId);
        RegisterClass<Gxpict>(Gxpict::kClassId);
        ResetMemoryPools();
    }
    void TearDown() override { ResetClassRegistry(); }

    // ORV_RUN_DIR is a macro that has to be defined outside this source, as a string.
    static StringC RunFile(const char* name) {
        return StringC((std::string(ORV_RUN_DIR) + "/" + name).c_str());
    }

    // The picture exists and its centre pixel is drawn.
    static void ExpectPicture(ResFile& file, int32_t id) {
        auto* picture = dynamic_cast<Gxpict*>(file.GetPicture(id));
        // A failed assertion leaves just this helper, so the caller's loop goes on and reports
        // further missing ids.
        ASSERT_NE(picture, nullptr) << id;
        std::vector<uint8_t> row(static_cast<size_t>(picture->GetWidth()));
        // Rows are stored encoded, so the middle one is unpacked into a buffer as wide as the
        // picture before its middle pixel is examined.
        picture->DecodeRow(picture->GetHeight() / 2, row.data());
        EXPECT_NE(row[row.size() / 2], Gxpict::kTransparent) << id;
    }
};

TEST_F(GeneratedArtTest, UniversePicturesHoldEveryIdTheSystemViewAndMapsUse) {
    ResFile file(RunFile("Image/Universe.img"), 0);
    for (int32_t id : {28, 29, 30, 20001, 20101, 20054, 20055, 20056, 20057, 20058, 20059}) {
        ExpectPicture(file, id);
    }
    // Stars: 15 frames per kind 0..6, for the system view and (+ 1000) the small map.
    for (int kind = 0; kind < 7; ++kind) {
        for (int frame = 0; frame < 15; ++frame) {
            // Kinds are 50 ids apart and use the first 15. The last frame of kind 6 is 5000 + 300
            // + 14 = 5314, and 6314 on the small map.
            ExpectPicture(file, 5000 + 50 * kind + frame);
            ExpectPicture(file, 6000 + 50 * kind + frame);
        }
    }
    for (int frame = 0; frame < 45; ++frame) {
        ExpectPicture(file, 8000 + frame);
    }
    // Sector icons (own colony or not, by relation) and fleet marks, plain and highlighted.
    for (int lit : {0, 100}) {
        for (int relation = 0; relation < 4; ++relation) {
            // Highlighting adds 100: relation 2 gives 20012 plain and 20112 highlighted.
            ExpectPicture(file, 20010 + relation + lit);
            ExpectPicture(file, 20020 + relation + lit);
            // Fleet marks are checked for presence only, not for a drawn centre pixel.
            EXPECT_NE(file.GetPicture(20030 + relation + lit), nullptr);
        }
    }
    // 5015 is the first id after the frames of kind 0, in the gap before kind 1 starts at 5050.
    EXPECT_EQ(file.GetPicture(5015), nullptr) << "a star has 15 frames";
}

TEST_F(GeneratedArtTest, PlanetPicturesCoverEveryKindDirectionAndFrame) {
    ResFile file(RunFile("Image/Demo_Planets.img"), 0);
    // Two fixed bases, and ten more from two sizes and five atmospheres. Size 3 with atmosphere 4
    // gives 340001.
    std::vector<int32_t> bases = {400001, 401001};
    for (int size : {2, 3}) {
        for (int atmosphere = 0; atmosphere < 5; ++atmosphere) {
            bases.push_back(size * 100000 + atmosphere * 10000 + 1);
        }
    }
    // 12 bases of 36 directions and 20 frames make 8640 pictures. The exact count also rules out
    // extra ones that the loop below would not notice.
    EXPECT_EQ(file.CountPictures(), bases.size() * 36 * 20);
    for (int32_t base : bases) {
        for (int direction = 0; direction < 36; ++direction) {
            for (int frame = 0; frame < 20; ++frame) {
                // A base covers 720 ids, up to base + 719, so 400001 ends at 400720 and stays
                // clear of 401001.
                ASSERT_NE(file.GetPicture(base + 20 * direction + frame), nullptr)
                    << base << " direction " << direction << " frame " << frame;
            }
        }
        ExpectPicture(file, base);
        // Round: the corners are transparent.
        auto* picture = dynamic_cast<Gxpict*>(file.GetPicture(base));
        EXPECT_TRUE(picture->IsTransparentAt(Point(0, 0))) << base;
        // Comes last in the loop because the pictures belong to the file, and a pointer obtained
        // before this call must not be used after it.
        file.ReleasePictures();
    }
}

TEST_F(GeneratedArtTest, ColoniesShowTheirFlagAndShipyard) {
    ResFile empire(RunFile("Image/Empire.img"), 0);
    for (int flag = 0; flag < 30; ++flag) {
        ExpectPicture(empire, 1000 + flag);
        ExpectPicture(empire, 6000 + flag);
    }
    ResFile main(RunFile("Image/Demo_Main.img"), 0);
    ExpectPicture(main, 1100);
}

// Weighs the channels by how bright they look. The weights add up to 1, so the result runs from 0
// to 255; (110, 170, 255) gives about 161.75.
double Luminance(const PaletteEntry& entry) {
    return 0.299 * entry.red + 0.587 * entry.green + 0.114 * entry.blue;
}

TEST_F(GeneratedArtTest, LookPalettesShareTheInterfaceColours) {
    ResFile file(RunFile("Data/PalData"), 0);
    EXPECT_EQ(file.CountResources(kTagPalette), 17);
    auto* first = dynamic_cast<Gxpal*>(file.GetResource(kTagPalette, 1000));
    ASSERT_NE(first, nullptr);
    const int textColours[] = {9, 14, 16, 18, 22, 25, 26, 28, 55, 69, 82, 87, 126, 159, 178, 186, 202, 224, 254, 255};
    const int playerColours[] = {57, 38, 60, 56, 65, 63, 59, 62, 34, 61, 64, 58, 66, 48, 8, 67};
    for (int look = 0; look < 17; ++look) {
        auto* palette = dynamic_cast<Gxpal*>(file.GetResource(kTagPalette, 1000 + look));
        ASSERT_NE(palette, nullptr) << look;
        EXPECT_EQ(palette->GetColor(0), 0u) << look;
        // The first 70 entries must be the same in every look. Later entries may differ, which is
        // why the text colours, some of them above 69, are measured in each palette.
        for (int index = 0; index < 70; ++index) {
            EXPECT_EQ(palette->GetColor(index), first->GetColor(index)) << look << " index " << index;
        }
        for (int index : textColours) {
            EXPECT_GT(Luminance(palette->GetEntries()[static_cast<size_t>(index)]), 100) << look << " " << index;
        }
    }
    // A set drops duplicates, so 16 entries at the end mean that no two players share a colour.
    // The player indices all lie below 70, so checking the first palette covers every look.
    std::set<uint32_t> distinct;
    for (int index : playerColours) {
        distinct.insert(first->GetColor(index));
        EXPECT_GT(Luminance(first->GetEntries()[static_cast<size_t>(index)]), 60) << index;
    }
    EXPECT_EQ(distinct.size(), 16u);
}

}  // namespace
