// Mixes a movie's sound into the mixer's output after the samples and music, converted to the
// output's rate and format as it is queued.
#pragma once

#include <vector>

#include "platform/MovieSound.h"

struct _SDL_AudioStream;
struct SDL_mutex;

namespace platform {

class MixerMovieSound : public MovieSound {
public:
    MixerMovieSound() = default;
    MixerMovieSound(const MixerMovieSound&) = delete;
    MixerMovieSound& operator=(const MixerMovieSound&) = delete;
    ~MixerMovieSound() override;

    void Begin(int rate, int channels) override;
    void Queue(const int16_t* samples, size_t frames) override;
    void End() override;

private:
    // Runs on the mixer's thread.
    static void MixIn(void* self, uint8_t* stream, int length);

    _SDL_AudioStream* converter_ = nullptr;
    SDL_mutex* lock_ = nullptr;
    int channels_ = 0;
    uint16_t outputFormat_ = 0;
    std::vector<uint8_t> mixBuffer_;
};

}  // namespace platform
