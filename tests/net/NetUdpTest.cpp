// Sessions over real UDP sockets on 127.0.0.1, every port a free one: a machine joins through the
// host's challenge with the password, at the cost a game pays for it; a stranger's join, a guessed
// answer and datagrams not sealed under a player's key get it no seat and change nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "net/NetDatagram.h"
#include "net/NetMan.h"
#include "net/NetMessage.h"
#include "net/NetOrv_WinUDPIPX.h"
#include "platform/DatagramSocket.h"
#include "platform/posix/UdpSocket.h"

namespace {

using platform::NetAddress;

constexpr uint32_t kLoopback = 0x7F000001;

// Polls both managers until the condition holds or ten seconds have passed.
template <class Condition>
bool PollUntil(NetMan& a, NetMan& b, Condition done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        a.WaitForDatagram(2000);
        a.Poll();
        b.Poll();
    }
    return true;
}

std::vector<NetDatagram> Receive(platform::DatagramSocket& socket) {
    std::vector<NetDatagram> taken;
    std::vector<uint8_t> buffer(NetDatagram::kMaxBytes);
    for (int attempt = 0; attempt < 50 && taken.empty(); ++attempt) {
        socket.Wait(20000);
        NetAddress from;
        for (int32_t size; (size = socket.Receive(buffer.data(), NetDatagram::kMaxBytes, from)) >= 0;) {
            NetDatagram datagram;
            std::string why;
            if (NetDatagram::Decode(buffer.data(), size, datagram, why)) taken.push_back(datagram);
        }
    }
    return taken;
}

TEST(NetUdpTest, AStrangerGetsOnlyAChallengeWhileAMachineThatAnswersTakesTheSeat) {
    NetMan host;
    NetMan joiner;
    host.SetPassword("over the wire");
    joiner.SetPassword("over the wire");
    ASSERT_TRUE(host.OpenHost(0));
    const uint16_t port = host.GetTransport().GetPort();
    ASSERT_NE(port, 0);
    host.GetTransport().GetNewGameRecord().humanCount = 2;

    platform::UdpSocket stranger;
    ASSERT_TRUE(stranger.Bind(0));
    const NetAddress hostAddress{kLoopback, port};
    NetDatagram join(kNetJoin, NetDatagram::kSystemSender, 0, NetDatagram::kVersion);
    join.payload.assign(NetDatagram::kJoinBytes, 0);
    host.GetGameIdentity().Write(join.payload.data() + NetDatagram::kIdentityOffset);
    std::vector<uint8_t> bytes = join.Encode();
    stranger.SendTo(hostAddress, bytes.data(), static_cast<int32_t>(bytes.size()));
    // A guessed answer, and a step that claims a seal.
    join.payload[NetDatagram::kTicketBytes + 5] = 1;
    bytes = join.Encode();
    stranger.SendTo(hostAddress, bytes.data(), static_cast<int32_t>(bytes.size()));
    NetDatagram step(kNetEmptyTick, 1, 0, 0);
    step.counter = 0x5EED;
    bytes = step.Encode();
    stranger.SendTo(hostAddress, bytes.data(), static_cast<int32_t>(bytes.size()));
    std::vector<NetDatagram> answers;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (answers.size() < 2 && std::chrono::steady_clock::now() < deadline) {
        host.WaitForDatagram(2000);
        host.Poll();
        for (const NetDatagram& each : Receive(stranger)) answers.push_back(each);
    }
    ASSERT_EQ(answers.size(), 2u);
    for (const NetDatagram& each : answers) EXPECT_EQ(each.type, kNetChallenge);
    EXPECT_EQ(host.GetTransport().GetPlayerCount(), 1);
    EXPECT_GE(host.GetStatistics().refused, 1);

    ASSERT_TRUE(joiner.OpenJoin("127.0.0.1:" + std::to_string(port), 0));
    ASSERT_TRUE(PollUntil(host, joiner, [&] { return joiner.IsJoined(); }));
    EXPECT_EQ(host.GetTransport().GetPlayerCount(), 2);
    EXPECT_EQ(joiner.GetOwnPlayerIndex(), 1);
    ASSERT_TRUE(joiner.GetTransport().HasKeys(0));
    EXPECT_EQ(joiner.GetTransport().GetKeys(0).receive, host.GetTransport().GetKeys(1).send);
    EXPECT_EQ(joiner.GetTransport().GetKeys(0).send, host.GetTransport().GetKeys(1).receive);

    // The port of the seats takes nothing from the stranger: the system drops it before the
    // host reads, so it comes to nothing the host counts, while the seat's text behind it arrives.
    const int64_t refused = host.GetStatistics().refused;
    const int64_t fromPeers = host.GetStatistics().fromPeers;
    const NetAddress seats{kLoopback, host.GetTransport().GetSeatPort()};
    bytes = step.Encode();
    for (int i = 0; i < 3; ++i) stranger.SendTo(seats, bytes.data(), static_cast<int32_t>(bytes.size()));
    joiner.SendText("hi");
    ASSERT_TRUE(PollUntil(host, joiner, [&] { return host.GetStatistics().fromPeers > fromPeers; }));
    EXPECT_EQ(host.GetStatistics().refused, refused);

    // Echoing its challenge without the password's answer, the stranger is refused.
    join.payload.assign(NetDatagram::kJoinBytes, 0);
    std::copy(answers[0].payload.begin(), answers[0].payload.end(), join.payload.begin());
    host.GetGameIdentity().Write(join.payload.data() + NetDatagram::kIdentityOffset);
    bytes = join.Encode();
    stranger.SendTo(hostAddress, bytes.data(), static_cast<int32_t>(bytes.size()));
    host.WaitForDatagram(100000);
    host.Poll();
    const std::vector<NetDatagram> refusal = Receive(stranger);
    ASSERT_EQ(refusal.size(), 1u);
    EXPECT_EQ(refusal[0].type, kNetWrongPassword);
    EXPECT_EQ(host.GetTransport().GetPlayerCount(), 2);
    host.Reset();
    joiner.Reset();
}

// A join to another address of the host's machine (127.0.0.2 is the loopback's as 127.0.0.1 is)
// is answered from that address, the only one the joiner knows: it is seated, and the session
// goes on at the port of the seats, where the host's datagrams to it leave from that address too.
TEST(NetUdpTest, AHostSeatsAJoinerThatJoinsAtASecondAddressOfItsMachine) {
    NetMan host;
    NetMan joiner;
    ASSERT_TRUE(host.OpenHost(0));
    host.GetTransport().GetNewGameRecord().humanCount = 2;
    ASSERT_TRUE(joiner.OpenJoin("127.0.0.2:" + std::to_string(host.GetTransport().GetPort()), 0));
    ASSERT_TRUE(PollUntil(host, joiner, [&] { return joiner.IsJoined(); })) << joiner.GetStopMessage();
    EXPECT_EQ(host.GetTransport().GetPlayerCount(), 2);
    EXPECT_EQ(joiner.GetTransport().GetPeer(0).ipv4, 0x7F000002u);

    const int64_t fromHost = joiner.GetStatistics().fromPeers;
    host.SendText("welcome");
    ASSERT_TRUE(PollUntil(host, joiner, [&] { return joiner.GetStatistics().fromPeers > fromHost; }))
        << "the host's datagrams from its port of the seats reach the joiner";
    EXPECT_EQ(joiner.GetStatistics().refused, 0);
    host.Reset();
    joiner.Reset();
}

// A socket told its senders takes nothing from anyone else, another port of the same address
// included; told none, it takes nothing.
TEST(NetUdpTest, ASocketToldItsSendersTakesNothingFromAnyoneElse) {
    platform::UdpSocket receiver;
    platform::UdpSocket seat;
    platform::UdpSocket stranger;
    ASSERT_TRUE(receiver.Bind(0));
    ASSERT_TRUE(seat.Bind(0));
    ASSERT_TRUE(stranger.Bind(0));
    const NetAddress to{kLoopback, receiver.GetPort()};
    // What arrives up to the seat's marker; the system keeps the order of one path.
    const auto takeUpTo = [&](uint8_t marker) {
        std::vector<std::pair<uint16_t, uint8_t>> taken;
        std::vector<uint8_t> buffer(16);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline && (taken.empty() || taken.back().second != marker)) {
            receiver.Wait(10000);
            NetAddress from;
            while (receiver.Receive(buffer.data(), 16, from) >= 0) taken.emplace_back(from.port, buffer[0]);
        }
        return taken;
    };
    const uint8_t junk = 1;
    const uint8_t first = 2;
    receiver.AcceptOnlyFrom({NetAddress{kLoopback, seat.GetPort()}});
    stranger.SendTo(to, &junk, 1);
    seat.SendTo(to, &first, 1);
    EXPECT_EQ(takeUpTo(first), (std::vector<std::pair<uint16_t, uint8_t>>{{seat.GetPort(), first}}));

    // Told every sender again, it takes the stranger's too: the filter is what dropped it.
    const uint8_t second = 3;
    receiver.AcceptOnlyFrom({NetAddress{kLoopback, seat.GetPort()}, NetAddress{kLoopback, stranger.GetPort()}});
    stranger.SendTo(to, &junk, 1);
    seat.SendTo(to, &second, 1);
    EXPECT_EQ(takeUpTo(second),
              (std::vector<std::pair<uint16_t, uint8_t>>{{stranger.GetPort(), junk}, {seat.GetPort(), second}}));

    receiver.AcceptOnlyFrom({});
    seat.SendTo(to, &first, 1);
    receiver.AcceptOnlyFrom({NetAddress{kLoopback, seat.GetPort()}});
    seat.SendTo(to, &second, 1);
    EXPECT_EQ(takeUpTo(second), (std::vector<std::pair<uint16_t, uint8_t>>{{seat.GetPort(), second}})) << "none taken";
}

// A machine that leaves the waiting room is gone from the port of the seats' filter at once, and
// the machine above it, moved down a place, stays in it.
TEST(NetUdpTest, AMachineThatLeftIsDroppedAtThePortOfTheSeats) {
    NetOrv_WinUDPIPX host([] { return std::make_unique<platform::UdpSocket>(); });
    ASSERT_TRUE(host.OpenHost(0));
    platform::UdpSocket leaving;
    platform::UdpSocket staying;
    ASSERT_TRUE(leaving.Bind(0));
    ASSERT_TRUE(staying.Bind(0));
    host.SetPeer(1, NetAddress{kLoopback, leaving.GetPort()});
    host.SetPeer(2, NetAddress{kLoopback, staying.GetPort()});
    host.SetPlayerCount(3);
    const NetAddress seats{kLoopback, host.GetSeatPort()};
    // What the host takes at the port of the seats up to the staying machine's marker.
    const auto takeUpTo = [&](uint8_t marker) {
        std::vector<std::pair<uint16_t, uint8_t>> taken;
        std::vector<uint8_t> buffer(NetDatagram::kMaxBytes);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline && (taken.empty() || taken.back().second != marker)) {
            host.Wait(10000);
            NetAddress from;
            while (host.ReceiveFromSeats(buffer.data(), from) >= 0) taken.emplace_back(from.port, buffer[0]);
        }
        return taken;
    };
    const uint8_t left = 1;
    const uint8_t first = 2;
    leaving.SendTo(seats, &left, 1);
    staying.SendTo(seats, &first, 1);
    EXPECT_EQ(takeUpTo(first),
              (std::vector<std::pair<uint16_t, uint8_t>>{{leaving.GetPort(), left}, {staying.GetPort(), first}}))
        << "both seated machines are heard";

    host.RemovePlayer(1);
    ASSERT_EQ(host.GetPeer(1), (NetAddress{kLoopback, staying.GetPort()}));
    const uint8_t second = 3;
    leaving.SendTo(seats, &left, 1);
    staying.SendTo(seats, &second, 1);
    EXPECT_EQ(takeUpTo(second), (std::vector<std::pair<uint16_t, uint8_t>>{{staying.GetPort(), second}}))
        << "the machine that left is dropped before it queues";
}

}  // namespace
