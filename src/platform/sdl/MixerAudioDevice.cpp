// The sound output on SDL2_mixer.
#include "platform/sdl/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <system_error>

#include "platform/HostFile.h"

namespace platform {
namespace {

// The game's volumes run 0..127, the mixer's 0..128.
int MixerVolume(int volume) { return volume * MIX_MAX_VOLUME / 127; }

}  // namespace

MixerAudioDevice::~MixerAudioDevice() { Shutdown(); }

// A second call while open succeeds and ignores its arguments. Any depth but 8 bits means signed
// 16.
bool MixerAudioDevice::Start(int rate, int bits, int channels) {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        lastError_ = SDL_GetError();
        return false;
    }
    Uint16 format = bits == 8 ? AUDIO_U8 : AUDIO_S16SYS;
    if (Mix_OpenAudio(rate, format, channels, 1024) != 0) {
        lastError_ = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kMixingChannels);
    // Play and IsPlaying index this by mixer channel, so it must have an entry for each one
    // allocated.
    channelOwners_.assign(kMixingChannels, kNoSample);
    open_ = true;
    // Applies a volume set before the device was open; it reaches only channels already allocated.
    SetMasterVolume(masterVolume_);
    return true;
}

// Everything that sounds is stopped and freed before Mix_CloseAudio, while the mixer can still do
// it. nextHandle_ runs on, so old handles don't match samples loaded after a restart.
void MixerAudioDevice::Shutdown() {
    if (!open_) return;
    movieSound_.End();
    Mix_HaltChannel(-1);
    StopMusic();
    samples_.clear();
    channelOwners_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

int64_t MixerAudioDevice::FileSize(const std::string& gameName) {
    std::error_code error;
    auto size = std::filesystem::file_size(ResolvePath(gameName), error);
    // A missing or unreadable file counts as 0 bytes.
    return error ? 0 : static_cast<int64_t>(size);
}

SampleHandle MixerAudioDevice::Load(const std::string& gameName) {
    if (!open_) return kNoSample;
    Mix_Chunk* chunk = Mix_LoadWAV(ResolvePath(gameName).c_str());
    if (!chunk) {
        lastError_ = Mix_GetError();
        return kNoSample;
    }
    SampleHandle handle = nextHandle_++;
    samples_[handle] = Sample{std::shared_ptr<Mix_Chunk>(chunk, Mix_FreeChunk), -1};
    return handle;
}

// The copy has its own handle and channel, so it can sound along with the original and be halted
// apart from it.
SampleHandle MixerAudioDevice::Copy(SampleHandle sample) {
    Sample* original = Find(sample);
    if (!original) return kNoSample;
    SampleHandle handle = nextHandle_++;
    samples_[handle] = Sample{original->chunk, -1};
    return handle;
}

void MixerAudioDevice::Unload(SampleHandle sample) {
    // Erasing alone would not silence it while a copy keeps the chunk alive.
    Halt(sample);
    samples_.erase(sample);
}

bool MixerAudioDevice::Play(SampleHandle sample, int loops) {
    Sample* found = Find(sample);
    if (!found) return false;
    // The mixer counts repeats after the first play; -1 repeats until halted.
    int channel = Mix_PlayChannel(-1, found->chunk.get(), loops == 0 ? -1 : loops - 1);
    if (channel < 0 || channel >= static_cast<int>(channelOwners_.size())) {
        lastError_ = Mix_GetError();
        if (channel >= 0) Mix_HaltChannel(channel);
        return false;
    }
    found->channel = channel;
    channelOwners_[static_cast<size_t>(channel)] = sample;
    return true;
}

bool MixerAudioDevice::IsPlaying(SampleHandle sample) {
    Sample* found = Find(sample);
    if (!found || found->channel < 0) return false;
    // A channel is reused once its sound ends: if sample 5 ended on channel 3 and sample 9 started
    // there, the owner is 9, and 5 is not playing though the channel is.
    return channelOwners_[static_cast<size_t>(found->channel)] == sample &&
           Mix_Playing(found->channel) != 0;
}

void MixerAudioDevice::Halt(SampleHandle sample) {
    // IsPlaying has found the sample, so the lookup can't insert an empty one.
    if (IsPlaying(sample)) Mix_HaltChannel(samples_[sample].channel);
}

void MixerAudioDevice::SetMasterVolume(int volume) {
    masterVolume_ = volume;
    movieSound_.SetVolume(volume);
    if (open_) Mix_Volume(-1, MixerVolume(volume));
}

bool MixerAudioDevice::OpenMusic() {
    if (!open_) return false;
    // Mix_Init returns the set of loaded formats, so the OGG bit itself is tested.
    return (Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) != 0;
}

bool MixerAudioDevice::PlayMusic(const std::string& gameName) {
    // The old track stops even if the new one then fails to load.
    StopMusic();
    if (!open_) return false;
    music_ = Mix_LoadMUS(ResolvePath(gameName).c_str());
    if (!music_) {
        lastError_ = Mix_GetError();
        return false;
    }
    // The -1 repeats the track until it is stopped.
    if (Mix_PlayMusic(music_, -1) != 0) {
        lastError_ = Mix_GetError();
        StopMusic();
        return false;
    }
    return true;
}

void MixerAudioDevice::StopMusic() {
    if (!music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
}

void MixerAudioDevice::SetMusicVolume(int volume) {
    if (open_) Mix_VolumeMusic(MixerVolume(volume));
}

// Null for an unknown handle; otherwise the pointer holds until that sample is erased, as a map
// doesn't move its entries.
MixerAudioDevice::Sample* MixerAudioDevice::Find(SampleHandle sample) {
    auto found = samples_.find(sample);
    return found == samples_.end() ? nullptr : &found->second;
}

}  // namespace platform
