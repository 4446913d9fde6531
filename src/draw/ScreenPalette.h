// The 256 colours the screen shows, and the fades between palettes.
#pragma once

#include <cstdint>

#include "foundation/PaletteEntry.h"

class Gxpal;

// Makes these the screen's colours; the whole screen is shown again in them at once. Nothing
// happens while the display is not started.
void SetPaletteEntries(const PaletteEntries& entries);
void SetScreenPalette(const Gxpal& palette);
void SetBlackPalette();
void SetWhitePalette();
// The screen's colours now.
const PaletteEntries& GetScreenPalette();
// A screen colour as red | green << 8 | blue << 16; 0 for an index outside 0..255.
uint32_t GetPaletteColor(int index);
// Back to all black, without showing anything (the display was released).
void ResetScreenPalette();

// Each fade moves every colour component at most 5 toward its target in each of 52 steps, one
// step every 10 ms after the vertical blank, so it always ends on the target. It holds the
// caller for at least 520 ms; nothing happens while the display is not started.
void FadeToBlack();
void FadeToWhite();
void FadeToPalette(const Gxpal& target);
