// The lock-step of a running game: the steps every machine sent, this machine's own kept until
// every peer has a later one, the requests for missing steps, and what each machine says it waits
// for. A game starts with a new one.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>

#include "net/NetDatagram.h"

class HostAdmission;
class NetOrv_WinUDPIPX;
struct NetStatistics;

class LockStep {
public:
    static constexpr int32_t kMaxPlayers = NetDatagram::kMaxPlayers;
    // Not-ready calls before a missing datagram is asked for again.
    static constexpr int32_t kResendAfter = 10;
    // A step's sync value is a logged roll of this.
    static constexpr int32_t kSyncRange = 50;
    // A machine of a running game not heard from this long stops the game; so does one whose
    // step has been missing this long while the game has not moved.
    static constexpr int64_t kSilentMs = 10000;
    // A machine holds the game up (rather than being silent) when it was heard from within this.
    static constexpr int64_t kStallHeardMs = 3000;
    // A machine whose keep-alive says a movie holds it is waited for this long before it is named
    // as holding the game up: two movies back to back take 10 s, and a key ends each.
    static constexpr int64_t kHeldMs = 30000;
    // The same missing step is asked of one machine again after this while the game has waited
    // less than kQuickResendMs, and then at most every kResendPaceMs.
    static constexpr int64_t kQuickResendGapMs = 5;
    static constexpr int64_t kQuickResendMs = 250;
    static constexpr int64_t kResendPaceMs = 250;
    // The host repeats the new game to a machine that has not answered it at most this often.
    static constexpr int64_t kNewGameRepeatMs = 250;
    // A machine whose run has ended leaves once its peers have been quiet this long: a peer that
    // still misses its last step asks for it well within it.
    static constexpr int64_t kQuietBeforeLeavingMs = 300;
    // A machine that stopped over what it says of another is waited for this long: what it saw,
    // this machine sees for itself within it when it is so (a silence or a stall counts from
    // about the same moment everywhere).
    static constexpr int64_t kLookMs = kStallHeardMs;

    // The machines' steps of one number differ (their sync values, their digests of the game, or
    // one game has ended where another goes on): the games do. Every machine holds the same
    // steps, so each names the same machines: those outside the group of more than half the
    // machines whose steps agree, or, with no such group (two machines, a tie), all of them.
    struct Mismatch {
        int32_t step = 0;
        // Bit i: machine i + 1's game differs.
        uint32_t differing = 0;
        // What each machine sent, for the log.
        std::array<int32_t, kMaxPlayers> sync{};
        std::array<uint64_t, kMaxPlayers> digest{};
        std::array<bool, kMaxPlayers> carriesDigest{};
        std::array<bool, kMaxPlayers> last{};
    };
    // What a peer's stop notice makes of the game here. A notice is its sender's own word that it
    // stops; of any other machine it proves nothing, for only the sender saw it: a difference is
    // believed when this machine finds it itself, and the rest is a reason to look.
    struct Verdict {
        enum Kind {
            kNothing,   // nothing here: the sender may go, or its notice names no machine of the game
            kLooking,   // it accuses another: this machine looks itself, and waits for the sender a moment
            kLeft,      // the sender stops of its own word: it left
            kDiffers,   // this machine holds the step named and finds the games apart
        };
        Kind kind = kNothing;
        const char* why = nullptr;
        Mismatch mismatch;
    };
    // The machine the game stops for, why (silent or holding the game up) and for how long.
    struct Stall {
        int32_t culprit = 0;
        int32_t reason = 0;
        int64_t elapsedMs = 0;
    };

    // A game of this many machines from now (none: no game). The host keeps its new game, which it
    // repeats (with the addresses its admission gives) to a machine never heard from.
    LockStep(NetOrv_WinUDPIPX& transport, NetStatistics& statistics, int32_t machines = 0, int64_t now = 0,
             HostAdmission* host = nullptr, const NetDatagram* newGame = nullptr);

    // A packet for this machine's next step.
    void Queue(NetDatagram datagram) { outgoing_.push_back(std::move(datagram)); }
    // This machine's next step goes to every machine: a queued packet or the empty tick, its sync
    // value drawn now, and on the steps that carry one the digest of the game as it stands.
    void SendStep();
    // A peer's step or its request for one of this machine's: why it is dropped, or nullptr.
    const char* Take(NetDatagram& datagram);
    // Every machine's next step is here. After kResendAfter not-ready calls the missing ones are
    // asked for again (and the host repeats the new game to a machine never heard from).
    bool IsReady(int64_t now);
    // IsReady, counting a not-ready call.
    bool AwaitNextStep(int64_t now);
    // The machines' steps of the step that is ready differ.
    std::optional<Mismatch> FindMismatch() const;
    // The sentence every machine's player reads when the games differ, the same on every machine.
    std::string DescribeDifference(int32_t step, uint32_t differing) const;
    // The sentence of a stop for any other reason: the machine named, why, and for how long.
    static std::string DescribeStop(const std::string& machine, int32_t reason, int32_t seconds);
    // What each machine sent at the step, for the log.
    std::string DescribeSent(const Mismatch& mismatch) const;
    // Every machine's step of that number is here and not yet run: this machine can compare it.
    bool Holds(int32_t step) const;
    // The machine's last step is here: its game has ended, and what it ended as is known.
    bool HasLast(int32_t machine) const;
    // A peer's stop notice (353 in a running game); gameOver: this machine's game has ended.
    Verdict Judge(const NetDatagram& notice, bool gameOver, int64_t now);
    // Runs the step that is ready: its packets in player order; then this machine's next step.
    void RunStep(int64_t now);
    // The machine the game has waited for too long, if any: silent past kSilentMs, or heard from
    // yet holding the game up, or one that said it stops and whose step is missing past kLookMs.
    // A machine's keep-alive that says it waits for another is believed only as far as this
    // machine's own clock goes: while that other is quiet here too, its silence is awaited. One a
    // movie holds is waited for up to kHeldMs. A machine whose last step is here owes nothing
    // more: it may go.
    std::optional<Stall> FindStall(int64_t now, const std::array<int64_t, kMaxPlayers>& heard, int32_t own) const;
    // The first machine whose step this machine waits for, or -1.
    int32_t FirstMissing() const;
    bool IsMissing(int32_t machine) const;

    // A peer's keep-alive: the step it waits for, and the machine (its number, or 0).
    void Waits(int32_t peer, int32_t step, int32_t machine);
    // A peer spoke under its key.
    void Heard(int64_t now) { lastHeardPeer_ = now; }
    // A movie holds this machine's loop: its own wait counts from the hold's end.
    void Held(int64_t now) { lastHeld_ = now; }
    // This machine has played the last tick of the game's length.
    void Finish() { runFinished_ = true; }
    bool IsFinished() const { return runFinished_; }
    // Once this machine's game has ended and every machine's step after its last tick is here
    // (and alike): that step is set aside unrun, and this machine's last step goes to every
    // machine with the digest of the game as it ended, so the end is compared as every step is.
    void SendLast();
    // After SendLast: every peer's last step is here and none has spoken for
    // kQuietBeforeLeavingMs. The caller compares the last steps first.
    bool MayLeave(int64_t now);

    int32_t GetMachineCount() const { return machines_; }
    int32_t GetNextSequence() const { return nextSequence_; }
    int64_t GetLastProgress() const { return lastProgress_; }
    int32_t CountKept() const { return static_cast<int32_t>(kept_.size()); }
    int32_t CountReceived(int32_t player) const;

private:
    void RequestResend(int32_t player, int32_t number);
    void AnswerResend(const NetDatagram& request);
    // Drops the kept steps every peer has proved it holds.
    void ReleaseAcknowledged();

    NetOrv_WinUDPIPX* transport_;
    NetStatistics* statistics_;
    HostAdmission* host_ = nullptr;
    std::deque<NetDatagram> outgoing_;
    // Per player, the step datagrams received, by step number; the first is its next step.
    std::array<std::map<int32_t, NetDatagram>, kMaxPlayers> received_;
    // The highest step number heard from each player, -1 before the first.
    std::array<int32_t, kMaxPlayers> highest_ = Filled(-1);
    // This machine's sent steps that some peer may still miss.
    std::map<int32_t, NetDatagram> kept_;
    // The host's new game, repeated to a machine that has not answered it, and when it last was.
    std::optional<NetDatagram> newGame_;
    int64_t lastNewGameRepeat_ = 0;
    int32_t nextSequence_ = 0;
    int32_t notReady_ = 0;
    int32_t machines_ = 0;
    // The run has ended here; when a peer last spoke.
    bool runFinished_ = false;
    bool lastSent_ = false;
    int64_t lastHeardPeer_ = 0;
    // When a step last ran, when each machine was last asked for a step and which, and what each
    // said it waits for (the step, and the machine's number or 0); when a movie last held this one.
    int64_t lastProgress_ = 0;
    std::array<int64_t, kMaxPlayers> lastResend_{};
    std::array<int32_t, kMaxPlayers> lastResendStep_ = Filled(-1);
    std::array<int32_t, kMaxPlayers> waitingStep_{};
    std::array<int32_t, kMaxPlayers> waitingFor_{};
    int64_t lastHeld_ = 0;
    // When each machine said it stops over another's fault.
    std::array<std::optional<int64_t>, kMaxPlayers> stopsSaid_{};

    static constexpr std::array<int32_t, kMaxPlayers> Filled(int32_t value) {
        std::array<int32_t, kMaxPlayers> all{};
        all.fill(value);
        return all;
    }
};
