// The game's sound output on SDL2_mixer: WAV samples on mixing channels, OGG music tracks, and
// a movie's sound mixed in after both.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioDevice.h"
#include "platform/sdl/MixerMovieSound.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace platform {

class MixerAudioDevice : public AudioDevice {
public:
    // Enough for every explosion and gun of a big battle at once.
    static constexpr int kMixingChannels = 32;

    MixerAudioDevice() = default;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;
    ~MixerAudioDevice() override;

    bool Start(int rate, int bits, int channels) override;
    void Shutdown() override;

    int64_t FileSize(const std::string& gameName) override;
    SampleHandle Load(const std::string& gameName) override;
    SampleHandle Copy(SampleHandle sample) override;
    void Unload(SampleHandle sample) override;
    bool Play(SampleHandle sample, int loops) override;
    bool IsPlaying(SampleHandle sample) override;
    void Halt(SampleHandle sample) override;
    void SetMasterVolume(int volume) override;
    std::string LastError() override { return lastError_; }

    bool OpenMusic() override;
    bool PlayMusic(const std::string& gameName) override;
    void StopMusic() override;
    void SetMusicVolume(int volume) override;

    MovieSound* GetMovieSound() override { return open_ ? &movieSound_ : nullptr; }

private:
    struct Sample {
        // Copies share the decoded sound; it is freed with the last of them.
        std::shared_ptr<Mix_Chunk> chunk;
        int channel = -1;  // where it last started
    };

    Sample* Find(SampleHandle sample);

    bool open_ = false;
    std::map<SampleHandle, Sample> samples_;
    // The sample that last started on each mixing channel: a channel's earlier sample is over.
    std::vector<SampleHandle> channelOwners_;
    SampleHandle nextHandle_ = 1;
    Mix_Music* music_ = nullptr;
    int masterVolume_ = 127;
    std::string lastError_;
    MixerMovieSound movieSound_;
};

}  // namespace platform
