/*
 * Checks two streams that take writes without being read back: one counts the bytes, the other
 * folds them into a digest. The same sample record goes to them and to a MemoryStream, whose real
 * bytes serve as the reference for both size and digest.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/ByteCountStream.h"
#include "foundation/HashStream.h"
#include "foundation/MemoryStream.h"
#include "foundation/StringC.h"

namespace {

// Mixes many kinds of write, so a kind that is counted or hashed differently from what
// MemoryStream stores shows up. The seed changes the leading int and nothing else.
void WriteSample(Stream& s, int32_t seed) {
    s.WriteInt(seed).WriteString(StringC("Sol")).WriteUChar(1).WriteDouble(1.0 / 7.0);
    s.WriteRawDouble(2.5).WriteShort(-4).WriteUShort(9).WriteLong(1997).WriteChar('q');
    s.Write("raw", 3);
}

TEST(ByteCountStreamTest, CountsWhatAWriteWouldWrite) {
    ByteCountStream count;
    count.WriteInt(0).WriteString(StringC("abc")).WriteUChar(0);
    // 4 for the int, 2 + 3 for the string and 1 for the byte.
    EXPECT_EQ(count.GetSize(), 10);

    ByteCountStream sample;
    MemoryStream memory;
    WriteSample(sample, 5);
    WriteSample(memory, 5);
    EXPECT_EQ(sample.GetSize(), memory.GetSize());
}

TEST(HashStreamTest, FoldsBytesWithFnv1a) {
    struct Case {
        std::string text;
        uint64_t digest;
    };
    const Case cases[] = {
        {"", 0xcbf29ce484222325ull},
        {"a", 0xaf63dc4c8601ec8cull},
        {"foobar", 0x85944171f73967e8ull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        HashStream hash;
        hash.Write(c.text.data(), static_cast<int32_t>(c.text.size()));
        EXPECT_EQ(hash.GetDigest(), c.digest);
        EXPECT_EQ(hash.GetSize(), static_cast<int32_t>(c.text.size()));
    }
}

TEST(HashStreamTest, DigestIsThatOfTheBytesARecordWrites) {
    MemoryStream memory;
    WriteSample(memory, 5);
    HashStream ofBytes, ofRecord, ofOther;
    // One large write against many small ones: the digest must depend on the bytes and not on how
    // they were split.
    ofBytes.Write(memory.GetBytes().data(), memory.GetSize());
    WriteSample(ofRecord, 5);
    WriteSample(ofOther, 6);
    EXPECT_EQ(ofRecord.GetDigest(), ofBytes.GetDigest());
    EXPECT_NE(ofOther.GetDigest(), ofRecord.GetDigest());
}

}  // namespace
