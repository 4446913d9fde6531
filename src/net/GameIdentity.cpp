// A machine's game identity: its parts, its bytes on the wire and the words that name a difference.
#include "net/GameIdentity.h"

#include <algorithm>
#include <cstdio>

#include "foundation/DataDigest.h"
#include "foundation/LittleEndian.h"
#include "net/MathsFingerprint.h"

static_assert(MathsFingerprint::kDigestBytes == GameIdentity::kDigestBytes);

GameIdentity GameIdentity::OfThisMachine() {
    GameIdentity identity;
    identity.rules = OfRules();
    identity.maths = MathsFingerprint::OfThisMachine();
    little_endian::Store<uint64_t>(identity.data.data(), DataDigest::Get());
    return identity;
}

GameIdentity GameIdentity::Read(const uint8_t* bytes) {
    GameIdentity identity;
    std::copy(bytes, bytes + kDigestBytes, identity.rules.begin());
    std::copy(bytes + kDigestBytes, bytes + 2 * kDigestBytes, identity.data.begin());
    std::copy(bytes + 2 * kDigestBytes, bytes + kBytes, identity.maths.begin());
    return identity;
}

void GameIdentity::Write(uint8_t* out) const {
    std::copy(rules.begin(), rules.end(), out);
    std::copy(data.begin(), data.end(), out + kDigestBytes);
    std::copy(maths.begin(), maths.end(), out + 2 * kDigestBytes);
}

std::string GameIdentity::Prefix(const Digest& digest, int32_t bytes) {
    std::string text;
    char hex[3];
    for (int32_t i = 0; i < std::clamp(bytes, 0, kDigestBytes); ++i) {
        std::snprintf(hex, sizeof hex, "%02x", digest[static_cast<size_t>(i)]);
        text += hex;
    }
    return text;
}

std::string GameIdentity::DescribeOther(const GameIdentity& theirs, const char* ours) const {
    struct Part {
        const char* name;
        const Digest& theirDigest;
        const Digest& ourDigest;
    };
    const Part parts[] = {{"build", theirs.rules, rules}, {"maths", theirs.maths, maths}, {"data", theirs.data, data}};
    std::string text;
    for (const Part& part : parts) {
        if (part.theirDigest == part.ourDigest) continue;
        if (!text.empty()) text += " and ";
        text += std::string(part.name) + " " + Prefix(part.theirDigest) + " (" + ours + ": " + Prefix(part.ourDigest) + ")";
    }
    return text;
}

namespace {

// The parts a player is told of, in the order told: what differs, and the lobby's sentence around
// it (the host's verb, or none where the words stand alone, and what it means).
struct SaidPart {
    GameIdentity::Digest GameIdentity::*digest;
    const char* differs;
    const char* hostDoes;
    const char* means;
};
// Nothing either machine can install mends other maths: the two never play one game.
constexpr SaidPart kSaidParts[] = {
    {&GameIdentity::rules, "another build of the game", "runs", ""},
    {&GameIdentity::maths, "other maths (processor or library)", nullptr, ": no game together"},
    {&GameIdentity::data, "other data files", "plays", ""},
};

}  // namespace

std::string GameIdentity::NameOther(const GameIdentity& theirs) const {
    for (const SaidPart& part : kSaidParts) {
        if (theirs.*part.digest != this->*part.digest) return part.differs;
    }
    return {};
}

std::string GameIdentity::SayOther(const GameIdentity& hosts) const {
    for (const SaidPart& part : kSaidParts) {
        if (hosts.*part.digest == this->*part.digest) continue;
        if (part.hostDoes != nullptr) return std::string("The host ") + part.hostDoes + " " + part.differs + part.means;
        std::string sentence = std::string(part.differs) + part.means;
        if (sentence[0] >= 'a' && sentence[0] <= 'z') sentence[0] = static_cast<char>(sentence[0] - 'a' + 'A');
        return sentence;
    }
    return {};
}
