// Plays one movie centred on the 640 x 480 screen with its sound, holding the game until the
// movie ends or the player presses a key or a mouse button.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/MovieDecoder.h"

class MovieScreen;
namespace platform {
class MovieEvents;
class MovieSound;
}  // namespace platform

class OrvMovie {
public:
    static constexpr int kScreenWidth = 640;
    static constexpr int kScreenHeight = 480;
    static constexpr const char* kFailureText = "The movie could not be played: its file is damaged.";

    // Opens the movie at once on the installed decoder, window and sound; usable whether or not
    // that worked. A missing movie is skipped without a word; one that is there but does not
    // open, or has no picture size, is damaged, and the player is told (ShowFailure).
    explicit OrvMovie(const std::string& fileName);
    // The same on given parts (tests); none of them is owned but the decoder.
    OrvMovie(const std::string& fileName, std::unique_ptr<platform::MovieDecoder> decoder,
             MovieScreen* screen, platform::MovieEvents* events, platform::MovieSound* sound);
    OrvMovie(const OrvMovie&) = delete;
    OrvMovie& operator=(const OrvMovie&) = delete;
    virtual ~OrvMovie();

    // Shows the movie from its first frame. Afterwards the screen fades to look palette 1 with
    // restorePalette, else goes black, and the current screen is drawn again. A request to close
    // the window ends the movie and stays queued, so the program ends after it.
    void Play(bool restorePalette);

    bool IsOpened() const { return opened_; }

    // Who tells the player that a movie could not start: the application sets itself while it
    // runs, so the game says it on its own screen; empty, the old ways below are used.
    using FailureTeller = std::function<void(const std::string&)>;
    static void SetFailureTeller(FailureTeller teller);

private:
    bool Open(const std::string& fileName);
    bool CreateBuffer();
    // Tells the player a movie could not start: through the teller, else a desktop box, or in a
    // network game the message bar.
    static void ShowFailure();
    // Shows the frame that is due and reads the one after; true after the last frame.
    bool ShowNextFrame();

    std::unique_ptr<platform::MovieDecoder> decoder_;
    MovieScreen* screen_;
    platform::MovieEvents* events_;
    platform::MovieSound* sound_;
    platform::MovieFrame frame_;
    bool opened_ = false;
};
