// The secrets of a network session, from libsodium.
//
// Joining: the host answers a machine's first request with a challenge (a cookie only that
// address receives, the session's salt, and the host's X25519 key and password-bound element
// for that address, all made from the host's own key so it keeps nothing for a stranger). The
// joiner stretches the password with the salt (Argon2id), answers with its own X25519 key and
// element, and proves it holds the keys that follow from both exchanges and the password; the
// host checks the proof and from then on seals every datagram to the joiner under the keys, so
// the joiner, too, learns that the host holds the password. The elements are a balanced
// password exchange over ristretto255: neither a listener nor either side without the password
// can test a guess against what travelled; each guess costs a join.
//
// After the join every datagram is sealed (ChaCha20-Poly1305) under the key of its direction,
// its counter the nonce; a receiver accepts each counter once, and a sender never seals two
// datagrams under one key with one counter.
//
// Every secret (the password, what it becomes stretched, the secret scalars and X25519 keys, the
// keys between machines) is wiped with sodium_memzero when it is no longer needed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/NetAddress.h"

class NetSecret {
public:
    static constexpr int32_t kCookieBytes = 16;
    static constexpr int32_t kSaltBytes = 16;
    static constexpr int32_t kKeyBytes = 32;
    static constexpr int32_t kPublicBytes = 32;
    static constexpr int32_t kElementBytes = 32;
    static constexpr int32_t kProofBytes = 32;
    static constexpr int32_t kTagBytes = 16;
    // A challenge's cookie names the span of this many milliseconds it was made in, and stays good
    // for kCookieEpochs spans (at least two minutes): longer than a join's whole patience, waits
    // included, so an answer the host made wait is checked when it comes again, and a joiner
    // never needs to answer a second challenge.
    static constexpr int64_t kEpochMs = 30000;
    static constexpr int32_t kCookieEpochs = 5;
    // Challenge: cookie, salt, the host's X25519 key and element.
    static constexpr int32_t kChallengeBytes = kCookieBytes + kSaltBytes + kPublicBytes + kElementBytes;
    // Join: cookie, the joiner's X25519 key and element, its proof (all zeros on a first request).
    static constexpr int32_t kJoinBytes = kCookieBytes + kPublicBytes + kElementBytes + kProofBytes;

    using Cookie = std::array<uint8_t, kCookieBytes>;
    using Salt = std::array<uint8_t, kSaltBytes>;
    using Key = std::array<uint8_t, kKeyBytes>;
    using Public = std::array<uint8_t, kPublicBytes>;
    using Element = std::array<uint8_t, kElementBytes>;
    using Proof = std::array<uint8_t, kProofBytes>;
    // What tells keys and answers apart without holding them.
    using KeyId = std::array<uint8_t, 16>;
    using AnswerId = std::array<uint8_t, 16>;

    // The keys of both directions between two machines, as one side sees them.
    struct Keys {
        Key send{};
        Key receive{};
    };

    // The host's challenge, as written in and read from a datagram.
    struct Challenge {
        Cookie cookie{};
        Salt salt{};
        Public hostPublic{};
        Element hostElement{};
        std::vector<uint8_t> Write() const;
        static Challenge Read(const uint8_t* bytes);
    };
    // A joiner's answer.
    struct Answer {
        Cookie cookie{};
        Public joinerPublic{};
        Element joinerElement{};
        Proof proof{};
        std::vector<uint8_t> Write() const;
        static Answer Read(const uint8_t* bytes);
    };

    static Key MakeKey();
    static Salt MakeSalt();
    // The password stretched with the session's salt: the slow step, once per session and machine.
    static Key Stretch(std::string_view password, const Salt& salt);
    // Tests and fuzzing stretch at the lowest cost the library allows; a game never does.
    static void UseLightStretching(bool light);

    // The host's challenge to an address in an epoch (the clock's milliseconds / kEpochMs): the
    // same for the same address and epoch, so the host keeps nothing for a stranger.
    static Challenge MakeChallenge(const Key& hostKey, const Key& stretched, const Salt& salt,
                                   const platform::NetAddress& address, int64_t epoch);
    // Its cookie alone, which is cheap.
    static Cookie MakeCookie(const Key& hostKey, const platform::NetAddress& address, int64_t epoch);
    // The challenge's key and element are ones an answer can be made to; cheap, and needs no
    // password, so junk is dropped before the password is stretched for its salt.
    static bool IsAnswerable(const Challenge& challenge);
    // The joiner answers a challenge: its answer and its keys; false when the challenge holds
    // no valid element.
    static bool AnswerChallenge(const Key& stretched, const Challenge& challenge, Answer& answer, Keys& keys);
    // The host's side of an answer to its challenge of that address and epoch: its keys to the
    // joiner and the proof the joiner must have sent; false when the answer holds no valid key
    // or element.
    static bool HostKeys(const Key& hostKey, const Key& stretched, const Salt& salt,
                         const platform::NetAddress& address, int64_t epoch, const Answer& answer, Keys& keys,
                         Proof& proof);
    // The host checks an answer: true with its keys to the joiner when the proof holds.
    static bool CheckAnswer(const Key& hostKey, const Key& stretched, const Salt& salt,
                            const platform::NetAddress& address, int64_t epoch, const Answer& answer, Keys& keys);

    // Seals encoded datagram bytes in place: the payload enciphered, the header (counter
    // included) authenticated, the tag written at tagOffset. The header is headerBytes long.
    static void Seal(uint8_t* bytes, int32_t count, int32_t headerBytes, int32_t tagOffset, const Key& key,
                     uint64_t counter);
    // Opens sealed bytes in place; false (the payload then unspecified) when they are not sealed
    // under the key with that counter.
    static bool Open(uint8_t* bytes, int32_t count, int32_t headerBytes, int32_t tagOffset, const Key& key,
                     uint64_t counter);

    // Wipes a secret: a key, both keys of a link, a password (then empty).
    static void Wipe(Key& key);
    static void Wipe(Keys& keys);
    static void Wipe(std::string& text);
    // A key's name, from which the key cannot be found: the counters sealed under a key are kept
    // by it.
    static KeyId Identify(const Key& key);
    // An answer's name: an answer seats once.
    static AnswerId Identify(const Answer& answer);

    // Compares in constant time.
    static bool Same(const uint8_t* a, const uint8_t* b, int32_t count);
};
