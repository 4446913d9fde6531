// The lock-step manager of a network game. Every machine simulates every player and moves on
// only when it holds, for the same step, one datagram from every human machine; each machine
// sends one datagram a step carrying at most one command packet, and all run the packets of a
// step in player order. Before the game it relays the waiting room's commits, leaves and texts
// through the host and answers joins; the network screens listen to its events.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Broadcaster.h"
#include "game/NetworkLink.h"
#include "net/JoinGate.h"
#include "net/NetDatagram.h"
#include "net/NetJoin.h"
#include "net/NetSecret.h"
#include "platform/DatagramSocket.h"

class NetOrv_WinUDPIPX;

class NetMan : public Broadcaster, public NetworkLink {
public:
    // Not-ready calls before a missing datagram is asked for again.
    static constexpr int32_t kResendAfter = 10;
    // A step's sync value is a logged roll of this.
    static constexpr int32_t kSyncRange = 50;
    static constexpr int32_t kMaxPlayers = NetDatagram::kMaxPlayers;
    // Every machine of a session tells every other that it is there this often.
    static constexpr int64_t kKeepAliveMs = 1000;
    // A joiner not heard from this long before the start loses its seat (and a silent host
    // closes the session for its joiners).
    static constexpr int64_t kSeatTimeoutMs = 5000;
    // A machine of a running game not heard from this long stops the game; so does one whose
    // step has been missing this long while the game has not moved.
    static constexpr int64_t kSilentMs = 10000;
    // A machine holds the game up (rather than being silent) when it was heard from within this.
    static constexpr int64_t kStallHeardMs = 3 * kKeepAliveMs;
    // A machine whose keep-alive says a movie holds it is waited for this long before it is named
    // as holding the game up: two movies back to back take 10 s, and a key ends each.
    static constexpr int64_t kHeldMs = 30000;
    // The same missing step is asked of one machine again after this while the game has waited
    // less than kQuickResendMs, and then at most every kResendPaceMs.
    static constexpr int64_t kQuickResendGapMs = 5;
    static constexpr int64_t kQuickResendMs = 250;
    static constexpr int64_t kResendPaceMs = 250;
    // A stopping machine sends its notice this many times, so a lost datagram does not leave a
    // machine to find out by silence.
    static constexpr int32_t kStopNoticeCopies = 3;
    // Wrong answers to the password an address has before it must wait, first a second, then
    // twice as long after each, up to a minute.
    static constexpr int32_t kFreeWrongAnswers = 3;
    static constexpr int64_t kMaxJoinWaitMs = 60000;
    // Addresses whose wrong answers the host remembers; the oldest goes first.
    static constexpr size_t kRememberedAddresses = 256;
    // Wrong answers the host checks in any minute from all addresses together: once there were
    // this many, every join waits for a check the minute frees, however many addresses ask.
    static constexpr int32_t kSessionWrongAnswers = 12;
    static constexpr int64_t kSessionWrongAnswersMs = 60000;
    static_assert(kMaxJoinWaitMs <= NetDatagram::kMaxWaitSeconds * 1000 &&
                      kSessionWrongAnswersMs <= NetDatagram::kMaxWaitSeconds * 1000,
                  "a refusal names every wait in its seconds");
    // A join held back by the ceiling is named the time its turn comes; the turn is kept for it
    // this long after (it asks again when its wait is over), then goes to the next.
    static constexpr int64_t kTurnKeptMs = 5000;
    // Refused joins are logged one line an interval, with their count.
    static constexpr int64_t kRefusalSummaryMs = 10000;
    // The host's player is told the number of joins it makes wait at most this often.
    static constexpr int64_t kWaitingToldMs = 1000;
    // Answers that seated a machine, remembered until their cookie has expired: an answer seats
    // once. While this many are remembered no join is answered (the session counts as full).
    static constexpr size_t kRememberedAnswers = 1024;
    // The host repeats the new game to a machine that has not answered it at most this often.
    static constexpr int64_t kNewGameRepeatMs = 250;
    // Challenges a second for joins the host cannot tie to a round trip; beyond them such a join
    // gets the cookie alone, whose echo earns the challenge.
    static constexpr int32_t kUntiedChallengesPerSecond = 16;
    // Challenges a second that the echoes of its cookies earn one address: a stranger that
    // receives at its address cannot buy the key work of a challenge with each join it sends.
    static constexpr int32_t kCookieChallengesPerSecond = 2;
    // Addresses whose challenges of the present second are counted; while this many are, a
    // new one earns none.
    static constexpr size_t kCookieAddresses = 1024;
    // In a running game nobody joins: the port of joins gives a pass at most this many reads.
    static constexpr int32_t kJoinReadsWhilePlaying = 16;
    // A machine whose run has ended leaves once its peers have been quiet this long: a peer that
    // still misses its last step asks for it well within it.
    static constexpr int64_t kQuietBeforeLeavingMs = 300;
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

    struct Statistics {
        int64_t received = 0;
        int64_t refused = 0;
        int64_t stepsRun = 0;
        int64_t resendsAsked = 0;
        int64_t resendsAnswered = 0;
        int64_t newGameRepeats = 0;
        // Joins refused: wrong answers and answers made to wait.
        int64_t joinsRefused = 0;
        // Wrong answers the host checked.
        int64_t wrongAnswers = 0;
        // Sealed datagrams the machines of the session sent, opened.
        int64_t fromPeers = 0;
    };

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
    // False when not ready, and for good once the machines' games differ.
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
    void FinishRun() { runFinished_ = gameStarted_; }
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
    int64_t GetJoinWait() const;
    // Milliseconds before this join gives up (0: none under way); the host's waits lengthen it
    // up to NetJoin::kMaxPatienceMs. Poll gives up the join when it has run out (kNetEventJoinGivenUp).
    int64_t GetJoinTimeLeft() const;
    // The join given up had been made to wait by the host; the patience it had, in milliseconds.
    bool GetJoinWasHeld() const { return joinHeld_; }
    int64_t GetJoinPatience() const { return joinPatience_; }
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

    bool IsJoined() const { return joined_; }
    bool IsGameStarted() const { return gameStarted_; }
    // The game stopped for good: the games differ, or a machine went silent or left. The message
    // names the machine.
    bool HasStopped() const { return !stop_.empty(); }
    const std::string& GetStopMessage() const { return stop_; }
    // The ticks the host's game runs (0: no end); the host sets it before the new game, which
    // carries it to every machine.
    void SetRunLength(int32_t ticks) { runLength_ = ticks; }
    int32_t GetRunLength() const { return runLength_; }
    // The human machines of the running game.
    int32_t GetMachineCount() const { return machines_; }
    int32_t GetNextSequence() const { return nextSequence_; }
    // Datagrams this machine keeps because a peer may still ask for them.
    int32_t CountKept() const { return static_cast<int32_t>(kept_.size()); }
    int32_t CountReceived(int32_t player) const;
    const Statistics& GetStatistics() const { return statistics_; }
    NetOrv_WinUDPIPX& GetTransport() { return *transport_; }
    const NetOrv_WinUDPIPX& GetTransport() const { return *transport_; }

private:
    // peer: the player whose key opened the datagram, or kNoPeer when it came unsealed.
    // The host's two ports (a joiner's one socket is both).
    enum class Port { kOnly, kJoins, kSeats };
    // Takes at most `most` datagrams waiting at the port; how many it took.
    int32_t Read(Port port, int32_t most);
    void Dispatch(NetDatagram& datagram, const platform::NetAddress& from, int32_t peer);
    void HandleSystem(NetDatagram& datagram);
    // A system message to every other machine, handled on this one too: the datagram goes out
    // as the system's.
    void Announce(NetDatagram& datagram);
    void HandleSequenced(NetDatagram& datagram);
    void DispatchUnsealed(NetDatagram& datagram, const platform::NetAddress& from);
    void HandleJoin(const NetDatagram& datagram, const platform::NetAddress& from);
    // A challenge for a join not tied to a round trip may be made now: false under a flood.
    bool TakeUntiedChallenge(int64_t now);
    // A challenge may be made now for the echo of a cookie from this address.
    bool TakeCookieChallenge(const platform::NetAddress& from, int64_t now);
    // False when the address must wait before its next answer (it is told so).
    bool RefuseWhileWaiting(const NetDatagram& join, const platform::NetAddress& from);
    void RefuseAnswer(const NetDatagram& join, const platform::NetAddress& from, const NetSecret::Answer& answer);
    // A join of another network version: refused with both versions, told to the host's player.
    void RefuseOtherVersion(const NetDatagram& join, const platform::NetAddress& from);
    // The host's replies to this machine's join, each carrying the join's ticket.
    void HandleChallenge(const NetDatagram& datagram);
    // A joiner's refusal from the host: a wrong password, or a wait.
    void HandleRefusal(const NetDatagram& datagram);
    void GiveUpJoin();
    // The join ends: why is the stop message; the answer and the password are wiped.
    void EndJoin(std::string why);
    // The host runs another network version (the datagram's first field): the join ends naming both.
    void EndJoinForVersion(const NetDatagram& datagram);
    // The host's reply to a join: it carries back the join's ticket.
    static NetDatagram ReplyTo(const NetDatagram& join, int32_t type, int32_t sequence = 0);
    // The refusal of a join's answer (the seconds to wait, 0: a wrong password): the ticket, then
    // the answer's key, so that the joiner tells it from one sent before its answer.
    static NetDatagram RefusalOf(const NetDatagram& join, int32_t seconds);
    // The host's line for its player: the last wrong answer and the joins it makes wait; when
    // the count of joins waiting changed (at most every kWaitingToldMs), or at once when forced.
    void TellRefusals(int64_t now, bool force);
    // A refused join, counted for the log's next line.
    void CountRefusal(bool wrong);
    void LogRefusals(int64_t now);
    // Back to no network game, keeping the password given for the next one.
    void Clear();
    void SendJoin();
    void Maintain();
    // Once the game is over nothing ticks the lock-step, yet a peer's last step may still be
    // missing here: it is asked for until it comes.
    void AskForLastSteps();
    // The first machine whose step this machine waits for, or -1.
    int32_t FirstMissing() const;
    // Stops the game for good naming the machine at fault, why and (silent, holding the game up)
    // for how long, and tells every other machine so; the text replaces the usual message.
    void StopFor(int32_t culprit, int32_t reason, std::string text = {}, int64_t elapsedMs = 0);
    // The game of this machine has ended (a victory): nothing of it runs any more.
    bool IsGameOver() const;
    std::string NameMachine(int32_t index) const;
    int64_t Now() const;
    void AnswerJoin(int32_t index);
    void AnswerQuery(const platform::NetAddress& from);
    void StartGame(const NetDatagram& datagram);
    void SendTick();
    void RequestResend(int32_t player, int32_t number);
    void AnswerResend(const NetDatagram& request);
    void ReleaseAcknowledged();
    void LoseSync(int32_t step, int32_t player, int32_t expected, int32_t value);
    void ForgetPlayer(int32_t index);
    void Drop(const platform::NetAddress& from, const NetDatagram* datagram, std::string_view why);
    // The addresses of every player and the keys between the one told and each other joiner.
    NetDatagram MakePeers(int32_t told);
    void ClearLockStep();

    std::unique_ptr<NetOrv_WinUDPIPX> transport_;
    bool networkGame_ = false;
    bool joined_ = false;
    bool gameStarted_ = false;
    std::deque<NetDatagram> outgoing_;
    // Per player, the step datagrams received, by step number; the first is its next step.
    std::array<std::map<int32_t, NetDatagram>, kMaxPlayers> received_;
    // The highest step number heard from each player, -1 before the first.
    std::array<int32_t, kMaxPlayers> highest_{};
    // This machine's sent steps that some peer may still miss.
    std::map<int32_t, NetDatagram> kept_;
    // The host's new game, repeated to a machine that has not answered it.
    std::optional<NetDatagram> newGame_;
    int32_t nextSequence_ = 0;
    int32_t notReady_ = 0;
    int32_t machines_ = 0;
    int32_t runLength_ = 0;
    std::string stop_;
    Statistics statistics_;
    Clock clock_;
    // When each player was last heard from.
    std::array<int64_t, kMaxPlayers> heard_{};
    int64_t lastKeepAlive_ = 0;
    int64_t lastNewGameRepeat_ = 0;
    // The host's key of its challenges and the session's salt.
    NetSecret::Key hostKey_{};
    NetSecret::Salt salt_{};
    // The joiner, until its seat; whether the join given up had been made to wait.
    NetJoin join_;
    bool joinHeld_ = false;
    int64_t joinPatience_ = 0;
    // The host: keys between joiners, by the sending and the receiving player, made when first
    // handed out; whether a joiner has spoken under its keys (then a join from it is no more
    // answered).
    std::array<std::array<std::optional<NetSecret::Key>, kMaxPlayers>, kMaxPlayers> pairKeys_{};
    std::array<bool, kMaxPlayers> confirmed_{};
    // The answer that made each seat, until it speaks: a copy of it is answered with the seat.
    std::array<std::optional<NetSecret::AnswerId>, kMaxPlayers> seatAnswers_{};
    // The host's limits on wrong answers, and the joins it makes wait.
    JoinGate gate_;
    // When the host's player was last told of a join of another version.
    int64_t lastVersionTold_ = INT64_MIN / 2;
    // The challenges made this second for joins not tied to a round trip, and when it began.
    int32_t untiedChallenges_ = 0;
    int64_t untiedSince_ = INT64_MIN / 2;
    // The challenges echoed cookies earned each address this second, and when its second began.
    struct Earned {
        int64_t since = 0;
        int32_t challenges = 0;
    };
    std::map<uint32_t, Earned> cookieChallenges_;
    // The run has ended here; when a peer last spoke.
    bool runFinished_ = false;
    int64_t lastHeardPeer_ = 0;
    // Answers that seated a machine, by name, and when their cookie expires.
    std::map<NetSecret::AnswerId, int64_t> usedAnswers_;
    // In the game: when a step last ran, when each machine was last asked for a step and which,
    // and what each
    // said it waits for (the step, and the machine's number or 0).
    int64_t lastProgress_ = 0;
    std::array<int64_t, kMaxPlayers> lastResend_{};
    std::array<int32_t, kMaxPlayers> lastResendStep_{};
    std::array<int32_t, kMaxPlayers> waitingStep_{};
    std::array<int32_t, kMaxPlayers> waitingFor_{};
    // Set while a movie holds this machine's loop; when it last did.
    bool held_ = false;
    int64_t lastHeld_ = 0;
    int32_t dropsLogged_ = 0;
    int64_t dropsUnlogged_ = 0;
    int64_t lastDropSummary_ = 0;
    std::vector<uint8_t> buffer_;
};

// The program's one manager, built on first use and installed as the model's network link.
NetMan& GetNetMan();
