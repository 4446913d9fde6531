// The checks a headless program makes before play of the folders and files it will write.
#include "../../apps/PlacesToWrite.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The checks give no name to anything they make, in the folder they try or above a folder still
// to be made, so a kill at any moment of a check leaves nothing behind; a folder that cannot be
// made is still refused for what keeps it from being made.
TEST(PlacesToWriteTest, TheChecksNameNothingTheyMakeSoAKillLeavesNothing) {
    TempDir dir;
    fs::create_directories("saves");
    TempDir::WriteFile("file", "x");
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    for (const char* folder : {".", "saves"}) {
        ASSERT_GE(::inotify_add_watch(watch, folder, IN_CREATE | IN_MOVED_TO), 0) << folder;
    }
    EXPECT_EQ(NewFileFault(dir.Path() / "saves"), "");
    EXPECT_EQ(WriteFolderFault("saves"), "");
    EXPECT_EQ(WriteFolderFault("new/deeper"), "");
    EXPECT_EQ(WriteFileFault("saves/game.sav"), "");
    const struct {
        std::string folder;
        std::string said;
    } refused[] = {
        {"file/saves", "file is not a folder"},
        {"new/" + std::string(300, 'a'), "cannot make "},
    };
    for (const auto& c : refused) {
        const std::string fault = WriteFolderFault(c.folder);
        EXPECT_NE(fault.find(c.said), std::string::npos) << c.folder << ": " << fault;
    }
    char events[4096];
    EXPECT_LT(::read(watch, events, sizeof events), 0) << "a check gave a name to what it made";
    ::close(watch);
    EXPECT_FALSE(fs::exists("new"));
    EXPECT_TRUE(fs::is_empty("saves"));
}

// A link to nothing is no folder still to be made: the folder is refused, named, never tried in
// the folder above the link (which takes files, but is not where they would go). A link to a
// folder is that folder.
TEST(PlacesToWriteTest, AFolderThroughALinkToNothingIsRefusedNamingTheLink) {
    TempDir dir;
    fs::create_directories("o/real");
    fs::create_symlink("nosuch", "o/T");
    fs::create_symlink("T", "o/U");
    fs::create_symlink("real", "o/R");
    const struct {
        const char* folder;
        const char* link;
    } refused[] = {{"o/T", "o/T"}, {"o/T/sub", "o/T"}, {"o/T/", "o/T"}, {"o/T/sub/deeper", "o/T"}, {"o/U/sub", "o/U"}};
    for (const auto& c : refused) {
        const std::string fault = WriteFolderFault(c.folder);
        EXPECT_NE(fault.find((fs::current_path() / c.link).string() + " is a link to nothing"), std::string::npos)
            << c.folder << ": " << fault;
    }
    for (const char* folder : {"o/R", "o/R/new", "o/R/"}) EXPECT_EQ(WriteFolderFault(folder), "") << folder;
    EXPECT_FALSE(fs::exists("o/nosuch"));
    EXPECT_FALSE(fs::exists("o/real/new"));
}

}  // namespace
