// A stream that writes nothing and folds every byte into a 64-bit FNV-1a digest: the digest of a
// game is its record written here, by the same code that saves it.
#pragma once

#include <cstdint>

#include "foundation/Stream.h"

class HashStream : public Stream {
public:
    static constexpr uint64_t kOffsetBasis = 14695981039346656037ull;
    static constexpr uint64_t kPrime = 1099511628211ull;

    int32_t Tell() override { return count_; }
    int32_t GetSize() override { return count_; }
    int32_t Write(const void* buffer, int32_t count) override;

    uint64_t GetDigest() const { return digest_; }

private:
    uint64_t digest_ = kOffsetBasis;
    int32_t count_ = 0;
};
