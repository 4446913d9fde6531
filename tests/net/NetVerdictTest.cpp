// Whom a session names when it stops, played by whole managers on the in-memory network: a seat's
// notice or keep-alive that accuses another machine names the seat, never the one accused; and a
// machine lost in the waiting room never reaches play, its seat going to the next joiner.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/CommandListener.h"
#include "foundation/LittleEndian.h"
#include "game/AppState.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "game/P_newgm.h"
#include "game/PacketQueue.h"
#include "game/PacketStream.h"
#include "game/SavedGame.h"
#include "net/LockStep.h"
#include "net/NetMan.h"
#include "net/NetMessage.h"
#include "net/NetOrv_WinUDPIPX.h"
#include "net/NetSecret.h"
#include "platform/null/MemoryNetwork.h"
#include "support/GameWorld.h"
#include "support/RecordingFeedback.h"

namespace {

constexpr uint16_t kHostPort = NetOrv_WinUDPIPX::kGamePort;

class NetVerdictTest : public ::testing::Test {
protected:
    // One machine of the session, playing its game in a state of its own as a computer does.
    struct Machine {
        std::unique_ptr<NetMan> man;
        std::unique_ptr<GameState> game;
        int32_t ticks = 0;
        // It may leave (as orvsim does once MayLeave says so), or it was killed: it plays no more.
        bool left = false;
        bool killed = false;
        // A forger stops playing once it has sent its lie, but keeps reading and answering.
        bool ticking = true;
    };

    void SetUp() override {
        NetSecret::UseLightStretching(true);
        SetPlayerFeedback(&feedback_);
        PacketQueue::Clear();
        // Machines are held by reference while more join.
        machines_.reserve(NetDatagram::kMaxPlayers);
    }
    void TearDown() override {
        for (Machine& machine : machines_) {
            ResumeGame(std::move(machine.game));
            EndGame();
            machine.man->Reset();
        }
        PacketQueue::Clear();
        SetNetworkLink(nullptr);
        SetPlayerFeedback(nullptr);
        NetSecret::UseLightStretching(false);
    }

    Machine& AddMachine() {
        Machine& machine = machines_.emplace_back();
        machine.man = std::make_unique<NetMan>(network_.Maker());
        machine.man->SetClock([this] { return now_; });
        machine.man->SetPassword("pw");
        return machine;
    }
    // The host of a room of `humans` seats.
    NetMan& Host(int32_t humans) {
        NetMan& host = *AddMachine().man;
        EXPECT_TRUE(host.OpenHost(kHostPort));
        host.GetTransport().GetNewGameRecord().humanCount = humans;
        return host;
    }
    Machine& Joiner() {
        Machine& machine = AddMachine();
        EXPECT_TRUE(machine.man->OpenJoin("127.0.0.1:18984", static_cast<uint16_t>(6000 + machines_.size())));
        return machine;
    }
    NetMan& HostMan() { return *machines_[0].man; }
    // The clock a millisecond on, and every live machine's pass, as orvsim's loop makes it.
    void Round(int32_t runLength) {
        now_ += 1;
        for (Machine& machine : machines_) Pass(machine, runLength);
    }
    void Pass(Machine& machine, int32_t runLength) {
        if (machine.left || machine.killed) return;
        ResumeGame(std::move(machine.game));
        SetNetworkLink(machine.man.get());
        machine.man->Poll();
        // A joiner asks again ten times a second, as orvsim's does.
        if (!machine.man->IsJoined() && !machine.man->IsHost() && now_ % 100 == 0) machine.man->RepeatJoin();
        if (machine.man->IsGameStarted() && GetGame() && machine.ticking) {
            const bool ended = GetGame()->IsOver() || (runLength > 0 && machine.ticks >= runLength) ||
                               machine.man->HasStopped();
            if (ended) {
                machine.left = machine.man->MayLeave();
            } else if (machine.man->Tick()) {
                GetGame()->RunTicks(1);
                if (++machine.ticks == runLength) machine.man->FinishRun();
            }
        }
        machine.game = SetAsideGame();
    }
    // The host starts the game as orvsim's does: once the room is full and every seat was heard
    // since it filled.
    bool StartWhenReady(int32_t runLength, int32_t rounds) {
        NetMan& host = HostMan();
        const int32_t humans = host.GetTransport().GetNewGameRecord().humanCount;
        for (int32_t i = 0; i < rounds; ++i) {
            Round(runLength);
            if (host.GetTransport().GetPlayerCount() == humans && host.SeatsHeard()) break;
        }
        if (host.GetTransport().GetPlayerCount() != humans || !host.SeatsHeard()) return false;
        return StartNow(runLength);
    }
    bool StartNow(int32_t runLength) {
        NetMan& host = HostMan();
        const int32_t humans = host.GetTransport().GetNewGameRecord().humanCount;
        ResumeGame(std::move(machines_[0].game));
        SetNetworkLink(&host);
        host.SetRunLength(runLength);
        GameSetup setup;
        Fill(setup, humans);
        SendPacket(P_newgm(setup), true);
        machines_[0].game = SetAsideGame();
        return host.IsGameStarted();
    }
    // Every machine played by its place.
    void SortByPlace() {
        std::sort(machines_.begin(), machines_.end(), [](const Machine& a, const Machine& b) {
            return a.man->GetOwnPlayerIndex() < b.man->GetOwnPlayerIndex();
        });
    }
    // A session of `count` machines, all seated before the game of runLength ticks starts.
    void OpenSession(int32_t count, int32_t runLength) {
        Host(count);
        for (int32_t i = 1; i < count; ++i) Joiner();
        ASSERT_TRUE(StartWhenReady(runLength, 400 * count));
        SortByPlace();
    }
    // Rounds until every live machine has left or stopped; `between` after each machine's pass.
    void Play(int32_t runLength, const std::function<void(Machine&)>& between = {}) {
        const auto done = [&] {
            return std::all_of(machines_.begin(), machines_.end(), [](const Machine& machine) {
                return machine.left || machine.killed || machine.man->HasStopped() ||
                       (!machine.ticking && machine.man->IsGameStarted());
            });
        };
        for (int i = 0; i < 60000 && !done(); ++i) {
            now_ += 1;
            for (Machine& machine : machines_) {
                Pass(machine, runLength);
                if (!between || machine.left || machine.killed || !machine.game) continue;
                ResumeGame(std::move(machine.game));
                SetNetworkLink(machine.man.get());
                between(machine);
                machine.game = SetAsideGame();
            }
        }
        EXPECT_TRUE(done()) << "the session came to no end";
    }
    static void Fill(GameSetup& setup, int32_t humans) {
        setup.seed = 31;
        setup.lastPlayerIndex = humans - 1;
        setup.humanCount = humans;
        setup.sectorCount = 9;
        setup.reserved = 1;
        for (int32_t i = 0; i < humans; ++i) {
            Racetmpl race;
            race.SetAtmosphereFlag(0, 1);
            setup.SetSlot(i, std::make_unique<PlayerSetup>(race, StringC("Empire"), i, i));
        }
    }
    // The part of a stop message that names a machine: "machine 2 (".
    static std::string Named(int32_t index) { return "machine " + std::to_string(index + 1) + " ("; }

    testworld::GameWorld world_;
    testworld::RecordingFeedback feedback_;
    platform::MemoryNetwork network_;
    std::vector<Machine> machines_;
    int64_t now_ = 1000;
};

// A seat that knows the password sends every other machine one sealed lie of every kind: a stop
// notice of each reason naming the host, a joiner or itself, or keep-alives saying it waits for
// an honest machine's earlier step while it withholds its own. Then it plays no more. No honest
// machine is named anywhere, its own screen included: every machine that stops names the seat.
TEST_F(NetVerdictTest, ALieOfASeatAboutAnotherMachineNamesTheSeatAndNeverTheMachineItAccuses) {
    constexpr int32_t kLieAt = 12;
    // -1: the keep-alive that says it waits for the accused machine.
    constexpr int32_t kKeepAlive = -1;
    struct Case {
        int32_t machines;
        int32_t reason;
        int32_t accused;  // a place; the seat that lies holds place 1
    };
    std::vector<Case> cases;
    for (const int32_t machines : {3, 5}) {
        for (const int32_t reason : {int32_t{kNetStopLeft}, int32_t{kNetStopSilent}, int32_t{kNetStopStalling},
                                     int32_t{kNetStopOutOfSync}, int32_t{kNetStopUnreadable}, kKeepAlive}) {
            for (const int32_t accused : {0, 2, 1}) {
                if (reason == kKeepAlive && accused == 1) continue;  // it waits for nobody but others
                cases.push_back({machines, reason, accused});
            }
        }
    }
    constexpr int32_t kLiar = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.machines) + " machines, reason " + std::to_string(c.reason) + ", accusing place " +
                     std::to_string(c.accused));
        ASSERT_NO_FATAL_FAILURE(OpenSession(c.machines, 0));
        NetMan& liar = *machines_[kLiar].man;
        ASSERT_EQ(liar.GetOwnPlayerIndex(), kLiar);
        bool lied = false;
        Play(0, [&](Machine& machine) {
            if (machine.man.get() != &liar || machine.ticks < kLieAt) return;
            machine.ticking = false;
            if (c.reason == kKeepAlive) {
                // Always the newest word from it: the step before the one in play, of the accused.
                const int32_t waited = liar.GetNextSequence() - 2;
                liar.GetTransport().SendToAll(NetDatagram(kNetKeepAlive, kLiar, c.accused + 1, waited));
                lied = true;
                return;
            }
            if (lied) return;
            NetDatagram notice(kNetLeave, kLiar, c.reason, c.accused);
            if (c.reason == kNetStopSilent || c.reason == kNetStopStalling) {
                notice.payload.resize(NetDatagram::kStopSecondsBytes);
                little_endian::Store<int32_t>(notice.payload.data(), 12);
            } else if (c.reason == kNetStopOutOfSync) {
                notice.payload.resize(NetDatagram::kStopOutOfSyncBytes);
                little_endian::Store<int32_t>(notice.payload.data(), liar.GetNextSequence() - 2);
                little_endian::Store<uint32_t>(notice.payload.data() + 4, 1u << c.accused);
            }
            for (int32_t copy = 0; copy < NetMan::kStopNoticeCopies; ++copy) liar.GetTransport().SendToAll(notice);
            lied = true;
        });
        ASSERT_TRUE(lied);
        for (const Machine& machine : machines_) {
            const int32_t place = machine.man->GetOwnPlayerIndex();
            if (place == kLiar) continue;
            SCOPED_TRACE("place " + std::to_string(place));
            ASSERT_TRUE(machine.man->HasStopped()) << "a seat that plays no more stops the game";
            const std::string& stop = machine.man->GetStopMessage();
            EXPECT_NE(stop.find(Named(kLiar)), std::string::npos) << stop;
            for (int32_t honest = 0; honest < c.machines; ++honest) {
                if (honest != kLiar) {
                    EXPECT_EQ(stop.find(Named(honest)), std::string::npos) << stop;
                }
            }
        }
        TearDown();
        machines_.clear();
        SetUp();
    }
}

// The same lies from a seat that plays on: nothing stops, and the game ends alike everywhere.
TEST_F(NetVerdictTest, ALieAboutAnotherMachineFromASeatThatPlaysOnStopsNothing) {
    constexpr int32_t kRun = 60;
    constexpr int32_t kLiar = 2;
    for (const int32_t reason : {kNetStopLeft, kNetStopSilent, kNetStopStalling, kNetStopUnreadable}) {
        SCOPED_TRACE(reason);
        ASSERT_NO_FATAL_FAILURE(OpenSession(3, kRun));
        bool lied = false;
        Play(kRun, [&](Machine& machine) {
            if (machine.man->GetOwnPlayerIndex() != kLiar || lied || machine.ticks != 10) return;
            NetDatagram notice(kNetLeave, kLiar, reason, 0);
            if (reason == kNetStopSilent || reason == kNetStopStalling) {
                notice.payload.resize(NetDatagram::kStopSecondsBytes);
                little_endian::Store<int32_t>(notice.payload.data(), 11);
            }
            machine.man->GetTransport().SendToAll(notice);
            lied = true;
        });
        ASSERT_TRUE(lied);
        for (const Machine& machine : machines_) {
            SCOPED_TRACE(machine.man->GetOwnPlayerIndex());
            EXPECT_TRUE(machine.left);
            EXPECT_FALSE(machine.man->HasStopped()) << machine.man->GetStopMessage();
            EXPECT_EQ(machine.ticks, kRun);
        }
        TearDown();
        machines_.clear();
        SetUp();
    }
}

// Counts the events a manager broadcasts.
struct Events : CommandListener {
    void OnCommand(int32_t message, void* /*data*/) override { events.push_back(message); }
    int Count(int32_t event) const { return static_cast<int>(std::count(events.begin(), events.end(), event)); }
    std::vector<int32_t> events;
};

// A joiner killed right after it took its seat (no word to anyone), and two more that fill the
// room at once: the game does not start with the machine that is gone; its seat is freed, the last
// joiner waits for it rather than being told the session is full, and the game of the three
// machines that are there plays to one end.
TEST_F(NetVerdictTest, AJoinerKilledInTheRoomNeverReachesPlayAndItsSeatGoesToTheNextJoiner) {
    constexpr int32_t kRun = 30;
    Host(3);
    Machine& gone = Joiner();
    for (int32_t i = 0; i < 2000 && !gone.man->IsJoined(); ++i) Round(kRun);
    ASSERT_TRUE(gone.man->IsJoined());
    for (int32_t i = 0; i < 500; ++i) Round(kRun);
    gone.killed = true;
    std::array<Events, 2> told;
    for (Events& events : told) Joiner().man->AddListener(&events);
    ASSERT_TRUE(StartWhenReady(kRun, 20000)) << "the room filled again and started";
    for (int32_t i = 0; i < 50; ++i) Round(kRun);
    for (Machine& machine : machines_) {
        if (machine.killed) continue;
        EXPECT_TRUE(machine.man->IsGameStarted());
        EXPECT_EQ(machine.man->GetMachineCount(), 3);
    }
    EXPECT_FALSE(gone.man->IsGameStarted());
    for (const Events& events : told) EXPECT_EQ(events.Count(kNetEventSessionFull), 0) << "nobody was told the room is full";
    Play(kRun);
    for (const Machine& machine : machines_) {
        if (machine.killed) continue;
        SCOPED_TRACE(machine.man->GetOwnPlayerIndex());
        EXPECT_TRUE(machine.left) << "every end compared alike";
        EXPECT_FALSE(machine.man->HasStopped()) << machine.man->GetStopMessage();
        EXPECT_EQ(machine.ticks, kRun);
    }
    for (Machine& machine : machines_) {
        for (Events& events : told) machine.man->RemoveListener(&events);
    }
}

// A seated joiner leaves the room just as the host starts the game, and the last joiner misses the
// new game: the host, reading the leave in the game, and the last joiner, told by the host that
// the game it never reached stopped, both name the machine that left, as having left.
TEST_F(NetVerdictTest, ALeaveAsTheGameStartsIsToldAsALeaveOnEveryMachine) {
    Host(3);
    Machine& leaver = Joiner();
    Machine& late = Joiner();
    for (int32_t i = 0; i < 4000 && !(HostMan().GetTransport().GetPlayerCount() == 3 && HostMan().SeatsHeard()); ++i) {
        Round(0);
    }
    ASSERT_TRUE(HostMan().SeatsHeard());
    const int32_t place = leaver.man->GetOwnPlayerIndex();
    ASSERT_EQ(late.man->GetOwnPlayerIndex(), 3 - place);
    SetNetworkLink(leaver.man.get());
    leaver.man->Leave();
    leaver.killed = true;
    // The new game (and the list of addresses before it) does not reach the last joiner.
    const uint16_t latePort = late.man->GetTransport().GetPort();
    network_.SetRule([latePort](const platform::NetAddress&, const platform::NetAddress& to, const std::vector<uint8_t>& bytes) {
        const int32_t type = bytes.size() >= 16 ? little_endian::Load<int32_t>(bytes.data() + 12) : -1;
        return to.port == latePort && (type == kNetNewGame || type == kNetPeers) ? 0 : 1;
    });
    ASSERT_TRUE(StartNow(0));
    network_.SetRule(nullptr);
    for (int32_t i = 0; i < 100; ++i) Round(0);
    for (const Machine* machine : {&machines_[0], &late}) {
        SCOPED_TRACE(machine->man->GetOwnPlayerIndex());
        ASSERT_TRUE(machine->man->HasStopped());
        EXPECT_EQ(machine->man->GetStopMessage().find("The game stopped: " + Named(place)), 0u)
            << machine->man->GetStopMessage();
        EXPECT_NE(machine->man->GetStopMessage().find(") left it."), std::string::npos) << machine->man->GetStopMessage();
    }
    EXPECT_FALSE(late.man->IsGameStarted());
}

}  // namespace
