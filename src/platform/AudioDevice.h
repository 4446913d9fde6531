// The sound output the game needs of its host: samples with looping and a master volume, music
// tracks in place of CD audio, and a feed for a movie's sound.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class MovieSound;

// A loaded sample; 0 is none.
using SampleHandle = uint32_t;
constexpr SampleHandle kNoSample = 0;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Opens the digital output; false when the host has none, and every sample call then fails.
    virtual bool Start(int rate, int bits, int channels) = 0;
    // Halts everything, unloads every sample and closes the output.
    virtual void Shutdown() = 0;

    // Size in bytes of a sound file named the game's way; 0 or less when there is none.
    virtual int64_t FileSize(const std::string& gameName) = 0;
    virtual SampleHandle Load(const std::string& gameName) = 0;
    // A second handle on a loaded sound, so it can play again while the first still plays.
    virtual SampleHandle Copy(SampleHandle sample) = 0;
    virtual void Unload(SampleHandle sample) = 0;
    // loops 0 plays until halted, 1 once; false when it could not start.
    virtual bool Play(SampleHandle sample, int loops) = 0;
    virtual bool IsPlaying(SampleHandle sample) = 0;
    virtual void Halt(SampleHandle sample) = 0;
    // 0..127 for every sample.
    virtual void SetMasterVolume(int volume) = 0;
    // Why the last load failed.
    virtual std::string LastError() = 0;

    // Music: false when the output has none, so tracks cannot play.
    virtual bool OpenMusic() = 0;
    // Plays the file over and over until stopped; false when it is missing or unreadable.
    virtual bool PlayMusic(const std::string& gameName) = 0;
    virtual void StopMusic() = 0;
    // 0..127.
    virtual void SetMusicVolume(int volume) = 0;

    // Where a movie's sound goes while it plays; null without a digital output.
    virtual MovieSound* GetMovieSound() = 0;
};

// The installed output; the null (silent) one until another is installed.
AudioDevice& Audio();
// Installs an output and returns the one it replaces; null goes back to the silent one.
std::unique_ptr<AudioDevice> InstallAudio(std::unique_ptr<AudioDevice> device);

}  // namespace platform
