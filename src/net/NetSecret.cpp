// Session secrets over libsodium's random bytes and keyed BLAKE2b.
#include "net/NetSecret.h"

#include <sodium.h>

#include <cstdlib>

namespace {

void StartSodium() {
    // Without its random source no session can be kept safe; nothing sensible goes on.
    static const bool started = sodium_init() >= 0;
    if (!started) std::abort();
}

// Separates the password's key from any other use of the same words.
constexpr unsigned char kPasswordContext[crypto_generichash_KEYBYTES] = "orv2 session password";

}  // namespace

uint64_t NetSecret::MakeSessionKey() {
    StartSodium();
    uint64_t key = 0;
    while (key == 0) randombytes_buf(&key, sizeof key);
    return key;
}

NetSecret::Key NetSecret::MakeKey() {
    StartSodium();
    Key key{};
    randombytes_buf(key.data(), key.size());
    return key;
}

NetSecret::Key NetSecret::KeyOfPassword(std::string_view password) {
    StartSodium();
    Key key{};
    crypto_generichash(key.data(), key.size(), reinterpret_cast<const unsigned char*>(password.data()),
                       password.size(), kPasswordContext, sizeof kPasswordContext);
    return key;
}

NetSecret::Cookie NetSecret::MakeCookie(const Key& hostKey, const platform::NetAddress& address) {
    StartSodium();
    const uint8_t where[6] = {static_cast<uint8_t>(address.ipv4 >> 24), static_cast<uint8_t>(address.ipv4 >> 16),
                              static_cast<uint8_t>(address.ipv4 >> 8),  static_cast<uint8_t>(address.ipv4),
                              static_cast<uint8_t>(address.port >> 8),  static_cast<uint8_t>(address.port)};
    Cookie cookie{};
    crypto_generichash(cookie.data(), cookie.size(), where, sizeof where, hostKey.data(), hostKey.size());
    return cookie;
}

NetSecret::Answer NetSecret::MakeAnswer(const Key& passwordKey, const Cookie& cookie) {
    StartSodium();
    Answer answer{};
    crypto_generichash(answer.data(), answer.size(), cookie.data(), cookie.size(), passwordKey.data(),
                       passwordKey.size());
    return answer;
}

bool NetSecret::Same(const uint8_t* a, const uint8_t* b, int32_t count) {
    return count >= 0 && sodium_memcmp(a, b, static_cast<size_t>(count)) == 0;
}
