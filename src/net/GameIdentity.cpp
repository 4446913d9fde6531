// A machine's game identity: its parts, its bytes on the wire and the words that name a difference.
#include "net/GameIdentity.h"

#include <algorithm>
#include <cstdio>

#include "foundation/DataDigest.h"
#include "foundation/LittleEndian.h"

GameIdentity GameIdentity::OfThisMachine() {
    GameIdentity identity;
    identity.rules = OfRules();
    little_endian::Store<uint64_t>(identity.data.data(), DataDigest::Get());
    return identity;
}

GameIdentity GameIdentity::Read(const uint8_t* bytes) {
    GameIdentity identity;
    std::copy(bytes, bytes + kDigestBytes, identity.rules.begin());
    std::copy(bytes + kDigestBytes, bytes + kBytes, identity.data.begin());
    return identity;
}

void GameIdentity::Write(uint8_t* out) const {
    std::copy(rules.begin(), rules.end(), out);
    std::copy(data.begin(), data.end(), out + kDigestBytes);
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
    const bool rulesDiffer = theirs.rules != rules;
    const bool dataDiffer = theirs.data != data;
    std::string text;
    if (rulesDiffer) text = "build " + Prefix(theirs.rules) + " (" + ours + ": " + Prefix(rules) + ")";
    if (dataDiffer) {
        text += rulesDiffer ? " and data " : "data ";
        text += Prefix(theirs.data) + " (" + ours + ": " + Prefix(data) + ")";
    }
    return text;
}
