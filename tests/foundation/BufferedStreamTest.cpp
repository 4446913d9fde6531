/*
 * Checks that BufInStream and BufOutStream act like the stream they wrap while making fewer calls
 * to it. The fixed cases use small buffers, mostly 16 bytes, so that refills, flushes and direct
 * transfers happen at known places, and WatchedStream records the raw calls that reach the inner
 * stream. For each direction, a random test then drives a plain MemoryStream and a buffered one
 * through the same steps and compares them as it goes. Written bytes reach the inner stream at the
 * latest when the BufOutStream is destroyed, so tests that rely on this end its scope before
 * looking.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <random>
#include <vector>

#include "foundation/BufInStream.h"
#include "foundation/BufOutStream.h"
#include "foundation/FormatException.h"
#include "foundation/MemoryStream.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A memory stream that remembers the raw transfers asked of it.
class WatchedStream : public MemoryStream {
public:
    using MemoryStream::MemoryStream;
    int32_t Read(void* buffer, int32_t count) override {
        // The count asked for is recorded, not the count delivered, so a request that comes back
        // short still shows its full size.
        reads.push_back(count);
        return MemoryStream::Read(buffer, count);
    }
    int32_t Write(const void* buffer, int32_t count) override {
        writes.push_back(count);
        return MemoryStream::Write(buffer, count);
    }
    std::vector<int32_t> reads;
    std::vector<int32_t> writes;
};

// Each byte equals its own offset, so a wrong value shows at once which position was read.
Bytes Counting(int n) {
    Bytes bytes(static_cast<size_t>(n));
    std::iota(bytes.begin(), bytes.end(), uint8_t{0});
    return bytes;
}

TEST(BufInStreamTest, ReadsLargerThanTheBufferGoStraightToTheInnerStream) {
    WatchedStream inner(Counting(40));
    BufInStream in(&inner, 16);
    Bytes got(20);
    EXPECT_EQ(in.Read(got.data(), 20), 20);
    EXPECT_EQ(got, Bytes(Counting(20)));
    // A single inner read of 20 shows that no 16-byte fill came first. The next byte being 20
    // shows that the buffer picks up where the direct read ended.
    EXPECT_EQ(inner.reads, std::vector<int32_t>{20});
    EXPECT_EQ(in.Tell(), 20);
    uint8_t next = 0;
    in.ReadUChar(next);
    EXPECT_EQ(next, 20);
}

TEST(BufInStreamTest, RefillKeepsTheUnreadBytesAtTheFront) {
    WatchedStream inner(Counting(40));
    BufInStream in(&inner, 16);
    Bytes first(10), second(10);
    EXPECT_EQ(in.Read(first.data(), 10), 10);
    EXPECT_EQ(in.Read(second.data(), 10), 10);
    // The second refill asks only for the room behind the 6 bytes still unread.
    EXPECT_EQ(inner.reads, (std::vector<int32_t>{16, 10}));
    // The first fill takes 16 bytes and 10 are used. The 6 left move to the front, which leaves
    // room for 16 - 6 = 10 more.
    Bytes twenty = Counting(20);
    EXPECT_EQ(second, Bytes(twenty.begin() + 10, twenty.end()));
}

TEST(BufInStreamTest, SeekingBackInsideTheBufferReadsNothingAgain) {
    WatchedStream inner(Counting(40));
    // Starting at 4 shows that positions are those of the inner stream and not offsets into the
    // buffer.
    inner.Seek(4);
    BufInStream in(&inner, 16);
    int32_t value = 0;
    in.ReadInt(value).ReadInt(value);
    EXPECT_EQ(in.Seek(4), 4);
    in.ReadInt(value);
    // Bytes 4 to 7, low byte first. One inner read in all means that the seek kept the buffer.
    EXPECT_EQ(value, 0x07060504);
    EXPECT_EQ(inner.reads.size(), 1u);
}

TEST(BufInStreamTest, ShortReadsReturnWhatWasReallyRead) {
    MemoryStream inner(Counting(5));
    BufInStream in(&inner, 16);
    Bytes got(8, 0xEE);
    EXPECT_EQ(in.Read(got.data(), 8), 5);
    // The 0xEE filler must survive behind the five bytes that were really there.
    EXPECT_EQ(got, (Bytes{0, 1, 2, 3, 4, 0xEE, 0xEE, 0xEE}));
    EXPECT_TRUE(in.IsEof());
    EXPECT_EQ(in.Read(got.data(), 8), 0);

    MemoryStream big(Counting(30));
    // 40 exceeds the buffer, so this covers the direct path, which must report a short count too.
    BufInStream straight(&big, 16);
    Bytes many(40);
    EXPECT_EQ(straight.Read(many.data(), 40), 30);
}

TEST(BufInStreamTest, TypedReadAtTheEndThrowsAndKeepsTheValue) {
    MemoryStream inner(Counting(6));
    BufInStream in(&inner, 16);
    int32_t value = 0;
    in.ReadInt(value);
    value = 77;
    // Two bytes remain where four are needed. The 77 must stay, and both bytes must still be there
    // for the ReadUShort below.
    EXPECT_THROW(in.ReadInt(value), FormatException);
    EXPECT_EQ(value, 77);
    uint16_t last = 0;
    in.ReadUShort(last);
    EXPECT_EQ(last, 0x0504);
}

// Random reads and seeks on a buffered stream must see what the plain stream sees.
TEST(BufInStreamTest, AgreesWithTheUnbufferedStreamUnderRandomUse) {
    Bytes data(1000);
    // A fixed seed repeats the same steps in each run, so a failure can be reproduced.
    std::mt19937 generator(42);
    for (uint8_t& b : data) b = static_cast<uint8_t>(generator());
    // The small sizes force frequent refills, while 4096 can hold all 1000 bytes at once.
    for (int32_t size : {8, 16, 100, 4096}) {
        SCOPED_TRACE(size);
        MemoryStream plain(data), inner(data);
        BufInStream in(&inner, size);
        for (int step = 0; step < 3000; ++step) {
            switch (generator() % 5) {
                case 0: {
                    // Positions up to 1009 include some beyond the 1000 bytes, where both streams
                    // must still agree.
                    int32_t pos = static_cast<int32_t>(generator() % 1010);
                    plain.Seek(pos);
                    in.Seek(pos);
                    break;
                }
                case 1: {
                    // Counts from 0 to twice the buffer size reach both the buffered and the
                    // direct path.
                    int32_t count = static_cast<int32_t>(generator() % (static_cast<uint32_t>(size) * 2 + 1));
                    Bytes a(static_cast<size_t>(count)), b(static_cast<size_t>(count));
                    ASSERT_EQ(in.Read(b.data(), count), plain.Read(a.data(), count));
                    ASSERT_EQ(a, b);
                    break;
                }
                case 2: {
                    // Different starting values keep the comparison from passing when neither read
                    // stores anything.
                    int32_t a = 1, b = 2;
                    bool plainFailed = false, bufferedFailed = false;
                    try { plain.ReadInt(a); } catch (const FormatException&) { plainFailed = true; }
                    try { in.ReadInt(b); } catch (const FormatException&) { bufferedFailed = true; }
                    ASSERT_EQ(bufferedFailed, plainFailed);
                    if (!plainFailed) {
                        ASSERT_EQ(a, b);
                    } else {
                        // Where a failed read leaves the position is not part of the contract.
                        in.Seek(plain.Tell());
                    }
                    break;
                }
                case 3: {
                    uint8_t a = 0, b = 0;
                    if (plain.IsEof()) {
                        ASSERT_TRUE(in.IsEof());
                        break;
                    }
                    ASSERT_FALSE(in.IsEof());
                    plain.ReadUChar(a);
                    in.ReadUChar(b);
                    ASSERT_EQ(a, b);
                    break;
                }
                default: {
                    double a = 0, b = 0;
                    // Skips the step when a whole double is not left; failing reads are covered by
                    // the ReadInt case.
                    if (plain.BytesLeft() < 8) break;
                    plain.ReadRawDouble(a);
                    in.ReadRawDouble(b);
                    // Random bytes can form a NaN, which is unequal even to itself, so the bits
                    // are compared.
                    ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0);
                }
            }
            ASSERT_EQ(in.Tell(), plain.Tell());
        }
    }
}

TEST(BufOutStreamTest, SmallWritesReachTheInnerStreamInOneCall) {
    WatchedStream inner;
    BufOutStream out(&inner, 16);
    out.Write("abcde", 5);
    out.WriteUShort(0x0201);
    EXPECT_TRUE(inner.writes.empty());
    // The size counts the 7 bytes still waiting in the buffer, though the inner stream has none
    // yet.
    EXPECT_EQ(out.GetSize(), 7);
    out.Flush();
    EXPECT_EQ(inner.writes, std::vector<int32_t>{7});
    EXPECT_EQ(inner.GetBytes(), (Bytes{'a', 'b', 'c', 'd', 'e', 1, 2}));
}

TEST(BufOutStreamTest, SeekingBackKeepsTheBytesWrittenAfterIt) {
    MemoryStream inner;
    {
        BufOutStream out(&inner, 16);
        out.Write("abcdefgh", 8);
        out.Seek(2);
        out.Write("XY", 2);
        EXPECT_EQ(out.Tell(), 4);
        EXPECT_EQ(out.GetSize(), 8);
        // The position is 4 but 8 bytes are pending. A flush that stopped at the position would
        // lose "efgh".
        out.Flush();
        // The next byte lands after the patched ones, not at the end of the flushed bytes.
        out.WriteChar('!');
    }
    EXPECT_EQ(inner.GetBytes(), (Bytes{'a', 'b', 'X', 'Y', '!', 'f', 'g', 'h'}));
}

TEST(BufOutStreamTest, DestructionFlushesWhatIsLeft) {
    MemoryStream inner;
    {
        // Six bytes fit easily into 64, so only the destructor can send them on. inner is declared
        // outside the block because it must outlive out.
        BufOutStream out(&inner, 64);
        out.WriteInt(1997).WriteShort(-1);
    }
    EXPECT_EQ(inner.GetBytes(), (Bytes{0xCD, 0x07, 0, 0, 0xFF, 0xFF}));
}

// Random writes and seeks through the buffer must leave what direct writes leave.
TEST(BufOutStreamTest, AgreesWithTheUnbufferedStreamUnderRandomUse) {
    std::mt19937 generator(7);
    for (int32_t size : {8, 16, 100, 4096}) {
        SCOPED_TRACE(size);
        MemoryStream plain, inner;
        {
            BufOutStream out(&inner, size);
            for (int step = 0; step < 3000; ++step) {
                switch (generator() % 4) {
                    case 0: {
                        // Up to 19 bytes beyond the end, so a later write may start past the data,
                        // and both streams must treat the gap alike.
                        int32_t pos = static_cast<int32_t>(generator() % (static_cast<uint32_t>(plain.GetSize()) + 20));
                        plain.Seek(pos);
                        out.Seek(pos);
                        break;
                    }
                    case 1: {
                        // Writes of up to twice the buffer size cover those that fit and those
                        // that can't.
                        Bytes bytes(generator() % (static_cast<uint32_t>(size) * 2 + 1));
                        for (uint8_t& b : bytes) b = static_cast<uint8_t>(generator());
                        int32_t count = static_cast<int32_t>(bytes.size());
                        ASSERT_EQ(out.Write(bytes.data(), count), plain.Write(bytes.data(), count));
                        break;
                    }
                    case 2: {
                        int32_t value = static_cast<int32_t>(generator());
                        plain.WriteInt(value);
                        out.WriteInt(value);
                        break;
                    }
                    default:
                        plain.WriteUChar(static_cast<uint8_t>(step));
                        out.WriteUChar(static_cast<uint8_t>(step));
                }
                // Checked after each step, while bytes may still be in the buffer, so both answers
                // must take pending data into account.
                ASSERT_EQ(out.Tell(), plain.Tell());
                ASSERT_EQ(out.GetSize(), plain.GetSize());
            }
        }
        // The block above has ended, so the destructor's flush has run and the contents can be
        // compared whole.
        ASSERT_EQ(inner.GetBytes(), plain.GetBytes());
    }
}

}  // namespace
