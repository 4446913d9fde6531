/*
 * Checks that a Gxpal keeps its colours through a write and a read, and that it can take them from
 * a PCX file. The stored record holds colours alone, so the flags of the entries have to be set
 * again on reading. A read or load that fails must leave the palette as it was.
 */
#include "foundation/Gxpal.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/FormatException.h"
#include "foundation/MemoryStream.h"
#include "support/PcxBytes.h"
#include "platform/HostFile.h"
#include "support/TempDir.h"

namespace {

TEST(GxpalTest, RecordIs768ColourBytesAndEntriesFollowTheFlagsRule) {
    Gxpal palette;
    palette.SetColor(0, 1, 2, 3);
    palette.SetColor(18, 110, 170, 255);
    palette.SetColor(255, 250, 251, 252);
    MemoryStream stream;
    palette.Write(stream);
    ASSERT_EQ(stream.GetSize(), 768);
    // Three bytes per entry put entry 18 at byte 54, with its green at 55.
    EXPECT_EQ(stream.GetBytes()[18 * 3 + 1], 170);
    stream.Seek(0);
    Gxpal copy;
    copy.Read(stream);
    // The packed colour has red in the lowest byte, then green, then blue.
    EXPECT_EQ(copy.GetColor(18), 110u | 170u << 8 | 255u << 16);
    EXPECT_EQ(copy.GetEntries()[0].flags, 0);
    EXPECT_EQ(copy.GetEntries()[255].flags, 0);
    EXPECT_EQ(copy.GetEntries()[18].flags, 5);
    EXPECT_EQ(copy.GetEntries()[255].blue, 252);
}

TEST(GxpalTest, ShortRecordThrowsAndKeepsThePalette) {
    // 68 bytes short of a whole record.
    MemoryStream stream(std::vector<uint8_t>(700, 9));
    Gxpal palette;
    EXPECT_THROW(palette.Read(stream), FormatException);
    EXPECT_EQ(palette.GetColor(5), 0u);
}

TEST(GxpalTest, TakesThePaletteOfAPcxFile) {
    TempDir dir;
    std::vector<uint8_t> file = PcxFile(2, 1, 2, {0xC2, 4});
    TempDir::WriteFile(dir.Path() / "Look.pcx", std::string(file.begin(), file.end()));
    Gxpal palette;
    ASSERT_TRUE(palette.LoadFromPcx(platform::ResolvePath("look.PCX")));
    // The test file's entry i is (i, 255 - i, i / 2).
    EXPECT_EQ(palette.GetColor(40), 40u | 215u << 8 | 20u << 16);
    EXPECT_EQ(palette.GetEntries()[40].flags, 5);
    EXPECT_FALSE(palette.LoadFromPcx("Missing.pcx"));
    // The failed load above has not touched the earlier colours.
    EXPECT_EQ(palette.GetColor(40), 40u | 215u << 8 | 20u << 16);
}

}  // namespace
