// The game window's player feedback: a game event's sound goes to the sound manager, its movie
// to the movie player, which shows it on the window's screen with the movie's sound.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DisplayFixture.h"
#include "platform/AudioDevice.h"
#include "platform/MovieDecoder.h"
#include "platform/MovieEvents.h"
#include "platform/null/NullAudioDevice.h"
#include "platform/null/NullServices.h"
#include "shell/DisplayMovieScreen.h"
#include "draw/MovieScreen.h"
#include "shell/ShellFeedback.h"
#include "draw/SoundManager.h"

namespace {

// Two 4 x 2 frames of index 1 in a palette where index 1 is pure red, with a second of sound.
class TinyMovie : public platform::MovieDecoder {
public:
    bool Open(const std::string& name, platform::MovieSound* sound) override {
        if (name != "Movie\\First Contact.smk") return false;
        if (sound) sound->Begin(22050, 2);
        return true;
    }
    int Width() const override { return 4; }
    int Height() const override { return 2; }
    bool ReadFrame(platform::MovieFrame& frame) override {
        if (next_ == 2) return false;
        frame.pixels.assign(8, 1);
        frame.palette.fill(0);
        frame.palette[3] = 255;
        frame.newPalette = next_ == 0;
        frame.timeMs = static_cast<uint32_t>(next_ * 66);
        ++next_;
        return true;
    }

private:
    int next_ = 0;
};

// No input: the movie plays to its end; waiting moves the null clock on.
class QuietEvents : public platform::MovieEvents {
public:
    void FlushInput() override {}
    platform::MovieInput TakeInput() override { return platform::MovieInput::None; }
    void Wait(uint32_t ms) override { platform::InstalledNullServices()->Advance(ms); }
};

class ShellFeedbackTest : public DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        platform::InstallServices(nullptr);
        platform::InstalledNullServices()->ClearOutput();
        auto device = std::make_unique<platform::NullAudioDevice>();
        device_ = device.get();
        device_->AddFile("Sound\\Buttons\\Clicks\\Btnin.wav", 1000);
        platform::InstallAudio(std::move(device));
        ResetSoundManager();
        StartSound(true);
    }
    void TearDown() override {
        InstallMovieOutput(nullptr, nullptr);
        platform::InstallMovieDecoderFactory(nullptr);
        ResetSoundManager();
        platform::InstallAudio(nullptr);
        DisplayFixture::TearDown();
    }

    platform::NullAudioDevice* device_ = nullptr;
    ShellFeedback feedback_;
};

TEST_F(ShellFeedbackTest, SoundOfAGameEventPlaysOnceThroughTheSoundManager) {
    feedback_.PlaySound(11000);
    feedback_.PlaySound(11000);
    EXPECT_EQ(device_->PlayingCount("Sound\\Buttons\\Clicks\\Btnin.wav"), 2) << "a copy while the first plays";
    for (const auto& [handle, sample] : device_->Samples()) EXPECT_EQ(sample.loops, 1) << handle;
    device_->FinishOnce();
    EXPECT_EQ(device_->PlayingCount("Sound\\Buttons\\Clicks\\Btnin.wav"), 0);
    // An id without a file plays nothing.
    feedback_.PlaySound(100);
    EXPECT_EQ(device_->Samples().size(), 2u);
}

TEST_F(ShellFeedbackTest, MovieOfAGameEventPlaysOnTheWindowWithItsSound) {
    DisplayMovieScreen screen;
    QuietEvents events;
    InstallMovieOutput(&screen, &events);
    int opened = 0;
    platform::InstallMovieDecoderFactory([&opened] {
        ++opened;
        return std::make_unique<TinyMovie>();
    });

    feedback_.PlayMovie("Movie\\First Contact.smk");
    EXPECT_EQ(opened, 1);
    // The movie's colours reached the screen with its first frame, and its sound the output.
    const auto& history = presenter_->ColourHistory();
    EXPECT_TRUE(std::any_of(history.begin(), history.end(), [](const platform::ScreenColours& colours) {
        return colours[1].red == 255 && colours[1].green == 0 && colours[1].blue == 0;
    }));
    EXPECT_EQ(device_->GetNullMovieSound().Rate(), 22050);
    EXPECT_GE(device_->GetNullMovieSound().Ended(), 1);
    EXPECT_EQ(platform::InstalledNullServices()->DebugText(), "Move start.\nMove stop.\n");
    // Black after its last frame.
    EXPECT_EQ(GetPrimary().GetPixel(318, 239), 0);

    // A movie the decoder cannot open is skipped without a trace on the screen.
    const int shows = presenter_->GetShowCount();
    feedback_.PlayMovie("Movie\\Missing.smk");
    EXPECT_EQ(presenter_->GetShowCount(), shows);
}

TEST_F(ShellFeedbackTest, WithoutTheWindowsMovieOutputNoMovieOpens) {
    int opened = 0;
    platform::InstallMovieDecoderFactory([&opened] {
        ++opened;
        return std::make_unique<TinyMovie>();
    });
    const int shows = presenter_->GetShowCount();
    feedback_.PlayMovie("Movie\\First Contact.smk");
    EXPECT_EQ(presenter_->GetShowCount(), shows);
    EXPECT_EQ(device_->GetNullMovieSound().Rate(), 0);
}

}  // namespace
