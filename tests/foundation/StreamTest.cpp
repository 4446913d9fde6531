/*
 * Checks the byte form of Stream's typed values, their round trip through memory, plain files and
 * buffered files, and the refusal of bad input with FormatException. WriteRecord and ExpectRecord
 * are a pair that must stay in the same order, and they run over each kind of stream. LimitTest
 * repeats the checks on outside data for three kinds of reader, chosen by its parameter. The rest
 * covers positions, peeking, the writing rules of MemoryStream and a stream that implements
 * nothing.
 */
#include "foundation/Stream.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "foundation/BufInStream.h"
#include "foundation/BufOutStream.h"
#include "foundation/FileStream.h"
#include "foundation/FormatException.h"
#include "foundation/MemoryStream.h"
#include "foundation/Report.h"
#include "foundation/StreamArray.h"
#include "foundation/StringC.h"
#include "platform/HostFile.h"
#include "support/TempDir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Runs the writer on a fresh memory stream, so the result holds the bytes of that one call chain
// and nothing else.
Bytes Written(const std::function<void(Stream&)>& write) {
    MemoryStream stream;
    write(stream);
    return stream.GetBytes();
}

// Builds the stored form of a string, a 16-bit length with the low byte first and then the
// characters. The length is passed separately and not taken from the text, so a case states both:
// 18 gives 12 00 in hex before the characters.
Bytes TextBytes(uint16_t length, const std::string& text) {
    Bytes bytes(2 + text.size());
    bytes[0] = static_cast<uint8_t>(length & 0xFF);
    bytes[1] = static_cast<uint8_t>(length >> 8);
    std::copy(text.begin(), text.end(), bytes.begin() + 2);
    return bytes;
}

TEST(StreamTest, TypedValuesHaveTheirByteForms) {
    struct Case {
        const char* name;
        std::function<void(Stream&)> write;
        Bytes bytes;
    };
    // The expected bytes are spelled out and not computed, so a change on the writing side cannot
    // hide. Numbers go lowest byte first: 1997 is 0x07CD and becomes CD 07 00 00. WriteInt8 keeps
    // the low byte of its argument, so 0x1FF becomes FF. Text doubles use the shortest digits that
    // read back exactly, which is why 0.1 takes three characters and a third takes eighteen.
    const Case cases[] = {
        {"empty string", [](Stream& s) { s.WriteString(StringC()); }, {0x00, 0x00}},
        {"abc", [](Stream& s) { s.WriteString(StringC("abc")); }, {0x03, 0x00, 0x61, 0x62, 0x63}},
        {"end marker", [](Stream& s) { s.WriteInt(1997); }, {0xCD, 0x07, 0x00, 0x00}},
        {"missing link", [](Stream& s) { s.WriteLong(-1); }, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"short", [](Stream& s) { s.WriteShort(-2); }, {0xFE, 0xFF}},
        {"ushort", [](Stream& s) { s.WriteUShort(0x1234); }, {0x34, 0x12}},
        {"uchar", [](Stream& s) { s.WriteUChar(0xAB); }, {0xAB}},
        {"char", [](Stream& s) { s.WriteChar('Z'); }, {0x5A}},
        {"low byte", [](Stream& s) { s.WriteInt8(0x1FF); }, {0xFF}},
        {"bool", [](Stream& s) { s.WriteBool(true).WriteBool(false); }, {0x01, 0x00}},
        {"raw double", [](Stream& s) { s.WriteRawDouble(1.0); }, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        {"text double 0.1", [](Stream& s) { s.WriteDouble(0.1); }, TextBytes(3, "0.1")},
        {"text double third", [](Stream& s) { s.WriteDouble(1.0 / 3.0); }, TextBytes(18, "0.3333333333333333")},
        {"text double large", [](Stream& s) { s.WriteDouble(123456789012345678.0); },
         TextBytes(18, "123456789012345680")},
        {"text double small", [](Stream& s) { s.WriteDouble(-2.5e-7); }, TextBytes(8, "-2.5e-07")},
        {"text double whole", [](Stream& s) { s.WriteDouble(450.0); }, TextBytes(3, "450")},
        {"chained", [](Stream& s) { s.WriteShort(1).WriteUChar(2).WriteInt(3); }, {1, 0, 2, 3, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Written(c.write), c.bytes);
    }
}

TEST(StreamTest, TextDoublesReadBackExactlyAndTheFifteenDigitFormStillReads) {
    // The process runs in the "C" locale here, so the C library's own conversion is the reference
    // for the older fifteen-digit text.
    std::mt19937_64 generator(1997);
    // Random bit patterns reach the whole range of exponents, including tiny and huge values that
    // a plain random range would hardly touch. The fixed seed repeats the same 2000 values.
    for (int i = 0; i < 2000; ++i) {
        double value = std::bit_cast<double>(generator());
        // A NaN equals nothing, not even itself, and its bits are not kept by a text form.
        if (std::isnan(value)) continue;
        MemoryStream stream;
        stream.WriteDouble(value);
        char older[256];
        std::snprintf(older, sizeof older, "%.15g", value);
        stream.WriteText(older);
        stream.Seek(0);
        double exact = 0;
        double rounded = 0;
        // Read in the order written: first the exact text, then the fifteen-digit one.
        stream.ReadDouble(exact).ReadDouble(rounded);
        // Compared as bits, because -0.0 and 0.0 are equal as doubles and a lost sign would pass.
        ASSERT_EQ(std::bit_cast<uint64_t>(exact), std::bit_cast<uint64_t>(value)) << older;
        // Fifteen digits may not give back the original value, so this one is measured against
        // strtod on the same text.
        ASSERT_EQ(rounded, std::strtod(older, nullptr)) << older;
    }
}

TEST(StreamTest, TextDoublesReadAsTheCLibraryConvertsThem) {
    struct Case {
        std::string text;
        double value;
    };
    // Leading spaces and a plus sign are accepted, reading stops at the first character that does
    // not fit, and text without a number gives 0 without throwing. Values too large become
    // infinity and values too small become 0.
    const Case cases[] = {
        {"0.333333333333333", 0.333333333333333},
        {"  2.5", 2.5},
        {"+3", 3.0},
        {"-0.25", -0.25},
        {"1.5xyz", 1.5},
        {"abc", 0.0},
        {"", 0.0},
        {"1e999", std::numeric_limits<double>::infinity()},
        {"-1e999", -std::numeric_limits<double>::infinity()},
        {"1e-999", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MemoryStream stream;
        stream.WriteText(c.text);
        stream.Seek(0);
        // Starts at a value that no case expects, so a read that leaves the variable alone cannot
        // pass for a 0.0.
        double value = 99.0;
        stream.ReadDouble(value);
        EXPECT_EQ(value, c.value);
    }
}

// Every typed value written and read back in order.
void WriteRecord(Stream& s) {
    // Filled with an explicit length, since a conversion from plain text would stop at the zero
    // byte in the middle.
    StringC withNul;
    withNul.AssignBytes("a\0b", 3);
    s.WriteString(StringC("Terran Hegemony"))
        .WriteString(StringC())
        .WriteString(withNul)
        .WriteString(StringC('x', Stream::kMaxStringLength))
        .WriteRawDouble(-0.0)
        .WriteRawDouble(std::numeric_limits<double>::denorm_min())
        .WriteRawDouble(1e308)
        .WriteDouble(0.1)
        .WriteDouble(-1.0 / 3.0)
        .WriteDouble(6.02214076e23)
        .WriteLong(std::numeric_limits<int32_t>::min())
        .WriteInt(std::numeric_limits<int32_t>::max())
        .WriteUShort(0xFFFF)
        .WriteShort(std::numeric_limits<int16_t>::min())
        .WriteUChar(0xFF)
        .WriteChar('\x80')
        .WriteBool(true)
        .WriteInt8(-3);
}

// The stream carries no type marks, so the reads must follow the order of WriteRecord exactly; one
// swapped pair would shift all that comes after it.
void ExpectRecord(Stream& s) {
    StringC name, empty("not empty"), withNul, longest;
    // The starting values differ from the expected ones, so a read that does nothing is noticed.
    double negativeZero = 1, tiny = 0, huge = 0, tenth = 0, third = 0, avogadro = 0;
    int32_t low = 0, high = 0;
    uint16_t ushort = 0;
    int16_t shortValue = 0;
    uint8_t uchar = 0;
    char character = 0;
    bool flag = false;
    s.ReadString(name).ReadString(empty).ReadString(withNul).ReadString(longest);
    s.ReadRawDouble(negativeZero).ReadRawDouble(tiny).ReadRawDouble(huge);
    s.ReadDouble(tenth).ReadDouble(third).ReadDouble(avogadro);
    s.ReadLong(low).ReadInt(high).ReadUShort(ushort).ReadShort(shortValue).ReadUChar(uchar).ReadChar(character);
    s.ReadBool(flag);
    int8_t last = static_cast<int8_t>(s.ReadInt8());

    EXPECT_TRUE(name.EqualsText("Terran Hegemony"));
    EXPECT_EQ(empty.GetLength(), 0);
    // The view needs its length of 3, or it would end at the inner zero byte.
    EXPECT_EQ(withNul.Chars(), std::string_view("a\0b", 3));
    EXPECT_EQ(longest.GetLength(), Stream::kMaxStringLength);
    // Compared as bits, since -0.0 == 0.0 would hide a lost sign.
    EXPECT_EQ(std::bit_cast<uint64_t>(negativeZero), std::bit_cast<uint64_t>(-0.0));
    EXPECT_EQ(tiny, std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(huge, 1e308);
    EXPECT_EQ(tenth, 0.1);
    EXPECT_EQ(third, -1.0 / 3.0);  // text doubles read back exactly
    EXPECT_EQ(avogadro, 6.02214076e23);
    EXPECT_EQ(low, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(high, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(ushort, 0xFFFF);
    EXPECT_EQ(shortValue, std::numeric_limits<int16_t>::min());
    EXPECT_EQ(uchar, 0xFF);
    EXPECT_EQ(character, '\x80');
    EXPECT_TRUE(flag);
    EXPECT_EQ(last, -3);
    // Nothing may be left over, which shows that both sides agree on the total size as well.
    EXPECT_TRUE(s.IsEof());
}

TEST(StreamTest, EveryTypedValueRoundTripsThroughMemory) {
    MemoryStream stream;
    WriteRecord(stream);
    stream.Seek(0);
    ExpectRecord(stream);
}

TEST(StreamTest, EveryTypedValueRoundTripsThroughFiles) {
    TempDir dir;
    // The bytes in memory are the reference: each buffer size must produce the identical file.
    MemoryStream reference;
    WriteRecord(reference);
    // Unbuffered, and buffered with buffers smaller and larger than single values and the record.
    for (int32_t size : {0, 3, 16, 16466, 131072}) {
        SCOPED_TRACE(size);
        // Each round starts without the file, so bytes from the round before cannot make up for a
        // short write.
        platform::HostFile::Delete("Record.dat");
        {
            FileStream file("Record.dat");
            ASSERT_TRUE(file.Open(false, true));
            if (size == 0) {
                WriteRecord(file);
            } else {
                // Declared after the file and so destroyed before it, which lets the buffer pass
                // its remaining bytes to a file that is still open. With 131072 bytes the whole
                // record fits the buffer, so nothing would reach the file without that last step.
                // The enclosing block closes the file before it is compared.
                BufOutStream out(&file, size);
                WriteRecord(out);
            }
        }
        EXPECT_EQ(TempDir::ReadFile("Record.dat"), std::string(reference.GetBytes().begin(), reference.GetBytes().end()));
        FileStream file("Record.dat");
        ASSERT_TRUE(file.Open(true, false));
        if (size == 0) {
            ExpectRecord(file);
        } else {
            BufInStream in(&file, size);
            ExpectRecord(in);
        }
    }
}

// Readers of the same limits on every kind of stream that reads outside data.
using StreamMaker = std::function<std::unique_ptr<Stream>(const Bytes&)>;

// A kind that implements nothing.
struct BareStream : Stream {};

class LimitTest : public ::testing::TestWithParam<const char*> {
protected:
    void TearDown() override { files_.clear(); }

    // Makes a stream of the current kind over the given bytes. The fixture keeps the stream, so
    // the reference stays good for the rest of the test body, and further calls do not move
    // earlier streams because the vectors hold pointers.
    Stream& Over(const Bytes& bytes) {
        std::string kind = GetParam();
        if (kind == "memory") {
            streams_.push_back(std::make_unique<MemoryStream>(bytes));
            return *streams_.back();
        }
        // Numbered by the files made so far, so several calls in one test get separate files:
        // limit0.dat, then limit1.dat. The file is written under dir_.Path() but opened by its
        // bare name, which needs the temporary folder to be the working folder.
        std::string name = "limit" + std::to_string(files_.size()) + ".dat";
        TempDir::WriteFile(dir_.Path() / name, std::string(bytes.begin(), bytes.end()));
        files_.push_back(std::make_unique<FileStream>(name));
        EXPECT_TRUE(files_.back()->Open(true, false));
        if (kind == "file") return *files_.back();
        // Sixteen bytes is less than some of the inputs, so the limits must count what is still in
        // the file and not just what the buffer holds.
        streams_.push_back(std::make_unique<BufInStream>(files_.back().get(), 16));
        return *streams_.back();
    }

    TempDir dir_;
    std::vector<std::unique_ptr<FileStream>> files_;
    std::vector<std::unique_ptr<Stream>> streams_;
};

TEST_P(LimitTest, StringLengthsOutsideTheLimitOrTheDataAreRejected) {
    const Bytes cases[] = {
        {0xFF, 0xFF},                                     // negative
        {0xF7, 0x7F},                                     // 32759, one over the limit
        {0x0A, 0x00, 'a', 'b', 'c'},                      // 10 announced, 3 present
        {0x05},                                           // half a length
    };
    for (const Bytes& bytes : cases) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        StringC kept("kept");
        EXPECT_THROW(Over(bytes).ReadString(kept), FormatException);
        // A refused string must leave the caller's variable as it was, even when some of its
        // characters could be read.
        EXPECT_TRUE(kept.EqualsText("kept"));
    }
}

TEST_P(LimitTest, TypedReadsPastTheEndThrowAndLeaveTheVariable) {
    // Six bytes hold one int32_t and half of another. The first four give 0x04030201; the two that
    // remain are too few, so the second read throws and the value stays.
    Stream& stream = Over({1, 2, 3, 4, 5, 6});
    int32_t value = 7;
    stream.ReadInt(value);
    EXPECT_EQ(value, 0x04030201);
    EXPECT_THROW(stream.ReadInt(value), FormatException);
    EXPECT_EQ(value, 0x04030201);
    double raw = 2.0;
    EXPECT_THROW(Over({1, 2, 3}).ReadRawDouble(raw), FormatException);
    EXPECT_EQ(raw, 2.0);
    uint8_t byte = 9;
    EXPECT_THROW(Over({}).ReadUChar(byte), FormatException);
    EXPECT_EQ(byte, 9);
}

TEST_P(LimitTest, CountsBeyondTheirLimitOrTheDataAreRejected) {
    // Builds a count with the low byte first, followed by the given number of zero bytes as the
    // data of the elements. The cast keeps the low eight bits of each shift, so negative counts
    // work too: -1 gives four times FF.
    auto countThen = [](int32_t count, int extraBytes) {
        Bytes bytes(4 + static_cast<size_t>(extraBytes), 0);
        for (int i = 0; i < 4; ++i) bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(count >> (8 * i));
        return bytes;
    };
    // The arguments are the highest count allowed and the bytes one element takes. Three elements
    // of 4 bytes need exactly the 12 that follow, so this is the tightest fit that is accepted.
    EXPECT_EQ(Over(countThen(3, 12)).ReadCount(100, 4), 3);
    EXPECT_EQ(Over(countThen(0, 0)).ReadCount(100, 4), 0);
    EXPECT_THROW(Over(countThen(-1, 100)).ReadCount(100, 1), FormatException);
    // Enough data follows for 101 elements of one byte, so only the limit of 100 can refuse it.
    EXPECT_THROW(Over(countThen(101, 500)).ReadCount(100, 1), FormatException);
    // Within the limit, but four elements need 16 bytes and only 15 follow.
    EXPECT_THROW(Over(countThen(4, 15)).ReadCount(100, 4), FormatException);
    // The limit lets this count through, so the comparison with the 8 bytes left is what keeps a
    // reader from making room for two billion elements.
    EXPECT_THROW(Over(countThen(0x7FFFFFFF, 8)).ReadCount(0x7FFFFFFF, 1), FormatException);
    EXPECT_THROW(Over({1, 0}).ReadCount(100, 1), FormatException);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LimitTest, ::testing::Values("memory", "file", "buffered"));

TEST(StreamTest, ArraysRoundTripAndRefuseForgedCounts) {
    StreamArray<int32_t> numbers;
    const int32_t values[] = {1997, -1, 7};
    numbers.Append(values, 3);
    MemoryStream stream;
    numbers.Write(stream);
    // An array is stored as its int32 count followed by the elements, with no padding between
    // them: 4 + 3 * 4 = 16 bytes.
    EXPECT_EQ(stream.GetBytes(), (Bytes{3, 0, 0, 0, 0xCD, 0x07, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 7, 0, 0, 0}));
    stream.Seek(0);
    StreamArray<int32_t> read;
    read.Read(stream);
    ASSERT_EQ(read.GetCount(), 3);
    EXPECT_EQ(read.At(1), -1);

    // Four elements announced where twelve bytes hold only three.
    MemoryStream forged(Bytes{4, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0});
    EXPECT_THROW(read.Read(forged), FormatException);
}

TEST(StreamTest, SeekFromMeasuresAndClamps) {
    struct Case {
        int32_t offset;
        int32_t whence;
        int32_t expected;
    };
    // From position 10 of 20, whence 2 moves relative to the position: 5 gives 15, while 25 would
    // reach 35 and is expected to give 0. Whence 1 counts from the start, where 30 is held at 21
    // and -5 at 0. The unknown whence 9 leaves the position at 10.
    const Case cases[] = {
        {5, 2, 15}, {30, 1, 21}, {-5, 1, 0}, {3, 3, 13}, {-30, 3, 0}, {7, 9, 10}, {25, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << ", " << c.whence);
        // A fresh stream for each case, so that one result does not become the next starting
        // position.
        MemoryStream stream(Bytes(20, 0));
        stream.Seek(10);
        EXPECT_EQ(stream.SeekFrom(c.offset, c.whence), c.expected);
        EXPECT_EQ(stream.Tell(), c.expected);
    }
}

TEST(StreamTest, PeekReadsWithoutMoving) {
    MemoryStream stream(Bytes{1, 2, 3, 4, 5});
    stream.Seek(3);
    uint8_t bytes[4] = {};
    // Only two bytes remain after position 3, so the result is the number copied and not the four
    // asked for.
    EXPECT_EQ(stream.Peek(bytes, 4), 2);
    EXPECT_EQ(bytes[0], 4);
    EXPECT_EQ(bytes[1], 5);
    EXPECT_EQ(stream.Tell(), 3);
}

TEST(StreamTest, OperationsAKindLacksReportAndReturnZero) {
    ClearRecentReports();
    BareStream bare;
    char byte = 0;
    EXPECT_EQ(bare.Tell(), 0);
    EXPECT_EQ(bare.Seek(4), 0);
    EXPECT_EQ(bare.GetSize(), 0);
    EXPECT_EQ(bare.Write("x", 1), 0);
    EXPECT_EQ(bare.Read(&byte, 1), 0);
    EXPECT_FALSE(bare.IsEof());
    // Counted before the typed read below, which would otherwise add to the total.
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 5);
    // The plain read above returns 0 for missing data, whereas a typed read turns such a short
    // result into an exception.
    EXPECT_THROW(bare.ReadChar(byte), FormatException);
}

TEST(MemoryStreamTest, WritesPastTheEndFillTheGapWithZeros) {
    MemoryStream stream;
    stream.WriteUChar(1);
    // Moving past the end is allowed and adds no bytes yet. The next write at 4 makes the size 5
    // and fills positions 1 to 3 with zeros.
    stream.Seek(4);
    stream.WriteUChar(2);
    EXPECT_EQ(stream.GetBytes(), (Bytes{1, 0, 0, 0, 2}));
    // Writing in the middle replaces two bytes and keeps what follows, so the size stays 5.
    stream.Seek(1);
    stream.WriteShort(0x0707);
    EXPECT_EQ(stream.GetBytes(), (Bytes{1, 7, 7, 0, 2}));
    stream.SetSize(2);
    EXPECT_EQ(stream.GetBytes(), (Bytes{1, 7}));
    // Hands the bytes to the caller and leaves the stream empty, with its position back at 0.
    EXPECT_EQ(stream.TakeBytes(), (Bytes{1, 7}));
    EXPECT_EQ(stream.GetSize(), 0);
    EXPECT_EQ(stream.Tell(), 0);
}

}  // namespace
