// Datagrams from other machines: each is read by the datagram reader and then handed, as if it
// came from a joined machine, to a hosting network manager whose game has started, which polls
// and tries a lock-step step after each one.
//
// Input: datagrams one after another, each a 16-bit little-endian length and that many bytes.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/LittleEndian.h"
#include "game/AppState.h"
#include "game/GameSetup.h"
#include "game/NetworkLink.h"
#include "game/P_newgm.h"
#include "game/PacketStream.h"
#include "net/NetDatagram.h"
#include "net/NetMan.h"
#include "net/NetMessage.h"
#include "net/NetOrv_WinUDPIPX.h"
#include "platform/null/MemoryNetwork.h"
#include "support/FuzzWorld.h"

namespace {

constexpr uint16_t kHostPort = 18984;
constexpr uint16_t kPeerPort = 5001;
constexpr int32_t kPlayers = 3;

void SendRaw(platform::DatagramSocket& from, const std::vector<uint8_t>& bytes) {
    from.SendTo(platform::NetAddress{platform::MemoryNetwork::kAddress, kHostPort}, bytes.data(),
                static_cast<int32_t>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld::Enter();
    platform::MemoryNetwork network;
    auto peer = network.MakeSocket();
    peer->Bind(kPeerPort);
    {
        NetMan manager(network.Maker());
        SetNetworkLink(&manager);
        manager.OpenHost(kHostPort);
        manager.GetTransport().GetNewGameRecord().humanCount = FuzzWorld::kHumans;
        NetDatagram join(kNetJoin, NetDatagram::kSystemSender);
        join.payload.resize(NetDatagram::kPasswordDigestBytes);
        SendRaw(*peer, join.Encode());
        manager.Poll();

        GameSetup setup;
        FuzzWorld::FillSetup(setup, kPlayers, 6, 77);
        SendPacket(P_newgm(setup), true);

        size_t at = 0;
        while (size - at >= 2) {
            const size_t length = little_endian::Load<uint16_t>(data + at);
            at += 2;
            const size_t arrived = std::min(length, size - at);
            const std::vector<uint8_t> bytes(data + at, data + at + arrived);
            at += arrived;
            NetDatagram read;
            std::string why;
            if (NetDatagram::Decode(bytes.data(), static_cast<int32_t>(bytes.size()), read, why)) read.Encode();
            SendRaw(*peer, bytes);
            try {
                manager.Poll();
                manager.Tick();
            } catch (const Exception&) {
                // The main loop reports a failed step and plays on; so does this.
            }
        }
        manager.Leave();
        EndGame();
        SetNetworkLink(nullptr);
    }
    return 0;
}
