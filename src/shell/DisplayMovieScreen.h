// The movie screen of the game window: movie frames go into the primary and are shown at once,
// in the movie's own palette; afterwards the open screen gets its palette and picture back.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "foundation/PaletteEntry.h"
#include "draw/MovieScreen.h"

class DisplayMovieScreen : public MovieScreen {
public:
    void ClearScreen() override;
    void SetMoviePalette(const std::array<uint8_t, 768>& palette) override;
    void ShowMovieFrame(const uint8_t* pixels, int pitch, int width, int height, int x,
                        int y) override;
    void FadeToLookPalette(int look) override;
    void RedrawCurrentScreen() override;

private:
    // Set with the frame it belongs to, so the old frame never shows in the new colours.
    std::optional<PaletteEntries> pendingPalette_;
};
