// UDP sockets on the loopback (and their in-memory twin) and the address resolver.
#include "platform/posix/UdpSocket.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/NetAddress.h"
#include "platform/null/MemoryNetwork.h"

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

// A machine of two addresses: a datagram to the second is known to have come there, and the
// answer leaves from it, so the sender sees it come from where it asked; the UDP socket and its
// in-memory twin alike.
TEST(UdpSocketTest, AnAnswerLeavesFromTheAddressTheDatagramCameTo) {
    constexpr uint32_t kSecond = 0x7F000002;
    platform::MemoryNetwork network;
    network.AddAddress(kSecond);
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<platform::DatagramSocket>()>>> kinds = {
        {"udp", [] { return std::make_unique<UdpSocket>(); }},
        {"memory", [&] { return network.MakeSocket(); }},
    };
    for (const auto& [name, make] : kinds) {
        SCOPED_TRACE(name);
        const auto asker = make();
        const auto answerer = make();
        ASSERT_TRUE(asker->Bind(0));
        ASSERT_TRUE(answerer->Bind(0));
        const uint8_t question = 1;
        ASSERT_TRUE(asker->SendTo(NetAddress{kSecond, answerer->GetPort()}, &question, 1));
        ASSERT_TRUE(answerer->Wait(1000000));
        uint8_t buffer[4] = {};
        NetAddress from;
        uint32_t at = 0;
        ASSERT_EQ(answerer->ReceiveAt(buffer, sizeof buffer, from, at), 1);
        EXPECT_EQ(at, kSecond);
        const uint8_t answer = 2;
        ASSERT_TRUE(answerer->SendFrom(at, from, &answer, 1));
        ASSERT_TRUE(asker->Wait(1000000));
        ASSERT_EQ(asker->Receive(buffer, sizeof buffer, from), 1);
        EXPECT_EQ(from, (NetAddress{kSecond, answerer->GetPort()}));
        EXPECT_EQ(buffer[0], answer);
    }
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
