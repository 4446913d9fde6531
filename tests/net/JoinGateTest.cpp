// The gate's limits on the challenges a host makes: a second's worth for joins it cannot tie to a
// round trip, and two a second for the echoes of each address, whatever its ports.
#include "net/JoinGate.h"

#include <gtest/gtest.h>

namespace {

using platform::NetAddress;

int32_t Taken(JoinGate& gate, int32_t asked, int64_t now, const NetAddress& from) {
    int32_t taken = 0;
    for (int32_t i = 0; i < asked; ++i) taken += gate.TakeCookieChallenge(from, now) ? 1 : 0;
    return taken;
}

TEST(JoinGateTest, ChallengesForUntiedJoinsStopAtTheLimitUntilTheSecondIsOver) {
    JoinGate gate;
    int32_t taken = 0;
    for (int32_t i = 0; i < 3 * JoinGate::kUntiedChallengesPerSecond; ++i) taken += gate.TakeUntiedChallenge(5000) ? 1 : 0;
    EXPECT_EQ(taken, JoinGate::kUntiedChallengesPerSecond);
    EXPECT_FALSE(gate.TakeUntiedChallenge(5999));
    EXPECT_TRUE(gate.TakeUntiedChallenge(6000));
}

TEST(JoinGateTest, EchoesEarnEachAddressItsChallengesASecondHoweverManyPortsItUses) {
    JoinGate gate;
    int32_t taken = 0;
    for (uint16_t port = 1000; port < 1100; ++port) taken += Taken(gate, 1, 5000, NetAddress{0x0a000001, port});
    EXPECT_EQ(taken, JoinGate::kCookieChallengesPerSecond) << "one address, a hundred ports";
    EXPECT_EQ(Taken(gate, 10, 5000, NetAddress{0x0a000002, 1000}), JoinGate::kCookieChallengesPerSecond)
        << "another address is not held by the first";
    EXPECT_EQ(Taken(gate, 10, 6000, NetAddress{0x0a000001, 1000}), JoinGate::kCookieChallengesPerSecond)
        << "the next second";
}

TEST(JoinGateTest, AddressesCountedPastTheirSecondMakeRoomForNewOnes) {
    JoinGate gate;
    for (uint32_t i = 0; i < JoinGate::kCookieAddresses; ++i) {
        ASSERT_EQ(Taken(gate, 1, 5000 + static_cast<int64_t>(i % 2) * 500, NetAddress{0x0a000000 + i, 1000}), 1);
    }
    const NetAddress newcomer{0x0b000001, 1000};
    // Every address counted is within its second: the newcomer earns nothing yet.
    EXPECT_EQ(Taken(gate, 1, 5999, newcomer), 0);
    // The first half's second is over: they are forgotten and the newcomer earns its challenges.
    EXPECT_EQ(Taken(gate, 10, 6000, newcomer), JoinGate::kCookieChallengesPerSecond);
    // Those still within their second are still counted: one challenge is left of its two.
    EXPECT_EQ(Taken(gate, 10, 6000, NetAddress{0x0a000001, 1000}), JoinGate::kCookieChallengesPerSecond - 1);
}

}  // namespace
