// The movie screen of the game window.
#include "shell/DisplayMovieScreen.h"

#include <cstring>

#include "foundation/Gxpal.h"
#include "foundation/PixelBuffer.h"
#include "foundation/Report.h"
#include "shell/Appl.h"
#include "draw/Display.h"
#include "draw/Offscreen.h"
#include "draw/OrvLook.h"
#include "draw/ScreenPalette.h"
#include "ui/Window.h"

// Puts movie frames straight into the primary surface and shows them. A palette from
// SetMoviePalette waits in pendingPalette_ until the next frame is copied, and the two closing
// calls drop one still waiting. In ClearScreen the leading :: is needed, as the bare name would
// call the member itself.
void DisplayMovieScreen::ClearScreen() {
    ::ClearScreen();
    MarkScreenChanged(ScreenRect);
    ShowScreen();
}

void DisplayMovieScreen::SetMoviePalette(const std::array<uint8_t, 768>& palette) {
    PaletteEntries entries{};
    for (int i = 0; i < 256; ++i) {
        const size_t at = static_cast<size_t>(i) * 3;
        // The bytes are packed in threes: entry 2 takes bytes 6, 7 and 8.
        entries[static_cast<size_t>(i)] = {palette[at], palette[at + 1], palette[at + 2], PaletteFlagsFor(i)};
    }
    pendingPalette_ = entries;
}

void DisplayMovieScreen::ShowMovieFrame(const uint8_t* pixels, int pitch, int width, int height, int x,
                                        int y) {
    const Rect area(x, y, x + width, y + height);
    Rect inside = area;
    inside.Intersect(ScreenRect);
    PixelBuffer primary = GetPrimary().GetSurface();
    // A frame partly off the screen is refused whole, not clipped; a waiting palette then stays
    // for the next frame.
    if (primary.base == nullptr || inside != area || width <= 0 || height <= 0) {
        ReportError("A movie frame does not fit the screen", "DisplayMovieScreen", __LINE__);
        return;
    }
    for (int row = 0; row < height; ++row) {
        // One byte per pixel: with pitch 640, x 5, y 10 and row 2 the copy starts at 12 * 640 + 5
        // = 7685.
        std::memcpy(primary.base + static_cast<size_t>(y + row) * primary.pitch + x,
                    pixels + static_cast<size_t>(row) * pitch, static_cast<size_t>(width));
    }
    if (pendingPalette_) {
        // A new palette shows the whole screen again, this frame with it.
        SetPaletteEntries(*pendingPalette_);
        pendingPalette_.reset();
        return;
    }
    MarkScreenChanged(area);
    ShowScreen();
}

void DisplayMovieScreen::FadeToLookPalette(int look) {
    pendingPalette_.reset();
    if (Gxpal* palette = OrvLook::GetLookPalette(look)) FadeToPalette(*palette);
}

void DisplayMovieScreen::RedrawCurrentScreen() {
    pendingPalette_.reset();
    Appl* application = Appl::GetApplication();
    Window* window = application != nullptr ? application->GetScreenWindow() : nullptr;
    if (window == nullptr) return;
    // The palette is restored before the redraw.
    window->ApplyPalette();
    window->Refresh();
}
