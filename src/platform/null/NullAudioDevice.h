// A silent sound output for tests and headless runs: sound files are sizes registered in memory,
// and a sample plays until the test finishes it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/AudioDevice.h"
#include "platform/null/NullMovieSound.h"

namespace platform {

class NullAudioDevice : public AudioDevice {
public:
    bool Start(int rate, int bits, int channels) override;
    void Shutdown() override;

    int64_t FileSize(const std::string& gameName) override;
    SampleHandle Load(const std::string& gameName) override;
    SampleHandle Copy(SampleHandle sample) override;
    void Unload(SampleHandle sample) override;
    bool Play(SampleHandle sample, int loops) override;
    bool IsPlaying(SampleHandle sample) override;
    void Halt(SampleHandle sample) override;
    void SetMasterVolume(int volume) override {
        masterVolume_ = volume;
        movieSound_.SetVolume(volume);
    }
    std::string LastError() override { return lastError_; }

    bool OpenMusic() override { return started_ && hasMusic_; }
    bool PlayMusic(const std::string& gameName) override;
    void StopMusic() override { music_.clear(); }
    void SetMusicVolume(int volume) override { musicVolume_ = volume; }

    MovieSound* GetMovieSound() override { return started_ ? &movieSound_ : nullptr; }

    // What the test sets up.
    void AddFile(const std::string& gameName, int64_t bytes) { files_[gameName] = bytes; }
    void SetStartFails(bool fails) { startFails_ = fails; }
    void SetHasMusic(bool hasMusic) { hasMusic_ = hasMusic; }
    // The file exists but cannot be decoded.
    void SetLoadFails(const std::string& gameName) { badFiles_.push_back(gameName); }
    // A sample that played once comes to its end; looping ones play on.
    void FinishOnce();

    // What the test reads back.
    struct Sample {
        std::string name;
        bool playing = false;
        int loops = 1;
    };
    const std::map<SampleHandle, Sample>& Samples() const { return samples_; }
    int PlayingCount(const std::string& gameName) const;
    int LoadCount() const { return loads_; }
    const std::string& Music() const { return music_; }
    int MasterVolume() const { return masterVolume_; }
    int MusicVolume() const { return musicVolume_; }
    bool IsStarted() const { return started_; }
    NullMovieSound& GetNullMovieSound() { return movieSound_; }

private:
    std::map<std::string, int64_t> files_;
    std::vector<std::string> badFiles_;
    std::map<SampleHandle, Sample> samples_;
    SampleHandle nextHandle_ = 1;
    int loads_ = 0;
    bool started_ = false;
    bool startFails_ = false;
    bool hasMusic_ = true;
    std::string music_;
    std::string lastError_;
    int masterVolume_ = 127;
    int musicVolume_ = 127;
    NullMovieSound movieSound_;
};

}  // namespace platform
