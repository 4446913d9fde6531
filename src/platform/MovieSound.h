// Takes a movie's decoded sound and plays it alongside the game's samples and music.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

class MovieSound {
public:
    virtual ~MovieSound() = default;

    // A movie with sound starts: interleaved 16-bit samples at this rate and channel count follow.
    virtual void Begin(int rate, int channels) = 0;
    // frames x channels samples, played after what was queued before.
    virtual void Queue(const int16_t* samples, size_t frames) = 0;
    // The movie is over: what is still queued is dropped.
    virtual void End() = 0;
};

}  // namespace platform
