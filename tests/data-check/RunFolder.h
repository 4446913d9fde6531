// The run folder as the game finds it: the working folder, every class registered and all
// seventeen data and picture files open through their holders.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "foundation/ClassRegistry.h"
#include "foundation/MemAlloc.h"
#include "foundation/Report.h"
#include "foundation/ResourceFiles.h"
#include "game/RegisterClassFactories.h"
#include "support/GameFolder.h"

class RunFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(GameFolder());
        ResetClassRegistry();
        RegisterClassFactories();
        ResetMemoryPools();
        ClearRecentReports();
        files_ = std::make_unique<ResourceFiles>();
    }
    void TearDown() override {
        // Sound data trips no check of the code that reads it.
        EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
        files_.reset();
        ResetClassRegistry();
        std::filesystem::current_path(previous_);
    }

private:
    std::filesystem::path previous_;
    std::unique_ptr<ResourceFiles> files_;
};
