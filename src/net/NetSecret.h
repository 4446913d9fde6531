// The secrets of a network session, from libsodium: the random session key every datagram
// carries, the host's cookie that proves a joiner receives at its address, and the keyed hash
// that answers the host's challenge with the password, so neither the password nor a digest of it
// ever travels.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/NetAddress.h"

class NetSecret {
public:
    static constexpr int32_t kCookieBytes = 16;
    static constexpr int32_t kAnswerBytes = 16;
    static constexpr int32_t kKeyBytes = 32;

    using Cookie = std::array<uint8_t, kCookieBytes>;
    using Answer = std::array<uint8_t, kAnswerBytes>;
    using Key = std::array<uint8_t, kKeyBytes>;

    // A random session key; never 0, which stands for none.
    static uint64_t MakeSessionKey();
    // A random key of the host's own, for its cookies.
    static Key MakeKey();
    // What the password becomes on each machine; it stays there.
    static Key KeyOfPassword(std::string_view password);
    // The host's challenge to an address: the same for the same address all session long, so
    // the host keeps nothing for a stranger.
    static Cookie MakeCookie(const Key& hostKey, const platform::NetAddress& address);
    // The joiner's answer to a challenge.
    static Answer MakeAnswer(const Key& passwordKey, const Cookie& cookie);
    // Compares in constant time.
    static bool Same(const uint8_t* a, const uint8_t* b, int32_t count);
};
