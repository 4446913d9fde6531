// UDP sockets on the loopback (and their in-memory twin) and the address resolver.
#include "platform/posix/UdpSocket.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// The UDP socket and its in-memory twin on the network given, by name: what holds for one must
// hold for the other.
std::vector<std::pair<const char*, std::function<std::unique_ptr<platform::DatagramSocket>()>>> SocketKinds(
    platform::MemoryNetwork& network) {
    return {
        {"udp", [] { return std::make_unique<UdpSocket>(); }},
        {"memory", [&network] { return network.MakeSocket(); }},
    };
}

// A machine of two addresses: a datagram to the second is known to have come there, and the
// answer leaves from it, so the sender sees it come from where it asked; the UDP socket and its
// in-memory twin alike.
TEST(UdpSocketTest, AnAnswerLeavesFromTheAddressTheDatagramCameTo) {
    constexpr uint32_t kSecond = 0x7F000002;
    platform::MemoryNetwork network;
    network.AddAddress(kSecond);
    const auto kinds = SocketKinds(network);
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

// What waits is taken in batches, in the order it came, each datagram with its sender, the
// address it came to and its true size (an oversized one cut to its room); a batch takes no more
// than asked, and the next takes the rest. The UDP socket (one call of the system a batch) and
// the form that reads one by one alike.
TEST(UdpSocketTest, ABatchTakesWhatWaitsInOrderWithItsSendersAndTrueSizes) {
    constexpr uint32_t kSecond = 0x7F000002;
    constexpr int32_t kRoom = 16;
    constexpr int32_t kSent = 150;
    platform::MemoryNetwork network;
    network.AddAddress(kSecond);
    const auto kinds = SocketKinds(network);
    for (const auto& [name, make] : kinds) {
        SCOPED_TRACE(name);
        const auto one = make();
        const auto other = make();
        const auto reader = make();
        ASSERT_TRUE(one->Bind(0));
        ASSERT_TRUE(other->Bind(0));
        ASSERT_TRUE(reader->Bind(0));
        // Datagram k: k + 1 bytes of the value k, from the two senders in turn, to the second
        // address every third.
        for (int32_t k = 0; k < kSent; ++k) {
            const std::vector<uint8_t> bytes(static_cast<size_t>(k % 40 + 1), static_cast<uint8_t>(k));
            const uint32_t to = k % 3 == 0 ? kSecond : kLoopback;
            ASSERT_TRUE((k % 2 ? *other : *one).SendTo(NetAddress{to, reader->GetPort()}, bytes.data(),
                                                       static_cast<int32_t>(bytes.size())));
        }
        ASSERT_TRUE(reader->Wait(1000000));
        std::vector<uint8_t> room(static_cast<size_t>(100 * kRoom));
        std::vector<platform::ArrivedDatagram> arrived(100);
        int32_t next = 0;
        for (int32_t turn = 0; next < kSent && turn < kSent; ++turn) {
            const int32_t most = turn == 0 ? 1 : turn == 1 ? 7 : 100;
            // On the loopback all are queued once sent: a batch takes some, up to most.
            const int32_t taken = reader->ReceiveBatch(room.data(), kRoom, arrived.data(), most);
            ASSERT_GT(taken, 0);
            ASSERT_LE(taken, most);
            if (most < 64) {
                EXPECT_EQ(taken, most);
            }
            for (int32_t i = 0; i < taken; ++i, ++next) {
                SCOPED_TRACE(next);
                const platform::ArrivedDatagram& each = arrived[static_cast<size_t>(i)];
                EXPECT_EQ(each.size, next % 40 + 1);
                EXPECT_EQ(each.from, (NetAddress{kLoopback, (next % 2 ? *other : *one).GetPort()}));
                EXPECT_EQ(each.at, next % 3 == 0 ? kSecond : kLoopback);
                const uint8_t* kept = room.data() + static_cast<size_t>(i) * kRoom;
                EXPECT_EQ(std::count(kept, kept + std::min(each.size, kRoom), static_cast<uint8_t>(next)), std::min(each.size, kRoom));
            }
        }
        EXPECT_EQ(next, kSent);
        EXPECT_EQ(reader->ReceiveBatch(room.data(), kRoom, arrived.data(), 100), 0);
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
