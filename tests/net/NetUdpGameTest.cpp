// A network game over real UDP sockets on 127.0.0.1, where the system's filter of the session's
// ports drops what it was not told to keep: the game must play on past what one filter keeps of
// a peer's counters, so the filter has to follow them as the game goes.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "foundation/StringC.h"
#include "game/AppState.h"
#include "game/GameSetup.h"
#include "game/GameState.h"
#include "game/NetworkLink.h"
#include "game/P_newgm.h"
#include "game/PacketQueue.h"
#include "game/PacketStream.h"
#include "net/NetMan.h"
#include "net/NetOrv_WinUDPIPX.h"
#include "net/NetSecret.h"
#include "net/ReplayWindow.h"
#include "platform/posix/UdpSocket.h"
#include "rules/Racetmpl.h"
#include "support/GameWorld.h"
#include "support/RecordingFeedback.h"

namespace {

// A machine of the session in this process: its manager and the game it plays, set aside while
// the other machine takes its turn.
struct Machine {
    std::unique_ptr<NetMan> man;
    std::unique_ptr<GameState> game;
};

class NetUdpGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        NetSecret::UseLightStretching(true);
        SetPlayerFeedback(&feedback_);
        PacketQueue::Clear();
        for (Machine& machine : machines_) {
            machine.man = std::make_unique<NetMan>([] { return std::make_unique<platform::UdpSocket>(); });
            machine.man->SetClock([this] { return now_; });
        }
    }
    void TearDown() override {
        for (Machine& machine : machines_) {
            ResumeGame(std::move(machine.game));
            EndGame();
            SetNetworkLink(machine.man.get());
            machine.man->Reset();
        }
        SetNetworkLink(nullptr);
        PacketQueue::Clear();
        SetPlayerFeedback(nullptr);
        NetSecret::UseLightStretching(false);
    }

    // One turn of the machine: its datagrams read, and its next step run when every machine's is
    // here. True when a step ran.
    bool Turn(Machine& machine) {
        ResumeGame(std::move(machine.game));
        SetNetworkLink(machine.man.get());
        machine.man->Poll();
        const bool ran = machine.man->IsGameStarted() && machine.man->Tick();
        machine.game = SetAsideGame();
        return ran;
    }

    testworld::GameWorld world_;
    testworld::RecordingFeedback feedback_;
    // The session's clock: a millisecond a round, so the filter is made again by time as well as
    // by the peers' counters, and one more for every round in which nothing moved.
    int64_t now_ = 1000;
    std::array<Machine, 2> machines_;
};

// The two machines play far more steps than one filter keeps of a peer's counters: what it keeps
// ahead of the highest counter seen when it is made, with the time it looks ahead. A filter that
// is not made again drops every datagram past that, and the game stops for a silent machine.
TEST_F(NetUdpGameTest, AGameOverUdpPlaysPastWhatOneFilterKeeps) {
    constexpr int32_t kOneFilter = static_cast<int32_t>(ReplayWindow::kAheadAtOnce) +
                                   static_cast<int32_t>(ReplayWindow::kAheadPerMs) *
                                       static_cast<int32_t>(NetOrv_WinUDPIPX::kFilterAheadMs);
    constexpr int32_t kSteps = kOneFilter + 1000;
    NetMan& host = *machines_[0].man;
    NetMan& joiner = *machines_[1].man;
    host.SetPassword("long game");
    joiner.SetPassword("long game");
    ASSERT_TRUE(host.OpenHost(0));
    host.GetTransport().GetNewGameRecord().humanCount = 2;
    ASSERT_TRUE(joiner.OpenJoin("127.0.0.1:" + std::to_string(host.GetTransport().GetPort()), 0));
    // Seated, or given up at the join's own patience.
    while (!joiner.IsJoined() && !joiner.HasStopped()) {
        ++now_;
        host.WaitForDatagram(1000);
        host.Poll();
        joiner.Poll();
    }
    ASSERT_TRUE(joiner.IsJoined()) << joiner.GetStopMessage();

    SetNetworkLink(&host);
    GameSetup setup;
    setup.seed = 31;
    setup.lastPlayerIndex = 1;
    setup.humanCount = 2;
    setup.sectorCount = 9;
    setup.reserved = 1;
    for (int32_t i = 0; i < 2; ++i) {
        Racetmpl race;
        race.SetAtmosphereFlag(0, 1);
        setup.SetSlot(i, std::make_unique<PlayerSetup>(race, StringC("Empire"), i, i));
    }
    SendPacket(P_newgm(setup), true);
    ASSERT_TRUE(host.IsGameStarted());
    machines_[0].game = SetAsideGame();

    // Until both have run every step, or the game stopped (a machine silent for its limit by the
    // session's clock, which only the rounds move).
    while (!host.HasStopped() && !joiner.HasStopped() &&
           (host.GetNextSequence() <= kSteps || joiner.GetNextSequence() <= kSteps)) {
        ++now_;
        bool moved = false;
        for (Machine& machine : machines_) moved = Turn(machine) || moved;
        if (!moved) {
            ++now_;
            host.WaitForDatagram(1000);
        }
    }
    EXPECT_FALSE(host.HasStopped()) << "at step " << host.GetNextSequence() << ": " << host.GetStopMessage();
    EXPECT_FALSE(joiner.HasStopped()) << "at step " << joiner.GetNextSequence() << ": " << joiner.GetStopMessage();
    EXPECT_GT(host.GetNextSequence(), kSteps);
    EXPECT_GT(joiner.GetNextSequence(), kSteps);
}

}  // namespace
