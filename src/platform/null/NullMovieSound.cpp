// Counts a movie's sound.
#include "platform/null/NullMovieSound.h"

#include <cstdlib>

namespace platform {

// Measures queued audio instead of playing it: counts the frames and raises the peak to the
// loudest volume-scaled sample of any channel, taking an unset channel count as one.
void NullMovieSound::Queue(const int16_t* samples, size_t frames) {
    size_t count = frames * static_cast<size_t>(channels_ > 0 ? channels_ : 1);
    for (size_t i = 0; i < count; ++i) {
        int level = std::abs(static_cast<int>(samples[i])) * volume_ / kMaxVolume;
        if (level > peak_) peak_ = level;
    }
    frames_ += frames;
}

}  // namespace platform
