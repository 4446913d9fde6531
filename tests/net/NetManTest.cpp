// The lock-step manager against scripted peers on the in-memory network: joining through the
// host's challenge, the session key, the waiting room's relaying, seats, silence, and the
// lock-step rules (equal heads, early and duplicate steps, resend requests, lost sync, player
// order) with bad and forged datagrams dropped.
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
#include "net/NetSecret.h"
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
        man_.SetClock([this] { return now_; });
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
    static void SendRaw(platform::DatagramSocket& from, const NetDatagram& datagram, uint16_t to = kHostPort) {
        const std::vector<uint8_t> bytes = datagram.Encode();
        from.SendTo(At(to), bytes.data(), static_cast<int32_t>(bytes.size()));
    }
    // With the session's key, as a machine of the session sends.
    void Send(platform::DatagramSocket& from, NetDatagram datagram, uint16_t to = kHostPort) const {
        datagram.key = key_;
        SendRaw(from, datagram, to);
    }
    // A datagram that arrives from an address nobody may own: a forged sender.
    void Forge(const NetAddress& from, const NetDatagram& datagram, uint16_t to = kHostPort) {
        network_.Waiting(to).push_back({from, datagram.Encode()});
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
    // A first join, before any challenge.
    static NetDatagram Join() {
        NetDatagram join(kNetJoin, NetDatagram::kSystemSender);
        join.payload.assign(NetDatagram::kJoinBytes, 0);
        return join;
    }
    // The join that answers a challenge with a password.
    static NetDatagram Answer(const NetDatagram& challenge, std::string_view password) {
        NetSecret::Cookie cookie{};
        std::copy(challenge.payload.begin(), challenge.payload.end(), cookie.begin());
        const NetSecret::Answer answer = NetSecret::MakeAnswer(NetSecret::KeyOfPassword(password), cookie);
        NetDatagram join = Join();
        std::copy(cookie.begin(), cookie.end(), join.payload.begin());
        std::copy(answer.begin(), answer.end(), join.payload.begin() + NetSecret::kCookieBytes);
        return join;
    }
    // A machine at the socket asks to join, gets the host's challenge and answers it; what the
    // host sent after the answer. The session's key is learnt from the session information.
    std::vector<NetDatagram> Handshake(platform::DatagramSocket& socket, std::string_view password = "") {
        SendRaw(socket, Join());
        man_.Poll();
        const std::vector<NetDatagram> challenge = OfType(Take(socket), kNetChallenge);
        EXPECT_EQ(challenge.size(), 1u) << "the host challenges a join";
        if (challenge.empty()) return {};
        lastAnswer_ = Answer(challenge[0], password);
        SendRaw(socket, lastAnswer_);
        man_.Poll();
        std::vector<NetDatagram> answers = Take(socket);
        for (const NetDatagram& each : answers) {
            if (each.type == kNetSessionInfo) key_ = each.key;
        }
        return answers;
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
        Handshake(*peer_);
        ASSERT_EQ(man_.GetTransport().GetPlayerCount(), 2);
        ASSERT_NE(key_, 0u);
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
    // The session's key as the peers learnt it, and the transport's clock.
    uint64_t key_ = 0;
    int64_t now_ = 1000;
    NetDatagram lastAnswer_;
};

TEST_F(NetManTest, AJoinIsAnsweredWithTheAddressesAndTheSessionAndAnsweredAgainWhenRepeated) {
    ASSERT_TRUE(man_.OpenHost(kHostPort));
    man_.GetTransport().GetNewGameRecord().humanCount = 3;
    std::vector<NetDatagram> answers = Handshake(*peer_);
    EXPECT_EQ(log_.Count(kNetEventPlayerCount), 1);
    ASSERT_EQ(OfType(answers, kNetPeers).size(), 1u);
    ASSERT_EQ(OfType(answers, kNetSessionInfo).size(), 1u);
    const NetDatagram session = OfType(answers, kNetSessionInfo)[0];
    EXPECT_EQ(session.sequence, 2);
    EXPECT_NE(session.key, 0u);
    EXPECT_EQ(session.key, man_.GetTransport().GetSessionKey());
    EXPECT_EQ(session.payload.size(), 19u);
    const NetDatagram peers = OfType(answers, kNetPeers)[0];
    EXPECT_EQ(peers.sequence, 2);
    EXPECT_EQ(little_endian::Load<uint16_t>(peers.payload.data() + 10), 5001);

    // The answer was lost: the same machine asks again and keeps its place.
    SendRaw(*peer_, lastAnswer_);
    man_.Poll();
    EXPECT_EQ(man_.GetTransport().GetPlayerCount(), 2);
    answers = Take(*peer_);
    ASSERT_EQ(OfType(answers, kNetSessionInfo).size(), 1u);
    EXPECT_EQ(OfType(answers, kNetSessionInfo)[0].sequence, 2);

    // A third machine is player 3; the second learns its address and the new count.
    auto third = Socket(5002);
    EXPECT_EQ(OfType(Handshake(*third), kNetSessionInfo).at(0).sequence, 3);
    EXPECT_EQ(man_.GetTransport().GetPlayerCount(), 3);
    answers = Take(*peer_);
    ASSERT_EQ(OfType(answers, kNetPlayerCount).size(), 1u);
    EXPECT_EQ(OfType(answers, kNetPlayerCount)[0].sequence, 3);
    ASSERT_EQ(OfType(answers, kNetPeers).size(), 1u);
    EXPECT_EQ(little_endian::Load<uint16_t>(OfType(answers, kNetPeers)[0].payload.data() + 16), 5002);
}

TEST_F(NetManTest, AFullSessionRefusesTheJoin) {
    HostWithPeer(2);
    auto late = Socket(5002);
    EXPECT_EQ(OfType(Handshake(*late), kNetSessionFull).size(), 1u);
    EXPECT_EQ(man_.GetTransport().GetPlayerCount(), 2);
}

TEST_F(NetManTest, ThePasswordIsCheckedByChallengeAndNeitherItNorItsKeyEverTravels) {
    std::vector<std::vector<uint8_t>> traffic;
    network_.SetRule([&traffic](const NetAddress&, const NetAddress&, const std::vector<uint8_t>& bytes) {
        traffic.push_back(bytes);
        return 1;
    });
    ASSERT_TRUE(man_.OpenHost(kHostPort));
    man_.GetTransport().GetNewGameRecord().humanCount = 3;
    man_.SetPassword("zebra7");
    EXPECT_EQ(OfType(Handshake(*peer_, "zebra"), kNetWrongPassword).size(), 1u);
    EXPECT_EQ(man_.GetTransport().GetPlayerCount(), 1);

    // The right answer, replayed from another address, is only challenged again: the challenge
    // belongs to the address it was sent to.
    EXPECT_EQ(OfType(Handshake(*peer_, "zebra7"), kNetSessionInfo).size(), 1u);
    auto thief = Socket(5002);
    SendRaw(*thief, lastAnswer_);
    man_.Poll();
    EXPECT_EQ(OfType(Take(*thief), kNetChallenge).size(), 1u);
    EXPECT_EQ(man_.GetTransport().GetPlayerCount(), 2);

    const NetSecret::Key key = NetSecret::KeyOfPassword("zebra7");
    const std::string secrets[] = {"zebra", std::string(key.begin(), key.begin() + 8),
                                   std::string(key.end() - 8, key.end())};
    ASSERT_GT(traffic.size(), 4u);
    for (const std::vector<uint8_t>& bytes : traffic) {
        const std::string seen(bytes.begin(), bytes.end());
        for (const std::string& secret : secrets) EXPECT_EQ(seen.find(secret), std::string::npos);
    }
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
    EXPECT_FALSE(man_.HasStopped());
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
    ASSERT_TRUE(man_.HasStopped());
    EXPECT_EQ(man_.GetStopMessage(), "Lost sync at step 0 with machine 2 (127.0.0.1:5001): player 0 sent " +
                                         std::to_string(sync0) +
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
    Handshake(*third);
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
    EXPECT_EQ(asked[0].payload, std::vector<uint8_t>(NetDatagram::kJoinBytes, 0)) << "nothing before the challenge";
    // The host challenges; the joiner answers with its password.
    NetDatagram challenge(kNetChallenge, NetDatagram::kSystemSender);
    challenge.payload.assign(NetDatagram::kChallengeBytes, 0x3C);
    SendRaw(*host, challenge, kHostPort + 1);
    man_.Poll();
    asked = OfType(Take(*host), kNetJoin);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].payload, Answer(challenge, "pw").payload);
    key_ = 0x0123456789ABCDEFu;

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
    EXPECT_EQ(man_.GetTransport().GetSessionKey(), key_);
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
    // The host's game runs 1234 ticks.
    NetDatagram newGame(kNetNewGame, NetDatagram::kSystemSender, 1234, 0);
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
    EXPECT_EQ(man_.GetRunLength(), 1234) << "the host's run length is every machine's";
    ASSERT_NE(GetGame(), nullptr);
    EXPECT_EQ(GetGame()->GetPlayerCount(), 4);
    // Its step 0 goes to the host and to the third machine.
    EXPECT_EQ(OfType(Take(*host), kNetEmptyTick).size(), 1u);
    const std::vector<NetDatagram> toOther = OfType(Take(*other), kNetEmptyTick);
    ASSERT_EQ(toOther.size(), 1u);
    EXPECT_EQ(toOther[0].sender, 1);
    EXPECT_EQ(toOther[0].key, key_);

    man_.Leave();
    EXPECT_FALSE(IsNetworkGame());
    EXPECT_EQ(GetLocalPlayerIndex(), 0);
}


TEST_F(NetManTest, AJoinFromAForgedAddressGetsNoSeatAndNoMoreBytesThanItSent) {
    ASSERT_TRUE(man_.OpenHost(kHostPort));
    man_.GetTransport().GetNewGameRecord().humanCount = 2;
    // A third party's address, which never answers: whatever is sent there is sent in its name.
    const NetAddress victim{MemoryNetwork::kAddress, 7777};
    auto at = network_.MakeSocket();
    ASSERT_TRUE(at->Bind(7777));
    int64_t received = 0;
    for (int i = 0; i < 20; ++i) {
        const NetDatagram join = Join();
        received += join.GetLength();
        Forge(victim, join);
        // Even a guessed answer does not pass: the challenge went to the victim.
        NetDatagram guess = Join();
        guess.payload[3] = 1;
        received += guess.GetLength();
        Forge(victim, guess);
        man_.Poll();
        now_ += NetMan::kKeepAliveMs;
    }
    EXPECT_EQ(man_.GetTransport().GetPlayerCount(), 1) << "no seat for an address that never answered";
    int64_t sent = 0;
    for (const NetDatagram& each : Take(*at)) {
        EXPECT_EQ(each.type, kNetChallenge);
        sent += each.GetLength();
    }
    EXPECT_LE(sent, received);
    // The seat is still there for a machine that answers.
    EXPECT_EQ(OfType(Handshake(*peer_), kNetSessionInfo).size(), 1u);
}

TEST_F(NetManTest, ASilentJoinerLosesItsSeatAndTheHostCanRemoveAPlayer) {
    HostWithPeer(3);
    auto third = Socket(5002);
    Handshake(*third);
    ASSERT_EQ(man_.GetTransport().GetPlayerCount(), 3);
    Take(*peer_);
    Take(*third);
    // The third keeps saying it is there; the peer says nothing.
    for (int64_t waited = 0; waited <= NetMan::kSeatTimeoutMs; waited += NetMan::kKeepAliveMs) {
        now_ += NetMan::kKeepAliveMs;
        Send(*third, NetDatagram(kNetKeepAlive, 2));
        man_.Poll();
    }
    EXPECT_EQ(man_.GetTransport().GetPlayerCount(), 2);
    EXPECT_EQ(man_.GetTransport().GetPeer(1), At(5002)) << "the third moved down into the free place";
    EXPECT_EQ(log_.Count(kNetEventPlayerLeft), 1);
    const std::vector<NetDatagram> told = OfType(Take(*peer_), kNetLeave);
    ASSERT_EQ(told.size(), 1u) << "the silent machine is told, should it still listen";
    EXPECT_EQ(told[0].parameter, 1);
    EXPECT_GE(OfType(Take(*third), kNetKeepAlive).size(), 5u) << "the host says it is there each second";

    // The host removes the other one itself, and no game can start with a removed machine.
    EXPECT_FALSE(man_.RemovePlayer(0)) << "not itself";
    EXPECT_FALSE(man_.RemovePlayer(2)) << "no such player";
    EXPECT_TRUE(man_.RemovePlayer(1));
    EXPECT_EQ(man_.GetTransport().GetPlayerCount(), 1);
    EXPECT_EQ(OfType(Take(*third), kNetLeave).size(), 1u);
    const int64_t refused = man_.GetStatistics().refused;
    Send(*third, NetDatagram(kNetKeepAlive, 1));
    man_.Poll();
    EXPECT_EQ(man_.GetStatistics().refused, refused + 1) << "a removed machine is no player";
}

TEST_F(NetManTest, AJoinerRemovedOrLeftBySilentHostIsToldSo) {
    auto host = Socket(kHostPort);
    ASSERT_TRUE(man_.OpenJoin("127.0.0.1:18984", 0));
    key_ = 99;
    NetDatagram session(kNetSessionInfo, NetDatagram::kSystemSender, 2);
    session.payload.resize(PlayerSlot::kSessionRecordBytes);
    Send(*host, session, kHostPort + 1);
    man_.Poll();
    ASSERT_TRUE(man_.IsJoined());
    NetDatagram removed(kNetLeave, NetDatagram::kSystemSender, 0, 1);
    Send(*host, removed, kHostPort + 1);
    man_.Poll();
    EXPECT_EQ(log_.Count(kNetEventHostClosed), 1);

    // Joined again, the host falls silent.
    man_.Reset();
    ASSERT_TRUE(man_.OpenJoin("127.0.0.1:18984", 0));
    Send(*host, session, kHostPort + 1);
    man_.Poll();
    ASSERT_TRUE(man_.IsJoined());
    now_ += NetMan::kSeatTimeoutMs;
    man_.Poll();
    EXPECT_EQ(log_.Count(kNetEventHostClosed), 1);
    now_ += 1;
    man_.Poll();
    EXPECT_EQ(log_.Count(kNetEventHostClosed), 2);
    EXPECT_EQ(man_.GetStopMessage(), "The host went silent.\n");
}

TEST_F(NetManTest, AForgedStepIsDroppedUnreadAndTheGenuineOneRuns) {
    HostWithPeer();
    const int32_t sync0 = StartGame();
    const int32_t wrong = (sync0 + 1) % NetMan::kSyncRange;
    struct Case {
        const char* what;
        NetAddress from;
        uint64_t key;
    };
    const Case cases[] = {
        {"the peer's address, no key", At(5001), 0},
        {"the peer's address, a wrong key", At(5001), key_ ^ 1},
        {"a stranger's address, the right key", At(5002), key_},
    };
    const int64_t refused = man_.GetStatistics().refused;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        NetDatagram forged = Step(1, 0, wrong);
        forged.key = each.key;
        // The forgery arrives first.
        Forge(each.from, forged);
        man_.Poll();
        EXPECT_EQ(man_.CountReceived(1), 0);
    }
    EXPECT_EQ(man_.GetStatistics().refused, refused + 3);
    Send(*peer_, Step(1, 0, sync0));
    man_.Poll();
    EXPECT_TRUE(man_.Tick());
    EXPECT_FALSE(man_.HasStopped());
}

TEST_F(NetManTest, ASilentOrLeavingMachineStopsTheGameNamingIt) {
    HostWithPeer();
    const int32_t sync0 = StartGame();
    Send(*peer_, Step(1, 0, sync0));
    man_.Poll();
    ASSERT_TRUE(man_.Tick());
    // Held, but the peer says it is there: the game waits.
    for (int second = 0; second < 15; ++second) {
        now_ += NetMan::kKeepAliveMs;
        Send(*peer_, NetDatagram(kNetKeepAlive, 1));
        man_.Poll();
        EXPECT_FALSE(man_.Tick());
    }
    EXPECT_FALSE(man_.HasStopped());
    Take(*peer_);
    now_ += NetMan::kSilentMs;
    man_.Poll();
    EXPECT_FALSE(man_.HasStopped()) << "silent for exactly the set time";
    now_ += 1;
    man_.Poll();
    ASSERT_TRUE(man_.HasStopped());
    EXPECT_EQ(man_.GetStopMessage(), "The game stopped: machine 2 (127.0.0.1:5001) has been silent for 10 seconds.\n");
    EXPECT_EQ(log_.Count(kNetEventPeerGone), 1);
    EXPECT_EQ(OfType(Take(*peer_), kNetLeave).size(), 1u) << "the others are told at once";
    Send(*peer_, Step(1, 1, 0));
    man_.Poll();
    EXPECT_FALSE(man_.Tick());
}

TEST_F(NetManTest, AMachineLeavingARunningGameTellsTheOthersWhichStopAtOnce) {
    HostWithPeer();
    StartGame();
    man_.Leave();
    std::vector<NetDatagram> told = OfType(Take(*peer_), kNetLeave);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].parameter, 0);
    EXPECT_EQ(told[0].key, key_);

    EndGame();
    HostWithPeer();
    StartGame();
    Send(*peer_, NetDatagram(kNetLeave, 1, 0, 1));
    man_.Poll();
    ASSERT_TRUE(man_.HasStopped());
    EXPECT_EQ(man_.GetStopMessage(), "The game stopped: machine 2 (127.0.0.1:5001) left it.\n");
    EXPECT_EQ(log_.Count(kNetEventPeerGone), 1);
    // A stopped game has told the others already.
    man_.Leave();
    EXPECT_EQ(OfType(Take(*peer_), kNetLeave).size(), 1u);
}

TEST_F(NetManTest, AFloodIsTakenInBoundedPassesAndLoggedInAFewLinesAndASummaryAMinute) {
    HostWithPeer();
    StartGame();
    ClearRecentReports();
    const int64_t refused = man_.GetStatistics().refused;
    auto stranger = Socket(5002);
    const int flood = 1000;
    for (int i = 0; i < flood; ++i) SendRaw(*stranger, Step(1, 0, i));
    man_.Poll();
    EXPECT_EQ(man_.GetStatistics().refused - refused, NetMan::kMaxPerPoll);
    while (!network_.Waiting(kHostPort).empty()) man_.Poll();
    EXPECT_EQ(man_.GetStatistics().refused - refused, flood);
    EXPECT_EQ(CountRecentReports(ReportType::Error), NetMan::kLoggedDrops);
    // The peer is still there a minute later.
    now_ += NetMan::kDropSummaryMs;
    Send(*peer_, NetDatagram(kNetKeepAlive, 1));
    man_.Poll();
    ASSERT_EQ(CountRecentReports(ReportType::Error), NetMan::kLoggedDrops + 1);
    EXPECT_EQ(RecentReports().back().text, "Dropped 990 more datagrams in the last minute\n");
    now_ += NetMan::kDropSummaryMs;
    Send(*peer_, NetDatagram(kNetKeepAlive, 1));
    man_.Poll();
    EXPECT_EQ(CountRecentReports(ReportType::Error), NetMan::kLoggedDrops + 1) << "nothing dropped, nothing said";
}

TEST_F(NetManTest, TheHostsNewGameCarriesItsRunLength) {
    HostWithPeer();
    man_.SetRunLength(5000);
    GameSetup setup;
    Fill(setup, 2, 2);
    SendPacket(P_newgm(setup), true);
    const std::vector<NetDatagram> newGame = OfType(Take(*peer_), kNetNewGame);
    ASSERT_EQ(newGame.size(), 1u);
    EXPECT_EQ(newGame[0].sequence, 5000);
    EXPECT_EQ(man_.GetRunLength(), 5000);
}

}  // namespace
