// Writes 256-colour PCX files, the picture format the resource builder reads.
#include "PcxWriter.h"

#include <stdexcept>

#include "platform/OwnOutput.h"

namespace art {
namespace {

void PutShort(std::vector<uint8_t>& out, size_t at, int value) {
    out[at] = static_cast<uint8_t>(value & 0xFF);
    out[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

// A run never crosses the end of the pixels of a line, so the pad byte stays on its own.
void EncodeLine(std::vector<uint8_t>& out, const uint8_t* line, int width) {
    int x = 0;
    while (x < width) {
        uint8_t value = line[x];
        int run = 1;
        while (x + run < width && run < 63 && line[x + run] == value) {
            ++run;
        }
        if (run > 1 || value >= 192) {
            out.push_back(static_cast<uint8_t>(192 + run));
        }
        out.push_back(value);
        x += run;
    }
}

}  // namespace

std::vector<uint8_t> EncodePcx(const IndexedImage& image, const Palette& palette) {
    int bytesPerLine = image.width + (image.width & 1);
    std::vector<uint8_t> out(128, 0);
    out[0] = 10;  // manufacturer
    out[1] = 5;   // version 3.0 with a 256-colour palette
    out[2] = 1;   // run-length coding
    out[3] = 8;   // bits per pixel
    PutShort(out, 8, image.width - 1);
    PutShort(out, 10, image.height - 1);
    PutShort(out, 12, 72);
    PutShort(out, 14, 72);
    out[65] = 1;  // planes
    PutShort(out, 66, bytesPerLine);
    PutShort(out, 68, 1);  // colour palette
    for (int y = 0; y < image.height; ++y) {
        EncodeLine(out, &image.pixels[static_cast<size_t>(y * image.width)], image.width);
        if (bytesPerLine != image.width) {
            out.push_back(0);
        }
    }
    out.push_back(12);
    for (const Rgb& colour : palette) {
        out.push_back(colour.r);
        out.push_back(colour.g);
        out.push_back(colour.b);
    }
    return out;
}

void WritePcx(const std::string& path, const IndexedImage& image, const Palette& palette) {
    const std::vector<uint8_t> bytes = EncodePcx(image, palette);
    if (const std::string fault = platform::WriteOwnFile(path, bytes.data(), bytes.size()); !fault.empty()) {
        throw std::runtime_error(path + ": " + fault);
    }
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
    if (const std::string fault = platform::WriteOwnFile(path.string(), text.data(), text.size()); !fault.empty()) {
        throw std::runtime_error(path.string() + ": " + fault);
    }
}

}  // namespace art
