/*
 * Checks the way of a packet through its bytes. WritePacket fills a bounded area and ReadPacket
 * rebuilds the packet through the factory table; QueueReceivedPacket does the same for bytes from
 * another machine and queues the result, or returns false. SendPacket hands the bytes to an
 * installed network link, and without one runs the packet at once. The queue and the recent
 * reports are shared by the whole program, so the fixture clears them before each test.
 */
#include "game/PacketStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "foundation/FormatException.h"
#include "foundation/MemoryStream.h"
#include "foundation/Report.h"
#include "game/FakeNetworkLink.h"
#include "game/PacketFactoryTable.h"
#include "game/PacketQueue.h"
#include "game/PacketSamples.h"
#include "game/TracePacket.h"

namespace {

// Packets are compared through the bytes they write, so a field that Write leaves out would go
// unnoticed here.
std::vector<uint8_t> BytesOf(const Packet& packet) {
    MemoryStream stream;
    packet.Write(stream);
    return stream.GetBytes();
}

class PacketStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        PacketQueue::Clear();
        ClearRecentReports();
    }
    void TearDown() override { PacketQueue::Clear(); }
};

TEST_F(PacketStreamTest, EveryPacketClassRoundTripsThroughTheFactoryByteForByte) {
    for (const auto& sample : SamplePackets()) {
        SCOPED_TRACE(sample->GetClassType());
        PacketStream stream;
        ASSERT_TRUE(stream.WritePacket(*sample));
        // The size a packet announces must be exactly what it writes, neither an estimate nor an
        // upper bound.
        EXPECT_EQ(stream.GetSize(), sample->GetStreamSize());
        std::unique_ptr<Packet> copy = stream.ReadPacket(sample->GetClassType());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetClassType(), sample->GetClassType());
        EXPECT_EQ(BytesOf(*copy), BytesOf(*sample));
    }
}

// Every type but the one never used has its maker, so a new packet cannot be left out of the table.
TEST_F(PacketStreamTest, EveryPacketTypeHasAFactoryEntryASampleAndMakesItsOwnType) {
    std::vector<int32_t> sampled;
    for (const auto& sample : SamplePackets()) sampled.push_back(sample->GetClassType());
    for (int32_t type = 0; type < kPacketTypeCount; ++type) {
        SCOPED_TRACE(type);
        // Type 5 lies inside the range but has no class, so its entry is null and a range check
        // alone is not enough.
        if (type == 5) {
            EXPECT_EQ(PacketFactoryTable::Get(type), nullptr);
            continue;
        }
        ASSERT_NE(PacketFactoryTable::Get(type), nullptr);
        EXPECT_EQ(PacketFactoryTable::Create(type)->GetClassType(), type);
        EXPECT_NE(std::find(sampled.begin(), sampled.end(), type), sampled.end());
    }
}

TEST_F(PacketStreamTest, TypesWithoutAClassAreRefused) {
    EXPECT_EQ(PacketFactoryTable::Get(5), nullptr);
    // 5 is the gap inside the table, -1 and kPacketTypeCount lie just outside its ends, and the
    // others far outside. Create throws for them, while the receiving side turns the failure into
    // false.
    for (int32_t type : std::vector<int32_t>{5, -1, kPacketTypeCount, 1000, INT32_MIN}) {
        SCOPED_TRACE(type);
        EXPECT_THROW(PacketFactoryTable::Create(type), FormatException);
        uint8_t byte = 0;
        EXPECT_FALSE(PacketStream::QueueReceivedPacket(type, 1, &byte, 0));
    }
    EXPECT_EQ(PacketQueue::Count(), 0);
}

// The last byte of the area stays free: 2999 bytes pass, 3000 are refused whole.
TEST_F(PacketStreamTest, PacketOf2999BytesFitsAndOf3000IsRefused) {
    PacketStream stream;
    // The last argument is the number of bytes to write. The trace may be null because this packet
    // is only written, never run.
    EXPECT_TRUE(stream.WritePacket(TracePacket("fits", nullptr, PacketStream::kMaxPacketBytes)));
    EXPECT_EQ(stream.GetSize(), 2999);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);

    EXPECT_FALSE(stream.WritePacket(TracePacket("too long", nullptr, PacketStream::kCapacity)));
    EXPECT_TRUE(stream.HasOverflowed());
    // After an overflow the size still stays within the limit, and the failure is reported once,
    // not for each byte that did not fit.
    EXPECT_LE(stream.GetSize(), PacketStream::kMaxPacketBytes);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
}

TEST_F(PacketStreamTest, PacketTooLongIsNeitherRunNorSent) {
    std::vector<std::string> trace;
    // Without a link a packet that fits would run at once and leave its name in the trace, so an
    // empty trace means it was stopped before that.
    SendPacket(TracePacket("too long", &trace, PacketStream::kCapacity));
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(PacketQueue::Count(), 0);

    // From here on a network game is running, so the same call takes the sending path instead.
    FakeNetworkLink link;
    SendPacket(TracePacket("too long", &trace, 4000));
    EXPECT_TRUE(link.queued.empty());
}

TEST_F(PacketStreamTest, ReceivedLengthsOutsideTheAreaAreRefused) {
    std::vector<uint8_t> bytes(4000, 0);
    PacketStream stream;
    // kCapacity is 3000, one more than the longest packet. The source holds only 4000 bytes, so
    // INT32_MAX must be refused before anything is copied.
    for (int32_t length : {-1, PacketStream::kCapacity, 4000, INT32_MAX}) {
        SCOPED_TRACE(length);
        EXPECT_THROW(stream.Load(bytes.data(), length), FormatException);
        EXPECT_FALSE(PacketStream::QueueReceivedPacket(kCombatOrderPacket, length, bytes.data(), 0));
    }
    EXPECT_THROW(stream.Load(nullptr, 4), FormatException);
}

TEST_F(PacketStreamTest, ReadPastTheEndThrowsAndMovesNothing) {
    PacketStream stream;
    const uint8_t bytes[3] = {1, 2, 3};
    stream.Load(bytes, 3);
    int32_t value = 0;
    // An integer needs four bytes and only three are loaded. The position must stay at 0, so that
    // the Read below still gets all three.
    EXPECT_THROW(stream.ReadInt(value), FormatException);
    EXPECT_EQ(stream.Tell(), 0);
    uint8_t out[3] = {};
    EXPECT_EQ(stream.Read(out, 3), 3);
    EXPECT_THROW(stream.Read(out, 1), FormatException);
    // A negative count is refused as well, rather than treated as nothing to read.
    EXPECT_THROW(stream.Read(out, -1), FormatException);
}

TEST_F(PacketStreamTest, TruncatedOrPaddedPacketsAreDropped) {
    for (const auto& sample : SamplePackets()) {
        int32_t type = sample->GetClassType();
        SCOPED_TRACE(type);
        std::vector<uint8_t> bytes = BytesOf(*sample);
        // Tries every shorter length, from 0 to one byte less than the whole, so a cut inside any
        // field is covered.
        for (int32_t length = 0; length < static_cast<int32_t>(bytes.size()); ++length) {
            EXPECT_FALSE(PacketStream::QueueReceivedPacket(type, length, bytes.data(), 0)) << length;
        }
        bytes.push_back(0);
        // One byte left over is refused too: a packet must use up exactly the length it came with.
        EXPECT_FALSE(PacketStream::QueueReceivedPacket(type, static_cast<int32_t>(bytes.size()), bytes.data(), 0));
        bytes.pop_back();
        // The same bytes at their true length are accepted, which shows that only the length
        // caused the refusals above.
        EXPECT_TRUE(PacketStream::QueueReceivedPacket(type, static_cast<int32_t>(bytes.size()), bytes.data(), 0));
    }
    EXPECT_EQ(PacketQueue::Count(), static_cast<int32_t>(SamplePackets().size()));
}

TEST_F(PacketStreamTest, ReceivedPacketKeepsItsSenderAndBadSendersAreDropped) {
    auto sample = std::make_unique<P_CombatOrder>(1, 2, 3, 4, Point(5, 6));
    std::vector<uint8_t> bytes = BytesOf(*sample);
    int32_t length = static_cast<int32_t>(bytes.size());
    // Senders are player indexes from 0 to 15: -1 and 16 lie just outside, and 15 is the last one
    // accepted.
    EXPECT_FALSE(PacketStream::QueueReceivedPacket(kCombatOrderPacket, length, bytes.data(), -1));
    EXPECT_FALSE(PacketStream::QueueReceivedPacket(kCombatOrderPacket, length, bytes.data(), 16));
    EXPECT_TRUE(PacketStream::QueueReceivedPacket(kCombatOrderPacket, length, bytes.data(), 15));
    EXPECT_EQ(PacketQueue::Count(), 1);
}

// Random datagrams of every type either read as a packet or are dropped; under the sanitizers
// this also shows that none reads or writes outside the area.
TEST_F(PacketStreamTest, RandomBytesNeverCrashTheReader) {
    // The fixed seed gives the same bytes on every run, so a failing round can be repeated.
    std::mt19937 random(20240611u);
    std::vector<uint8_t> bytes(PacketStream::kCapacity);
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        // Gives -1 to kPacketTypeCount, so one bad type at each end of the table is tried along
        // with all the types inside it.
        int32_t type = static_cast<int32_t>(random() % (kPacketTypeCount + 2)) - 1;
        // Short lengths suit the small packets. Every 50th round, 60 in all, draws from 0 to 2999
        // instead to reach the far end of the area.
        int32_t length = static_cast<int32_t>(random() % 64);
        if (round % 50 == 0) length = static_cast<int32_t>(random() % PacketStream::kCapacity);
        for (int32_t i = 0; i < length; ++i) bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(random());
        int32_t before = PacketQueue::Count();
        bool queued = PacketStream::QueueReceivedPacket(type, length, bytes.data(), 0);
        // A datagram is queued whole or dropped whole.
        ASSERT_EQ(PacketQueue::Count(), before + (queued ? 1 : 0)) << "round " << round;
        if (type < 0 || type >= kPacketTypeCount || type == 5) {
            ASSERT_FALSE(queued) << "type " << type << " has no factory";
        }
        accepted += queued ? 1 : 0;
    }
    // Random bytes rarely form a valid packet; most must have been refused.
    EXPECT_LT(accepted, 3000);
    PacketQueue::Clear();
}

TEST_F(PacketStreamTest, NetworkGameHandsTheBytesToTheNetworkManager) {
    FakeNetworkLink link;
    P_CombatOrder order(3, 9, 10, -1, Point(7, 8));
    // The plain call lands in the link's queued list; passing true puts the same bytes in its
    // system list.
    SendPacket(order);
    SendPacket(order, true);
    ASSERT_EQ(link.queued.size(), 1u);
    EXPECT_EQ(link.queued[0].type, kCombatOrderPacket);
    EXPECT_EQ(link.queued[0].bytes, BytesOf(order));
    ASSERT_EQ(link.system.size(), 1u);
    EXPECT_EQ(link.system[0].bytes, BytesOf(order));
    // Nothing runs here: it runs when the lock-step step delivers it.
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
    EXPECT_EQ(PacketQueue::Count(), 0);
}

TEST_F(PacketStreamTest, SingleMachineRunsTheSentPacketAndEmptiesTheQueue) {
    P_CombatOrder order(3, 9, 10, -1, Point(7, 8));
    SendPacket(order);
    // SendPacket pushed the packet and ran it before returning, so nothing is left waiting.
    EXPECT_EQ(PacketQueue::Count(), 0);
    // No battle runs, so the order was read back, run and refused.
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
}

}  // namespace
