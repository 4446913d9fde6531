/*
 * Checks Gxpict, a picture stored as separately encoded rows with an offset for each row. Pixels
 * come in through SetPixels, a stream record or a PCX file, and go out through DecodeRow or Write.
 * A record is checked in full when it is read, so decoding can rely on its offsets and runs. The
 * pixel memory comes from a shared pool that can refuse a request, and a failed read, load or
 * SetPixels must leave the picture as it was.
 */
#include "foundation/Gxpict.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "foundation/FormatException.h"
#include "foundation/MemAlloc.h"
#include "foundation/MemoryStream.h"
#include "foundation/OutOfMemoryException.h"
#include "support/PcxBytes.h"
#include "support/TempDir.h"

namespace {

std::vector<uint8_t> Encode(const std::vector<uint8_t>& pixels) {
    std::vector<uint8_t> out;
    Gxpict::EncodeRow(pixels.data(), static_cast<int32_t>(pixels.size()), out);
    return out;
}

TEST(GxpictTest, RowCodeUsesRunsUpTo63AndCodesHighPixelsAsRuns) {
    struct Case {
        const char* what;
        std::vector<uint8_t> pixels;
        std::vector<uint8_t> code;
    };
    // A byte above 192 is a run of that many minus 192, followed by its value, so 70 pixels split
    // into 63 (255) and 7 (199). A lone pixel of 192 or more would look like a run count and
    // therefore needs the prefix 193; 191 is the highest that can stand alone.
    const Case cases[] = {
        {"70 equal pixels", std::vector<uint8_t>(70, 5), {255, 5, 199, 5}},
        {"a lone pixel of 200", {200}, {193, 200}},
        {"a lone pixel of 7", {7}, {7}},
        {"a lone pixel of 191", {191}, {191}},
        {"mixed", {1, 1, 2, 192, 3, 3, 3}, {194, 1, 2, 193, 192, 195, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Encode(c.pixels), c.code) << c.what;
    }
}

// A 4 x 3 picture: a transparent frame around an opaque middle, and an empty bottom row.
const std::vector<uint8_t> kPixels = {
    1, 1, 1, 1,
    1, 9, 200, 1,
    1, 1, 1, 1,
};

TEST(GxpictTest, RecordRoundTripKeepsEveryRow) {
    Gxpict picture;
    picture.SetPixels(4, 3, kPixels.data());
    MemoryStream stream;
    picture.Write(stream);
    // The size must be right without writing, since it is compared with the bytes really written.
    EXPECT_EQ(picture.GetStreamSize(), stream.GetSize());
    stream.Seek(0);
    Gxpict copy;
    copy.Read(stream);
    EXPECT_EQ(copy.GetBounds(), Rect(0, 0, 4, 3));
    EXPECT_EQ(copy.GetDataSize(), picture.GetDataSize());
    std::vector<uint8_t> row(4);
    for (int32_t y = 0; y < 3; ++y) {
        copy.DecodeRow(y, row.data());
        EXPECT_EQ(row, std::vector<uint8_t>(kPixels.begin() + y * 4, kPixels.begin() + y * 4 + 4)) << y;
    }
}

TEST(GxpictTest, TransparencyAndBottomOpaqueRow) {
    Gxpict picture;
    picture.SetPixels(4, 3, kPixels.data());
    EXPECT_TRUE(picture.IsTransparentAt(Point(0, 0)));
    EXPECT_FALSE(picture.IsTransparentAt(Point(1, 1)));
    EXPECT_FALSE(picture.IsTransparentAt(Point(2, 1)));
    // x = 4 is one past the right edge. Points outside the picture count as transparent, so
    // callers need not test the bounds first.
    EXPECT_TRUE(picture.IsTransparentAt(Point(4, 1)));
    EXPECT_TRUE(picture.IsTransparentAt(Point(-1, 1)));
    // Row 2 is all transparent, and row 1 holds the 9 and the 200.
    EXPECT_EQ(picture.FindBottomOpaqueRow(), 1);

    // Row 0 is never examined.
    std::vector<uint8_t> topOnly = {7, 1, 1, 1};
    Gxpict top;
    top.SetPixels(2, 2, topOnly.data());
    // The result is 0 whatever row 0 holds, so it does not tell an opaque top row from an empty
    // picture.
    EXPECT_EQ(top.FindBottomOpaqueRow(), 0);
}

// The record of a 2 x 2 picture whose fields the cases below spoil.
struct Record {
    int32_t left = 0, top = 0, right = 2, bottom = 2;
    int32_t size = 4;
    // Row 0 starts at byte 0 with a run of two 5s (194, 5), and row 1 at byte 2 with the lone
    // pixels 6 and 7.
    std::array<int32_t, 2> offsets = {0, 2};
    std::array<uint8_t, 4> data = {194, 5, 6, 7};

    // Writes bounds, data size, row offsets and data in the order Gxpict reads them. The size is
    // written from its own field and not taken from the data, so a case can make the two disagree.
    std::vector<uint8_t> Bytes() const {
        MemoryStream stream;
        stream.WriteInt(left).WriteInt(top).WriteInt(right).WriteInt(bottom).WriteInt(size);
        for (int32_t offset : offsets) {
            stream.WriteInt(offset);
        }
        stream.Write(data.data(), static_cast<int32_t>(data.size()));
        return stream.TakeBytes();
    }
};

TEST(GxpictTest, ReadRefusesRecordsThatDoNotFit) {
    struct Case {
        const char* what;
        void (*spoil)(Record&);
    };
    // Each case breaks one rule. The huge bounds give a width of 4294967294, which overflows 32
    // bits; an offset of 4 is the first past the data; 195 is a run of three in a row of two; and
    // 199 as the last byte has no value after it.
    const Case cases[] = {
        {"width 0", [](Record& r) { r.right = 0; }},
        {"height below 1", [](Record& r) { r.bottom = -3; }},
        {"wider than the limit", [](Record& r) { r.right = Gxpict::kMaxSide + 1; }},
        {"huge bounds", [](Record& r) { r.left = -2147483647; r.right = 2147483647; }},
        {"data size beyond the record", [](Record& r) { r.size = 400; }},
        {"negative data size", [](Record& r) { r.size = -1; }},
        {"row offset beyond the data", [](Record& r) { r.offsets[1] = 4; }},
        {"negative row offset", [](Record& r) { r.offsets[0] = -2; }},
        {"run wider than the row", [](Record& r) { r.data[0] = 195; }},
        {"run value cut off", [](Record& r) { r.offsets[1] = 3; r.data[3] = 199; }},
    };
    for (const Case& c : cases) {
        Record record;
        c.spoil(record);
        MemoryStream stream(record.Bytes());
        Gxpict picture;
        // Written out instead of using EXPECT_THROW because the message is checked as well.
        try {
            picture.Read(stream);
            ADD_FAILURE() << c.what << " was read";
        } catch (const FormatException& e) {
            EXPECT_STREQ(e.GetMessage(), "Bogus image bounds") << c.what;
        }
        // The bounds must not be set before the whole record has passed its checks.
        EXPECT_EQ(picture.GetWidth(), 0) << c.what;
    }
    // The unspoiled record reads well, so the refusals above come from the spoiled fields.
    MemoryStream sound(Record().Bytes());
    Gxpict picture;
    picture.Read(sound);
    EXPECT_EQ(picture.GetWidth(), 2);
}

TEST(GxpictTest, PixelsComeFromThePicturePool) {
    ResetMemoryPools();
    {
        Gxpict picture;
        picture.SetPixels(4, 3, kPixels.data());
        // At least, because the pool may also count memory beyond the encoded data.
        EXPECT_GE(GetPicturePool().GetUsed(), picture.GetDataSize());
    }
    // The picture went out of scope above and must have given its pixels back.
    EXPECT_EQ(GetPicturePool().GetUsed(), 0);
}

TEST(GxpictTest, RefusedPixelMemoryLeavesThePictureWhole) {
    ResetMemoryPools();
    {
        Gxpict picture;
        picture.SetPixels(4, 3, kPixels.data());
        MemoryStream before;
        picture.Write(before);
        // Filled before the limit is set, since its own pixels need the pool too.
        Gxpict other;
        other.SetPixels(2, 2, kPixels.data());
        // Room for nothing more: every new block is refused.
        GetPicturePool().SetLimit(GetPicturePool().GetUsed());

        std::vector<uint8_t> large(64 * 64);
        // Neighbouring pixels differ and are below 192, so no run shortens them and the encoded
        // data takes the full 4096 bytes.
        for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<uint8_t>(i % 7);
        EXPECT_THROW(picture.SetPixels(64, 64, large.data()), OutOfMemoryException);
        MemoryStream after;
        picture.Write(after);
        EXPECT_EQ(picture.GetBounds(), Rect(0, 0, 4, 3));
        // Comparing the written records covers offsets and pixels as well as bounds.
        EXPECT_EQ(after.GetBytes(), before.GetBytes());

        MemoryStream record(before.GetBytes());
        // The record itself is sound, so the refused memory is the one reason for this read to
        // fail.
        EXPECT_THROW(other.Read(record), OutOfMemoryException);
        EXPECT_EQ(other.GetBounds(), Rect(0, 0, 2, 2));
        std::vector<uint8_t> row(2);
        other.DecodeRow(1, row.data());
        // The second row of this 2 x 2 picture is the third and fourth of kPixels, both 1.
        EXPECT_EQ(row, (std::vector<uint8_t>{1, 1}));
    }
    // Both pictures are gone by now, so no pixels are in use when the pools are reset.
    ResetMemoryPools();
}

TEST(GxpictTest, LoadsFromPcxAndLeavesPictureAloneOnFailure) {
    TempDir dir;
    std::vector<uint8_t> file = PcxFile(3, 2, 4, {0xC3, 5, 0, 7, 0xC1, 200, 9, 0});
    TempDir::WriteFile(dir.Path() / "Ship.pcx", std::string(file.begin(), file.end()));
    Gxpict picture;
    ASSERT_TRUE(picture.LoadFromPcx("Ship.pcx"));
    EXPECT_EQ(picture.GetBounds(), Rect(0, 0, 3, 2));
    std::vector<uint8_t> row(3);
    picture.DecodeRow(1, row.data());
    EXPECT_EQ(row, (std::vector<uint8_t>{7, 200, 9}));
    EXPECT_FALSE(picture.LoadFromPcx("Missing.pcx"));
    EXPECT_EQ(picture.GetBounds(), Rect(0, 0, 3, 2));
}

}  // namespace
