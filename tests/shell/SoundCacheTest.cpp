// The sample cache over the silent output: duplicates, recency, the byte budget and missing ids.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Report.h"
#include "platform/null/NullAudioDevice.h"
#include "platform/null/NullServices.h"
#include "draw/SoundFiles.h"
#include "draw/SoundManager.h"

namespace {

// Play runs a sample once and Loop repeats it until stopped. Finish lets the samples playing once
// come to their end, which makes them idle, while loops go on.
enum class Do { Play, Loop, Finish, Stop };

// Finish acts on the whole output and ignores the sound id.
struct Step {
    Do action;
    int32_t soundId = 0;
};

// One script of steps and the state expected after the last of them. For example, with a budget of
// 300, sounds 11000, 12000 and 13000 fill the cache; after Finish all are idle, so 14000 pushes
// out 11000, the oldest. Had 11000 been looping, it would stay and 12000 would go instead.
struct CacheCase {
    const char* name;
    int64_t budget;
    std::vector<Step> steps;
    // Result of the last Play or Loop step; a Finish or Stop after it does not change this.
    bool lastPlayStarted;
    std::vector<int32_t> cachedIds;  // oldest first
    // Counts samples, not ids: two copies of one sound count as two.
    int playingCount;
    // Null means that the output is not checked, not that it must be empty.
    const char* debugText;  // expected in the debugger output, or null
};

// Every sound file is 100 bytes, so a budget of 300 holds three samples.
const std::vector<CacheCase> kCases = {
    {"a second play while the first plays makes a second entry", 1000,
     {{Do::Play, 11000}, {Do::Play, 11000}}, true, {11000, 11000}, 2, nullptr},
    {"an idle sample played again moves to the newest end without loading", 1000,
     {{Do::Play, 11000}, {Do::Play, 12000}, {Do::Finish}, {Do::Play, 11000}}, true,
     {12000, 11000}, 1, nullptr},
    {"a full cache unloads the oldest idle sample first", 300,
     {{Do::Play, 11000}, {Do::Play, 12000}, {Do::Play, 13000}, {Do::Finish}, {Do::Play, 14000}},
     true, {12000, 13000, 14000}, 1, "Released 100 bytes in SoundManager\n"},
    {"a playing sample is never unloaded; the idle one behind it goes", 300,
     {{Do::Loop, 11000}, {Do::Play, 12000}, {Do::Play, 13000}, {Do::Finish}, {Do::Play, 14000}},
     true, {11000, 13000, 14000}, 2, nullptr},
    {"a budget full of playing samples refuses a new sound", 300,
     {{Do::Loop, 11000}, {Do::Loop, 12000}, {Do::Loop, 13000}, {Do::Play, 14000}}, false,
     {11000, 12000, 13000}, 3, "Released 0 bytes in SoundManager\n"},
    {"a copy of a playing sample keeps to the budget too", 200,
     {{Do::Loop, 11000}, {Do::Loop, 12000}, {Do::Play, 12000}}, false, {11000, 12000}, 2,
     nullptr},
    {"a copy makes room by unloading an idle sample", 200,
     {{Do::Play, 11000}, {Do::Loop, 12000}, {Do::Finish}, {Do::Play, 12000}}, true,
     {12000, 12000}, 2, nullptr},
    {"an id outside the table plays nothing and says so", 1000, {{Do::Play, 100}}, false, {}, 0,
     "Can't find soundid 100\n"},
    {"stopping an id halts every copy of it", 1000,
     {{Do::Loop, 45100}, {Do::Loop, 45100}, {Do::Loop, 45200}, {Do::Stop, 45100}}, true,
     {45100, 45100, 45200}, 1, nullptr},
};

class SoundCacheTest : public testing::TestWithParam<CacheCase> {};

TEST_P(SoundCacheTest, FollowsTheCacheRules) {
    const CacheCase& test = GetParam();
    SCOPED_TRACE(test.name);
    platform::InstalledNullServices()->ClearOutput();
    platform::NullAudioDevice device;
    // Some ids share a file, so the same path can be added more than once.
    for (const SoundFile& file : SoundFiles()) {
        device.AddFile(std::string(file.folder) + file.file, 100);
    }
    ASSERT_TRUE(device.Start(22050, 16, 2));
    // Declared after the device, so the cache is destroyed first.
    SoundCache cache(device, test.budget);

    bool lastStarted = false;
    for (const Step& step : test.steps) {
        switch (step.action) {
            case Do::Play:
            case Do::Loop: {
                // The cache only finds or loads the sample; starting it is up to the caller. It
                // decides by what is playing, so a sample must be started before the next step for
                // that step to see it as busy.
                platform::SampleHandle sample = cache.GetCachedSample(step.soundId);
                // Without a sample nothing is played, and the step counts as not started. In the
                // play call 0 means loop without end and 1 means once.
                lastStarted = sample != platform::kNoSample &&
                              device.Play(sample, step.action == Do::Loop ? 0 : 1);
                break;
            }
            case Do::Finish: device.FinishOnce(); break;
            case Do::Stop: cache.StopSound(step.soundId); break;
        }
    }

    EXPECT_EQ(lastStarted, test.lastPlayStarted);
    std::vector<int32_t> ids;
    int64_t bytes = 0;
    for (const SoundCache::Entry& entry : cache.Entries()) {
        ids.push_back(entry.soundId);
        bytes += entry.bytes;
        EXPECT_TRUE(device.Samples().contains(entry.sample)) << "entry of an unloaded sample";
    }
    EXPECT_EQ(ids, test.cachedIds);
    // The running total must match the sum over the entries, or the budget would be held against a
    // wrong figure.
    EXPECT_EQ(cache.Bytes(), bytes);
    EXPECT_LE(cache.Bytes(), test.budget);
    // The output holds exactly the cached samples: nothing leaks, nothing is shared.
    EXPECT_EQ(device.Samples().size(), cache.Entries().size());
    int playing = 0;
    for (const auto& [handle, sample] : device.Samples()) playing += sample.playing ? 1 : 0;
    EXPECT_EQ(playing, test.playingCount);
    if (test.debugText) {
        // Searches for the text within the output, since other messages may stand around it.
        EXPECT_NE(platform::InstalledNullServices()->DebugText().find(test.debugText),
                  std::string::npos)
            << platform::InstalledNullServices()->DebugText();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SoundCacheTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<CacheCase>& param) {
                             // Test names may hold only letters, digits and underscores, so cases
                             // are numbered here and the readable name goes into the trace.
                             return "Case" + std::to_string(param.index);
                         });

// No copy is playing when the sound is asked for again, so the one cached entry serves all five
// requests. A playing copy would have called for a second entry.
TEST(SoundCache, RepeatedSoundLoadsItsFileOnce) {
    platform::NullAudioDevice device;
    device.AddFile("Sound\\Buttons\\Clicks\\Btnin.wav", 100);
    ASSERT_TRUE(device.Start(22050, 16, 2));
    SoundCache cache(device);
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(cache.GetCachedSample(11000), platform::kNoSample);
        device.FinishOnce();
    }
    EXPECT_EQ(device.LoadCount(), 1);
}

// The file is known to the output but its loading fails: the caller gets no sample, no bytes are
// charged to the budget, and the output's message reaches the debug text.
TEST(SoundCache, UnreadableFileIsRefusedWithTheOutputsError) {
    platform::InstalledNullServices()->ClearOutput();
    platform::NullAudioDevice device;
    device.AddFile("Sound\\Misc\\Chngwin.wav", 100);
    device.SetLoadFails("Sound\\Misc\\Chngwin.wav");
    ASSERT_TRUE(device.Start(22050, 16, 2));
    SoundCache cache(device);
    EXPECT_EQ(cache.GetCachedSample(12000), platform::kNoSample);
    EXPECT_EQ(cache.Bytes(), 0);
    EXPECT_NE(platform::InstalledNullServices()->DebugText().find("Cannot read Sound\\Misc\\Chngwin.wav"),
              std::string::npos);
}

TEST(SoundFiles, TableIsSortedAndNamesOneFilePerIdWithSharedFilesSpelledAlike) {
    std::vector<std::string> paths;
    int32_t previous = 0;
    for (const SoundFile& file : SoundFiles()) {
        // Strictly ascending, so a duplicate id fails as well; starting from 0 also demands that
        // ids are positive.
        EXPECT_LT(previous, file.id) << "lookup needs ascending ids";
        previous = file.id;
        EXPECT_EQ(SoundFileName(file.id), std::string(file.folder) + file.file);
        paths.push_back(SoundFileName(file.id));
    }
    EXPECT_EQ(paths.size(), 141u);
    // std::unique drops only neighbouring duplicates, so the paths must be sorted first. 141 ids
    // name 137 different files; a shared file spelled in two ways would count twice and raise that
    // number.
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(std::unique(paths.begin(), paths.end()) - paths.begin(), 137);
    EXPECT_EQ(SoundFileName(100), "");
    EXPECT_EQ(SoundFileName(33800), "");
}

}  // namespace
