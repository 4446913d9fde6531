// PNG files from bytes: decoded as they arrive, and again with every chunk's checksum made right
// (a fuzzer could hardly guess them) from memory and from a file. A picture that decodes is
// written and must read back the same.
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "draw/PngFile.h"
#include "support/FuzzWorld.h"

namespace {

constexpr size_t kSignatureBytes = 8;

uint32_t GetUint32(const uint8_t* in) {
    return static_cast<uint32_t>(in[0]) << 24 | static_cast<uint32_t>(in[1]) << 16 |
           static_cast<uint32_t>(in[2]) << 8 | in[3];
}

// The bytes with each whole chunk's checksum replaced by the right one.
std::vector<uint8_t> WithChecksums(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    size_t at = kSignatureBytes;
    while (size >= at && size - at >= 12) {
        const uint32_t length = GetUint32(bytes.data() + at);
        if (length > size - at - 12) break;
        const uLong crc = crc32(0, bytes.data() + at + 4, length + 4);
        uint8_t* sum = bytes.data() + at + 8 + length;
        for (int i = 0; i < 4; ++i) sum[i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
        at += 12 + static_cast<size_t>(length);
    }
    return bytes;
}

bool SameColours(const PaletteEntries& a, const PaletteEntries& b) {
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].red != b[i].red || a[i].green != b[i].green || a[i].blue != b[i].blue) return false;
    }
    return true;
}

void CheckRoundTrip(const FuzzWorld& world, const PngFile& picture) {
    const std::string path = world.GetScratchFolder() + "/written.png";
    if (!picture.Write(path)) return;
    PngFile again;
    if (!again.Read(path) || again.GetWidth() != picture.GetWidth() || again.GetHeight() != picture.GetHeight() ||
        again.GetPixels() != picture.GetPixels() || !SameColours(again.GetPalette(), picture.GetPalette())) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld& world = FuzzWorld::Enter();
    PngFile picture;
    picture.Decode(data, size);
    const std::vector<uint8_t> mended = WithChecksums(data, size);
    if (picture.Decode(mended.data(), mended.size())) {
        picture.GetPixel(picture.GetWidth() - 1, picture.GetHeight() - 1);
        CheckRoundTrip(world, picture);
    }
    const std::string path = world.WriteScratchFile("fuzzed.png", mended.data(), mended.size());
    PngFile fromFile;
    fromFile.Read(path);
    return 0;
}
