// The transport takes a port's waiting datagrams from the system in batches: no more than its
// reader means to read, each read in the order it came, and what it holds taken and not read yet
// counts as waiting until it is read, drained or the session closes. At a joiner's one socket and
// at the host's port of the seats alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/NetDatagram.h"
#include "net/NetMessage.h"
#include "net/NetOrv_WinUDPIPX.h"
#include "platform/null/MemoryNetwork.h"

namespace {

using platform::MemoryNetwork;
using platform::NetAddress;

constexpr uint16_t kHostPort = 7000;
constexpr uint16_t kJoinerPort = 7001;
constexpr uint16_t kSenderPort = 7002;

enum class Port { kJoiners, kHostsSeats };

class TransportBatchTest : public ::testing::TestWithParam<Port> {
protected:
    void SetUp() override {
        ASSERT_TRUE(sender_->Bind(kSenderPort));
        Open();
    }
    void Open() {
        if (GetParam() == Port::kJoiners) {
            ASSERT_TRUE(transport_.OpenJoin(NetAddress{MemoryNetwork::kAddress, kSenderPort}, kJoinerPort));
            at_ = kJoinerPort;
        } else {
            ASSERT_TRUE(transport_.OpenHost(kHostPort));
            at_ = transport_.GetSeatPort();
        }
    }
    // Steps numbered from first on, sent to the port read.
    void Send(int32_t first, int32_t count) {
        for (int32_t number = first; number < first + count; ++number) {
            const std::vector<uint8_t> bytes = NetDatagram(kNetEmptyTick, 1, number, 0).Encode();
            sender_->SendTo(NetAddress{MemoryNetwork::kAddress, at_}, bytes.data(), static_cast<int32_t>(bytes.size()));
        }
    }
    // The next datagram's number, read as a caller that reads `coming` in a row; -1: none.
    int32_t Read(int32_t coming) {
        std::vector<uint8_t> buffer(NetDatagram::kMaxBytes);
        NetOrv_WinUDPIPX::Arrival arrival;
        const int32_t size = GetParam() == Port::kJoiners ? transport_.Receive(buffer.data(), arrival, coming)
                                                          : transport_.ReceiveFromSeats(buffer.data(), arrival.from, coming);
        if (size < 0) return -1;
        EXPECT_EQ(arrival.from, (NetAddress{MemoryNetwork::kAddress, kSenderPort}));
        NetDatagram datagram;
        std::string why;
        EXPECT_TRUE(NetDatagram::Decode(buffer.data(), size, datagram, why)) << why;
        return datagram.sequence;
    }
    size_t WaitingAtTheSystem() { return network_.Waiting(at_).size(); }

    MemoryNetwork network_;
    std::unique_ptr<platform::DatagramSocket> sender_ = network_.MakeSocket();
    NetOrv_WinUDPIPX transport_{network_.Maker()};
    uint16_t at_ = 0;
};

INSTANTIATE_TEST_SUITE_P(Ports, TransportBatchTest, ::testing::Values(Port::kJoiners, Port::kHostsSeats),
                         [](const ::testing::TestParamInfo<Port>& port) {
                             return port.param == Port::kJoiners ? "AtAJoinersSocket" : "AtTheHostsPortOfTheSeats";
                         });

// Passes of three reads, as the loop's turns read: each pass takes three from the system and no
// more, whatever the batch could hold, and every datagram comes once, in order. Taken and not read
// yet, a datagram is still one a wait is for.
TEST_P(TransportBatchTest, APassTakesFromTheSystemWhatItReadsAndEveryDatagramOnceInOrder) {
    constexpr int32_t kSent = 40;
    Send(0, kSent);
    std::vector<int32_t> read;
    for (int32_t pass = 0; pass * 3 < kSent; ++pass) {
        const size_t before = WaitingAtTheSystem();
        for (int32_t taken = 0; taken < 3; ++taken) {
            const int32_t number = Read(3 - taken);
            if (number < 0) break;
            read.push_back(number);
            if (taken == 0) {
                EXPECT_EQ(WaitingAtTheSystem(), before - std::min<size_t>(before, 3)) << "pass " << pass;
            }
        }
    }
    std::vector<int32_t> expected;
    for (int32_t number = 0; number < kSent; ++number) expected.push_back(number);
    EXPECT_EQ(read, expected);
    EXPECT_EQ(Read(3), -1);
    EXPECT_FALSE(transport_.Wait(0));

    // The system holds nothing any more; the transport holds two.
    Send(kSent, 3);
    ASSERT_EQ(Read(3), kSent);
    ASSERT_EQ(WaitingAtTheSystem(), 0u);
    EXPECT_TRUE(transport_.Wait(0)) << "two datagrams taken and not read yet wait";
    EXPECT_EQ(Read(2), kSent + 1);
    EXPECT_EQ(Read(1), kSent + 2);
    EXPECT_FALSE(transport_.Wait(0));
}

// What the transport holds is dropped with what waits at the system: by a drain, and when the
// session closes, so a session opened next never reads the last one's datagrams.
TEST_P(TransportBatchTest, ADrainAndAClosedSessionDropWhatTheTransportHolds) {
    Send(0, 5);
    ASSERT_EQ(Read(5), 0);
    transport_.DrainSocket();
    EXPECT_FALSE(transport_.Wait(0));
    EXPECT_EQ(Read(5), -1) << "drained";

    Send(10, 5);
    ASSERT_EQ(Read(5), 10);
    transport_.Close();
    Open();
    Send(20, 1);
    EXPECT_EQ(Read(5), 20) << "the session opened next reads its own datagram first";
    EXPECT_EQ(Read(5), -1);
}

}  // namespace
