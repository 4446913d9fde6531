// Takes a movie's decoded sound and plays it alongside the game's samples and music.
#pragma once

#include <atomic>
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

    // The master volume 0..127 of the game's sounds, which a movie's sound follows too.
    void SetVolume(int volume) { volume_ = volume < 0 ? 0 : volume > kMaxVolume ? kMaxVolume : volume; }
    int GetVolume() const { return volume_; }
    static constexpr int kMaxVolume = 127;

protected:
    // Read on the mixer's thread.
    std::atomic<int> volume_{kMaxVolume};
};

}  // namespace platform
