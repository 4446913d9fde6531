// Byte reversal of the swapped reads.
#include "foundation/ByteSwapStream.h"

#include <bit>
#include <cstdint>

namespace {

// Each byte moves to its mirrored place: 0x11223344 becomes 0x44332211.
uint32_t Reverse32(uint32_t v) {
    return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}

// The shifts work on a promoted int, so the cast drops the bits above 16: 0x1234 becomes 0x3412.
uint16_t Reverse16(uint16_t v) { return static_cast<uint16_t>((v >> 8) | (v << 8)); }

}  // namespace

Stream& ByteSwapStream::ReadInt(int32_t& value) {
    int32_t raw = 0;
    inner_->ReadInt(raw);
    // Reversal is done unsigned, since a right shift of a negative value would fill with sign
    // bits.
    value = std::bit_cast<int32_t>(Reverse32(std::bit_cast<uint32_t>(raw)));
    return *this;
}

Stream& ByteSwapStream::ReadUShort(uint16_t& value) {
    uint16_t raw = 0;
    inner_->ReadUShort(raw);
    value = Reverse16(raw);
    return *this;
}

Stream& ByteSwapStream::ReadShort(int16_t& value) {
    int16_t raw = 0;
    inner_->ReadShort(raw);
    value = std::bit_cast<int16_t>(Reverse16(std::bit_cast<uint16_t>(raw)));
    return *this;
}
