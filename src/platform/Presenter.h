// Puts the game's 8-bit screen on the display: the pixels go through the 256 current colours.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

// A borrowed 8-bit picture: one byte per pixel, rows pitch bytes apart.
struct ScreenPixels {
    const uint8_t* pixels = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t pitch = 0;
};

// Right and bottom exclusive.
struct ScreenArea {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

struct ScreenColour {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
};
using ScreenColours = std::array<ScreenColour, 256>;

// One frame of the game's cursor for a display that draws the pointer itself: 8-bit pixels
// through the current colours, kCursorTransparent where nothing is drawn.
constexpr uint8_t kCursorTransparent = 1;
struct CursorImage {
    const uint8_t* pixels = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t pitch = 0;
    int32_t hotX = 0;
    int32_t hotY = 0;
    // Names the frame (cursor id and frame), so a presenter can keep what it made of it.
    uint64_t key = 0;
};

// The sdl form draws into the game window; the null form records what it was given.
class Presenter {
public:
    virtual ~Presenter() = default;

    // Prepares to show a screen of this size; false when the display cannot take it.
    virtual bool Open(int32_t width, int32_t height) = 0;
    // The colours of the indices from now on. Colours already shown change only when their
    // area is updated again, so the caller updates the whole screen after a change.
    virtual void SetColours(const ScreenColours& colours) = 0;
    // Takes an area of the screen into what the next Show puts on the display. The area lies
    // inside the screen and the screen has the size given to Open.
    virtual void Update(const ScreenPixels& screen, const ScreenArea& area) = 0;
    // Puts every update since the last Show on the display.
    virtual void Show() = 0;
    // Waits for the display's next refresh, where it has one.
    virtual void WaitForVerticalBlank() = 0;
    // Shows the frame as the display's own pointer; false when the display has none, and the
    // caller then draws the cursor into the screen.
    virtual bool SetCursorImage(const CursorImage&) { return false; }
    // Full screen or a window, changed while running; false when it cannot be changed.
    virtual bool SetFullScreen(bool) { return false; }
    virtual bool IsFullScreen() const { return false; }
    // The screen stretched smoothly over the display instead of scaled by the largest whole
    // factor, changed while running; false when the display has no choice.
    virtual bool SetSmoothScaling(bool) { return false; }
    virtual bool IsSmoothScaling() const { return false; }
};

}  // namespace platform
