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

std::string GameIdentity::SayOther(const GameIdentity& theirs, const char* other) const {
    // Nothing either machine can install mends other maths: the two never play one game.
    if (theirs.rules != rules) return std::string(other) + " runs another build of the game";
    if (theirs.maths != maths) return "Maths differ (processor or library): no game together";
    if (theirs.data != data) return std::string(other) + " plays other data files";
    return {};
}
