// The lock-step manager against scripted peers on the in-memory network: joining, the waiting
// room's relaying, and the lock-step rules (equal heads, early and duplicate steps, resend
// requests, lost sync, player order) with bad datagrams dropped.
#include "net/NetMan.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "empire/TreatyRecord.h"
#include "empire/player.h"
#include "foundation/CommandListener.h"
#include "foundation/LittleEndian.h"
#include "foundation/Random.h"
#include "foundation/Report.h"
#include "game/AppState.h"
#include "game/Game.h"
#include "game/P_TreatyProposal.h"
#include "game/P_TreatyResponce.h"
#include "game/P_newgm.h"
#include "game/PacketQueue.h"
#include "game/PacketStream.h"
#include "net/NetMessage.h"
#include "net/NetOrv_WinUDPIPX.h"
#include "platform/null/MemoryNetwork.h"
#include "support/GameWorld.h"
#include "support/RecordingFeedback.h"

namespace {

using platform::MemoryNetwork;
using platform::NetAddress;
using T = TreatyRecord;

constexpr uint16_t kHostPort = NetOrv_WinUDPIPX::kGamePort;

struct EventLog : CommandListener {
    void OnCommand(int32_t message, void* /*data*/) override { events.push_back(message); }
    int Count(int32_t event) const { return static_cast<int>(std::count(events.begin(), events.end(), event)); }
    std::vector<int32_t> events;
};

class NetManTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetPlayerFeedback(&feedback_);
        PacketQueue::Clear();
        ClearRecentReports();
        SetNetworkLink(&man_);
        man_.AddListener(&log_);
    }
    void TearDown() override {
        EndGame();
        PacketQueue::Clear();
        SetNetworkLink(nullptr);
        SetPlayerFeedback(nullptr);
    }

    std::unique_ptr<platform::DatagramSocket> Socket(uint16_t port) {
        auto socket = network_.MakeSocket();
        EXPECT_TRUE(socket->Bind(port));
        return socket;
    }
    static NetAddress At(uint16_t port) { return NetAddress{MemoryNetwork::kAddress, port}; }
    static void Send(platform::DatagramSocket& from, const NetDatagram& datagram, uint16_t to = kHostPort) {
        const std::vector<uint8_t> bytes = datagram.Encode();
        from.SendTo(At(to), bytes.data(), static_cast<int32_t>(bytes.size()));
    }
    static std::vector<NetDatagram> Take(platform::DatagramSocket& socket) {
        std::vector<NetDatagram> taken;
        std::vector<uint8_t> buffer(NetDatagram::kMaxBytes);
        NetAddress from;
        for (int32_t size; (size = socket.Receive(buffer.data(), NetDatagram::kMaxBytes, from)) >= 0;) {
            NetDatagram datagram;
            std::string why;
            EXPECT_TRUE(NetDatagram::Decode(buffer.data(), size, datagram, why)) << why;
            taken.push_back(datagram);
        }
        return taken;
    }
    static std::vector<NetDatagram> OfType(const std::vector<NetDatagram>& all, int32_t type) {
        std::vector<NetDatagram> found;
        for (const NetDatagram& each : all) {
            if (each.type == type) found.push_back(each);
        }
        return found;
    }
    static NetDatagram Join(uint64_t digest = 0) {
        NetDatagram join(kNetJoin, NetDatagram::kSystemSender);
        join.payload.resize(NetDatagram::kPasswordDigestBytes);
        little_endian::Store<uint64_t>(join.payload.data(), digest);
        return join;
    }
    static NetDatagram Step(int32_t player, int32_t number, int32_t sync, const Packet* packet = nullptr) {
        NetDatagram step(kNetEmptyTick, player, number, sync);
        if (packet) {
            PacketStream stream;
            EXPECT_TRUE(stream.WritePacket(*packet));
            step.type = packet->GetClassType();
            step.payload.assign(stream.GetData(), stream.GetData() + stream.GetSize());
        }
        return step;
    }
    static void Fill(GameSetup& setup, int32_t humans, int32_t players) {
        setup.seed = 31;
        setup.lastPlayerIndex = players - 1;
        setup.humanCount = humans;
        setup.sectorCount = 9;
        setup.reserved = 1;
        for (int32_t i = 0; i < players; ++i) {
            Racetmpl race;
            race.SetAtmosphereFlag(0, 1);
            setup.SetSlot(i, std::make_unique<PlayerSetup>(race, StringC("Empire"), i, i));
        }
    }
    // The host with a seat for humans machines; the peer at its port has joined.
    void HostWithPeer(int32_t humans = 2) {
        ASSERT_TRUE(man_.OpenHost(kHostPort));
        man_.GetTransport().GetNewGameRecord().humanCount = humans;
        Send(*peer_, Join());
        man_.Poll();
        ASSERT_EQ(man_.GetTransport().GetPlayerCount(), 2);
    }
    // The host starts a game of two humans; answers the host's sync value of step 0.
    int32_t StartGame() {
        GameSetup setup;
        Fill(setup, 2, 2);
        SendPacket(P_newgm(setup), true);
        EXPECT_TRUE(man_.IsGameStarted());
        EXPECT_NE(GetGame(), nullptr);
        return HostStep(0).parameter;
    }
    // The host's step datagram of a number, as the peer received it.
    NetDatagram HostStep(int32_t number) {
        for (const NetDatagram& each : Take(*peer_)) {
            if (each.IsStep() && !each.IsSystem() && each.sequence == number) return each;
        }
        ADD_FAILURE() << "the host sent no step " << number;
        return NetDatagram();
    }
    // The sync value the host's next step will carry: the next logged draw.
    static int32_t NextSync() {
        const uint32_t seed = GetRandomSeed();
        const int32_t count = GetRollCounter();
        const int32_t value = LOGGED_ROLL(NetMan::kSyncRange);
        SeedRandom(seed);
        SetRollCounter(count);
        return value;
    }

    testworld::GameWorld world_;
    testworld::RecordingFeedback feedback_;
    MemoryNetwork network_;
    NetMan man_{network_.Maker()};
    EventLog log_;
    std::unique_ptr<platform::DatagramSocket> peer_ = Socket(5001);
};

TEST_F(NetManTest, AJoinIsAnsweredWithTheAddressesAndTheSessionAndAnsweredAgainWhenRepeated) {
    HostWithPeer(3);
    EXPECT_EQ(log_.Count(kNetEventPlayerCount), 1);
    std::vector<NetDatagram> answers = Take(*peer_);
    ASSERT_EQ(OfType(answers, kNetPeers).size(), 1u);
    ASSERT_EQ(OfType(answers, kNetSessionInfo).size(), 1u);
    const NetDatagram session = OfType(answers, kNetSessionInfo)[0];
    EXPECT_EQ(session.sequence, 2);
    EXPECT_EQ(session.payload.size(), 19u);
    const NetDatagram peers = OfType(answers, kNetPeers)[0];
    EXPECT_EQ(peers.sequence, 2);
    EXPECT_EQ(little_endian::Load<uint16_t>(peers.payload.data() + 10), 5001);

    // The answer was lost: the same machine asks again and keeps its place.
    Send(*peer_, Join());
    man_.Poll();
    EXPECT_EQ(man_.GetTransport().GetPlayerCount(), 2);
    answers = Take(*peer_);
    ASSERT_EQ(OfType(answers, kNetSessionInfo).size(), 1u);
    EXPECT_EQ(OfType(answers, kNetSessionInfo)[0].sequence, 2);

    // A third machine is player 3; the second learns its address and the new count.
    auto third = Socket(5002);
    Send(*third, Join());
    man_.Poll();
    EXPECT_EQ(man_.GetTransport().GetPlayerCount(), 3);
    EXPECT_EQ(OfType(Take(*third), kNetSessionInfo).at(0).sequence, 3);
    answers = Take(*peer_);
    ASSERT_EQ(OfType(answers, kNetPlayerCount).size(), 1u);
    EXPECT_EQ(OfType(answers, kNetPlayerCount)[0].sequence, 3);
    ASSERT_EQ(OfType(answers, kNetPeers).size(), 1u);
    EXPECT_EQ(little_endian::Load<uint16_t>(OfType(answers, kNetPeers)[0].payload.data() + 16), 5002);
}

TEST_F(NetManTest, AFullSessionRefusesTheJoin) {
    HostWithPeer(2);
    auto late = Socket(5002);
    Send(*late, Join());
    man_.Poll();
    EXPECT_EQ(OfType(Take(*late), kNetSessionFull).size(), 1u);
    EXPECT_EQ(man_.GetTransport().GetPlayerCount(), 2);
}

TEST_F(NetManTest, AJoinWithTheWrongPasswordIsRefusedAndThePasswordIsNeverLogged) {
    ASSERT_TRUE(man_.OpenHost(kHostPort));
    man_.GetTransport().GetNewGameRecord().humanCount = 3;
    man_.SetPassword("zebra7");
    Send(*peer_, Join(NetOrv_WinUDPIPX::DigestPassword("zebra")));
    man_.Poll();
    EXPECT_EQ(OfType(Take(*peer_), kNetWrongPassword).size(), 1u);
    EXPECT_EQ(man_.GetTransport().GetPlayerCount(), 1);
    Send(*peer_, Join(NetOrv_WinUDPIPX::DigestPassword("zebra7")));
    man_.Poll();
    EXPECT_EQ(OfType(Take(*peer_), kNetSessionInfo).size(), 1u);
    for (const ReportRecord& record : RecentReports()) EXPECT_EQ(record.text.find("zebra"), std::string::npos);
}

TEST_F(NetManTest, AStepRunsOnlyWithEqualHeadsAndAnEarlyStepWaits) {
    HostWithPeer();
    const int32_t sync0 = StartGame();
    EXPECT_FALSE(man_.Tick());
    const int32_t sync1 = NextSync();
    Send(*peer_, Step(1, 1, sync1));
    man_.Poll();
    EXPECT_EQ(man_.CountReceived(1), 1);
    EXPECT_FALSE(man_.Tick());
    Send(*peer_, Step(1, 0, sync0));
    man_.Poll();
    EXPECT_TRUE(man_.Tick());
    EXPECT_EQ(HostStep(1).parameter, sync1);
    EXPECT_TRUE(man_.Tick());
    EXPECT_FALSE(man_.Tick());
    EXPECT_EQ(man_.GetStatistics().stepsRun, 2);
    EXPECT_FALSE(man_.HasLostSync());
}

TEST_F(NetManTest, ADuplicateStepIsStoredOnceAndALateCopyIsDropped) {
    HostWithPeer();
    const int32_t sync0 = StartGame();
    Send(*peer_, Step(1, 0, sync0));
    Send(*peer_, Step(1, 0, sync0));
    man_.Poll();
    EXPECT_EQ(man_.CountReceived(1), 1);
    EXPECT_TRUE(man_.Tick());
    Send(*peer_, Step(1, 0, sync0));
    man_.Poll();
    EXPECT_EQ(man_.CountReceived(1), 0);
    EXPECT_FALSE(man_.Tick());
}

TEST_F(NetManTest, AMissingStepIsAskedForAfterTenNotReadyCallsAndTheNewGameRepeatedUntilAnswered) {
    HostWithPeer();
    const int32_t sync0 = StartGame();
    for (int call = 0; call < NetMan::kResendAfter; ++call) EXPECT_FALSE(man_.Tick());
    EXPECT_TRUE(Take(*peer_).empty());
    EXPECT_FALSE(man_.Tick());
    std::vector<NetDatagram> sent = Take(*peer_);
    ASSERT_EQ(OfType(sent, kNetResend).size(), 1u);
    EXPECT_EQ(OfType(sent, kNetResend)[0].sequence, 0);
    EXPECT_EQ(OfType(sent, kNetResend)[0].sender, 0);
    // Never heard from, the peer may not have the new game or the addresses it needs.
    EXPECT_EQ(OfType(sent, kNetNewGame).size(), 1u);
    EXPECT_EQ(OfType(sent, kNetPeers).size(), 1u);
    // Then every tenth call asks again.
    for (int call = 1; call < NetMan::kResendAfter; ++call) EXPECT_FALSE(man_.Tick());
    EXPECT_TRUE(Take(*peer_).empty());
    EXPECT_FALSE(man_.Tick());
    EXPECT_EQ(OfType(Take(*peer_), kNetResend).size(), 1u);

    // Once the peer answered, only the step is asked for again.
    Send(*peer_, Step(1, 0, sync0));
    man_.Poll();
    ASSERT_TRUE(man_.Tick());
    for (int call = 0; call <= NetMan::kResendAfter; ++call) EXPECT_FALSE(man_.Tick());
    sent = Take(*peer_);
    EXPECT_EQ(OfType(sent, kNetResend).size(), 1u);
    EXPECT_EQ(OfType(sent, kNetResend).at(0).sequence, 1);
    EXPECT_TRUE(OfType(sent, kNetNewGame).empty());
}

TEST_F(NetManTest, AResendRequestIsAnsweredUntilEveryPeerHasAcknowledgedTheStep) {
    HostWithPeer();
    const int32_t sync0 = StartGame();
    Send(*peer_, NetDatagram(kNetResend, 1, 0));
    man_.Poll();
    const NetDatagram again = HostStep(0);
    EXPECT_EQ(again.parameter, sync0);
    Send(*peer_, Step(1, 0, sync0));
    man_.Poll();
    ASSERT_TRUE(man_.Tick());
    // The peer's step 0 says nothing of the host's step 1; its step 1 acknowledges step 0.
    EXPECT_EQ(man_.CountKept(), 2);
    Send(*peer_, Step(1, 1, HostStep(1).parameter));
    man_.Poll();
    ASSERT_TRUE(man_.Tick());
    EXPECT_EQ(man_.CountKept(), 2);
    Take(*peer_);
    Send(*peer_, NetDatagram(kNetResend, 1, 0));
    man_.Poll();
    EXPECT_TRUE(OfType(Take(*peer_), kNetEmptyTick).empty());
    EXPECT_EQ(man_.GetStatistics().resendsAnswered, 1);
}

TEST_F(NetManTest, ALostSyncStopsTheGameNamingTheStepAndTheValues) {
    HostWithPeer();
    const int32_t sync0 = StartGame();
    const int32_t wrong = (sync0 + 1) % NetMan::kSyncRange;
    Send(*peer_, Step(1, 0, wrong));
    man_.Poll();
    EXPECT_FALSE(man_.Tick());
    ASSERT_TRUE(man_.HasLostSync());
    EXPECT_EQ(man_.GetLostSyncMessage(), "Lost sync at step 0: player 0 sent " + std::to_string(sync0) +
                                             ", player 1 sent " + std::to_string(wrong) + "\n");
    EXPECT_EQ(log_.Count(kNetEventLostSync), 1);
    // It never goes on.
    for (int call = 0; call < 3 * NetMan::kResendAfter; ++call) EXPECT_FALSE(man_.Tick());
    EXPECT_EQ(man_.GetStatistics().stepsRun, 0);
}

TEST_F(NetManTest, PacketsOfTwoPlayersInOneStepRunInPlayerOrder) {
    HostWithPeer();
    const int32_t sync0 = StartGame();
    for (int32_t i = 0; i < 2; ++i) ASSERT_TRUE(GetGame()->GetPlayer(i)->SetTreaty(1 - i, T::kPeace, T::kInForce));
    // Step 1: the host (player 0) proposes a trade treaty, the peer accepts it in the same step.
    SendPacket(P_TreatyProposal(0, 1, T::kTrade));
    Send(*peer_, Step(1, 0, sync0));
    man_.Poll();
    ASSERT_TRUE(man_.Tick());
    const P_TreatyResponce accept(1, 0, T::kTrade, T::kInForce);
    Send(*peer_, Step(1, 1, HostStep(1).parameter, &accept));
    man_.Poll();
    ASSERT_TRUE(man_.Tick());
    EXPECT_EQ(GetGame()->GetPlayer(0)->GetTreatyState(1, T::kTrade), T::kInForce);

    // Step 2 the other way round: the host's answer runs before the peer's proposal, so finds
    // nothing to accept.
    SendPacket(P_TreatyResponce(0, 1, T::kSupply, T::kInForce));
    const P_TreatyProposal propose(1, 0, T::kSupply);
    Send(*peer_, Step(1, 2, HostStep(2).parameter, &propose));
    man_.Poll();
    ASSERT_TRUE(man_.Tick());
    EXPECT_NE(GetGame()->GetPlayer(0)->GetTreatyState(1, T::kSupply), T::kInForce);
    EXPECT_NE(GetGame()->GetPlayer(1)->GetTreatyState(0, T::kSupply), T::kInForce);
}

TEST_F(NetManTest, BadDatagramsAreDroppedAndReported) {
    HostWithPeer();
    const int32_t sync0 = StartGame();
    auto stranger = Socket(5002);
    const uint8_t garbage[] = {1, 2, 3};
    peer_->SendTo(At(kHostPort), garbage, sizeof garbage);
    struct Case {
        const char* what;
        platform::DatagramSocket* from;
        NetDatagram datagram;
    };
    NetDatagram system(kNetText, NetDatagram::kSystemSender, 0, 1);
    system.SetText("hi");
    const std::vector<Case> cases = {
        {"a step from an address that is no player", stranger.get(), Step(1, 0, sync0)},
        {"a step in another player's name", peer_.get(), Step(0, 0, sync0)},
        {"a system message not from the host", peer_.get(), system},
        {"a step ahead of this machine", peer_.get(), Step(1, 5, sync0)},
    };
    int64_t refused = man_.GetStatistics().refused;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        Send(*each.from, each.datagram);
        man_.Poll();
        EXPECT_GT(man_.GetStatistics().refused, refused);
        refused = man_.GetStatistics().refused;
        EXPECT_EQ(man_.CountReceived(0) + man_.CountReceived(1), 1);
    }
    EXPECT_GE(CountRecentReports(ReportType::Error), 5);
    // The peer's own step is still taken and the game goes on.
    Send(*peer_, Step(1, 0, sync0));
    man_.Poll();
    EXPECT_TRUE(man_.Tick());
}

TEST_F(NetManTest, TheHostRelaysCommitsRefusesConflictsAndTellsWhenAllHaveCommitted) {
    HostWithPeer();
    Take(*peer_);
    PlayerSlot choice;
    choice.flag = 3;
    choice.shipStyle = 4;
    choice.species = 1;
    choice.SetName("Bob");
    NetDatagram commit(kNetCommit, 1, 0, 1);
    commit.payload.resize(PlayerSlot::kCommitBytes);
    choice.WriteCommit(commit.payload.data());
    Send(*peer_, commit);
    man_.Poll();
    EXPECT_EQ(log_.Count(kNetEventCommitAccepted), 1);
    EXPECT_EQ(man_.GetTransport().GetSlot(1).GetName(), "Bob");
    EXPECT_EQ(man_.GetTransport().GetSlot(1).flag, 3);
    std::vector<NetDatagram> relayed = OfType(Take(*peer_), kNetCommit);
    ASSERT_EQ(relayed.size(), 1u);
    EXPECT_TRUE(relayed[0].IsSystem());

    // The host wants the peer's flag: refused, and only the host hears of it.
    man_.SendCommit(3, 9, 0, "Host");
    EXPECT_EQ(log_.Count(kNetEventCommitRefused), 1);
    const std::vector<NetDatagram> refusal = OfType(Take(*peer_), kNetCommitRefused);
    ASSERT_EQ(refusal.size(), 1u);
    EXPECT_EQ(refusal[0].sequence, 0);
    EXPECT_EQ(log_.Count(kNetEventAllCommitted), 0);
    man_.SendCommit(5, 9, 0, "Host");
    EXPECT_EQ(log_.Count(kNetEventAllCommitted), 1);
}

TEST_F(NetManTest, APlayerLeavingMovesTheOthersDownAndTheHostLeavingClosesTheSession) {
    HostWithPeer(3);
    auto third = Socket(5002);
    Send(*third, Join());
    man_.Poll();
    Take(*peer_);
    Send(*peer_, NetDatagram(kNetLeave, 1, 0, 1));
    man_.Poll();
    EXPECT_EQ(log_.Count(kNetEventPlayerLeft), 1);
    EXPECT_EQ(man_.GetTransport().GetPlayerCount(), 2);
    EXPECT_EQ(man_.GetTransport().GetPeer(1), At(5002));
    EXPECT_EQ(OfType(Take(*third), kNetLeave).size(), 1u);

    man_.SendLeave();
    const std::vector<NetDatagram> closed = OfType(Take(*third), kNetHostClosed);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].parameter, 0);
    EXPECT_EQ(log_.Count(kNetEventHostClosed), 0);
}

TEST_F(NetManTest, AJoinerLearnsEveryPeerAndStartsOnlyWhenItKnowsThemAll) {
    auto host = Socket(kHostPort);
    auto other = Socket(5003);
    man_.SetPassword("pw");
    ASSERT_TRUE(man_.OpenJoin("127.0.0.1:18984", 0));
    EXPECT_EQ(man_.GetTransport().GetPort(), kHostPort + 1);
    std::vector<NetDatagram> asked = OfType(Take(*host), kNetJoin);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(little_endian::Load<uint64_t>(asked[0].payload.data()), NetOrv_WinUDPIPX::DigestPassword("pw"));

    // The host says: you are player 2 of 2, after "Hostess".
    PlayerSlot hostess;
    hostess.SetName("Hostess");
    NetDatagram session(kNetSessionInfo, NetDatagram::kSystemSender, 2);
    session.payload.resize(PlayerSlot::kSessionRecordBytes);
    hostess.WriteSessionRecord(session.payload.data());
    Send(*host, session, kHostPort + 1);
    // A message in the host's name from elsewhere is no message of the host.
    Send(*other, NetDatagram(kNetPlayerCount, NetDatagram::kSystemSender, 3), kHostPort + 1);
    man_.Poll();
    EXPECT_TRUE(man_.IsJoined());
    EXPECT_EQ(man_.GetOwnPlayerIndex(), 1);
    EXPECT_EQ(man_.GetTransport().GetPlayerCount(), 2);
    EXPECT_EQ(man_.GetTransport().GetSlot(0).GetName(), "Hostess");
    EXPECT_EQ(log_.Count(kNetEventJoined), 1);
    EXPECT_EQ(log_.Count(kNetEventPlayerCount), 0);

    // A game of three humans cannot start before the third machine's address is known.
    GameSetup setup;
    Fill(setup, 3, 4);
    PacketStream stream;
    ASSERT_TRUE(stream.WritePacket(P_newgm(setup)));
    NetDatagram newGame(kNetNewGame, NetDatagram::kSystemSender, 0, 0);
    newGame.payload.assign(stream.GetData(), stream.GetData() + stream.GetSize());
    Send(*host, newGame, kHostPort + 1);
    man_.Poll();
    EXPECT_FALSE(man_.IsGameStarted());

    NetDatagram peers(kNetPeers, NetDatagram::kSystemSender, 3);
    peers.payload.resize(18);
    little_endian::Store<uint32_t>(peers.payload.data() + 12, MemoryNetwork::kAddress);
    little_endian::Store<uint16_t>(peers.payload.data() + 16, 5003);
    Send(*host, NetDatagram(kNetPlayerCount, NetDatagram::kSystemSender, 3), kHostPort + 1);
    Send(*host, peers, kHostPort + 1);
    Send(*host, newGame, kHostPort + 1);
    man_.Poll();
    ASSERT_TRUE(man_.IsGameStarted());
    EXPECT_EQ(man_.GetMachineCount(), 3);
    ASSERT_NE(GetGame(), nullptr);
    EXPECT_EQ(GetGame()->GetPlayerCount(), 4);
    // Its step 0 goes to the host and to the third machine.
    EXPECT_EQ(OfType(Take(*host), kNetEmptyTick).size(), 1u);
    const std::vector<NetDatagram> toOther = OfType(Take(*other), kNetEmptyTick);
    ASSERT_EQ(toOther.size(), 1u);
    EXPECT_EQ(toOther[0].sender, 1);

    man_.Leave();
    EXPECT_FALSE(IsNetworkGame());
    EXPECT_EQ(GetLocalPlayerIndex(), 0);
}

}  // namespace
