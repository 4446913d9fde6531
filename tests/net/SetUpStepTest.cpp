// A peer's set-up commands in a running network game. The new game and a species choice are
// set-up commands: they travel only before the game, as the host's system message, never as a
// lock-step step, so a peer cannot replace the game every machine plays (the game timer, running
// the step, would be deleted under its own feet); a peer that sends one as its step stops the
// game, named.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/LittleEndian.h"
#include "foundation/Periodical.h"
#include "foundation/Report.h"
#include "game/AppState.h"
#include "game/Game.h"
#include "game/GameTimer.h"
#include "game/P_RaceInfo.h"
#include "game/P_newgm.h"
#include "game/PacketQueue.h"
#include "game/PacketStream.h"
#include "net/NetMan.h"
#include "net/NetMessage.h"
#include "net/NetOrv_WinUDPIPX.h"
#include "net/NetSecret.h"
#include "platform/null/MemoryNetwork.h"
#include "platform/null/NullServices.h"
#include "support/GameWorld.h"
#include "support/RecordingFeedback.h"
#include "universe/Universe.h"

namespace {

using platform::MemoryNetwork;
using platform::NetAddress;

constexpr uint16_t kHostPort = NetOrv_WinUDPIPX::kGamePort;

class SetUpStepTest : public ::testing::Test {
protected:
    void SetUp() override {
        NetSecret::UseLightStretching(true);
        platform::InstalledNullServices()->SetMilliseconds(10000);
        SetPlayerFeedback(&feedback_);
        PacketQueue::Clear();
        ClearRecentReports();
        SetNetworkLink(&man_);
        peer_ = network_.MakeSocket();
        ASSERT_TRUE(peer_->Bind(5001));
        // The host of two humans, the peer joined.
        ASSERT_TRUE(man_.OpenHost(kHostPort));
        man_.GetTransport().GetNewGameRecord().humanCount = 2;
        // The join, the host's challenge and the answer without a password; the keys are the
        // answer's.
        NetDatagram join(kNetJoin, NetDatagram::kSystemSender, 0, NetDatagram::kVersion);
        join.payload.assign(NetDatagram::kJoinBytes, 0);
        man_.GetGameIdentity().Write(join.payload.data() + NetDatagram::kIdentityOffset);
        SendUnsealed(join);
        man_.Poll();
        NetDatagram challenge;
        ASSERT_TRUE(Receive(kNetChallenge, challenge));
        const NetSecret::Challenge asked = NetSecret::Challenge::Read(challenge.payload.data() + NetDatagram::kTicketBytes);
        NetSecret::Answer answer;
        ASSERT_TRUE(NetSecret::AnswerChallenge(NetSecret::Stretch("", asked.salt), asked, answer, keys_));
        const std::vector<uint8_t> written = answer.Write();
        std::copy(written.begin(), written.end(), join.payload.begin() + NetDatagram::kTicketBytes);
        SendUnsealed(join);
        man_.Poll();
        NetDatagram session;
        ASSERT_TRUE(Receive(kNetSessionInfo, session));
        ASSERT_EQ(man_.GetTransport().GetPlayerCount(), 2);
        // Seated, the peer speaks to the port the session information names.
        seatPort_ = static_cast<uint16_t>(session.parameter);
        ASSERT_NE(seatPort_, 0);
    }
    void TearDown() override {
        EndGame();
        PacketQueue::Clear();
        SetNetworkLink(nullptr);
        SetPlayerFeedback(nullptr);
        NetSecret::UseLightStretching(false);
    }

    // The first datagram of a type the host sent the peer.
    bool Receive(int32_t type, NetDatagram& found) {
        std::vector<uint8_t> buffer(NetDatagram::kMaxBytes);
        NetAddress from;
        for (int32_t size; (size = peer_->Receive(buffer.data(), NetDatagram::kMaxBytes, from)) >= 0;) {
            if (Decode(buffer.data(), size, found) && found.type == type) return true;
        }
        return false;
    }
    // Received bytes, opened when sealed.
    bool Decode(uint8_t* bytes, int32_t size, NetDatagram& found) const {
        const uint64_t counter = NetDatagram::PeekCounter(bytes, size);
        if (counter != 0 && !NetSecret::Open(bytes, size, NetDatagram::kHeaderBytes, NetDatagram::kTagOffset,
                                             keys_.receive, counter)) {
            return false;
        }
        std::string why;
        return NetDatagram::Decode(bytes, size, found, why);
    }
    void SendUnsealed(const NetDatagram& datagram) {
        const std::vector<uint8_t> bytes = datagram.Encode();
        peer_->SendTo(NetAddress{MemoryNetwork::kAddress, kHostPort}, bytes.data(), static_cast<int32_t>(bytes.size()));
    }
    // Sealed under the peer's key, as a machine of the session sends.
    void Send(NetDatagram datagram) {
        datagram.counter = ++sent_;
        std::vector<uint8_t> bytes = datagram.Encode();
        NetSecret::Seal(bytes.data(), static_cast<int32_t>(bytes.size()), NetDatagram::kHeaderBytes,
                        NetDatagram::kTagOffset, keys_.send, datagram.counter);
        peer_->SendTo(NetAddress{MemoryNetwork::kAddress, seatPort_}, bytes.data(), static_cast<int32_t>(bytes.size()));
    }
    // A step of the peer (player 1) carrying the packet.
    static NetDatagram Step(int32_t number, int32_t sync, const Packet& packet) {
        PacketStream stream;
        EXPECT_TRUE(stream.WritePacket(packet));
        NetDatagram step(packet.GetClassType(), 1, number, sync);
        step.payload.assign(stream.GetData(), stream.GetData() + stream.GetSize());
        return step;
    }
    // A set-up of two humans among the players.
    static P_newgm NewGame(int32_t players, int32_t sectors, int32_t seed) {
        GameSetup setup;
        setup.seed = seed;
        setup.lastPlayerIndex = players - 1;
        setup.humanCount = 2;
        setup.sectorCount = sectors;
        for (int32_t i = 0; i < players; ++i) {
            Racetmpl race;
            race.SetAtmosphereFlag(0, 1);
            setup.SetSlot(i, std::make_unique<PlayerSetup>(race, StringC("Empire"), i, i));
        }
        return P_newgm(setup);
    }
    // The host's step 0 as the peer received it: its sync value.
    int32_t HostSync0() {
        std::vector<uint8_t> buffer(NetDatagram::kMaxBytes);
        NetAddress from;
        for (int32_t size; (size = peer_->Receive(buffer.data(), NetDatagram::kMaxBytes, from)) >= 0;) {
            NetDatagram datagram;
            if (Decode(buffer.data(), size, datagram) && datagram.type == kNetEmptyTick &&
                datagram.sequence == 0) {
                return datagram.parameter;
            }
        }
        ADD_FAILURE() << "the host sent no step 0";
        return 0;
    }
    // Main-loop passes of a millisecond each: the game timer asks the lock-step for its steps.
    static void Pump(int ms) {
        for (int i = 0; i < ms; ++i) {
            platform::InstalledNullServices()->Advance(1);
            Periodical::RunAll();
        }
    }

    testworld::GameWorld world_;
    testworld::RecordingFeedback feedback_;
    MemoryNetwork network_;
    NetMan man_{network_.Maker()};
    std::unique_ptr<platform::DatagramSocket> peer_;
    NetSecret::Keys keys_;
    uint16_t seatPort_ = 0;
    uint64_t sent_ = 0;
};

TEST_F(SetUpStepTest, APeersNewGameOrSpeciesStepStopsTheGameNamingItAndReplacesNothing) {
    SendPacket(NewGame(2, 9, 31), true);
    ASSERT_TRUE(man_.IsGameStarted());
    const Game* game = GetGame();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(GetGameTimer(), nullptr);
    const int32_t sync0 = HostSync0();

    struct Case {
        const char* what;
        NetDatagram step;
    };
    const Case cases[] = {
        {"a new game of another galaxy", Step(0, sync0, NewGame(3, 20, 5))},
        {"a species choice", Step(0, sync0, P_RaceInfo(Racetmpl()))},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const int64_t refused = man_.GetStatistics().refused;
        Send(each.step);
        man_.Poll();
        EXPECT_GT(man_.GetStatistics().refused, refused);
        EXPECT_EQ(man_.CountReceived(1), 0);
        // No build sends one: it is the peer's fault, and asking again would bring it again.
        ASSERT_TRUE(man_.HasStopped());
        EXPECT_EQ(man_.GetStopMessage(),
                  "The game stopped: machine 2 (127.0.0.1:5001) sent a step that cannot be read.\n");
        EXPECT_EQ(GetGame(), game);
    }

    // The game stays the one it was, and runs no more steps.
    Send(NetDatagram(kNetEmptyTick, 1, 0, sync0));
    man_.Poll();
    Pump(200);
    EXPECT_EQ(man_.GetStatistics().stepsRun, 0);
    EXPECT_EQ(GetGame(), game);
    ASSERT_NE(GetGame(), nullptr);
    EXPECT_EQ(GetGame()->GetUniverse().GetSectorCount(), 9);
    EXPECT_EQ(GetGame()->GetPlayerCount(), 2);
}

// The packets refuse too, whatever path brings them: a new game only from the host while no game
// runs, a species choice only before a game.
TEST_F(SetUpStepTest, SetUpPacketsAreRefusedWhileAGameRuns) {
    SendPacket(NewGame(2, 9, 31), true);
    const Game* game = GetGame();
    ASSERT_NE(game, nullptr);
    P_newgm fromHost = NewGame(3, 20, 5);
    fromHost.SetSender(0);
    P_newgm fromPeer = NewGame(3, 20, 5);
    fromPeer.SetSender(1);
    P_RaceInfo species{Racetmpl()};
    species.SetSender(0);
    for (Packet* packet : std::initializer_list<Packet*>{&fromHost, &fromPeer, &species}) {
        ClearRecentReports();
        EXPECT_FALSE(packet->Execute()) << packet->GetClassType();
        EXPECT_GE(CountRecentReports(ReportType::Assert), 1);
        EXPECT_EQ(GetGame(), game);
    }
    EXPECT_EQ(GetGame()->GetUniverse().GetSectorCount(), 9);
}

}  // namespace
