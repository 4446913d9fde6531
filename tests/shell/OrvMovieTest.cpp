// The movie player's rules on a scripted decoder, screen and event queue, with the null clock.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/Message.h"
#include "game/FakeNetworkLink.h"
#include "game/PlayerFeedback.h"
#include "platform/MovieDecoder.h"
#include "platform/MovieEvents.h"
#include "platform/null/NullMovieSound.h"
#include "platform/null/NullServices.h"
#include "draw/MovieScreen.h"
#include "draw/OrvMovie.h"
#include "support/RecordingFeedback.h"

namespace {

// The fakes share this clock, so a frame's time, an event's time and a wait can be compared
// directly. It is dereferenced unchecked: the null services must be installed.
platform::NullServices& Clock() { return *platform::InstalledNullServices(); }

// Frame i is filled with index i and due at i / fps; the palette changes at `paletteChange`.
class ScriptedDecoder : public platform::MovieDecoder {
public:
    // The default of -1 matches no frame number, so the palette then comes with frame 0 alone.
    ScriptedDecoder(int width, int height, int frames, int fps, int paletteChange = -1)
        : width_(width), height_(height), frames_(frames), fps_(fps), paletteChange_(paletteChange) {}

    // Any other name is refused, which is how a test gets a movie that does not open. The sound
    // may be null, for a movie played silently.
    bool Open(const std::string& name, platform::MovieSound* sound) override {
        if (name != "Movie\\Orv2.Smk") return false;
        if (sound) sound->Begin(22050, 1);
        return true;
    }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    // Returning false after the last frame is the end of the movie. Times are computed from the
    // frame number, not summed, so rounding does not build up: frame 3 at 10 fps is due at 300 ms.
    bool ReadFrame(platform::MovieFrame& frame) override {
        if (next_ >= frames_) return false;
        frame.pixels.assign(static_cast<size_t>(width_) * height_, static_cast<uint8_t>(next_));
        frame.newPalette = next_ == 0 || next_ == paletteChange_;
        // The palette is filled for each frame, changed or not, so the player has to go by
        // newPalette.
        frame.palette.fill(static_cast<uint8_t>(next_ == 0 ? 10 : 20));
        frame.timeMs = static_cast<uint32_t>(next_ * 1000 / fps_);
        ++next_;
        return true;
    }

private:
    int width_, height_, frames_, fps_, paletteChange_;
    int next_ = 0;
};

struct ShownFrame {
    uint8_t firstPixel;
    int pitch, width, height, x, y;
    uint32_t atMs;
};

// One list keeps the calls in order, the other the details of each frame, so tests can check
// sequence and geometry separately.
class RecordingScreen : public MovieScreen {
public:
    void ClearScreen() override { calls.push_back("clear"); }
    void SetMoviePalette(const std::array<uint8_t, 768>& palette) override {
        // The scripted palettes hold one value throughout, so the first byte identifies them.
        calls.push_back("palette " + std::to_string(palette[0]));
    }
    // The pitch is the length of a row in the source and may exceed the width shown, as when 640
    // columns are cut from rows of 800. Only the first and last pixel are copied, and the pointer
    // is not kept.
    void ShowMovieFrame(const uint8_t* pixels, int pitch, int width, int height, int x,
                        int y) override {
        calls.push_back("frame");
        frames.push_back({pixels[0], pitch, width, height, x, y, Clock().Milliseconds()});
        // The last pixel of the shown block must be readable.
        lastPixel = pixels[static_cast<size_t>(height - 1) * pitch + width - 1];
    }
    void FadeToLookPalette(int look) override { calls.push_back("fade " + std::to_string(look)); }
    void RedrawCurrentScreen() override { calls.push_back("redraw"); }

    std::vector<std::string> calls;
    std::vector<ShownFrame> frames;
    uint8_t lastPixel = 0;
};

// Events become pending at their time on the null clock; waiting advances the clock.
class ScriptedEvents : public platform::MovieEvents {
public:
    struct Pending {
        // This is a time on the clock, not a delay. Events must be listed in order of time,
        // because TakeInput looks at the front alone.
        uint32_t atMs;
        platform::MovieInput input;
    };
    explicit ScriptedEvents(std::vector<Pending> script) : queue_(script.begin(), script.end()) {}

    // Removes what is due by now and keeps later events. Quit survives even when due, so that
    // closing the window is not lost.
    void FlushInput() override {
        std::erase_if(queue_, [](const Pending& event) {
            return event.atMs <= Clock().Milliseconds() && event.input != platform::MovieInput::Quit;
        });
    }
    // Hands out one due event at a time. Quit is reported but stays at the front, so later calls
    // return it again and nothing behind it is reached.
    platform::MovieInput TakeInput() override {
        if (queue_.empty() || queue_.front().atMs > Clock().Milliseconds()) {
            return platform::MovieInput::None;
        }
        platform::MovieInput input = queue_.front().input;
        if (input != platform::MovieInput::Quit) queue_.pop_front();
        return input;
    }
    // Moves the clock instead of sleeping, so a movie plays without real delay and its events fall
    // due as the player waits.
    void Wait(uint32_t ms) override {
        ASSERT_GT(ms, 0u) << "a wait of nothing spins";
        Clock().Advance(ms);
    }
    size_t Left() const { return queue_.size(); }

private:
    std::deque<Pending> queue_;
};

class OrvMovieTest : public testing::Test {
protected:
    // The null services are shared by the tests, so messages and debug text from an earlier one
    // are dropped here.
    OrvMovieTest() {
        Clock().SetMilliseconds(5000);
        Clock().ClearOutput();
    }
    RecordingScreen screen_;
    platform::NullMovieSound sound_;
};

TEST_F(OrvMovieTest, SmallMovieIsCentredOnBlackAndPacedByItsFrameRate) {
    ScriptedEvents events({});
    {
        // The scope ends the movie before the checks, so whatever its destructor does is on record
        // too.
        OrvMovie movie("Movie\\Orv2.Smk", std::make_unique<ScriptedDecoder>(320, 200, 5, 10, 3),
                       &screen_, &events, &sound_);
        ASSERT_TRUE(movie.IsOpened());
        movie.Play(false);
    }
    ASSERT_EQ(screen_.frames.size(), 5u);
    for (size_t i = 0; i < screen_.frames.size(); ++i) {
        const ShownFrame& frame = screen_.frames[i];
        EXPECT_EQ(frame.firstPixel, i);
        // Centred on 640 x 480: (640 - 320) / 2 = 160 across and (480 - 200) / 2 = 140 down.
        EXPECT_EQ(frame.x, 160);
        EXPECT_EQ(frame.y, 140);
        EXPECT_EQ(frame.width, 320);
        EXPECT_EQ(frame.height, 200);
        // Frame i is due i * 100 ms after the start at 5000. Frame 3, for example, may appear from
        // 5300 up to 5329.
        EXPECT_GE(frame.atMs - 5000, i * 100) << "frame " << i << " shown early";
        EXPECT_LT(frame.atMs - 5000, i * 100 + 30) << "frame " << i << " shown late";
    }
    // The second palette must come directly before frame 3, the fourth shown. Set later, that
    // frame would appear in the old colours.
    std::vector<std::string> expected = {"clear",   "palette 10", "frame", "frame",  "frame",
                                         "palette 20", "frame",   "frame", "clear", "redraw"};
    EXPECT_EQ(screen_.calls, expected);
    EXPECT_GE(sound_.Ended(), 1) << "the movie's sound stops with it";
    EXPECT_EQ(Clock().DebugText(), "Move start.\nMove stop.\n");
}

TEST_F(OrvMovieTest, KeysAndButtonsEndTheMovieButMovesAndEarlierKeysDoNot) {
    using platform::MovieInput;
    struct InputCase {
        const char* what;
        std::vector<ScriptedEvents::Pending> script;  // times after the start
        size_t framesShown;
        size_t leftQueued;
    };
    // Frames fall due at 0, 100, 200, 300 and 400 ms. Input at 150 therefore ends the movie after
    // frames 0 and 1, and input at 250 after three. Input waiting at time 0 is discarded, so all
    // five are shown.
    const InputCase cases[] = {
        {"a key", {{150, MovieInput::Key}}, 2, 0},
        {"a mouse button", {{150, MovieInput::Button}}, 2, 0},
        {"a mouse move", {{150, MovieInput::Ignored}}, 5, 0},
        {"keys and clicks queued before the start",
         {{0, MovieInput::Key}, {0, MovieInput::Button}, {0, MovieInput::Key}}, 5, 0},
        {"a move, then a key", {{50, MovieInput::Ignored}, {250, MovieInput::Key}}, 3, 0},
        {"closing the window, which stays queued for the main loop", {{150, MovieInput::Quit}}, 2,
         1},
    };
    for (const InputCase& test : cases) {
        SCOPED_TRACE(test.what);
        // The movie before has moved the clock on, so each case starts again at 5000.
        Clock().SetMilliseconds(5000);
        std::vector<ScriptedEvents::Pending> script = test.script;
        // Turns times counted from the start into clock times: 150 becomes 5150.
        for (ScriptedEvents::Pending& event : script) event.atMs += 5000;
        ScriptedEvents events(script);
        RecordingScreen screen;
        OrvMovie movie("Movie\\Orv2.Smk", std::make_unique<ScriptedDecoder>(320, 200, 5, 10),
                       &screen, &events, nullptr);
        movie.Play(false);
        EXPECT_EQ(screen.frames.size(), test.framesShown);
        EXPECT_EQ(events.Left(), test.leftQueued);
        // Guards the back() below, which is undefined on an empty vector.
        ASSERT_GE(screen.calls.size(), 2u);
        EXPECT_EQ(screen.calls.back(), "redraw") << "the screen is drawn again however it ends";
    }
}

TEST_F(OrvMovieTest, MissingMovieIsSkippedSilently) {
    // This key is due at once, so a Play that flushed or read input would remove it.
    ScriptedEvents events({{0, platform::MovieInput::Key}});
    OrvMovie movie("Movie\\Nothing.smk", std::make_unique<ScriptedDecoder>(320, 200, 5, 10),
                   &screen_, &events, &sound_);
    EXPECT_FALSE(movie.IsOpened());
    movie.Play(false);
    EXPECT_TRUE(screen_.calls.empty());
    EXPECT_EQ(events.Left(), 1u) << "no input taken";
    EXPECT_TRUE(Clock().Messages().empty());
    EXPECT_EQ(Clock().DebugText(), "Move start.\n");
}

// A movie file that is there but does not open is damaged, and the player is told; a program
// that plays no movies skips it without a word, as it skips every movie.
TEST_F(OrvMovieTest, ADamagedMovieSaysItCannotPlay) {
    // Open is inherited and refuses the name used below in both rounds, so CanDecode is the one
    // difference between them.
    struct RefusingDecoder : ScriptedDecoder {
        explicit RefusingDecoder(bool decodes) : ScriptedDecoder(320, 200, 5, 10), decodes_(decodes) {}
        bool CanDecode() const override { return decodes_; }
        bool decodes_;
    };
    std::filesystem::create_directories("Movie");
    // The scripted decoder never reads this file. Its presence is what sets this case apart from
    // the missing movie, which brings no message.
    std::ofstream("Movie/Broken.smk", std::ios::binary) << "not a movie";
    for (const bool decodes : {true, false}) {
        SCOPED_TRACE(decodes ? "a decoder" : "no decoder");
        // The first round leaves a message that would otherwise fail the second round's check for
        // none.
        Clock().ClearOutput();
        ScriptedEvents events({});
        OrvMovie movie("Movie\\Broken.smk", std::make_unique<RefusingDecoder>(decodes), &screen_, &events, &sound_);
        EXPECT_FALSE(movie.IsOpened());
        movie.Play(false);
        EXPECT_TRUE(screen_.calls.empty());
        if (decodes) {
            ASSERT_EQ(Clock().Messages().size(), 1u);
            EXPECT_EQ(Clock().Messages()[0].text, OrvMovie::kFailureText);
        } else {
            EXPECT_TRUE(Clock().Messages().empty());
        }
    }
    std::filesystem::remove_all("Movie");
}

TEST_F(OrvMovieTest, WithoutAWindowEveryMovieIsSkipped) {
    // The movie below is given no screen or events of its own, and with null installed there are
    // none to fall back on. Play must still return.
    InstallMovieOutput(nullptr, nullptr);
    OrvMovie movie("Movie\\Orv2.Smk");
    EXPECT_FALSE(movie.IsOpened());
    movie.Play(false);
}

TEST_F(OrvMovieTest, MovieWithoutAPictureSizeSaysItCannotStart) {
    ScriptedEvents events({});
    // The decoder opens the movie, but a width of 0 makes the player treat it as not opened. One
    // message is expected in total, so Play must not add a second.
    OrvMovie movie("Movie\\Orv2.Smk", std::make_unique<ScriptedDecoder>(0, 200, 5, 10), &screen_,
                   &events, &sound_);
    EXPECT_FALSE(movie.IsOpened());
    movie.Play(false);
    EXPECT_TRUE(screen_.calls.empty());
    ASSERT_EQ(Clock().Messages().size(), 1u);
    EXPECT_EQ(Clock().Messages()[0].text, OrvMovie::kFailureText);
    EXPECT_EQ(Clock().Messages()[0].caption, "Error");
}

// The other machines of a network game wait for this one's steps while its movie plays: every
// pass of the movie turns the network, never more than 20 ms apart, two movies back to back too.
TEST_F(OrvMovieTest, AMovieKeepsTheNetworkOfANetworkGameTurning) {
    FakeNetworkLink link;
    ScriptedEvents events({});
    for (int played = 0; played < 2; ++played) {
        // At 10 fps the last of 50 frames is due at 4900 ms, so two movies span at least 9800 ms.
        OrvMovie movie("Movie\\Orv2.Smk", std::make_unique<ScriptedDecoder>(320, 200, 50, 10), &screen_, &events,
                       nullptr);
        movie.Play(false);
    }
    ASSERT_GE(link.turned.size(), 2u);
    // The first turn comes before any wait, while the clock still stands at its start.
    EXPECT_EQ(link.turned.front(), 5000u);
    EXPECT_GE(link.turned.back() - link.turned.front(), 9800u) << "both movies played";
    // The list runs across both movies, so the gap between the end of one and the start of the
    // next is held to 20 ms as well.
    for (size_t i = 1; i < link.turned.size(); ++i) {
        EXPECT_LE(link.turned[i] - link.turned[i - 1], 20u) << "pass " << i;
    }

    // A single machine's movie turns nothing.
    link.networkGame = false;
    // Drops the turns of the two movies above, so anything found at the end belongs to the third.
    link.turned.clear();
    OrvMovie alone("Movie\\Orv2.Smk", std::make_unique<ScriptedDecoder>(320, 200, 5, 10), &screen_, &events,
                   nullptr);
    alone.Play(false);
    EXPECT_TRUE(link.turned.empty());
}

// In a network game a movie that cannot start says so on the message bar, not in a desktop box.
TEST_F(OrvMovieTest, InANetworkGameAMovieThatCannotStartSaysSoOnTheMessageBar) {
    FakeNetworkLink link;
    testworld::RecordingFeedback feedback;
    SetPlayerFeedback(&feedback);
    ScriptedEvents events({});
    OrvMovie movie("Movie\\Orv2.Smk", std::make_unique<ScriptedDecoder>(0, 200, 5, 10), &screen_, &events,
                   &sound_);
    // Play is not called in this test: the message comes from the constructor.
    EXPECT_FALSE(movie.IsOpened());
    EXPECT_TRUE(Clock().Messages().empty());
    ASSERT_EQ(feedback.messages.size(), 1u);
    EXPECT_EQ(feedback.messages[0]->GetText().Chars(), OrvMovie::kFailureText);
    // The feedback object is local, so the pointer to it must be gone before it is destroyed.
    SetPlayerFeedback(nullptr);
}

TEST_F(OrvMovieTest, MovieLargerThanTheScreenShowsItsMiddle) {
    ScriptedEvents events({});
    OrvMovie movie("Movie\\Orv2.Smk", std::make_unique<ScriptedDecoder>(800, 600, 2, 10), &screen_,
                   &events, nullptr);
    movie.Play(true);
    ASSERT_EQ(screen_.frames.size(), 2u);
    const ShownFrame& frame = screen_.frames[0];
    EXPECT_EQ(frame.x, 0);
    EXPECT_EQ(frame.y, 0);
    EXPECT_EQ(frame.width, 640);
    EXPECT_EQ(frame.height, 480);
    // The pitch stays that of the decoded picture although 640 columns are shown. With 640 here
    // each row would start 160 pixels too early and the picture would slant.
    EXPECT_EQ(frame.pitch, 800);
    // Play(true) fades to look 1 just before the final redraw, where Play(false) clears the screen
    // instead.
    EXPECT_EQ(screen_.calls[screen_.calls.size() - 2], "fade 1");
}

}  // namespace
