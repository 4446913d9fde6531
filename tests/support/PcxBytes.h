// Builds small PCX files byte by byte for the picture tests.
#pragma once

#include <cstdint>
#include <vector>

// A header for an 8-bit, one-plane, run-length coded picture of that size.
inline std::vector<uint8_t> PcxHeader(int width, int height, int bytesPerLine) {
    std::vector<uint8_t> bytes(128, 0);
    bytes[0] = 10;
    bytes[1] = 5;
    bytes[2] = 1;
    bytes[3] = 8;
    bytes[8] = static_cast<uint8_t>((width - 1) & 0xFF);
    bytes[9] = static_cast<uint8_t>(((width - 1) >> 8) & 0xFF);
    bytes[10] = static_cast<uint8_t>((height - 1) & 0xFF);
    bytes[11] = static_cast<uint8_t>(((height - 1) >> 8) & 0xFF);
    bytes[65] = 1;
    bytes[66] = static_cast<uint8_t>(bytesPerLine & 0xFF);
    bytes[67] = static_cast<uint8_t>((bytesPerLine >> 8) & 0xFF);
    return bytes;
}

// The marker and a palette whose entry i is (i, 255 - i, i / 2).
inline void AppendPcxPalette(std::vector<uint8_t>& bytes) {
    bytes.push_back(12);
    for (int i = 0; i < 256; ++i) {
        bytes.push_back(static_cast<uint8_t>(i));
        bytes.push_back(static_cast<uint8_t>(255 - i));
        bytes.push_back(static_cast<uint8_t>(i / 2));
    }
}

// A whole file: header, the coded lines as given, palette.
inline std::vector<uint8_t> PcxFile(int width, int height, int bytesPerLine,
                                    const std::vector<uint8_t>& code) {
    std::vector<uint8_t> bytes = PcxHeader(width, height, bytesPerLine);
    for (uint8_t byte : code) bytes.push_back(byte);
    AppendPcxPalette(bytes);
    return bytes;
}
