// An 8-bit picture with its palette as a PNG file: screenshots and the pictures tests compare
// with. It writes indexed PNG and reads back only that kind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/PaletteEntry.h"
#include "foundation/PixelBuffer.h"

class PngFile {
public:
    static constexpr int32_t kMaxSide = 4096;

    PngFile() = default;
    // A copy of the pixels and the palette.
    PngFile(const PixelBuffer& pixels, const PaletteEntries& palette);

    // False when the file cannot be written.
    bool Write(const std::string& path) const;
    // Reads an 8-bit indexed, non-interlaced PNG (what Write makes). Anything else, a damaged
    // file (a wrong checksum in any chunk, more or less image data than the sides need, a pixel
    // past the palette) or a side over 4096 gives false and leaves this empty.
    bool Read(const std::string& path);
    bool Decode(const uint8_t* data, size_t size);

    int32_t GetWidth() const { return width_; }
    int32_t GetHeight() const { return height_; }
    // Width bytes per row, rows top to bottom.
    const std::vector<uint8_t>& GetPixels() const { return pixels_; }
    uint8_t GetPixel(int32_t x, int32_t y) const;
    const PaletteEntries& GetPalette() const { return palette_; }

private:
    void Clear();

    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<uint8_t> pixels_;
    PaletteEntries palette_{};
};
