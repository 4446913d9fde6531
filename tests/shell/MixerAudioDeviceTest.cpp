// The SDL2_mixer output on SDL's silent driver, over the generated sounds of the run folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sdl/MixerAudioDevice.h"
#include "draw/SoundFiles.h"
#include "draw/SoundManager.h"
#include "support/GameFolder.h"

namespace {

// The working folder belongs to the whole process, so the destructor puts it back for whatever
// test runs next. GoogleTest builds a new fixture for each test, before its body, so the driver
// and folder are set before a device exists.
class MixerAudioDeviceTest : public testing::Test {
protected:
    // The old folder is read in the initialiser list, before the body moves to the game folder.
    MixerAudioDeviceTest() : oldFolder_(std::filesystem::current_path()) {
        // SDL reads this variable when its audio starts, so it has to be set before Start. The
        // last argument replaces a value already in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::filesystem::current_path(GameFolder());
    }
    ~MixerAudioDeviceTest() override { std::filesystem::current_path(oldFolder_); }

    std::filesystem::path oldFolder_;
};

TEST_F(MixerAudioDeviceTest, EverySoundIdLoadsFromItsGeneratedFile) {
    platform::MixerAudioDevice device;
    ASSERT_TRUE(device.Start(22050, 16, 2)) << device.LastError();
    for (const SoundFile& file : SoundFiles()) {
        std::string path = SoundFileName(file.id);
        EXPECT_GT(device.FileSize(path), 44) << path;
        platform::SampleHandle sample = device.Load(path);
        // EXPECT rather than ASSERT lets the loop go on after a failure, so one run names each
        // sound that does not load.
        EXPECT_NE(sample, platform::kNoSample) << path << ": " << device.LastError();
        device.Unload(sample);
    }
    device.Shutdown();
}

TEST_F(MixerAudioDeviceTest, CopiesPlayAtOnceAndHaltAlone) {
    platform::MixerAudioDevice device;
    ASSERT_TRUE(device.Start(22050, 16, 2));
    platform::SampleHandle hum = device.Load(SoundFileName(45100));
    ASSERT_NE(hum, platform::kNoSample);
    platform::SampleHandle copy = device.Copy(hum);
    ASSERT_TRUE(device.Play(hum, 0));
    ASSERT_TRUE(device.Play(copy, 0));
    EXPECT_TRUE(device.IsPlaying(hum));
    EXPECT_TRUE(device.IsPlaying(copy));
    // Halting the original must leave its copy playing, though both came from one loaded file.
    device.Halt(hum);
    EXPECT_FALSE(device.IsPlaying(hum));
    EXPECT_TRUE(device.IsPlaying(copy));
    // The copy keeps the sound loaded after the original is gone.
    device.Unload(hum);
    EXPECT_TRUE(device.IsPlaying(copy));
    device.Halt(copy);
    EXPECT_FALSE(device.IsPlaying(copy));
    EXPECT_FALSE(device.IsPlaying(hum));
    EXPECT_EQ(device.Load("Sound\\Nothing.wav"), platform::kNoSample);
    EXPECT_FALSE(device.LastError().empty());
}

TEST_F(MixerAudioDeviceTest, EveryTrackTheScreensPlayIsMusic) {
    platform::MixerAudioDevice device;
    // The manager is declared after the device it uses, so it is destroyed first.
    SoundManager sound(device);
    sound.StartSound(true);
    ASSERT_TRUE(sound.HasMusic());
    for (int track : {2, 3, 4, 5, 12}) {
        EXPECT_TRUE(sound.PlayCDTrack(track)) << track;
    }
    // A track outside the list is refused, so the successes above are not just a constant answer.
    EXPECT_FALSE(sound.PlayCDTrack(6));
    sound.ShutdownSound();
}

TEST_F(MixerAudioDeviceTest, EverySoundPlaysThroughTheCacheWithinItsBudget) {
    platform::MixerAudioDevice device;
    SoundManager sound(device);
    sound.StartSound(false);
    ASSERT_TRUE(sound.HasDigitalSound());
    for (const SoundFile& file : SoundFiles()) {
        EXPECT_TRUE(sound.PlaySound(file.id, false)) << file.id;
        // The size is checked after each sound, while the cache fills, so a passing excess would
        // show too.
        EXPECT_LE(sound.Cache().Bytes(), SoundCache::kBudget);
        sound.StopAllSounds();
    }
    sound.ShutdownSound();
}

}  // namespace
