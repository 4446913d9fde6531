// The game's sounds and music.
#include "draw/SoundManager.h"

#include <algorithm>
#include <cstdio>

#include "foundation/Report.h"
#include "platform/AudioDevice.h"

namespace {

// Turns sound ids and track numbers into calls on the audio device, with samples fetched through
// the cache. StartSound opens the output and sets two flags that the play, stop and volume calls
// test, so before it they reach no device. Music can be on only while digital sound is on. One
// manager, made at first use, serves the whole game until it is reset.
constexpr int32_t kMaxVolume = 127;

int32_t ClampedVolume(int32_t volume) {
    ORV_ASSERT(volume >= 0 && volume <= kMaxVolume);
    return std::clamp(volume, 0, kMaxVolume);
}

std::unique_ptr<SoundManager>& Installed() {
    static std::unique_ptr<SoundManager> manager;
    return manager;
}

}  // namespace

SoundManager::SoundManager(platform::AudioDevice& device) : device_(device), cache_(device) {}

SoundManager::~SoundManager() { ShutdownSound(); }

void SoundManager::StartSound(bool cdAudio) {
    // A call while the output is open changes nothing, not even the music choice; ShutdownSound
    // has to come first.
    if (digital_) return;
    digital_ = device_.Start(kRate, kBits, kChannels);
    // Music plays through the same output.
    music_ = digital_ && cdAudio && device_.OpenMusic();
}

void SoundManager::ShutdownSound() {
    if (!digital_) return;
    // The flags are cleared last because StopAllSounds and StopCDAudio do nothing once they are
    // false. Sounds stop before their samples are released, and the device closes after both.
    StopAllSounds();
    cache_.ReleaseSamples(SoundCache::kBudget);
    cache_.Clear();
    StopCDAudio();
    device_.Shutdown();
    digital_ = false;
    music_ = false;
}

bool SoundManager::PlaySound(int32_t soundId, bool loop) {
    if (!digital_) return false;
    platform::SampleHandle sample = cache_.GetCachedSample(soundId);
    if (sample == platform::kNoSample) return false;
    // The last argument is the number of plays, with 0 for repeating until stopped.
    return device_.Play(sample, loop ? 0 : 1);
}

void SoundManager::StopSound(int32_t soundId) {
    if (digital_) cache_.StopSound(soundId);
}

void SoundManager::StopAllSounds() {
    if (digital_) cache_.StopAllSounds();
}

bool SoundManager::PlayCDTrack(int32_t track) {
    ORV_ASSERT(track >= 2);
    if (!music_) return false;
    device_.StopMusic();
    return device_.PlayMusic(TrackFileName(track));
}

void SoundManager::StopCDAudio() {
    if (music_) device_.StopMusic();
}

void SoundManager::SetDigitalVolume(int32_t volume) {
    volume = ClampedVolume(volume);
    digitalVolume_ = volume;
    if (digital_) device_.SetMasterVolume(volume);
}

void SoundManager::SetCDVolume(int32_t volume) {
    volume = ClampedVolume(volume);
    if (music_) device_.SetMusicVolume(volume);
}

platform::MovieSound* SoundManager::GetMovieSound() {
    return digital_ ? device_.GetMovieSound() : nullptr;
}

std::string SoundManager::TrackFileName(int32_t track) {
    char name[48];
    std::snprintf(name, sizeof name, "Sound\\Music\\Track%02d.ogg", static_cast<int>(track));
    return name;
}

SoundManager& GetSoundManager() {
    if (!Installed()) Installed() = std::make_unique<SoundManager>(platform::Audio());
    return *Installed();
}

void ResetSoundManager() { Installed().reset(); }
