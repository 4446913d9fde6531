// The game's sounds and music: sound ids played through the sample cache, master volumes, and
// music tracks that stand in for the CD audio tracks the screens ask for.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "draw/SoundCache.h"

namespace platform {
class AudioDevice;
class MovieSound;
}  // namespace platform

struct ListeningPosition {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
};

class SoundManager {
public:
    // The digital output the game asks for.
    static constexpr int kRate = 22050;
    static constexpr int kBits = 16;
    static constexpr int kChannels = 2;

    explicit SoundManager(platform::AudioDevice& device);
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;
    ~SoundManager();

    // With cdAudio the music tracks can play too.
    void StartSound(bool cdAudio);
    // Stops every sound and the music and closes the output.
    void ShutdownSound();

    // loop plays the sound until it is stopped; true when it started.
    bool PlaySound(int32_t soundId, bool loop);
    void StopSound(int32_t soundId);
    void StopAllSounds();

    // Plays the music of a CD track number (2 and up) over and over; false when there is no
    // music or no file for the track.
    bool PlayCDTrack(int32_t track);
    void StopCDAudio();

    // 0..127; values outside are reported and clamped.
    void SetDigitalVolume(int32_t volume);
    // The last volume set, full until then (the options screen's gauge starts from it).
    int32_t GetDigitalVolume() const { return digitalVolume_; }
    void SetCDVolume(int32_t volume);

    // Kept for positional sound; nothing reads it yet.
    void SetListenerPosition(int32_t x, int32_t y, int32_t z) { listener_ = {x, y, z}; }
    ListeningPosition GetListenerPosition() const { return listener_; }

    bool HasDigitalSound() const { return digital_; }
    bool HasMusic() const { return music_; }
    // Where a playing movie's sound goes; null without digital sound.
    platform::MovieSound* GetMovieSound();
    SoundCache& Cache() { return cache_; }

    // "Sound\Music\Track02.ogg" for track 2.
    static std::string TrackFileName(int32_t track);

private:
    platform::AudioDevice& device_;
    SoundCache cache_;
    bool digital_ = false;
    bool music_ = false;
    int32_t digitalVolume_ = 127;
    ListeningPosition listener_;
};

// The game's sound manager, over the installed sound output; made at first use.
SoundManager& GetSoundManager();
// Shuts the sound manager down and forgets it, so the next use starts afresh (tests, and a
// newly installed output).
void ResetSoundManager();

// The calls the game makes, on the game's sound manager.
inline void StartSound(bool cdAudio) { GetSoundManager().StartSound(cdAudio); }
inline void ShutdownSound() { GetSoundManager().ShutdownSound(); }
inline bool PlaySound(int32_t soundId, bool loop) { return GetSoundManager().PlaySound(soundId, loop); }
inline void StopSound(int32_t soundId) { GetSoundManager().StopSound(soundId); }
inline void StopAllSounds() { GetSoundManager().StopAllSounds(); }
inline bool PlayCDTrack(int32_t track) { return GetSoundManager().PlayCDTrack(track); }
inline void StopCDAudio() { GetSoundManager().StopCDAudio(); }
inline void SetDigitalVolume(int32_t volume) { GetSoundManager().SetDigitalVolume(volume); }
inline void SetListenerPosition(int32_t x, int32_t y, int32_t z) {
    GetSoundManager().SetListenerPosition(x, y, z);
}
// Bracket every surface lock, device-context use and screen or dialog switch; the sound output
// needs nothing from them.
inline void SoundLockHook() {}
inline void SoundUnlockHook() {}
