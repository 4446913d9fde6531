// The join's secrets and the seal: both sides of a join with one password make the same keys,
// a wrong password or a changed record makes none that fit, and a sealed datagram opens only
// under its key, unchanged, with each counter once.
#include "net/NetSecret.h"

#include <gtest/gtest.h>

#include <vector>

#include "net/NetDatagram.h"
#include "net/NetMessage.h"
#include "net/ReplayWindow.h"

namespace {

// The challenge is bound to the port as well as the IPv4 address: the "another address" case below
// differs from this one only in its port, 5002, and must fail.
const platform::NetAddress kJoiner{0x7F000001, 5001};

// What the host alone brings to a join. The same key and salt have to go to both MakeChallenge and
// CheckAnswer.
struct Join {
    NetSecret::Key hostKey = NetSecret::MakeKey();
    NetSecret::Salt salt = NetSecret::MakeSalt();
};

class NetSecretTest : public ::testing::Test {
protected:
    // The switch is static, shared by the whole process, so TearDown puts it back for the tests
    // that run after.
    void SetUp() override { NetSecret::UseLightStretching(true); }
    void TearDown() override { NetSecret::UseLightStretching(false); }
};

TEST_F(NetSecretTest, BothSidesOfAJoinWithOnePasswordMakeTheSameKeysAndNoOtherFits) {
    const Join join;
    const NetSecret::Key hostStretched = NetSecret::Stretch("swordfish", join.salt);
    // CheckAnswer is never handed this challenge: it gets the same key, stretched password, salt,
    // address and epoch again, and the answer has to fit them.
    const NetSecret::Challenge challenge = NetSecret::MakeChallenge(join.hostKey, hostStretched, join.salt, kJoiner, 5);
    EXPECT_EQ(NetSecret::Challenge::Read(challenge.Write().data()).Write(), challenge.Write());
    EXPECT_EQ(challenge.Write().size(), static_cast<size_t>(NetSecret::kChallengeBytes));

    NetSecret::Answer answer;
    NetSecret::Keys joiner;
    // The joiner stretches with the salt read from the challenge, the only copy it would have over
    // a network.
    ASSERT_TRUE(NetSecret::AnswerChallenge(NetSecret::Stretch("swordfish", challenge.salt), challenge, answer, joiner));
    EXPECT_EQ(answer.Write().size(), static_cast<size_t>(NetSecret::kJoinBytes));
    NetSecret::Keys host;
    ASSERT_TRUE(NetSecret::CheckAnswer(join.hostKey, hostStretched, join.salt, kJoiner, 5, answer, host));
    // The keys match crosswise, as what one side sends the other receives, and the two directions
    // must not share a key.
    EXPECT_EQ(host.send, joiner.receive);
    EXPECT_EQ(host.receive, joiner.send);
    EXPECT_NE(host.send, host.receive);

    struct Case {
        const char* what;
        std::string password;
        platform::NetAddress address;
        int64_t epoch;
        // Index into the written answer of the byte to alter, or -1 to leave it whole.
        int changedByte;
    };
    // Each row departs from the good join in one thing. The offsets follow the order of the
    // written answer: cookie, joiner's key, element, and the proof at the end.
    const Case cases[] = {
        {"a wrong password", "swordfisH", kJoiner, 5, -1},
        {"another address", "swordfish", {0x7F000001, 5002}, 5, -1},
        {"another epoch", "swordfish", kJoiner, 6, -1},
        {"a changed key of the joiner", "swordfish", kJoiner, 5, NetSecret::kCookieBytes + 3},
        {"a changed element", "swordfish", kJoiner, 5, NetSecret::kCookieBytes + NetSecret::kPublicBytes + 3},
        {"a changed proof", "swordfish", kJoiner, 5, NetSecret::kJoinBytes - 1},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        NetSecret::Answer tried;
        NetSecret::Keys keys;
        // Answering succeeds even with the wrong password; only the host's check refuses it. A new
        // answer is made for each case, so no altered byte carries over to the next.
        ASSERT_TRUE(NetSecret::AnswerChallenge(NetSecret::Stretch(each.password, challenge.salt), challenge, tried, keys));
        std::vector<uint8_t> bytes = tried.Write();
        if (each.changedByte >= 0) bytes[static_cast<size_t>(each.changedByte)] ^= 1;
        NetSecret::Keys none;
        EXPECT_FALSE(NetSecret::CheckAnswer(join.hostKey, hostStretched, join.salt, each.address, each.epoch,
                                            NetSecret::Answer::Read(bytes.data()), none));
    }
}

TEST_F(NetSecretTest, ASealedDatagramOpensOnlyUnderItsKeyUnchangedAndEachCounterOnlyOnce) {
    const NetSecret::Key key = NetSecret::MakeKey();
    NetDatagram text(kNetText, 1, 0, 2);
    text.SetText("attack at dawn");
    text.counter = 7;
    std::vector<uint8_t> sealed = text.Encode();
    // Sealing works in place on the encoded bytes, and the counter given here matches the one
    // already written in the header.
    NetSecret::Seal(sealed.data(), static_cast<int32_t>(sealed.size()), NetDatagram::kHeaderBytes,
                    NetDatagram::kTagOffset, key, 7);
    const std::string seen(sealed.begin(), sealed.end());
    EXPECT_EQ(seen.find("dawn"), std::string::npos) << "the payload is enciphered";
    // The bytes are taken by value because Open works in place, so each attempt starts from the
    // untouched sealed datagram.
    const auto opens = [&](std::vector<uint8_t> bytes, const NetSecret::Key& with, uint64_t counter) {
        return NetSecret::Open(bytes.data(), static_cast<int32_t>(bytes.size()), NetDatagram::kHeaderBytes,
                               NetDatagram::kTagOffset, with, counter);
    };
    EXPECT_FALSE(opens(sealed, NetSecret::MakeKey(), 7));
    // The counter given to Open counts too: the key is right and the header still says 7, but 8
    // fails.
    EXPECT_FALSE(opens(sealed, key, 8));
    // The first byte lies in the header, which stays readable but is still covered by the seal.
    for (const size_t at : {size_t{0}, size_t{12}, size_t{20}, size_t{30}, sealed.size() - 1}) {
        std::vector<uint8_t> changed = sealed;
        changed[at] ^= 0x40;
        EXPECT_FALSE(opens(changed, key, 7)) << "byte " << at;
    }
    std::vector<uint8_t> bytes = sealed;
    ASSERT_TRUE(NetSecret::Open(bytes.data(), static_cast<int32_t>(bytes.size()), NetDatagram::kHeaderBytes,
                                NetDatagram::kTagOffset, key, 7));
    NetDatagram read;
    std::string why;
    // Decode reads the same buffer, so it has to come after Open has turned the payload back into
    // plain text.
    ASSERT_TRUE(NetDatagram::Decode(bytes.data(), static_cast<int32_t>(bytes.size()), read, why)) << why;
    EXPECT_EQ(read.GetText(), "attack at dawn");

    // Counters arrive out of order: each once, none 64 or more below the highest.
    ReplayWindow window;
    struct Step {
        uint64_t counter;
        bool fresh;
    };
    // The window carries over from row to row, so the order matters. With 100 the highest, 37 is
    // 63 below and fresh, while 36 is 64 below and too old. Once 164 is accepted, 101 is the
    // oldest that still fits. Counter 0 is refused even by an empty window.
    const Step steps[] = {{0, false}, {5, true}, {5, false}, {3, true}, {3, false}, {100, true},
                          {37, true}, {36, false}, {99, true}, {37, false}, {164, true}, {100, false}, {101, true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.counter);
        EXPECT_EQ(window.IsFresh(step.counter), step.fresh);
        // Only fresh counters are accepted, as a receiver would do; a refused one leaves the
        // window as it was.
        if (window.IsFresh(step.counter)) window.Accept(step.counter, 0);
    }
}

}  // namespace
