// The statistics series of a player and their place in its record.
#include "empire/StatsHistory.h"

#include <algorithm>

#include "foundation/Report.h"
#include "foundation/Stream.h"

namespace {

// Keeps ten fixed-length series of samples, with -1 standing for an entry that holds nothing yet.
// New values arrive through Append, which fills a series and then slides it, while GetValue and
// SetValue touch a single entry. Read and Write walk the samples in the same order, so their loops
// must change together.
bool InRange(int32_t series, int32_t sample) {
    return series >= 0 && series < StatsHistory::kSeriesCount && sample >= 0 && sample < StatsHistory::kSampleCount;
}

}  // namespace

void StatsHistory::Clear() {
    for (auto& series : series_) series.fill(kEmpty);
}

int32_t StatsHistory::GetValue(int32_t series, int32_t sample) const {
    ORV_ASSERT(InRange(series, sample));
    if (!InRange(series, sample)) return kEmpty;
    return series_[series][sample];
}

void StatsHistory::SetValue(int32_t series, int32_t sample, int32_t value) {
    ORV_ASSERT(InRange(series, sample));
    if (!InRange(series, sample)) return;
    series_[series][sample] = value;
}

void StatsHistory::Append(int32_t series, int32_t value) {
    ORV_ASSERT(InRange(series, 0));
    if (!InRange(series, 0)) return;
    auto& samples = series_[series];
    // An empty last entry guarantees that the search below finds a place; an appended -1 would
    // still count as empty.
    if (samples[kSampleCount - 1] == kEmpty) {
        *std::find(samples.begin(), samples.end(), kEmpty) = value;
        return;
    }
    std::move(samples.begin() + 1, samples.end(), samples.begin());
    samples[kSampleCount - 1] = value;
}

Stream& StatsHistory::Read(Stream& stream) {
    auto read = series_;
    for (int32_t sample = 0; sample < kSampleCount; ++sample) {
        for (auto& series : read) stream.ReadLong(series[sample]);
    }
    // Assigned after the last sample is in, so a throw midway leaves the old series.
    series_ = read;
    return stream;
}

Stream& StatsHistory::Write(Stream& stream) const {
    for (int32_t sample = 0; sample < kSampleCount; ++sample) {
        for (const auto& series : series_) stream.WriteLong(series[sample]);
    }
    return stream;
}
