// A 256-colour PCX file decoded into its pixels and palette: the picture input of the builder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/PaletteEntry.h"

class Pcx {
public:
    // The largest width and height accepted; the screen itself is 640 x 480.
    static constexpr int32_t kMaxSide = 4096;
    static constexpr int32_t kHeaderSize = 128;
    // The marker byte and 256 red, green, blue triples after the pixel data.
    static constexpr int32_t kPaletteSize = 1 + 256 * 3;
    // Larger files are refused before they are read.
    static constexpr int64_t kMaxFileSize = 64 * 1024 * 1024;

    Pcx() = default;
    // Loads at once; a file that cannot be loaded leaves the object empty.
    explicit Pcx(const std::string& path);
    virtual ~Pcx() = default;

    // Reads and decodes the file (a game-style name: backslashes and any letter case work).
    // False when it cannot be opened or is not a run-length coded 8-bit PCX whose sizes fit;
    // the object is then empty.
    bool Load(const std::string& path);
    // The same for the bytes of a whole file.
    bool Decode(const uint8_t* data, size_t size);

    // Width bytes per line, lines top to bottom; the pad bytes of each line are dropped.
    const uint8_t* GetPixels() const { return pixels_.data(); }
    int32_t GetWidth() const { return width_; }
    int32_t GetHeight() const { return height_; }
    const PaletteEntries& GetPalette() const { return palette_; }

private:
    void Clear();

    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<uint8_t> pixels_;
    PaletteEntries palette_{};
};
