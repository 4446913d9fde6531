// The sound manager over the silent output: start-up, looping sounds, music tracks and volumes.
#include <gtest/gtest.h>

#include <string>

#include "foundation/Report.h"
#include "platform/null/NullAudioDevice.h"
#include "draw/SoundFiles.h"
#include "draw/SoundManager.h"

namespace {

// Gives each test a fresh silent device that knows every sound file and a few music tracks. The
// device is a member, so it outlives the managers that the test bodies create on it.
class SoundManagerTest : public testing::Test {
protected:
    SoundManagerTest() {
        for (const SoundFile& file : SoundFiles()) {
            device_.AddFile(std::string(file.folder) + file.file, 1000);
        }
        // Tracks left out here, such as 7, are the ones with no file.
        for (int track : {2, 3, 4, 5, 12}) device_.AddFile(SoundManager::TrackFileName(track), 1);
        // The list of reports is not part of the fixture, so entries from earlier tests would
        // spoil the counts.
        ClearRecentReports();
    }

    platform::NullAudioDevice device_;
};

// Music is refused too, although it was asked for at the start: it depends on the digital output.
// The stop calls must still be accepted when nothing was ever started.
TEST_F(SoundManagerTest, WithoutDigitalOutputEveryRequestFailsQuietly) {
    device_.SetStartFails(true);
    SoundManager sound(device_);
    sound.StartSound(true);
    EXPECT_FALSE(sound.HasDigitalSound());
    EXPECT_FALSE(sound.PlaySound(11000, false));
    EXPECT_FALSE(sound.PlayCDTrack(2));
    EXPECT_EQ(sound.GetMovieSound(), nullptr);
    sound.StopSound(11000);
    sound.StopAllSounds();
    EXPECT_TRUE(device_.Samples().empty());
}

// Starting a loop again adds a second sample and does not reuse the first. Stopping goes by sound
// id and so reaches both; a copy left behind would play on without end.
TEST_F(SoundManagerTest, LoopingSoundStartedTwiceStopsWithOneStop) {
    SoundManager sound(device_);
    sound.StartSound(false);
    ASSERT_TRUE(sound.PlaySound(45100, true));
    ASSERT_TRUE(sound.PlaySound(45100, true));
    EXPECT_EQ(device_.PlayingCount("Sound\\Cntrlrm\\Crloop1.wav"), 2);
    device_.FinishOnce();
    EXPECT_EQ(device_.PlayingCount("Sound\\Cntrlrm\\Crloop1.wav"), 2) << "loops play on";
    sound.StopSound(45100);
    EXPECT_EQ(device_.PlayingCount("Sound\\Cntrlrm\\Crloop1.wav"), 0);
}

// File names carry the track number in two digits, so 4 becomes Track04. A new track replaces the
// one playing.
TEST_F(SoundManagerTest, MusicTracksStandInForCdTracks) {
    SoundManager sound(device_);
    sound.StartSound(true);
    EXPECT_TRUE(sound.PlayCDTrack(12));
    EXPECT_EQ(device_.Music(), "Sound\\Music\\Track12.ogg");
    EXPECT_TRUE(sound.PlayCDTrack(4));
    EXPECT_EQ(device_.Music(), "Sound\\Music\\Track04.ogg");
    // A track with no file is no music at all, and says so.
    EXPECT_FALSE(sound.PlayCDTrack(7));
    // The failed request also ended track 4. A missing file is an ordinary case and raises no
    // assert, unlike a number below 2.
    EXPECT_EQ(device_.Music(), "");
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
    EXPECT_FALSE(sound.PlayCDTrack(1));
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1) << "tracks start at 2";
    sound.StopCDAudio();
    EXPECT_EQ(device_.Music(), "");
}

TEST_F(SoundManagerTest, NoMusicWhenStartedWithoutCdOrWithoutMusicOutput) {
    {
        // The inner block destroys this manager before a second one starts on the same device.
        SoundManager sound(device_);
        sound.StartSound(false);
        EXPECT_FALSE(sound.PlayCDTrack(2));
    }
    device_.SetHasMusic(false);
    SoundManager sound(device_);
    sound.StartSound(true);
    EXPECT_TRUE(sound.HasDigitalSound());
    EXPECT_FALSE(sound.PlayCDTrack(2));
}

// Covers a loop, a single sound and music at once. After shutdown the cache is empty and the
// device stopped, so a further request is refused and does not start the output again.
TEST_F(SoundManagerTest, ShutdownStopsSoundsAndMusicAndUnloadsEverything) {
    SoundManager sound(device_);
    sound.StartSound(true);
    ASSERT_TRUE(sound.PlaySound(45000, true));
    ASSERT_TRUE(sound.PlaySound(33400, false));
    ASSERT_TRUE(sound.PlayCDTrack(3));
    sound.ShutdownSound();
    EXPECT_EQ(device_.Music(), "");
    EXPECT_TRUE(device_.Samples().empty());
    EXPECT_EQ(sound.Cache().Bytes(), 0);
    EXPECT_FALSE(device_.IsStarted());
    EXPECT_FALSE(sound.PlaySound(45000, false));
}

TEST_F(SoundManagerTest, VolumesOutsideTheirRangeAreClampedAndReported) {
    struct VolumeCase {
        int32_t asked;
        int32_t set;
        // Reports expected from one call. Each case sets both volumes, so the total is twice this:
        // 128 is set as 127 and gives two asserts, while 127 gives none.
        int reports;
    };
    const VolumeCase cases[] = {{0, 0, 0}, {64, 64, 0}, {127, 127, 0}, {128, 127, 1}, {-5, 0, 1},
                                {100000, 127, 1}};
    SoundManager sound(device_);
    sound.StartSound(true);
    for (const VolumeCase& test : cases) {
        // Cleared for each case, or the counts would add up from one to the next.
        ClearRecentReports();
        sound.SetDigitalVolume(test.asked);
        sound.SetCDVolume(test.asked);
        EXPECT_EQ(device_.MasterVolume(), test.set) << test.asked;
        EXPECT_EQ(device_.MusicVolume(), test.set) << test.asked;
        EXPECT_EQ(CountRecentReports(ReportType::Assert), 2 * test.reports) << test.asked;
    }
}

// The position is stored even though the sound was never started, and negative coordinates are
// kept.
TEST_F(SoundManagerTest, ListeningPositionIsKept) {
    SoundManager sound(device_);
    sound.SetListenerPosition(320, -45, 0);
    EXPECT_EQ(sound.GetListenerPosition().x, 320);
    EXPECT_EQ(sound.GetListenerPosition().y, -45);
    EXPECT_EQ(sound.GetListenerPosition().z, 0);
}

}  // namespace
