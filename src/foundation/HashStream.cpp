// FNV-1a over the written bytes, or the session's four lanes.
#include "foundation/HashStream.h"

#include <bit>
#include <cstring>

#include "foundation/Report.h"

namespace {

// A 64-bit odd constant with well-spread bits (the golden ratio's).
constexpr uint64_t kLaneMultiplier = 0x9E3779B97F4A7C15ull;

uint64_t Mix(uint64_t lane, uint64_t word) {
    lane = (lane ^ word) * kLaneMultiplier;
    return lane ^ (lane >> 29);
}

}  // namespace

void HashStream::Fold(uint64_t value, int32_t bytes) {
    // Four independent chains, so the processor multiplies them side by side.
    uint64_t& lane = lanes_[nextLane_++ % kLanes];
    lane = Mix(lane, value);
    count_ += bytes;
}

int32_t HashStream::Write(const void* buffer, int32_t count) {
    ORV_ASSERT(count >= 0);
    if (count <= 0) return 0;
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    if (form_ == Form::kRecord) {
        for (int32_t i = 0; i < count; ++i) digest_ = (digest_ ^ bytes[i]) * kPrime;
        count_ += count;
        return count;
    }
    // Eight bytes at a time in the order they stand; the last word's length goes with it.
    for (int32_t at = 0; at < count; at += 8) {
        uint64_t word = 0;
        const int32_t take = count - at < 8 ? count - at : 8;
        for (int32_t i = 0; i < take; ++i) word |= static_cast<uint64_t>(bytes[at + i]) << (8 * i);
        Fold(word ^ (static_cast<uint64_t>(take) << 61), take);
    }
    return count;
}

uint64_t HashStream::GetDigest() const {
    if (form_ == Form::kRecord) return digest_;
    uint64_t digest = kOffsetBasis;
    for (const uint64_t lane : lanes_) digest = Mix(digest, lane);
    return Mix(digest, static_cast<uint64_t>(count_));
}

Stream& HashStream::WriteDouble(double value) {
    if (form_ == Form::kSession) return WriteRawDouble(value);
    return Stream::WriteDouble(value);
}

// The session's form folds each value whole, its size beside it, so no two fields run together.
Stream& HashStream::WriteRawDouble(double value) {
    if (form_ == Form::kRecord) return Stream::WriteRawDouble(value);
    Fold(std::bit_cast<uint64_t>(value), 8);
    return *this;
}
Stream& HashStream::WriteLong(int32_t value) {
    if (form_ == Form::kRecord) return Stream::WriteLong(value);
    Fold(static_cast<uint32_t>(value) | (uint64_t{4} << 32), 4);
    return *this;
}
Stream& HashStream::WriteInt(int32_t value) {
    if (form_ == Form::kRecord) return Stream::WriteInt(value);
    Fold(static_cast<uint32_t>(value) | (uint64_t{4} << 32), 4);
    return *this;
}
Stream& HashStream::WriteUShort(uint16_t value) {
    if (form_ == Form::kRecord) return Stream::WriteUShort(value);
    Fold(value | (uint64_t{2} << 32), 2);
    return *this;
}
Stream& HashStream::WriteShort(int16_t value) {
    if (form_ == Form::kRecord) return Stream::WriteShort(value);
    Fold(static_cast<uint16_t>(value) | (uint64_t{2} << 32), 2);
    return *this;
}
Stream& HashStream::WriteUChar(uint8_t value) {
    if (form_ == Form::kRecord) return Stream::WriteUChar(value);
    Fold(value | (uint64_t{1} << 32), 1);
    return *this;
}
Stream& HashStream::WriteChar(char value) {
    if (form_ == Form::kRecord) return Stream::WriteChar(value);
    Fold(static_cast<uint8_t>(value) | (uint64_t{1} << 32), 1);
    return *this;
}
