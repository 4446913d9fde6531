// One colour of a 256-colour screen palette, with the flags the display keeps for it.
#pragma once

#include <array>
#include <cstdint>

struct PaletteEntry {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t flags = 0;
};

using PaletteEntries = std::array<PaletteEntry, 256>;

// Entries 1 to 254 are reserved and never collapsed with the system's colours; the two ends,
// black and white, carry no flags.
constexpr uint8_t kPaletteEntryFlags = 5;
constexpr uint8_t PaletteFlagsFor(int index) {
    return index == 0 || index == 255 ? 0 : kPaletteEntryFlags;
}
