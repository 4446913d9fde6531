// The loop of a network session: it reads the ports and hands each datagram to the host's
// admission, the joiner's half or the lock-step, and keeps the session going (keep-alives, seats
// and machines gone silent, the stop notice). Every machine simulates every player and moves on
// only when it holds, for the same step, one datagram from every human machine. Before the game
// it relays the waiting room's commits, leaves and texts through the host; the network screens
// call it and listen to its events.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Broadcaster.h"
#include "game/NetworkLink.h"
#include "net/GameIdentity.h"
#include "net/HostAdmission.h"
#include "net/JoinerHalf.h"
#include "net/LockStep.h"
#include "net/NetDatagram.h"
#include "net/NetStatistics.h"
#include "platform/DatagramSocket.h"

class NetOrv_WinUDPIPX;

class NetMan : public Broadcaster,
               public NetworkLink,
               private HostAdmission::HostSession,
               private JoinerHalf::JoinerSession {
public:
    static constexpr int32_t kMaxPlayers = NetDatagram::kMaxPlayers;
    // Every machine of a session tells every other that it is there this often.
    static constexpr int64_t kKeepAliveMs = 1000;
    // A joiner not heard from this long before the start loses its seat (and a silent host
    // closes the session for its joiners).
    static constexpr int64_t kSeatTimeoutMs = 5000;
    // A stopping machine sends its notice this many times, so a lost datagram does not leave a
    // machine to find out by silence.
    static constexpr int32_t kStopNoticeCopies = 3;
    // In a running game nobody joins: the port of joins gives a pass at most this many reads.
    static constexpr int32_t kJoinReadsWhilePlaying = 16;
    // Poll takes every waiting datagram, but for at most this long (by the transport's clock,
    // looked at after every turn): a flood cannot hold the main loop. The host's two ports take
    // turns of at most kReadsATurn datagrams each, so neither starves the other.
    static constexpr int64_t kPollBudgetMs = 8;
    static constexpr int32_t kReadsATurn = 32;
    // Dropped datagrams each logged on their own; after them one summary line a minute.
    static constexpr int32_t kLoggedDrops = 10;
    static constexpr int64_t kDropSummaryMs = 60000;

    // Milliseconds of a clock that only ever goes forward: timing of the transport, never of
    // the game.
    using Clock = std::function<int64_t()>;

    using Statistics = NetStatistics;

    // Sockets from the maker, or of the system layer's installed kind.
    explicit NetMan(platform::SocketMaker maker = nullptr);
    ~NetMan() override;
    NetMan(const NetMan&) = delete;
    NetMan& operator=(const NetMan&) = delete;

    // What the model asks.
    bool IsNetworkGame() const override { return networkGame_; }
    bool IsHost() const override;
    int32_t GetOwnPlayerIndex() const override;
    // Runs one step when every machine's datagram of it is here: the sync values are compared,
    // the packets queued in player order and all run, and this machine's next step is sent.
    // False when not ready, and for good once the machines' games differ or this machine's has
    // ended (its end is compared instead).
    bool Tick() override;
    void QueuePacket(int32_t type, const uint8_t* bytes, int32_t length) override;
    void SendSystem(int32_t type, const uint8_t* bytes, int32_t length) override;
    // A movie holds this machine's loop: datagrams are taken and answered, missing steps asked
    // for, and the keep-alives say that this machine is held.
    void TurnWhileHeld() override;

    // Takes the waiting datagrams (for at most kPollBudgetMs) and handles them; a bad one is
    // dropped and counted. Then the session's upkeep: keep-alives, seats of silent joiners, silent machines.
    void Poll();
    void SetClock(Clock clock) { clock_ = std::move(clock); }
    // Every machine's next step is here. After kResendAfter not-ready calls the missing ones
    // are asked for again (and the host repeats the new game to a machine never heard from).
    bool IsReady();
    // IsReady, counting a not-ready call as Tick does: a machine that has played its last tick
    // waits so until every peer has run that tick too, answering their resend requests.
    bool AwaitNextStep();
    // This machine has played the last tick of the game's length: its game has ended, and
    // nothing of it stops any more (a peer that leaves or falls silent is no fault).
    void FinishRun() {
        if (gameStarted_) lockStep_.Finish();
    }
    // After FinishRun: every peer has run the last tick too (its next step is here) and none has
    // spoken for kQuietBeforeLeavingMs, whatever strangers send. True when no game runs.
    bool MayLeave();
    // The host handles its own messages at once; others send them to the host.
    void SendToHost(const NetDatagram& datagram);
    // Back to no network game: lists, queue, kept datagrams, flags and counters emptied, the
    // socket closed, the session's secrets wiped.
    void Reset();
    // Ends this machine's part in a network game, telling the other machines of a running one;
    // the host forgets the players' choices.
    void Leave() override;
    // The host removes a player from the waiting room; false when it cannot (no such player,
    // itself, or the game has started).
    bool RemovePlayer(int32_t index);

    // The network screens' operations.
    bool StartProtocol();
    // Hosting at a port: the session's new-game record (the transport's) says how many humans.
    bool OpenHost(uint16_t port);
    // Joining "host[:port]" (the game port when none): binds ownPort, or a port the system picks
    // when it is 0, and asks to join with the password given by SetPassword.
    bool OpenJoin(std::string_view hostAddress, uint16_t ownPort);
    // Asks again while the host has not answered (the request, the challenge or the answer may be
    // lost), unless the host made the join wait and the wait is not over. A join answers one
    // challenge, waits included: the same again gets the same answer, and after a wait the same
    // answer goes again; one that cannot be answered, or another after the answer, is dropped and
    // the join goes on. A reply without the join's ticket is dropped before anything else.
    void RepeatJoin();
    // Milliseconds the host still takes no answers from this joining machine (0: none).
    int64_t GetJoinWait() const { return joiner_.GetWait(); }
    // Milliseconds before this join gives up (0: none under way); the host's waits lengthen it
    // up to NetJoin::kMaxPatienceMs. Poll gives up the join when it has run out (kNetEventJoinGivenUp).
    int64_t GetJoinTimeLeft() const { return joiner_.GetTimeLeft(); }
    // The join given up had been made to wait by the host; the patience it had, in milliseconds.
    bool GetJoinWasHeld() const { return joiner_.WasMadeToWait(); }
    int64_t GetJoinPatience() const { return joiner_.GetPatience(); }
    // The host answered the join from another address than the one asked (unset: it did not).
    const platform::NetAddress& GetJoinAnsweredFrom() const { return joiner_.GetAnsweredFrom(); }
    // What decides this machine's game, which its join carries and which a host compares with
    // every join's: the build's rules and the data files read, unless set otherwise (a test
    // playing a machine of another game; nothing: this machine's again).
    GameIdentity GetGameIdentity() const override { return game_.value_or(GameIdentity::OfThisMachine()); }
    void SetGameIdentity(std::optional<GameIdentity> game) { game_ = game; }
    // The password of the next OpenHost or OpenJoin. It is wiped once used (the host's after it
    // is stretched, the joiner's after its answer); without a new one the next session has none.
    void SetPassword(std::string_view password);
    // Asks a host for its session figures, waiting at most half a second; the reply is
    // broadcast as kNetEventQueryReply.
    bool QueryHost(std::string_view hostAddress);
    // No other player holds this flag or ship style.
    bool CheckCommit(int32_t index, uint8_t flag, uint8_t shipStyle) const;
    // The waiting room's messages, sent to the host: this machine's choices, its leaving, a text.
    void SendCommit(uint8_t flag, uint8_t shipStyle, uint8_t species, std::string_view name);
    void SendLeave();
    void SendText(std::string_view text);
    // Waits at most this many microseconds for a datagram (headless games waiting for peers).
    bool WaitForDatagram(int32_t microseconds);

    // The host's room is full and every seat has been heard from since the room last changed: a
    // game started now has every machine that holds a seat (orvsim's host and the waiting room
    // start only then). A seat that stays silent is freed, and the room waits for the next joiner.
    bool SeatsHeard() const;
    bool IsJoined() const { return joined_; }
    bool IsGameStarted() const override { return gameStarted_; }
    // The game stopped for good: the games differ, or a machine went silent or left. The message
    // names the machine.
    bool HasStopped() const { return !stop_.empty(); }
    const std::string& GetStopMessage() const { return stop_; }
    // The ticks the host's game runs (0: no end); the host sets it before the new game, which
    // carries it to every machine.
    void SetRunLength(int32_t ticks) { runLength_ = ticks; }
    int32_t GetRunLength() const { return runLength_; }
    // The seed of the game the session plays (the host's), once it has started.
    int32_t GetGameSeed() const { return gameSeed_; }
    // The human machines of the running game.
    int32_t GetMachineCount() const { return lockStep_.GetMachineCount(); }
    int32_t GetNextSequence() const { return lockStep_.GetNextSequence(); }
    // Datagrams this machine keeps because a peer may still ask for them.
    int32_t CountKept() const { return lockStep_.CountKept(); }
    int32_t CountReceived(int32_t player) const { return lockStep_.CountReceived(player); }
    const Statistics& GetStatistics() const { return statistics_; }
    NetOrv_WinUDPIPX& GetTransport() { return *transport_; }
    const NetOrv_WinUDPIPX& GetTransport() const { return *transport_; }

private:
    // peer: the player whose key opened the datagram, or kNoPeer when it came unsealed.
    // A joiner's one socket, and the host's two ports.
    enum class Port { kJoinerSocket, kHostJoins, kHostSeats };
    // Takes at most `most` datagrams waiting at the port; how many it took.
    int32_t Read(Port port, int32_t most);
    // The checks of a datagram in the buffer before anything of it is read: its sender at that
    // port, its kind there, its seal. The player whose key opened it (kNoPeer: it came unsealed),
    // or nothing when it was dropped.
    std::optional<int32_t> Open(Port port, const platform::NetAddress& from, int32_t size);
    void Dispatch(NetDatagram& datagram, const NetOrv_WinUDPIPX::Arrival& arrival, int32_t peer);
    void HandleSystem(NetDatagram& datagram);
    // The addresses of the other machines and the keys to each; a list for another place means a
    // leave was missed.
    void TakePeers(NetDatagram& datagram);
    // A seated joiner's leave before the start, sent to the host once, whichever way out asks.
    void TellHostOfLeave();
    // A leave before the start: the places above move down; this machine's own is a removal.
    void HandleLeave(NetDatagram& datagram);
    // A system message to every other machine, handled on this one too: the datagram goes out
    // as the system's.
    void Announce(NetDatagram& datagram);
    void HandleSequenced(NetDatagram& datagram);
    // What strangers may send the host unsealed: a join, a query, a ping.
    void DispatchToHost(NetDatagram& datagram, const NetOrv_WinUDPIPX::Arrival& asked);
    // Back to no network game, keeping the password given for the next one.
    void Clear();
    void Maintain();
    // Once the game is over nothing ticks the lock-step: the steps after every machine's last
    // tick are asked for until they come, and compared (LockStep::SendLast).
    void CompareTheEnd();
    // Stops the game for good naming the machine at fault, why and (silent, holding the game up)
    // for how long, or (out of sync) the step and the machines whose games differ, and tells
    // every other machine so.
    void StopFor(int32_t culprit, int32_t reason, int64_t elapsedMs = 0, int32_t step = -1, uint32_t differing = 0);
    // The game of this machine has ended (a victory): nothing of it runs any more.
    bool IsGameOver() const;
    std::string NameMachine(int32_t index) const;
    int64_t Now() const override;
    void HearSeat(int32_t seat) override;
    bool HasQuietSeat() const override;
    void Seated() override;
    const std::string& EndJoin(std::string why) override;
    void AnswerQuery(const NetOrv_WinUDPIPX::Arrival& asked);
    void StartGame(const NetDatagram& datagram);
    void LoseSync(const LockStep::Mismatch& mismatch);
    void ForgetPlayer(int32_t index);
    void Drop(const platform::NetAddress& from, const NetDatagram* datagram, std::string_view why) override;

    std::unique_ptr<NetOrv_WinUDPIPX> transport_;
    std::optional<GameIdentity> game_;
    bool networkGame_ = false;
    bool joined_ = false;
    bool gameStarted_ = false;
    // This seated joiner has told the host it leaves the waiting room; before the start, the seats
    // that told this machine so themselves (bit i: place i).
    bool leaveTold_ = false;
    uint32_t saidLeaving_ = 0;
    int32_t runLength_ = 0;
    int32_t gameSeed_ = 0;
    std::string stop_;
    Statistics statistics_;
    Clock clock_;
    // When each player was last heard from; before the start, whether since the room last changed
    // (the count of its seats then).
    std::array<int64_t, kMaxPlayers> heard_{};
    std::array<bool, kMaxPlayers> heardSinceChange_{};
    int32_t seatsSeen_ = 0;
    bool seatsWereHeard_ = false;
    int64_t lastKeepAlive_ = 0;
    // A joining machine's half of the session, until its seat.
    JoinerHalf joiner_;
    // Set while a movie holds this machine's loop.
    bool held_ = false;
    int32_t dropsLogged_ = 0;
    int64_t dropsUnlogged_ = 0;
    int64_t lastDropSummary_ = 0;
    std::vector<uint8_t> buffer_;
    // The host's answers to joins; it seats machines in this session.
    HostAdmission admission_;
    // The steps of the running game; a new one with each game.
    LockStep lockStep_;
};

// The program's one manager, built on first use and installed as the model's network link.
NetMan& GetNetMan();
