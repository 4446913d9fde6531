// Writes 256-colour PCX files, the picture format the resource builder reads.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Colour.h"
#include "LookPalettes.h"

namespace art {

// The whole file: a 128-byte header, run-length coded lines padded to an even length, then the
// marker 12 and 256 RGB triples.
std::vector<uint8_t> EncodePcx(const IndexedImage& image, const Palette& palette);
// Writes the file whole or not at all; throws std::runtime_error naming the file and the cause
// when it cannot be written.
void WritePcx(const std::string& path, const IndexedImage& image, const Palette& palette);
// A list file, whole or not at all, as WritePcx.
void WriteText(const std::filesystem::path& path, const std::string& text);

}  // namespace art
