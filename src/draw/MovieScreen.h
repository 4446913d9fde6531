// What the movie player needs of the game's window: a screen to clear, a palette to set, frames
// to copy onto the screen, and the current screen drawn again after the movie.
#pragma once

#include <array>
#include <cstdint>

namespace platform {
class MovieEvents;
}

class MovieScreen {
public:
    virtual ~MovieScreen() = default;

    // The whole screen black (index 0), shown at once.
    virtual void ClearScreen() = 0;
    // Red, green and blue of each of the 256 indices; shown with the next frame.
    virtual void SetMoviePalette(const std::array<uint8_t, 768>& palette) = 0;
    // Copies `width` x `height` indices, rows `pitch` apart, to the screen at (x, y), which
    // lies wholly inside 640 x 480, and shows them.
    virtual void ShowMovieFrame(const uint8_t* pixels, int pitch, int width, int height, int x,
                                int y) = 0;
    // Fades to one of the look palettes (movies that ask to restore the palette).
    virtual void FadeToLookPalette(int look) = 0;
    // When a screen is open: its window's palette again and the whole window redrawn.
    virtual void RedrawCurrentScreen() = 0;
};

// The window's screen and event queue for movies; until installed, movies are skipped.
// Neither is owned.
void InstallMovieOutput(MovieScreen* screen, platform::MovieEvents* events);
MovieScreen* GetMovieScreen();
platform::MovieEvents* GetMovieEvents();
