// Little-endian encoding of the fixed-width values that streams carry.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace little_endian {

// Turns values into bytes, least significant first, and back. Shifts do the work, so the result
// does not depend on the host's byte order.
template <typename T>
void Store(uint8_t* out, T value) {
    static_assert(std::is_trivially_copyable_v<T>);
    using Bits = std::conditional_t<sizeof(T) == 1, uint8_t,
                 std::conditional_t<sizeof(T) == 2, uint16_t,
                 std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;
    // Both types must have the same size, so a T of 3 bytes does not compile.
    Bits bits = std::bit_cast<Bits>(value);
    // The uint16_t 0x1234 gives 0x34, then 0x12.
    for (size_t i = 0; i < sizeof(T); ++i) out[i] = static_cast<uint8_t>(bits >> (8 * i));
}

template <typename T>
T Load(const uint8_t* in) {
    static_assert(std::is_trivially_copyable_v<T>);
    using Bits = std::conditional_t<sizeof(T) == 1, uint8_t,
                 std::conditional_t<sizeof(T) == 2, uint16_t,
                 std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;
    Bits bits = 0;
    // Each byte is widened before the shift, as a plain int could not be shifted by 32 or more.
    for (size_t i = 0; i < sizeof(T); ++i) bits = static_cast<Bits>(bits | (static_cast<Bits>(in[i]) << (8 * i)));
    return std::bit_cast<T>(bits);
}

}  // namespace little_endian
