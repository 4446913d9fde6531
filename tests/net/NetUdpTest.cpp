// Sessions over real UDP sockets on 127.0.0.1, every port a free one: a machine joins through the
// host's challenge with the password, at the cost a game pays for it; a stranger's join, a guessed
// answer and datagrams not sealed under a player's key get it no seat and change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "net/NetDatagram.h"
#include "net/NetMan.h"
#include "net/NetMessage.h"
#include "net/NetOrv_WinUDPIPX.h"
#include "net/NetSecret.h"
#include "net/ReplayWindow.h"
#include "platform/DatagramSocket.h"
#include "platform/posix/UdpSocket.h"

namespace {

using platform::NetAddress;

constexpr uint32_t kLoopback = 0x7F000001;

// Polls the managers until the condition holds or ten seconds have passed.
template <class Condition>
bool PollUntil(std::initializer_list<NetMan*> machines, Condition done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        (*machines.begin())->WaitForDatagram(2000);
        for (NetMan* each : machines) each->Poll();
    }
    return true;
}

template <class Condition>
bool PollUntil(NetMan& a, NetMan& b, Condition done) {
    return PollUntil({&a, &b}, done);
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

// What a socket takes, by sender's port and first byte, up to the marker (a datagram whose first
// byte it is); the system keeps the order of one path.
std::vector<std::pair<uint16_t, uint8_t>> TakeUpTo(platform::DatagramSocket& receiver, uint8_t marker) {
    std::vector<std::pair<uint16_t, uint8_t>> taken;
    std::vector<uint8_t> buffer(NetDatagram::kMaxBytes);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline && (taken.empty() || taken.back().second != marker)) {
        receiver.Wait(10000);
        NetAddress from;
        while (receiver.Receive(buffer.data(), NetDatagram::kMaxBytes, from) >= 0) taken.emplace_back(from.port, buffer[0]);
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

// A socket that filters what it takes, a sender it may be told of and a stranger, on 127.0.0.1.
class SocketFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(receiver_.Bind(0));
        ASSERT_TRUE(seat_.Bind(0));
        ASSERT_TRUE(stranger_.Bind(0));
        to_ = {kLoopback, receiver_.GetPort()};
    }
    platform::UdpSocket receiver_;
    platform::UdpSocket seat_;
    platform::UdpSocket stranger_;
    NetAddress to_;
};

// A socket told its senders takes nothing from anyone else, another port of the same address
// included; told none, it takes nothing.
TEST_F(SocketFilterTest, ASocketToldItsSendersTakesNothingFromAnyoneElse) {
    const auto takeUpTo = [&](uint8_t marker) { return TakeUpTo(receiver_, marker); };
    const uint8_t junk = 1;
    const uint8_t first = 2;
    receiver_.AcceptOnlyFrom({NetAddress{kLoopback, seat_.GetPort()}});
    stranger_.SendTo(to_, &junk, 1);
    seat_.SendTo(to_, &first, 1);
    EXPECT_EQ(takeUpTo(first), (std::vector<std::pair<uint16_t, uint8_t>>{{seat_.GetPort(), first}}));

    // Told every sender again, it takes the stranger's too: the filter is what dropped it.
    const uint8_t second = 3;
    receiver_.AcceptOnlyFrom({NetAddress{kLoopback, seat_.GetPort()}, NetAddress{kLoopback, stranger_.GetPort()}});
    stranger_.SendTo(to_, &junk, 1);
    seat_.SendTo(to_, &second, 1);
    EXPECT_EQ(takeUpTo(second),
              (std::vector<std::pair<uint16_t, uint8_t>>{{stranger_.GetPort(), junk}, {seat_.GetPort(), second}}));

    receiver_.AcceptOnlyFrom({});
    seat_.SendTo(to_, &first, 1);
    receiver_.AcceptOnlyFrom({NetAddress{kLoopback, seat_.GetPort()}});
    seat_.SendTo(to_, &second, 1);
    EXPECT_EQ(takeUpTo(second), (std::vector<std::pair<uint16_t, uint8_t>>{{seat_.GetPort(), second}})) << "none taken";
}

// A socket told a mark takes a datagram that carries it from anyone, besides its senders'; one
// that differs in any byte of it (the mark is checked a word at a time, its tail a byte at a
// time), or ends before its end, is dropped.
TEST_F(SocketFilterTest, ASocketToldAMarkTakesWhatCarriesItFromAnyone) {
    const platform::DatagramMark mark{3, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA}};
    receiver_.AcceptOnlyFrom({NetAddress{kLoopback, seat_.GetPort()}}, mark);
    // The first byte names the datagram; the mark follows at its offset.
    const auto carrying = [&](uint8_t name) {
        std::vector<uint8_t> bytes(3 + mark.bytes.size() + 2, 0);
        bytes[0] = name;
        std::copy(mark.bytes.begin(), mark.bytes.end(), bytes.begin() + mark.offset);
        return bytes;
    };
    std::vector<std::vector<uint8_t>> sent;
    sent.push_back(carrying(1));
    for (size_t at = 0; at < mark.bytes.size(); ++at) {
        std::vector<uint8_t> other = carrying(static_cast<uint8_t>(10 + at));
        other[static_cast<size_t>(mark.offset) + at] ^= 1;
        sent.push_back(other);
    }
    std::vector<uint8_t> cut = carrying(30);
    cut.resize(cut.size() - 3);
    sent.push_back(cut);
    sent.push_back(carrying(2));
    for (const std::vector<uint8_t>& bytes : sent) stranger_.SendTo(to_, bytes.data(), static_cast<int32_t>(bytes.size()));
    const uint8_t marker = 3;
    seat_.SendTo(to_, &marker, 1);
    EXPECT_EQ(TakeUpTo(receiver_, marker), (std::vector<std::pair<uint16_t, uint8_t>>{
                                              {stranger_.GetPort(), 1}, {stranger_.GetPort(), 2}, {seat_.GetPort(), marker}}));
}

// A socket told zeros drops its senders' datagrams with any of those bytes set, or that end
// before them, and keeps the rest; the transport tells the ports only the session's
// machines know that the high bytes of a seal's counter are zero, so a flood of random counters
// in the host's name never reaches a joiner's reader.
TEST_F(SocketFilterTest, ASendersDatagramWhoseZerosAreNotIsDroppedBeforeItQueues) {
    receiver_.AcceptOnlyFrom({NetAddress{kLoopback, seat_.GetPort()}}, {}, {5, 3});
    // The first byte names the datagram.
    const auto named = [](uint8_t name, size_t size, size_t setAt) {
        std::vector<uint8_t> bytes(size, 0);
        bytes[0] = name;
        if (setAt < size) bytes[setAt] = 0x40;
        return bytes;
    };
    const std::vector<std::vector<uint8_t>> sent = {
        named(1, 12, 12), named(10, 12, 5), named(11, 12, 6), named(12, 12, 7), named(2, 12, 4),
        named(3, 12, 8), named(13, 7, 7), named(4, 8, 8),
    };
    for (const std::vector<uint8_t>& bytes : sent) seat_.SendTo(to_, bytes.data(), static_cast<int32_t>(bytes.size()));
    const uint8_t marker = 5;
    const std::vector<uint8_t> last = named(marker, 8, 8);
    seat_.SendTo(to_, last.data(), static_cast<int32_t>(last.size()));
    EXPECT_EQ(TakeUpTo(receiver_, marker), (std::vector<std::pair<uint16_t, uint8_t>>{{seat_.GetPort(), 1},
                                                                                     {seat_.GetPort(), 2},
                                                                                     {seat_.GetPort(), 3},
                                                                                     {seat_.GetPort(), 4},
                                                                                     {seat_.GetPort(), marker}}));
    // Told no zeros, it takes all of its senders'.
    receiver_.AcceptOnlyFrom({NetAddress{kLoopback, seat_.GetPort()}});
    seat_.SendTo(to_, sent[1].data(), static_cast<int32_t>(sent[1].size()));
    seat_.SendTo(to_, last.data(), static_cast<int32_t>(last.size()));
    EXPECT_EQ(TakeUpTo(receiver_, marker), (std::vector<std::pair<uint16_t, uint8_t>>{{seat_.GetPort(), 10}, {seat_.GetPort(), marker}}));

    NetOrv_WinUDPIPX joiner;
    platform::UdpSocket host;
    ASSERT_TRUE(host.Bind(0));
    ASSERT_TRUE(joiner.OpenJoin(NetAddress{kLoopback, host.GetPort()}, 0));
    const NetAddress toJoiner{kLoopback, joiner.GetPort()};
    for (const uint64_t counter : {uint64_t{1} << 40, uint64_t{0xFFFFFFFFFFFFFFFFu}, (uint64_t{1} << 40) - 1}) {
        NetDatagram keepAlive(kNetKeepAlive, 0, 1);
        keepAlive.counter = counter;
        const std::vector<uint8_t> bytes = keepAlive.Encode();
        host.SendTo(toJoiner, bytes.data(), static_cast<int32_t>(bytes.size()));
    }
    ASSERT_TRUE(joiner.Wait(5000000));
    std::vector<uint8_t> buffer(NetDatagram::kMaxBytes);
    NetOrv_WinUDPIPX::Arrival arrival;
    ASSERT_EQ(joiner.Receive(buffer.data(), arrival), NetDatagram::kHeaderBytes);
    EXPECT_EQ(NetDatagram::PeekCounter(buffer.data(), NetDatagram::kHeaderBytes), (uint64_t{1} << 40) - 1);
    EXPECT_EQ(joiner.Receive(buffer.data(), arrival), -1);
}

// A socket told a sender's counters keeps that sender's datagrams whose counter (8 bytes, least
// significant first) lies from the first to the last, and takes any other only as a stranger's:
// by the mark, or not at all. Spans across a word's edge, at the top of the counters and as wide
// as one may be, and a datagram that ends inside the counter.
TEST_F(SocketFilterTest, ASendersCounterOutsideWhatItWasToldIsTakenOnlyAsAStrangers) {
    constexpr int32_t kAt = 6;
    const std::vector<uint8_t> mark = {0xC0, 0xFF, 0xEE, 0x01, 0x02};
    constexpr int32_t kMarkAt = kAt + 8;
    // The first byte names the datagram; the counter follows at its offset, then the mark or zeros.
    const auto carrying = [&](uint8_t name, uint64_t counter, bool marked) {
        std::vector<uint8_t> bytes(kMarkAt + mark.size(), 0);
        bytes[0] = name;
        for (int32_t k = 0; k < 8; ++k) bytes[static_cast<size_t>(kAt + k)] = static_cast<uint8_t>(counter >> (8 * k));
        if (marked) std::copy(mark.begin(), mark.end(), bytes.begin() + kMarkAt);
        return bytes;
    };
    constexpr uint64_t kWord = uint64_t{1} << 32;
    constexpr uint64_t kTop = ~uint64_t{0};
    struct Span {
        uint64_t first;
        uint64_t last;
    };
    const Span spans[] = {
        {1, 5000}, {kWord - 10, kWord + 10}, {(uint64_t{1} << 40) - 3, (uint64_t{1} << 40) + 3}, {kTop - 6, kTop},
        {5, 5 + kWord - 1}, {3 * kWord + 7, 3 * kWord + 7},
    };
    for (const Span& span : spans) {
        SCOPED_TRACE(std::to_string(span.first) + " to " + std::to_string(span.last));
        receiver_.AcceptOnlyFrom({{NetAddress{kLoopback, seat_.GetPort()}, {kAt, span.first, span.last}}},
                                {kMarkAt, mark});
        // Kept: named below 100; dropped: 100 and above.
        std::vector<std::vector<uint8_t>> sent = {
            carrying(1, span.first, false), carrying(2, span.last, false), carrying(3, span.first / 2 + span.last / 2, false),
            carrying(4, span.first - 1, true), carrying(5, 0, true),
            carrying(100, span.first - 1, false), carrying(101, span.last + 1, false), carrying(102, 0, false),
            carrying(103, span.first ^ kWord, false), carrying(104, span.last ^ (uint64_t{1} << 63), false),
            carrying(105, span.first + kWord, false),
        };
        std::vector<uint8_t> cut = carrying(106, span.first, false);
        cut.resize(kAt + 7);
        sent.push_back(cut);
        for (const std::vector<uint8_t>& bytes : sent) seat_.SendTo(to_, bytes.data(), static_cast<int32_t>(bytes.size()));
        const std::vector<uint8_t> last = carrying(9, span.last, false);
        seat_.SendTo(to_, last.data(), static_cast<int32_t>(last.size()));
        std::vector<std::pair<uint16_t, uint8_t>> kept;
        for (const uint8_t name : {1, 2, 3, 4, 5, 9}) kept.emplace_back(seat_.GetPort(), name);
        if (span.first == span.last) kept.erase(kept.begin() + 2);
        EXPECT_EQ(TakeUpTo(receiver_, 9), kept);
    }

    // As many machines as a session hears, each told its counters, and the longest mark: the
    // system takes that filter too, so the counters are still its to check.
    std::vector<platform::DatagramSender> session;
    for (uint16_t k = 1; k < 16; ++k) {
        session.push_back({NetAddress{kLoopback, static_cast<uint16_t>(seat_.GetPort() ^ k)}, {kAt, 1, 5000}});
    }
    session.push_back({NetAddress{kLoopback, seat_.GetPort()}, {kAt, 100, 200}});
    receiver_.AcceptOnlyFrom(session, {kMarkAt, std::vector<uint8_t>(256, 0xA5)});
    for (const uint64_t counter : {99, 201, 5000, 150}) {
        const std::vector<uint8_t> bytes = carrying(counter == 150 ? 9 : 100, counter, false);
        seat_.SendTo(to_, bytes.data(), static_cast<int32_t>(bytes.size()));
    }
    EXPECT_EQ(TakeUpTo(receiver_, 9), (std::vector<std::pair<uint16_t, uint8_t>>{{seat_.GetPort(), 9}}));
}

// A port only the session's machines know, over UDP, and a machine it hears that is a bare
// socket: a joiner's port and its host, or the host's port of the seats and a seat. The test
// seals that machine's datagrams itself, with the counters it chooses, and forges others from the
// same address and port, as a flood in its name does. The test is the receiver's loop: it tells
// the transport its clock before it reads, and opens what it reads at that time.
enum class SessionPort { kJoiners, kHostsSeats };

class SessionPortFilterTest : public ::testing::TestWithParam<SessionPort> {
protected:
    void SetUp() override {
        ASSERT_TRUE(sender_.Bind(0));
        const NetAddress sender{kLoopback, sender_.GetPort()};
        if (GetParam() == SessionPort::kJoiners) {
            ASSERT_TRUE(receiver_.OpenJoin(sender, 0));
            index_ = 0;
            to_ = {kLoopback, receiver_.GetPort()};
        } else {
            ASSERT_TRUE(receiver_.OpenHost(0));
            receiver_.SetPeer(1, sender);
            receiver_.SetPlayerCount(2);
            index_ = 1;
            to_ = {kLoopback, receiver_.GetSeatPort()};
        }
        keys_ = {NetSecret::MakeKey(), NetSecret::MakeKey()};
        ASSERT_TRUE(receiver_.SetKeys(index_, keys_));
        Tick(0);
    }
    void Tick(int64_t ms) {
        now_ += ms;
        receiver_.KeepFilter(now_);
    }
    // A keep-alive of the machine heard with this counter, sealed under its key, or forged with a
    // random tag.
    void Send(uint64_t counter, bool forged = false) {
        NetDatagram keepAlive(kNetKeepAlive, 0, 1);
        keepAlive.counter = counter;
        std::vector<uint8_t> bytes = keepAlive.Encode();
        if (forged) {
            for (size_t i = NetDatagram::kTagOffset; i < NetDatagram::kHeaderBytes; ++i) bytes[i] = static_cast<uint8_t>(random_());
        } else {
            NetSecret::Seal(bytes.data(), static_cast<int32_t>(bytes.size()), NetDatagram::kHeaderBytes,
                            NetDatagram::kTagOffset, keys_.receive, counter);
        }
        sender_.SendTo(to_, bytes.data(), static_cast<int32_t>(bytes.size()));
    }
    struct Read {
        uint64_t counter;
        bool opened;
        bool operator==(const Read& other) const { return counter == other.counter && opened == other.opened; }
    };
    // What the receiver reads up to the sealed datagram with this counter, sent last: each counter
    // and whether it opened.
    std::vector<Read> ReadUpTo(uint64_t last) {
        Send(last);
        std::vector<Read> taken;
        std::vector<uint8_t> buffer(NetDatagram::kMaxBytes);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline && (taken.empty() || taken.back().counter != last)) {
            receiver_.Wait(10000);
            NetOrv_WinUDPIPX::Arrival arrival;
            for (int32_t size; (size = GetParam() == SessionPort::kJoiners
                                           ? receiver_.Receive(buffer.data(), arrival, 32)
                                           : receiver_.ReceiveFromSeats(buffer.data(), arrival.from, 32)) >= 0;) {
                taken.push_back({NetDatagram::PeekCounter(buffer.data(), size), receiver_.OpenFrom(index_, buffer.data(), size, now_)});
            }
        }
        return taken;
    }

    platform::UdpSocket sender_;
    NetOrv_WinUDPIPX receiver_{[] { return std::make_unique<platform::UdpSocket>(); }};
    int32_t index_ = 0;
    NetAddress to_;
    NetSecret::Keys keys_;
    int64_t now_ = 1000;
    std::minstd_rand random_{17};
};

INSTANTIATE_TEST_SUITE_P(Ports, SessionPortFilterTest, ::testing::Values(SessionPort::kJoiners, SessionPort::kHostsSeats),
                         [](const ::testing::TestParamInfo<SessionPort>& port) {
                             return port.param == SessionPort::kJoiners ? "AtAJoinersPort" : "AtTheHostsPortOfTheSeats";
                         });

// The machine heard seals faster than any game (30 counters a millisecond, in bursts of up to
// 300), a third lost on the way and some late, then falls silent for five seconds while it goes
// on sealing: every datagram of it that arrives is read and opens.
TEST_P(SessionPortFilterTest, TheFilterFollowsTheCountersAndDropsNoDatagramOfTheMachine) {
    uint64_t counter = 0;
    for (int32_t burst = 0; burst < 400; ++burst) {
        Tick(5);
        const uint64_t size = 1 + random_() % 300;
        std::vector<uint64_t> sent;
        for (uint64_t i = 1; i <= size; ++i) {
            if (random_() % 3 != 0) sent.push_back(counter + i);
        }
        counter += size + 1;
        for (size_t i = 0; i + 16 < sent.size(); i += 1 + random_() % 40) std::swap(sent[i], sent[i + random_() % 16]);
        std::vector<Read> expected;
        for (const uint64_t each : sent) {
            Send(each);
            expected.push_back({each, true});
        }
        expected.push_back({counter, true});
        ASSERT_EQ(ReadUpTo(counter), expected) << "burst " << burst;
    }
    Tick(5000);
    counter += 15000;
    EXPECT_EQ(ReadUpTo(counter), (std::vector<Read>{{counter, true}})) << "after the silence";
}

// A flood in the name of the machine heard with counters it cannot have sealed (old, too far
// ahead, any of the 2^40 at random, unsealed) never reaches the reader; one within what it may
// send next does, and is refused by its seal. What the filter keeps ahead grows with the time
// since the machine's highest counter arrived, as the window does.
TEST_P(SessionPortFilterTest, AFloodOfCountersTheMachineCannotHaveSealedNeverReachesTheReader) {
    uint64_t highest = 0;
    for (int32_t burst = 0; burst < 10; ++burst) {
        Tick(10);
        for (int32_t i = 0; i < 100; ++i) Send(++highest);
        ASSERT_EQ(ReadUpTo(++highest).size(), 101u);
    }
    // Made again: it keeps up to the window's bound a second after now.
    Tick(NetOrv_WinUDPIPX::kFilterRenewMs);
    const uint64_t kept =
        highest + ReplayWindow::kAheadAtOnce +
        ReplayWindow::kAheadPerMs * static_cast<uint64_t>(NetOrv_WinUDPIPX::kFilterRenewMs + NetOrv_WinUDPIPX::kFilterAheadMs);
    std::vector<uint64_t> flood = {1, highest - 64, kept + 1, highest + (uint64_t{1} << 32), highest | (uint64_t{1} << 39)};
    while (flood.size() < 2000) {
        const uint64_t counter = ((uint64_t{random_()} << 31) ^ random_()) & ((uint64_t{1} << 40) - 1);
        if (counter + 63 < highest || counter > kept) flood.push_back(counter);
    }
    for (const uint64_t counter : flood) Send(counter, true);
    Send(0, true);
    Send(highest + 3, true);
    EXPECT_EQ(ReadUpTo(highest + 1), (std::vector<Read>{{highest + 3, false}, {highest + 1, true}}));

    Tick(NetOrv_WinUDPIPX::kFilterRenewMs);
    Send(kept + 1, true);
    EXPECT_EQ(ReadUpTo(highest + 2), (std::vector<Read>{{kept + 1, false}, {highest + 2, true}}))
        << "the filter keeps further ahead a while later";
}

// Told its senders before it binds, a socket keeps them from its first datagram: a stranger's
// flood at a port it will bind never queues in between.
TEST(NetUdpTest, ASocketToldItsSendersBeforeItBindsTakesNothingElseFromTheFirst) {
    platform::UdpSocket receiver;
    platform::UdpSocket seat;
    platform::UdpSocket stranger;
    ASSERT_TRUE(seat.Bind(0));
    ASSERT_TRUE(stranger.Bind(0));
    receiver.AcceptOnlyFrom({NetAddress{kLoopback, seat.GetPort()}});
    ASSERT_TRUE(receiver.Bind(0));
    const NetAddress to{kLoopback, receiver.GetPort()};
    const uint8_t junk = 1;
    const uint8_t marker = 2;
    stranger.SendTo(to, &junk, 1);
    seat.SendTo(to, &marker, 1);
    EXPECT_EQ(TakeUpTo(receiver, marker), (std::vector<std::pair<uint16_t, uint8_t>>{{seat.GetPort(), marker}}));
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
    // A datagram as long as a header, named by its first byte (the system drops shorter ones of
    // the seats: no machine of the session sends one).
    const auto send = [&](platform::UdpSocket& from, uint8_t name) {
        std::vector<uint8_t> bytes(NetDatagram::kHeaderBytes, 0);
        bytes[0] = name;
        from.SendTo(seats, bytes.data(), static_cast<int32_t>(bytes.size()));
    };
    const uint8_t left = 1;
    const uint8_t first = 2;
    send(leaving, left);
    send(staying, first);
    EXPECT_EQ(takeUpTo(first),
              (std::vector<std::pair<uint16_t, uint8_t>>{{leaving.GetPort(), left}, {staying.GetPort(), first}}))
        << "both seated machines are heard";

    host.RemovePlayer(1);
    ASSERT_EQ(host.GetPeer(1), (NetAddress{kLoopback, staying.GetPort()}));
    const uint8_t second = 3;
    send(leaving, left);
    send(staying, second);
    EXPECT_EQ(takeUpTo(second), (std::vector<std::pair<uint16_t, uint8_t>>{{staying.GetPort(), second}}))
        << "the machine that left is dropped before it queues";
}

// Before its seat a joiner's port takes its host's datagrams, and the replies that carry its
// join's ticket from wherever they come (the host answering from another of its addresses, which
// the join notes); a stranger's, a reply of the game's form with another ticket among them, the
// system drops before the joiner reads or counts them.
TEST(NetUdpTest, BeforeItsSeatAJoinersPortTakesOnlyItsHostAndWhatCarriesItsTicket) {
    platform::UdpSocket host;
    platform::UdpSocket stranger;
    ASSERT_TRUE(host.Bind(0));
    ASSERT_TRUE(stranger.Bind(0));
    NetMan joiner;
    ASSERT_TRUE(joiner.OpenJoin("127.0.0.1:" + std::to_string(host.GetPort()), 0));
    const std::vector<NetDatagram> joins = Receive(host);
    ASSERT_FALSE(joins.empty());
    const NetAddress to{kLoopback, joiner.GetTransport().GetPort()};
    const auto cookie = [&](bool ticket) {
        NetDatagram reply(kNetCookie, NetDatagram::kSystemSender);
        reply.payload.assign(NetDatagram::kCookieReplyBytes, 7);
        if (ticket) std::copy_n(joins[0].payload.begin(), NetDatagram::kTicketBytes, reply.payload.begin());
        return reply.Encode();
    };
    const std::vector<std::vector<uint8_t>> junk = {{1, 2, 3}, cookie(false), std::vector<uint8_t>(NetDatagram::kMaxBytes, 0)};
    for (const std::vector<uint8_t>& bytes : junk) stranger.SendTo(to, bytes.data(), static_cast<int32_t>(bytes.size()));
    const std::vector<uint8_t> carrying = cookie(true);
    stranger.SendTo(to, carrying.data(), static_cast<int32_t>(carrying.size()));
    ASSERT_TRUE(PollUntil({&joiner}, [&] { return joiner.GetJoinAnsweredFrom().IsSet(); }));
    EXPECT_EQ(joiner.GetJoinAnsweredFrom(), (NetAddress{kLoopback, stranger.GetPort()}));
    EXPECT_EQ(joiner.GetStatistics().received, 1) << "only the reply that carries the ticket was read";

    const int64_t received = joiner.GetStatistics().received;
    host.SendTo(to, junk[1].data(), static_cast<int32_t>(junk[1].size()));
    EXPECT_TRUE(PollUntil({&joiner}, [&] { return joiner.GetStatistics().received > received; }))
        << "the host's datagram is read";
    joiner.Reset();
}

// Seated, a joiner's port takes the host's port of the seats and the machines seated with it, as
// the host tells it of them, sealed; a stranger's datagram, one from the host's port of joins,
// which only joins speak to, or an unsealed one from a machine seated with it, which seals all
// it sends there, the system drops before the joiner reads it.
TEST(NetUdpTest, AJoinersPortFollowsTheSeats) {
    NetMan host;
    NetMan joiner;
    NetMan other;
    ASSERT_TRUE(host.OpenHost(0));
    host.GetTransport().GetNewGameRecord().humanCount = 3;
    const std::string hostAddress = "127.0.0.1:" + std::to_string(host.GetTransport().GetPort());
    ASSERT_TRUE(joiner.OpenJoin(hostAddress, 0));
    ASSERT_TRUE(PollUntil({&host, &joiner}, [&] { return joiner.IsJoined(); })) << joiner.GetStopMessage();
    ASSERT_TRUE(other.OpenJoin(hostAddress, 0));
    ASSERT_TRUE(PollUntil({&host, &joiner, &other},
                          [&] { return other.IsJoined() && joiner.GetTransport().GetPeer(2).IsSet(); }));
    ASSERT_EQ(joiner.GetTransport().GetPeer(2), (NetAddress{kLoopback, other.GetTransport().GetPort()}));

    platform::UdpSocket stranger;
    ASSERT_TRUE(stranger.Bind(0));
    const NetAddress to{kLoopback, joiner.GetTransport().GetPort()};
    NetDatagram text(kNetText, 2, 0, 3);
    text.SetText("unsealed");
    const std::vector<uint8_t> bytes = text.Encode();
    struct Case {
        const char* from;
        std::function<void()> send;
        bool read;
    };
    const Case cases[] = {
        {"a stranger", [&] { stranger.SendTo(to, bytes.data(), static_cast<int32_t>(bytes.size())); }, false},
        {"the host's port of joins", [&] { host.GetTransport().SendToAddress(text, to); }, false},
        {"the machine seated with it, unsealed", [&] { other.GetTransport().SendToAddress(text, to); }, false},
        {"the machine seated with it, sealed", [&] { other.GetTransport().SendTo(NetDatagram(kNetKeepAlive, 2, 0, 0), 1); }, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.from);
        // The joiner reads an unsealed text only to drop it, and counts it.
        const NetStatistics before = joiner.GetStatistics();
        each.send();
        if (each.read) {
            EXPECT_TRUE(PollUntil({&host, &joiner, &other},
                                  [&] { return joiner.GetStatistics().fromPeers > before.fromPeers; }));
            continue;
        }
        // The host's text behind it, from the port of the seats, is read.
        host.SendText("sealed");
        ASSERT_TRUE(PollUntil({&host, &joiner, &other},
                              [&] { return joiner.GetStatistics().fromPeers > before.fromPeers; }));
        EXPECT_EQ(joiner.GetStatistics().refused, before.refused);
    }
    host.Reset();
    joiner.Reset();
    other.Reset();
}

// Taking its seat, a joiner reads every datagram its host seals to it: the session information
// comes from the host's port of joins and names the port of the seats, from which the host's
// list of the others and its keep-alives follow. None is lost at the joiner's socket, so the
// joiner knows the machine seated before it (and that one the joiner) with nothing sent again,
// and the counters it opened under its host's key have no hole.
TEST(NetUdpTest, AJoinerTakingItsSeatReadsEveryDatagramItsHostSealsIt) {
    NetMan host;
    NetMan first;
    NetMan second;
    ASSERT_TRUE(host.OpenHost(0));
    host.GetTransport().GetNewGameRecord().humanCount = 3;
    const std::string hostAddress = "127.0.0.1:" + std::to_string(host.GetTransport().GetPort());
    ASSERT_TRUE(first.OpenJoin(hostAddress, 0));
    ASSERT_TRUE(PollUntil({&host, &first}, [&] { return first.IsJoined(); })) << first.GetStopMessage();
    ASSERT_TRUE(second.OpenJoin(hostAddress, 0));
    ASSERT_TRUE(PollUntil({&host, &first, &second}, [&] { return second.IsJoined(); })) << second.GetStopMessage();
    const NetAddress firstAddress{kLoopback, first.GetTransport().GetPort()};
    const NetAddress secondAddress{kLoopback, second.GetTransport().GetPort()};
    EXPECT_TRUE(PollUntil({&host, &first, &second}, [&] {
        return second.GetTransport().GetPeer(1) == firstAddress && second.GetTransport().HasKeys(1) &&
               first.GetTransport().GetPeer(2) == secondAddress && first.GetTransport().HasKeys(2);
    })) << "the second joiner knows the first without the host's list sent again";
    EXPECT_EQ(second.GetTransport().GetKeys(1).send, first.GetTransport().GetKeys(2).receive);
    EXPECT_EQ(second.GetTransport().GetKeys(1).receive, first.GetTransport().GetKeys(2).send);

    // The host's text behind the seat's burst is read; every counter below the highest opened is
    // one the joiner opened too (a counter it has not opened may still come, and an opened one may not).
    const int64_t fromPeers = second.GetStatistics().fromPeers;
    host.SendText("and again");
    ASSERT_TRUE(PollUntil({&host, &first, &second}, [&] { return second.GetStatistics().fromPeers > fromPeers; }));
    std::vector<bool> opened;
    for (uint64_t counter = 1; counter <= 48; ++counter) {
        NetDatagram probe(kNetKeepAlive, 0, 0, 0);
        probe.counter = counter;
        const std::vector<uint8_t> bytes = probe.Encode();
        opened.push_back(!second.GetTransport().MayBeFrom(0, bytes.data(), static_cast<int32_t>(bytes.size()), 0));
    }
    const auto holes = std::count(opened.begin(), std::find(opened.rbegin(), opened.rend(), true).base(), false);
    EXPECT_GE(std::count(opened.begin(), opened.end(), true), 3) << "the seat, the list and the texts";
    EXPECT_EQ(holes, 0) << "counters the host sealed to the joiner that never reached it" << ::testing::PrintToString(opened);
    host.Reset();
    first.Reset();
    second.Reset();
}

}  // namespace
