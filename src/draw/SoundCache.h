// The loaded samples, oldest first, kept within a byte budget: a repeated sound costs a status
// test and a list move, and idle samples are unloaded oldest first to make room.
#pragma once

#include <cstdint>
#include <list>

#include "platform/AudioDevice.h"

class SoundCache {
public:
    static constexpr int64_t kBudget = 2'000'000;

    struct Entry {
        platform::SampleHandle sample = platform::kNoSample;
        int32_t soundId = 0;
        int64_t bytes = 0;  // the file's size
    };

    explicit SoundCache(platform::AudioDevice& device, int64_t budget = kBudget);
    SoundCache(const SoundCache&) = delete;
    SoundCache& operator=(const SoundCache&) = delete;
    ~SoundCache();

    // A sample of the id ready to start: an idle cached one, a copy of a playing one so the
    // sound can play several times at once, or a newly loaded one; none when the file is
    // missing or the budget cannot make room.
    platform::SampleHandle GetCachedSample(int32_t soundId);
    // Unloads idle samples, oldest first, until at least `wanted` bytes are freed; playing
    // samples stay. Returns the bytes freed.
    int64_t ReleaseSamples(int64_t wanted);

    // Halts every playing sample of the id (a looping sound started twice stops).
    void StopSound(int32_t soundId);
    void StopAllSounds();
    // Unloads every sample, playing or not.
    void Clear();

    int64_t Bytes() const { return bytes_; }
    int64_t Budget() const { return budget_; }
    const std::list<Entry>& Entries() const { return entries_; }

private:
    bool LoadSample(int32_t soundId, Entry& entry);
    // Makes room for `bytes` more within the budget; false when the playing samples fill it.
    bool MakeRoom(int64_t bytes);
    void AppendSample(const Entry& entry);

    platform::AudioDevice& device_;
    int64_t budget_;
    std::list<Entry> entries_;
    int64_t bytes_ = 0;
};
