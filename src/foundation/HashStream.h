// A stream that writes nothing and folds every byte into a 64-bit digest: the digest of a game is
// its record written here, by the same code that saves it. The record's form is FNV-1a over the
// bytes (orvsim's digest); the session's form is what the machines of a network game compare
// while they play, often, so it folds each value whole (a string eight bytes at a time) into one
// of four lanes in turn.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/Stream.h"

class HashStream : public Stream {
public:
    static constexpr uint64_t kOffsetBasis = 14695981039346656037ull;
    static constexpr uint64_t kPrime = 1099511628211ull;

    // kRecord: the bytes a save writes, FNV-1a. kSession: each double's bits instead of its text
    // (the same values, bit for bit, at a fraction of the cost of formatting them), the view
    // fields (ViewField: what one machine's screens keep) left out, and each value folded whole.
    enum class Form { kRecord, kSession };
    explicit HashStream(Form form = Form::kRecord) : form_(form) {
        if (form_ == Form::kSession) LeaveViewOut();
    }

    Stream& WriteDouble(double value) override;
    Stream& WriteRawDouble(double value) override;
    Stream& WriteLong(int32_t value) override;
    Stream& WriteInt(int32_t value) override;
    Stream& WriteUShort(uint16_t value) override;
    Stream& WriteShort(int16_t value) override;
    Stream& WriteUChar(uint8_t value) override;
    Stream& WriteChar(char value) override;
    int32_t Tell() override { return count_; }
    int32_t GetSize() override { return count_; }
    int32_t Write(const void* buffer, int32_t count) override;

    uint64_t GetDigest() const;

private:
    static constexpr int32_t kLanes = 4;
    // The session's form: a value of that many bytes into the next lane.
    void Fold(uint64_t value, int32_t bytes);

    Form form_;
    uint64_t digest_ = kOffsetBasis;
    int32_t count_ = 0;
    std::array<uint64_t, kLanes> lanes_{kOffsetBasis, kOffsetBasis ^ 1, kOffsetBasis ^ 2, kOffsetBasis ^ 3};
    uint32_t nextLane_ = 0;
};
