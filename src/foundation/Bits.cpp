// Bit operations and the raw stream form.
#include "foundation/Bits.h"

#include <algorithm>

#include "foundation/Report.h"
#include "foundation/Stream.h"

// Packs count_ flags into bytes, lowest bit first, rounding up: 10 bits take 2 bytes, and bit 9 is
// bit 1 of byte 1. Single-bit calls go through Valid, so a bad index reads as 0 or changes
// nothing.
Bits::Bits(int32_t count) : count_(std::max(count, 0)) {
    ORV_ASSERT(count >= 0);
    bytes_.assign(static_cast<size_t>((count_ + 7) / 8), 0);
}

bool Bits::Valid(int32_t i) const {
    ORV_ASSERT(i >= 0 && i < count_);
    return i >= 0 && i < count_;
}

int Bits::Test(int32_t i) const {
    if (!Valid(i)) return 0;
    return (bytes_[static_cast<size_t>(i / 8)] >> (i % 8)) & 1;
}

void Bits::Set(int32_t i) {
    if (Valid(i)) bytes_[static_cast<size_t>(i / 8)] |= static_cast<uint8_t>(1u << (i % 8));
}

void Bits::Clear(int32_t i) {
    if (Valid(i)) bytes_[static_cast<size_t>(i / 8)] &= static_cast<uint8_t>(~(1u << (i % 8)));
}

void Bits::Toggle(int32_t i) {
    if (Valid(i)) bytes_[static_cast<size_t>(i / 8)] ^= static_cast<uint8_t>(1u << (i % 8));
}

void Bits::ClearAll() { std::fill(bytes_.begin(), bytes_.end(), 0); }

// Bit by bit rather than filling bytes, so the unused high bits of the last byte are not set and
// Write does not store them as ones.
void Bits::SetAll() {
    for (int32_t i = 0; i < count_; ++i) Set(i);
}

// The stream carries no count, so this object must already have the size that was written. Reading
// aside keeps the old bits if ReadExact throws.
void Bits::Read(Stream& stream) {
    std::vector<uint8_t> read(bytes_.size());
    stream.ReadExact(read.data(), static_cast<int32_t>(read.size()));
    bytes_ = std::move(read);
}

void Bits::Write(Stream& stream) const {
    if (!bytes_.empty()) stream.Write(bytes_.data(), static_cast<int32_t>(bytes_.size()));
}
