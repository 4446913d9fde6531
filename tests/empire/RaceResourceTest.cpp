/*
 * Exercises the race template as a registered resource: a stream holding a class id and a record
 * goes through the registry to become an object, which must write the same bytes again.
 */
#include "rules/RaceResource.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/ClassRegistry.h"
#include "foundation/MemoryStream.h"

namespace {

class RaceResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry outlives a single test, so it is emptied here and again in TearDown;
        // ReadObject and CreateObject need the class id registered first.
        ResetClassRegistry();
        RegisterClass<RaceResource>(RaceResource::kClassId);
    }
    void TearDown() override { ResetClassRegistry(); }
};

}  // namespace

TEST_F(RaceResourceTest, ReadsTheTemplateRecordAfterItsClassId) {
    Racetmpl race;
    race.SetRaceId(3);
    race.SetName(StringC("Korr"));
    race.SetPreferredTemperature(130);
    race.SetPicture(4);
    MemoryStream stream;
    stream.WriteInt(7105);
    race.Write(stream);
    const std::vector<uint8_t> bytes = stream.GetBytes();

    stream.Seek(0);
    auto object = ReadObject(stream);
    auto* resource = dynamic_cast<RaceResource*>(object.get());
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(resource->GetClassType(), 7105);
    EXPECT_EQ(resource->GetRace().GetRaceId(), 3);
    EXPECT_TRUE(resource->GetRace().GetName().EqualsText("Korr"));
    EXPECT_EQ(resource->GetRace().GetPreferredTemperature(), 130);

    MemoryStream out;
    WriteObject(out, *resource);
    EXPECT_EQ(out.GetBytes(), bytes);
    // The size leaves out the 4-byte class id: with the name Korr the stream holds 62 bytes and
    // the resource reports 58.
    EXPECT_EQ(resource->GetStreamSize(), static_cast<int32_t>(bytes.size()) - 4);
}

TEST_F(RaceResourceTest, NewResourceHoldsTheDefaultTemplate) {
    auto object = CreateObject(7105);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetStreamSize(), 61);
}
