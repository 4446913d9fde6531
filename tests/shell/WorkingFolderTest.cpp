// Where the tests of windows and screens play: the game writes its own files beside its data, and
// the run folder that holds the data serves every test program and every entry running at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/SpeciesFile.h"
#include "shell/Prefs.h"
#include "support/ToolkitFixture.h"

namespace {

using WorkingFolderTest = ToolkitFixture;

// Runs side by side shared the species file in the run folder: a fixture removed it while the
// contact sheet of another program was adding seventeen species to it.
TEST_F(WorkingFolderTest, TheGamesOwnFilesLandInThisRunsFolderNotInTheSharedRunFolder) {
    ASSERT_TRUE(SpeciesFile::Save({}));
    ASSERT_TRUE(Prefs().Save());
    const std::string own = std::filesystem::canonical(old_).string() + "/";
    for (const char* name : {SpeciesFile::kFileName, Prefs::kFileName}) {
        SCOPED_TRACE(name);
        const std::filesystem::path written = std::filesystem::canonical(name);
        EXPECT_EQ(written.string().rfind(own, 0), 0u) << written << " is outside " << own;
        std::filesystem::remove(name);
    }
}

}  // namespace
