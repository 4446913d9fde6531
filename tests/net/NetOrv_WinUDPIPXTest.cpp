// The transport's places: a machine keeps what it joined with (its address, the host's address it
// asked at, its keys) when the places below it move down.
#include "net/NetOrv_WinUDPIPX.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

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

}  // namespace
