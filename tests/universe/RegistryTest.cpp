#include <gtest/gtest.h>

#include "foundation/ClassRegistry.h"
#include "foundation/ResourceNotFoundException.h"
#include "foundation/Strutil.h"
#include "UniverseFixture.h"

namespace unitest {
namespace {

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
    GetString(text, 110, 2);
    EXPECT_EQ(text, StringC("Wormhole to "));
    text = "unchanged";
    GetString(text, 110, 3);  // one past the end
    EXPECT_EQ(text, StringC("unchanged"));
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
    EXPECT_THROW(GetString(text, 999, 0), ResourceNotFoundException);
    EXPECT_EQ(text, StringC("unchanged"));
}

}  // namespace
}  // namespace unitest
