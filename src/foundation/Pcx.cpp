// A 256-colour PCX file decoded into its pixels and palette: the picture input of the builder.
#include "foundation/Pcx.h"

#include <algorithm>

#include "foundation/LittleEndian.h"
#include "platform/HostFile.h"

namespace {

int32_t HeaderShort(const uint8_t* header, int offset) { return little_endian::Load<int16_t>(header + offset); }

}  // namespace

Pcx::Pcx(const std::string& path) { Load(path); }

void Pcx::Clear() {
    width_ = 0;
    height_ = 0;
    pixels_.clear();
    palette_ = {};
}

bool Pcx::Load(const std::string& path) {
    Clear();
    platform::HostFile file;
    if (!file.Open(path, true, false)) {
        return false;
    }
    int64_t size = file.Size();
    if (size < kHeaderSize + kPaletteSize || size > kMaxFileSize) {
        return false;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (file.Read(bytes.data(), size) != size) {
        return false;
    }
    return Decode(bytes.data(), bytes.size());
}

bool Pcx::Decode(const uint8_t* data, size_t size) {
    Clear();
    if (size < static_cast<size_t>(kHeaderSize + kPaletteSize)) {
        return false;
    }
    const uint8_t* header = data;
    // Manufacturer 10, run-length coding, 8 bits per pixel in one plane: nothing else is ours.
    if (header[0] != 10 || header[2] != 1 || header[3] != 8 || header[65] != 1) {
        return false;
    }
    // The minimum fields are taken as 0: the maxima give the size.
    int32_t width = HeaderShort(header, 8) + 1;
    int32_t height = HeaderShort(header, 10) + 1;
    int32_t bytesPerLine = HeaderShort(header, 66);
    if (width < 1 || width > kMaxSide || height < 1 || height > kMaxSide ||
        bytesPerLine < width || bytesPerLine > kMaxSide + 2) {
        return false;
    }
    // Decode whole lines with their pad bytes; a run may carry on into the next line, but never
    // past the last one.
    size_t total = static_cast<size_t>(bytesPerLine) * static_cast<size_t>(height);
    std::vector<uint8_t> lines(total);
    size_t at = kHeaderSize;
    size_t filled = 0;
    while (filled < total) {
        if (at >= size) {
            return false;
        }
        uint8_t code = data[at++];
        size_t count = 1;
        uint8_t value = code;
        if (code >= 192) {
            if (at >= size) {
                return false;
            }
            count = static_cast<size_t>(code - 192);
            value = data[at++];
            if (count > total - filled) {
                return false;
            }
        }
        for (size_t k = 0; k < count; ++k) {
            lines[filled++] = value;
        }
    }
    if (size - at < static_cast<size_t>(kPaletteSize)) {
        return false;
    }
    ++at;  // the palette marker, 12 in every file we know; not tested
    for (int i = 0; i < 256; ++i) {
        PaletteEntry& entry = palette_[static_cast<size_t>(i)];
        entry.red = data[at++];
        entry.green = data[at++];
        entry.blue = data[at++];
        entry.flags = PaletteFlagsFor(i);
    }
    pixels_.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int32_t y = 0; y < height; ++y) {
        std::copy_n(&lines[static_cast<size_t>(y) * static_cast<size_t>(bytesPerLine)], width,
                    &pixels_[static_cast<size_t>(y) * static_cast<size_t>(width)]);
    }
    width_ = width;
    height_ = height;
    return true;
}
