// The transport's places: a machine keeps what it joined with (its address, the host's address it
// asked at, its keys) when the places below it move down. What cannot be a peer's is refused
// before its seal is tried, and nothing a peer sent is.
#include "net/NetOrv_WinUDPIPX.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "foundation/LittleEndian.h"
#include "game/Packet.h"
#include "net/PlayerSlot.h"
#include "net/ReplayWindow.h"

#include "net/NetDatagram.h"
#include "net/NetMessage.h"
#include "net/NetSecret.h"
#include "platform/null/MemoryNetwork.h"

namespace {

using platform::MemoryNetwork;
using platform::NetAddress;

// Machines that joined the host at three addresses of its machine: after any one leaves, the
// host's datagrams to each of the others leave from the address that one asked at, the only one
// it knows the host by, and open under its own keys.
TEST(NetOrv_WinUDPIPXTest, AfterASeatIsRemovedEachMachineHearsTheHostFromWhereItJoined) {
    constexpr uint32_t kAsked[] = {MemoryNetwork::kAddress, MemoryNetwork::kAddress + 1, MemoryNetwork::kAddress + 2};
    constexpr int32_t kSeats = static_cast<int32_t>(std::size(kAsked));
    for (int32_t removed = 1; removed <= kSeats; ++removed) {
        SCOPED_TRACE("the seat removed: " + std::to_string(removed));
        MemoryNetwork network;
        for (uint32_t address : kAsked) network.AddAddress(address);
        NetOrv_WinUDPIPX host(network.Maker());
        ASSERT_TRUE(host.OpenHost(NetOrv_WinUDPIPX::kGamePort));
        std::vector<std::unique_ptr<platform::DatagramSocket>> machines;
        std::vector<NetSecret::Keys> keys;
        for (int32_t seat = 1; seat <= kSeats; ++seat) {
            machines.push_back(network.MakeSocket());
            ASSERT_TRUE(machines.back()->Bind(static_cast<uint16_t>(5000 + seat)));
            keys.push_back(NetSecret::Keys{NetSecret::MakeKey(), NetSecret::MakeKey()});
            host.SetPeer(seat, NetAddress{MemoryNetwork::kAddress, machines.back()->GetPort()},
                         kAsked[static_cast<size_t>(seat - 1)]);
            ASSERT_TRUE(host.SetKeys(seat, keys.back()));
        }
        host.SetPlayerCount(kSeats + 1);

        host.RemovePlayer(removed);
        for (int32_t seat = 1; seat <= kSeats; ++seat) {
            if (seat == removed) continue;
            const int32_t place = seat < removed ? seat : seat - 1;
            host.SendTo(NetDatagram(kNetPlayerCount, NetDatagram::kSystemSender, kSeats), place);
            std::vector<uint8_t> buffer(NetDatagram::kMaxBytes);
            NetAddress from;
            const int32_t size = machines[static_cast<size_t>(seat - 1)]->Receive(buffer.data(), NetDatagram::kMaxBytes, from);
            ASSERT_GT(size, 0) << "machine " << seat << " hears the host";
            EXPECT_EQ(from.ipv4, kAsked[static_cast<size_t>(seat - 1)]) << "machine " << seat;
            const uint64_t counter = NetDatagram::PeekCounter(buffer.data(), size);
            EXPECT_TRUE(NetSecret::Open(buffer.data(), size, NetDatagram::kHeaderBytes, NetDatagram::kTagOffset,
                                        keys[static_cast<size_t>(seat - 1)].send, counter))
                << "machine " << seat << " reads it under its keys";
        }
    }
}

// A host whose datagrams to its seat 1 are caught at the seat's port, and the seat's transport
// holding the keys to open them (it reads no socket: the test hands it the bytes in any order).
class EarlyRefusalTest : public ::testing::Test {
protected:
    static constexpr uint16_t kSeatPort = 5001;

    void SetUp() override {
        ASSERT_TRUE(host_.OpenHost(NetOrv_WinUDPIPX::kGamePort));
        seatSocket_ = network_.MakeSocket();
        ASSERT_TRUE(seatSocket_->Bind(kSeatPort));
        const NetSecret::Keys hostKeys{NetSecret::MakeKey(), NetSecret::MakeKey()};
        host_.SetPeer(1, NetAddress{MemoryNetwork::kAddress, kSeatPort});
        ASSERT_TRUE(host_.SetKeys(1, hostKeys));
        host_.SetPlayerCount(2);
        hostKey_ = hostKeys.send;
        ASSERT_TRUE(seat_.SetKeys(0, NetSecret::Keys{hostKeys.receive, hostKeys.send}));
    }

    // What the host sent the seat since the last call, as it came off the wire.
    std::vector<std::vector<uint8_t>> Caught() {
        std::vector<std::vector<uint8_t>> caught;
        for (auto& datagram : network_.Waiting(kSeatPort)) caught.push_back(datagram.bytes);
        network_.Waiting(kSeatPort).clear();
        return caught;
    }
    // Tried as the seat's loop tries a datagram at nowMs: refused before the cipher or not, and
    // opened or not.
    struct Outcome {
        bool mayBe;
        bool opened;
        bool triedCipher;
    };
    Outcome Try(std::vector<uint8_t> bytes, int64_t nowMs) {
        const auto count = static_cast<int32_t>(bytes.size());
        const int64_t tried = seat_.CountTriedUnderKey();
        const bool mayBe = seat_.MayBeFrom(0, bytes.data(), count, nowMs);
        const bool opened = seat_.OpenFrom(0, bytes.data(), count, nowMs);
        return {mayBe, opened, seat_.CountTriedUnderKey() != tried};
    }
    static uint64_t CounterOf(const std::vector<uint8_t>& bytes) {
        return NetDatagram::PeekCounter(bytes.data(), static_cast<int32_t>(bytes.size()));
    }

    // Every kind of datagram a host seals to a seat in a session, the largest ones included.
    static std::vector<NetDatagram> EveryKind() {
        const auto with = [](NetDatagram datagram, std::vector<uint8_t> payload, uint64_t digest = 0) {
            datagram.payload = std::move(payload);
            datagram.digest = digest;
            return datagram;
        };
        const std::vector<uint8_t> outOfSync = {0x39, 0, 0, 0, 0x03, 0, 0, 0};
        PlayerSlot slot;
        std::vector<uint8_t> commit(PlayerSlot::kCommitBytes);
        slot.WriteCommit(commit.data());
        NetDatagram text(kNetText, NetDatagram::kSystemSender, 0, 2);
        text.SetText("the long way round");
        return {
            with(NetDatagram(kNetNewGame, NetDatagram::kSystemSender, 600, 250), std::vector<uint8_t>(NetDatagram::kMaxPacketPayload, 7)),
            with(NetDatagram(kNetSessionInfo, NetDatagram::kSystemSender, 3, 40000), std::vector<uint8_t>(2 * PlayerSlot::kSessionRecordBytes, 1)),
            with(NetDatagram(kNetPeers, NetDatagram::kSystemSender, 3), std::vector<uint8_t>(3 * NetDatagram::kPeerRecordBytes, 2)),
            NetDatagram(kNetPlayerCount, NetDatagram::kSystemSender, 3),
            with(NetDatagram(kNetCommit, NetDatagram::kSystemSender, 0, 1), commit),
            NetDatagram(kNetCommitRefused, NetDatagram::kSystemSender, 1),
            text,
            NetDatagram(kNetKeepAlive, 0, NetDatagram::kHeldMark),
            NetDatagram(kNetEmptyTick, 0, 41, 17),
            with(NetDatagram(kNetEmptyTick, 0, 2 * NetDatagram::kDigestEvery, 17), {}, 0x0123456789ABCDEFu),
            with(NetDatagram(3, 0, 43, 9), {1, 2, 3, 4, 5}),
            with(NetDatagram(3, 0, NetDatagram::kDigestEvery, 9), std::vector<uint8_t>(NetDatagram::kMaxPacketPayload, 3), 5),
            with(NetDatagram(kNetLastStep, 0, 600), {}, 99),
            NetDatagram(kNetResend, 0, 40),
            NetDatagram(kNetLeave, 0, kNetStopLeft, 0),
            with(NetDatagram(kNetLeave, 0, kNetStopSilent, 1), {10, 0, 0, 0}),
            with(NetDatagram(kNetLeave, 0, kNetStopOutOfSync, 1), outOfSync),
            NetDatagram(kNetHostClosed, NetDatagram::kSystemSender, 0, 0),
        };
    }

    MemoryNetwork network_;
    NetOrv_WinUDPIPX host_{network_.Maker()};
    NetOrv_WinUDPIPX seat_{network_.Maker()};
    std::unique_ptr<platform::DatagramSocket> seatSocket_;
    NetSecret::Key hostKey_{};
};

// A game's traffic as the seat may get it: every kind of datagram in bursts of up to 40 at one
// moment, a third lost on the way, some late (up to 16 places, within the counters the window
// keeps), a few copied on the wire, and five seconds in which everything is lost while the host
// goes on sealing at its most (a keep-alive a second, a resend request every 5 ms, and bursts).
// Every datagram that arrives once passes the early check and opens; a copy does neither.
TEST_F(EarlyRefusalTest, EveryDatagramAMachineSendsPassesUnderLossBurstsAndDisorder) {
    const std::vector<NetDatagram> kinds = EveryKind();
    std::minstd_rand random(29);
    struct OnWire {
        std::vector<uint8_t> bytes;
        int64_t sentMs;
        size_t place;
    };
    std::vector<OnWire> wire;
    int64_t now = 1000;
    // Nothing is late by the five seconds of loss: the window of counters drops what is.
    size_t phase = 0;
    const auto send = [&](const NetDatagram& datagram) {
        host_.SendTo(datagram, 1);
        for (std::vector<uint8_t>& bytes : Caught()) {
            // Late ones arrive up to 16 places after their turn.
            const size_t delay = random() % 5 == 0 ? random() % 17 : 0;
            wire.push_back({std::move(bytes), now, phase * (size_t{1} << 32) + (wire.size() + delay) * 64 + 1});
        }
    };
    host_.SetDropFraction(0.33, 7);
    for (int32_t burst = 0; burst < 400; ++burst) {
        now += static_cast<int64_t>(random() % 4);
        const auto size = static_cast<int32_t>(1 + random() % 40);
        for (int32_t i = 0; i < size; ++i) send(kinds[random() % kinds.size()]);
    }
    // Five seconds of nothing arriving, then the same traffic again.
    host_.SetDropFraction(1.0, 7);
    for (int32_t ms = 0; ms < 5000; ms += 5) {
        now += 5;
        send(NetDatagram(kNetResend, 0, 41));
        if (ms % 1000 == 0) send(NetDatagram(kNetKeepAlive, 0, 2));
        if (ms % 2000 == 0) {
            for (int32_t i = 0; i < 40; ++i) send(kinds[random() % kinds.size()]);
        }
    }
    host_.SetDropFraction(0.33, 8);
    ++phase;
    for (int32_t burst = 0; burst < 50; ++burst) {
        now += static_cast<int64_t>(random() % 4);
        for (int32_t i = 0; i < 20; ++i) send(kinds[random() % kinds.size()]);
    }
    ASSERT_GT(host_.CountDropped(), 1000);

    std::stable_sort(wire.begin(), wire.end(), [](const OnWire& a, const OnWire& b) { return a.place < b.place; });
    std::set<uint64_t> opened;
    int64_t arrivedMs = 0;
    int32_t copies = 0;
    for (const OnWire& each : wire) {
        // The seat's clock when it reads a datagram: no earlier than any sent before it arrived.
        arrivedMs = std::max(arrivedMs, each.sentMs);
        const uint64_t counter = CounterOf(each.bytes);
        SCOPED_TRACE("counter " + std::to_string(counter));
        const Outcome outcome = Try(each.bytes, arrivedMs);
        EXPECT_TRUE(outcome.mayBe && outcome.opened);
        opened.insert(counter);
        if (random() % 20 == 0) {
            ++copies;
            const Outcome copy = Try(each.bytes, arrivedMs);
            EXPECT_FALSE(copy.mayBe || copy.opened || copy.triedCipher) << "a copy";
        }
    }
    EXPECT_EQ(opened.size(), wire.size());
    EXPECT_GT(copies, 10);
}

// What a flood in the host's name sends, and what an old or copied datagram is: each refused
// before the cipher is tried, and each one that opening would refuse too (a wrong tag, or a
// counter seen).
TEST_F(EarlyRefusalTest, WhatCannotBeTheHostsIsRefusedBeforeTheCipher) {
    // The host's traffic so far: the highest counter 200, opened at 5000 ms.
    host_.SetDropFraction(0.0, 1);
    std::vector<std::vector<uint8_t>> sent;
    for (int32_t i = 0; i < 200; ++i) {
        host_.SendTo(NetDatagram(kNetEmptyTick, 0, i, 3), 1);
        for (std::vector<uint8_t>& bytes : Caught()) sent.push_back(bytes);
    }
    ASSERT_EQ(sent.size(), 200u);
    for (const std::vector<uint8_t>& bytes : sent) ASSERT_TRUE(Try(bytes, 5000).opened);
    const uint64_t highest = CounterOf(sent.back());
    constexpr int64_t kNow = 5000;

    std::minstd_rand random(3);
    // A true header of the host with this counter, the tag random, as a flood forges it; resized
    // by change bytes (random ones added, or the last ones cut), the length field saying so.
    const auto forged = [&](NetDatagram datagram, uint64_t counter, int32_t change = 0, bool lengthSays = true) {
        datagram.counter = counter;
        std::vector<uint8_t> bytes = datagram.Encode();
        for (int32_t i = 0; i < change; ++i) bytes.push_back(static_cast<uint8_t>(random()));
        bytes.resize(static_cast<size_t>(static_cast<int32_t>(bytes.size()) + std::min(change, 0)));
        if (lengthSays) little_endian::Store<int32_t>(bytes.data() + 16, static_cast<int32_t>(bytes.size()));
        for (size_t i = NetDatagram::kTagOffset; i < std::min<size_t>(bytes.size(), NetDatagram::kHeaderBytes); ++i) {
            bytes[i] = static_cast<uint8_t>(random());
        }
        return bytes;
    };
    std::set<uint64_t> seen;
    for (const std::vector<uint8_t>& bytes : sent) seen.insert(CounterOf(bytes));
    const uint64_t most = highest + ReplayWindow::kAheadAtOnce;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const NetDatagram keepAlive(kNetKeepAlive, 0, 1);
    const Case cases[] = {
        {"a counter one past what the host can have sealed", forged(keepAlive, most + 1)},
        {"a counter far ahead", forged(NetDatagram(kNetEmptyTick, 0, 7, 3), highest + (uint64_t{1} << 40))},
        {"a copy of the host's last", sent.back()},
        {"a copy within the window", sent[190]},
        {"the oldest counter the window forgets", forged(keepAlive, highest - 64)},
        {"a keep-alive with a payload", forged(keepAlive, highest + 1, 4)},
        {"an empty tick of a digest's step without it", forged(NetDatagram(kNetEmptyTick, 0, 0, 3), highest + 1, -NetDatagram::kDigestBytes)},
        {"a packet longer than the packet area", forged(NetDatagram(3, 0, 1, 3), highest + 1, NetDatagram::kMaxPacketPayload + 1)},
        {"a length field that is not the bytes", forged(NetDatagram(3, 0, 1, 3), highest + 1, 5, false)},
        {"shorter than a header", forged(keepAlive, highest + 1, -1)},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        std::vector<uint8_t> copy = each.bytes;
        const uint64_t counter = CounterOf(copy);
        // Opening would refuse it as well: the tag does not hold, the counter was seen, or what
        // opens is no datagram.
        NetDatagram read;
        std::string why;
        const bool wouldOpen = seen.count(counter) == 0 && copy.size() >= NetDatagram::kHeaderBytes &&
                               NetSecret::Open(copy.data(), static_cast<int32_t>(copy.size()), NetDatagram::kHeaderBytes,
                                               NetDatagram::kTagOffset, hostKey_, counter) &&
                               NetDatagram::Decode(copy.data(), static_cast<int32_t>(copy.size()), read, why);
        EXPECT_FALSE(wouldOpen);
        const Outcome outcome = Try(each.bytes, kNow);
        EXPECT_FALSE(outcome.mayBe);
        EXPECT_FALSE(outcome.opened);
        EXPECT_FALSE(outcome.triedCipher);
    }

    // A flood of random counters and tags behind true headers: none costs a cipher.
    const int64_t tried = seat_.CountTriedUnderKey();
    for (int32_t i = 0; i < 10000; ++i) {
        const uint64_t counter = (uint64_t{random()} << 33) ^ (uint64_t{random()} << 2) ^ random();
        Try(forged(NetDatagram(kNetKeepAlive, 0, 1), counter), kNow);
    }
    EXPECT_EQ(seat_.CountTriedUnderKey(), tried);

    // The bound itself is tried, and it grows with the time since the host was last heard.
    EXPECT_TRUE(Try(forged(NetDatagram(kNetKeepAlive, 0, 1), most), kNow).triedCipher);
    const uint64_t later = most + 1000 * ReplayWindow::kAheadPerMs;
    EXPECT_FALSE(Try(forged(NetDatagram(kNetKeepAlive, 0, 1), later), kNow + 999).triedCipher);
    EXPECT_TRUE(Try(forged(NetDatagram(kNetKeepAlive, 0, 1), later), kNow + 1000).triedCipher);
    // The host's next real datagram still opens.
    host_.SendTo(NetDatagram(kNetKeepAlive, 0, 1), 1);
    const std::vector<std::vector<uint8_t>> next = Caught();
    ASSERT_EQ(next.size(), 1u);
    EXPECT_TRUE(Try(next[0], kNow + 1000).opened);
}

// The span a filter is made from holds every counter the window may take until the time it was
// asked for, whatever came before: accepted in order or not, with gaps and silences, and asked
// before the first counter too. Its ends are counters the window takes.
TEST(ReplayWindowTest, WhatTheWindowMayTakeForAWhileLiesInItsSpanAhead) {
    std::minstd_rand random(11);
    for (int32_t run = 0; run < 20; ++run) {
        ReplayWindow window;
        int64_t now = 100 + static_cast<int64_t>(random() % 1000);
        uint64_t highest = run % 2 == 0 ? 0 : (uint64_t{1} << 32) - 3000;
        if (highest != 0) window.Accept(highest, now);
        for (int32_t step = 0; step < 200; ++step) {
            SCOPED_TRACE("run " + std::to_string(run) + ", step " + std::to_string(step));
            const int64_t forMs = static_cast<int64_t>(random() % 3) * 500;
            const ReplayWindow::Span span = window.Ahead(now, forMs);
            ASSERT_LE(span.first, span.last);
            for (const int64_t later : {int64_t{0}, forMs / 2, forMs}) {
                for (const uint64_t counter : {span.first - 1, span.first, span.first + 40, span.last, span.last + 1}) {
                    ReplayWindow copy = window;
                    if (copy.MayCome(counter, now + later)) {
                        EXPECT_TRUE(counter >= span.first && counter <= span.last) << counter << " at +" << later;
                    }
                }
            }
            // Read now, then at the end of the while: the span is no wider than that.
            ReplayWindow read = window;
            EXPECT_EQ(read.MayCome(span.first, now), read.IsFresh(span.first)) << "the first of the span";
            EXPECT_TRUE(read.MayCome(span.last, now + forMs)) << "the last of the span";
            // The next counters arrive: in order, with gaps, some late, or none for a while.
            now += static_cast<int64_t>(random() % 50);
            switch (random() % 4) {
                case 0:
                    now += 3000;
                    break;
                case 1:
                    if (highest > 30) window.Accept(highest - random() % 30, now);
                    break;
                default:
                    highest += 1 + random() % 900;
                    if (window.MayCome(highest, now)) window.Accept(highest, now);
                    break;
            }
        }
    }
}

// Leaves and joins give a session new keys without end; it keeps every key it sealed or opened
// under, so it holds a bound number: one more is refused and changes nothing, while keys it holds
// may still be given again, going on from their counters.
TEST(NetOrv_WinUDPIPXTest, ASessionHoldsAtMostItsKeysAndKeysGivenAgainGoOnFromTheirCounters) {
    MemoryNetwork network;
    NetOrv_WinUDPIPX host(network.Maker());
    ASSERT_TRUE(host.OpenHost(NetOrv_WinUDPIPX::kGamePort));
    constexpr uint16_t kSeatPort = 5001;
    const std::unique_ptr<platform::DatagramSocket> seat = network.MakeSocket();
    ASSERT_TRUE(seat->Bind(kSeatPort));
    host.SetPeer(1, NetAddress{MemoryNetwork::kAddress, kSeatPort});
    host.SetPlayerCount(2);
    const NetSecret::Keys first{NetSecret::MakeKey(), NetSecret::MakeKey()};
    ASSERT_TRUE(host.SetKeys(1, first));
    // The counter last sealed to the seat.
    const auto sealed = [&] {
        network.Waiting(kSeatPort).clear();
        host.SendTo(NetDatagram(kNetKeepAlive, 0, 1), 1);
        const auto& caught = network.Waiting(kSeatPort);
        return caught.empty() ? uint64_t{0}
                              : NetDatagram::PeekCounter(caught.back().bytes.data(), static_cast<int32_t>(caught.back().bytes.size()));
    };
    ASSERT_EQ(sealed(), 1u);
    NetSecret::Keys last;
    for (size_t held = 1; held < NetOrv_WinUDPIPX::kMaxKeys; ++held) {
        last = {NetSecret::MakeKey(), NetSecret::MakeKey()};
        ASSERT_TRUE(host.SetKeys(1, last)) << held << " keys held";
    }
    const NetSecret::Keys beyond{NetSecret::MakeKey(), NetSecret::MakeKey()};
    EXPECT_FALSE(host.SetKeys(1, beyond)) << "one key more than a session holds";
    EXPECT_EQ(host.GetKeys(1).send, last.send) << "the refused keys changed the place";
    ASSERT_TRUE(host.SetKeys(1, first)) << "keys the session holds, given again";
    EXPECT_EQ(sealed(), 2u) << "the first keys go on from their counter";
}

}  // namespace
