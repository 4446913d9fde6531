// UDP sockets on 127.0.0.1 and the address resolver.
#include "platform/posix/UdpSocket.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/NetAddress.h"

namespace {

using platform::NetAddress;
using platform::UdpSocket;

constexpr uint32_t kLoopback = 0x7F000001;

TEST(UdpSocketTest, DatagramsArriveWithTheirSenderAndOversizedOnesShowTheirSize) {
    UdpSocket first;
    UdpSocket second;
    ASSERT_TRUE(first.Bind(0));
    ASSERT_TRUE(second.Bind(0));
    ASSERT_NE(first.GetPort(), 0);
    // A port in use cannot be taken twice.
    UdpSocket again;
    EXPECT_FALSE(again.Bind(first.GetPort()));
    EXPECT_FALSE(again.IsOpen());

    uint8_t buffer[8] = {};
    NetAddress from;
    EXPECT_EQ(second.Receive(buffer, sizeof buffer, from), -1);
    EXPECT_FALSE(second.Wait(0));
    const uint8_t hello[] = {'h', 'e', 'l', 'l', 'o'};
    ASSERT_TRUE(first.SendTo(NetAddress{kLoopback, second.GetPort()}, hello, sizeof hello));
    ASSERT_TRUE(second.Wait(1000000));
    EXPECT_EQ(second.Receive(buffer, sizeof buffer, from), 5);
    EXPECT_EQ(from, (NetAddress{kLoopback, first.GetPort()}));
    EXPECT_EQ(buffer[4], 'o');

    const std::vector<uint8_t> big(20, 7);
    ASSERT_TRUE(first.SendTo(NetAddress{kLoopback, second.GetPort()}, big.data(), 20));
    ASSERT_TRUE(second.Wait(1000000));
    EXPECT_EQ(second.Receive(buffer, sizeof buffer, from), 20);
    EXPECT_EQ(second.Receive(buffer, sizeof buffer, from), -1);
}

TEST(UdpSocketTest, AddressesAreParsedWithTheirPortOrTheDefault) {
    struct Case {
        const char* text;
        std::optional<NetAddress> expected;
    };
    const Case cases[] = {
        {"127.0.0.1", NetAddress{kLoopback, 18984}},
        {"127.0.0.1:23456", NetAddress{kLoopback, 23456}},
        {"10.1.2.3:1", NetAddress{0x0A010203, 1}},
        {"localhost:5000", NetAddress{kLoopback, 5000}},
        {"", std::nullopt},
        {":5000", std::nullopt},
        {"127.0.0.1:", std::nullopt},
        {"127.0.0.1:0", std::nullopt},
        {"127.0.0.1:65536", std::nullopt},
        {"127.0.0.1:12ab", std::nullopt},
        {"0.0.0.0:5000", std::nullopt},
        {"no-such-host.invalid", std::nullopt},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.text);
        EXPECT_EQ(platform::ResolveAddress(each.text, 18984), each.expected);
    }
    EXPECT_EQ((NetAddress{kLoopback, 80}).ToText(), "127.0.0.1:80");
}

}  // namespace
