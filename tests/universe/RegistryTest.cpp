#include <gtest/gtest.h>

#include "foundation/ClassRegistry.h"
#include "foundation/ResourceNotFoundException.h"
#include "foundation/Strutil.h"
#include "UniverseFixture.h"
#include "foundation/StringListId.h"
#include "universe/Wormhole.h"

namespace unitest {
namespace {

// The wormhole words as a reader that asks for one more than the list holds, and a list no data holds.
const StringListId kNoSuchEntry{110, 4, "a test reading past the wormhole words"};
const StringListId kNoSuchList{999, 1, "a test reading a list no data holds"};

using RegistryTest = UniverseTest;

TEST_F(RegistryTest, UniverseClassesAreMadeByTheirIds) {
    // The fixture registered the game's factories.
    auto star = CreateObject(Star::kClassId);
    auto planet = CreateObject(Planet::kClassId);
    auto wormhole = CreateObject(Wormhole::kClassId);
    auto plain = CreateObject(UniverseObject::kClassId);
    ASSERT_TRUE(star && planet && wormhole && plain);
    EXPECT_TRUE(dynamic_cast<Star&>(*star).IsStar());
    EXPECT_EQ(planet->GetClassType(), 7003);
    EXPECT_EQ(wormhole->GetClassType(), 7006);
    // A plain object is made by id but answers as unregistered, like fleets and order nodes.
    EXPECT_EQ(plain->GetClassType(), -1);
    EXPECT_FALSE(dynamic_cast<UniverseObject&>(*plain).IsPlanet());
}

TEST_F(RegistryTest, StringLookupLeavesTheTextAloneWhenItFails) {
    StringC text("unchanged");
    GetString(text, Wormhole::kNameList, 2);
    EXPECT_EQ(text, StringC("Wormhole to "));
    text = "unchanged";
    GetString(text, kNoSuchEntry, 3);  // one past the end
    EXPECT_EQ(text, StringC("unchanged"));
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
    EXPECT_THROW(GetString(text, kNoSuchList, 0), ResourceNotFoundException);
    EXPECT_EQ(text, StringC("unchanged"));
}

}  // namespace
}  // namespace unitest
