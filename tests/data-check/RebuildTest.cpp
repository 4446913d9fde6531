// Building the data files again from data/ gives the run folder's files byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/ClassRegistry.h"
#include "foundation/HullRes.h"
#include "foundation/ResFile.h"
#include "foundation/StringC.h"
#include "foundation/Techres.h"
#include "foundation/TextBuilder.h"
#include "game/RegisterClassFactories.h"
#include "support/TempDir.h"

namespace {

// The repository's data/, beside tests/.
const std::string kInputs =
    (std::filesystem::path(ORV_TEST_DATA_DIR).parent_path().parent_path() / "data").string();

std::string HostName(const char* gameName) {
    std::string name = gameName;
    for (char& c : name) {
        if (c == '\\') c = '/';
    }
    return name;
}

class RebuildTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetClassRegistry();
        RegisterClassFactories();
        std::filesystem::create_directories("Data");
    }
    void TearDown() override { ResetClassRegistry(); }

    void Build(const char* target, void (TextBuilder::*build)(ResFile&)) {
        ResFile file;
        file.SetPath(StringC(HostName(target).c_str()));
        (builder_.*build)(file);
    }

    TempDir dir_;
    TextBuilder builder_{kInputs};
};

TEST_F(RebuildTest, EveryDataFileComesOutTheSame) {
    Build(TextBuilder::kHullFile, &TextBuilder::BuildHullData);
    Build(TextBuilder::kTechFile, &TextBuilder::BuildTechData);
    Build(TextBuilder::kStringFile, &TextBuilder::BuildStringData);
    Build(TextBuilder::kGameFile, &TextBuilder::BuildGameData);
    {
        // Designs name their hulls and technologies: those files are open, as in the game.
        HullRes hulls;
        Techres techs;
        Build(TextBuilder::kShipFile, &TextBuilder::BuildShipData);
    }
    // The window layouts need the pane classes: the toolkit's tests rebuild that file.
    for (const char* name : {TextBuilder::kHullFile, TextBuilder::kTechFile, TextBuilder::kStringFile,
                             TextBuilder::kGameFile, TextBuilder::kShipFile}) {
        const std::string rebuilt = TempDir::ReadFile(HostName(name));
        EXPECT_FALSE(rebuilt.empty()) << name;
        EXPECT_EQ(rebuilt, TempDir::ReadFile(std::string(ORV_RUN_DIR) + "/" + HostName(name))) << name;
    }
}

}  // namespace
