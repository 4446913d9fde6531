// A palette resource ('CPLT'): 256 colours, kept as the entries the screen palette takes.
#include "foundation/Gxpal.h"

#include "foundation/FormatException.h"
#include "foundation/Pcx.h"
#include "foundation/Report.h"
#include "foundation/Stream.h"

// Keeps 256 colours whose flags depend only on their index. A stream carries just red, green and
// blue, 768 bytes in all, so Read puts each colour in through SetColor, which works the flags out
// again.
Gxpal::Gxpal() {
    for (int i = 0; i < 256; ++i) {
        entries_[static_cast<size_t>(i)].flags = PaletteFlagsFor(i);
    }
}

Stream& Gxpal::Read(Stream& stream) {
    uint8_t bytes[256 * 3];
    try {
        // All the bytes arrive before the first entry changes, so short data leaves the old
        // palette whole.
        stream.ReadExact(bytes, sizeof bytes);
    } catch (const FormatException&) {
        throw FormatException("palette shorter than 256 colours");
    }
    for (int i = 0; i < 256; ++i) {
        SetColor(i, bytes[i * 3], bytes[i * 3 + 1], bytes[i * 3 + 2]);
    }
    return stream;
}

Stream& Gxpal::Write(Stream& stream) const {
    uint8_t bytes[256 * 3];
    for (int i = 0; i < 256; ++i) {
        const PaletteEntry& entry = entries_[static_cast<size_t>(i)];
        bytes[i * 3] = entry.red;
        bytes[i * 3 + 1] = entry.green;
        bytes[i * 3 + 2] = entry.blue;
    }
    stream.Write(bytes, sizeof bytes);
    return stream;
}

uint32_t Gxpal::GetColor(int index) const {
    ORV_ASSERT(index >= 0 && index < 256);
    // An index outside the palette gives 0, the same value as black.
    if (index < 0 || index >= 256) {
        return 0;
    }
    const PaletteEntry& entry = entries_[static_cast<size_t>(index)];
    // Red 1, green 2, blue 3 gives 1 + 512 + 196608 = 197121, or 0x030201.
    return static_cast<uint32_t>(entry.red) | static_cast<uint32_t>(entry.green) << 8 |
           static_cast<uint32_t>(entry.blue) << 16;
}

void Gxpal::SetColor(int index, uint8_t red, uint8_t green, uint8_t blue) {
    ORV_ASSERT(index >= 0 && index < 256);
    if (index < 0 || index >= 256) {
        return;
    }
    entries_[static_cast<size_t>(index)] = {red, green, blue, PaletteFlagsFor(index)};
}

bool Gxpal::LoadFromPcx(const std::string& path) {
    Pcx pcx;
    if (!pcx.Load(path)) {
        return false;
    }
    // The entries are taken whole, so their flags come from Pcx and not from SetColor.
    entries_ = pcx.GetPalette();
    return true;
}
