// Preferences: loading short and missing files, saving whole, and the speed steps.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "shell/Prefs.h"
#include "support/TempDir.h"

namespace {

TEST(PrefsTest, AMissingFileIsCreatedEmptyAndAShortOneKeepsTheRest) {
    TempDir dir;
    Prefs prefs;
    prefs.Load();
    EXPECT_TRUE(std::filesystem::exists("PrefData"));
    EXPECT_EQ(std::filesystem::file_size("PrefData"), 0u);
    EXPECT_EQ(prefs.GetGameSpeed(), 0);
    // The length is given because these two bytes are the whole file: speed 4, then the window
    // flag.
    TempDir::WriteFile("PrefData", std::string("\x04\x01", 2));
    Prefs loaded;
    // Set before loading, so that a value the short file does not reach can be told from a
    // default.
    loaded.SetOption(1, 7);
    loaded.Load();
    EXPECT_EQ(loaded.GetGameSpeed(), 4);
    EXPECT_TRUE(loaded.WantsWindow());
    EXPECT_EQ(loaded.GetOption(1), 7) << "the file ends before option 1";
}

TEST(PrefsTest, SaveWritesTheFiveBytesAndLoadReadsThemBack) {
    TempDir dir;
    Prefs prefs;
    prefs.SetGameSpeed(5);
    prefs.SetOption(3, 9);
    prefs.SetOption(4, 1);  // no such option
    ASSERT_TRUE(prefs.Save());
    // The explicit length keeps the zero bytes, at which a plain literal would end. Option 3 is
    // the last byte; the refused option 4 adds none.
    EXPECT_EQ(TempDir::ReadFile("PrefData"), std::string("\x05\x00\x00\x00\x09", 5));
    EXPECT_FALSE(std::filesystem::exists("PrefData.new"));
    Prefs loaded;
    loaded.Load();
    EXPECT_EQ(loaded.GetGameSpeed(), 5);
    EXPECT_EQ(loaded.GetOption(3), 9);
}

TEST(PrefsTest, SpeedStepsStopAtBothEnds) {
    Prefs prefs;
    prefs.SlowDown();
    EXPECT_EQ(prefs.GetGameSpeed(), 0);
    for (int i = 0; i < 10; ++i) prefs.SpeedUp();
    EXPECT_EQ(prefs.GetGameSpeed(), 6);
    // One step down from 6 gives 5, so the extra steps up were dropped and not counted.
    prefs.SlowDown();
    EXPECT_EQ(prefs.GetGameSpeed(), 5);
}

}  // namespace
