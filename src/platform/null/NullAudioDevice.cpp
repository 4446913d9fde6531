// A silent sound output.
#include "platform/null/NullAudioDevice.h"

#include <algorithm>

namespace platform {

// Plays nothing but keeps, for each loaded or copied sample, its name, loop count and whether it
// is playing. Files registered beforehand decide what Load and PlayMusic accept, and both need a
// successful Start. Handles count upward and are not reused, even after Shutdown, so a stale one
// finds no entry rather than another sample.
bool NullAudioDevice::Start(int, int, int) {
    started_ = !startFails_;
    return started_;
}

void NullAudioDevice::Shutdown() {
    samples_.clear();
    music_.clear();
    started_ = false;
}

int64_t NullAudioDevice::FileSize(const std::string& gameName) {
    auto file = files_.find(gameName);
    return file == files_.end() ? 0 : file->second;
}

SampleHandle NullAudioDevice::Load(const std::string& gameName) {
    if (!started_) return kNoSample;
    // An unregistered name and one marked as bad fail alike, and only this path sets the error
    // text; a load before Start leaves it as it was.
    if (!files_.contains(gameName) ||
        std::find(badFiles_.begin(), badFiles_.end(), gameName) != badFiles_.end()) {
        lastError_ = "Cannot read " + gameName;
        return kNoSample;
    }
    ++loads_;
    SampleHandle handle = nextHandle_++;
    samples_[handle] = Sample{gameName, false, 1};
    return handle;
}

SampleHandle NullAudioDevice::Copy(SampleHandle sample) {
    auto original = samples_.find(sample);
    if (original == samples_.end()) return kNoSample;
    SampleHandle handle = nextHandle_++;
    // The copy takes the name but starts silent with its own playing state, and it does not count
    // as a load.
    samples_[handle] = Sample{original->second.name, false, 1};
    return handle;
}

void NullAudioDevice::Unload(SampleHandle sample) { samples_.erase(sample); }

bool NullAudioDevice::Play(SampleHandle sample, int loops) {
    auto found = samples_.find(sample);
    if (found == samples_.end()) return false;
    found->second.playing = true;
    found->second.loops = loops;
    return true;
}

bool NullAudioDevice::IsPlaying(SampleHandle sample) {
    auto found = samples_.find(sample);
    return found != samples_.end() && found->second.playing;
}

void NullAudioDevice::Halt(SampleHandle sample) {
    auto found = samples_.find(sample);
    if (found != samples_.end()) found->second.playing = false;
}

bool NullAudioDevice::PlayMusic(const std::string& gameName) {
    if (!OpenMusic() || !files_.contains(gameName)) return false;
    music_ = gameName;
    return true;
}

void NullAudioDevice::FinishOnce() {
    for (auto& [handle, sample] : samples_) {
        // A loop count of 0 means endless here; any other, even 3, ends at this one call.
        if (sample.loops != 0) sample.playing = false;
    }
}

int NullAudioDevice::PlayingCount(const std::string& gameName) const {
    return static_cast<int>(std::count_if(samples_.begin(), samples_.end(), [&](const auto& entry) {
        return entry.second.playing && entry.second.name == gameName;
    }));
}

}  // namespace platform
