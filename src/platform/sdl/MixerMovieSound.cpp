// A movie's sound on the mixer's output.
#include "platform/sdl/MixerMovieSound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace platform {

// Queued samples go through an SDL audio stream that converts them to the mixer's output format,
// and a post-mix callback adds them to each output block. Begin must succeed before Queue has any
// effect. The queuing thread and the callback share the stream under lock_.
MixerMovieSound::~MixerMovieSound() { End(); }

void MixerMovieSound::Begin(int rate, int channels) {
    End();
    int outputRate = 0;
    int outputChannels = 0;
    Uint16 format = 0;
    // Zero means no open mixer device; converter_ stays null, so Queue and End do nothing.
    if (Mix_QuerySpec(&outputRate, &format, &outputChannels) == 0) return;
    if (rate <= 0 || channels < 1 || channels > 2) return;
    converter_ = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(channels), rate, format,
                                    static_cast<Uint8>(outputChannels), outputRate);
    if (!converter_) return;
    lock_ = SDL_CreateMutex();
    channels_ = channels;
    outputFormat_ = format;
    mixBuffer_.assign(1 << 16, 0);
    // Comes last because MixIn can run at once and needs the converter, lock and buffer.
    Mix_SetPostMix(&MixerMovieSound::MixIn, this);
}

void MixerMovieSound::Queue(const int16_t* samples, size_t frames) {
    if (!converter_ || frames == 0) return;
    SDL_LockMutex(lock_);
    // The length is in bytes: 100 stereo frames give 100 * 2 * 2 = 400.
    SDL_AudioStreamPut(converter_, samples,
                       static_cast<int>(frames * static_cast<size_t>(channels_) * sizeof(int16_t)));
    SDL_UnlockMutex(lock_);
}

void MixerMovieSound::End() {
    if (!converter_) return;
    // The mixer holds its own lock while it calls us, so after this the callback is done.
    Mix_SetPostMix(nullptr, nullptr);
    SDL_FreeAudioStream(converter_);
    SDL_DestroyMutex(lock_);
    converter_ = nullptr;
    lock_ = nullptr;
}

void MixerMovieSound::MixIn(void* self, uint8_t* stream, int length) {
    auto* sound = static_cast<MixerMovieSound*>(self);
    SDL_LockMutex(sound->lock_);
    while (length > 0) {
        // A block longer than the 65536-byte buffer takes several passes.
        int wanted = std::min(length, static_cast<int>(sound->mixBuffer_.size()));
        int got = SDL_AudioStreamGet(sound->converter_, sound->mixBuffer_.data(), wanted);
        // With nothing left to read, the rest of the block keeps the mixer's own output.
        if (got <= 0) break;
        SDL_MixAudioFormat(stream, sound->mixBuffer_.data(), sound->outputFormat_, static_cast<Uint32>(got),
                           sound->volume_ * SDL_MIX_MAXVOLUME / kMaxVolume);
        stream += got;
        length -= got;
    }
    SDL_UnlockMutex(sound->lock_);
}

}  // namespace platform
