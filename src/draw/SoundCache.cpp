// The sample cache.
#include "draw/SoundCache.h"

#include <cstdio>
#include <string>

#include "platform/SystemServices.h"
#include "draw/SoundFiles.h"

// Hands out samples ready to start and keeps their total file size within the budget. A request
// searches the list first and loads from the device only when the id is not there; new entries and
// reused idle ones go to the back, so the front holds those longest unused. The device is held by
// reference and must outlive the cache, whose destructor unloads through it.
SoundCache::SoundCache(platform::AudioDevice& device, int64_t budget)
    : device_(device), budget_(budget) {}

SoundCache::~SoundCache() { Clear(); }

platform::SampleHandle SoundCache::GetCachedSample(int32_t soundId) {
    for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
        if (entry->soundId != soundId) continue;
        if (device_.IsPlaying(entry->sample)) {
            // The playing entry stays where it is; its copy counts against the budget like
            // any other sample.
            if (!MakeRoom(entry->bytes)) return platform::kNoSample;
            platform::SampleHandle copy = device_.Copy(entry->sample);
            if (copy == platform::kNoSample) return platform::kNoSample;
            AppendSample(Entry{copy, soundId, entry->bytes});
            return copy;
        }
        // The splice relinks the entry without copying it, so back() is the entry just found.
        entries_.splice(entries_.end(), entries_, entry);
        return entries_.back().sample;
    }
    Entry loaded;
    if (!LoadSample(soundId, loaded)) return platform::kNoSample;
    AppendSample(loaded);
    return loaded.sample;
}

bool SoundCache::LoadSample(int32_t soundId, Entry& entry) {
    std::string path = SoundFileName(soundId);
    int64_t size = path.empty() ? 0 : device_.FileSize(path);
    // An id without a table row gives an empty path and so size 0, and ends here like a missing
    // file.
    if (size <= 0) {
        char text[64];
        std::snprintf(text, sizeof text, "Can't find soundid %i\n", static_cast<int>(soundId));
        platform::DebugOutput(text);
        return false;
    }
    if (!MakeRoom(size)) return false;
    platform::SampleHandle sample = device_.Load(path);
    if (sample == platform::kNoSample) {
        platform::DebugOutput(device_.LastError() + "\n");
        return false;
    }
    entry = Entry{sample, soundId, size};
    return true;
}

// Asks for the full size, not just the shortfall: with 1,900,000 of 2,000,000 bytes used, a
// 150,000 byte sample needs 150,000 freed. The total then cannot grow past what it was.
bool SoundCache::MakeRoom(int64_t bytes) {
    if (bytes_ + bytes <= budget_) return true;
    return ReleaseSamples(bytes) >= bytes;
}

void SoundCache::AppendSample(const Entry& entry) {
    entries_.push_back(entry);
    bytes_ += entry.bytes;
}

int64_t SoundCache::ReleaseSamples(int64_t wanted) {
    int64_t freed = 0;
    // No step in the loop header, because erase already returns the next entry. Whole samples go,
    // so idle ones of 60,000 and 50,000 bytes both leave when 100,000 is wanted, and 110,000 is
    // returned.
    for (auto entry = entries_.begin(); entry != entries_.end() && freed < wanted;) {
        if (device_.IsPlaying(entry->sample)) {
            ++entry;
            continue;
        }
        device_.Unload(entry->sample);
        freed += entry->bytes;
        bytes_ -= entry->bytes;
        entry = entries_.erase(entry);
    }
    char text[64];
    std::snprintf(text, sizeof text, "Released %lli bytes in SoundManager\n",
                  static_cast<long long>(freed));
    platform::DebugOutput(text);
    return freed;
}

void SoundCache::StopSound(int32_t soundId) {
    // Copies carry the same id, so the search goes on after the first match. Halted samples stay
    // cached.
    for (const Entry& entry : entries_) {
        if (entry.soundId == soundId && device_.IsPlaying(entry.sample)) device_.Halt(entry.sample);
    }
}

void SoundCache::StopAllSounds() {
    for (const Entry& entry : entries_) {
        if (device_.IsPlaying(entry.sample)) device_.Halt(entry.sample);
    }
}

void SoundCache::Clear() {
    for (const Entry& entry : entries_) device_.Unload(entry.sample);
    entries_.clear();
    bytes_ = 0;
}
