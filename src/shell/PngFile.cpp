// An 8-bit picture with its palette as a PNG file.
#include "shell/PngFile.h"
#include <zlib.h>

#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// Turns an 8-bit indexed picture into PNG bytes and back, with zlib doing the compression and the
// checksums. Write builds the whole file in memory as signature, IHDR, PLTE, IDAT and IEND, then
// stores it in one go. Read loads a file and hands it to Decode, which walks the chunks, gathers
// the compressed data and unpacks it after IEND. Decode takes only the form that Write produces: 8
// bits, indexed, not interlaced, filter 0 on each row. Both sides share the width, height, packed
// pixel rows and palette held in the object.
constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// PNG stores its numbers with the highest byte first whatever the machine's own order: 640 becomes
// 00 00 02 80.
void PutUint32(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value >> 24));
    out.push_back(static_cast<uint8_t>(value >> 16));
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

uint32_t GetUint32(const uint8_t* in) {
    // The casts come before the shifts because a byte would otherwise promote to signed int, and a
    // top byte of 0x80 or more would shift into the sign bit.
    return static_cast<uint32_t>(in[0]) << 24 | static_cast<uint32_t>(in[1]) << 16 |
           static_cast<uint32_t>(in[2]) << 8 | in[3];
}

// The length counts the data alone, while the checksum covers the four type letters and the data.
// An empty chunk such as IEND therefore has length 0 and still a checksum over its type.
void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    PutUint32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
    PutUint32(out, static_cast<uint32_t>(crc));
}

}  // namespace

// Copies the picture, so the buffer may go away afterwards. A null or empty buffer copies no
// pixels but still takes the palette.
PngFile::PngFile(const PixelBuffer& pixels, const PaletteEntries& palette) : palette_(palette) {
    if (pixels.base == nullptr || pixels.width <= 0 || pixels.height <= 0) {
        return;
    }
    width_ = pixels.width;
    height_ = pixels.height;
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    for (int32_t y = 0; y < height_; ++y) {
        // Rows are copied one by one because the source steps by its pitch, while the copy is
        // packed with exactly width bytes per row. The signed offset also allows a negative pitch.
        std::memcpy(pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_),
                    pixels.base + static_cast<ptrdiff_t>(y) * pixels.pitch, static_cast<size_t>(width_));
    }
}

void PngFile::Clear() {
    width_ = 0;
    height_ = 0;
    pixels_.clear();
    palette_ = {};
}

uint8_t PngFile::GetPixel(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0;
    }
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

bool PngFile::Write(const std::string& path) const {
    if (width_ <= 0 || height_ <= 0) {
        return false;
    }
    std::vector<uint8_t> file(kSignature, kSignature + sizeof kSignature);
    std::vector<uint8_t> header;
    PutUint32(header, static_cast<uint32_t>(width_));
    PutUint32(header, static_cast<uint32_t>(height_));
    header.insert(header.end(), {8, 3, 0, 0, 0});  // 8 bits, indexed, deflate, no filter, no interlace
    PutChunk(file, "IHDR", header);
    std::vector<uint8_t> colours;
    for (const PaletteEntry& entry : palette_) {
        colours.insert(colours.end(), {entry.red, entry.green, entry.blue});
    }
    PutChunk(file, "PLTE", colours);
    std::vector<uint8_t> rows;
    rows.reserve(static_cast<size_t>(width_ + 1) * static_cast<size_t>(height_));
    for (int32_t y = 0; y < height_; ++y) {
        // Each PNG row starts with a byte naming its filter; 0 means the pixels follow unchanged.
        rows.push_back(0);
        const auto* row = pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
        rows.insert(rows.end(), row, row + width_);
    }
    // compressBound gives the worst case, so the buffer is large enough even for data that does
    // not shrink. compress2 then lowers packedSize to the bytes really used.
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), 9) != Z_OK) {
        return false;
    }
    packed.resize(packedSize);
    PutChunk(file, "IDAT", packed);
    PutChunk(file, "IEND", {});
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    return static_cast<bool>(out);
}

bool PngFile::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Clear();
        return false;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    return Decode(bytes.data(), bytes.size());
}

// The old picture is dropped first and the new one is built in locals, so a failure at any point
// leaves the object empty, never half filled.
bool PngFile::Decode(const uint8_t* data, size_t size) {
    Clear();
    if (data == nullptr || size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0) {
        return false;
    }
    size_t at = sizeof kSignature;
    bool haveHeader = false;
    bool ended = false;
    int32_t width = 0;
    int32_t height = 0;
    PaletteEntries palette{};
    std::vector<uint8_t> packed;
    while (!ended) {
        // 12 is the least a chunk takes: length, type and checksum of four bytes each. A file that
        // stops before IEND fails here.
        if (size - at < 12) {
            return false;
        }
        const uint32_t length = GetUint32(data + at);
        // Compared by subtraction, as adding 12 to a huge length could wrap round and pass. After
        // this test at can never go beyond size.
        if (length > size - at - 12) {
            return false;
        }
        const uint8_t* type = data + at + 4;
        const uint8_t* body = data + at + 8;
        const uLong crc = crc32(0, type, length + 4);
        if (GetUint32(body + length) != static_cast<uint32_t>(crc)) {
            return false;
        }
        // The position moves on before the type is looked at, so chunks of other types are skipped
        // once their checksum has passed.
        at += 12 + static_cast<size_t>(length);
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (haveHeader || length != 13) {
                return false;
            }
            const uint32_t w = GetUint32(body);
            const uint32_t h = GetUint32(body + 4);
            if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide || body[8] != 8 || body[9] != 3 ||
                body[10] != 0 || body[11] != 0 || body[12] != 0) {
                return false;
            }
            width = static_cast<int32_t>(w);
            height = static_cast<int32_t>(h);
            haveHeader = true;
        } else if (!haveHeader) {
            return false;
        } else if (std::memcmp(type, "PLTE", 4) == 0) {
            if (length % 3 != 0 || length > 256 * 3) {
                return false;
            }
            for (uint32_t i = 0; i < length / 3; ++i) {
                // Entries beyond a short palette keep their zero values.
                palette[i] = {body[i * 3], body[i * 3 + 1], body[i * 3 + 2], PaletteFlagsFor(static_cast<int>(i))};
            }
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // The compressed stream may be split over several IDAT chunks at arbitrary bytes, so
            // the pieces are joined before unpacking.
            packed.insert(packed.end(), body, body + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
        }
    }
    // Exactly one filter byte and width pixels per row.
    const size_t expected = static_cast<size_t>(width + 1) * static_cast<size_t>(height);
    // The spare byte exposes a stream that is too long. A picture 4 wide and 3 high expects 15
    // bytes in a buffer of 16: 16 bytes fail the length test, and more make uncompress fail.
    std::vector<uint8_t> rows(expected + 1);
    uLongf unpacked = static_cast<uLongf>(rows.size());
    if (packed.empty() ||
        uncompress(rows.data(), &unpacked, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
        unpacked != expected) {
        return false;
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = rows.data() + static_cast<size_t>(y) * static_cast<size_t>(width + 1);
        if (row[0] != 0) {
            return false;
        }
        std::memcpy(pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width), row + 1,
                    static_cast<size_t>(width));
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
    palette_ = palette;
    return true;
}
