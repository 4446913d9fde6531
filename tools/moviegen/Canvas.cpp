// PCX reading and the drawing of movie frames.
#include "Canvas.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace movie {

// Unpacks the run-length coded rows into one index per pixel, row after row without gaps, and
// takes the palette from the last 768 bytes. A file that fails a check throws, so a caller never
// gets a half-read picture.
Picture ReadPcx(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::error_code error;
        throw std::runtime_error("the picture " + path + (std::filesystem::exists(path, error) ? " cannot be read" : " is missing"));
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The size check comes first: it covers the 128-byte header plus the marker byte and 768
    // palette bytes at the end, so the header reads and the subtraction for the end of the data
    // stay in range.
    if (bytes.size() < 128 + 769 || bytes[0] != 10 || bytes[3] != 8 || bytes[65] != 1) {
        throw std::runtime_error("not a 256-colour PCX file: " + path);
    }
    auto word = [&](size_t at) { return bytes[at] | (bytes[at + 1] << 8); };
    Picture picture;
    // The header holds inclusive corners, so 0 to 47 is 48 pixels.
    picture.width = word(8) - word(4) + 1;
    picture.height = word(10) - word(6) + 1;
    int lineBytes = word(66);
    // A stored row may be longer than the picture, never shorter, or pixels would stay unfilled.
    if (picture.width <= 0 || picture.height <= 0 || lineBytes < picture.width) {
        throw std::runtime_error("bad PCX size: " + path);
    }
    picture.pixels.resize(size_t(picture.width) * picture.height);
    size_t at = 128;
    size_t end = bytes.size() - 769;
    for (int y = 0; y < picture.height; ++y) {
        int x = 0;
        while (x < lineBytes) {
            if (at >= end) throw std::runtime_error("short PCX file: " + path);
            uint8_t value = bytes[at++];
            int count = 1;
            // Two high bits set mark a run: 0xC5 then 7 gives five pixels of 7.
            if ((value & 0xC0) == 0xC0) {
                count = value & 0x3F;
                if (at >= end) throw std::runtime_error("short PCX file: " + path);
                value = bytes[at++];
            }
            for (; count > 0 && x < lineBytes; --count, ++x) {
                // Padding past the width is read but not kept.
                if (x < picture.width) picture.pixels[size_t(y) * picture.width + x] = value;
            }
        }
    }
    std::copy(bytes.end() - 768, bytes.end(), picture.palette.begin());
    return picture;
}

void Canvas::Draw(const Picture& picture, int cx, int cy, double scale) {
    int width = int(picture.width * scale);
    int height = int(picture.height * scale);
    int left = cx - width / 2;
    int top = cy - height / 2;
    for (int y = 0; y < height; ++y) {
        // The clamp keeps a rounded-up quotient inside the picture.
        int sy = std::min(picture.height - 1, int(y / scale));
        for (int x = 0; x < width; ++x) {
            int sx = std::min(picture.width - 1, int(x / scale));
            uint8_t colour = picture.pixels[size_t(sy) * picture.width + sx];
            if (colour != kTransparent) Plot(left + x, top + y, colour);
        }
    }
}

// Each row is one span right of the centre, mirrored to the left. With radius 10 and thickness 2,
// row 0 fills columns 9 to 11 on both sides; in row 9 the hole is gone, so the span starts at 0.
void Canvas::Ring(int cx, int cy, double radius, double thickness, uint8_t colour) {
    double inner = std::max(0.0, radius - thickness / 2);
    double outer = radius + thickness / 2;
    int reach = int(outer) + 1;
    for (int y = -reach; y <= reach; ++y) {
        double y2 = double(y) * y;
        if (y2 > outer * outer) continue;
        int far = int(std::sqrt(outer * outer - y2));
        int near = y2 >= inner * inner ? 0 : int(std::ceil(std::sqrt(inner * inner - y2)));
        for (int x = near; x <= far; ++x) {
            Plot(cx + x, cy + y, colour);
            Plot(cx - x, cy + y, colour);
        }
    }
}

}  // namespace movie
