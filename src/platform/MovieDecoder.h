// Reads a movie file frame by frame into 8-bit pictures with their palette, and hands its sound
// to a movie sound feed as it goes.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class MovieSound;

struct MovieFrame {
    // width x height palette indices, row after row.
    std::vector<uint8_t> pixels;
    // Red, green and blue of each of the 256 indices.
    std::array<uint8_t, 768> palette{};
    // The palette differs from the previous frame's (always so for the first frame).
    bool newPalette = false;
    // When the frame is due, in milliseconds after the first.
    uint32_t timeMs = 0;
};

class MovieDecoder {
public:
    // Larger movies are refused as damaged.
    static constexpr int kMaxSide = 4096;

    virtual ~MovieDecoder() = default;

    // Opens a movie named the game's way; its sound, if any, will go to `sound` (may be null),
    // which must outlive the decoder.
    // False when the file is missing or not a movie.
    virtual bool Open(const std::string& gameName, MovieSound* sound) = 0;
    // False for the decoder of a program that plays no movies (headless runs): there a movie
    // that does not open is not damaged.
    virtual bool CanDecode() const { return true; }
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // The next frame; false after the last one.
    virtual bool ReadFrame(MovieFrame& frame) = 0;
};

using MovieDecoderFactory = std::function<std::unique_ptr<MovieDecoder>()>;

// A decoder from the installed factory; until one is installed every movie fails to open.
std::unique_ptr<MovieDecoder> MakeMovieDecoder();
// Null goes back to the decoder that opens nothing.
void InstallMovieDecoderFactory(MovieDecoderFactory factory);

}  // namespace platform
