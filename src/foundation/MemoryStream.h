// A stream over a growable block of bytes in memory: packets, digests and tests.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/Stream.h"

class MemoryStream : public Stream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    MemoryStream(const void* bytes, int32_t count);

    int32_t Tell() override { return pos_; }
    // A position beyond the end is allowed; a write there fills the gap with zeros.
    int32_t Seek(int32_t pos) override;
    int32_t GetSize() override { return static_cast<int32_t>(bytes_.size()); }
    int32_t SetSize(int32_t size) override;
    int32_t Read(void* buffer, int32_t count) override;
    int32_t Write(const void* buffer, int32_t count) override;
    bool IsEof() override { return pos_ >= GetSize(); }

    const std::vector<uint8_t>& GetBytes() const { return bytes_; }
    std::vector<uint8_t> TakeBytes();

private:
    std::vector<uint8_t> bytes_;
    int32_t pos_ = 0;
};
