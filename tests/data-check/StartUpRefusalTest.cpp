// A run folder with one data or picture file damaged, missing or replaced by something that is no
// file: start-up ends at once with a refusal that names that file, or the open-files limit where
// the process may open no more.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ClassRegistry.h"
#include "foundation/Exception.h"
#include "foundation/MemAlloc.h"
#include "foundation/ResFile.h"
#include "foundation/ResTag.h"
#include "foundation/ResourceFiles.h"
#include "game/RegisterClassFactories.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

class StartUpRefusalTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetClassRegistry();
        RegisterClassFactories();
        ResetMemoryPools();
    }
    void TearDown() override { ResetClassRegistry(); }

    // The run folder's data and picture files, each a link to the game's own.
    static void LinkOwnFiles() {
        for (const char* folder : {"Data", "Image"}) {
            fs::remove_all(folder);
            fs::create_directories(folder);
            for (const auto& entry : fs::directory_iterator(fs::path(ORV_RUN_DIR) / folder))
                fs::create_symlink(entry.path(), fs::path(folder) / entry.path().filename());
        }
    }

    // The game's own file, copied in place of its link, then cut to `size` bytes.
    static void Cut(const char* name, uintmax_t size) {
        fs::remove(name);
        fs::copy_file(fs::path(ORV_RUN_DIR) / name, name);
        fs::resize_file(name, size);
    }

    // A file of that name holding the first `count` records of `tag` of the game's own file,
    // numbered from `firstId` on, under `writtenTag`.
    static void Keep(const char* name, int32_t tag, int32_t writtenTag, int count, int32_t firstId) {
        auto own = std::make_unique<ResFile>(StringC((fs::path(ORV_RUN_DIR) / name).c_str()), 0);
        ResFile kept;
        kept.SetPath(StringC((std::string(name) + ".kept").c_str()));
        for (int index = 0; index < count; ++index)
            kept.AddResource(own->GetResourceByIndex(tag, index), writtenTag, firstId + index);
        kept.Write();
        kept.ReleaseAll();
        own.reset();
        fs::remove(name);
        fs::rename(std::string(name) + ".kept", name);
    }

    TempDir dir_;
};

TEST_F(StartUpRefusalTest, EveryRefusalAtStartNamesTheFileAtFault) {
    rlimit openFiles{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &openFiles), 0);
    const uintmax_t universeSize = fs::file_size(fs::path(ORV_RUN_DIR) / "Image/Universe.img");
    const struct {
        const char* damage;
        std::function<void()> make;
        std::vector<std::string> named;  // what the refusal must name
    } cases[] = {
        {"hull file missing", [] { fs::remove("Data/HullData"); }, {"Data/HullData", "Couldn't open this file"}},
        {"hull file empty", [] { Cut("Data/HullData", 0); }, {"Data/HullData", "empty"}},
        {"string file empty", [] { Cut("Data/Demo_StrData", 0); }, {"Data/Demo_StrData", "empty"}},
        {"hull file cut short", [] { Cut("Data/HullData", 40); }, {"Data/HullData", "out of range"}},
        {"hulls under another tag", [] { Keep("Data/HullData", kTagHull, kTagPicture, 6, 2000); },
         {"Data/HullData", "no records"}},
        // The designs name hulls the file no longer has.
        {"hull file of one hull", [] { Keep("Data/HullData", kTagHull, kTagHull, 1, 2000); },
         {"Data/HullData", "Data/Demo_ShipData"}},
        // The designs name technologies past the file's last.
        {"technology file of ten technologies",
         [] { Keep("Data/Demo_TechData", kTagTech, kTagTech, 10, 1); },
         {"Data/Demo_TechData", "Data/Demo_ShipData"}},
        {"folder for a data file",
         [] {
             fs::remove("Data/Demo_GameData");
             fs::create_directories("Data/Demo_GameData");
         },
         {"Data/Demo_GameData", "Couldn't open this file"}},
        // Nothing ever writes into it: an open that waited for a writer would never return.
        {"pipe for a data file",
         [] {
             fs::remove("Data/HullData");
             ASSERT_EQ(::mkfifo("Data/HullData", 0644), 0);
         },
         {"Data/HullData", "Couldn't open this file"}},
        {"pipe for a picture file",
         [] {
             fs::remove("Image/Demo_Ships.img");
             ASSERT_EQ(::mkfifo("Image/Demo_Ships.img", 0644), 0);
         },
         {"Image/Demo_Ships.img", "Couldn't open this file"}},
        // Every file is there, but the process may open none more: the limit is named, not the file.
        {"open-files limit reached", [&] {
             const int lowest = ::dup(0);
             ASSERT_GE(lowest, 0);
             ::close(lowest);
             rlimit limited = openFiles;
             limited.rlim_cur = static_cast<rlim_t>(lowest);
             ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limited), 0);
         },
         {"Couldn't open this file: too many files are open"}},
        {"picture file empty", [] { Cut("Image/Universe.img", 0); }, {"Image/Universe.img", "empty"}},
        {"picture file cut in half", [&] { Cut("Image/Universe.img", universeSize / 2); },
         {"Image/Universe.img", "out of range"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        LinkOwnFiles();
        c.make();
        try {
            ResourceFiles files;
            ADD_FAILURE() << "started";
        } catch (const Exception& error) {
            const std::string message = error.GetMessage();
            for (const std::string& name : c.named) EXPECT_NE(message.find(name), std::string::npos) << message;
        }
        ::setrlimit(RLIMIT_NOFILE, &openFiles);
        EXPECT_EQ(ResFile::GetFirstOpenFile(), nullptr);
    }
}

}  // namespace
