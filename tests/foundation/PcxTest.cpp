/*
 * Checks the decoding of 8-bit, one-plane PCX pictures from bytes in memory and from disk. Decode
 * expands the run-length code line by line, drops the pad bytes and takes the colours from the
 * palette at the end of the file. Most tests build their input with PcxFile from a width, a
 * height, the bytes per line and the coded pixels. After a failure the picture reports a width of
 * 0.
 */
#include "foundation/Pcx.h"

#include <gtest/gtest.h>

#include <string>

#include "support/PcxBytes.h"
#include "platform/HostFile.h"
#include "support/TempDir.h"

namespace {

// Width 3 with a pad byte per line: a run, then single pixels with one of index 200.
const std::vector<uint8_t> kOddWidthCode = {0xC3, 5, 0, 7, 0xC1, 200, 9, 0};

// The code expands to 5 5 5 0 and 7 200 9 0, four bytes per line, of which the fourth is the pad.
// A byte with both top bits set is a run count, so the pixel 200 has to be written as a run of
// one, 0xC1 200.
TEST(PcxTest, DecodesOddWidthLinesAndDropsThePadBytes) {
    std::vector<uint8_t> file = PcxFile(3, 2, 4, kOddWidthCode);
    Pcx pcx;
    ASSERT_TRUE(pcx.Decode(file.data(), file.size()));
    EXPECT_EQ(pcx.GetWidth(), 3);
    EXPECT_EQ(pcx.GetHeight(), 2);
    std::vector<uint8_t> pixels(pcx.GetPixels(), pcx.GetPixels() + 6);
    EXPECT_EQ(pixels, (std::vector<uint8_t>{5, 5, 5, 7, 200, 9}));
}

TEST(PcxTest, PaletteCarriesTheFlagsRule) {
    std::vector<uint8_t> file = PcxFile(3, 2, 4, kOddWidthCode);
    Pcx pcx;
    ASSERT_TRUE(pcx.Decode(file.data(), file.size()));
    const PaletteEntries& palette = pcx.GetPalette();
    // The first and last entries carry no flags, while the entries next to them carry 5.
    EXPECT_EQ(palette[0].flags, 0);
    EXPECT_EQ(palette[255].flags, 0);
    EXPECT_EQ(palette[1].flags, 5);
    EXPECT_EQ(palette[254].flags, 5);
    // The test palette holds (i, 255 - i, i / 2) at entry i, which makes entry 10 (10, 245, 5).
    EXPECT_EQ(palette[10].red, 10);
    EXPECT_EQ(palette[10].green, 245);
    EXPECT_EQ(palette[10].blue, 5);
}

TEST(PcxTest, RunMayCarryIntoTheNextLine) {
    // Two lines of 2 pixels coded as one run of 4.
    std::vector<uint8_t> file = PcxFile(2, 2, 2, {0xC4, 3});
    Pcx pcx;
    ASSERT_TRUE(pcx.Decode(file.data(), file.size()));
    EXPECT_EQ(std::vector<uint8_t>(pcx.GetPixels(), pcx.GetPixels() + 4),
              (std::vector<uint8_t>{3, 3, 3, 3}));
}

TEST(PcxTest, RefusesFilesWhoseSizesOrCodeDoNotFit) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> badManufacturer = PcxFile(3, 2, 4, kOddWidthCode);
    // Byte 0 of a PCX header is the manufacturer mark, byte 3 the bits per pixel and byte 65 the
    // number of planes. Each copy spoils just one of them.
    badManufacturer[0] = 11;
    std::vector<uint8_t> fourBits = PcxFile(3, 2, 4, kOddWidthCode);
    fourBits[3] = 4;
    std::vector<uint8_t> threePlanes = PcxFile(3, 2, 4, kOddWidthCode);
    threePlanes[65] = 3;
    // Header and pixel code are complete here, and only the palette that should follow them is
    // left out.
    std::vector<uint8_t> noPalette = PcxHeader(3, 2, 4);
    noPalette.insert(noPalette.end(), kOddWidthCode.begin(), kOddWidthCode.end());
    const Case cases[] = {
        {"not a PCX file", badManufacturer},
        {"4 bits per pixel", fourBits},
        {"three planes", threePlanes},
        {"bytes per line below the width", PcxFile(3, 2, 2, kOddWidthCode)},
        {"wider than the limit", PcxFile(Pcx::kMaxSide + 1, 1, Pcx::kMaxSide + 2, {})},
        {"negative height", PcxFile(3, -5, 4, kOddWidthCode)},
        {"run past the last line", PcxFile(2, 2, 2, {0xC5, 3})},
        {"code ends before the pixels", PcxFile(3, 2, 4, {0xC3, 5, 0})},
        {"palette cut short", noPalette},
        {"header only", PcxHeader(3, 2, 4)},
    };
    for (const Case& c : cases) {
        Pcx pcx;
        EXPECT_FALSE(pcx.Decode(c.bytes.data(), c.bytes.size())) << c.what;
        EXPECT_EQ(pcx.GetWidth(), 0) << c.what;
    }
}

TEST(PcxTest, LoadsByGameStyleNameAndFailsOnMissingFile) {
    TempDir dir;
    std::filesystem::create_directory(dir.Path() / "Art");
    std::vector<uint8_t> file = PcxFile(3, 2, 4, kOddWidthCode);
    TempDir::WriteFile(dir.Path() / "Art" / "Moon.pcx", std::string(file.begin(), file.end()));
    Pcx pcx;
    // The file on disk is Art/Moon.pcx; ResolvePath has to turn the backslash and the different
    // letter case into that name.
    EXPECT_TRUE(pcx.Load(platform::ResolvePath("art\\MOON.PCX")));
    EXPECT_EQ(pcx.GetWidth(), 3);
    EXPECT_FALSE(pcx.Load(platform::ResolvePath("Art\\Missing.pcx")));
    // The failed load also drops the size of the picture loaded before it.
    EXPECT_EQ(pcx.GetWidth(), 0);
}

}  // namespace
