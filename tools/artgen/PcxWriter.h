// Writes 256-colour PCX files, the picture format the resource builder reads.
#pragma once

#include <string>
#include <vector>

#include "Colour.h"
#include "LookPalettes.h"

namespace art {

// The whole file: a 128-byte header, run-length coded lines padded to an even length, then the
// marker 12 and 256 RGB triples.
std::vector<uint8_t> EncodePcx(const IndexedImage& image, const Palette& palette);
// Throws std::runtime_error naming the file when it cannot be written.
void WritePcx(const std::string& path, const IndexedImage& image, const Palette& palette);

}  // namespace art
