#include "platform/HostFile.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ReplaceFile.h"
#include "platform/SystemServices.h"
#include "platform/null/NullServices.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using platform::HostFile;

TEST(HostFileTest, GameNamesMapOntoRealFilesWhateverTheirCase) {
    TempDir dir;
    fs::create_directories("Data/Sub");
    TempDir::WriteFile("Data/Sub/Demo_StrData", "x");
    struct Case {
        const char* name;
        const char* expected;
    } cases[] = {
        {"Data\\Sub\\Demo_StrData", "Data/Sub/Demo_StrData"},
        {"DATA\\sub\\demo_strdata", "Data/Sub/Demo_StrData"},
        {"data/SUB/Demo_StrData", "Data/Sub/Demo_StrData"},
        {"Data\\Missing\\File", "Data/Missing/File"},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::ResolvePath(c.name), c.expected) << c.name;
}

TEST(HostFileTest, OpenModesCreateOnlyWhenAskedAndNeverTruncate) {
    TempDir dir;
    HostFile file;
    EXPECT_FALSE(file.Open("missing", true, false));
    EXPECT_FALSE(HostFile::Exists("missing"));

    ASSERT_TRUE(file.Open("made", false, true));
    EXPECT_EQ(file.Write("abcdef", 6), 6);
    file.Close();

    ASSERT_TRUE(file.Open("made", false, true));
    EXPECT_EQ(file.Size(), 6);
    EXPECT_EQ(file.Seek(4), 4);
    char buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, 8), 2);
    EXPECT_STREQ(buffer, "ef");
    EXPECT_EQ(file.Read(buffer, 8), 0);
    file.Close();

    ASSERT_TRUE(file.Open("made", true, false));
    EXPECT_EQ(file.Write("x", 1), -1) << "a read-only file refuses writes";
}

TEST(HostFileTest, AWriterSharesTheFileWithNobodyAndReadersShareIt) {
    TempDir dir;
    HostFile first, second, third;
    ASSERT_TRUE(first.Open("locked", false, true));
    EXPECT_FALSE(second.Open("locked", true, false));
    first.Close();
    ASSERT_TRUE(second.Open("locked", true, false));
    EXPECT_TRUE(third.Open("locked", true, false)) << "two readers";
    EXPECT_FALSE(first.Open("locked", false, false)) << "no writer while a reader holds it";
}

TEST(HostFileTest, RenameReplacesTheTargetAndDeleteRemovesIt) {
    TempDir dir;
    TempDir::WriteFile("old", "old");
    TempDir::WriteFile("new.tmp", "new");
    EXPECT_TRUE(HostFile::Rename("new.tmp", "old"));
    EXPECT_EQ(TempDir::ReadFile("old"), "new");
    EXPECT_FALSE(HostFile::Exists("new.tmp"));
    EXPECT_TRUE(HostFile::Delete("old"));
    EXPECT_FALSE(HostFile::Delete("old"));
}

TEST(NullServicesTest, ClockIsSettableAndOutputIsRecorded) {
    auto* null = platform::InstalledNullServices();
    ASSERT_NE(null, nullptr);
    null->ClearOutput();
    null->SetMilliseconds(0xFFFFFFF0u);
    null->Advance(0x20);
    EXPECT_EQ(platform::Milliseconds(), 0x10u) << "the clock wraps at 32 bits";
    platform::DebugOutput("one ");
    platform::DebugOutput("two");
    platform::ShowMessageBox("text", "caption");
    EXPECT_EQ(null->DebugText(), "one two");
    ASSERT_EQ(null->Messages().size(), 1u);
    EXPECT_EQ(null->Messages()[0].caption, "caption");
}

// The game's names are Windows-1252 bytes; on the disk they are UTF-8, both ways.
TEST(HostFileTest, NamesBeyondAsciiAreUtf8OnTheDiskAndGameCharactersInTheGame) {
    TempDir dir;
    fs::create_directories("Saved Games");
    const std::string cafe = "Saved Games\\Caf\xE9";           // as typed: é is 0xE9
    const std::string euro = "Saved Games\\\x80 and \x9C";    // € and œ
    for (const std::string& name : {cafe, euro}) {
        HostFile file;
        ASSERT_TRUE(file.Open(platform::ResolvePath(name), false, true)) << name;
        EXPECT_EQ(file.Write("x", 1), 1);
    }
    EXPECT_TRUE(fs::exists(fs::u8path("Saved Games/Café")));
    EXPECT_TRUE(fs::exists(fs::u8path("Saved Games/€ and œ")));
    EXPECT_TRUE(HostFile::Exists(platform::ResolvePath("saved games\\CAF\xE9"))) << "case-blind still";
    EXPECT_FALSE(HostFile::Exists(platform::ResolvePath("saved games\\CAF\xE9", true))) << "but not an exact name";

    // A file another program named with a character the game cannot spell is left out, and one
    // an older build wrote in raw bytes is still listed and opened.
    TempDir::WriteFile(fs::u8path("Saved Games/日本"), "x");
    TempDir::WriteFile("Saved Games/Old\xF6", "x");
    std::vector<std::string> names = platform::ListFolder("Saved Games");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Caf\xE9", "Old\xF6", "\x80 and \x9C"}));
    HostFile old;
    EXPECT_TRUE(old.Open(platform::ResolvePath("Saved Games\\Old\xF6"), true, false));
    EXPECT_TRUE(HostFile::Rename(platform::ResolvePath("Saved Games\\Caf\xE9"), platform::ResolvePath("Saved Games\\Th\xE9")));
    EXPECT_TRUE(fs::exists(fs::u8path("Saved Games/Thé")));

    // Saves are written whole through their own writer, under the same names.
    ASSERT_TRUE(platform::ReplaceFile(platform::ResolvePath("saved games\\D\xE9j\xE0", true), "x", 1));
    EXPECT_TRUE(fs::exists(fs::u8path("Saved Games/Déjà")));
    ASSERT_TRUE(platform::ReplaceFile(platform::ResolvePath("Saved Games\\Old\xF6", true), "y", 1));
    EXPECT_EQ(TempDir::ReadFile("Saved Games/Old\xF6"), "y") << "an older build's raw name is replaced in place";
}

// One game name, one file, both ways: "Ã©" is the bytes C3 A9 in the game, which are also the
// UTF-8 of "é" on the disk; the two names are two files and each lists as itself. A host path is
// never converted again: the UTF-8 of "é" opens "é".
TEST(HostFileTest, AGameNameWhoseBytesAreAnotherNamesUtf8IsAFileOfItsOwn) {
    TempDir dir;
    const std::string acute = "Saved Games\\\xE9";          // é
    const std::string mojibake = "Saved Games\\\xC3\xA9";   // Ã©
    for (int order = 0; order < 2; ++order) {
        SCOPED_TRACE(order);
        fs::remove_all("Saved Games");
        fs::create_directories("Saved Games");
        const std::string first = order == 0 ? acute : mojibake;
        const std::string second = order == 0 ? mojibake : acute;
        // Before the second is written, its name finds no file.
        ASSERT_TRUE(platform::ReplaceFile(platform::ResolvePath(first, true), "1", 1));
        EXPECT_FALSE(HostFile::Exists(platform::ResolvePath(second, true)));
        ASSERT_TRUE(platform::ReplaceFile(platform::ResolvePath(second, true), "2", 1));
        for (const std::string& name : {first, second}) {
            HostFile file;
            ASSERT_TRUE(file.Open(platform::ResolvePath(name, true), true, false)) << name;
            char byte = 0;
            EXPECT_EQ(file.Read(&byte, 1), 1);
            EXPECT_EQ(byte, name == first ? '1' : '2') << name;
        }
        HostFile host;
        ASSERT_TRUE(host.Open("Saved Games/\xC3\xA9", true, false));
        char byte = 0;
        EXPECT_EQ(host.Read(&byte, 1), 1);
        EXPECT_EQ(byte, order == 0 ? '1' : '2') << "the host's é";
        EXPECT_EQ(TempDir::ReadFile(fs::u8path("Saved Games/é")), order == 0 ? "1" : "2");
        EXPECT_EQ(TempDir::ReadFile(fs::u8path("Saved Games/Ã©")), order == 0 ? "2" : "1");
        std::vector<std::string> names = platform::ListFolder("Saved Games");
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"\xC3\xA9", "\xE9"}));
    }
    // An older build's raw name is found only while no converted name exists.
    fs::remove_all("Saved Games");
    fs::create_directories("Saved Games");
    TempDir::WriteFile("Saved Games/\xE9t\xE9", "old");
    HostFile old;
    ASSERT_TRUE(old.Open(platform::ResolvePath("Saved Games\\\xE9t\xE9"), true, false));
    old.Close();
    TempDir::WriteFile(fs::u8path("Saved Games/été"), "new");
    ASSERT_TRUE(platform::ReplaceFile(platform::ResolvePath("Saved Games\\\xE9t\xE9", true), "newer", 5));
    EXPECT_EQ(TempDir::ReadFile(fs::u8path("Saved Games/été")), "newer");
    EXPECT_EQ(TempDir::ReadFile("Saved Games/\xE9t\xE9"), "old");
    EXPECT_EQ(platform::ListFolder("Saved Games"), std::vector<std::string>{"\xE9t\xE9"});
}

// Only a regular file opens: a pipe nobody writes into, a folder or a device is refused at once,
// for reading and for writing.
TEST(HostFileTest, OnlyARegularFileOpensAndNothingElseIsWaitedOn) {
    TempDir dir;
    ASSERT_EQ(::mkfifo("pipe", 0644), 0);
    fs::create_directories("folder");
    TempDir::WriteFile("plain", "x");
    fs::create_symlink("plain", "link");
    const struct {
        const char* path;
        bool opens;
    } cases[] = {{"pipe", false}, {"folder", false}, {"/dev/null", false}, {"plain", true}, {"link", true}};
    for (const auto& c : cases) {
        for (const bool readOnly : {true, false}) {
            HostFile file;
            EXPECT_EQ(file.Open(c.path, readOnly, false), c.opens) << c.path << (readOnly ? " to read" : " to write");
        }
    }
    HostFile plain;
    ASSERT_TRUE(plain.Open("plain", true, false));
    char byte = 0;
    EXPECT_EQ(plain.Read(&byte, 1), 1) << "reads as a blocking file";
}

// A write replaces only a regular file. What else stands at the target (a folder, a pipe, a
// socket, a device, a link) is refused by both ways the game replaces a file, and stays as it was,
// with no temporary file left beside it. The device is made here, never one of the machine's.
TEST(HostFileTest, AWriteReplacesOnlyARegularFile) {
    TempDir dir;
    fs::create_directories("folder");
    ASSERT_EQ(::mkfifo("pipe", 0644), 0);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, "socket");
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(listener);
    // Making a device needs the right to; without it the row is left out.
    const bool device = ::mknod("device", S_IFCHR | 0644, makedev(1, 3)) == 0;
    TempDir::WriteFile("plain", "kept");
    fs::create_symlink("plain", "link");

    struct stat before {};
    for (const char* target : {"folder", "pipe", "socket", "device", "link"}) {
        if (std::string(target) == "device" && !device) continue;
        SCOPED_TRACE(target);
        ASSERT_EQ(::lstat(target, &before), 0);
        EXPECT_FALSE(platform::ReplaceFile(target, "new", 3));
        TempDir::WriteFile("written.tmp", "new");
        EXPECT_FALSE(HostFile::Rename("written.tmp", target));
        fs::remove("written.tmp");

        struct stat after {};
        ASSERT_EQ(::lstat(target, &after), 0);
        EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
        EXPECT_EQ(after.st_rdev, before.st_rdev);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_FALSE(fs::exists(fs::symlink_status("." + std::string(target) + ".new")));
    }
    EXPECT_EQ(TempDir::ReadFile("plain"), "kept");
    // A regular file is replaced, and so is nothing at all.
    EXPECT_TRUE(platform::ReplaceFile("plain", "new", 3));
    EXPECT_EQ(TempDir::ReadFile("plain"), "new");
    EXPECT_TRUE(platform::ReplaceFile("fresh", "new", 3));
    EXPECT_EQ(TempDir::ReadFile("fresh"), "new");
}

// A device node at a save's name, of either kind, is named for what it is and neither replaced
// nor renamed over. The nodes are made here (a memory device's and a loop disk's numbers), never
// one of the machine's, and nothing opens them.
TEST(HostFileTest, ADeviceOfEitherKindIsNamedAndNeverReplaced) {
    TempDir dir;
    const struct {
        const char* path;
        mode_t kind;
        dev_t numbers;
        const char* named;
    } devices[] = {{"character", S_IFCHR, makedev(1, 3), "a device"},
                   {"block", S_IFBLK, makedev(7, 0), "a device"}};
    for (const auto& d : devices) {
        if (::mknod(d.path, d.kind | 0644, d.numbers) != 0) {
            GTEST_SKIP() << "cannot make " << d.named << " node here (" << std::strerror(errno)
                         << "): making one needs root, which CI has";
        }
    }
    for (const auto& d : devices) {
        SCOPED_TRACE(d.path);
        struct stat before {};
        ASSERT_EQ(::lstat(d.path, &before), 0);
        const char* named = platform::NotAFileThere(d.path);
        EXPECT_STREQ(named != nullptr ? named : "nothing", d.named);
        EXPECT_FALSE(platform::ReplaceFile(d.path, "new", 3));
        TempDir::WriteFile("written.tmp", "new");
        EXPECT_FALSE(HostFile::Rename("written.tmp", d.path));
        fs::remove("written.tmp");

        struct stat after {};
        ASSERT_EQ(::lstat(d.path, &after), 0);
        EXPECT_EQ(after.st_mode & S_IFMT, d.kind);
        EXPECT_EQ(after.st_rdev, d.numbers);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_FALSE(fs::exists(fs::symlink_status("." + std::string(d.path) + ".new")));
    }
}
