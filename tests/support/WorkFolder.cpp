// Every test program works in its own folder of the build tree, whatever folder it was started
// from: pictures it renders and games it saves land there, never in the source tree. Temporary
// folders go beneath it too. The program's folder is the default; a run that may meet another run
// of the same program (a ctest entry, each run of the clean-tree check) names a folder of its own
// in ORV_TEST_WORK_DIR, so no two runs share the files they write (the saved species, the games).
#include <cstdlib>
#include <filesystem>

#include "support/GameFolder.h"

namespace {

std::filesystem::path workPath;

struct WorkFolder {
    WorkFolder() {
        const char* named = std::getenv("ORV_TEST_WORK_DIR");
        workPath = std::filesystem::absolute(named != nullptr && *named != '\0' ? named : ORV_TEST_WORK_DIR);
        const std::filesystem::path temporary = workPath / "tmp";
        std::filesystem::create_directories(temporary);
        std::filesystem::current_path(workPath);
        ::setenv("TMPDIR", temporary.c_str(), 1);
    }
};

const WorkFolder workFolder;

}  // namespace

std::filesystem::path GameFolder() {
    // The game writes its files into its working folder, beside the data: links bring the data
    // here, so those files stay with this run.
    static const std::filesystem::path folder = [] {
        const std::filesystem::path game = workPath / "game";
        std::filesystem::create_directories(game);
        for (const char* data : {"Data", "Image", "Fonts", "Sound", "Movie"}) {
            const std::filesystem::path link = game / data;
            std::filesystem::remove(link);
            if (std::filesystem::exists(std::filesystem::path(ORV_RUN_DIR) / data)) {
                std::filesystem::create_directory_symlink(std::filesystem::path(ORV_RUN_DIR) / data, link);
            }
        }
        return game;
    }();
    return folder;
}
