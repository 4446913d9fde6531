/*
 * Checks what the network, host and local player queries answer with no link installed, with a
 * network game running, and with a link whose network game is off.
 */
#include "game/NetworkLink.h"

#include <gtest/gtest.h>

#include "game/FakeNetworkLink.h"

TEST(NetworkLinkTest, SingleMachineIsHostAndPlayerZero) {
    ASSERT_EQ(GetNetworkLink(), nullptr);
    EXPECT_FALSE(IsNetworkGame());
    EXPECT_TRUE(IsNetworkHost());
    EXPECT_EQ(GetLocalPlayerIndex(), 0);
}

TEST(NetworkLinkTest, LocalPlayerIsTheLowByteOfTheOwnIndexOnlyInANetworkGame) {
    FakeNetworkLink link;
    // 0x103 has the low byte 0x03, so player 3 is expected and the 0x100 bit must be ignored.
    link.ownIndex = 0x103;
    EXPECT_TRUE(IsNetworkGame());
    EXPECT_EQ(GetLocalPlayerIndex(), 3);
    EXPECT_FALSE(IsNetworkHost());

    // A manager that is installed but has no network game running changes nothing.
    link.networkGame = false;
    link.host = true;
    EXPECT_FALSE(IsNetworkGame());
    EXPECT_EQ(GetLocalPlayerIndex(), 0);
    EXPECT_TRUE(IsNetworkHost());
}
