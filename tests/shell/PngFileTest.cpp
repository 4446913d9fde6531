/*
 * Saves small palette pictures to the working folder as PNG and checks what comes back through the
 * two ways in, reading by file name and decoding from memory. The first test follows pixels and
 * colours through a write and a read. The second takes the bytes of one good file, damages a copy
 * in one place per case, and expects the decoder to refuse it without keeping a size or pixels.
 */
#include "draw/PngFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Binary mode keeps every byte as stored; the empty braces stand for the end-of-stream iterator. A
// file that cannot be opened gives an empty vector.
std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

TEST(PngFileTest, AWrittenPictureReadsBackWithItsPalette) {
    std::vector<uint8_t> pixels(8 * 3);  // pitch 8, width 7
    // The largest value is 23 * 11 = 253, so no two bytes are alike and a wrong offset shows.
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
    // Row 1 starts at byte 8, the pitch, and holds 88. Rows packed by the width of 7 would give
    // byte 7, which is 77.
    EXPECT_EQ(read.GetPixel(0, 1), pixels[8]);
    EXPECT_EQ(read.GetPixel(6, 2), pixels[16 + 6]);
    EXPECT_EQ(read.GetPalette()[11].green, 2);
    EXPECT_EQ(read.GetPalette()[255].blue, 7);
}

TEST(PngFileTest, DamagedFilesAreRefusedAndLeaveNothing) {
    std::vector<uint8_t> pixels(16, 3);
    ASSERT_TRUE(PngFile(PixelBuffer{pixels.data(), 4, 4, 4}, PaletteEntries{}).Write("good.png"));
    const std::vector<uint8_t> good = ReadBytes("good.png");
    enum class Change { kFlip, kCut, kInsert };
    struct Case {
        const char* what;
        Change change;
        size_t at;  // byte to flip, length to cut to, or where the bytes go in
        std::vector<uint8_t> bytes = {};
    };
    // The closing IEND chunk has no data: 4 bytes of length, 4 of type and 4 of CRC make 12.
    const size_t endChunk = good.size() - 12;
    const Case cases[] = {
        {"signature", Change::kFlip, 1},
        {"header width (CRC no longer matches)", Change::kFlip, 19},
        {"palette data", Change::kFlip, 50},
        {"cut inside the header", Change::kCut, 20},
        {"cut before the end chunk", Change::kCut, endChunk},
        {"cut inside the pixel data", Change::kCut, good.size() - 20},
        // libpng left to its defaults takes this one with a warning.
        {"ancillary chunk with a wrong CRC", Change::kInsert, endChunk, {0, 0, 0, 1, 't', 'E', 'X', 't', 'a', 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        switch (c.change) {
        // Flipping one bit is enough: at offset 19, the low byte of the width, 4 becomes 68.
        case Change::kFlip: bytes[c.at] ^= 0x40; break;
        case Change::kCut: bytes.resize(c.at); break;
        case Change::kInsert: bytes.insert(bytes.begin() + static_cast<ptrdiff_t>(c.at), c.bytes.begin(), c.bytes.end()); break;
        }
        PngFile png;
        EXPECT_FALSE(png.Decode(bytes.data(), bytes.size())) << c.what;
        EXPECT_EQ(png.GetWidth(), 0) << c.what;
        EXPECT_TRUE(png.GetPixels().empty()) << c.what;
    }
    PngFile png;
    // The unchanged bytes must decode, which shows that the refusals above come from the damage
    // alone.
    EXPECT_TRUE(png.Decode(good.data(), good.size()));
    EXPECT_FALSE(png.Read("no such file.png"));
}

}  // namespace
