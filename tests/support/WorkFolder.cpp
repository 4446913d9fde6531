// Every test program works in its own folder of the build tree, whatever folder it was started
// from: pictures it renders and games it saves land there, never in the source tree. Temporary
// folders go beneath it too. The program's folder is the default; a run that may meet another run
// of the same program (a ctest entry, each run of the clean-tree check) names a folder of its own
// in ORV_TEST_WORK_DIR, so no two runs share the files they write (the saved species, the games).
#include <cstdlib>
#include <filesystem>

namespace {

struct WorkFolder {
    WorkFolder() {
        const char* named = std::getenv("ORV_TEST_WORK_DIR");
        const std::filesystem::path work = named != nullptr && *named != '\0' ? named : ORV_TEST_WORK_DIR;
        const std::filesystem::path temporary = work / "tmp";
        std::filesystem::create_directories(temporary);
        std::filesystem::current_path(work);
        ::setenv("TMPDIR", temporary.c_str(), 1);
    }
};

const WorkFolder workFolder;

}  // namespace
