// Session secrets over libsodium: Argon2id, X25519 (crypto_kx), ristretto255, keyed BLAKE2b and
// ChaCha20-Poly1305.
#include "net/NetSecret.h"

#include <sodium.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/LittleEndian.h"

namespace {

// Lets a host and a joiner turn a shared password into two session keys, and seals datagrams under
// them. The host's MakeChallenge goes to the joiner, which can test it with IsAnswerable and
// replies through AnswerChallenge. CheckAnswer then makes the host's secrets again from its key,
// the address and the epoch, and compares proofs. Both sides end in DeriveKeys, so a difference in
// password, salt or exchanged bytes gives other keys. Seal and Open use a key with a counter that
// must not repeat under it; they do not start libsodium themselves.
void StartSodium() {
    // Without its random source no session can be kept safe; nothing sensible goes on.
    static const bool started = sodium_init() >= 0;
    if (!started) std::abort();
}

// One setting for the whole process, atomic so that threads may read it while another sets it.
// Host and joiner need the same setting, as it changes what Stretch returns.
std::atomic<bool> lightStretching{false};

// A value only the host can make for an address and epoch: the label keeps the uses apart.
void DeriveForAddress(const NetSecret::Key& hostKey, char label, const platform::NetAddress& address, int64_t epoch,
                      uint8_t* out, size_t size) {
    // Fifteen bytes: the label at 0, the IPv4 address at 1 to 4, the port at 5 and 6, the epoch at
    // 7 to 14. Fixed places and a fixed byte order mean that equal values always give equal input,
    // and different ones never do.
    uint8_t input[1 + 6 + 8];
    input[0] = static_cast<uint8_t>(label);
    little_endian::Store<uint32_t>(input + 1, address.ipv4);
    little_endian::Store<uint16_t>(input + 5, address.port);
    little_endian::Store<int64_t>(input + 7, epoch);
    crypto_generichash(out, size, input, sizeof input, hostKey.data(), hostKey.size());
}

// The point both sides raise to their secret scalars: known only with the password, and new for
// every cookie.
bool MakeGenerator(const NetSecret::Key& stretched, const NetSecret::Cookie& cookie, uint8_t* generator) {
    // The sizeof of a label counts its closing zero, so 13 bytes are hashed here. Both sides must
    // hash the same bytes, or their generators differ and the proof fails.
    static constexpr char kLabel[] = "orv2 element";
    uint8_t hash[crypto_core_ristretto255_HASHBYTES];
    crypto_generichash_state state;
    crypto_generichash_init(&state, stretched.data(), stretched.size(), sizeof hash);
    crypto_generichash_update(&state, reinterpret_cast<const uint8_t*>(kLabel), sizeof kLabel);
    crypto_generichash_update(&state, cookie.data(), cookie.size());
    crypto_generichash_final(&state, hash, sizeof hash);
    // The mapping from a hash gives a point whose logarithm to any other point nobody knows, which
    // a scalar times a fixed base point would not.
    const bool good = crypto_core_ristretto255_from_hash(generator, hash) == 0;
    // Bound to the password: a copy left behind would let a guess be tested.
    sodium_memzero(hash, sizeof hash);
    sodium_memzero(&state, sizeof state);
    return good;
}

// What the host needs for one exchange. The two secrets stay in it until its user wipes them, as
// MakeChallenge and HostKeys both do.
struct HostSide {
    uint8_t kxSecret[crypto_kx_SECRETKEYBYTES];
    uint8_t scalar[crypto_core_ristretto255_SCALARBYTES];
    NetSecret::Challenge challenge;
};

bool MakeHostSide(const NetSecret::Key& hostKey, const NetSecret::Key& stretched, const NetSecret::Salt& salt,
                  const platform::NetAddress& address, int64_t epoch, HostSide& side) {
    StartSodium();
    // The labels c, x and s give three unrelated values from the same host key, address and epoch.
    // As nothing here is random, a later call with the same inputs makes the same side again, and
    // the host need not store anything for each joiner.
    DeriveForAddress(hostKey, 'c', address, epoch, side.challenge.cookie.data(), side.challenge.cookie.size());
    side.challenge.salt = salt;
    uint8_t seed[crypto_kx_SEEDBYTES];
    DeriveForAddress(hostKey, 'x', address, epoch, seed, sizeof seed);
    crypto_kx_seed_keypair(side.challenge.hostPublic.data(), side.kxSecret, seed);
    sodium_memzero(seed, sizeof seed);
    // Twice the width of a scalar, so that reducing it by the group's order leaves next to no
    // bias.
    uint8_t wide[crypto_core_ristretto255_NONREDUCEDSCALARBYTES];
    DeriveForAddress(hostKey, 's', address, epoch, wide, sizeof wide);
    crypto_core_ristretto255_scalar_reduce(side.scalar, wide);
    sodium_memzero(wide, sizeof wide);
    uint8_t generator[crypto_core_ristretto255_BYTES];
    if (!MakeGenerator(stretched, side.challenge.cookie, generator)) return false;
    // The multiplication also fails when the result is the identity, so no such element counts as
    // good.
    return crypto_scalarmult_ristretto255(side.challenge.hostElement.data(), side.scalar, generator) == 0;
}

// The keys of both directions and the joiner's proof, from everything both sides sent, the
// shared secrets of both exchanges and the stretched password.
void DeriveKeys(const NetSecret::Key& stretched, const NetSecret::Challenge& challenge,
                const NetSecret::Answer& answer, const uint8_t* shared, const uint8_t* toHost, const uint8_t* toJoiner,
                NetSecret::Key& joinerToHost, NetSecret::Key& hostToJoiner, NetSecret::Proof& proof) {
    static constexpr char kLabel[] = "orv2 join";
    uint8_t master[crypto_kdf_KEYBYTES];
    crypto_generichash_state state;
    // The stretched password is the key of the hash: without it, even both shared secrets do not
    // lead to the master key.
    crypto_generichash_init(&state, stretched.data(), stretched.size(), sizeof master);
    crypto_generichash_update(&state, reinterpret_cast<const uint8_t*>(kLabel), sizeof kLabel);
    // The whole challenge goes in, cookie, salt, public key and element, so a byte changed on the
    // way gives the sides different keys. The answer's own proof is left out, as it is only made
    // below.
    const std::vector<uint8_t> asked = challenge.Write();
    crypto_generichash_update(&state, asked.data(), asked.size());
    crypto_generichash_update(&state, answer.joinerPublic.data(), answer.joinerPublic.size());
    crypto_generichash_update(&state, answer.joinerElement.data(), answer.joinerElement.size());
    crypto_generichash_update(&state, shared, crypto_scalarmult_ristretto255_BYTES);
    // The exchange keys are named by direction and not by who sends, so both sides hash them in
    // the same order.
    crypto_generichash_update(&state, toHost, crypto_kx_SESSIONKEYBYTES);
    crypto_generichash_update(&state, toJoiner, crypto_kx_SESSIONKEYBYTES);
    crypto_generichash_final(&state, master, sizeof master);
    sodium_memzero(&state, sizeof state);
    static constexpr char kContext[crypto_kdf_CONTEXTBYTES] = {'o', 'r', 'v', '2', 'j', 'o', 'i', 'n'};
    // Numbers 1, 2 and 3 give independent keys from one master: showing the proof to the host on
    // the wire tells nothing of the two session keys. Changing a number on one side only would
    // break every join.
    crypto_kdf_derive_from_key(joinerToHost.data(), joinerToHost.size(), 1, kContext, master);
    crypto_kdf_derive_from_key(hostToJoiner.data(), hostToJoiner.size(), 2, kContext, master);
    crypto_kdf_derive_from_key(proof.data(), proof.size(), 3, kContext, master);
    sodium_memzero(master, sizeof master);
}

// Twelve bytes: the counter in the first eight, low byte first, then four zeros. Counter 258 gives
// 2, 1 and ten zeros. Two datagrams under one key and counter would share a keystream, so each
// direction has a key of its own and both can count from 1.
void MakeNonce(uint64_t counter, uint8_t* nonce) {
    std::memset(nonce, 0, crypto_aead_chacha20poly1305_IETF_NPUBBYTES);
    little_endian::Store<uint64_t>(nonce, counter);
}

}  // namespace

// The fields follow one another without lengths, in the order Read expects. DeriveKeys hashes
// these bytes as well, so another order here changes the keys and not just the wire.
std::vector<uint8_t> NetSecret::Challenge::Write() const {
    std::vector<uint8_t> bytes;
    bytes.reserve(kChallengeBytes);
    bytes.insert(bytes.end(), cookie.begin(), cookie.end());
    bytes.insert(bytes.end(), salt.begin(), salt.end());
    bytes.insert(bytes.end(), hostPublic.begin(), hostPublic.end());
    bytes.insert(bytes.end(), hostElement.begin(), hostElement.end());
    return bytes;
}

// The caller must have checked that kChallengeBytes are there; no length is passed and none is
// tested.
NetSecret::Challenge NetSecret::Challenge::Read(const uint8_t* bytes) {
    Challenge challenge;
    std::memcpy(challenge.cookie.data(), bytes, kCookieBytes);
    std::memcpy(challenge.salt.data(), bytes + kCookieBytes, kSaltBytes);
    std::memcpy(challenge.hostPublic.data(), bytes + kCookieBytes + kSaltBytes, kPublicBytes);
    std::memcpy(challenge.hostElement.data(), bytes + kCookieBytes + kSaltBytes + kPublicBytes, kElementBytes);
    return challenge;
}

// Identify takes its name for an answer from these bytes, proof included.
std::vector<uint8_t> NetSecret::Answer::Write() const {
    std::vector<uint8_t> bytes;
    bytes.reserve(kJoinBytes);
    bytes.insert(bytes.end(), cookie.begin(), cookie.end());
    bytes.insert(bytes.end(), joinerPublic.begin(), joinerPublic.end());
    bytes.insert(bytes.end(), joinerElement.begin(), joinerElement.end());
    bytes.insert(bytes.end(), proof.begin(), proof.end());
    return bytes;
}

// Needs kJoinBytes at the pointer, in the order of Write.
NetSecret::Answer NetSecret::Answer::Read(const uint8_t* bytes) {
    Answer answer;
    std::memcpy(answer.cookie.data(), bytes, kCookieBytes);
    std::memcpy(answer.joinerPublic.data(), bytes + kCookieBytes, kPublicBytes);
    std::memcpy(answer.joinerElement.data(), bytes + kCookieBytes + kPublicBytes, kElementBytes);
    std::memcpy(answer.proof.data(), bytes + kCookieBytes + kPublicBytes + kElementBytes, kProofBytes);
    return answer;
}

NetSecret::Key NetSecret::MakeKey() {
    StartSodium();
    Key key{};
    randombytes_buf(key.data(), key.size());
    return key;
}

NetSecret::Salt NetSecret::MakeSalt() {
    StartSodium();
    Salt salt{};
    randombytes_buf(salt.data(), salt.size());
    return salt;
}

void NetSecret::UseLightStretching(bool light) { lightStretching = light; }

NetSecret::Key NetSecret::Stretch(std::string_view password, const Salt& salt) {
    StartSodium();
    static_assert(kSaltBytes == crypto_pwhash_SALTBYTES);
    // Read once, so that both limits below come from the same setting even if another thread
    // changes it in between.
    const bool light = lightStretching;
    Key key{};
    // The same password, salt and limits give the same key on both machines, which is why the salt
    // travels in the challenge.
    if (crypto_pwhash(key.data(), key.size(), password.data(), password.size(), salt.data(),
                      light ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                      light ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE,
                      crypto_pwhash_ALG_ARGON2ID13) != 0) {
        // Only without the memory it asks for; no session can be kept safe then.
        std::abort();
    }
    return key;
}

NetSecret::Challenge NetSecret::MakeChallenge(const Key& hostKey, const Key& stretched, const Salt& salt,
                                              const platform::NetAddress& address, int64_t epoch) {
    HostSide side;
    MakeHostSide(hostKey, stretched, salt, address, epoch, side);
    // The secrets can go at once, because HostKeys makes them again when the answer comes.
    sodium_memzero(side.kxSecret, sizeof side.kxSecret);
    sodium_memzero(side.scalar, sizeof side.scalar);
    return side.challenge;
}

// Gives the same cookie as MakeChallenge for the same key, address and epoch, without the work on
// the curves, since both use the label c.
NetSecret::Cookie NetSecret::MakeCookie(const Key& hostKey, const platform::NetAddress& address, int64_t epoch) {
    StartSodium();
    Cookie cookie{};
    DeriveForAddress(hostKey, 'c', address, epoch, cookie.data(), cookie.size());
    return cookie;
}

// Needs neither the password nor its stretched form, so a challenge can be tested before the cost
// of Stretch is spent on it.
bool NetSecret::IsAnswerable(const Challenge& challenge) {
    StartSodium();
    // The identity decodes, but every secret raised on it is the identity too.
    if (crypto_core_ristretto255_is_valid_point(challenge.hostElement.data()) != 1 ||
        sodium_is_zero(challenge.hostElement.data(), challenge.hostElement.size()) != 0) {
        return false;
    }
    // A key of low order gives an exchange of nothing; a throwaway key of ours finds it.
    uint8_t ownPublic[crypto_kx_PUBLICKEYBYTES];
    uint8_t ownSecret[crypto_kx_SECRETKEYBYTES];
    crypto_kx_keypair(ownPublic, ownSecret);
    uint8_t received[crypto_kx_SESSIONKEYBYTES];
    uint8_t sent[crypto_kx_SESSIONKEYBYTES];
    const bool good =
        crypto_kx_client_session_keys(received, sent, ownPublic, ownSecret, challenge.hostPublic.data()) == 0;
    sodium_memzero(ownSecret, sizeof ownSecret);
    sodium_memzero(received, sizeof received);
    sodium_memzero(sent, sizeof sent);
    return good;
}

// On false the keys are as they were, but the answer may be half filled and must not be sent.
bool NetSecret::AnswerChallenge(const Key& stretched, const Challenge& challenge, Answer& answer, Keys& keys) {
    StartSodium();
    answer = Answer{};
    answer.cookie = challenge.cookie;
    uint8_t kxSecret[crypto_kx_SECRETKEYBYTES];
    crypto_kx_keypair(answer.joinerPublic.data(), kxSecret);
    // The joiner is the client of the exchange: what a client receives with is the key towards the
    // joiner, and what it sends with is the key towards the host.
    uint8_t toJoiner[crypto_kx_SESSIONKEYBYTES];
    uint8_t toHost[crypto_kx_SESSIONKEYBYTES];
    bool good = crypto_kx_client_session_keys(toJoiner, toHost, answer.joinerPublic.data(), kxSecret,
                                              challenge.hostPublic.data()) == 0;
    sodium_memzero(kxSecret, sizeof kxSecret);
    uint8_t scalar[crypto_core_ristretto255_SCALARBYTES];
    crypto_core_ristretto255_scalar_random(scalar);
    uint8_t generator[crypto_core_ristretto255_BYTES];
    uint8_t shared[crypto_scalarmult_ristretto255_BYTES];
    // Each step runs only if those before it held. Both sides reach the same point: with host
    // scalar 3 and joiner scalar 5 on generator G, the host sends 3G and the joiner 5G, and each
    // makes 15G. Another password gives another G, and the points no longer meet.
    good = good && MakeGenerator(stretched, challenge.cookie, generator) &&
           crypto_scalarmult_ristretto255(answer.joinerElement.data(), scalar, generator) == 0 &&
           crypto_scalarmult_ristretto255(shared, scalar, challenge.hostElement.data()) == 0;
    // The wiping from here on runs on failure too, so no early return may be put above it.
    sodium_memzero(scalar, sizeof scalar);
    sodium_memzero(generator, sizeof generator);
    // Has to come after the joiner's public key and element are filled in, as both are hashed into
    // the proof.
    if (good) DeriveKeys(stretched, challenge, answer, shared, toHost, toJoiner, keys.send, keys.receive, answer.proof);
    sodium_memzero(shared, sizeof shared);
    sodium_memzero(toHost, sizeof toHost);
    sodium_memzero(toJoiner, sizeof toJoiner);
    return good;
}

// The host's half of AnswerChallenge. True means only that the exchange could be worked out: the
// keys are not to be used until the returned proof has been compared with the answer's, as
// CheckAnswer does.
bool NetSecret::HostKeys(const Key& hostKey, const Key& stretched, const Salt& salt,
                         const platform::NetAddress& address, int64_t epoch, const Answer& answer, Keys& keys,
                         Proof& proof) {
    HostSide side;
    // The cookie is made again for this address and epoch, so an answer to a challenge given to
    // another address or in another epoch stops here, before the joiner's values are used.
    bool good = MakeHostSide(hostKey, stretched, salt, address, epoch, side) &&
                Same(side.challenge.cookie.data(), answer.cookie.data(), kCookieBytes);
    uint8_t toHost[crypto_kx_SESSIONKEYBYTES];
    uint8_t toJoiner[crypto_kx_SESSIONKEYBYTES];
    uint8_t shared[crypto_scalarmult_ristretto255_BYTES];
    good = good &&
           crypto_kx_server_session_keys(toHost, toJoiner, side.challenge.hostPublic.data(), side.kxSecret,
                                         answer.joinerPublic.data()) == 0 &&
           crypto_scalarmult_ristretto255(shared, side.scalar, answer.joinerElement.data()) == 0;
    sodium_memzero(side.kxSecret, sizeof side.kxSecret);
    sodium_memzero(side.scalar, sizeof side.scalar);
    // The key from joiner to host is the one the host receives under, so the two places are
    // swapped against AnswerChallenge.
    if (good) DeriveKeys(stretched, side.challenge, answer, shared, toHost, toJoiner, keys.receive, keys.send, proof);
    sodium_memzero(shared, sizeof shared);
    sodium_memzero(toHost, sizeof toHost);
    sodium_memzero(toJoiner, sizeof toJoiner);
    return good;
}

bool NetSecret::CheckAnswer(const Key& hostKey, const Key& stretched, const Salt& salt,
                            const platform::NetAddress& address, int64_t epoch, const Answer& answer, Keys& keys) {
    Keys made;
    Proof proof{};
    // A wrong password first shows here: HostKeys still succeeds, but its proof differs. The
    // caller's keys are written only after a match.
    const bool good = HostKeys(hostKey, stretched, salt, address, epoch, answer, made, proof) &&
                      Same(proof.data(), answer.proof.data(), kProofBytes);
    if (good) keys = made;
    Wipe(made);
    return good;
}

// sodium_memzero is used because a plain memset of memory that is not read again may be dropped by
// the compiler.
void NetSecret::Wipe(Key& key) { sodium_memzero(key.data(), key.size()); }

void NetSecret::Wipe(Keys& keys) {
    Wipe(keys.send);
    Wipe(keys.receive);
}

void NetSecret::Wipe(std::string& text) {
    // The characters are overwritten first, since clear only sets the length to zero and would
    // then leave nothing to wipe by size.
    sodium_memzero(text.data(), text.size());
    text.clear();
}

NetSecret::KeyId NetSecret::Identify(const Key& key) {
    StartSodium();
    static constexpr char kLabel[] = "orv2 key id";
    KeyId id{};
    // The label is the message and the key is the hash's key, so the name can be kept in a map
    // without giving the key away.
    crypto_generichash(id.data(), id.size(), reinterpret_cast<const uint8_t*>(kLabel), sizeof kLabel, key.data(),
                       key.size());
    return id;
}

NetSecret::AnswerId NetSecret::Identify(const Answer& answer) {
    StartSodium();
    const std::vector<uint8_t> bytes = answer.Write();
    AnswerId id{};
    // No key goes in: the same answer, byte for byte, has the same name on any machine.
    crypto_generichash(id.data(), id.size(), bytes.data(), bytes.size(), nullptr, 0);
    return id;
}

void NetSecret::Seal(uint8_t* bytes, int32_t count, int32_t headerBytes, int32_t tagOffset, const Key& key,
                     uint64_t counter) {
    uint8_t nonce[crypto_aead_chacha20poly1305_IETF_NPUBBYTES];
    MakeNonce(counter, nonce);
    static_assert(kTagBytes == crypto_aead_chacha20poly1305_IETF_ABYTES);
    // Encrypts in place from headerBytes to the end and writes the tag at tagOffset. The bytes
    // before the tag stay readable but are covered by it, so they have to be final before this
    // call.
    crypto_aead_chacha20poly1305_ietf_encrypt_detached(bytes + headerBytes, bytes + tagOffset, nullptr,
                                                       bytes + headerBytes, static_cast<size_t>(count - headerBytes),
                                                       bytes, static_cast<size_t>(tagOffset), nullptr, nonce,
                                                       key.data());
}

bool NetSecret::Open(uint8_t* bytes, int32_t count, int32_t headerBytes, int32_t tagOffset, const Key& key,
                     uint64_t counter) {
    // A count below headerBytes would turn into a huge length in the cast: 20 - 32 is -12. The
    // second test keeps the tag inside the header.
    if (count < headerBytes || tagOffset + kTagBytes > headerBytes) return false;
    uint8_t nonce[crypto_aead_chacha20poly1305_IETF_NPUBBYTES];
    MakeNonce(counter, nonce);
    // With count equal to headerBytes there is no payload, but the tag is still checked over the
    // header. On false the payload must not be used.
    return crypto_aead_chacha20poly1305_ietf_decrypt_detached(
               bytes + headerBytes, nullptr, bytes + headerBytes, static_cast<size_t>(count - headerBytes),
               bytes + tagOffset, bytes, static_cast<size_t>(tagOffset), nonce, key.data()) == 0;
}

bool NetSecret::Same(const uint8_t* a, const uint8_t* b, int32_t count) {
    // The comparison takes the same time wherever the bytes differ, so its length does not tell
    // how much of a proof was right. A negative count is never the same.
    return count >= 0 && sodium_memcmp(a, b, static_cast<size_t>(count)) == 0;
}
