#include "shell/PngFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

TEST(PngFileTest, AWrittenPictureReadsBackWithItsPalette) {
    std::vector<uint8_t> pixels(8 * 3);  // pitch 8, width 7
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 11);
    PaletteEntries palette{};
    palette[11] = {1, 2, 3, 5};
    palette[255] = {9, 8, 7, 0};
    const PngFile written(PixelBuffer{pixels.data(), 7, 3, 8}, palette);
    ASSERT_TRUE(written.Write("round.png"));
    PngFile read;
    ASSERT_TRUE(read.Read("round.png"));
    EXPECT_EQ(read.GetWidth(), 7);
    EXPECT_EQ(read.GetHeight(), 3);
    EXPECT_EQ(read.GetPixel(0, 1), pixels[8]);
    EXPECT_EQ(read.GetPixel(6, 2), pixels[16 + 6]);
    EXPECT_EQ(read.GetPalette()[11].green, 2);
    EXPECT_EQ(read.GetPalette()[255].blue, 7);
}

TEST(PngFileTest, DamagedFilesAreRefusedAndLeaveNothing) {
    std::vector<uint8_t> pixels(16, 3);
    ASSERT_TRUE(PngFile(PixelBuffer{pixels.data(), 4, 4, 4}, PaletteEntries{}).Write("good.png"));
    const std::vector<uint8_t> good = ReadBytes("good.png");
    struct Case {
        const char* what;
        size_t at;      // byte to change, or the length to cut to
        bool cut;
    };
    const Case cases[] = {
        {"signature", 1, false},
        {"header width (CRC no longer matches)", 19, false},
        {"palette data", 50, false},
        {"cut inside the header", 20, true},
        {"cut before the end chunk", good.size() - 12, true},
        {"cut inside the pixel data", good.size() - 20, true},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        if (c.cut) {
            bytes.resize(c.at);
        } else {
            bytes[c.at] ^= 0x40;
        }
        PngFile png;
        EXPECT_FALSE(png.Decode(bytes.data(), bytes.size())) << c.what;
        EXPECT_EQ(png.GetWidth(), 0) << c.what;
        EXPECT_TRUE(png.GetPixels().empty()) << c.what;
    }
    PngFile png;
    EXPECT_TRUE(png.Decode(good.data(), good.size()));
    EXPECT_FALSE(png.Read("no such file.png"));
}

}  // namespace
