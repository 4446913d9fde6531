// Every test program works in its own folder of the build tree, whatever folder it was started
// from: pictures it renders and games it saves land there, never in the source tree. Temporary
// folders go beneath it too.
#include <cstdlib>
#include <filesystem>

namespace {

struct WorkFolder {
    WorkFolder() {
        const std::filesystem::path work = ORV_TEST_WORK_DIR;
        const std::filesystem::path temporary = work / "tmp";
        std::filesystem::create_directories(temporary);
        std::filesystem::current_path(work);
        ::setenv("TMPDIR", temporary.c_str(), 1);
    }
};

const WorkFolder workFolder;

}  // namespace
