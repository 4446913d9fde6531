/*
 * Exercises FileStream against real files in a temporary directory: opening, sharing, seeking,
 * reading, truncating and deleting. A failed Open returns false and shows a message, whereas a
 * failed operation on the stream throws FileException with a text naming the operation. Reaching
 * the end of the file is neither; the read just returns fewer bytes. Several tests close a stream
 * by leaving its scope before they look at the file again.
 */
#include "foundation/FileStream.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/FileException.h"
#include "platform/null/NullServices.h"
#include "platform/HostFile.h"
#include "support/TempDir.h"

namespace {

class FileStreamTest : public ::testing::Test {
protected:
    // Messages are collected in a shared service, so earlier ones are cleared to let a test count
    // its own.
    void SetUp() override { platform::InstalledNullServices()->ClearOutput(); }
    TempDir dir_;
};

TEST_F(FileStreamTest, FailedOpenShowsThePathAndReturnsFalse) {
    FileStream file("Saved Games\\Missing");
    // The first argument opens for reading only, and the second creates the file when it is
    // missing.
    EXPECT_FALSE(file.Open(true, false));
    EXPECT_FALSE(file.IsOpen());
    const auto& messages = platform::InstalledNullServices()->Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Saved Games\\Missing");
    EXPECT_EQ(messages[0].caption, "Couldn't open this file");
}

TEST_F(FileStreamTest, OpenAlwaysCreatesAMissingFileAndKeepsAnExistingOne) {
    {
        // The inner scope closes this stream; while it held the file, the second Open below would
        // fail.
        FileStream file("Prefs.dat");
        ASSERT_TRUE(file.Open(false, true));
        EXPECT_EQ(file.GetSize(), 0);
        file.WriteInt(1997);
    }
    FileStream file(platform::ResolvePath("PREFS.DAT"));  // the game's name in any letter case finds it
    ASSERT_TRUE(file.Open(false, true));
    // Four bytes are the int written before, so opening with the create flag did not empty the
    // file.
    EXPECT_EQ(file.GetSize(), 4);
    int32_t value = 0;
    file.ReadInt(value);
    EXPECT_EQ(value, 1997);
}

TEST_F(FileStreamTest, ASecondOpenFailsWhileTheFirstHoldsTheFile) {
    FileStream first("Busy.dat");
    ASSERT_TRUE(first.Open(false, true));
    FileStream second("Busy.dat");
    EXPECT_FALSE(second.Open(true, false));
    first.Close();
    // The same object can try again after a failed Open.
    EXPECT_TRUE(second.Open(true, false));
}

TEST_F(FileStreamTest, ReadsStopAtTheEndOfTheFile) {
    TempDir::WriteFile("Five.dat", "12345");
    FileStream file("Five.dat");
    ASSERT_TRUE(file.Open(true, false));
    // Zero filled, so the two bytes read below form a terminated string.
    char text[8] = {};
    EXPECT_EQ(file.Seek(3), 3);
    // Eight bytes are asked for and two remain after offset 3. The short count is the result, not
    // an error.
    EXPECT_EQ(file.Read(text, 8), 2);
    EXPECT_EQ(std::string(text), "45");
    EXPECT_EQ(file.Read(text, 8), 0);
    EXPECT_EQ(file.Tell(), 5);
}

TEST_F(FileStreamTest, IsEofPeeksOneByteAndStaysPut) {
    TempDir::WriteFile("Empty.dat", "");
    TempDir::WriteFile("One.dat", "x");
    FileStream empty("Empty.dat"), one("One.dat");
    ASSERT_TRUE(empty.Open(true, false));
    ASSERT_TRUE(one.Open(true, false));
    EXPECT_TRUE(empty.IsEof());
    EXPECT_FALSE(one.IsEof());
    // The peeked byte must be given back, or the next read would miss it.
    EXPECT_EQ(one.Tell(), 0);
    one.Seek(1);
    EXPECT_TRUE(one.IsEof());
}

TEST_F(FileStreamTest, SetSizeCutsTheOldTail) {
    TempDir::WriteFile("Old.dat", "a much longer old content");
    {
        FileStream file("Old.dat");
        ASSERT_TRUE(file.Open(false, false));
        // Without this cut the three new bytes would only replace the start, leaving "newuch
        // longer old content".
        file.SetSize(0);
        file.Write("new", 3);
    }
    EXPECT_EQ(TempDir::ReadFile("Old.dat"), "new");
}

TEST_F(FileStreamTest, SystemFailuresThrowFileException) {
    FileStream closed("Never.dat");
    char byte = 0;
    // Runs an action and returns the message of its FileException. The text is copied into a
    // string because the exception is gone once the handler ends.
    auto messageOf = [](auto&& action) -> std::string {
        try {
            action();
        } catch (const FileException& e) {
            return e.GetMessage();
        }
        return "nothing thrown";
    };
    // This stream was never opened, so each operation fails at its first use of the file.
    EXPECT_EQ(messageOf([&] { closed.Tell(); }), "Getting Marker");
    EXPECT_EQ(messageOf([&] { closed.Seek(0); }), "Setting Marker");
    EXPECT_EQ(messageOf([&] { closed.Read(&byte, 1); }), "Reading Data");
    // A failed write names its cause.
    EXPECT_EQ(messageOf([&] { closed.Write(&byte, 1); }), "Writing Data: Bad file descriptor");

    TempDir::WriteFile("ReadOnly.dat", "x");
    FileStream readOnly("ReadOnly.dat");
    ASSERT_TRUE(readOnly.Open(true, false));
    EXPECT_EQ(messageOf([&] { readOnly.WriteChar('y'); }), "Writing Data: Bad file descriptor");
    // A position before the start of the file is refused even though the file is open.
    EXPECT_EQ(messageOf([&] { readOnly.Seek(-1); }), "Setting Marker");
}

TEST_F(FileStreamTest, DeleteRemovesTheNamedFile) {
    TempDir::WriteFile("Gone.dat", "x");
    FileStream file("Gone.dat");
    // Delete works from the name, with no Open before it.
    EXPECT_TRUE(file.Delete());
    EXPECT_FALSE(platform::HostFile::Exists("Gone.dat"));
}

}  // namespace
