// Ten series of 80 samples a player keeps for the comparison screens; -1 marks an empty entry.
#pragma once

#include <array>
#include <cstdint>

class Stream;

class StatsHistory {
public:
    static constexpr int32_t kSeriesCount = 10;
    static constexpr int32_t kSampleCount = 80;
    static constexpr int32_t kEmpty = -1;

    StatsHistory() { Clear(); }

    // Every entry empty.
    void Clear();

    // Null-safe reads: a series or sample out of range is reported and reads as empty.
    int32_t GetValue(int32_t series, int32_t sample) const;
    void SetValue(int32_t series, int32_t sample, int32_t value);
    // Fills the series from its first entry; once the last is filled, the oldest value drops
    // out and the newest is the last.
    void Append(int32_t series, int32_t value);

    // Sample by sample: for each sample index, the value of every series at it.
    Stream& Read(Stream& stream);
    Stream& Write(Stream& stream) const;

private:
    std::array<std::array<int32_t, kSampleCount>, kSeriesCount> series_;
};
