/*
 * Checks how a ByteOrderReader takes the two-byte mark off an inner stream and which stream it
 * then offers for the rest. For a mark other than MM that is the inner stream itself; for MM it is
 * a separate stream that reverses the bytes of some reads. The bytes are laid out by hand in a
 * MemoryStream, so every expected value can be worked out from them. A swapped length still has to
 * pass the usual limit and record-end checks.
 */
#include "foundation/ByteOrderReader.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/FormatException.h"
#include "foundation/MemoryStream.h"
#include "foundation/RecordInStream.h"
#include "foundation/StringC.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(ByteOrderReaderTest, OurWritersBeginWithII) {
    MemoryStream stream;
    // Both bytes of the mark are equal, so it comes out the same in either byte order.
    stream.WriteShort(GetByteOrderMark());
    EXPECT_EQ(stream.GetBytes(), (Bytes{0x49, 0x49}));
}

TEST(ByteOrderReaderTest, AnyMarkButMMIsReadNatively) {
    // The last mark shares its first byte with MM, so both bytes have to be compared.
    for (Bytes mark : {Bytes{0x49, 0x49}, Bytes{0x00, 0x00}, Bytes{0x4D, 0x49}}) {
        SCOPED_TRACE(testing::PrintToString(mark));
        // Low byte first this is 1; a swapped read would give 1 << 24.
        mark.insert(mark.end(), {0x01, 0x00, 0x00, 0x00});
        MemoryStream inner(mark);
        ByteOrderReader reader(&inner);
        EXPECT_EQ(reader.GetStream(), &inner);
        int32_t value = 0;
        reader.GetStream()->ReadInt(value);
        EXPECT_EQ(value, 1);
    }
}

TEST(ByteOrderReaderTest, MMSwapsIntAndShortReadsOnly) {
    const Bytes file = {
        0x4D, 0x4D,                                      // mark
        0x00, 0x00, 0x00, 0x01,                          // ReadInt: 1
        0x00, 0x00, 0x00, 0x01,                          // ReadLong: not swapped
        0x00, 0x05,                                      // ReadShort: 5
        0xFF, 0xFE,                                      // ReadShort: -2
        0x12, 0x34,                                      // ReadUShort: 0x1234
        0x00, 0x03, 'a', 'b', 'c',                       // string: the length swapped only
        0, 0, 0, 0, 0, 0, 0xF0, 0x3F,                    // raw double: not swapped
        0x7F,                                            // byte
    };
    MemoryStream inner(file);
    ByteOrderReader reader(&inner);
    Stream& s = *reader.GetStream();
    ASSERT_NE(&s, &inner);
    EXPECT_EQ(reader.GetMark(), ByteOrderReader::kSwappedMark);
    int32_t swapped = 0, native = 0;
    int16_t five = 0, minusTwo = 0;
    uint16_t unsignedValue = 0;
    StringC text;
    double raw = 0;
    uint8_t byte = 0;
    // The reads must follow the order of the table above. Chaining also shows that a read returns
    // the swapping stream: if ReadInt returned the inner one, the shorts after it would come out
    // unswapped.
    s.ReadInt(swapped).ReadLong(native).ReadShort(five).ReadShort(minusTwo).ReadUShort(unsignedValue);
    s.ReadString(text).ReadRawDouble(raw).ReadUChar(byte);
    EXPECT_EQ(swapped, 1);
    // The bytes 00 00 00 01 taken low byte first put the 1 in the top byte, which is 0x01000000.
    EXPECT_EQ(native, 1 << 24);
    EXPECT_EQ(five, 5);
    EXPECT_EQ(minusTwo, -2);
    EXPECT_EQ(unsignedValue, 0x1234);
    EXPECT_TRUE(text.EqualsText("abc"));
    EXPECT_EQ(raw, 1.0);
    EXPECT_EQ(byte, 0x7F);
    EXPECT_TRUE(s.IsEof());
}

TEST(ByteOrderReaderTest, SwappedCountsAreStillChecked) {
    // 0x7FFF characters announced in swapped order, far beyond both the limit and the data.
    MemoryStream inner(Bytes{0x4D, 0x4D, 0x7F, 0xFF, 'a'});
    ByteOrderReader reader(&inner);
    StringC text;
    EXPECT_THROW(reader.GetStream()->ReadString(text), FormatException);
}

TEST(ByteOrderReaderTest, SwappedCountsStayInsideTheRecord) {
    // A count of 10 that ends its record, in a file with plenty of bytes after the record.
    Bytes bytes{0x4D, 0x4D, 0x00, 0x00, 0x00, 0x0A};
    bytes.resize(100, 0);
    MemoryStream file(bytes);
    // The record is six bytes long: two for the mark and four for the count.
    RecordInStream record(&file, 6);
    ByteOrderReader reader(&record);
    EXPECT_EQ(reader.GetStream()->BytesLeft(), 4);
    // Ten is below the limit of 1000 and the file has 94 more bytes, so the refusal must come from
    // the record, which has nothing left after the count.
    EXPECT_THROW(reader.GetStream()->ReadCount(1000), FormatException);
}

TEST(ByteOrderReaderTest, TheInnerStreamOutlivesTheReader) {
    MemoryStream inner(Bytes{0x4D, 0x4D, 0x01, 0x02});
    { ByteOrderReader reader(&inner); }
    uint16_t value = 0;
    // The reader has already consumed the mark, so this read starts at byte 2. It goes to the
    // inner stream directly and is therefore not swapped: 01 02 gives 0x0201.
    inner.ReadUShort(value);
    EXPECT_EQ(value, 0x0201);
}

TEST(ByteOrderReaderTest, AFileTooShortForItsMarkIsBadData) {
    MemoryStream inner(Bytes{0x49});
    // The mark is read in the constructor, so the failure surfaces there and no reader comes into
    // being.
    EXPECT_THROW(ByteOrderReader reader(&inner), FormatException);
}

}  // namespace
