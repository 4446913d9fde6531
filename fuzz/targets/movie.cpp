// Movie files from bytes: the bytes become a file of the scratch folder, which the FFmpeg movie
// decoder opens as the game opens a movie, and every frame and its sound is read to the end.
#include <cstdint>
#include <cstdlib>

#include "platform/MovieDecoder.h"
#include "platform/null/NullMovieSound.h"
#include "platform/sdl/FFmpegMovieDecoder.h"
#include "support/FuzzWorld.h"

namespace {

// A damaged movie may hold many tiny frames; the reader is tried on the first ones.
constexpr int kMaxFrames = 200;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld& world = FuzzWorld::Enter();
    const std::string path = world.WriteScratchFile("fuzzed.smk", data, size);
    platform::NullMovieSound sound;
    platform::FFmpegMovieDecoder decoder;
    if (!decoder.Open(path, &sound)) return 0;
    const size_t pixels = static_cast<size_t>(decoder.Width()) * static_cast<size_t>(decoder.Height());
    platform::MovieFrame frame;
    for (int i = 0; i < kMaxFrames && decoder.ReadFrame(frame); ++i) {
        // The player copies width x height pixels out of every frame.
        if (frame.pixels.size() != pixels) std::abort();
    }
    return 0;
}
