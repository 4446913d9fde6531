#include "game/RegisterClassFactories.h"

#include <gtest/gtest.h>

#include "foundation/ClassRegistry.h"
#include "foundation/Gxpal.h"
#include "foundation/Gxpict.h"
#include "foundation/HullResource.h"
#include "foundation/Strlist.h"

namespace {

TEST(RegisterClassFactoriesTest, EveryRegisteredIdMakesAnObjectOfItsOwnClass) {
    ResetClassRegistry();
    RegisterClassFactories();
    for (int32_t classId : {Gxpal::kClassId, Gxpict::kClassId, Strlist::kClassId, 6001, 6002, 6003, 6004,
                            6005, 6006, 6007, 6008, 6009, 6010, 7105, HullResource::kClassId, 7110}) {
        auto object = CreateObject(classId);
        ASSERT_NE(object, nullptr) << classId;
        EXPECT_EQ(object->GetClassType(), classId);
    }
    EXPECT_NE(dynamic_cast<HullResource*>(CreateObject(HullResource::kClassId).get()), nullptr);
    // The technology base and the id of unregistered classes make nothing.
    EXPECT_EQ(CreateObject(6000), nullptr);
    EXPECT_EQ(CreateObject(-1), nullptr);
    ResetClassRegistry();
}

}  // namespace
