// The out-of-memory handler: it frees the pictures nobody holds so the allocation can be tried
// again, and throws (as a bad_alloc too) when nothing is left to free.
#include "draw/OutOfMemory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <new>

#include "foundation/ClassRegistry.h"
#include "foundation/Gxpict.h"
#include "foundation/ImageFiles.h"
#include "foundation/MemAlloc.h"
#include "foundation/ResFile.h"
#include "support/GameFolder.h"

namespace {

class OutOfMemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(GameFolder());
        ResetClassRegistry();
        RegisterClass<Gxpict>(Gxpict::kClassId);
        ResetMemoryPools();
    }
    void TearDown() override {
        ResetClassRegistry();
        std::filesystem::current_path(old_);
    }
    std::filesystem::path old_;
};

TEST_F(OutOfMemoryTest, CachedPicturesAreReleasedAndTheAllocationRetried) {
    ImageFiles images;
    ResFile* main = GetResFile(0);
    ASSERT_NE(main, nullptr);
    Resource* held = main->GetPicture(50);
    ASSERT_NE(held, nullptr);
    held->AddRef();  // a picture in use stays
    ASSERT_NE(main->GetPicture(51), nullptr);
    EXPECT_NO_THROW(HandleOutOfMemory()) << "picture 51 was freed: try again";
    EXPECT_EQ(held->GetUseCount(), 2) << "the held one is still there";
    try {
        HandleOutOfMemory();
        ADD_FAILURE() << "nothing was left to free, yet it asked for a retry";
    } catch (const std::bad_alloc& e) {
        EXPECT_STREQ(e.what(), HostOutOfMemory::kText);
        EXPECT_NE(dynamic_cast<const OutOfMemoryException*>(&e), nullptr) << "the game's own exception too";
    }
    held->Release();
}

}  // namespace
