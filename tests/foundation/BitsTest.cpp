/*
 * Tests a fixed-size bit array: where each bit lives, its raw stream form, and how it treats bad
 * indexes and short data.
 */
#include "foundation/Bits.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/FormatException.h"
#include "foundation/MemoryStream.h"
#include "foundation/Report.h"

namespace {

TEST(BitsTest, BitsLiveLowBitFirstInTheirByte) {
    Bits bits(900);
    bits.Set(9);
    // Bit 9 is bit 1 of byte 1, hence 0x02. Bit 899 is 112 * 8 + 3, hence 0x08 in byte 112.
    EXPECT_EQ(bits.GetBytes()[1], 0x02);
    EXPECT_EQ(bits.Test(9), 1);
    EXPECT_EQ(bits.Test(8), 0);
    bits.Toggle(9);
    EXPECT_EQ(bits.Test(9), 0);
    bits.Toggle(0);
    bits.Set(899);
    EXPECT_EQ(bits.GetBytes()[0], 0x01);
    EXPECT_EQ(bits.GetBytes()[112], 0x08);
    bits.Clear(899);
    EXPECT_EQ(bits.Test(899), 0);
}

TEST(BitsTest, WritesItsBytesRawAndReadsThemBack) {
    Bits known(900);
    for (int i : {0, 7, 8, 450, 898, 899}) known.Set(i);
    MemoryStream stream;
    known.Write(stream);
    // 900 bits round up to 113 bytes, with no count in front, so the reader must already have the
    // right size.
    EXPECT_EQ(stream.GetSize(), 113);
    stream.Seek(0);
    Bits read(900);
    read.Read(stream);
    EXPECT_EQ(read.GetBytes(), known.GetBytes());
}

TEST(BitsTest, ReadingFromDataThatEndsEarlyIsBadData) {
    // One byte short. The data is all ones, so bit 0 still being 0 shows that the failed read
    // stored nothing there.
    MemoryStream stream(std::vector<uint8_t>(112, 0xFF));
    Bits bits(900);
    EXPECT_THROW(bits.Read(stream), FormatException);
    EXPECT_EQ(bits.Test(0), 0);
}

TEST(BitsTest, SetAllLeavesTheSpareBitsAlone) {
    Bits bits(10);
    bits.SetAll();
    // Bits 10 to 15 of the second byte belong to no index and stay 0.
    EXPECT_EQ(bits.GetBytes(), (std::vector<uint8_t>{0xFF, 0x03}));
    bits.ClearAll();
    EXPECT_EQ(bits.GetBytes(), (std::vector<uint8_t>{0x00, 0x00}));
}

TEST(BitsTest, IndexesOutsideTheArrayReportAndAreSkipped) {
    ClearRecentReports();
    Bits bits(900);
    EXPECT_EQ(bits.Test(900), 0);
    bits.Set(900);
    bits.Set(-1);
    bits.Toggle(100000);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 4);
    EXPECT_EQ(bits.GetBytes(), std::vector<uint8_t>(113, 0));
}

}  // namespace
