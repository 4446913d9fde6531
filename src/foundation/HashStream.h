// A stream that writes nothing and folds every byte into a 64-bit FNV-1a digest: the digest of a
// game is its record written here, by the same code that saves it. The session's form is what the
// machines of a network game compare while they play.
#pragma once

#include <cstdint>

#include "foundation/Stream.h"

class HashStream : public Stream {
public:
    static constexpr uint64_t kOffsetBasis = 14695981039346656037ull;
    static constexpr uint64_t kPrime = 1099511628211ull;

    // kRecord: the bytes a save writes. kSession: each double's eight bytes instead of its text
    // (the same values, bit for bit, at a fraction of the cost of formatting them), and the
    // machine's own view left out.
    enum class Form { kRecord, kSession };
    explicit HashStream(Form form = Form::kRecord) : form_(form) {}

    Stream& WriteDouble(double value) override;
    // Whether the record written here keeps what only this machine sees of the game (the system
    // shown, the object selected): the session's form does not, since each player looks at a
    // place of its own.
    bool HoldsView() const { return form_ == Form::kRecord; }

    int32_t Tell() override { return count_; }
    int32_t GetSize() override { return count_; }
    int32_t Write(const void* buffer, int32_t count) override;

    uint64_t GetDigest() const { return digest_; }

private:
    Form form_;
    uint64_t digest_ = kOffsetBasis;
    int32_t count_ = 0;
};
