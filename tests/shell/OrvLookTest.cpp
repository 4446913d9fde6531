/*
 * Builds the look inside the game folder and asks its static getter for palettes before and after
 * it ends. The palette file object decides the outcome: with it alive the look takes its own
 * references, without it the constructor throws. Each test starts from a fresh registry and fresh
 * memory pools.
 */
#include "draw/OrvLook.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "foundation/ClassRegistry.h"
#include "foundation/Exception.h"
#include "foundation/Gxpal.h"
#include "foundation/MemAlloc.h"
#include "foundation/Palres.h"
#include "support/GameFolder.h"

namespace {

// Works in the run folder, where "Data\PalData" lies, with palettes readable.
class OrvLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(GameFolder());
        ResetClassRegistry();
        RegisterClass<Gxpal>(Gxpal::kClassId);
        ResetMemoryPools();
    }
    void TearDown() override {
        ResetClassRegistry();
        std::filesystem::current_path(old_);
    }

    std::filesystem::path old_;
};

TEST_F(OrvLookTest, TheLookHoldsTheSeventeenLookPalettesWhileItLives) {
    // It outlives the inner scope, so the null at the end comes from the look's end and not from a
    // closed file.
    Palres palettes;
    {
        OrvLook look;
        for (int n = 0; n < OrvLook::kLookPalettes; ++n) {
            Gxpal* palette = OrvLook::GetLookPalette(n);
            ASSERT_NE(palette, nullptr) << n;
            EXPECT_GE(palette->GetUseCount(), 2) << n;  // the file's and the look's
        }
        EXPECT_EQ(OrvLook::GetLookPalette(17), nullptr);
        EXPECT_EQ(OrvLook::GetLookPalette(-1), nullptr);
    }
    EXPECT_EQ(OrvLook::GetLookPalette(0), nullptr);
}

TEST_F(OrvLookTest, WithoutThePaletteFileTheLookCannotBeBuilt) {
    try {
        OrvLook look;
        FAIL() << "built without palettes";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.GetMessage(), OrvLook::kInitFailed);
    }
    // A failed constructor runs no destructor, so it must leave no palette behind by itself.
    EXPECT_EQ(OrvLook::GetLookPalette(0), nullptr);
}

}  // namespace
