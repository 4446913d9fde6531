/*
 * Exercises the path from a class id to a live object and back: classes are registered under an
 * id, CreateObject makes one by id, and WriteObject and ReadObject put the id in front of the
 * object's own record. Small Persistent classes defined here give records whose bytes can be
 * counted by hand. The registry is shared by the whole process, so the fixture empties it around
 * each test and a test registers what it needs before reading.
 */
#include "foundation/ClassRegistry.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/FormatException.h"
#include "foundation/MemoryStream.h"
#include "foundation/StringC.h"

namespace {

// A small record in the usual shape: fields, then the end marker.
class Beacon : public Persistent {
public:
    // 7233 is 0x1C41, which the streams below spell as 41 1C 00 00.
    static constexpr int32_t kClassId = 7233;

    int32_t GetClassType() const override { return kClassId; }
    // Takes the fields in exactly the order Write puts them. The end marker comes last, so a
    // reader that has slipped out of step is caught here instead of passing wrong bytes to the
    // next record.
    Stream& Read(Stream& stream) override {
        stream.ReadInt(range).ReadString(name).ReadUChar(level);
        ReadEndMarker(stream);
        return stream;
    }
    Stream& Write(Stream& stream) const override {
        stream.WriteInt(range).WriteString(name).WriteUChar(level);
        WriteEndMarker(stream);
        return stream;
    }

    int32_t range = 0;
    StringC name;
    uint8_t level = 0;
};

// Has the same record as Beacon but reports another id, which lets a test tell which of two
// registrations made an object.
class OtherBeacon : public Beacon {
public:
    int32_t GetClassType() const override { return 7234; }
};

// Fields only, no end marker.
class Triple : public Persistent {
public:
    Stream& Write(Stream& stream) const override {
        return stream.WriteInt(5).WriteString(StringC("abc")).WriteUChar(1);
    }
};

class ClassRegistryTest : public ::testing::Test {
protected:
    // Clearing before as well as after keeps a test independent of registrations left behind by
    // code outside this fixture.
    void SetUp() override { ResetClassRegistry(); }
    void TearDown() override { ResetClassRegistry(); }
};

// Takes ints so that the lists below need no cast for each element.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> bytes;
    for (int value : values) bytes.push_back(static_cast<uint8_t>(value));
    return bytes;
}

}  // namespace

TEST_F(ClassRegistryTest, StreamSizeCountsTheRecord) {
    // The int takes 4 bytes, the string 5 (a two-byte length and three characters) and the byte 1.
    EXPECT_EQ(Triple().GetStreamSize(), 4 + 5 + 1);
    EXPECT_EQ(Persistent().GetStreamSize(), 0);
    Beacon beacon;
    beacon.name = "Vega";
    // "Vega" takes 2 + 4 bytes, and the last 4 are the end marker, which counts as part of the
    // record.
    EXPECT_EQ(beacon.GetStreamSize(), 4 + 6 + 1 + 4);
}

TEST_F(ClassRegistryTest, CreateObjectMakesRegisteredClassesOnly) {
    RegisterClass<Beacon>(Beacon::kClassId);
    std::unique_ptr<Persistent> made = CreateObject(Beacon::kClassId);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetClassType(), Beacon::kClassId);
    EXPECT_EQ(CreateObject(6000), nullptr);
    EXPECT_EQ(CreateObject(Persistent::kUnregistered), nullptr);
}

TEST_F(ClassRegistryTest, FirstRegistrationOfAnIdWins) {
    RegisterClass<OtherBeacon>(Beacon::kClassId);
    RegisterClass<Beacon>(Beacon::kClassId);
    // The losing registration is still counted, although CreateObject never reaches it.
    EXPECT_EQ(CountRegisteredClasses(), 2);
    EXPECT_EQ(CreateObject(Beacon::kClassId)->GetClassType(), 7234);
    ResetClassRegistry();
    EXPECT_EQ(CountRegisteredClasses(), 0);
    EXPECT_FALSE(IsClassRegistered(Beacon::kClassId));
}

TEST_F(ClassRegistryTest, ObjectRoundTripsWithItsClassId) {
    RegisterClass<Beacon>(Beacon::kClassId);
    Beacon beacon;
    beacon.range = -40000;
    beacon.name = "Altair";
    beacon.level = 200;
    MemoryStream stream;
    WriteObject(stream, beacon);
    // GetStreamSize leaves out the class id, which WriteObject adds in front as four more bytes.
    EXPECT_EQ(stream.GetSize(), 4 + beacon.GetStreamSize());
    EXPECT_EQ(std::vector<uint8_t>(stream.GetBytes().begin(), stream.GetBytes().begin() + 4),
              Bytes({0x41, 0x1C, 0x00, 0x00}));
    // The record closes with 1997, or 0x07CD, stored low byte first.
    EXPECT_EQ(std::vector<uint8_t>(stream.GetBytes().end() - 4, stream.GetBytes().end()),
              Bytes({0xCD, 0x07, 0x00, 0x00}));

    stream.Seek(0);
    std::unique_ptr<Persistent> read = ReadObject(stream);
    auto* copy = dynamic_cast<Beacon*>(read.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->range, -40000);
    EXPECT_TRUE(copy->name.EqualsText("Altair"));
    EXPECT_EQ(copy->level, 200);
    EXPECT_TRUE(stream.IsEof());
}

// Bad class ids, markers and lengths must stop the reader, not let it read on misaligned.
TEST_F(ClassRegistryTest, BadObjectStreamsThrowFormatException) {
    RegisterClass<Beacon>(Beacon::kClassId);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // A whole stream is 15 bytes: id (4), range (4), name length (2), level (1) and marker (4).
    // The short record announces a name of five characters but holds one.
    const std::vector<Case> cases = {
        {"unregistered id 7234", Bytes({0x42, 0x1C, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0xCD, 7, 0, 0})},
        {"wrong end marker", Bytes({0x41, 0x1C, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0xCE, 7, 0, 0})},
        {"record cut short", Bytes({0x41, 0x1C, 0, 0, 1, 0, 0, 0, 5, 0, 'a'})},
        {"id cut short", Bytes({0x41, 0x1C})},
        {"empty stream", {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        MemoryStream stream(test.bytes);
        EXPECT_THROW(ReadObject(stream), FormatException);
    }

    // The same layout without a fault reads well, which shows that the cases above fail for their
    // one spoiled part.
    MemoryStream good(Bytes({0x41, 0x1C, 0, 0, 1, 0, 0, 0, 0, 0, 9, 0xCD, 7, 0, 0}));
    auto beacon = ReadObject(good);
    EXPECT_EQ(static_cast<Beacon&>(*beacon).level, 9);
}

TEST_F(ClassRegistryTest, EndMarkerIsTheInt1997) {
    MemoryStream stream;
    WriteEndMarker(stream);
    EXPECT_EQ(stream.GetBytes(), Bytes({0xCD, 0x07, 0x00, 0x00}));
    stream.Seek(0);
    EXPECT_NO_THROW(ReadEndMarker(stream));
    // Only the highest byte differs, so the marker has to be compared as a full int and not by its
    // low half.
    MemoryStream wrong(Bytes({0xCD, 0x07, 0x00, 0x01}));
    EXPECT_THROW(ReadEndMarker(wrong), FormatException);
}
