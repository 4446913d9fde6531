// The lock-step manager against scripted peers on the in-memory network: joining through the
// host's challenge with the password (and a fake host refused), the seal on every datagram after
// it, the waiting room's relaying, seats, silence, stalling, the stop notice, and the lock-step
// rules (equal heads, early and duplicate steps, paced resend requests, lost sync, player order)
// with bad, forged and replayed datagrams dropped.
#include "net/NetMan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <array>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "empire/TreatyRecord.h"
#include "empire/player.h"
#include "foundation/CommandListener.h"
#include "foundation/LittleEndian.h"
#include "foundation/Random.h"
#include "foundation/Report.h"
#include "game/AppState.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "game/P_TreatyProposal.h"
#include "game/P_TreatyResponce.h"
#include "game/P_newgm.h"
#include "game/PacketFactoryTable.h"
#include "game/PacketQueue.h"
#include "game/PacketStream.h"
#include "game/SavedGame.h"
#include "net/GameIdentity.h"
#include "net/JoinGate.h"
#include "net/LockStep.h"
#include "net/MathsFingerprint.h"
#include "net/NetJoin.h"
#include "net/NetMessage.h"
#include "net/NetOrv_WinUDPIPX.h"
#include "net/NetSecret.h"
#include "platform/null/MemoryNetwork.h"
#include "net/CountedAllocations.h"
#include "support/GameWorld.h"
#include "support/RecordingFeedback.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Universe.h"

namespace {

using platform::MemoryNetwork;
using platform::NetAddress;
using T = TreatyRecord;

constexpr uint16_t kHostPort = NetOrv_WinUDPIPX::kGamePort;
// Where the manager joining a scripted host binds, as a command line's port would have it.
constexpr uint16_t kJoinerPort = kHostPort + 1;

struct EventLog : CommandListener {
    void OnCommand(int32_t message, void* /*data*/) override { events.push_back(message); }
    int Count(int32_t event) const { return static_cast<int>(std::count(events.begin(), events.end(), event)); }
    std::vector<int32_t> events;
};

// The host's lines for its player (kNetEventJoinRefused).
struct RefusalLines : CommandListener {
    void OnCommand(int32_t message, void* data) override {
        if (message == kNetEventJoinRefused) lines.emplace_back(static_cast<const char*>(data));
    }
    std::vector<std::string> lines;
};

// A socket of the in-memory network that keeps what it sends to other addresses than the
// network's own (which the network loses): what machines elsewhere would receive. Each look for a
// datagram is told to the reader, when there is one: a clock may move with it, as time passes
// while a real machine reads.
class TappedSocket : public platform::DatagramSocket {
public:
    using Sent = std::vector<std::pair<NetAddress, std::vector<uint8_t>>>;
    using Reader = std::function<void()>;
    TappedSocket(std::unique_ptr<platform::DatagramSocket> inner, Sent& elsewhere, const Reader* reader = nullptr)
        : inner_(std::move(inner)), elsewhere_(elsewhere), reader_(reader) {}
    bool Bind(uint16_t port) override { return inner_->Bind(port); }
    bool IsOpen() const override { return inner_->IsOpen(); }
    void Close() override { inner_->Close(); }
    uint16_t GetPort() const override { return inner_->GetPort(); }
    bool SendTo(const NetAddress& to, const uint8_t* bytes, int32_t count) override {
        if (to.ipv4 != MemoryNetwork::kAddress) elsewhere_.emplace_back(to, std::vector<uint8_t>(bytes, bytes + count));
        return inner_->SendTo(to, bytes, count);
    }
    int32_t Receive(uint8_t* buffer, int32_t capacity, NetAddress& from) override {
        if (reader_ != nullptr && *reader_) (*reader_)();
        return inner_->Receive(buffer, capacity, from);
    }
    bool Wait(int32_t microseconds) override { return inner_->Wait(microseconds); }

private:
    std::unique_ptr<platform::DatagramSocket> inner_;
    Sent& elsewhere_;
    const Reader* reader_;
};

class NetManTest : public ::testing::Test {
protected:
    void SetUp() override {
        NetSecret::UseLightStretching(true);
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
        NetSecret::UseLightStretching(false);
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
    // The bytes a scripted machine at the port sends: sealed under its key with its next counter.
    std::vector<uint8_t> Seal(uint16_t port, NetDatagram datagram) {
        Link& link = links_[port];
        datagram.counter = ++link.sent;
        std::vector<uint8_t> bytes = datagram.Encode();
        NetSecret::Seal(bytes.data(), static_cast<int32_t>(bytes.size()), NetDatagram::kHeaderBytes,
                        NetDatagram::kTagOffset, link.keys.send, datagram.counter);
        return bytes;
    }
    // Where bytes for the manager as host go when no port is named: sealed ones to its port of the
    // seats, as a seated machine sends them, the rest to its port of joins.
    uint16_t HostPortFor(const std::vector<uint8_t>& bytes) const {
        const bool sealed = NetDatagram::PeekCounter(bytes.data(), static_cast<int32_t>(bytes.size())) != 0;
        return sealed && man_.GetTransport().GetSeatPort() != 0 ? man_.GetTransport().GetSeatPort() : kHostPort;
    }
    // As a machine of the session sends.
    void Send(platform::DatagramSocket& from, const NetDatagram& datagram, uint16_t to = 0) {
        const std::vector<uint8_t> bytes = Seal(from.GetPort(), datagram);
        from.SendTo(At(to != 0 ? to : HostPortFor(bytes)), bytes.data(), static_cast<int32_t>(bytes.size()));
    }
    // Bytes that arrive from an address nobody may own: a forged sender.
    void Forge(const NetAddress& from, const std::vector<uint8_t>& bytes, uint16_t to = 0) {
        network_.Waiting(to != 0 ? to : HostPortFor(bytes)).push_back({from, bytes});
    }
    void Forge(const NetAddress& from, const NetDatagram& datagram, uint16_t to = 0) {
        Forge(from, datagram.Encode(), to);
    }
    // What reached the socket; sealed datagrams must open under the socket's key.
    std::vector<NetDatagram> Take(platform::DatagramSocket& socket) {
        std::vector<NetDatagram> taken;
        std::vector<uint8_t> buffer(NetDatagram::kMaxBytes);
        NetAddress from;
        for (int32_t size; (size = socket.Receive(buffer.data(), NetDatagram::kMaxBytes, from)) >= 0;) {
            const uint64_t counter = NetDatagram::PeekCounter(buffer.data(), size);
            if (counter != 0) {
                const bool opened = NetSecret::Open(buffer.data(), size, NetDatagram::kHeaderBytes, NetDatagram::kTagOffset,
                                                    links_[socket.GetPort()].keys.receive, counter);
                EXPECT_TRUE(opened) << "a sealed datagram to port " << socket.GetPort() << " that does not open";
                if (!opened) continue;
            }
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
    // A first join of this machine's game, before any challenge (its ticket all zeros).
    static NetDatagram Join() {
        NetDatagram join(kNetJoin, NetDatagram::kSystemSender, 0, NetDatagram::kVersion);
        join.payload.assign(NetDatagram::kJoinBytes, 0);
        GameIdentity::OfThisMachine().Write(join.payload.data() + NetDatagram::kIdentityOffset);
        return join;
    }
    // A join with its answer after the ticket.
    static NetDatagram Join(const NetSecret::Answer& answer) {
        NetDatagram join = Join();
        const std::vector<uint8_t> bytes = answer.Write();
        std::copy(bytes.begin(), bytes.end(), join.payload.begin() + NetDatagram::kTicketBytes);
        return join;
    }
    // The records of a join or a challenge, after the ticket.
    static const uint8_t* Records(const NetDatagram& datagram) { return datagram.payload.data() + NetDatagram::kTicketBytes; }
    static std::vector<uint8_t> Ticket(const NetDatagram& join) {
        return std::vector<uint8_t>(join.payload.begin(), join.payload.begin() + NetDatagram::kTicketBytes);
    }
    // A scripted host's reply to a join of that ticket: the ticket, then the records.
    static NetDatagram Reply(const std::vector<uint8_t>& ticket, int32_t type, int32_t sequence = 0,
                             const std::vector<uint8_t>& records = {}) {
        NetDatagram reply(type, NetDatagram::kSystemSender, sequence, NetDatagram::kVersion);
        reply.payload = ticket;
        reply.payload.insert(reply.payload.end(), records.begin(), records.end());
        return reply;
    }
    // A scripted host's refusal of the answer in a join (the seconds to wait, 0: a wrong
    // password): the ticket, then the answer's key.
    static NetDatagram Refusal(const NetDatagram& join, int32_t seconds) {
        const auto key = join.payload.begin() + NetDatagram::kTicketBytes + NetSecret::kCookieBytes;
        return Reply(Ticket(join), kNetWrongPassword, seconds, std::vector<uint8_t>(key, key + NetSecret::kPublicBytes));
    }
    // The ticket of the manager's join, as the scripted host at the socket receives it.
    std::vector<uint8_t> TicketAt(platform::DatagramSocket& host) {
        man_.RepeatJoin();
        const std::vector<NetDatagram> joins = OfType(Take(host), kNetJoin);
        EXPECT_FALSE(joins.empty()) << "the joiner asks";
        return joins.empty() ? std::vector<uint8_t>(NetDatagram::kTicketBytes, 0) : Ticket(joins.back());
    }
    // A fresh join with the password "secret": its ticket, as the scripted host at the socket sees it.
    std::vector<uint8_t> JoinAfresh(platform::DatagramSocket& host) {
        man_.Reset();
        links_.clear();
        log_.events.clear();
        man_.SetPassword("secret");
        EXPECT_TRUE(man_.OpenJoin("127.0.0.1:18984", kJoinerPort)) << "the join opens";
        return TicketAt(host);
    }
    // A machine at the socket asks to join, gets the host's challenge and answers it with the
    // password; what the host sent after the answer. The machine's keys are those of its answer.
    std::vector<NetDatagram> Handshake(platform::DatagramSocket& socket, std::string_view password = "") {
        SendRaw(socket, Join());
        man_.Poll();
        const std::vector<NetDatagram> challenge = OfType(Take(socket), kNetChallenge);
        EXPECT_EQ(challenge.size(), 1u) << "the host challenges a join";
        if (challenge.empty()) return {};
        lastChallenge_ = challenge[0];
        const NetSecret::Challenge asked = NetSecret::Challenge::Read(Records(challenge[0]));
        NetSecret::Answer answer;
        NetSecret::Keys keys;
        EXPECT_TRUE(NetSecret::AnswerChallenge(NetSecret::Stretch(password, asked.salt), asked, answer, keys));
        links_[socket.GetPort()] = Link{keys, 0};
        lastAnswer_ = Join(answer);
        SendRaw(socket, lastAnswer_);
        man_.Poll();
        return Take(socket);
    }
    // A stranger at the address asks the host to join and answers its challenge with a wrong
    // password: exactly one challenge reaches it, then exactly one refusal.
    void AnswerWrongly(NetMan& host, const NetAddress& from) {
        Forge(from, Join());
        host.Poll();
        // A host under load asks for its cookie back before it challenges.
        if (const std::vector<NetDatagram> cookie = SentTo(from, kNetCookie); !cookie.empty()) {
            NetDatagram echo = Join();
            std::copy(Records(cookie.back()), Records(cookie.back()) + NetSecret::kCookieBytes,
                      echo.payload.begin() + NetDatagram::kTicketBytes);
            Forge(from, echo);
            host.Poll();
        }
        const std::vector<NetDatagram> challenge = SentTo(from, kNetChallenge);
        ASSERT_EQ(challenge.size(), 1u);
        const NetSecret::Challenge asked = NetSecret::Challenge::Read(Records(challenge[0]));
        // Stretching is the slow part; the host's salt is the same for every stranger.
        if (!wrongKey_ || wrongSalt_ != asked.salt) {
            wrongKey_ = NetSecret::Stretch("wrong", asked.salt);
            wrongSalt_ = asked.salt;
        }
        NetSecret::Answer answer;
        NetSecret::Keys keys;
        ASSERT_TRUE(NetSecret::AnswerChallenge(*wrongKey_, asked, answer, keys));
        Forge(from, Join(answer));
        host.Poll();
        ASSERT_EQ(SentTo(from, kNetWrongPassword).size(), 1u);
    }
    // What a host sent to an address elsewhere, read as the machine there reads it.
    std::vector<NetDatagram> SentTo(const NetAddress& address, int32_t type) const {
        std::vector<NetDatagram> found;
        for (const auto& [where, bytes] : elsewhere_) {
            NetDatagram datagram;
            std::string why;
            if (where == address && NetDatagram::Decode(bytes.data(), static_cast<int32_t>(bytes.size()), datagram, why) &&
                datagram.type == type) {
                found.push_back(datagram);
            }
        }
        return found;
    }
    // The test plays the host of a joining manager (at the host's port + 1): its challenge, made
    // with the password, and the keys of the manager's answer. False when the answer does not
    // hold.
    bool PlayHost(platform::DatagramSocket& host, std::string_view password) {
        const NetSecret::Key hostKey = NetSecret::MakeKey();
        const NetSecret::Salt salt = NetSecret::MakeSalt();
        const NetSecret::Key stretched = NetSecret::Stretch(password, salt);
        const NetAddress joiner = At(kJoinerPort);
        SendRaw(host, Reply(TicketAt(host), kNetChallenge, 0, NetSecret::MakeChallenge(hostKey, stretched, salt, joiner, 0).Write()),
                kJoinerPort);
        man_.Poll();
        const std::vector<NetDatagram> asked = OfType(Take(host), kNetJoin);
        EXPECT_FALSE(asked.empty()) << "the joiner answers the challenge";
        if (asked.empty()) return false;
        const NetSecret::Answer answer = NetSecret::Answer::Read(Records(asked.back()));
        NetSecret::Keys keys;
        NetSecret::Proof proof{};
        // A host without the password seals under the keys its guess gives: the best it can do.
        EXPECT_TRUE(NetSecret::HostKeys(hostKey, stretched, salt, joiner, 0, answer, keys, proof));
        links_[host.GetPort()] = Link{keys, 0};
        return NetSecret::Same(proof.data(), answer.proof.data(), NetSecret::kProofBytes);
    }
    // A scripted machine plays the host's own game (one process holds one): its digest is the
    // host's of that step as the peer received it, or else the game's as it stands.
    NetDatagram Step(int32_t player, int32_t number, int32_t sync, const Packet* packet = nullptr) const {
        NetDatagram step(kNetEmptyTick, player, number, sync);
        const auto host = hostDigests_.find(number);
        step.digest = host != hostDigests_.end() ? host->second : SavedGame::DigestForSession();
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
    }
    // The host starts a game of two humans; answers the host's sync value of step 0.
    int32_t StartGame(int32_t humans = 2) {
        GameSetup setup;
        Fill(setup, humans, humans);
        SendPacket(P_newgm(setup), true);
        EXPECT_TRUE(man_.IsGameStarted());
        EXPECT_NE(GetGame(), nullptr);
        return HostStep(0).parameter;
    }
    // The host's step datagram of a number, as the peer received it.
    NetDatagram HostStep(int32_t number) {
        for (const NetDatagram& each : Take(*peer_)) {
            if (each.CarriesDigest()) hostDigests_[each.sequence] = each.digest;
            if (each.IsStep() && !each.IsSystem() && each.sequence == number) return each;
        }
        ADD_FAILURE() << "the host sent no step " << number;
        return NetDatagram();
    }
    // A game of the host and its peer in which both have run step 0; the host's step 1 as the
    // peer received it.
    NetDatagram RunFirstStep() {
        HostWithPeer();
        const int32_t sync0 = StartGame();
        Send(*peer_, Step(1, 0, sync0));
        man_.Poll();
        EXPECT_TRUE(man_.Tick());
        return HostStep(1);
    }
    // Each look the manager takes for a datagram costs it this many microseconds of the clock.
    void CostReads(int64_t microseconds) {
        reading_ = [this, microseconds] {
            readMicroseconds_ += microseconds;
            now_ += readMicroseconds_ / 1000;
            readMicroseconds_ %= 1000;
        };
    }
    // The sync value the host's next step will carry: the next logged draw.
    static int32_t NextSync() {
        const uint32_t seed = GetRandomSeed();
        const int32_t count = GetRollCounter();
        const int32_t value = LOGGED_ROLL(LockStep::kSyncRange);
        SeedRandom(seed);
        SetRollCounter(count);
        return value;
    }

    // A machine of a session in this process, playing its game in a state of its own as a
    // computer does.
    struct SessionMachine {
        NetMan* man = nullptr;
        std::unique_ptr<NetMan> owned;
        std::unique_ptr<GameState> game;
        int64_t ticks = 0;
        // It may leave (as orvsim does once MayLeave says so): it plays no more.
        bool left = false;
    };
    // man_ hosts a session of `count` machines (the others join from ports 6001 on) and starts a
    // game of runLength ticks (0: no end) on every one; the machines by their places.
    std::vector<SessionMachine> OpenSession(int32_t count, int32_t runLength) {
        std::vector<SessionMachine> machines(static_cast<size_t>(count));
        man_.Reset();
        man_.SetPassword("pw");
        machines[0].man = &man_;
        EXPECT_TRUE(man_.OpenHost(kHostPort));
        man_.GetTransport().GetNewGameRecord().humanCount = count;
        for (int32_t i = 1; i < count; ++i) {
            SessionMachine& machine = machines[static_cast<size_t>(i)];
            machine.owned = std::make_unique<NetMan>(network_.Maker());
            machine.man = machine.owned.get();
            machine.man->SetClock([this] { return now_; });
            machine.man->SetPassword("pw");
            EXPECT_TRUE(machine.man->OpenJoin("127.0.0.1:18984", static_cast<uint16_t>(6000 + i)));
        }
        for (int i = 0; i < 200 * count && man_.GetTransport().GetPlayerCount() < count; ++i) {
            now_ += 10;
            for (SessionMachine& machine : machines) Pass(machine, runLength);
        }
        EXPECT_EQ(man_.GetTransport().GetPlayerCount(), count);
        SetNetworkLink(&man_);
        man_.SetRunLength(runLength);
        GameSetup setup;
        Fill(setup, count, count);
        SendPacket(P_newgm(setup), true);
        machines[0].game = SetAsideGame();
        EXPECT_NE(machines[0].game, nullptr);
        // The joiners' places follow the order their joins were seated in.
        std::sort(machines.begin(), machines.end(),
                  [](const SessionMachine& a, const SessionMachine& b) { return a.man->GetOwnPlayerIndex() < b.man->GetOwnPlayerIndex(); });
        return machines;
    }
    // A machine's pass, as orvsim's loop makes it: a poll, a tick once its step ran, and once its
    // run or its game has ended, the wait until it may leave.
    void Pass(SessionMachine& machine, int32_t runLength) {
        if (machine.left) return;
        ResumeGame(std::move(machine.game));
        SetNetworkLink(machine.man);
        machine.man->Poll();
        if (!machine.man->IsJoined() && machine.man != &man_) machine.man->RepeatJoin();
        if (machine.man->IsGameStarted() && GetGame()) {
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
    // Passes every machine, the clock a millisecond on each round, until each has left or (a game
    // without end) stopped; `between` may change a machine's game after each of its passes.
    void PlaySession(std::vector<SessionMachine>& machines, int32_t runLength,
                     const std::function<void(SessionMachine&)>& between) {
        const auto done = [&] {
            return std::all_of(machines.begin(), machines.end(), [&](const SessionMachine& machine) {
                return machine.left || (runLength == 0 && machine.man->HasStopped());
            });
        };
        for (int i = 0; i < 40000 && !done(); ++i) {
            now_ += 1;
            for (SessionMachine& machine : machines) {
                Pass(machine, runLength);
                if (machine.left || !machine.game) continue;
                ResumeGame(std::move(machine.game));
                between(machine);
                machine.game = SetAsideGame();
            }
        }
        EXPECT_TRUE(done()) << "the session came to no end";
    }
    void EndSession(std::vector<SessionMachine>& machines) {
        for (SessionMachine& machine : machines) {
            ResumeGame(std::move(machine.game));
            EndGame();
        }
        SetNetworkLink(&man_);
        for (SessionMachine& machine : machines) machine.man->Reset();
    }
    // The test hook: the last bit of one double of the game that runs, the minerals of a planet,
    // which play never changes.
    static void ChangeOneValue() {
        Planet* planet = nullptr;
        for (int32_t sector = 0; planet == nullptr && sector < GetGame()->GetUniverse().GetSectorCount(); ++sector) {
            planet = GetGame()->GetUniverse().GetSector(sector)->GetFirstPlanet();
        }
        ASSERT_NE(planet, nullptr);
        planet->SetMinerals(std::nextafter(planet->GetMinerals(), 0.0));
    }

    testworld::GameWorld world_;
    testworld::RecordingFeedback feedback_;
    MemoryNetwork network_;
    TappedSocket::Sent elsewhere_;
    // Outlives the manager that tells it.
    RefusalLines told_;
    // Told of each look the manager takes for a datagram.
    TappedSocket::Reader reading_;
    NetMan man_{[this] { return std::make_unique<TappedSocket>(network_.MakeSocket(), elsewhere_, &reading_); }};
    EventLog log_;
    std::unique_ptr<platform::DatagramSocket> peer_ = Socket(5001);
    // The scripted machines' keys toward the manager and their counters, by port.
    struct Link {
        NetSecret::Keys keys;
        uint64_t sent = 0;
    };
    std::map<uint16_t, Link> links_;
    // The transport's clock, and the microseconds of it that reads spent beyond its last ms.
    int64_t now_ = 1000;
    int64_t readMicroseconds_ = 0;
    // The digests of the host's steps that carried one, by number.
    std::map<int32_t, uint64_t> hostDigests_;
    NetDatagram lastChallenge_;
    NetDatagram lastAnswer_;
    std::optional<NetSecret::Key> wrongKey_;
    NetSecret::Salt wrongSalt_{};
};

TEST_F(NetManTest, AJoinIsAnsweredWithTheAddressesAndTheSessionAndAnsweredAgainWhenRepeated) {
    ASSERT_TRUE(man_.OpenHost(kHostPort));
    man_.GetTransport().GetNewGameRecord().humanCount = 3;
    std::vector<NetDatagram> answers = Handshake(*peer_);
    EXPECT_EQ(log_.Count(kNetEventPlayerCount), 1);
    // The list waits until the seat is heard at the port of the seats: until it has read its
    // seat, the joiner takes nothing from there.
    EXPECT_TRUE(OfType(answers, kNetPeers).empty());
    ASSERT_EQ(OfType(answers, kNetSessionInfo).size(), 1u);
    const NetDatagram session = OfType(answers, kNetSessionInfo)[0];
    EXPECT_EQ(session.sequence, 2);
    EXPECT_NE(session.counter, 0u) << "sealed under the joiner's key";
    EXPECT_EQ(session.payload.size(), 19u);

    // The answer was lost: the same machine asks again and keeps its place.
    SendRaw(*peer_, lastAnswer_);
    man_.Poll();
    EXPECT_EQ(man_.GetTransport().GetPlayerCount(), 2);
    answers = Take(*peer_);
    ASSERT_EQ(OfType(answers, kNetSessionInfo).size(), 1u);
    EXPECT_EQ(OfType(answers, kNetSessionInfo)[0].sequence, 2);

    // Heard at the port of the seats, it gets the list.
    Send(*peer_, NetDatagram(kNetKeepAlive, 1));
    man_.Poll();
    answers = Take(*peer_);
    ASSERT_EQ(OfType(answers, kNetPeers).size(), 1u);
    const NetDatagram peers = OfType(answers, kNetPeers)[0];
    EXPECT_EQ(peers.sequence, 2);
    EXPECT_EQ(little_endian::Load<uint16_t>(peers.payload.data() + NetDatagram::kPeerRecordBytes + 4), 5001);

    // A third machine is player 3; the second learns its address and the new count.
    auto third = Socket(5002);
    EXPECT_EQ(OfType(Handshake(*third), kNetSessionInfo).at(0).sequence, 3);
    EXPECT_EQ(man_.GetTransport().GetPlayerCount(), 3);
    Send(*third, NetDatagram(kNetKeepAlive, 2));
    man_.Poll();
    const std::vector<NetDatagram> toThird = Take(*third);
    answers = Take(*peer_);
    ASSERT_EQ(OfType(answers, kNetPlayerCount).size(), 1u);
    EXPECT_EQ(OfType(answers, kNetPlayerCount)[0].sequence, 3);
    ASSERT_EQ(OfType(answers, kNetPeers).size(), 1u);
    const NetDatagram told = OfType(answers, kNetPeers)[0];
    EXPECT_EQ(little_endian::Load<uint16_t>(told.payload.data() + 2 * NetDatagram::kPeerRecordBytes + 4), 5002);

    // The two joiners got the keys between them, each direction its own, the same on both sides.
    const std::vector<NetDatagram> thirdPeers = OfType(toThird, kNetPeers);
    ASSERT_FALSE(thirdPeers.empty());
    const auto key = [](const NetDatagram& record, int32_t index, int32_t which) {
        const uint8_t* at = record.payload.data() + index * NetDatagram::kPeerRecordBytes + 6 + which * NetSecret::kKeyBytes;
        return std::vector<uint8_t>(at, at + NetSecret::kKeyBytes);
    };
    EXPECT_EQ(key(told, 2, 0), key(thirdPeers.back(), 1, 1)) << "2 to 3";
    EXPECT_EQ(key(told, 2, 1), key(thirdPeers.back(), 1, 0)) << "3 to 2";
    EXPECT_NE(key(told, 2, 0), key(told, 2, 1));
    EXPECT_NE(key(told, 2, 0), std::vector<uint8_t>(NetSecret::kKeyBytes, 0));
}

// Full once every seat was heard since the room filled; until then a seat may be a machine that is
// gone, and the join is left to ask again.
TEST_F(NetManTest, AFullSessionRefusesTheJoin) {
    HostWithPeer(2);
    auto late = Socket(5002);
    EXPECT_TRUE(OfType(Handshake(*late), kNetSessionFull).empty());
    EXPECT_FALSE(man_.SeatsHeard());
    const int counted = log_.Count(kNetEventPlayerCount);
    Send(*peer_, NetDatagram(kNetKeepAlive, 1, 0, 0));
    man_.Poll();
    EXPECT_TRUE(man_.SeatsHeard());
    EXPECT_EQ(log_.Count(kNetEventPlayerCount), counted + 1) << "the room's screen looks at its start again";
    SendRaw(*late, lastAnswer_);
    man_.Poll();
    EXPECT_EQ(OfType(Take(*late), kNetSessionFull).size(), 1u);
    EXPECT_EQ(man_.GetTransport().GetPlayerCount(), 2);
}

TEST_F(NetManTest, AWrongPasswordDoesNotJoinAndAnAddressThatKeepsGuessingMustWaitLongerEachTime) {
    std::vector<std::vector<uint8_t>> traffic;
    network_.SetRule([&traffic](const NetAddress&, const NetAddress&, const std::vector<uint8_t>& bytes) {
        traffic.push_back(bytes);
        return 1;
    });
    man_.SetPassword("zebra7");
    ASSERT_TRUE(man_.OpenHost(kHostPort));
    man_.GetTransport().GetNewGameRecord().humanCount = 3;
    for (int32_t wrong = 1; wrong <= JoinGate::kFreeWrongAnswers; ++wrong) {
        const std::vector<NetDatagram> answers = Handshake(*peer_, "zebra");
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].type, kNetWrongPassword);
        EXPECT_EQ(answers[0].sequence, 0) << "no wait yet";
        EXPECT_EQ(man_.GetTransport().GetPlayerCount(), 1);
        // The same answer again (repeated before the refusal came) is the same guess.
        SendRaw(*peer_, lastAnswer_);
        man_.Poll();
        EXPECT_EQ(OfType(Take(*peer_), kNetWrongPassword).size(), 1u);
    }
    EXPECT_EQ(man_.GetStatistics().wrongAnswers, JoinGate::kFreeWrongAnswers);
    // The host's player is told of every refused try, in words the waiting room shows.
    EXPECT_EQ(log_.Count(kNetEventJoinRefused), JoinGate::kFreeWrongAnswers);

    // One more wrong answer: the address waits a second, then two; the right password waits too
    // (by the machine's address: another port is no other machine).
    auto other = Socket(5002);
    for (const int64_t wait : {1000, 2000}) {
        SCOPED_TRACE(wait);
        Handshake(*peer_, "zebra");
        std::vector<NetDatagram> answers = Handshake(*other, "zebra7");
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].type, kNetWrongPassword);
        EXPECT_EQ(answers[0].sequence, wait / 1000) << "seconds to wait";
        EXPECT_EQ(man_.GetTransport().GetPlayerCount(), 1);
        now_ += wait - 1;
        EXPECT_EQ(OfType(Handshake(*other, "zebra7"), kNetWrongPassword).size(), 1u);
        now_ += 1;
    }
    // Each checked wrong answer is told, and the count of joins made to wait once it changed (a
    // try refused unheard is not told on its own).
    EXPECT_EQ(log_.Count(kNetEventJoinRefused), JoinGate::kFreeWrongAnswers + 3);
    EXPECT_EQ(OfType(Handshake(*other, "zebra7"), kNetSessionInfo).size(), 1u);
    EXPECT_EQ(man_.GetTransport().GetPlayerCount(), 2);

    // The right answer replayed from another address is only challenged again: the challenge
    // belongs to the address it was sent to.
    auto thief = Socket(5003);
    SendRaw(*thief, lastAnswer_);
    man_.Poll();
    EXPECT_EQ(OfType(Take(*thief), kNetChallenge).size(), 1u);
    EXPECT_EQ(man_.GetTransport().GetPlayerCount(), 2);
    // And from its own address, once it has spoken under its keys, it is a copy.
    Send(*other, NetDatagram(kNetKeepAlive, 1));
    man_.Poll();
    Take(*other);
    SendRaw(*other, lastAnswer_);
    man_.Poll();
    EXPECT_TRUE(Take(*other).empty());

    // Neither the password nor what it becomes ever travels, nor is it written in a report.
    const NetSecret::Key stretched =
        NetSecret::Stretch("zebra7", NetSecret::Challenge::Read(Records(lastChallenge_)).salt);
    const std::string secrets[] = {"zebra", std::string(stretched.begin(), stretched.begin() + 8),
                                   std::string(stretched.end() - 8, stretched.end())};
    ASSERT_GT(traffic.size(), 10u);
    for (const std::vector<uint8_t>& bytes : traffic) {
        const std::string seen(bytes.begin(), bytes.end());
        for (const std::string& secret : secrets) EXPECT_EQ(seen.find(secret), std::string::npos);
    }
    for (const ReportRecord& record : RecentReports()) EXPECT_EQ(record.text.find("zebra"), std::string::npos);
}

// Each answer lets the one who challenged test one guess of the password against its proof, so a
// join answers one challenge. What a stranger sends in the host's name (junk that cannot be
// answered, before or after the real challenge, or a well-formed second challenge after the
// answer) is dropped: it neither ends the join nor draws a second answer, and junk costs no
// stretching. The join goes on with the host that answers it.
TEST_F(NetManTest, AStrangersChallengesNeitherEndAJoinNorDrawASecondAnswer) {
    enum Sent { kReal, kJunk, kLowOrderKey, kOtherChallenge };
    struct Case {
        const char* what;
        std::vector<Sent> sent;
    };
    const Case cases[] = {
        {"junk before the real one", {kJunk, kReal}},
        {"junk after the real one", {kReal, kJunk}},
        {"a key of low order after the real one", {kReal, kLowOrderKey}},
        {"well-formed second challenges after the answer", {kReal, kOtherChallenge, kOtherChallenge, kOtherChallenge}},
        {"the real one repeated", {kReal, kReal}},
    };
    auto host = Socket(kHostPort);
    const NetAddress joiner = At(kJoinerPort);
    const NetSecret::Key hostKey = NetSecret::MakeKey();
    const NetSecret::Salt salt = NetSecret::MakeSalt();
    const NetSecret::Key stretched = NetSecret::Stretch("secret", salt);
    const NetSecret::Key guess = NetSecret::Stretch("guess", salt);
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        man_.Reset();
        links_.clear();
        man_.SetPassword("secret");
        ASSERT_TRUE(man_.OpenJoin("127.0.0.1:18984", kJoinerPort));
        ASSERT_EQ(man_.GetTransport().GetPort(), kJoinerPort);
        const std::vector<uint8_t> ticket = TicketAt(*host);
        const NetSecret::Challenge real = NetSecret::MakeChallenge(hostKey, stretched, salt, joiner, 0);
        std::set<std::string> answers;
        for (const Sent sent : each.sent) {
            // Sent by whoever read the join's ticket: the challenge rules alone hold the join.
            std::vector<uint8_t> records = real.Write();
            if (sent == kJunk) {
                // Random bytes whose element does not decode (not canonical).
                for (uint8_t& byte : records) byte = static_cast<uint8_t>(std::rand());
                std::fill(records.end() - NetSecret::kElementBytes, records.end(), 0xFF);
            } else if (sent == kLowOrderKey) {
                std::fill_n(records.begin() + NetSecret::kCookieBytes + NetSecret::kSaltBytes, NetSecret::kPublicBytes, 0);
            } else if (sent == kOtherChallenge) {
                records = NetSecret::MakeChallenge(NetSecret::MakeKey(), guess, salt, joiner, 0).Write();
            }
            const NetDatagram challenge = Reply(ticket, kNetChallenge, 0, records);
            const int64_t refused = man_.GetStatistics().refused;
            SendRaw(*host, challenge, kJoinerPort);
            man_.Poll();
            man_.RepeatJoin();
            if (sent == kJunk || sent == kLowOrderKey) {
                EXPECT_EQ(man_.GetStatistics().refused, refused + 1) << "dropped and counted";
            }
            if (sent == kJunk && answers.empty()) {
                EXPECT_TRUE(man_.GetTransport().HoldsPassword()) << "the join can still answer";
                EXPECT_FALSE(man_.GetTransport().HoldsStretched()) << "junk is dropped before the stretching";
            }
            for (const NetDatagram& join : OfType(Take(*host), kNetJoin)) {
                const bool first = std::all_of(join.payload.begin() + NetDatagram::kTicketBytes, join.payload.begin() + NetDatagram::kIdentityOffset,
                                               [](uint8_t b) { return b == 0; });
                if (!first) answers.emplace(join.payload.begin(), join.payload.end());
            }
        }
        EXPECT_TRUE(man_.GetStopMessage().empty()) << man_.GetStopMessage();
        ASSERT_EQ(answers.size(), 1u) << "one answer a join";
        // The host checks the answer and seats the joiner under its keys.
        NetSecret::Keys keys;
        ASSERT_TRUE(NetSecret::CheckAnswer(
            hostKey, stretched, salt, joiner, 0,
            NetSecret::Answer::Read(reinterpret_cast<const uint8_t*>(answers.begin()->data()) + NetDatagram::kTicketBytes),
            keys));
        links_[kHostPort] = Link{keys, 0};
        NetDatagram session(kNetSessionInfo, NetDatagram::kSystemSender, 2);
        session.payload.resize(PlayerSlot::kSessionRecordBytes);
        Send(*host, session, kJoinerPort);
        man_.Poll();
        EXPECT_TRUE(man_.IsJoined());
        EXPECT_FALSE(man_.GetTransport().HoldsStretched()) << "a seated joiner answers nothing more";
    }
    EXPECT_EQ(log_.Count(kNetEventJoined), static_cast<int>(std::size(cases)));
}

// A stranger who cannot read the traffic does not know the join's ticket. Whatever it sends in
// the host's name (a junk or a well-formed challenge, a wrong password, a wait, a full session),
// without the ticket or with a guessed one, and whenever (before the host's challenge, while the
// joiner stretches its password, after its answer), is dropped and counted: the join is seated,
// and only one answer ever leaves the joiner.
TEST_F(NetManTest, RepliesWithoutTheJoinsTicketNeitherEndNorStallNorRedirectAJoin) {
    enum Forged { kJunkChallenge, kChallenge, kWrongPassword, kWait, kFull };
    enum When { kBeforeTheChallenge, kDuringTheStretch, kAfterTheAnswer };
    const char* const forgedNames[] = {"junk challenge", "well-formed challenge", "wrong password", "wait", "session full"};
    const char* const whenNames[] = {"before the challenge", "during the stretch", "after the answer"};
    auto host = Socket(kHostPort);
    const NetAddress joiner = At(kJoinerPort);
    const NetSecret::Key hostKey = NetSecret::MakeKey();
    const NetSecret::Salt salt = NetSecret::MakeSalt();
    const NetSecret::Key stretched = NetSecret::Stretch("secret", salt);
    const NetSecret::Key guess = NetSecret::Stretch("guess", salt);
    for (const Forged forged : {kJunkChallenge, kChallenge, kWrongPassword, kWait, kFull}) {
        for (const When when : {kBeforeTheChallenge, kDuringTheStretch, kAfterTheAnswer}) {
            SCOPED_TRACE(std::string(forgedNames[forged]) + " " + whenNames[when]);
            const std::vector<uint8_t> ticket = JoinAfresh(*host);
            // The stranger's forms: as a reply without any ticket would be, and with a guessed one.
            std::vector<uint8_t> guessed(NetDatagram::kTicketBytes);
            for (uint8_t& byte : guessed) byte = static_cast<uint8_t>(std::rand());
            std::vector<NetDatagram> forgeries;
            for (const std::vector<uint8_t>& stranger : {std::vector<uint8_t>{}, guessed}) {
                std::vector<uint8_t> records;
                if (forged == kJunkChallenge) {
                    records.resize(NetSecret::kChallengeBytes);
                    for (uint8_t& byte : records) byte = static_cast<uint8_t>(std::rand());
                } else if (forged == kChallenge) {
                    records = NetSecret::MakeChallenge(NetSecret::MakeKey(), guess, salt, joiner, 0).Write();
                } else if (forged != kFull) {
                    // A refusal's guess of the answer's key.
                    records.resize(NetSecret::kPublicBytes);
                    for (uint8_t& byte : records) byte = static_cast<uint8_t>(std::rand());
                }
                const int32_t type = forged <= kChallenge ? kNetChallenge : forged == kFull ? kNetSessionFull : kNetWrongPassword;
                forgeries.push_back(Reply(stranger, type, forged == kWait ? 60 : 0, records));
            }
            const auto forge = [&] {
                for (const NetDatagram& forgery : forgeries) Forge(At(kHostPort), forgery, kJoinerPort);
            };
            const NetDatagram real = Reply(ticket, kNetChallenge, 0, NetSecret::MakeChallenge(hostKey, stretched, salt, joiner, 0).Write());
            const int64_t refused = man_.GetStatistics().refused;
            if (when == kBeforeTheChallenge) {
                forge();
                man_.Poll();
                man_.RepeatJoin();
            }
            SendRaw(*host, real, kJoinerPort);
            // Arriving while the joiner stretches, read after its answer is out.
            if (when == kDuringTheStretch) forge();
            man_.Poll();
            man_.RepeatJoin();
            if (when == kAfterTheAnswer) {
                forge();
                man_.Poll();
                man_.RepeatJoin();
            }
            EXPECT_EQ(man_.GetStatistics().refused, refused + 2) << "both forms dropped and counted";
            EXPECT_EQ(man_.GetJoinWait(), 0) << "not stalled";
            EXPECT_TRUE(man_.GetStopMessage().empty()) << man_.GetStopMessage();
            std::set<std::string> answers;
            for (const NetDatagram& join : OfType(Take(*host), kNetJoin)) {
                EXPECT_EQ(Ticket(join), ticket);
                const std::string answer(join.payload.begin() + NetDatagram::kTicketBytes,
                                         join.payload.begin() + NetDatagram::kIdentityOffset);
                if (answer != std::string(answer.size(), '\0')) answers.insert(answer);
            }
            ASSERT_EQ(answers.size(), 1u) << "one answer a join";
            NetSecret::Keys keys;
            ASSERT_TRUE(NetSecret::CheckAnswer(hostKey, stretched, salt, joiner, 0,
                                               NetSecret::Answer::Read(reinterpret_cast<const uint8_t*>(answers.begin()->data())),
                                               keys))
                << "the answer is the real challenge's";
            links_[kHostPort] = Link{keys, 0};
            NetDatagram session(kNetSessionInfo, NetDatagram::kSystemSender, 2);
            session.payload.resize(PlayerSlot::kSessionRecordBytes);
            Send(*host, session, kJoinerPort);
            man_.Poll();
            EXPECT_TRUE(man_.IsJoined());
            for (const int32_t event : {kNetEventWrongPassword, kNetEventSessionFull, kNetEventJoinWaits, kNetEventHostClosed}) {
                EXPECT_EQ(log_.Count(event), 0) << event;
            }
        }
    }
}

// Whoever reads the join's ticket (a fake host, a listener) can send a "wrong password" or a wait
// right after the host's challenge, to arrive while the joiner stretches its password; it cannot
// carry back the answer, which does not exist yet. Such a refusal is dropped, though read after
// the answer went out, and the join is seated with the right password. The refusal of the
// answer itself is believed.
TEST_F(NetManTest, ARefusalSentBeforeTheAnswerIsDroppedWhenReadAfterIt) {
    enum Key { kZeros, kRandom, kTheChallengesKey, kTheAnswersKey };
    struct Case {
        const char* what;
        int32_t seconds;
        Key key;
    };
    const Case cases[] = {
        {"a wrong password carrying zeros", 0, kZeros},
        {"a wait carrying random bytes", 60, kRandom},
        {"a wrong password carrying the challenge's key", 0, kTheChallengesKey},
        {"a wait carrying the challenge's key", 1, kTheChallengesKey},
        {"a wrong password after the answer, carrying its key", 0, kTheAnswersKey},
        {"a wait after the answer, carrying its key", 30, kTheAnswersKey},
    };
    auto host = Socket(kHostPort);
    const NetAddress joiner = At(kJoinerPort);
    const NetSecret::Key hostKey = NetSecret::MakeKey();
    const NetSecret::Salt salt = NetSecret::MakeSalt();
    const NetSecret::Key stretched = NetSecret::Stretch("secret", salt);
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const std::vector<uint8_t> ticket = JoinAfresh(*host);
        const NetSecret::Challenge challenge = NetSecret::MakeChallenge(hostKey, stretched, salt, joiner, 0);
        SendRaw(*host, Reply(ticket, kNetChallenge, 0, challenge.Write()), kJoinerPort);
        std::vector<uint8_t> key(NetSecret::kPublicBytes, 0);
        if (each.key == kRandom) {
            for (uint8_t& byte : key) byte = static_cast<uint8_t>(std::rand());
        } else if (each.key == kTheChallengesKey) {
            key.assign(challenge.hostPublic.begin(), challenge.hostPublic.end());
        }
        const int64_t refused = man_.GetStatistics().refused;
        // Sent before the answer exists: read in the same pass as the challenge, once answered.
        if (each.key != kTheAnswersKey) SendRaw(*host, Reply(ticket, kNetWrongPassword, each.seconds, key), kJoinerPort);
        man_.Poll();
        man_.RepeatJoin();
        std::vector<NetDatagram> answers;
        for (const NetDatagram& join : OfType(Take(*host), kNetJoin)) {
            if (std::any_of(join.payload.begin() + NetDatagram::kTicketBytes, join.payload.begin() + NetDatagram::kIdentityOffset,
                        [](uint8_t b) { return b != 0; })) {
                answers.push_back(join);
            }
        }
        ASSERT_FALSE(answers.empty()) << "the joiner answered";
        if (each.key == kTheAnswersKey) {
            SendRaw(*host, Refusal(answers.back(), each.seconds), kJoinerPort);
            man_.Poll();
            EXPECT_EQ(log_.Count(each.seconds == 0 ? kNetEventWrongPassword : kNetEventJoinWaits), 1) << "believed";
            EXPECT_EQ(man_.GetJoinWait(), int64_t{each.seconds} * 1000);
            continue;
        }
        EXPECT_EQ(man_.GetStatistics().refused, refused + 1) << "dropped and counted";
        EXPECT_EQ(man_.GetJoinWait(), 0) << "not made to wait";
        EXPECT_EQ(log_.Count(kNetEventWrongPassword), 0);
        EXPECT_EQ(log_.Count(kNetEventJoinWaits), 0);
        NetSecret::Keys keys;
        ASSERT_TRUE(NetSecret::CheckAnswer(hostKey, stretched, salt, joiner, 0, NetSecret::Answer::Read(Records(answers.back())), keys));
        links_[kHostPort] = Link{keys, 0};
        NetDatagram session(kNetSessionInfo, NetDatagram::kSystemSender, 2);
        session.payload.resize(PlayerSlot::kSessionRecordBytes);
        Send(*host, session, kJoinerPort);
        man_.Poll();
        EXPECT_TRUE(man_.IsJoined()) << "seated with the right password";
    }
}

// A join of another network version, newer or older, whatever it holds after its ticket, is
// refused at once with the one refusal every version reads: both versions and the join's ticket,
// no more bytes than the join brought. The host's player and the log are told both versions, at
// most once an interval.
TEST_F(NetManTest, AJoinOfAnotherVersionIsRefusedAndTheHostNamesBothVersions) {
    man_.AddListener(&told_);
    struct Case {
        const char* what;
        int32_t version;
        int32_t bytes;
    };
    const Case cases[] = {
        {"a newer build, its join laid out otherwise", NetDatagram::kVersion + 1, 200},
        {"a build from before the version field", 0, NetDatagram::kJoinBytes},
        {"a build from before the join's ticket", 0, NetSecret::kJoinBytes},
    };
    ASSERT_TRUE(man_.OpenHost(kHostPort));
    man_.GetTransport().GetNewGameRecord().humanCount = 3;
    uint16_t port = 5002;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        auto joiner = Socket(port++);
        NetDatagram join(kNetJoin, NetDatagram::kSystemSender, 0, each.version);
        join.payload.resize(static_cast<size_t>(each.bytes));
        for (uint8_t& byte : join.payload) byte = static_cast<uint8_t>(std::rand());
        const size_t linesBefore = told_.lines.size();
        const int64_t refused = man_.GetStatistics().joinsRefused;
        for (int32_t copy = 0; copy < 2; ++copy) {
            SendRaw(*joiner, join);
            man_.Poll();
            const std::vector<NetDatagram> answers = Take(*joiner);
            ASSERT_EQ(answers.size(), 1u) << "no challenge: nothing else of the join is read";
            const NetDatagram& refusal = answers[0];
            EXPECT_EQ(refusal.type, kNetOtherVersion);
            EXPECT_EQ(refusal.parameter, NetDatagram::kVersion) << "the host's version";
            EXPECT_EQ(refusal.sequence, each.version) << "the join's version";
            EXPECT_EQ(refusal.payload, Ticket(join));
            EXPECT_LE(refusal.GetLength(), join.GetLength());
        }
        EXPECT_EQ(man_.GetStatistics().joinsRefused, refused + 2);
        const std::string versions = std::to_string(each.version) + " (";
        const std::string own = std::to_string(NetDatagram::kVersion) + ")\n";
        ASSERT_EQ(told_.lines.size(), linesBefore + 1) << "told once an interval";
        EXPECT_EQ(told_.lines.back(), "Refused a join of network version " + versions + "ours: " + own);
        const std::string logged = "Refused a join from 127.0.0.1:" + std::to_string(port - 1) + " of network version " +
                                   versions + "this host runs " + own;
        EXPECT_EQ(std::count_if(RecentReports().begin(), RecentReports().end(),
                                [&](const ReportRecord& record) { return record.text == logged; }),
                  1);
        EXPECT_EQ(man_.GetTransport().GetPlayerCount(), 1);
        now_ += JoinGate::kRefusalSummaryMs;
    }
    // A joiner of this version is challenged as ever.
    SendRaw(*peer_, Join());
    man_.Poll();
    EXPECT_EQ(OfType(Take(*peer_), kNetChallenge).size(), 1u);
}

// A host of another network version ends the join at once, and the joiner names both versions:
// a newer or older host's refusal, or the challenge of a host from before the version refusal
// (which carries its version, 0). A refusal without the join's ticket, one for a join of another
// version, or one of another game that names this machine's own, is no answer to this join and is
// dropped.
TEST_F(NetManTest, AHostOfAnotherVersionEndsTheJoinAtOnceNamingBothVersions) {
    struct Case {
        const char* what;
        int32_t type;
        int32_t hostVersion;
        int32_t joinVersion;
        bool ticket;
        std::string why;
    };
    const std::string kThis = "; this machine runs " + std::to_string(NetDatagram::kVersion) + ")\n";
    const int32_t kNewer = NetDatagram::kVersion + 1;
    const Case cases[] = {
        {"a newer host's refusal", kNetOtherVersion, kNewer, NetDatagram::kVersion, true,
         "the host runs a newer game (network version " + std::to_string(kNewer) + kThis},
        {"an older host's refusal", kNetOtherVersion, NetDatagram::kVersion - 1, NetDatagram::kVersion, true,
         "the host runs an older game (network version " + std::to_string(NetDatagram::kVersion - 1) + kThis},
        {"the challenge of a host from before versions", kNetChallenge, 0, 0, true,
         "the host runs an older game (network version 0" + kThis},
        {"a refusal without the join's ticket", kNetOtherVersion, kNewer, NetDatagram::kVersion, false, ""},
        {"a refusal for a join of another version", kNetOtherVersion, kNewer, NetDatagram::kVersion + 2, true, ""},
        {"a refusal of another game naming this machine's", kNetOtherGame, NetDatagram::kVersion, 0, true, ""},
    };
    auto host = Socket(kHostPort);
    const NetSecret::Salt salt = NetSecret::MakeSalt();
    const std::vector<uint8_t> challenge =
        NetSecret::MakeChallenge(NetSecret::MakeKey(), NetSecret::Stretch("secret", salt), salt, At(kJoinerPort), 0).Write();
    std::vector<uint8_t> ownGame(GameIdentity::kBytes);
    GameIdentity::OfThisMachine().Write(ownGame.data());
    const auto records = [&](int32_t type) {
        return type == kNetChallenge ? challenge : type == kNetOtherGame ? ownGame : std::vector<uint8_t>{};
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        man_.Reset();
        log_.events.clear();
        man_.SetPassword("secret");
        ASSERT_TRUE(man_.OpenJoin("127.0.0.1:18984", kJoinerPort));
        const std::vector<uint8_t> ticket = TicketAt(*host);
        NetDatagram reply = Reply(each.ticket ? ticket : std::vector<uint8_t>(NetDatagram::kTicketBytes, 0), each.type,
                                  each.joinVersion, records(each.type));
        reply.parameter = each.hostVersion;
        const int64_t refused = man_.GetStatistics().refused;
        SendRaw(*host, reply, kJoinerPort);
        man_.Poll();
        man_.RepeatJoin();
        const std::vector<NetDatagram> asked = OfType(Take(*host), kNetJoin);
        if (each.why.empty()) {
            EXPECT_EQ(man_.GetStatistics().refused, refused + 1) << "dropped and counted";
            EXPECT_FALSE(man_.HasStopped()) << man_.GetStopMessage();
            EXPECT_FALSE(asked.empty()) << "the join goes on";
            EXPECT_EQ(log_.Count(kNetEventOtherVersion), 0);
            EXPECT_EQ(log_.Count(kNetEventOtherGame), 0);
            continue;
        }
        EXPECT_EQ(man_.GetStopMessage(), each.why);
        EXPECT_EQ(log_.Count(kNetEventOtherVersion), 1);
        EXPECT_EQ(man_.GetJoinTimeLeft(), 0) << "the join is over";
        EXPECT_TRUE(asked.empty()) << "nothing more is asked, nor answered";
        EXPECT_FALSE(man_.GetTransport().HoldsPassword());
    }
}

// A session is one game: a join of this version from a machine whose build's rules, maths or data differ
// from the host's is refused at once, before any key work, with the host's game and no more bytes
// than the join brought; the joiner is told what differs, each side named by its digest's first
// bytes, the host's player which part differs in the words the lobby gives the joiner, its log
// the digests the join claims (anyone can write them), and no seat is given. The same game joins.
TEST_F(NetManTest, AJoinOfAnotherGameIsRefusedAtOnceAndBothMachinesNameWhatDiffers) {
    const auto make = [](uint8_t rules, uint8_t data, uint8_t maths = 0x55) {
        GameIdentity game;
        game.rules.fill(rules);
        game.data.fill(data);
        game.maths.fill(maths);
        return game;
    };
    const GameIdentity hosts = make(0x11, 0x22);
    GameIdentity lateByte = hosts;
    lateByte.rules.back() ^= 1;
    struct Case {
        const char* what;
        GameIdentity joiners;
        // What the joiner is told; empty: the join is seated.
        std::string joinerTold;
        // What differs, which the host's player reads, in the lobby's words.
        std::string words;
        // The digests the join claims, in the host's log.
        std::string claimed;
    };
    const std::string build = "another build of the game";
    const std::string data = "other data files";
    const std::string maths = "other maths (processor or library)";
    const Case cases[] = {
        {"another build", make(0x33, 0x22), "the host plays another game: its build 11111111 (this machine's: 33333333)\n",
         build, "build 33333333 (this host's: 11111111)"},
        {"other data", make(0x11, 0x44), "the host plays another game: its data 22222222 (this machine's: 44444444)\n",
         data, "data 44444444 (this host's: 22222222)"},
        {"both", make(0x33, 0x44),
         "the host plays another game: its build 11111111 (this machine's: 33333333) and data 22222222 (this machine's: 44444444)\n",
         build, "build 33333333 (this host's: 11111111) and data 44444444 (this host's: 22222222)"},
        {"other maths", make(0x11, 0x22, 0x66), "the host plays another game: its maths 55555555 (this machine's: 66666666)\n",
         maths, "maths 66666666 (this host's: 55555555)"},
        {"maths and data", make(0x11, 0x44, 0x66),
         "the host plays another game: its maths 55555555 (this machine's: 66666666) and data 22222222 (this machine's: "
         "44444444)\n",
         maths, "maths 66666666 (this host's: 55555555) and data 44444444 (this host's: 22222222)"},
        {"all three", make(0x33, 0x44, 0x66),
         "the host plays another game: its build 11111111 (this machine's: 33333333) and maths 55555555 (this machine's: "
         "66666666) and data 22222222 (this machine's: 44444444)\n",
         build, "build 33333333 (this host's: 11111111) and maths 66666666 (this host's: 55555555) and data 44444444 (this host's: 22222222)"},
        {"a build that differs past the bytes named", lateByte,
         "the host plays another game: its build 11111111 (this machine's: 11111111)\n", build,
         "build 11111111 (this host's: 11111111)"},
        {"the same game", hosts, "", "", ""},
    };
    man_.AddListener(&told_);
    man_.SetGameIdentity(hosts);
    man_.SetPassword("pw");
    ASSERT_TRUE(man_.OpenHost(kHostPort));
    man_.GetTransport().GetNewGameRecord().humanCount = 3;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // The host reads the version and the game, nothing else: the one reply is the refusal.
        NetDatagram join = Join();
        each.joiners.Write(join.payload.data() + NetDatagram::kIdentityOffset);
        SendRaw(*peer_, join);
        man_.Poll();
        const std::vector<NetDatagram> replies = Take(*peer_);
        ASSERT_EQ(replies.size(), 1u);
        if (each.joinerTold.empty()) {
            EXPECT_EQ(replies[0].type, kNetChallenge);
        } else {
            EXPECT_EQ(replies[0].type, kNetOtherGame);
            EXPECT_EQ(GameIdentity::Read(replies[0].payload.data() + NetDatagram::kTicketBytes), hosts) << "the host's game";
            EXPECT_LE(replies[0].GetLength(), join.GetLength());
        }
        now_ += JoinGate::kRefusalSummaryMs;

        const size_t linesBefore = told_.lines.size();
        EventLog heard;
        NetMan joiner([this] { return network_.MakeSocket(); });
        joiner.SetClock([this] { return now_; });
        joiner.AddListener(&heard);
        joiner.SetGameIdentity(each.joiners);
        joiner.SetPassword("pw");
        ASSERT_TRUE(joiner.OpenJoin("127.0.0.1:18984", 0));
        const uint16_t joinerPort = joiner.GetTransport().GetPort();
        for (int32_t pass = 0; pass < 4 && !joiner.IsJoined() && !joiner.HasStopped(); ++pass) {
            man_.Poll();
            joiner.Poll();
            joiner.RepeatJoin();
        }
        if (each.joinerTold.empty()) {
            EXPECT_TRUE(joiner.IsJoined()) << joiner.GetStopMessage();
            EXPECT_EQ(man_.GetTransport().GetPlayerCount(), 2);
            EXPECT_EQ(told_.lines.size(), linesBefore);
        } else {
            EXPECT_EQ(joiner.GetStopMessage(), each.joinerTold);
            EXPECT_EQ(heard.Count(kNetEventOtherGame), 1);
            EXPECT_EQ(joiner.GetJoinTimeLeft(), 0) << "the join is over";
            EXPECT_FALSE(joiner.IsJoined());
            EXPECT_EQ(man_.GetTransport().GetPlayerCount(), 1) << "no seat";
            ASSERT_EQ(told_.lines.size(), linesBefore + 1);
            EXPECT_EQ(told_.lines.back(), "Refused a join: " + each.words + "\n");
            // The words the joiner's lobby says of the host: one source for both.
            std::string lobby = each.joiners.SayOther(hosts);
            lobby[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lobby[0])));
            EXPECT_NE(lobby.find(each.words), std::string::npos) << lobby;
            // The log names the address the join came from and what it claims.
            const std::string logged = "Refused a join from 127.0.0.1:" + std::to_string(joinerPort) +
                                       " of another game: " + each.words + "; the join claims its " + each.claimed +
                                       "\n";
            EXPECT_TRUE(std::any_of(RecentReports().begin(), RecentReports().end(),
                                    [&](const ReportRecord& record) { return record.text == logged; }))
                << logged;
        }
        joiner.Leave();
        now_ += JoinGate::kRefusalSummaryMs;
    }
}

// A flood of joins of another game or version costs the host its reply and no more than its
// cheapest answer to a join (the cookie alone): only the first of an interval is written up, and
// no text is made for the rest (a clock the test moves). The host's player hears which part of
// the game differs, one line an interval whatever the joins claim.
TEST_F(NetManTest, AFloodOfJoinsOfAnotherGameWritesNoTextPastTheLimit) {
    man_.AddListener(&told_);
    ASSERT_TRUE(man_.OpenHost(kHostPort));
    man_.GetTransport().GetNewGameRecord().humanCount = 3;
    constexpr int32_t kFlood = 64;
    // The allocations of one pass over the joins waiting, and the replies they had.
    const auto pass = [this](const std::vector<NetDatagram>& joins) {
        for (const NetDatagram& join : joins) SendRaw(*peer_, join);
        const int64_t before = CountAllocations();
        man_.Poll();
        const int64_t spent = CountAllocations() - before;
        return std::pair{spent, Take(*peer_)};
    };
    // The challenges of this second spent, the host answers a join with its cookie alone.
    pass(std::vector<NetDatagram>(JoinGate::kUntiedChallengesPerSecond, Join()));
    const auto [cheapest, cookies] = pass(std::vector<NetDatagram>(kFlood, Join()));
    ASSERT_EQ(OfType(cookies, kNetCookie).size(), static_cast<size_t>(kFlood));

    NetDatagram otherGame = Join();
    GameIdentity claimed = GameIdentity::OfThisMachine();
    claimed.rules.fill(0x5a);
    claimed.Write(otherGame.payload.data() + NetDatagram::kIdentityOffset);
    NetDatagram otherVersion = Join();
    otherVersion.parameter = NetDatagram::kVersion + 1;
    NetDatagram otherMaths = Join();
    GameIdentity maths = GameIdentity::OfThisMachine();
    maths.maths.fill(0x5a);
    maths.Write(otherMaths.payload.data() + NetDatagram::kIdentityOffset);
    pass({otherGame});
    ASSERT_EQ(told_.lines, std::vector<std::string>{"Refused a join: another build of the game\n"});
    std::vector<NetDatagram> flood;
    for (int32_t i = 0; i < kFlood; ++i) flood.push_back(i % 3 == 0 ? otherGame : i % 3 == 1 ? otherMaths : otherVersion);
    const auto [spent, refusals] = pass(flood);
    EXPECT_EQ(OfType(refusals, kNetOtherGame).size() + OfType(refusals, kNetOtherVersion).size(),
              static_cast<size_t>(kFlood));
    EXPECT_LE(spent, cheapest) << "text made for refusals nobody is told of";
    EXPECT_EQ(told_.lines.size(), 1u);
    EXPECT_EQ(man_.GetStatistics().joinsRefused, kFlood + 1);

    // The next interval tells one again, and the log names the address the join came from.
    now_ += JoinGate::kRefusalSummaryMs;
    pass({otherVersion, otherGame});
    ASSERT_EQ(told_.lines.size(), 2u);
    EXPECT_EQ(told_.lines.back(), "Refused a join of network version " + std::to_string(NetDatagram::kVersion + 1) +
                                      " (ours: " + std::to_string(NetDatagram::kVersion) + ")\n");
    const auto loggedOtherGame = [] {
        return std::count_if(RecentReports().begin(), RecentReports().end(), [](const ReportRecord& record) {
            return record.text.starts_with("Refused a join from 127.0.0.1:5001 of another game: ");
        });
    };
    EXPECT_EQ(loggedOtherGame(), 1);
    // And the one after names the maths, told as the joiner is told of them.
    now_ += JoinGate::kRefusalSummaryMs;
    pass({otherMaths, otherGame});
    ASSERT_EQ(told_.lines.size(), 3u);
    EXPECT_EQ(told_.lines.back(), "Refused a join: other maths (processor or library)\n");
    EXPECT_EQ(loggedOtherGame(), 2);
}

// A host that gives up before its game starts closes the session: its seated joiner is told the
// game did not start, at once, rather than take the host for silent.
TEST_F(NetManTest, AHostGivingUpBeforeTheStartClosesItsSessionAndItsJoinerSaysSo) {
    man_.SetPassword("pw");
    ASSERT_TRUE(man_.OpenHost(kHostPort));
    man_.GetTransport().GetNewGameRecord().humanCount = 3;
    EventLog heard;
    NetMan joiner([this] { return network_.MakeSocket(); });
    joiner.SetClock([this] { return now_; });
    joiner.AddListener(&heard);
    joiner.SetPassword("pw");
    ASSERT_TRUE(joiner.OpenJoin("127.0.0.1:18984", 0));
    for (int32_t pass = 0; pass < 4 && !joiner.IsJoined(); ++pass) {
        man_.Poll();
        joiner.Poll();
        joiner.RepeatJoin();
    }
    ASSERT_TRUE(joiner.IsJoined()) << joiner.GetStopMessage();

    man_.Leave();
    joiner.Poll();
    EXPECT_EQ(heard.Count(kNetEventHostClosed), 1);
    EXPECT_EQ(joiner.GetStopMessage(), "The host closed the session before the game started.\n");
    joiner.Leave();
}

// One program on two machines whose maths libraries differ in one bit of one function's results
// (another processor or C library) would play two games: the join is refused, both machines
// naming the maths (the host's player in the words the lobby gives the joiner), for whichever
// function the model calls rounds otherwise. The functions are the ones the model's objects call
// (the maths-fingerprint test holds that list to them), written here rather than read from the
// fingerprint: a function the fingerprint left out would round otherwise unseen.
TEST_F(NetManTest, AMachineWhoseMathsRoundOneFunctionOtherwiseIsRefusedAtTheJoin) {
    const GameIdentity own = GameIdentity::OfThisMachine();
    man_.AddListener(&told_);
    man_.SetPassword("pw");
    ASSERT_TRUE(man_.OpenHost(kHostPort));
    man_.GetTransport().GetNewGameRecord().humanCount = 3;
    const std::string_view modelCalls[] = {"sin",       "cos",   "sincos", "atan2", "sqrt",
                                           "nextafter", "floor", "trunc",  "fabs",  "fmod"};
    for (const std::string_view function : modelCalls) {
        SCOPED_TRACE(std::string(function));
        GameIdentity other = own;
        other.maths = MathsFingerprint::WithOneRoundedOtherwise(function);
        ASSERT_NE(other.maths, own.maths) << "one bit of one result changes the fingerprint";
        now_ += JoinGate::kRefusalSummaryMs;
        const size_t linesBefore = told_.lines.size();
        NetMan joiner([this] { return network_.MakeSocket(); });
        joiner.SetClock([this] { return now_; });
        joiner.SetGameIdentity(other);
        joiner.SetPassword("pw");
        ASSERT_TRUE(joiner.OpenJoin("127.0.0.1:18984", 0));
        for (int32_t pass = 0; pass < 4 && !joiner.IsJoined() && !joiner.HasStopped(); ++pass) {
            man_.Poll();
            joiner.Poll();
            joiner.RepeatJoin();
        }
        EXPECT_FALSE(joiner.IsJoined());
        EXPECT_EQ(man_.GetTransport().GetPlayerCount(), 1) << "no seat";
        const std::string theirs = GameIdentity::Prefix(other.maths);
        const std::string ours = GameIdentity::Prefix(own.maths);
        EXPECT_EQ(joiner.GetStopMessage(),
                  "the host plays another game: its maths " + ours + " (this machine's: " + theirs + ")\n");
        ASSERT_EQ(told_.lines.size(), linesBefore + 1);
        EXPECT_EQ(told_.lines.back(), "Refused a join: other maths (processor or library)\n");
        joiner.Leave();
    }
}

// A fake host sees the joiner's ticket, so its waits are believed; yet a join answers one
// challenge, waits included: a host that answers every answer with a wait and a new challenge
// learns one guess of the password, and the join gives up at its stated patience. A host that
// never answers is given up sooner.
TEST_F(NetManTest, AHostThatKeepsAJoinWaitingLearnsOneGuessAndTheJoinEndsAtItsPatience) {
    struct Case {
        const char* what;
        bool waits;
        int64_t patience;
        const char* why;
    };
    const Case cases[] = {
        {"a host that never answers", false, NetJoin::kPatienceMs, "the host gave no seat within 20 s\n"},
        {"a wait and a new challenge after every answer", true, NetJoin::kMaxPatienceMs,
         "the host made this join wait and gave no seat within 90 s\n"},
    };
    auto host = Socket(kHostPort);
    const NetAddress joiner = At(kJoinerPort);
    const NetSecret::Salt salt = NetSecret::MakeSalt();
    const NetSecret::Key stretched = NetSecret::Stretch("guess", salt);
    constexpr int64_t kStep = 250;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        man_.Reset();
        log_.events.clear();
        man_.SetPassword("secret");
        const int64_t start = now_;
        ASSERT_TRUE(man_.OpenJoin("127.0.0.1:18984", kJoinerPort));
        std::set<std::string> answers;
        int32_t waits = 0;
        while (!man_.HasStopped() && now_ - start <= 2 * NetJoin::kMaxPatienceMs) {
            for (const NetDatagram& join : OfType(Take(*host), kNetJoin)) {
                if (!each.waits) continue;
                // A challenge no other join got, once the last wait is over: each answer to one
                // would test another guess. Then the next wait.
                SendRaw(*host, Reply(Ticket(join), kNetChallenge, 0,
                                     NetSecret::MakeChallenge(NetSecret::MakeKey(), stretched, salt, joiner, 0).Write()),
                        kJoinerPort);
                const std::string answer(join.payload.begin() + NetDatagram::kTicketBytes,
                                         join.payload.begin() + NetDatagram::kIdentityOffset);
                if (answer == std::string(answer.size(), '\0')) continue;
                answers.insert(answer);
                SendRaw(*host, Refusal(join, 1), kJoinerPort);
                ++waits;
            }
            man_.Poll();
            man_.RepeatJoin();
            now_ += kStep;
        }
        ASSERT_TRUE(man_.HasStopped());
        EXPECT_EQ(man_.GetStopMessage(), each.why);
        EXPECT_EQ(log_.Count(kNetEventJoinGivenUp), 1);
        EXPECT_GE(now_ - start, each.patience);
        EXPECT_LE(now_ - start, each.patience + 2 * kStep);
        EXPECT_EQ(man_.GetJoinTimeLeft(), 0);
        if (each.waits) {
            EXPECT_EQ(answers.size(), 1u) << "one guess a join";
            EXPECT_GT(waits, 20) << "the host kept the join waiting";
        }
        // Given up is given up: nothing more goes out.
        man_.RepeatJoin();
        EXPECT_TRUE(OfType(Take(*host), kNetJoin).empty());
    }
}

// A host that cannot answer from the address the join asked at (its system picks another) is
// not heard, but the join that gives up says where the answers came from. A reply from there
// without the join's ticket is a stranger's, and names nothing.
TEST_F(NetManTest, AJoinAnsweredFromAnotherAddressOfTheHostSaysWhichWhenItGivesUp) {
    struct Case {
        const char* what;
        bool ticket;
        const char* why;
    };
    const Case cases[] = {
        {"the host's challenge from 127.0.0.1", true,
         "the host answered from 127.0.0.1:18984, not from 127.0.0.2:18984 where this join asked: no seat within 20 s\n"},
        {"a stranger's reply from 127.0.0.1", false, "the host gave no seat within 20 s\n"},
    };
    network_.AddAddress(0x7F000002);
    auto host = Socket(kHostPort);
    const NetSecret::Salt salt = NetSecret::MakeSalt();
    const NetSecret::Key stretched = NetSecret::Stretch("pw", salt);
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        man_.Reset();
        man_.SetPassword("pw");
        const int64_t start = now_;
        ASSERT_TRUE(man_.OpenJoin("127.0.0.2:18984", kJoinerPort));
        while (!man_.HasStopped() && now_ - start <= 2 * NetJoin::kPatienceMs) {
            for (const NetDatagram& join : OfType(Take(*host), kNetJoin)) {
                const std::vector<uint8_t> ticket =
                    each.ticket ? Ticket(join) : std::vector<uint8_t>(NetDatagram::kTicketBytes, 9);
                SendRaw(*host, Reply(ticket, kNetChallenge, 0,
                                     NetSecret::MakeChallenge(NetSecret::MakeKey(), stretched, salt, At(kJoinerPort), 0).Write()),
                        kJoinerPort);
            }
            man_.Poll();
            man_.RepeatJoin();
            now_ += 250;
        }
        ASSERT_TRUE(man_.HasStopped());
        EXPECT_EQ(man_.GetStopMessage(), each.why);
        EXPECT_EQ(man_.GetJoinAnsweredFrom().IsSet(), each.ticket);
    }
}

// The host that checks no more wrong answers this minute tells a joiner with the right password
// to wait, with the seconds: not that its password is wrong. The joiner asks nothing meanwhile,
// asks again when the wait is over (by then the host's cookie has expired: it answers the new
// challenge) and is seated. The host's player sees the joins it makes wait on the refusals' line.
TEST_F(NetManTest, AJoinerBehindTheCeilingWaitsAndIsSeatedOnceTheWaitIsOver) {
    RefusalLines told;
    NetMan host([this] { return std::make_unique<TappedSocket>(network_.MakeSocket(), elsewhere_); });
    host.SetClock([this] { return now_; });
    host.AddListener(&told);
    host.SetPassword("right");
    ASSERT_TRUE(host.OpenHost(kHostPort));
    host.GetTransport().GetNewGameRecord().humanCount = 2;
    // A stranger's wrong answers from other addresses fill the ceiling.
    for (uint32_t i = 0; i < static_cast<uint32_t>(JoinGate::kSessionWrongAnswers); ++i) {
        ASSERT_NO_FATAL_FAILURE(AnswerWrongly(host, NetAddress{0x0A000000u + i, 7000}));
    }
    ASSERT_EQ(host.GetStatistics().wrongAnswers, JoinGate::kSessionWrongAnswers);
    ASSERT_FALSE(told.lines.empty());
    EXPECT_EQ(told.lines.back(), "Wrong password from 10.0.0.11 (12/12 a minute)\n");

    man_.SetPassword("right");
    ASSERT_TRUE(man_.OpenJoin("127.0.0.1:18984", kJoinerPort));
    const auto turn = [&] {
        host.Poll();
        man_.Poll();
        man_.RepeatJoin();
    };
    for (int pass = 0; pass < 4; ++pass) turn();
    EXPECT_EQ(log_.Count(kNetEventWrongPassword), 0) << "the password was never checked";
    ASSERT_EQ(log_.Count(kNetEventJoinWaits), 1);
    EXPECT_EQ(man_.GetJoinWait(), JoinGate::kSessionWrongAnswersMs);
    EXPECT_FALSE(man_.IsJoined());
    // Nothing is asked while the wait lasts; the host's line counts the join within a second.
    const int64_t received = host.GetStatistics().received;
    now_ += JoinGate::kWaitingToldMs;
    turn();
    EXPECT_EQ(told.lines.back(), "12/12 wrong passwords a minute; 1 join waits\n");
    now_ += JoinGate::kSessionWrongAnswersMs - JoinGate::kWaitingToldMs - 1;
    for (int pass = 0; pass < 4; ++pass) turn();
    EXPECT_EQ(host.GetStatistics().received, received);
    EXPECT_EQ(man_.GetJoinWait(), 1);
    now_ += 1;
    for (int pass = 0; pass < 6 && !man_.IsJoined(); ++pass) turn();
    EXPECT_TRUE(man_.IsJoined());
    EXPECT_EQ(host.GetTransport().GetPlayerCount(), 2);
    EXPECT_EQ(log_.Count(kNetEventWrongPassword), 0);
    EXPECT_EQ(told.lines.back(), "Wrong password from 10.0.0.11 (0/12 a minute)\n")
        << "no join waits any more, and the minute's count is today's";
    host.Reset();
}

// A stranger of 20 addresses answers the host's challenge with random bytes at every moment the
// host allows each: the checks the minute frees go out in turn, and an honest join (whose
// address has given no wrong answer) takes the next one, within its patience, while the host
// checks no more than its ceiling in any minute.
TEST_F(NetManTest, AStrangerWhoKeepsOnCannotHoldTheCeilingAgainstAnHonestJoin) {
    NetMan host([this] { return std::make_unique<TappedSocket>(network_.MakeSocket(), elsewhere_); });
    host.SetClock([this] { return now_; });
    host.SetPassword("right");
    ASSERT_TRUE(host.OpenHost(kHostPort));
    host.GetTransport().GetNewGameRecord().humanCount = 2;
    struct Address {
        NetAddress at;
        std::vector<uint8_t> cookie;
        int64_t cookieAt = 0;
        // When the host lets it answer again.
        int64_t allowed = 0;
    };
    std::vector<Address> stranger;
    for (uint32_t i = 0; i < 20; ++i) {
        stranger.emplace_back();
        stranger.back().at = NetAddress{0x0A000000u + i, 7000};
    }
    constexpr int64_t kStep = 100;
    constexpr int64_t kHonestAfter = 15000;
    constexpr int64_t kRun = 4 * JoinGate::kSessionWrongAnswersMs;
    const int64_t start = now_;
    size_t read = 0;
    std::vector<int64_t> checked;
    std::optional<int64_t> seated;
    while (now_ - start < kRun) {
        for (Address& each : stranger) {
            // A challenge for a fresh cookie now and then, and random bytes after it whenever allowed.
            if (each.cookie.empty() || now_ - each.cookieAt >= NetSecret::kEpochMs) {
                Forge(each.at, Join());
            } else if (now_ >= each.allowed) {
                NetDatagram answer = Join();
                std::copy(each.cookie.begin(), each.cookie.end(), answer.payload.begin() + NetDatagram::kTicketBytes);
                for (auto byte = answer.payload.begin() + NetDatagram::kTicketBytes + NetSecret::kCookieBytes;
                     byte != answer.payload.begin() + NetDatagram::kIdentityOffset; ++byte) {
                    *byte = static_cast<uint8_t>(std::rand());
                }
                Forge(each.at, answer);
            }
        }
        const int64_t wrong = host.GetStatistics().wrongAnswers;
        host.Poll();
        for (int64_t i = wrong; i < host.GetStatistics().wrongAnswers; ++i) checked.push_back(now_);
        for (; read < elsewhere_.size(); ++read) {
            const auto& [to, bytes] = elsewhere_[read];
            NetDatagram reply;
            std::string why;
            ASSERT_TRUE(NetDatagram::Decode(bytes.data(), static_cast<int32_t>(bytes.size()), reply, why)) << why;
            ASSERT_LT(to.ipv4 - 0x0A000000u, stranger.size());
            Address& each = stranger[to.ipv4 - 0x0A000000u];
            if (reply.type == kNetChallenge) {
                each.cookie.assign(Records(reply), Records(reply) + NetSecret::kCookieBytes);
                each.cookieAt = now_;
            } else if (reply.type == kNetWrongPassword) {
                each.allowed = now_ + int64_t{reply.sequence} * 1000;
            }
        }
        if (now_ - start == kHonestAfter) {
            man_.SetPassword("right");
            ASSERT_TRUE(man_.OpenJoin("127.0.0.1:18984", kJoinerPort));
        }
        if (now_ - start >= kHonestAfter) {
            man_.Poll();
            man_.RepeatJoin();
            ASSERT_FALSE(man_.HasStopped()) << man_.GetStopMessage();
            if (man_.IsJoined() && !seated) seated = now_;
        }
        now_ += kStep;
    }
    ASSERT_TRUE(seated) << "the honest join is seated";
    EXPECT_LT(*seated - start - kHonestAfter, NetJoin::kMaxPatienceMs);
    EXPECT_EQ(host.GetTransport().GetPlayerCount(), 2);
    ASSERT_GE(checked.size(), 3u * JoinGate::kSessionWrongAnswers) << "the stranger went on all along";
    for (size_t first = 0; first < checked.size(); ++first) {
        const auto inMinute = std::count_if(checked.begin() + static_cast<std::ptrdiff_t>(first), checked.end(),
                                            [&](int64_t at) { return at - checked[first] < JoinGate::kSessionWrongAnswersMs; });
        ASSERT_LE(inMinute, JoinGate::kSessionWrongAnswers) << "the minute from " << checked[first] - start << " ms";
    }
    host.Reset();
}

// A stranger's wrong answers fill the minute; then one address that never answered wrongly
// takes the queue from 240 ports and asks again from all but the 12 whose turns come first,
// which it lets lapse and then asks again from, at the back. An address holds one place however
// many ports it uses, and turns go in the order the places came: the stranger's turn comes
// first, and an honest join that came after it takes the next within its patience. The host's
// line counts the places waiting and the answers it checked.
TEST_F(NetManTest, OneAddressHoldsOnePlaceInTheQueueHoweverManyPortsItUses) {
    RefusalLines told;
    NetMan host([this] { return std::make_unique<TappedSocket>(network_.MakeSocket(), elsewhere_); });
    host.SetClock([this] { return now_; });
    host.AddListener(&told);
    host.SetPassword("right");
    ASSERT_TRUE(host.OpenHost(kHostPort));
    host.GetTransport().GetNewGameRecord().humanCount = 2;
    // Three wrong answers from each of four addresses, a second apart: the turns they free come a
    // second apart too.
    for (uint32_t i = 0; i < static_cast<uint32_t>(JoinGate::kSessionWrongAnswers); ++i) {
        ASSERT_NO_FATAL_FAILURE(AnswerWrongly(host, NetAddress{0x0A000000u + i / 3, static_cast<uint16_t>(7000 + i)}));
        now_ += 1000;
    }
    ASSERT_EQ(host.GetStatistics().wrongAnswers, JoinGate::kSessionWrongAnswers);

    constexpr uint32_t kClean = 0x0B000001u;
    constexpr size_t kPorts = 240;
    constexpr size_t kFront = JoinGate::kSessionWrongAnswers;
    struct Port {
        NetAddress at;
        std::vector<uint8_t> cookie;
        // When the host said its turn comes.
        int64_t due = 0;
    };
    std::vector<Port> ports(kPorts);
    for (size_t i = 0; i < kPorts; ++i) ports[i].at = NetAddress{kClean, static_cast<uint16_t>(20000 + i)};
    const auto portOf = [&](const NetAddress& to) -> Port* {
        return to.ipv4 == kClean && to.port >= 20000 && to.port < 20000 + kPorts ? &ports[to.port - 20000u] : nullptr;
    };
    // A new guess of random bytes after the port's cookie.
    const auto ask = [&](const Port& port) {
        NetDatagram answer = Join();
        std::copy(port.cookie.begin(), port.cookie.end(), answer.payload.begin() + NetDatagram::kTicketBytes);
        for (auto byte = answer.payload.begin() + NetDatagram::kTicketBytes + NetSecret::kCookieBytes;
             byte != answer.payload.begin() + NetDatagram::kIdentityOffset; ++byte) {
            *byte = static_cast<uint8_t>(std::rand());
        }
        Forge(port.at, answer);
    };
    size_t read = elsewhere_.size();
    // What the host told the stranger: its cookies and challenges, and its waits. An answer
    // needs only the port's cookie, which the cookie reply carries as the challenge does: the
    // challenges an address's echoes earn are few, the cookies are not.
    const auto hear = [&] {
        for (; read < elsewhere_.size(); ++read) {
            const auto& [to, bytes] = elsewhere_[read];
            Port* port = portOf(to);
            NetDatagram reply;
            std::string why;
            if (port == nullptr || !NetDatagram::Decode(bytes.data(), static_cast<int32_t>(bytes.size()), reply, why)) continue;
            if (reply.type == kNetCookie || reply.type == kNetChallenge) {
                port->cookie.assign(Records(reply), Records(reply) + NetSecret::kCookieBytes);
            } else if (reply.type == kNetWrongPassword) {
                port->due = now_ + int64_t{reply.sequence} * 1000;
            }
        }
    };
    for (const Port& port : ports) Forge(port.at, Join());
    for (int pass = 0; pass < 3; ++pass) {
        host.Poll();
        hear();
    }
    ASSERT_TRUE(std::all_of(ports.begin(), ports.end(), [](const Port& port) { return !port.cookie.empty(); }));
    for (const Port& port : ports) ask(port);
    host.Poll();
    hear();
    // The stranger's idea of the queue: its ports in the order they took their places.
    std::vector<size_t> queue(kPorts);
    for (size_t i = 0; i < kPorts; ++i) queue[i] = i;

    constexpr int64_t kStep = 100;
    const int64_t honestAt = now_ + 2000;
    // When the host checked the stranger's answers after the minute's first 12.
    std::vector<int64_t> checked;
    std::optional<int64_t> seated;
    std::string heldLine;
    for (int64_t step = 0; !seated && now_ < honestAt + NetJoin::kMaxPatienceMs + 2000; ++step, now_ += kStep) {
        // A front place whose turn lapsed asks again, from the back; every place behind the
        // front asks again once a second.
        for (size_t at = 0; at < kFront; ++at) {
            if (ports[queue[at]].due + JoinGate::kTurnKeptMs > now_) continue;
            ask(ports[queue[at]]);
            std::rotate(queue.begin() + static_cast<std::ptrdiff_t>(at), queue.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                        queue.end());
        }
        for (size_t at = kFront; at < kPorts; ++at) {
            if (static_cast<int64_t>(at) % 10 == step % 10) ask(ports[queue[at]]);
        }
        const int64_t wrong = host.GetStatistics().wrongAnswers;
        host.Poll();
        for (int64_t i = wrong; i < host.GetStatistics().wrongAnswers; ++i) checked.push_back(now_);
        hear();
        if (now_ == honestAt) {
            man_.SetPassword("right");
            ASSERT_TRUE(man_.OpenJoin("127.0.0.1:18984", kJoinerPort));
        }
        if (now_ >= honestAt) {
            man_.Poll();
            man_.RepeatJoin();
            if (man_.IsJoined()) seated = now_;
        }
        if (now_ == honestAt + 3000) heldLine = told.lines.empty() ? "" : told.lines.back();
    }
    EXPECT_EQ(heldLine, "12/12 wrong passwords a minute; 2 joins wait\n");
    ASSERT_TRUE(seated) << "the honest join is seated within its patience";
    EXPECT_EQ(host.GetTransport().GetPlayerCount(), 2);
    // The stranger's place came first: its turn came first, and it took it.
    ASSERT_FALSE(checked.empty());
    EXPECT_LT(checked[0], *seated);
    host.Reset();
}

// A turn that comes and is not taken counts against its address as a wrong answer does: an
// address that has spent its free wrong answers and lets its turn lapse waits a second when it
// asks again, as after one more wrong answer, where one that comes for its turn has its answer
// checked. A time that lapses while others held the checks was no turn and counts for nothing.
// The minute counts only the answers checked, and the host's line says so.
TEST_F(NetManTest, ATurnNotTakenCountsAgainstItsAddressAsAWrongAnswerDoes) {
    struct Case {
        const char* what;
        int64_t late;  // after its turn came
        int32_t seconds;
        int64_t checked;
        const char* line;
        // Addresses without a wrong answer asking after it was told its wait.
        uint32_t cleanAfter = 0;
    };
    const Case cases[] = {
        {"it comes for its turn", 0, 0, JoinGate::kSessionWrongAnswers + 1,
         "Wrong password from 10.0.0.255 (1/12 a minute)\n"},
        {"its turn lapses", JoinGate::kTurnKeptMs, 1, JoinGate::kSessionWrongAnswers,
         "0/12 wrong passwords a minute; 1 join waits\n"},
        // Addresses without a wrong answer came after it and went before it: when its time came,
        // the minute's checks were theirs, so the turn that lapsed was never its own.
        {"its time lapses behind later addresses without a wrong answer", JoinGate::kTurnKeptMs, 0,
         JoinGate::kSessionWrongAnswers + 1, "Wrong password from 10.0.0.255 (1/12 a minute)\n", JoinGate::kSessionWrongAnswers},
    };
    constexpr uint32_t kGuesser = 0x0A0000FFu;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        elsewhere_.clear();
        RefusalLines told;
        NetMan host([this] { return std::make_unique<TappedSocket>(network_.MakeSocket(), elsewhere_); });
        host.SetClock([this] { return now_; });
        host.AddListener(&told);
        host.SetPassword("right");
        ASSERT_TRUE(host.OpenHost(kHostPort));
        host.GetTransport().GetNewGameRecord().humanCount = 2;
        // The guesser's free wrong answers, and others' that fill the minute.
        for (uint32_t i = 0; i < static_cast<uint32_t>(JoinGate::kSessionWrongAnswers); ++i) {
            const NetAddress from = i < static_cast<uint32_t>(JoinGate::kFreeWrongAnswers)
                                        ? NetAddress{kGuesser, static_cast<uint16_t>(7000 + i)}
                                        : NetAddress{0x0A000000u + i, 7000};
            ASSERT_NO_FATAL_FAILURE(AnswerWrongly(host, from));
        }
        const NetAddress held{kGuesser, 7100};
        ASSERT_NO_FATAL_FAILURE(AnswerWrongly(host, held));
        const int32_t wait = SentTo(held, kNetWrongPassword).at(0).sequence;
        ASSERT_GT(wait, 0) << "held back by the minute";
        for (uint32_t i = 0; i < each.cleanAfter; ++i) {
            const NetAddress clean{0x0B000000u + i, 7000};
            ASSERT_NO_FATAL_FAILURE(AnswerWrongly(host, clean));
            ASSERT_GT(SentTo(clean, kNetWrongPassword).at(0).sequence, 0) << "held back by the minute";
        }
        now_ += int64_t{wait} * 1000 + each.late;
        const NetAddress again{kGuesser, 7101};
        ASSERT_NO_FATAL_FAILURE(AnswerWrongly(host, again));
        EXPECT_EQ(SentTo(again, kNetWrongPassword).at(0).sequence, each.seconds);
        EXPECT_EQ(host.GetStatistics().wrongAnswers, each.checked);
        ASSERT_FALSE(told.lines.empty());
        EXPECT_EQ(told.lines.back(), each.line);
        host.Reset();
    }
}

// The fourth wrong answer from an address, repeated before its refusal came back, is refused
// once, as wrong: the copy gets the same refusal, not the wait that the address now has, which
// the joiner would tell as well.
TEST_F(NetManTest, AWrongAnswerRepeatedIsRefusedAsWrongAndNotMadeToWait) {
    man_.SetPassword("right");
    ASSERT_TRUE(man_.OpenHost(kHostPort));
    man_.GetTransport().GetNewGameRecord().humanCount = 2;
    for (int32_t wrong = 0; wrong < JoinGate::kFreeWrongAnswers; ++wrong) Handshake(*peer_, "wrong");
    ASSERT_EQ(man_.GetStatistics().wrongAnswers, JoinGate::kFreeWrongAnswers);
    EventLog heard;
    NetMan joiner([this] { return network_.MakeSocket(); });
    joiner.SetClock([this] { return now_; });
    joiner.AddListener(&heard);
    joiner.SetPassword("wrong");
    ASSERT_TRUE(joiner.OpenJoin("127.0.0.1:18984", 0));
    man_.Poll();
    joiner.Poll();
    // The answer goes again before its refusal came.
    joiner.RepeatJoin();
    man_.Poll();
    joiner.Poll();
    EXPECT_EQ(man_.GetStatistics().wrongAnswers, JoinGate::kFreeWrongAnswers + 1);
    EXPECT_GE(heard.Count(kNetEventWrongPassword), 1);
    EXPECT_EQ(heard.Count(kNetEventJoinWaits), 0) << "one refusal, told once";
    joiner.Reset();
}

// The host's part of a join is made from its key, the address and the epoch: the same answer
// gives the same keys. An answer that seated a machine seats nothing again, or a stranger who
// captured it would take a seat, and the host would seal new datagrams under the counters it
// used for the machine that left.
TEST_F(NetManTest, AnAnswerSeatsOnceAndADepartedJoinersAnswerReplayedGetsNoSeat) {
    HostWithPeer(3);
    Send(*peer_, NetDatagram(kNetKeepAlive, 1));
    man_.Poll();
    Send(*peer_, NetDatagram(kNetLeave, 1, 0, 1));
    man_.Poll();
    ASSERT_EQ(man_.GetTransport().GetPlayerCount(), 1);
    Take(*peer_);
    // From its address, at once and until its cookie has expired; then it is only challenged.
    const int64_t expired = NetSecret::kCookieEpochs * NetSecret::kEpochMs;
    for (const int64_t later : {int64_t{0}, NetSecret::kEpochMs / 2, NetSecret::kEpochMs, expired}) {
        SCOPED_TRACE(later);
        now_ = 1000 + later;
        SendRaw(*peer_, lastAnswer_);
        man_.Poll();
        EXPECT_EQ(man_.GetTransport().GetPlayerCount(), 1);
        const std::vector<NetDatagram> answered = Take(*peer_);
        EXPECT_TRUE(OfType(answered, kNetSessionInfo).empty());
        if (later == expired) {
            EXPECT_EQ(OfType(answered, kNetChallenge).size(), 1u);
        }
    }
    EXPECT_EQ(log_.Count(kNetEventPlayerCount), 1) << "one seat, once";
    // The machine itself joins again with a new answer, and is seated.
    EXPECT_EQ(OfType(Handshake(*peer_), kNetSessionInfo).size(), 1u);
    EXPECT_EQ(man_.GetTransport().GetPlayerCount(), 2);
}

// A flood filled the joiner's queue when its seat came and the host started the game: the joiner
// repeats its one answer and hears its seat again, without a second check; nothing else does.
TEST_F(NetManTest, ASeatThatDidNotHearTheHostHearsItAgainWhenItRepeatsItsAnswerOnceTheGameRuns) {
    HostWithPeer();
    StartGame();
    Take(*peer_);
    SendRaw(*peer_, lastAnswer_);
    man_.Poll();
    const std::vector<NetDatagram> again = Take(*peer_);
    ASSERT_EQ(OfType(again, kNetSessionInfo).size(), 1u);
    EXPECT_EQ(OfType(again, kNetSessionInfo)[0].sequence, 2);
    EXPECT_EQ(OfType(again, kNetPeers).size(), 0u) << "the list follows once the seat is heard";
    EXPECT_EQ(man_.GetTransport().GetPlayerCount(), 2);
    EXPECT_EQ(man_.GetStatistics().wrongAnswers, 0);

    // The answer from another address, another answer from the seat's: nothing of the seat.
    auto stranger = Socket(5002);
    SendRaw(*stranger, lastAnswer_);
    NetDatagram other = lastAnswer_;
    other.payload[NetDatagram::kIdentityOffset - 1] ^= 1;
    SendRaw(*peer_, other);
    man_.Poll();
    EXPECT_TRUE(OfType(Take(*stranger), kNetSessionInfo).empty());
    EXPECT_TRUE(OfType(Take(*peer_), kNetSessionInfo).empty());
    // Once the seat has spoken under its keys it heard the host: a copy is answered no more.
    Send(*peer_, NetDatagram(kNetKeepAlive, 1));
    man_.Poll();
    SendRaw(*peer_, lastAnswer_);
    man_.Poll();
    EXPECT_TRUE(OfType(Take(*peer_), kNetSessionInfo).empty());
}

// Before the start a seat whose replies a flood keeps losing repeats its one answer every 200 ms:
// the host hears it in those copies and keeps the seat while they come, until the answer's cookie
// expires (after any join's patience). Silence, another answer, the answer from another address
// and copies after the seat spoke keep it no longer than 5 s.
TEST_F(NetManTest, ASeatRepeatingItsAnswerBeforeTheStartIsNotLostToSilence) {
    struct Case {
        const char* what;
        uint16_t from;  // 0: nothing comes
        bool otherAnswer;
        bool spokeFirst;
        bool kept;
    };
    const Case cases[] = {
        {"a seat that says nothing", 0, false, false, false},
        {"its answer from its address", 5001, false, false, true},
        {"another answer from its address", 5001, true, false, false},
        {"its answer from another address", 5002, false, false, false},
        {"its answer after the seat spoke", 5001, false, true, false},
    };
    constexpr int64_t kRepeatMs = 200;
    auto stranger = Socket(5002);
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        man_.Reset();
        HostWithPeer();
        Take(*peer_);
        const int64_t seated = now_;
        const int64_t expires = (seated / NetSecret::kEpochMs + NetSecret::kCookieEpochs) * NetSecret::kEpochMs;
        if (each.spokeFirst) {
            Send(*peer_, NetDatagram(kNetKeepAlive, 1));
            man_.Poll();
        }
        NetDatagram copy = lastAnswer_;
        if (each.otherAnswer) copy.payload[NetDatagram::kIdentityOffset - 1] ^= 1;
        const int64_t wrong = man_.GetStatistics().wrongAnswers;
        while (man_.GetTransport().GetPlayerCount() == 2 && now_ <= expires + 3 * NetMan::kSeatTimeoutMs) {
            now_ += kRepeatMs;
            if (each.from == 5001) SendRaw(*peer_, copy);
            if (each.from == 5002) SendRaw(*stranger, copy);
            man_.Poll();
            // Whatever the host says to either is lost.
            Take(*peer_);
            Take(*stranger);
        }
        ASSERT_EQ(man_.GetTransport().GetPlayerCount(), 1) << "the seat is lost in the end";
        // Heard last when seated, or at the last copy before the cookie expired.
        const int64_t heardLast = each.kept ? expires - kRepeatMs : seated;
        EXPECT_GT(now_, heardLast + NetMan::kSeatTimeoutMs);
        EXPECT_LE(now_, heardLast + NetMan::kSeatTimeoutMs + 2 * kRepeatMs);
        if (each.kept) {
            EXPECT_GT(now_ - seated, NetJoin::kMaxPatienceMs) << "for as long as any join repeats";
        }
        EXPECT_EQ(man_.GetStatistics().wrongAnswers > wrong, each.otherAnswer) << "a copy is not checked again";
    }
}

// Wrong answers from one address wait longer and longer; from many addresses the host checks at
// most kSessionWrongAnswers a minute in all, tells its player each of those, and logs the
// refusals in one line an interval with their count.
TEST_F(NetManTest, NoNumberOfAddressesLiftsTheHostsCeilingOfWrongAnswersAndTheLogCountsThem) {
    man_.SetPassword("right");
    ASSERT_TRUE(man_.OpenHost(kHostPort));
    man_.GetTransport().GetNewGameRecord().humanCount = 2;
    ClearRecentReports();
    constexpr int32_t kAddresses = 300;
    for (uint32_t i = 0; i < kAddresses; ++i) {
        ASSERT_NO_FATAL_FAILURE(AnswerWrongly(man_, NetAddress{0x0A000000u + i, 7000}));
    }
    EXPECT_EQ(man_.GetStatistics().wrongAnswers, JoinGate::kSessionWrongAnswers);
    EXPECT_EQ(man_.GetStatistics().joinsRefused, kAddresses);
    EXPECT_EQ(log_.Count(kNetEventJoinRefused), JoinGate::kSessionWrongAnswers);
    const auto refusalLines = [] {
        std::vector<std::string> lines;
        for (const ReportRecord& record : RecentReports()) {
            if (record.text.rfind("Refused joins: ", 0) == 0) lines.push_back(record.text);
        }
        return lines;
    };
    ASSERT_EQ(refusalLines().size(), 1u) << "the first at once";
    now_ += JoinGate::kRefusalSummaryMs;
    man_.Poll();
    ASSERT_EQ(refusalLines().size(), 2u);
    EXPECT_EQ(refusalLines()[1],
              "Refused joins: 299 (wrong passwords: 11, the rest made to wait); the host checks at most 12 wrong "
              "passwords a minute.\n");
    now_ += JoinGate::kRefusalSummaryMs;
    man_.Poll();
    EXPECT_EQ(refusalLines().size(), 2u) << "nothing refused, nothing said";

    // The right password waits as well, behind the joins made to wait before it (a minute at
    // most, however many): they did not come back for their turns, and it is seated when it does.
    std::vector<NetDatagram> answers = Handshake(*peer_, "right");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].type, kNetWrongPassword);
    EXPECT_EQ(answers[0].sequence, JoinGate::kSessionWrongAnswersMs / 1000);
    now_ += JoinGate::kSessionWrongAnswersMs;
    EXPECT_EQ(OfType(Handshake(*peer_, "right"), kNetSessionInfo).size(), 1u);
}

// Over a whole session of real machines (joins, a leave whose notice and list one machine never
// get, joins again from the same addresses, a machine that left without a word losing its seat,
// the game's start and its steps), every datagram sealed on the wire opens under a key that a
// machine held, and no key seals two datagrams under one counter.
TEST_F(NetManTest, NoKeyEverSealsTwoDatagramsUnderOneCounter) {
    struct Sealed {
        uint16_t from;
        std::vector<uint8_t> bytes;
    };
    std::vector<Sealed> sealed;
    bool loseToThird = false;
    network_.SetRule([&](const NetAddress& from, const NetAddress& to, const std::vector<uint8_t>& bytes) {
        if (NetDatagram::PeekCounter(bytes.data(), static_cast<int32_t>(bytes.size())) != 0) {
            sealed.push_back({from.port, bytes});
        }
        const bool fromHost = from.port == kHostPort || from.port == man_.GetTransport().GetSeatPort();
        return loseToThird && fromHost && to.port == 6003 ? 0 : 1;
    });
    // Each machine draws its sync values from a random stream of its own, as on its own computer.
    struct Machine {
        NetMan* man = nullptr;
        std::unique_ptr<NetMan> owned;
        uint32_t seed = 0;
        int32_t rolls = 0;
    };
    std::map<uint16_t, Machine> machines;
    machines[kHostPort].man = &man_;
    std::set<NetSecret::Key> keys;
    const auto join = [&](uint16_t port) {
        Machine& machine = machines[port];
        machine.owned = std::make_unique<NetMan>(network_.Maker());
        machine.man = machine.owned.get();
        machine.man->SetClock([this] { return now_; });
        machine.man->SetPassword("pw");
        EXPECT_TRUE(machine.man->OpenJoin("127.0.0.1:18984", port));
    };
    // Every machine polls (and steps, in a game) 10 ms a pass; one that has not joined asks again
    // each 200 ms, and one told its session is gone leaves.
    int64_t passes = 0;
    const auto run = [&](int64_t ms) {
        for (int64_t passed = 0; passed < ms; passed += 10, ++passes) {
            now_ += 10;
            for (auto& [port, machine] : machines) {
                NetMan& man = *machine.man;
                if (!man.IsNetworkGame()) continue;
                SeedRandom(machine.seed);
                SetRollCounter(machine.rolls);
                // One process holds one game: a machine about to start its own ends the one before.
                if (&man != &man_ && man.IsJoined() && !man.IsGameStarted()) EndGame();
                man.Poll();
                if (man.IsGameStarted()) man.Tick();
                machine.seed = GetRandomSeed();
                machine.rolls = GetRollCounter();
                if (!man.IsJoined() && passes % 20 == 0) man.RepeatJoin();
                if (!man.GetStopMessage().empty() && !man.IsGameStarted()) man.Leave();
                for (int32_t i = 0; i < NetOrv_WinUDPIPX::kMaxPlayers; ++i) {
                    if (!man.GetTransport().HasKeys(i)) continue;
                    keys.insert(man.GetTransport().GetKeys(i).send);
                    keys.insert(man.GetTransport().GetKeys(i).receive);
                }
            }
        }
    };
    man_.SetPassword("pw");
    ASSERT_TRUE(man_.OpenHost(kHostPort));
    man_.GetTransport().GetNewGameRecord().humanCount = 5;
    for (const uint16_t port : {6001, 6002, 6003}) join(port);
    run(2000);
    ASSERT_EQ(man_.GetTransport().GetPlayerCount(), 4);

    // The first leaves; the host's notice and list to the third are lost.
    loseToThird = true;
    machines[6001].man->SendLeave();
    machines[6001].man->Leave();
    run(10);
    loseToThird = false;
    run(2000);
    // A fourth joins: every machine gets the list again.
    join(6004);
    run(2000);
    // The first joins again from its address, and so does the third once it has found out.
    join(6001);
    if (!machines[6003].man->IsNetworkGame()) join(6003);
    run(8000);
    ASSERT_EQ(man_.GetTransport().GetPlayerCount(), 5);

    GameSetup setup;
    Fill(setup, 5, 5);
    SendPacket(P_newgm(setup), true);
    machines[kHostPort].seed = GetRandomSeed();
    machines[kHostPort].rolls = GetRollCounter();
    run(3000);
    for (auto& [port, machine] : machines) {
        SCOPED_TRACE(port);
        EXPECT_FALSE(machine.man->HasStopped()) << machine.man->GetStopMessage();
        EXPECT_TRUE(machine.man->IsGameStarted());
        EXPECT_GE(machine.man->GetStatistics().stepsRun, 50);
    }

    std::map<std::pair<NetSecret::Key, uint64_t>, int> uses;
    size_t opened = 0;
    for (const Sealed& each : sealed) {
        const uint64_t counter = NetDatagram::PeekCounter(each.bytes.data(), static_cast<int32_t>(each.bytes.size()));
        for (const NetSecret::Key& key : keys) {
            std::vector<uint8_t> bytes = each.bytes;
            if (!NetSecret::Open(bytes.data(), static_cast<int32_t>(bytes.size()), NetDatagram::kHeaderBytes,
                                 NetDatagram::kTagOffset, key, counter)) {
                continue;
            }
            ++opened;
            const std::pair<NetSecret::Key, uint64_t> use(key, counter);
            EXPECT_EQ(++uses[use], 1) << "counter " << counter << " sealed twice under one key by port " << each.from;
            break;
        }
    }
    EXPECT_GT(sealed.size(), 1000u);
    EXPECT_EQ(opened, sealed.size()) << "every sealed datagram opens under a key a machine held";
}

// The password is wiped once stretched on the host and what it became when nobody can join any
// more; the joiner wipes both once it has answered.
TEST_F(NetManTest, SecretsAreWipedOnceTheyAreNoLongerNeeded) {
    man_.SetPassword("zebra7");
    ASSERT_TRUE(man_.OpenHost(kHostPort));
    man_.GetTransport().GetNewGameRecord().humanCount = 2;
    EXPECT_FALSE(man_.GetTransport().HoldsPassword());
    EXPECT_TRUE(man_.GetTransport().HoldsStretched()) << "every join is checked with it";
    ASSERT_EQ(OfType(Handshake(*peer_, "zebra7"), kNetSessionInfo).size(), 1u);
    StartGame();
    EXPECT_FALSE(man_.GetTransport().HoldsStretched());
    // A join in a running game is refused without them.
    auto late = Socket(5002);
    SendRaw(*late, Join());
    man_.Poll();
    EXPECT_EQ(OfType(Take(*late), kNetSessionFull).size(), 1u);

    EndGame();
    man_.Reset();
    auto host = Socket(kHostPort);
    man_.SetPassword("zebra7");
    ASSERT_TRUE(man_.OpenJoin("127.0.0.1:18984", kJoinerPort));
    EXPECT_TRUE(man_.GetTransport().HoldsPassword());
    ASSERT_TRUE(PlayHost(*host, "zebra7"));
    EXPECT_FALSE(man_.GetTransport().HoldsPassword());
    EXPECT_FALSE(man_.GetTransport().HoldsStretched()) << "a join answers no second challenge, waits included";
    NetDatagram session(kNetSessionInfo, NetDatagram::kSystemSender, 2);
    session.payload.resize(PlayerSlot::kSessionRecordBytes);
    Send(*host, session, kJoinerPort);
    man_.Poll();
    ASSERT_TRUE(man_.IsJoined());
    EXPECT_FALSE(man_.GetTransport().HoldsStretched());
}

// A listener holds the whole join: the challenge, the answer and the host's sealed reply. The
// right password and a wrong one fare alike against them: without the secret scalars and X25519
// keys of either side nothing in the exchange can be recomputed, so no guess can be tested.
TEST_F(NetManTest, TheJoinExchangeGivesAListenerNothingToTestAPasswordGuessAgainst) {
    std::vector<std::vector<uint8_t>> toPeer;
    network_.SetRule([&toPeer](const NetAddress&, const NetAddress& to, const std::vector<uint8_t>& bytes) {
        if (to.port == 5001) toPeer.push_back(bytes);
        return 1;
    });
    man_.SetPassword("123456");
    ASSERT_TRUE(man_.OpenHost(kHostPort));
    man_.GetTransport().GetNewGameRecord().humanCount = 2;
    ASSERT_EQ(OfType(Handshake(*peer_, "123456"), kNetSessionInfo).size(), 1u);
    const NetSecret::Challenge challenge = NetSecret::Challenge::Read(Records(lastChallenge_));
    const NetSecret::Answer answer = NetSecret::Answer::Read(Records(lastAnswer_));
    std::vector<uint8_t> reply;
    for (const std::vector<uint8_t>& bytes : toPeer) {
        if (NetDatagram::PeekCounter(bytes.data(), static_cast<int32_t>(bytes.size())) == 1) reply = bytes;
    }
    ASSERT_FALSE(reply.empty()) << "the host's first sealed reply";
    for (const std::string_view guess : {"123456", "654321"}) {
        SCOPED_TRACE(guess);
        // The listener plays the joiner's part with the guess, as far as it can: its own scalar
        // and X25519 key in place of the joiner's, which never travelled.
        NetSecret::Answer made;
        NetSecret::Keys keys;
        ASSERT_TRUE(NetSecret::AnswerChallenge(NetSecret::Stretch(guess, challenge.salt), challenge, made, keys));
        EXPECT_FALSE(NetSecret::Same(made.proof.data(), answer.proof.data(), NetSecret::kProofBytes));
        std::vector<uint8_t> bytes = reply;
        EXPECT_FALSE(NetSecret::Open(bytes.data(), static_cast<int32_t>(bytes.size()), NetDatagram::kHeaderBytes,
                                     NetDatagram::kTagOffset, keys.receive, 1));
    }
    // The joiner's keys open it: the host proved it holds the password.
    std::vector<uint8_t> bytes = reply;
    EXPECT_TRUE(NetSecret::Open(bytes.data(), static_cast<int32_t>(bytes.size()), NetDatagram::kHeaderBytes,
                                NetDatagram::kTagOffset, links_[5001].keys.receive, 1));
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
    for (int call = 0; call < LockStep::kResendAfter; ++call) EXPECT_FALSE(man_.Tick());
    EXPECT_TRUE(Take(*peer_).empty());
    EXPECT_FALSE(man_.Tick());
    std::vector<NetDatagram> sent = Take(*peer_);
    ASSERT_EQ(OfType(sent, kNetResend).size(), 1u);
    EXPECT_EQ(OfType(sent, kNetResend)[0].sequence, 0);
    EXPECT_EQ(OfType(sent, kNetResend)[0].sender, 0);
    // Never heard from, the peer may not have the new game or the addresses it needs.
    EXPECT_EQ(OfType(sent, kNetNewGame).size(), 1u);
    EXPECT_EQ(OfType(sent, kNetPeers).size(), 1u);
    // Then every tenth call asks again, but the same step not before its wait has passed.
    for (int call = 0; call < LockStep::kResendAfter; ++call) EXPECT_FALSE(man_.Tick());
    EXPECT_TRUE(OfType(Take(*peer_), kNetResend).empty()) << "asked a moment ago";
    now_ += LockStep::kResendPaceMs;
    for (int call = 1; call < LockStep::kResendAfter; ++call) EXPECT_FALSE(man_.Tick());
    EXPECT_TRUE(Take(*peer_).empty());
    EXPECT_FALSE(man_.Tick());
    EXPECT_EQ(OfType(Take(*peer_), kNetResend).size(), 1u);

    // Once the peer answered, only the step is asked for again.
    Send(*peer_, Step(1, 0, sync0));
    man_.Poll();
    ASSERT_TRUE(man_.Tick());
    now_ += LockStep::kResendPaceMs;
    for (int call = 0; call <= LockStep::kResendAfter; ++call) EXPECT_FALSE(man_.Tick());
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

TEST_F(NetManTest, ALostSyncStopsTheGameNamingTheStepAndLogsTheValues) {
    HostWithPeer();
    const int32_t sync0 = StartGame();
    const int32_t wrong = (sync0 + 1) % LockStep::kSyncRange;
    ClearRecentReports();
    NetDatagram step = Step(1, 0, wrong);
    step.digest = 0x0123456789ABCDEFu;
    Send(*peer_, step);
    man_.Poll();
    EXPECT_FALSE(man_.Tick());
    ASSERT_TRUE(man_.HasStopped());
    EXPECT_EQ(man_.GetStopMessage(), "The game stopped at step 0: the games of machines 1 and 2 differ. Every machine "
                                     "must run the same build of the game on the same kind of system.\n");
    char digest[24];
    std::snprintf(digest, sizeof digest, "%016" PRIx64, SavedGame::DigestForSession());
    const std::vector<ReportRecord>& reports = RecentReports();
    EXPECT_TRUE(std::any_of(reports.begin(), reports.end(), [&](const ReportRecord& report) {
        return report.type == ReportType::Error &&
               report.text == "Lost sync at step 0: machine 1 sent " + std::to_string(sync0) + ", digest " + digest +
                                  "; machine 2 sent " + std::to_string(wrong) + ", digest 0123456789abcdef\n";
    })) << "what each machine sent is logged";
    for (const ReportRecord& report : reports) {
        EXPECT_FALSE(report.type == ReportType::Assert && report.text.find("/net/") != std::string::npos) << report.text;
    }
    EXPECT_EQ(log_.Count(kNetEventLostSync), 1);
    // The peer is told the step and both machines.
    const std::vector<NetDatagram> told = OfType(Take(*peer_), kNetLeave);
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told[0].sequence, kNetStopOutOfSync);
    ASSERT_EQ(told[0].payload.size(), static_cast<size_t>(NetDatagram::kStopOutOfSyncBytes));
    EXPECT_EQ(little_endian::Load<int32_t>(told[0].payload.data()), 0);
    EXPECT_EQ(little_endian::Load<uint32_t>(told[0].payload.data() + 4), 0b11u);
    // It never goes on.
    for (int call = 0; call < 3 * LockStep::kResendAfter; ++call) EXPECT_FALSE(man_.Tick());
    EXPECT_EQ(man_.GetStatistics().stepsRun, 0);
}

// Two machines of one session, each playing its game in a state of its own as two computers do.
// A game one bit apart in one double stops both machines as out of sync at the first step after it that carries
// the digest, each naming that step and the machine, and neither runs that step; a game alike plays
// on through several compared steps, also while its players look at different systems.
TEST_F(NetManTest, GamesOneBitApartStopAsOutOfSyncOnBothMachinesWithinTheDigestsSteps) {
    struct Case {
        const char* name;
        // The step after which the joiner's game is changed; -1: never.
        int32_t changedAfter;
        // The joiner's player looks at the last system and selects its star, and its screen, drawing
        // that system, moves the star's and a planet's frames and the planet's satellites.
        bool looksElsewhere = false;
    };
    constexpr int32_t kEvery = NetDatagram::kDigestEvery;
    for (const Case& c : {Case{"alike", -1}, Case{"alike, seen and drawn from elsewhere", -1, true},
                          Case{"changed after step 0", 0},
                          Case{"changed as the step before a digest has gone", kEvery - 2},
                          Case{"changed as a digest has gone", kEvery - 1}}) {
        SCOPED_TRACE(c.name);
        struct Machine {
            NetMan* man = nullptr;
            std::unique_ptr<GameState> game;
            int64_t ticks = 0;
        };
        NetMan joiner(network_.Maker());
        joiner.SetClock([this] { return now_; });
        man_.Reset();
        man_.SetPassword("pw");
        joiner.SetPassword("pw");
        ASSERT_TRUE(man_.OpenHost(kHostPort));
        man_.GetTransport().GetNewGameRecord().humanCount = 2;
        ASSERT_TRUE(joiner.OpenJoin("127.0.0.1:18984", 6001));
        std::array<Machine, 2> machines;
        machines[0].man = &man_;
        machines[1].man = &joiner;
        // Each machine's pass: its own game and network link, a poll, and a tick once its step ran.
        const auto pass = [&](Machine& machine) {
            ResumeGame(std::move(machine.game));
            SetNetworkLink(machine.man);
            machine.man->Poll();
            if (!machine.man->IsJoined() && machine.man != &man_) machine.man->RepeatJoin();
            if (machine.man->IsGameStarted() && GetGame() && machine.man->Tick()) {
                GetGame()->RunTicks(1);
                ++machine.ticks;
            }
            machine.game = SetAsideGame();
        };
        for (int i = 0; i < 200 && man_.GetTransport().GetPlayerCount() < 2; ++i) {
            now_ += 10;
            for (Machine& machine : machines) pass(machine);
        }
        ASSERT_EQ(man_.GetTransport().GetPlayerCount(), 2);
        ASSERT_TRUE(joiner.IsJoined());
        SetNetworkLink(&man_);
        GameSetup setup;
        Fill(setup, 2, 2);
        SendPacket(P_newgm(setup), true);
        machines[0].game = SetAsideGame();
        ASSERT_NE(machines[0].game, nullptr);

        const int32_t steps = 3 * kEvery + 2;
        bool changed = false;
        for (int i = 0; i < 20 * steps && !(man_.HasStopped() && joiner.HasStopped()); ++i) {
            now_ += 1;
            for (Machine& machine : machines) pass(machine);
            if (c.looksElsewhere && !changed && joiner.GetStatistics().stepsRun == 1) {
                ResumeGame(std::move(machines[1].game));
                Universe& universe = GetGame()->GetUniverse();
                Sector* last = universe.GetSector(universe.GetSectorCount() - 1);
                ASSERT_NE(last, universe.GetCurrentSector());
                universe.SetCurrentSector(last);
                universe.SetSelectedObject(&last->GetStar());
                last->GetStar().SetFrame(last->GetStar().GetFrame() + 1);
                Planet* planet = last->GetFirstPlanet();
                ASSERT_NE(planet, nullptr);
                planet->SetFrame(planet->GetFrame() + 1);
                planet->SetSatelliteAngle(0, planet->GetSatelliteAngle(0) + 1.0);
                machines[1].game = SetAsideGame();
                changed = true;
            }
            if (!changed && c.changedAfter >= 0 && joiner.GetStatistics().stepsRun == c.changedAfter + 1) {
                // The test hook: the last bit of one double of the joiner's game, the minerals of a
                // planet, which play never changes.
                ResumeGame(std::move(machines[1].game));
                Planet* planet = nullptr;
                for (int32_t sector = 0; planet == nullptr && sector < GetGame()->GetUniverse().GetSectorCount(); ++sector) {
                    planet = GetGame()->GetUniverse().GetSector(sector)->GetFirstPlanet();
                }
                ASSERT_NE(planet, nullptr);
                planet->SetMinerals(std::nextafter(planet->GetMinerals(), 0.0));
                machines[1].game = SetAsideGame();
                changed = true;
            }
            if (c.changedAfter < 0 && man_.GetStatistics().stepsRun >= steps && joiner.GetStatistics().stepsRun >= steps) break;
        }
        if (c.changedAfter < 0) {
            EXPECT_FALSE(man_.HasStopped()) << man_.GetStopMessage();
            EXPECT_FALSE(joiner.HasStopped()) << joiner.GetStopMessage();
            EXPECT_GE(man_.GetStatistics().stepsRun, steps);
            EXPECT_GE(joiner.GetStatistics().stepsRun, steps);
        } else {
            // The joiner sent step changedAfter + 1 as it ran step changedAfter, before the change;
            // the first step after it that carries a digest is where the games are found apart, at
            // most kEvery steps later.
            const int32_t found = (c.changedAfter + 2 + kEvery - 1) / kEvery * kEvery;
            const std::string step = "step " + std::to_string(found);
            ASSERT_TRUE(man_.HasStopped());
            ASSERT_TRUE(joiner.HasStopped());
            EXPECT_NE(man_.GetStopMessage().find(step), std::string::npos) << man_.GetStopMessage();
            EXPECT_NE(man_.GetStopMessage().find("machines 1 and 2 differ"), std::string::npos) << man_.GetStopMessage();
            EXPECT_EQ(joiner.GetStopMessage(), man_.GetStopMessage());
            // Nobody plays the step on in two states.
            EXPECT_EQ(man_.GetStatistics().stepsRun, found);
            EXPECT_EQ(joiner.GetStatistics().stepsRun, found);
        }
        for (Machine& machine : machines) {
            ResumeGame(std::move(machine.game));
            EndGame();
        }
        SetNetworkLink(&man_);
        joiner.Reset();
        man_.Reset();
    }
}

// Every machine holds every machine's step, so each names the same machines whose games differ,
// whichever seats they hold: with three, the one apart from the two that agree, the host too;
// with two, both, neither as the culprit. Every player reads the same sentence; what each
// machine sent goes to the log, and no assertion is reported.
TEST_F(NetManTest, AStopNamesTheMachinesWhoseGamesDifferOnEveryMachineWhicheverSeatTheyHold) {
    struct Case {
        const char* name;
        int32_t machines;
        int32_t changed;  // the place of the machine whose game is changed
        const char* named;
    };
    constexpr int32_t kEvery = NetDatagram::kDigestEvery;
    const std::string step = "The game stopped at step " + std::to_string(kEvery) + ": ";
    const std::string advice = " Every machine must run the same build of the game on the same kind of system.\n";
    for (const Case& c : {Case{"the host of three", 3, 0, "the game of machine 1 differs from the others'."},
                          Case{"the last joiner of three", 3, 2, "the game of machine 3 differs from the others'."},
                          Case{"the joiner of two", 2, 1, "the games of machines 1 and 2 differ."},
                          Case{"the host of two", 2, 0, "the games of machines 1 and 2 differ."}}) {
        SCOPED_TRACE(c.name);
        ClearRecentReports();
        std::vector<SessionMachine> machines = OpenSession(c.machines, 0);
        ASSERT_EQ(machines.size(), static_cast<size_t>(c.machines));
        SessionMachine& changed = machines[static_cast<size_t>(c.changed)];
        ASSERT_EQ(changed.man->GetOwnPlayerIndex(), c.changed);
        bool done = false;
        PlaySession(machines, 0, [&](SessionMachine& machine) {
            if (&machine != &changed || done || machine.ticks != 3) return;
            ChangeOneValue();
            done = true;
        });
        ASSERT_TRUE(done);
        for (const SessionMachine& machine : machines) {
            SCOPED_TRACE(machine.man->GetOwnPlayerIndex());
            ASSERT_TRUE(machine.man->HasStopped());
            EXPECT_EQ(machine.man->GetStopMessage(), step + c.named + advice);
            EXPECT_EQ(machine.man->GetStatistics().stepsRun, kEvery) << "nobody plays the step on in two states";
        }
        EXPECT_EQ(log_.Count(kNetEventLostSync), 1);
        log_.events.clear();
        const std::vector<ReportRecord>& reports = RecentReports();
        EXPECT_TRUE(std::any_of(reports.begin(), reports.end(), [&](const ReportRecord& report) {
            return report.text.find("Lost sync at step " + std::to_string(kEvery) + ": machine 1 sent ") == 0 &&
                   report.text.find("digest") != std::string::npos;
        })) << "the digests are logged";
        // (The small test world's data draw assertions of their own, elsewhere.)
        for (const ReportRecord& report : reports) {
            EXPECT_FALSE(report.type == ReportType::Assert && report.text.find("/net/") != std::string::npos) << report.text;
        }
        EndSession(machines);
    }
}

// The games' ends are compared before any machine may leave: every machine's last step carries
// the digest of its game as it ended, at the run's last tick or at a victory, so a difference
// after the last step that carried a digest, or a game won on one machine alone, stops every
// machine, and games alike end with every machine leaving unstopped.
TEST_F(NetManTest, TheGamesEndsAreComparedBeforeAnyMachineMayLeave) {
    constexpr int32_t kEvery = NetDatagram::kDigestEvery;
    // Past the last step that carries a digest, short of the next.
    constexpr int32_t kRun = kEvery + 10;
    constexpr int32_t kWon = kEvery + 4;
    struct Case {
        const char* name;
        int32_t machines;
        int32_t changed;    // the place of the machine whose game is changed; -1: none
        int32_t changedAt;  // after that machine's tick of this number
        // The games are won at tick kWon: on every machine, or on the host alone.
        bool won = false;
        bool wonOnTheHostAlone = false;
        const char* named = nullptr;  // nullptr: no stop
    };
    for (const Case& c : {Case{"alike to the end", 2, -1, 0},
                          Case{"three alike to the end", 3, -1, 0},
                          Case{"changed five ticks before the end", 2, 1, kRun - 5, false, false,
                               "the games of machines 1 and 2 differ."},
                          Case{"changed by its last tick", 2, 1, kRun, false, false, "the games of machines 1 and 2 differ."},
                          Case{"the host of three changed by its last tick", 3, 0, kRun, false, false,
                               "the game of machine 1 differs from the others'."},
                          Case{"won alike", 2, -1, 0, true},
                          Case{"won, one changed by the winning tick", 2, 0, kWon, true, false,
                               "the games of machines 1 and 2 differ."},
                          Case{"won on the host alone", 2, -1, 0, true, true, "the games of machines 1 and 2 differ."}}) {
        SCOPED_TRACE(c.name);
        std::vector<SessionMachine> machines = OpenSession(c.machines, kRun);
        ASSERT_EQ(machines.size(), static_cast<size_t>(c.machines));
        bool changed = false;
        PlaySession(machines, kRun, [&](SessionMachine& machine) {
            const int32_t place = machine.man->GetOwnPlayerIndex();
            if (c.won && machine.ticks == kWon && !GetGame()->IsOver() && (!c.wonOnTheHostAlone || place == 0)) {
                GetGame()->SetOver(true);
            }
            if (place == c.changed && machine.ticks == c.changedAt && !changed) {
                ChangeOneValue();
                changed = true;
            }
        });
        EXPECT_EQ(changed, c.changed >= 0);
        for (const SessionMachine& machine : machines) {
            SCOPED_TRACE(machine.man->GetOwnPlayerIndex());
            EXPECT_TRUE(machine.left);
            if (c.named == nullptr) {
                EXPECT_FALSE(machine.man->HasStopped()) << machine.man->GetStopMessage();
                EXPECT_EQ(machine.ticks, c.won ? kWon : kRun);
            } else {
                EXPECT_TRUE(machine.man->HasStopped()) << "the machine reported the game's end as a success";
                EXPECT_NE(machine.man->GetStopMessage().find(c.named), std::string::npos) << machine.man->GetStopMessage();
            }
        }
        EndSession(machines);
    }
}

// A machine lost at the very end, killed before its last step or after it reached the host
// alone, is named by every machine that lacks that last step within the silence limit of play,
// not waited for; a machine that holds every machine's last step, alike, ends as a success.
TEST_F(NetManTest, AMachineKilledAtTheEndIsNamedWithinTheSilenceLimit) {
    constexpr int32_t kRun = 20;
    struct Case {
        const char* name;
        int32_t machines;
        int32_t killedAfter;        // the killed machine's ticks when it dies
        bool lastStepReachedTheHost;  // its last step was lost to every machine but the host
    };
    for (const Case& c : {Case{"two, before its last tick", 2, kRun - 1, false},
                          Case{"three, before its last tick", 3, kRun - 1, false},
                          Case{"three, after its last tick before its last step", 3, kRun, false},
                          Case{"three, after its last step reached the host alone", 3, kRun, true}}) {
        SCOPED_TRACE(c.name);
        std::vector<SessionMachine> machines = OpenSession(c.machines, kRun);
        ASSERT_EQ(machines.size(), static_cast<size_t>(c.machines));
        SessionMachine& killed = machines.back();
        const uint16_t killedPort = killed.man->GetTransport().GetPort();
        const uint16_t hostPorts[] = {man_.GetTransport().GetPort(), man_.GetTransport().GetSeatPort()};
        bool lastStepSent = false;
        network_.SetRule([&](const NetAddress& from, const NetAddress& to, const std::vector<uint8_t>& bytes) {
            if (from.port != killedPort || bytes.size() < 16 || little_endian::Load<int32_t>(bytes.data() + 12) != kNetLastStep) {
                return 1;
            }
            lastStepSent = true;
            return !c.lastStepReachedTheHost || std::find(std::begin(hostPorts), std::end(hostPorts), to.port) !=
                                                     std::end(hostPorts) ? 1 : 0;
        });
        int64_t killedAt = -1;
        PlaySession(machines, kRun, [&](SessionMachine& machine) {
            if (&machine != &killed || machine.ticks != c.killedAfter) return;
            if (c.lastStepReachedTheHost && !lastStepSent) return;
            // Killed: it sends nothing more, not even that it goes.
            machine.left = true;
            killedAt = now_;
        });
        network_.SetRule(nullptr);
        ASSERT_GE(killedAt, 0);
        EXPECT_LE(now_ - killedAt, LockStep::kSilentMs + 2) << "nobody waits past the silence limit";
        const std::string named = "machine " + std::to_string(c.machines) + " (127.0.0.1:" + std::to_string(killedPort) +
                                  ") has been silent for 10 seconds.";
        for (const SessionMachine& machine : machines) {
            if (&machine == &killed) continue;
            SCOPED_TRACE(machine.man->GetOwnPlayerIndex());
            EXPECT_TRUE(machine.left);
            if (c.lastStepReachedTheHost && machine.man == &man_) {
                EXPECT_FALSE(machine.man->HasStopped()) << "every last step is here and alike: "
                                                        << machine.man->GetStopMessage();
            } else {
                ASSERT_TRUE(machine.man->HasStopped());
                EXPECT_NE(machine.man->GetStopMessage().find(named), std::string::npos) << machine.man->GetStopMessage();
            }
        }
        EndSession(machines);
    }
}

// A seat that knows the password sends a notice that the games differ, naming honest machines:
// at a step compared here and found alike, at the step every machine is at, at a step not played
// yet, at one nobody will play. Every machine checks it against the steps it holds, believes
// none, and the game plays to its end alike on every machine.
TEST_F(NetManTest, ASeatsNoticeThatTheGamesDifferIsCheckedBeforeItIsBelieved) {
    constexpr int32_t kEvery = NetDatagram::kDigestEvery;
    constexpr int32_t kRun = kEvery + 10;
    struct Case {
        const char* name;
        int32_t sentAfter;  // the forger's ticks when it sends
        int32_t stepAhead;  // the step named, from the forger's step in play; or
        int32_t step;       // this one when stepAhead is 0
        uint32_t named;
    };
    for (const Case& c : {Case{"a step compared here, naming the host", kEvery + 3, 0, kEvery, 1u << 0},
                          Case{"the step in play, naming the last machine", 10, -1, 0, 1u << 2},
                          Case{"a step not played yet, naming both others", 10, 1, 0, (1u << 0) | (1u << 2)},
                          Case{"a step nobody plays, naming the last machine", 5, 0, 999999, 1u << 2}}) {
        SCOPED_TRACE(c.name);
        std::vector<SessionMachine> machines = OpenSession(3, kRun);
        ASSERT_EQ(machines.size(), 3u);
        SessionMachine& forger = machines[1];
        bool sent = false;
        PlaySession(machines, kRun, [&](SessionMachine& machine) {
            if (&machine != &forger || sent || machine.ticks != c.sentAfter) return;
            const int32_t step = c.stepAhead != 0 ? machine.man->GetNextSequence() + c.stepAhead : c.step;
            int32_t first = 0;
            while ((c.named >> first & 1u) == 0) ++first;
            NetDatagram notice(kNetLeave, 1, kNetStopOutOfSync, first);
            notice.payload.resize(NetDatagram::kStopOutOfSyncBytes);
            little_endian::Store<int32_t>(notice.payload.data(), step);
            little_endian::Store<uint32_t>(notice.payload.data() + 4, c.named);
            machine.man->GetTransport().SendTo(notice, 0);
            machine.man->GetTransport().SendTo(notice, 2);
            sent = true;
        });
        ASSERT_TRUE(sent);
        for (const SessionMachine& machine : machines) {
            SCOPED_TRACE(machine.man->GetOwnPlayerIndex());
            EXPECT_TRUE(machine.left);
            EXPECT_FALSE(machine.man->HasStopped()) << machine.man->GetStopMessage();
            EXPECT_EQ(machine.ticks, kRun);
        }
        EXPECT_EQ(log_.Count(kNetEventLostSync), 0);
        EndSession(machines);
    }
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

// Each of the host's ports takes only its own kind, and the port of the seats only what comes from
// a seat: a seat's step at the port of joins is not run, a ping to the port of the seats is not
// answered, and a stranger there is dropped for its address before anything of it is read.
TEST_F(NetManTest, BadDatagramsAreDroppedAndReported) {
    HostWithPeer();
    const int32_t sync0 = StartGame();
    auto stranger = Socket(5002);
    const uint8_t garbage[] = {1, 2, 3};
    peer_->SendTo(At(kHostPort), garbage, sizeof garbage);
    man_.Poll();
    const uint16_t seats = man_.GetTransport().GetSeatPort();
    struct Case {
        const char* what;
        platform::DatagramSocket* from;
        NetDatagram datagram;
        // Sealed as the sender's, or not; and where to (0: where the sender would send it).
        bool sealed = true;
        uint16_t to = 0;
        // What the drop is logged as, when it says more than that it was dropped.
        const char* why = nullptr;
    };
    NetDatagram system(kNetText, NetDatagram::kSystemSender, 0, 1);
    system.SetText("hi");
    const NetDatagram ping(kNetPing, NetDatagram::kSystemSender, 2);
    const char* const kNoSeat = "from no seated machine, at the host's port of the seats";
    const std::vector<Case> cases = {
        {"a step from an address that is no player", stranger.get(), Step(1, 0, sync0), true, 0, kNoSeat},
        {"a step in another player's name", peer_.get(), Step(0, 0, sync0)},
        {"a system message not from the host", peer_.get(), system},
        {"a step ahead of this machine", peer_.get(), Step(1, 5, sync0)},
        {"a seat's step at the port of joins", peer_.get(), Step(1, 0, sync0), true, kHostPort},
        {"a seat's ping at the port of the seats", peer_.get(), ping, false, seats},
        {"a stranger's ping at the port of the seats", stranger.get(), ping, false, seats, kNoSeat},
    };
    int64_t refused = man_.GetStatistics().refused;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        if (each.sealed) {
            Send(*each.from, each.datagram, each.to);
        } else {
            SendRaw(*each.from, each.datagram, each.to);
        }
        man_.Poll();
        EXPECT_GT(man_.GetStatistics().refused, refused);
        refused = man_.GetStatistics().refused;
        EXPECT_EQ(man_.CountReceived(0) + man_.CountReceived(1), 1);
        EXPECT_TRUE(OfType(Take(*each.from), kNetPingReply).empty()) << "nothing answered";
        if (each.why != nullptr) {
            ASSERT_FALSE(RecentReports().empty());
            EXPECT_NE(RecentReports().back().text.find(each.why), std::string::npos) << RecentReports().back().text;
        }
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

// A seated joiner that goes from the waiting room, whichever way (the window's ways out and
// orvsim's signals all end in Leave, the waiting room's button sends its leave first), tells the
// host at once: the host frees the seat and says so, a joiner arriving then is seated in it, and
// the game starts with the machines that are there. The joiner seated above the one that left
// moves down a place and takes nothing more from the machine that went.
TEST_F(NetManTest, AJoinerLeavingTheWaitingRoomFreesItsSeatAtOnceForTheNextJoiner) {
    struct Case {
        const char* name;
        bool button;  // the waiting room's leave button, rather than another way out
    };
    constexpr int32_t kRun = 10;
    for (const Case& c : {Case{"a way out", false}, Case{"the leave button", true}}) {
        SCOPED_TRACE(c.name);
        man_.Reset();
        log_.events.clear();
        man_.SetPassword("pw");
        ASSERT_TRUE(man_.OpenHost(kHostPort));
        man_.GetTransport().GetNewGameRecord().humanCount = 3;
        std::vector<SessionMachine> machines(4);
        machines[0].man = &man_;
        const auto join = [&](SessionMachine& machine, uint16_t port) {
            machine.owned = std::make_unique<NetMan>(network_.Maker());
            machine.man = machine.owned.get();
            machine.man->SetClock([this] { return now_; });
            machine.man->SetPassword("pw");
            EXPECT_TRUE(machine.man->OpenJoin("127.0.0.1:18984", port));
        };
        const auto passUntil = [&](const std::function<bool()>& done, int64_t mostMs) {
            for (int64_t waited = 0; waited < mostMs && !done(); ++waited) {
                now_ += 1;
                for (SessionMachine& machine : machines) {
                    if (machine.man != nullptr) Pass(machine, kRun);
                }
            }
            return done();
        };
        SessionMachine& gone = machines[1];
        SessionMachine& stays = machines[2];
        join(gone, 6001);
        ASSERT_TRUE(passUntil([&] { return gone.man->IsJoined(); }, 2000));
        join(stays, 6002);
        // The machine that goes learns of the one that stays once the host has heard it.
        ASSERT_TRUE(passUntil([&] { return stays.man->IsJoined() && gone.man->GetTransport().GetPeer(2).IsSet(); }, 2000));
        ASSERT_EQ(stays.man->GetOwnPlayerIndex(), 2);
        // A keep-alive of the machine that goes to the one that stays, held back on the way.
        std::optional<std::vector<uint8_t>> late;
        network_.SetRule([&](const NetAddress& from, const NetAddress& to, const std::vector<uint8_t>& bytes) {
            if (late || from.port != 6001 || to.port != 6002) return 1;
            late = bytes;
            return 0;
        });
        now_ += NetMan::kKeepAliveMs;
        Pass(gone, kRun);
        network_.SetRule(nullptr);
        ASSERT_TRUE(late.has_value());

        // Every copy of the leave to the host but the last is lost on the way: one copy alone would
        // keep the seat for its silence. However many ways out ask, the host is told once (the
        // copies to the machine that stays pass).
        int32_t leaves = 0;
        network_.SetRule([&](const NetAddress& from, const NetAddress& to, const std::vector<uint8_t>& bytes) {
            NetDatagram datagram;
            std::string why;
            if (from.port != 6001 || to.port == 6002 || !NetDatagram::Decode(bytes.data(), static_cast<int32_t>(bytes.size()), datagram, why) ||
                datagram.type != kNetLeave) {
                return 1;
            }
            return ++leaves < NetMan::kStopNoticeCopies ? 0 : 1;
        });
        if (c.button) {
            gone.man->SendLeave();
            gone.man->Leave();
        } else {
            gone.man->Leave();
        }
        gone.left = true;
        // Well within the 5 s a silent seat is kept.
        ASSERT_TRUE(passUntil([&] { return man_.GetTransport().GetPlayerCount() == 2; }, 50)) << "the seat is freed";
        network_.SetRule(nullptr);
        EXPECT_EQ(leaves, NetMan::kStopNoticeCopies) << "the leave's copies, sent once";
        EXPECT_EQ(log_.Count(kNetEventPlayerLeft), 1) << "the host's player is told";
        EXPECT_TRUE(passUntil([&] { return stays.man->GetOwnPlayerIndex() == 1; }, 50)) << "the one above moves down";

        // The machine that went is no machine of the session for the one that stayed.
        const int64_t refused = stays.man->GetStatistics().refused;
        network_.Waiting(6002).push_back({At(6001), *late});
        Pass(stays, kRun);
        EXPECT_EQ(stays.man->GetStatistics().refused, refused + 1);
        EXPECT_FALSE(stays.man->HasStopped());

        SessionMachine& next = machines[3];
        join(next, 6003);
        ASSERT_TRUE(passUntil([&] { return next.man->IsJoined() && man_.GetTransport().GetPlayerCount() == 3; }, 2000))
            << "a joiner arriving then takes the seat";
        EXPECT_EQ(next.man->GetOwnPlayerIndex(), 2);

        SetNetworkLink(&man_);
        man_.SetRunLength(kRun);
        GameSetup setup;
        Fill(setup, 3, 3);
        SendPacket(P_newgm(setup), true);
        machines[0].game = SetAsideGame();
        std::vector<SessionMachine> playing;
        for (SessionMachine& machine : machines) {
            if (!machine.left) playing.push_back(std::move(machine));
        }
        ASSERT_EQ(playing.size(), 3u);
        PlaySession(playing, kRun, [](SessionMachine&) {});
        for (const SessionMachine& machine : playing) {
            SCOPED_TRACE(machine.man->GetOwnPlayerIndex());
            EXPECT_FALSE(machine.man->HasStopped()) << machine.man->GetStopMessage();
            EXPECT_EQ(machine.ticks, kRun) << "the next joiner plays";
        }
        EndSession(playing);
        gone.man->Reset();
    }
}

// A joiner told no port binds one the system picks, so a stranger has no port near the host's to
// aim at; a port it is given wins.
TEST_F(NetManTest, AJoinerBindsThePortItIsGivenOrOneTheSystemPicks) {
    auto host = Socket(kHostPort);
    for (const uint16_t given : {uint16_t{0}, uint16_t{6100}}) {
        SCOPED_TRACE(given);
        const uint16_t picked = network_.FindFreePort();
        ASSERT_TRUE(man_.OpenJoin("127.0.0.1:18984", given));
        const uint16_t bound = man_.GetTransport().GetPort();
        EXPECT_EQ(bound, given != 0 ? given : picked);
        // The join goes out from there.
        NetAddress from;
        std::vector<uint8_t> buffer(NetDatagram::kMaxBytes);
        ASSERT_GE(host->Receive(buffer.data(), NetDatagram::kMaxBytes, from), 0);
        EXPECT_EQ(from.port, bound);
        man_.Reset();
        Take(*host);
    }
}

TEST_F(NetManTest, AJoinerLearnsEveryPeerAndStartsOnlyWhenItKnowsThemAll) {
    auto host = Socket(kHostPort);
    auto other = Socket(5003);
    man_.SetPassword("pw");
    ASSERT_TRUE(man_.OpenJoin("127.0.0.1:18984", kJoinerPort));
    EXPECT_EQ(man_.GetTransport().GetPort(), kJoinerPort);
    std::vector<NetDatagram> asked = OfType(Take(*host), kNetJoin);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(Ticket(asked[0]), std::vector<uint8_t>(NetDatagram::kTicketBytes, 0)) << "the join's ticket";
    EXPECT_TRUE(std::all_of(asked[0].payload.begin() + NetDatagram::kTicketBytes, asked[0].payload.begin() + NetDatagram::kIdentityOffset,
                            [](uint8_t byte) { return byte == 0; }))
        << "nothing before the challenge";
    // The host challenges; the joiner's answer proves the password.
    ASSERT_TRUE(PlayHost(*host, "pw"));

    // The host says: you are player 2 of 2, after "Hostess".
    PlayerSlot hostess;
    hostess.SetName("Hostess");
    NetDatagram session(kNetSessionInfo, NetDatagram::kSystemSender, 2);
    session.payload.resize(PlayerSlot::kSessionRecordBytes);
    hostess.WriteSessionRecord(session.payload.data());
    Send(*host, session, kJoinerPort);
    // A message in the host's name from elsewhere is no message of the host.
    Send(*other, NetDatagram(kNetPlayerCount, NetDatagram::kSystemSender, 3), kJoinerPort);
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
    // The host's game runs 1234 ticks.
    NetDatagram newGame(kNetNewGame, NetDatagram::kSystemSender, 1234, 0);
    newGame.payload.assign(stream.GetData(), stream.GetData() + stream.GetSize());
    Send(*host, newGame, kJoinerPort);
    man_.Poll();
    EXPECT_FALSE(man_.IsGameStarted());

    // The third machine's address and the keys between it and the joiner, one each way.
    NetSecret::Keys toOther{NetSecret::MakeKey(), NetSecret::MakeKey()};
    links_[5003] = Link{{toOther.receive, toOther.send}, 0};
    NetDatagram peers(kNetPeers, NetDatagram::kSystemSender, 3, 1);
    peers.payload.resize(3 * NetDatagram::kPeerRecordBytes);
    uint8_t* record = peers.payload.data() + 2 * NetDatagram::kPeerRecordBytes;
    little_endian::Store<uint32_t>(record, MemoryNetwork::kAddress);
    little_endian::Store<uint16_t>(record + 4, 5003);
    std::copy(toOther.send.begin(), toOther.send.end(), record + 6);
    std::copy(toOther.receive.begin(), toOther.receive.end(), record + 6 + NetSecret::kKeyBytes);
    Send(*host, NetDatagram(kNetPlayerCount, NetDatagram::kSystemSender, 3), kJoinerPort);
    Send(*host, peers, kJoinerPort);
    Send(*host, newGame, kJoinerPort);
    man_.Poll();
    ASSERT_TRUE(man_.IsGameStarted());
    EXPECT_EQ(man_.GetMachineCount(), 3);
    EXPECT_EQ(man_.GetRunLength(), 1234) << "the host's run length is every machine's";
    ASSERT_NE(GetGame(), nullptr);
    EXPECT_EQ(GetGame()->GetPlayerCount(), 4);
    // Its step 0 goes to the host and to the third machine, sealed under the key to each.
    EXPECT_EQ(OfType(Take(*host), kNetEmptyTick).size(), 1u);
    const std::vector<NetDatagram> stepToOther = OfType(Take(*other), kNetEmptyTick);
    ASSERT_EQ(stepToOther.size(), 1u);
    EXPECT_EQ(stepToOther[0].sender, 1);
    // The third machine's step, under its key, counts.
    Send(*other, Step(2, 0, 0), kJoinerPort);
    man_.Poll();
    EXPECT_EQ(man_.CountReceived(2), 1);

    man_.Leave();
    EXPECT_FALSE(IsNetworkGame());
    EXPECT_EQ(GetLocalPlayerIndex(), 0);
}

// Only its host and the machines seated with it know a joiner's port: whatever else reaches it
// unsealed (a ping, a query), before its seat and after, is dropped unanswered, so a scan of a
// player's ports does not find it. The host's own ping still has its answer.
TEST_F(NetManTest, AJoinerAnswersNoStrangerBeforeItsSeatOrAfter) {
    auto host = Socket(kHostPort);
    auto stranger = Socket(5009);
    man_.SetPassword("pw");
    ASSERT_TRUE(man_.OpenJoin("127.0.0.1:18984", kJoinerPort));
    NetDatagram query(kNetQuery, NetDatagram::kSystemSender);
    query.payload.assign(NetDatagram::kQueryFigures, 0);
    const NetDatagram ping(kNetPing, NetDatagram::kSystemSender, 2);
    const auto askAsAStranger = [&](const char* when) {
        SCOPED_TRACE(when);
        Take(*host);
        const int64_t refused = man_.GetStatistics().refused;
        SendRaw(*stranger, ping, kJoinerPort);
        SendRaw(*stranger, query, kJoinerPort);
        SendRaw(*host, ping, kJoinerPort);
        man_.Poll();
        EXPECT_TRUE(Take(*stranger).empty()) << "no answer to a stranger";
        EXPECT_EQ(man_.GetStatistics().refused, refused + 2) << "both dropped and counted";
        const std::vector<NetDatagram> answered = OfType(Take(*host), kNetPingReply);
        ASSERT_EQ(answered.size(), 1u) << "the host's ping is answered";
        EXPECT_EQ(answered[0].sequence, 2);
    };
    askAsAStranger("before the seat");

    ASSERT_TRUE(PlayHost(*host, "pw"));
    PlayerSlot hostess;
    NetDatagram session(kNetSessionInfo, NetDatagram::kSystemSender, 2);
    session.payload.resize(PlayerSlot::kSessionRecordBytes);
    hostess.WriteSessionRecord(session.payload.data());
    Send(*host, session, kJoinerPort);
    man_.Poll();
    ASSERT_TRUE(man_.IsJoined());
    askAsAStranger("after the seat");
}

// A host that does not hold the password cannot make keys the joiner's answer fits: whatever it
// seals does not open, and what it sends unsealed is no answer. The joiner stays out.
TEST_F(NetManTest, AJoinerRefusesAHostWithoutThePassword) {
    auto host = Socket(kHostPort);
    man_.SetPassword("right");
    ASSERT_TRUE(man_.OpenJoin("127.0.0.1:18984", kJoinerPort));
    Take(*host);
    EXPECT_FALSE(PlayHost(*host, "wrong")) << "the joiner's proof does not fit the fake host's keys";
    NetDatagram session(kNetSessionInfo, NetDatagram::kSystemSender, 2);
    session.payload.resize(PlayerSlot::kSessionRecordBytes);
    const int64_t refused = man_.GetStatistics().refused;
    Send(*host, session, kJoinerPort);
    SendRaw(*host, session, kJoinerPort);
    man_.Poll();
    EXPECT_FALSE(man_.IsJoined());
    EXPECT_EQ(log_.Count(kNetEventJoined), 0);
    EXPECT_EQ(man_.GetStatistics().refused, refused + 2);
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
    NetDatagram session(kNetSessionInfo, NetDatagram::kSystemSender, 2);
    session.payload.resize(PlayerSlot::kSessionRecordBytes);
    ASSERT_TRUE(man_.OpenJoin("127.0.0.1:18984", kJoinerPort));
    ASSERT_TRUE(PlayHost(*host, ""));
    Send(*host, session, kJoinerPort);
    man_.Poll();
    ASSERT_TRUE(man_.IsJoined());
    NetDatagram removed(kNetLeave, NetDatagram::kSystemSender, 0, 1);
    Send(*host, removed, kJoinerPort);
    man_.Poll();
    EXPECT_EQ(log_.Count(kNetEventHostClosed), 1);

    // Joined again, the host falls silent.
    man_.Reset();
    ASSERT_TRUE(man_.OpenJoin("127.0.0.1:18984", kJoinerPort));
    ASSERT_TRUE(PlayHost(*host, ""));
    Send(*host, session, kJoinerPort);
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

// A stranger has captured every datagram of the game and sends from any address it likes: a
// captured datagram again, one with its fields changed, one sealed under a key of its own, one
// unsealed. None of them is acted on; the machines' own datagrams still are.
TEST_F(NetManTest, ForgedAndReplayedDatagramsChangeNothing) {
    std::vector<std::pair<NetAddress, std::vector<uint8_t>>> captured;
    network_.SetRule([&captured](const NetAddress& from, const NetAddress&, const std::vector<uint8_t>& bytes) {
        captured.emplace_back(from, bytes);
        return 1;
    });
    HostWithPeer();
    // What a listener sees the peer send: a text, a commit, a resend request, steps and a leave
    // (which the host never receives: it is sent to a port nobody reads).
    NetDatagram text(kNetText, 1, 0, 2);
    text.SetText("hi");
    Send(*peer_, text);
    const int32_t sync0 = StartGame();
    Send(*peer_, NetDatagram(kNetResend, 1, 0));
    Send(*peer_, Step(1, 0, sync0));
    man_.Poll();
    ASSERT_TRUE(man_.Tick());
    const int32_t sync1 = HostStep(1).parameter;
    ASSERT_EQ(log_.Count(kNetEventText), 1);
    const int64_t answered = man_.GetStatistics().resendsAnswered;
    ASSERT_EQ(answered, 1);
    const std::vector<uint8_t> leave = Seal(5001, NetDatagram(kNetLeave, 1, kNetStopLeft, 1));
    captured.emplace_back(At(5001), leave);

    std::vector<std::vector<uint8_t>> forgeries;
    for (const auto& [from, bytes] : captured) {
        if (from != At(5001) || NetDatagram::PeekCounter(bytes.data(), static_cast<int32_t>(bytes.size())) == 0) continue;
        // Again as it was, but the leave the host never had.
        if (&bytes != &captured.back().second) forgeries.push_back(bytes);
        // Its fields changed, its counter and tag kept: a leave, the next step, a resend request,
        // a notice blaming the host.
        for (const NetDatagram& made : {NetDatagram(kNetLeave, 1, kNetStopLeft, 1), Step(1, 1, 7),
                                        NetDatagram(kNetResend, 1, 1), NetDatagram(kNetLeave, 1, kNetStopSilent, 0)}) {
            std::vector<uint8_t> forged = made.Encode();
            std::copy(bytes.begin() + NetDatagram::kCounterOffset, bytes.begin() + NetDatagram::kHeaderBytes,
                      forged.begin() + NetDatagram::kCounterOffset);
            if (forged != bytes) forgeries.push_back(forged);
        }
    }
    // Sealed under a key of the stranger's own, and not sealed at all.
    for (NetDatagram made : {NetDatagram(kNetLeave, 1, kNetStopLeft, 1), Step(1, 1, 7), text}) {
        made.counter = 1u << 20;
        std::vector<uint8_t> bytes = made.Encode();
        NetSecret::Seal(bytes.data(), static_cast<int32_t>(bytes.size()), NetDatagram::kHeaderBytes,
                        NetDatagram::kTagOffset, NetSecret::MakeKey(), made.counter);
        forgeries.push_back(bytes);
        made.counter = 0;
        forgeries.push_back(made.Encode());
    }
    ASSERT_GE(forgeries.size(), 20u);
    Take(*peer_);
    const int64_t refused = man_.GetStatistics().refused;
    for (const std::vector<uint8_t>& bytes : forgeries) {
        // From the peer's address and from the host's own: the address proves nothing.
        Forge(At(5001), bytes);
        Forge(At(kHostPort), bytes);
        man_.Poll();
        ASSERT_FALSE(man_.HasStopped()) << man_.GetStopMessage();
        EXPECT_EQ(man_.CountReceived(1), 0);
    }
    EXPECT_EQ(man_.GetStatistics().refused, refused + 2 * static_cast<int64_t>(forgeries.size()));
    EXPECT_EQ(log_.Count(kNetEventText), 1);
    EXPECT_EQ(man_.GetStatistics().resendsAnswered, answered);
    EXPECT_TRUE(OfType(Take(*peer_), kNetEmptyTick).empty()) << "no step resent on a forged request";
    // The peer's own next step still counts, and its own leave stops the game.
    Send(*peer_, Step(1, 1, sync1));
    man_.Poll();
    EXPECT_TRUE(man_.Tick());
    Forge(At(5001), leave);
    man_.Poll();
    EXPECT_TRUE(man_.HasStopped());
}

TEST_F(NetManTest, ASilentOrLeavingMachineStopsTheGameNamingIt) {
    HostWithPeer();
    const int32_t sync0 = StartGame();
    Send(*peer_, Step(1, 0, sync0));
    man_.Poll();
    ASSERT_TRUE(man_.Tick());
    Take(*peer_);
    now_ += LockStep::kSilentMs;
    man_.Poll();
    EXPECT_FALSE(man_.HasStopped()) << "silent for exactly the set time";
    now_ += 1;
    man_.Poll();
    ASSERT_TRUE(man_.HasStopped());
    EXPECT_EQ(man_.GetStopMessage(), "The game stopped: machine 2 (127.0.0.1:5001) has been silent for 10 seconds.\n");
    EXPECT_EQ(log_.Count(kNetEventPeerGone), 1);
    const std::vector<NetDatagram> told = OfType(Take(*peer_), kNetLeave);
    ASSERT_EQ(told.size(), static_cast<size_t>(NetMan::kStopNoticeCopies)) << "the others are told at once";
    EXPECT_EQ(told[0].parameter, 1) << "naming the silent machine";
    EXPECT_EQ(told[0].sequence, kNetStopSilent);
    Send(*peer_, Step(1, 1, 0));
    man_.Poll();
    EXPECT_FALSE(man_.Tick());
}

// A machine that says it is there but never sends its next step, and one whose step no machine
// can read: the game stops within the set time naming it, asking for the step only a few times
// a second meanwhile.
TEST_F(NetManTest, AMachineThatWithholdsItsStepStopsTheGameNamingItWithoutAResendStorm) {
    HostWithPeer();
    const int32_t sync0 = StartGame();
    Send(*peer_, Step(1, 0, sync0));
    man_.Poll();
    ASSERT_TRUE(man_.Tick());
    const int64_t ran = now_;
    Take(*peer_);
    std::vector<NetDatagram> sent;
    // A main loop of a thousand passes a second, the peer's keep-alive each second: it has run
    // step 0 and waits for nobody.
    while (!man_.HasStopped() && now_ - ran <= 2 * LockStep::kSilentMs) {
        now_ += 1;
        if ((now_ - ran) % NetMan::kKeepAliveMs == 0) Send(*peer_, NetDatagram(kNetKeepAlive, 1, 0, 1));
        man_.Poll();
        EXPECT_FALSE(man_.Tick());
        for (const NetDatagram& each : Take(*peer_)) sent.push_back(each);
    }
    ASSERT_TRUE(man_.HasStopped());
    EXPECT_EQ(now_ - ran, LockStep::kSilentMs + 1);
    EXPECT_EQ(man_.GetStopMessage(), "The game stopped: machine 2 (127.0.0.1:5001) has held the game up for 10 seconds.\n");
    const size_t asked = OfType(sent, kNetResend).size();
    EXPECT_GE(asked, 10u);
    // Quick ones in the first moment, then the pace.
    EXPECT_LE(asked, static_cast<size_t>(LockStep::kQuickResendMs / LockStep::kQuickResendGapMs +
                                         LockStep::kSilentMs / LockStep::kResendPaceMs + 1));
    const std::vector<NetDatagram> told = OfType(sent, kNetLeave);
    ASSERT_EQ(told.size(), static_cast<size_t>(NetMan::kStopNoticeCopies));
    EXPECT_EQ(told[0].parameter, 1);
    EXPECT_EQ(told[0].sequence, kNetStopStalling);
}

// A step of a length no step has is refused before its seal is tried, as a flood's would be, and
// stops nothing; one that opens under the sender's key and still cannot be read names it.
TEST_F(NetManTest, AStepNoMachineCanReadStopsTheGameNamingItsSender) {
    HostWithPeer();
    StartGame();
    NetDatagram tooLong(1, 1, 0, 0);
    tooLong.payload.assign(NetDatagram::kMaxPacketPayload + 1, 0);
    const int64_t tried = man_.GetTransport().CountTriedUnderKey();
    const int64_t refused = man_.GetStatistics().refused;
    Send(*peer_, tooLong);
    man_.Poll();
    EXPECT_FALSE(man_.HasStopped());
    EXPECT_EQ(man_.GetTransport().CountTriedUnderKey(), tried);
    EXPECT_EQ(man_.GetStatistics().refused, refused + 1);

    // The first type past the packet table is no message of any kind.
    Send(*peer_, NetDatagram(kPacketTypeCount, 1, 0, 0));
    man_.Poll();
    ASSERT_TRUE(man_.HasStopped());
    EXPECT_EQ(man_.GetStopMessage(), "The game stopped: machine 2 (127.0.0.1:5001) sent a step that cannot be read.\n");
    const std::vector<NetDatagram> told = OfType(Take(*peer_), kNetLeave);
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told[0].sequence, kNetStopUnreadable);
    EXPECT_EQ(man_.GetStatistics().resendsAsked, 0);
}

// A machine names another only for what it saw itself: told by machine 2 that machine 3 has been
// silent, the host, which heard machine 3 just now, stops nothing; machine 2 said it stops, so once
// the game has waited for its step a few seconds, machine 2 is the one named, as having left.
TEST_F(NetManTest, AStopNoticeAboutAnotherMachineIsLookedAtAndNamesItsSender) {
    HostWithPeer(3);
    auto third = Socket(5002);
    Handshake(*third);
    StartGame(3);
    Take(*third);
    NetDatagram notice(kNetLeave, 1, kNetStopSilent, 2);
    notice.payload.resize(NetDatagram::kStopSecondsBytes);
    little_endian::Store<int32_t>(notice.payload.data(), 12);
    Send(*peer_, notice);
    man_.Poll();
    EXPECT_FALSE(man_.HasStopped()) << man_.GetStopMessage();
    Send(*third, Step(2, 0, 0));
    now_ += LockStep::kLookMs - 1;
    man_.Poll();
    EXPECT_FALSE(man_.HasStopped()) << "looked at a moment first";
    now_ += 1;
    man_.Poll();
    ASSERT_TRUE(man_.HasStopped());
    EXPECT_EQ(man_.GetStopMessage(), "The game stopped: machine 2 (127.0.0.1:5001) left it.\n");
    const std::vector<NetDatagram> told = OfType(Take(*third), kNetLeave);
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told[0].parameter, 1) << "passed on naming the sender";
    EXPECT_EQ(told[0].sequence, kNetStopLeft);
}

TEST_F(NetManTest, AMachineLeavingARunningGameTellsTheOthersWhichStopAtOnce) {
    HostWithPeer();
    StartGame();
    man_.Leave();
    std::vector<NetDatagram> told = OfType(Take(*peer_), kNetLeave);
    ASSERT_EQ(told.size(), static_cast<size_t>(NetMan::kStopNoticeCopies));
    EXPECT_EQ(told[0].parameter, 0);
    EXPECT_EQ(told[0].sequence, kNetStopLeft);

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
    EXPECT_EQ(OfType(Take(*peer_), kNetLeave).size(), static_cast<size_t>(NetMan::kStopNoticeCopies));
}

// Once the game has ended here, a machine whose last step is here may leave or fall silent: it
// stops nothing, and nobody is told that a running game was left. One lost before its last step
// came is named as in play: at once when it says it leaves, after the silence limit when it goes
// silent.
TEST_F(NetManTest, AMachineLostAtTheEndIsNamedUnlessItsLastStepIsHere) {
    struct Case {
        const char* name;
        bool lastStepSent;
        bool saysItLeaves;
        const char* stop;  // nullptr: none
        int64_t within;    // the stop comes this long after the peer's last word
    };
    for (const Case& c :
         {Case{"leaves after its last step", true, true, nullptr, 0},
          Case{"silent after its last step", true, false, nullptr, 0},
          Case{"leaves before its last step", false, true, "machine 2 (127.0.0.1:5001) left it.", 0},
          Case{"silent before its last step", false, false, "machine 2 (127.0.0.1:5001) has been silent for 10 seconds.",
               LockStep::kSilentMs + 1}}) {
        SCOPED_TRACE(c.name);
        EndGame();
        man_.Reset();
        links_.clear();
        log_.events.clear();
        const int32_t sync1 = RunFirstStep().parameter;
        GetGame()->SetOver(true);
        if (c.lastStepSent) {
            // The step after the end is set aside, and the last steps carry the ended games' digests.
            Send(*peer_, Step(1, 1, sync1));
            man_.Poll();
            const NetDatagram hostLast = HostStep(2);
            ASSERT_EQ(hostLast.type, kNetLastStep);
            NetDatagram last = Step(1, 2, 0);
            last.type = kNetLastStep;
            Send(*peer_, last);
        }
        if (c.saysItLeaves) Send(*peer_, NetDatagram(kNetLeave, 1, kNetStopLeft, 1));
        man_.Poll();
        const int64_t gone = now_;
        Take(*peer_);
        while (!man_.HasStopped() && now_ - gone <= 2 * LockStep::kSilentMs) {
            now_ += 1;
            man_.Poll();
        }
        if (c.stop == nullptr) {
            EXPECT_FALSE(man_.HasStopped()) << man_.GetStopMessage();
            EXPECT_TRUE(man_.MayLeave());
            EXPECT_EQ(log_.Count(kNetEventPeerGone), 0);
            EXPECT_TRUE(OfType(Take(*peer_), kNetLeave).empty()) << "nothing passed on";
            continue;
        }
        ASSERT_TRUE(man_.HasStopped());
        EXPECT_EQ(man_.GetStopMessage(), std::string("The game stopped: ") + c.stop + "\n");
        EXPECT_EQ(now_ - gone, c.within);
        EXPECT_EQ(log_.Count(kNetEventPeerGone), 1);
        EXPECT_TRUE(man_.MayLeave()) << "a stopped machine waits for nobody";
    }
}

// A machine that a movie holds (two back to back take 10 s) is told apart from one that holds
// the game up: the others wait for it while its keep-alives say so, but not for ever.
TEST_F(NetManTest, AMachineThatAMovieHoldsIsWaitedForButNotForEver) {
    struct Case {
        const char* what;
        int64_t heldMs;
        int64_t stoppedAfterMs;  // 0: no stop
    };
    const Case cases[] = {
        {"two movies back to back", 2 * LockStep::kSilentMs, 0},
        {"held past the wait", 2 * LockStep::kHeldMs, LockStep::kHeldMs + 1},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        EndGame();
        const int32_t sync1 = RunFirstStep().parameter;
        // The peer ran step 0 too; a movie holds it before its step 1.
        const int64_t ran = now_;
        while (!man_.HasStopped() && now_ - ran < each.heldMs) {
            now_ += 10;
            if ((now_ - ran) % NetMan::kKeepAliveMs == 0) {
                Send(*peer_, NetDatagram(kNetKeepAlive, 1, NetDatagram::kHeldMark, 0));
            }
            man_.Poll();
            EXPECT_FALSE(man_.Tick());
        }
        if (each.stoppedAfterMs == 0) {
            EXPECT_FALSE(man_.HasStopped()) << man_.GetStopMessage();
            Send(*peer_, Step(1, 1, sync1));
            man_.Poll();
            EXPECT_TRUE(man_.Tick()) << "the game goes on once the movies are over";
        } else {
            ASSERT_TRUE(man_.HasStopped());
            EXPECT_LE(now_ - ran, each.stoppedAfterMs + 10);
            EXPECT_GE(now_ - ran, each.stoppedAfterMs);
            // The time that really passed, not the usual wait.
            EXPECT_EQ(man_.GetStopMessage(),
                      "The game stopped: machine 2 (127.0.0.1:5001) has held the game up for 30 seconds.\n");
            const std::vector<NetDatagram> told = OfType(Take(*peer_), kNetLeave);
            ASSERT_FALSE(told.empty());
            ASSERT_EQ(told[0].payload.size(), 4u);
            EXPECT_EQ(little_endian::Load<int32_t>(told[0].payload.data()), 30) << "the others name the same time";
        }
        man_.Leave();
        Take(*peer_);
    }
}

// The machine a movie holds: every pass of the movie takes and answers datagrams, asks for a
// missing step, and its keep-alives say it is held; it does not stop for the time it was held.
TEST_F(NetManTest, WhileAMovieHoldsItTheMachineKeepsItsNetworkTurning) {
    RunFirstStep();
    const int64_t start = now_;
    std::vector<NetDatagram> sent;
    // Two movies of 5 s, a pass every 20 ms; the peer has not sent step 1 yet and asks for the
    // host's step 1 half-way.
    while (now_ - start < 2 * LockStep::kSilentMs) {
        now_ += 20;
        if ((now_ - start) % NetMan::kKeepAliveMs == 0) Send(*peer_, NetDatagram(kNetKeepAlive, 1, 0, 1));
        if (now_ - start == LockStep::kSilentMs) Send(*peer_, NetDatagram(kNetResend, 1, 1));
        man_.TurnWhileHeld();
        for (const NetDatagram& each : Take(*peer_)) sent.push_back(each);
    }
    EXPECT_FALSE(man_.HasStopped()) << man_.GetStopMessage();
    const std::vector<NetDatagram> alive = OfType(sent, kNetKeepAlive);
    ASSERT_GE(alive.size(), static_cast<size_t>(2 * LockStep::kSilentMs / NetMan::kKeepAliveMs - 1));
    for (const NetDatagram& each : alive) EXPECT_EQ(each.sequence, NetDatagram::kHeldMark);
    const std::vector<NetDatagram> steps = OfType(sent, kNetEmptyTick);
    ASSERT_EQ(steps.size(), 1u) << "the asked step is sent again";
    EXPECT_EQ(steps[0].sequence, 1);
    const std::vector<NetDatagram> asked = OfType(sent, kNetResend);
    ASSERT_FALSE(asked.empty()) << "the missing step is asked for";
    EXPECT_EQ(asked[0].sequence, 1);
    EXPECT_LE(asked.size(), static_cast<size_t>(2 * LockStep::kSilentMs / LockStep::kResendPaceMs + 1));

    // The movies are over: the step runs, and the keep-alives say the machine waits again.
    Send(*peer_, Step(1, 1, steps[0].parameter));
    man_.Poll();
    EXPECT_TRUE(man_.Tick());
    now_ += NetMan::kKeepAliveMs;
    man_.Poll();
    const std::vector<NetDatagram> after = OfType(Take(*peer_), kNetKeepAlive);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_NE(after[0].sequence, NetDatagram::kHeldMark);
}

// Once the game is over no tick asks for steps any more; a lost last step of a peer is asked for
// all the same, and a peer that asks for this machine's last step gets it, so no machine stops
// the others 10 s after the end.
TEST_F(NetManTest, AfterTheGameIsOverALostLastStepIsStillAskedForAndAnswered) {
    const int32_t sync1 = RunFirstStep().parameter;
    GetGame()->SetOver(true);
    const int64_t over = now_;
    std::vector<NetDatagram> sent;
    // The main loop of the end-of-game screen polls every 50 ms; the peer's step 1 was lost.
    while (now_ - over <= 2 * LockStep::kSilentMs && OfType(sent, kNetResend).empty()) {
        now_ += 50;
        if ((now_ - over) % NetMan::kKeepAliveMs == 0) Send(*peer_, NetDatagram(kNetKeepAlive, 1, 0, 1));
        man_.Poll();
        for (const NetDatagram& each : Take(*peer_)) sent.push_back(each);
    }
    const std::vector<NetDatagram> asked = OfType(sent, kNetResend);
    ASSERT_FALSE(asked.empty()) << "the lost last step is asked for";
    EXPECT_EQ(asked[0].sequence, 1);
    EXPECT_LT(now_ - over, LockStep::kSilentMs);
    Send(*peer_, Step(1, 1, sync1));
    Send(*peer_, NetDatagram(kNetResend, 1, 1));
    sent.clear();
    while (now_ - over <= 3 * LockStep::kSilentMs) {
        now_ += 50;
        if ((now_ - over) % NetMan::kKeepAliveMs == 0) Send(*peer_, NetDatagram(kNetKeepAlive, 1, 0, 1));
        man_.Poll();
        for (const NetDatagram& each : Take(*peer_)) {
            sent.push_back(each);
            // The peer's game ended alike: its last step answers the host's.
            if (each.type != kNetLastStep) continue;
            NetDatagram last(kNetLastStep, 1, each.sequence, 0);
            last.digest = each.digest;
            Send(*peer_, last);
        }
    }
    EXPECT_EQ(OfType(sent, kNetLastStep).size(), 1u);
    EXPECT_FALSE(man_.HasStopped()) << man_.GetStopMessage();
    const std::vector<NetDatagram> resent = OfType(sent, kNetEmptyTick);
    ASSERT_EQ(resent.size(), 1u) << "the peer's request for the last step is answered";
    EXPECT_EQ(resent[0].sequence, 1);
    EXPECT_EQ(man_.GetStatistics().stepsRun, 1) << "an ended game runs no more steps";
}

// Every kind of packet the factory makes travels as a step both ways, but the set-up packets,
// which would replace the running game.
TEST_F(NetManTest, EveryKindOfPacketTheFactoryMakesTravelsThroughANetworkGame) {
    HostWithPeer();
    int32_t sync = StartGame();
    int32_t step = 0;
    std::vector<int32_t> notTravelling;
    for (int32_t kind = 0; kind < kPacketTypeCount; ++kind) {
        if (PacketFactoryTable::Get(kind) == nullptr) continue;
        if (!PacketFactoryTable::TravelsAsStep(kind)) {
            notTravelling.push_back(kind);
            continue;
        }
        SCOPED_TRACE(kind);
        const std::unique_ptr<Packet> packet = PacketFactoryTable::Create(kind);
        PacketStream stream;
        ASSERT_TRUE(stream.WritePacket(*packet));
        man_.QueuePacket(kind, stream.GetData(), stream.GetSize());
        const int64_t refused = man_.GetStatistics().refused;
        Send(*peer_, Step(1, step, sync, packet.get()));
        man_.Poll();
        EXPECT_EQ(man_.GetStatistics().refused, refused) << "the peer's step of this kind is taken";
        ASSERT_TRUE(man_.Tick());
        // The host's own packet went out in its next step, which the peer reads back.
        const NetDatagram hostStep = HostStep(step + 1);
        EXPECT_EQ(hostStep.type, kind);
        EXPECT_EQ(hostStep.payload, std::vector<uint8_t>(stream.GetData(), stream.GetData() + stream.GetSize()));
        sync = hostStep.parameter;
        ++step;
    }
    EXPECT_FALSE(man_.HasStopped()) << man_.GetStopMessage();
    EXPECT_EQ(notTravelling, (std::vector<int32_t>{kNewGamePacket, kRaceInfoPacket}));
}

// A flood of first joins from addresses all over, far more a pass than a poll used to take, at a
// password session of three machines whose second joiner comes 6 s after the first; the host's
// queue holds what a socket's does. The host reads it dry each pass and answers the flood with
// cookies alone (the key work of a challenge only for joins tied to a round trip): both machines
// join through the cookie, no seat is lost to silence, and the game starts and runs.
TEST_F(NetManTest, AFloodOfFirstJoinsCostsNoSeatAndAThreeMachineGameStarts) {
    network_.SetCapacity(1024);
    struct Machine {
        std::unique_ptr<NetMan> man;
        uint32_t seed = 0;
        int32_t rolls = 0;
    };
    std::map<uint16_t, Machine> joiners;
    uint32_t hostSeed = GetRandomSeed();
    int32_t hostRolls = GetRollCounter();
    constexpr int32_t kFloodPerPass = 160;
    int64_t passes = 0;
    int64_t challengedFlood = 0;
    int64_t cookiesToFlood = 0;
    std::minstd_rand random(7);
    const auto pass = [&] {
        now_ += 10;
        ++passes;
        for (int32_t i = 0; i < kFloodPerPass; ++i) {
            NetDatagram join = Join();
            for (int32_t b = 0; b < NetDatagram::kTicketBytes; ++b) join.payload[static_cast<size_t>(b)] = static_cast<uint8_t>(random());
            Forge(NetAddress{0x0B000000u | static_cast<uint32_t>(random() & 0xFFFFu), static_cast<uint16_t>(1024 + random() % 60000)}, join);
        }
        // Each machine draws its sync values from a random stream of its own; one process holds one
        // game, so a joiner about to start its own ends the one before.
        for (auto& [port, machine] : joiners) {
            NetMan& man = *machine.man;
            SeedRandom(machine.seed);
            SetRollCounter(machine.rolls);
            if (man.IsJoined() && !man.IsGameStarted()) EndGame();
            man.Poll();
            if (man.IsGameStarted()) man.Tick();
            if (!man.IsJoined() && passes % 20 == 0) man.RepeatJoin();
            machine.seed = GetRandomSeed();
            machine.rolls = GetRollCounter();
        }
        SeedRandom(hostSeed);
        SetRollCounter(hostRolls);
        man_.Poll();
        if (man_.IsGameStarted()) man_.Tick();
        hostSeed = GetRandomSeed();
        hostRolls = GetRollCounter();
        for (const auto& [to, bytes] : elsewhere_) {
            const int32_t type = little_endian::Load<int32_t>(bytes.data() + 12);
            challengedFlood += type == kNetChallenge ? 1 : 0;
            cookiesToFlood += type == kNetCookie ? 1 : 0;
        }
        elsewhere_.clear();
    };
    const auto join = [&](uint16_t port) {
        Machine& machine = joiners[port];
        machine.man = std::make_unique<NetMan>(network_.Maker());
        machine.man->SetClock([this] { return now_; });
        machine.man->SetPassword("pw");
        ASSERT_TRUE(machine.man->OpenJoin("127.0.0.1:18984", port));
        machine.seed = 1000u + port;
    };
    man_.SetPassword("pw");
    ASSERT_TRUE(man_.OpenHost(kHostPort));
    man_.GetTransport().GetNewGameRecord().humanCount = 3;
    ASSERT_NO_FATAL_FAILURE(join(6001));
    for (int i = 0; i < 600; ++i) pass();
    EXPECT_TRUE(joiners[6001].man->IsJoined());
    ASSERT_NO_FATAL_FAILURE(join(6002));
    for (int i = 0; i < 300 && man_.GetTransport().GetPlayerCount() < 3; ++i) pass();
    ASSERT_EQ(man_.GetTransport().GetPlayerCount(), 3);
    EXPECT_EQ(log_.Count(kNetEventPlayerLeft), 0) << "no seat lost";

    GameSetup setup;
    Fill(setup, 3, 3);
    SendPacket(P_newgm(setup), true);
    hostSeed = GetRandomSeed();
    hostRolls = GetRollCounter();
    for (int i = 0; i < 200; ++i) pass();
    EXPECT_FALSE(man_.HasStopped()) << man_.GetStopMessage();
    EXPECT_GE(man_.GetStatistics().stepsRun, 50);
    for (auto& [port, machine] : joiners) {
        SCOPED_TRACE(port);
        EXPECT_TRUE(machine.man->IsGameStarted());
        EXPECT_FALSE(machine.man->HasStopped()) << machine.man->GetStopMessage();
        EXPECT_GE(machine.man->GetStatistics().stepsRun, 50);
    }
    // The flood cost a keyed hash a join; challenges went out at most at their rate a second.
    const int64_t seconds = passes * 10 / 1000 + 1;
    EXPECT_GT(cookiesToFlood, passes * kFloodPerPass / 2);
    EXPECT_LE(challengedFlood, seconds * JoinGate::kUntiedChallengesPerSecond);
}

// Floods at the host's ports while a password session of five machines fills, waits, plays and
// ends; each port's queue holds what a socket's does, and each look the host takes for a datagram
// costs it time, so a pass reads only so many. At the port of joins, faster than its queue holds
// between two of the host's passes: fresh first joins from addresses all over; joins echoing the
// real cookies of a stranger that receives at its addresses (one address, or 64, each from 8
// ports), each with a new ticket; joins with cookies nobody was given. At the port of the seats,
// junk from strangers that the host reads faster than it comes; and both at once. The machines'
// datagrams come in among the flood's. No seat is lost, no machine stops, the game runs close to
// its pace without a flood (junk at the port of the seats costs it at most twice the time), a flood
// earns no more challenges than the host's limits, and each machine leaves once its game has
// ended and its peers are done, the host too, telling nobody.
TEST_F(NetManTest, NoFloodAtEitherPortCostsASeatOrHoldsUpAFiveMachineGame) {
    enum class Flood {
        kNone,
        kFirstJoins,
        kEchoesFromOneAddress,
        kEchoesFrom64Addresses,
        kCookiesNobodyWasGiven,
        kJunkAtTheSeats,
        kBothPorts
    };
    struct Case {
        const char* name;
        Flood flood;
        // Addresses of the stranger that receives, echoing each its own cookie.
        uint32_t echoing;
    };
    constexpr Case kCases[] = {{"no flood", Flood::kNone, 0},
                               {"fresh first joins", Flood::kFirstJoins, 0},
                               {"echoes of its cookies from 8 ports of one address", Flood::kEchoesFromOneAddress, 1},
                               {"echoes of its cookies from 8 ports of each of 64 addresses", Flood::kEchoesFrom64Addresses, 64},
                               {"cookies nobody was given", Flood::kCookiesNobodyWasGiven, 0},
                               {"junk at the port of the seats", Flood::kJunkAtTheSeats, 0},
                               {"fresh first joins and junk at the port of the seats", Flood::kBothPorts, 0}};
    constexpr size_t kQueue = 256;
    // Datagrams of the flood at the port of joins between two passes of the host: four times what
    // its queue holds; at the port of the seats, three quarters of it.
    constexpr int32_t kFloodPerPass = 4 * static_cast<int32_t>(kQueue);
    constexpr int32_t kJunkPerPass = 3 * static_cast<int32_t>(kQueue) / 4;
    // A pass of the host reads at most 400 datagrams: the junk takes it under half of its budget.
    constexpr int64_t kReadMicroseconds = 20;
    constexpr uint32_t kPortsOfAnAddress = 8;
    constexpr int32_t kChunk = 64;
    constexpr int32_t kMachines = 5;
    constexpr int32_t kSteps = 150;
    constexpr int64_t kPassMs = 10;
    network_.SetCapacity(kQueue);
    CostReads(kReadMicroseconds);
    // The steps run in the present game.
    const auto stepsRun = [](const NetMan& man) { return man.IsGameStarted() ? man.GetNextSequence() - 1 : 0; };
    int64_t unfloodedMs = 0;
    for (const Case& each : kCases) {
        SCOPED_TRACE(each.name);
        struct Machine {
            std::unique_ptr<NetMan> man;
            uint32_t seed = 0;
            int32_t rolls = 0;
            bool left = false;
        };
        std::map<uint16_t, Machine> joiners;
        std::minstd_rand random(11);
        // The cookies the stranger received, by address and port.
        std::map<std::pair<uint32_t, uint16_t>, std::vector<uint8_t>> cookies;
        int64_t challengedFlood = 0;
        // Once the stranger holds a cookie for every port it uses, each of its joins is an echo:
        // since when, and the challenges it earned since, before the game.
        std::optional<int64_t> echoingSince;
        int64_t challengedEchoes = 0;
        int64_t passes = 0;
        bool hostLeft = false;
        bool playing = false;
        const auto stranger = [](uint32_t i, uint32_t port) {
            return NetAddress{0x0C000001u + i, static_cast<uint16_t>(7000 + port)};
        };
        const auto junk = [&](int32_t count) {
            for (int32_t i = 0; i < count; ++i) {
                if (network_.Waiting(man_.GetTransport().GetSeatPort()).size() >= kQueue) return;
                std::vector<uint8_t> bytes(NetDatagram::kHeaderBytes + 8);
                for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random() | 1);
                const NetAddress from{0x0D000000u | static_cast<uint32_t>(random() & 0xFFFFu), static_cast<uint16_t>(1024 + random() % 60000)};
                network_.Send(from, At(man_.GetTransport().GetSeatPort()), bytes.data(), static_cast<int32_t>(bytes.size()));
            }
        };
        const auto flood = [&](int32_t count) {
            if (each.flood == Flood::kJunkAtTheSeats || each.flood == Flood::kBothPorts) {
                junk(count * kJunkPerPass / kFloodPerPass);
                if (each.flood == Flood::kJunkAtTheSeats) return;
            }
            for (int32_t i = 0; i < count; ++i) {
                // Past what the queue holds the flood is lost: not made, for the test's time.
                if (network_.Waiting(kHostPort).size() >= kQueue) return;
                NetDatagram join = Join();
                for (int32_t b = 0; b < NetDatagram::kTicketBytes; ++b) join.payload[static_cast<size_t>(b)] = static_cast<uint8_t>(random());
                NetAddress from{0x0B000000u | static_cast<uint32_t>(random() & 0xFFFFu), static_cast<uint16_t>(1024 + random() % 60000)};
                if (each.echoing > 0) {
                    // Until it has its cookie the stranger asks for one as a first join does.
                    from = stranger(static_cast<uint32_t>(random()) % each.echoing, static_cast<uint32_t>(random()) % kPortsOfAnAddress);
                    const auto cookie = cookies.find({from.ipv4, from.port});
                    if (cookie != cookies.end()) {
                        std::copy(cookie->second.begin(), cookie->second.end(), join.payload.begin() + NetDatagram::kTicketBytes);
                    }
                } else if (each.flood == Flood::kCookiesNobodyWasGiven) {
                    for (int32_t b = 0; b < NetSecret::kCookieBytes; ++b) {
                        join.payload[static_cast<size_t>(NetDatagram::kTicketBytes + b)] = static_cast<uint8_t>(random());
                    }
                }
                const std::vector<uint8_t> bytes = join.Encode();
                network_.Send(from, At(kHostPort), bytes.data(), static_cast<int32_t>(bytes.size()));
            }
        };
        // Each machine draws its sync values from a random stream of its own; one process holds one
        // game, so a joiner about to start its own ends the one before.
        const auto turn = [&](Machine& machine) {
            NetMan& man = *machine.man;
            if (machine.left) return;
            SeedRandom(machine.seed);
            SetRollCounter(machine.rolls);
            if (man.IsJoined() && !man.IsGameStarted()) EndGame();
            man.Poll();
            if (man.IsGameStarted()) {
                if (stepsRun(man) < kSteps) {
                    man.Tick();
                } else {
                    man.FinishRun();
                    // As orvsim does once it may leave: everything is closed, nobody is told.
                    if (man.MayLeave()) {
                        man.Reset();
                        machine.left = true;
                    }
                }
            }
            if (!man.IsJoined() && !machine.left && passes % 20 == 0) man.RepeatJoin();
            machine.seed = GetRandomSeed();
            machine.rolls = GetRollCounter();
        };
        Machine host;
        host.seed = GetRandomSeed();
        const auto pass = [&] {
            now_ += kPassMs;
            ++passes;
            // The machines' turns fall among the flood's datagrams.
            std::vector<Machine*> order;
            for (auto& [port, machine] : joiners) order.push_back(&machine);
            for (int32_t chunk = 0; chunk < kFloodPerPass / kChunk; ++chunk) order.push_back(nullptr);
            std::shuffle(order.begin(), order.end(), random);
            for (Machine* machine : order) {
                if (machine != nullptr) {
                    turn(*machine);
                } else if (each.flood != Flood::kNone) {
                    flood(kChunk);
                }
            }
            if (!hostLeft) {
                SeedRandom(host.seed);
                SetRollCounter(host.rolls);
                man_.Poll();
                if (playing && stepsRun(man_) < kSteps) man_.Tick();
                if (playing && stepsRun(man_) >= kSteps) {
                    man_.FinishRun();
                    hostLeft = man_.MayLeave();
                }
                host.seed = GetRandomSeed();
                host.rolls = GetRollCounter();
            }
            for (const auto& [to, bytes] : elsewhere_) {
                const int32_t type = little_endian::Load<int32_t>(bytes.data() + 12);
                challengedFlood += type == kNetChallenge ? 1 : 0;
                if (type == kNetChallenge && echoingSince) ++challengedEchoes;
                // What reaches the stranger's addresses: its cookie.
                if (type == kNetCookie && to.ipv4 >= stranger(0, 0).ipv4 && to.ipv4 < stranger(each.echoing, 0).ipv4) {
                    cookies.try_emplace(std::make_pair(to.ipv4, to.port), bytes.begin() + NetDatagram::kHeaderBytes + NetDatagram::kTicketBytes,
                                        bytes.begin() + NetDatagram::kHeaderBytes + NetDatagram::kCookieReplyBytes);
                }
            }
            if (each.echoing > 0 && !echoingSince && cookies.size() == size_t{each.echoing} * kPortsOfAnAddress) {
                echoingSince = now_;
            }
            elsewhere_.clear();
        };

        man_.Reset();
        log_.events.clear();
        man_.SetPassword("pw");
        ASSERT_TRUE(man_.OpenHost(kHostPort));
        const int64_t openedAt = now_;
        man_.GetTransport().GetNewGameRecord().humanCount = kMachines;
        // A joiner a second, each after the one before it is seated.
        for (uint16_t port = 6001; port < 6001 + kMachines - 1; ++port) {
            Machine& machine = joiners[port];
            machine.man = std::make_unique<NetMan>(network_.Maker());
            machine.man->SetClock([this] { return now_; });
            machine.man->SetPassword("pw");
            ASSERT_TRUE(machine.man->OpenJoin("127.0.0.1:18984", port));
            machine.seed = 1000u + port;
            for (int i = 0; i < 100 || (i < 2000 && !machine.man->IsJoined()); ++i) pass();
            ASSERT_TRUE(machine.man->IsJoined()) << "joiner at " << port;
        }
        ASSERT_EQ(man_.GetTransport().GetPlayerCount(), kMachines);
        // The waiting room lasts longer than a silent seat is kept.
        for (int64_t waited = 0; waited <= 2 * NetMan::kSeatTimeoutMs; waited += kPassMs) pass();
        EXPECT_EQ(log_.Count(kNetEventPlayerLeft), 0) << "no seat lost";
        ASSERT_EQ(man_.GetTransport().GetPlayerCount(), kMachines);
        std::set<uint32_t> echoing;
        for (const auto& [at, cookie] : cookies) echoing.insert(at.first);
        EXPECT_EQ(echoing.size(), each.echoing) << "the stranger echoes real cookies";
        if (each.echoing > 0) {
            EXPECT_GT(cookies.size(), echoing.size()) << "from several ports of an address";
        }
        const int64_t challengedBeforeTheGame = challengedFlood;
        const int64_t echoesBeforeTheGame = challengedEchoes;
        const int64_t beforeTheGameAt = now_;
        const int64_t secondsBeforeTheGame = (now_ - openedAt) / 1000 + 1;

        GameSetup setup;
        Fill(setup, kMachines, kMachines);
        SendPacket(P_newgm(setup), true);
        host.seed = GetRandomSeed();
        host.rolls = GetRollCounter();
        playing = true;
        const int64_t started = passes;
        const int64_t startedAt = now_;
        const auto allPlayed = [&] {
            for (auto& [port, machine] : joiners) {
                if (!machine.left && stepsRun(*machine.man) < kSteps) return false;
            }
            return stepsRun(man_) >= kSteps;
        };
        while (passes - started < 20 * kSteps && !allPlayed() && !man_.HasStopped()) pass();
        const int64_t played = now_ - startedAt;
        EXPECT_FALSE(man_.HasStopped()) << man_.GetStopMessage();
        for (auto& [port, machine] : joiners) {
            SCOPED_TRACE(port);
            EXPECT_TRUE(machine.left || machine.man->IsGameStarted());
            EXPECT_FALSE(machine.man->HasStopped()) << machine.man->GetStopMessage();
        }
        ASSERT_TRUE(allPlayed());
        if (each.flood == Flood::kNone) unfloodedMs = played;
        // Junk at the port of the seats is read with the seats' datagrams: it costs the time of
        // its reads, at most as long again. Nobody joins a running game: a flood at the port of
        // joins costs a pass a few reads.
        const bool atSeats = each.flood == Flood::kJunkAtTheSeats || each.flood == Flood::kBothPorts;
        EXPECT_LE(played, atSeats ? 2 * unfloodedMs : unfloodedMs + unfloodedMs / 4)
            << "the steps keep close to their pace unflooded, " << unfloodedMs << " ms";

        // The game has ended on every machine: each leaves once its peers are done, flood or not.
        const int64_t ended = passes;
        bool allLeft = false;
        while (passes - ended < 200 && !allLeft) {
            pass();
            allLeft = hostLeft && std::all_of(joiners.begin(), joiners.end(), [](const auto& j) { return j.second.left; });
        }
        EXPECT_TRUE(allLeft) << "left after " << (passes - ended) * kPassMs << " ms";
        // A host that stays after its peers have gone stops nothing and tells nobody.
        for (int64_t waited = 0; waited <= LockStep::kSilentMs + NetMan::kKeepAliveMs; waited += kPassMs) {
            now_ += kPassMs;
            man_.Poll();
        }
        EXPECT_FALSE(man_.HasStopped()) << man_.GetStopMessage();
        EXPECT_TRUE(man_.MayLeave());

        // The flood cost a keyed hash a join: challenges went out at most at the rates of untied
        // joins and of each address's echoed cookies.
        EXPECT_LE(challengedBeforeTheGame,
                  secondsBeforeTheGame * (JoinGate::kUntiedChallengesPerSecond +
                                          JoinGate::kCookieChallengesPerSecond * static_cast<int64_t>(each.echoing)));
        // An address earns its challenges a second however many ports it echoes from.
        if (each.echoing > 0) {
            ASSERT_TRUE(echoingSince) << "every port of the stranger has its cookie";
            EXPECT_LE(echoesBeforeTheGame, ((beforeTheGameAt - *echoingSince) / 1000 + 1) * JoinGate::kCookieChallengesPerSecond *
                                               static_cast<int64_t>(each.echoing));
        }
        man_.Reset();
        for (auto& [port, machine] : joiners) machine.man->Reset();
        EndGame();
    }
}

// A seat the host gives away because it heard nothing from it is told so, in words of its own.
TEST_F(NetManTest, ASeatRemovedForSilenceIsToldWhy) {
    NetMan host(network_.Maker());
    host.SetClock([this] { return now_; });
    ASSERT_TRUE(host.OpenHost(kHostPort));
    host.GetTransport().GetNewGameRecord().humanCount = 3;
    ASSERT_TRUE(man_.OpenJoin("127.0.0.1:18984", kJoinerPort));
    for (int pass = 0; pass < 6 && !man_.IsJoined(); ++pass) {
        host.Poll();
        man_.Poll();
        man_.RepeatJoin();
    }
    ASSERT_TRUE(man_.IsJoined());
    // Nothing of the joiner reaches the host (a flood drowned it) for longer than a seat waits.
    for (int64_t waited = 0; waited <= NetMan::kSeatTimeoutMs; waited += NetMan::kKeepAliveMs) {
        now_ += NetMan::kKeepAliveMs;
        host.Poll();
    }
    ASSERT_EQ(host.GetTransport().GetPlayerCount(), 1);
    network_.Waiting(kHostPort).clear();
    man_.Poll();
    EXPECT_EQ(log_.Count(kNetEventHostClosed), 1);
    EXPECT_EQ(man_.GetStopMessage(), "The host heard nothing from this machine for 6 s.\n");
    host.Reset();
}

TEST_F(NetManTest, AFloodIsReadDryWithinAPollsBudgetAndLoggedInAFewLinesAndASummaryAMinute) {
    // In the waiting room: a running game would stop, its peer's step missing for a minute.
    HostWithPeer();
    ClearRecentReports();
    const int64_t refused = man_.GetStatistics().refused;
    auto stranger = Socket(5002);
    const int flood = 1000;
    for (int i = 0; i < flood; ++i) SendRaw(*stranger, Step(1, 0, i));
    // A clock that moves on each time it is read: the poll's budget runs out before the queue.
    man_.SetClock([this] { return ++now_; });
    man_.Poll();
    EXPECT_GT(man_.GetStatistics().refused - refused, 0);
    EXPECT_LT(man_.GetStatistics().refused - refused, flood);
    // With time to spare one poll reads the queue dry.
    man_.SetClock([this] { return now_; });
    man_.Poll();
    EXPECT_TRUE(network_.Waiting(kHostPort).empty());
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

// Each look for a datagram costs the host time, so a pass reads only so many before its budget is
// spent. Whatever waits at one of the host's ports, the other gets its share of every pass: junk
// at the port of the seats leaves the joins theirs, and a flood of joins leaves the seats theirs.
// In a running game the port of joins gets a few reads a pass and the seats the rest.
TEST_F(NetManTest, NeitherOfTheHostsPortsStarvesTheOther) {
    constexpr int64_t kReadMicroseconds = 10;
    // Reads in a pass's budget.
    constexpr int32_t kPassReads = static_cast<int32_t>(NetMan::kPollBudgetMs * 1000 / kReadMicroseconds);
    constexpr int32_t kFlood = 4 * kPassReads;
    struct Case {
        const char* what;
        int32_t atSeats;
        int32_t atJoins;
        bool playing;
        // Taken from each port in one pass, at least.
        int32_t seatsTake;
        int32_t joinsTake;
    };
    const Case cases[] = {
        {"junk at the port of the seats", kFlood, kFlood / 4, false, kPassReads / 3, kPassReads / 3},
        {"a flood at the port of joins", kFlood / 4, kFlood, false, kPassReads / 3, kPassReads / 3},
        {"both", kFlood, kFlood, false, kPassReads / 3, kPassReads / 3},
        {"both, in a running game", kFlood, kFlood, true, kPassReads - 2 * NetMan::kJoinReadsWhilePlaying,
         NetMan::kJoinReadsWhilePlaying},
    };
    std::minstd_rand random(5);
    // Bytes that are no datagram of the game: sealed to look at, at the port of joins, so they
    // cost the host no more than a look.
    const auto junk = [&](uint16_t to, int32_t count) {
        for (int32_t i = 0; i < count; ++i) {
            std::vector<uint8_t> bytes(NetDatagram::kHeaderBytes + 8);
            for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random() | 1);
            network_.Send(NetAddress{0x0C000000u | static_cast<uint32_t>(random() & 0xFFFFu), static_cast<uint16_t>(1024 + i)},
                          At(to), bytes.data(), static_cast<int32_t>(bytes.size()));
        }
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        man_.Reset();
        HostWithPeer();
        if (each.playing) StartGame();
        const uint16_t seats = man_.GetTransport().GetSeatPort();
        junk(seats, each.atSeats);
        junk(kHostPort, each.atJoins);
        CostReads(kReadMicroseconds);
        const int64_t start = now_;
        man_.Poll();
        reading_ = nullptr;
        const auto seatsTaken = static_cast<int32_t>(each.atSeats - network_.Waiting(seats).size());
        const auto joinsTaken = static_cast<int32_t>(each.atJoins - network_.Waiting(kHostPort).size());
        EXPECT_GE(seatsTaken, each.seatsTake);
        EXPECT_GE(joinsTaken, each.joinsTake);
        EXPECT_LE(joinsTaken, each.playing ? NetMan::kJoinReadsWhilePlaying : kFlood);
        // The budget holds, but for the turn under way when it ran out.
        EXPECT_LE(now_ - start, NetMan::kPollBudgetMs + 1);
        network_.Waiting(seats).clear();
        network_.Waiting(kHostPort).clear();
        Take(*peer_);
        EndGame();
    }
}

// What a session counted is that session's: the next one, hosted or joined, begins at nothing.
TEST_F(NetManTest, TheStatisticsCountOneSession) {
    auto host = Socket(kHostPort + 10);
    const std::vector<std::pair<const char*, std::function<bool()>>> nextSessions = {
        {"hosted", [&] { return man_.OpenHost(kHostPort); }},
        {"joined", [&] { return man_.OpenJoin("127.0.0.1:18994", kJoinerPort); }},
    };
    for (const auto& [how, open] : nextSessions) {
        SCOPED_TRACE(how);
        ASSERT_TRUE(man_.OpenHost(kHostPort));
        SendRaw(*peer_, NetDatagram(kNetEmptyTick, 1));
        man_.Poll();
        ASSERT_EQ(man_.GetStatistics().refused, 1);
        man_.Leave();
        ASSERT_TRUE(open());
        EXPECT_EQ(man_.GetStatistics().received, 0);
        EXPECT_EQ(man_.GetStatistics().refused, 0);
        man_.Reset();
        Take(*host);
    }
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
