/*
 * Checks the builder that turns folders of PCX files and their text lists into one resource file
 * of pictures or palettes. A build reads the list, decodes each named file, shows pictures to the
 * preview if there is one and stores them under the listed ids. Tests write a small art folder,
 * run one build into a ResFile and read the result back. Missing or unreadable input must stop the
 * build with the file's name and leave an older target as it was. The memory budget must be back
 * in force after each test.
 */
#include "foundation/PictureBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/BuildException.h"
#include "foundation/ClassRegistry.h"
#include "foundation/FormatException.h"
#include "foundation/Gxpal.h"
#include "foundation/Gxpict.h"
#include "foundation/MemAlloc.h"
#include "foundation/ResFile.h"
#include "support/PcxBytes.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(PictureBuilderTest, FrameNamesPutTheNumberBeforeAnyCasePcxEnding) {
    struct Case {
        const char* base;
        int frame;
        int digits;
        const char* name;
    };
    const Case cases[] = {
        {"Fire.pcx", 1, 2, "Fire01.pcx"},   {"Fire.pcx", 12, 2, "Fire12.pcx"},
        {"Fire.pcx", 12, 3, "Fire012.pcx"}, {"Fire.PCX", 1, 2, "Fire01.PCX"},
        {"Fire.Pcx", 7, 3, "Fire007.Pcx"},  {"Ship", 3, 2, "Ship03"},
        {"Ship.bmp", 3, 2, "Ship.bmp03"},   {"pcx", 2, 2, "pcx02"},
    };
    // The number goes before a .pcx ending in any letter case, which is kept as written. Other
    // names get it at the very end: Ship.bmp becomes Ship.bmp03, and plain pcx has no dot and so
    // no ending.
    for (const Case& c : cases) {
        EXPECT_EQ(PictureBuilder::FrameName(c.base, c.frame, c.digits), c.name) << c.base;
    }
}

TEST(PictureBuilderTest, PreviewCentresAndClampsOnlyListPictures) {
    // The results fit a 640 by 480 screen: half the size is taken from the centre (320, 240), so
    // 100 by 50 lands at (270, 215). A width of 800 gives -80, which only the list form raises to
    // 0.
    EXPECT_EQ(PictureBuilder::PreviewPlace(100, 50, true), Point(270, 215));
    EXPECT_EQ(PictureBuilder::PreviewPlace(800, 50, true), Point(0, 215));
    EXPECT_EQ(PictureBuilder::PreviewPlace(800, 50, false), Point(-80, 215));
    EXPECT_EQ(PictureBuilder::PreviewPlace(100, 480, true), Point(270, 0));
}

// Records what the designer would have watched.
class RecordingPreview : public BuildPreview {
public:
    void ClearScreen() override { ++clears; }
    void ShowPicture(const Gxpict& picture, const Point& at) override {
        // The width alone is enough to tell the pictures apart, since the universe folder gives
        // each a different one.
        shown.push_back(picture.GetWidth());
        places.push_back(at);
    }
    int clears = 0;
    std::vector<int32_t> shown;
    std::vector<Point> places;
};

// Gives each test an empty class registry with the two picture classes added, fresh memory pools
// and a temporary folder. The classes have to be registered before a test reads its objects back
// from a resource file.
class PictureBuilderFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetClassRegistry();
        RegisterClass<Gxpal>(Gxpal::kClassId);
        RegisterClass<Gxpict>(Gxpict::kClassId);
        ResetMemoryPools();
    }
    void TearDown() override {
        ResetClassRegistry();
        EXPECT_FALSE(IsBudgetOverridden()) << "the budget is back on after every build";
    }

    // A PCX of width x 1 pixels, all of one value.
    void WritePcx(const fs::path& path, int width, uint8_t value) {
        std::vector<uint8_t> code;
        // A run count has six bits, so one run covers at most 63 pixels. A width of 100 becomes
        // 255, value, 229, value: runs of 63 and 37.
        for (int left = width; left > 0; left -= 63) {
            code.push_back(static_cast<uint8_t>(192 + std::min(left, 63)));
            code.push_back(value);
        }
        // Lines take an even number of bytes, so an odd width gets one pad byte, which the bytes
        // per line passed below also count.
        if (width & 1) {
            code.push_back(0);
        }
        std::vector<uint8_t> bytes = PcxFile(width, 1, width + (width & 1), code);
        TempDir::WriteFile(path, std::string(bytes.begin(), bytes.end()));
    }
    fs::path Folder(const char* name) {
        fs::create_directories(art_ / name);
        return art_ / name;
    }
    std::string Target(const char* name) { return (dir_.Path() / name).string(); }

    // The universe folder: two list pictures and one animation of three frames.
    void WriteUniverse() {
        fs::path folder = Folder("Universe");
        WritePcx(folder / "Moon.pcx", 3, 40);
        WritePcx(folder / "Big.pcx", 800, 41);
        // Each line gives a file name, a tab and an id, and the line that starts with @ adds no
        // picture. The second name differs in case from Big.pcx on disk and must still find it.
        TempDir::WriteFile(folder / "ImageList.txt",
                           "@ satellites\r\nMoon.pcx\t28\r\nbig.PCX\t20001\r\n");
        // Width and pixel value both depend on k, so a frame stored under the wrong id would show.
        for (int k = 1; k <= 3; ++k) {
            WritePcx(folder / ("Fire0" + std::to_string(k) + ".PCX"), 4 + k, static_cast<uint8_t>(k));
        }
        // An animation record holds the base name, the base id and the number of frames.
        TempDir::WriteFile(folder / "AnimationList.txt", "Fire.PCX\t5000\t3\r\n");
    }

    // Gives nullptr both when the id is missing and when the resource is not a Gxpict.
    static const Gxpict* Picture(ResFile& file, int32_t id) {
        return dynamic_cast<const Gxpict*>(file.GetPicture(id));
    }

    TempDir dir_;
    // Built from dir_, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    fs::path art_ = dir_.Path() / "art";
};

TEST_F(PictureBuilderFileTest, PictureFileHoldsListPicturesAndAnimationFrames) {
    WriteUniverse();
    RecordingPreview preview;
    PictureBuilder builder(art_.string(), &preview);
    {
        // The inner scope destroys the writing ResFile before the same path is opened again for
        // reading.
        ResFile file;
        file.SetPath(StringC(Target("Universe.img").c_str()));
        builder.BuildUniverseImages(file);
    }
    ResFile file(StringC(Target("Universe.img").c_str()), 0);
    // Two list pictures and three frames.
    EXPECT_EQ(file.CountPictures(), 5);
    ASSERT_NE(Picture(file, 28), nullptr);
    EXPECT_EQ(Picture(file, 28)->GetWidth(), 3);
    EXPECT_EQ(Picture(file, 20001)->GetWidth(), 800);
    EXPECT_EQ(Picture(file, 5000), nullptr) << "frame 0 does not exist";
    for (int k = 1; k <= 3; ++k) {
        // Frames count from 1, so the base id 5000 leads to 5001, 5002 and 5003.
        const Gxpict* frame = Picture(file, 5000 + k);
        ASSERT_NE(frame, nullptr) << k;
        std::vector<uint8_t> row(static_cast<size_t>(frame->GetWidth()));
        frame->DecodeRow(0, row.data());
        EXPECT_EQ(row, std::vector<uint8_t>(static_cast<size_t>(4 + k), static_cast<uint8_t>(k)));
    }
    // One clear per list picture and per animation record; the big picture clamps to x = 0,
    // animation frames are centred without the clamp.
    EXPECT_EQ(preview.clears, 3);
    EXPECT_EQ(preview.shown, (std::vector<int32_t>{3, 800, 5, 6, 7}));
    EXPECT_EQ(preview.places[1], Point(0, 240));
    // The first frame is 5 wide and 1 high. Halves round down to 2 and 0, which gives 320 - 2 and
    // 240 - 0.
    EXPECT_EQ(preview.places[2], Point(318, 240));
}

TEST_F(PictureBuilderFileTest, LongFormReadsThreeDigitFrames) {
    fs::path folder = Folder("Planets");
    for (int k = 1; k <= 2; ++k) {
        WritePcx(folder / ("P00" + std::to_string(k) + ".pcx"), 2, 9);
    }
    // The folder has no ImageList.txt, so this build must do without one. Its frames have three
    // digits, P001 and P002, where the universe frames have two.
    TempDir::WriteFile(folder / "Demo_AnimationList.txt", "P.pcx\t220000\t2\r\n");
    PictureBuilder builder(art_.string());
    ResFile file;
    file.SetPath(StringC(Target("Demo_Planets.img").c_str()));
    builder.BuildPlanetImages(file);
    EXPECT_EQ(file.CountPictures(), 2);
    EXPECT_NE(Picture(file, 220002), nullptr);
}

TEST_F(PictureBuilderFileTest, PalettesComeFromThePaletteList) {
    fs::path folder = Folder("Palettes");
    WritePcx(folder / "Look00.pcx", 2, 0);
    WritePcx(folder / "Look01.pcx", 2, 0);
    TempDir::WriteFile(folder / "PaletteList.txt", "Look00.pcx\t1000\r\nLook01.pcx\t1001\r\n");
    PictureBuilder builder(art_.string());
    ResFile file;
    file.SetPath(StringC(Target("PalData").c_str()));
    builder.BuildPaletteData(file);
    EXPECT_EQ(file.CountResources(kTagPalette), 2);
    auto* palette = dynamic_cast<Gxpal*>(file.GetResource(kTagPalette, 1001));
    ASSERT_NE(palette, nullptr);
    // The test files' entry i is (i, 255 - i, i / 2).
    EXPECT_EQ(palette->GetColor(22), 22u | 233u << 8 | 11u << 16);
}

TEST_F(PictureBuilderFileTest, MissingInputStopsTheBuildWithItsNameAndKeepsTheOldFile) {
    struct Case {
        const char* what;
        void (*spoil)(const fs::path& art);
        const char* message;
        const char* name;  // the end of the name reported
    };
    const Case cases[] = {
        {"missing folder", [](const fs::path& art) { fs::remove_all(art / "Universe"); },
         BuildException::kMissingFolder, "Universe"},
        {"missing list", [](const fs::path& art) { fs::remove(art / "Universe" / "AnimationList.txt"); },
         BuildException::kMissingFile, "AnimationList.txt"},
        {"missing frame", [](const fs::path& art) { fs::remove(art / "Universe" / "Fire02.PCX"); },
         BuildException::kMissingFile, "Fire02.PCX"},
        {"unreadable picture",
         [](const fs::path& art) { TempDir::WriteFile(art / "Universe" / "Moon.pcx", "not a picture"); },
         BuildException::kBadPicture, "Moon.pcx"},
    };
    for (const Case& c : cases) {
        // The folder is made anew for each case, so that the damage of one case does not reach the
        // next.
        fs::remove_all(art_);
        WriteUniverse();
        c.spoil(art_);
        TempDir::WriteFile(Target("Universe.img"), "old");
        PictureBuilder builder(art_.string());
        try {
            // The file lives inside the try block, so it is already destroyed when the target is
            // read below. Neither the failed build nor the closing of the file may touch the old
            // contents.
            ResFile file;
            file.SetPath(StringC(Target("Universe.img").c_str()));
            builder.BuildUniverseImages(file);
            ADD_FAILURE() << c.what << " built";
        } catch (const BuildException& e) {
            EXPECT_STREQ(e.GetMessage(), c.message) << c.what;
            // Only the end is compared, because the front of the name is the temporary folder.
            EXPECT_TRUE(e.GetName().ends_with(c.name)) << c.what << ": " << e.GetName();
        }
        EXPECT_EQ(TempDir::ReadFile(Target("Universe.img")), "old") << c.what;
        EXPECT_FALSE(IsBudgetOverridden()) << c.what;
    }
}

TEST_F(PictureBuilderFileTest, AnimationWhoseFramesPassTheLargestIdIsRefused) {
    WriteUniverse();
    // Frame 1 would get 2147483647, the largest 32-bit id, and frame 2 would run past it.
    TempDir::WriteFile(art_ / "Universe" / "AnimationList.txt", "Fire.PCX\t2147483646\t3\r\n");
    PictureBuilder builder(art_.string());
    ResFile file;
    file.SetPath(StringC(Target("Universe.img").c_str()));
    EXPECT_THROW(builder.BuildUniverseImages(file), FormatException);
    EXPECT_FALSE(fs::exists(Target("Universe.img")));
}

TEST_F(PictureBuilderFileTest, RebuildIsByteForByteTheSame) {
    WriteUniverse();
    PictureBuilder builder(art_.string());
    // The same builder runs twice, so state left over from the first build would show up in the
    // second file.
    for (const char* name : {"First.img", "Second.img"}) {
        ResFile file;
        file.SetPath(StringC(Target(name).c_str()));
        builder.BuildUniverseImages(file);
    }
    std::string first = TempDir::ReadFile(Target("First.img"));
    // Guards the comparison below, which two empty files would also pass.
    EXPECT_GT(first.size(), 100u);
    EXPECT_EQ(first, TempDir::ReadFile(Target("Second.img")));
}

}  // namespace
