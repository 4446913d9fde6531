// Counts a movie's sound instead of playing it, so tests can see that it was decoded.
#pragma once

#include "platform/MovieSound.h"

namespace platform {

class NullMovieSound : public MovieSound {
public:
    void Begin(int rate, int channels) override {
        rate_ = rate;
        channels_ = channels;
        frames_ = 0;
        peak_ = 0;
    }
    void Queue(const int16_t* samples, size_t frames) override;
    void End() override { ++ended_; }

    int Rate() const { return rate_; }
    int Channels() const { return channels_; }
    size_t Frames() const { return frames_; }
    // The loudest sample queued since Begin, as loud as the volume lets it be heard.
    int Peak() const { return peak_; }
    int Ended() const { return ended_; }

private:
    int rate_ = 0;
    int channels_ = 0;
    size_t frames_ = 0;
    int peak_ = 0;
    int ended_ = 0;
};

}  // namespace platform
