// orvsim: plays a whole game without a window, as fast as it can, and prints where it ended: at
// the tick count asked for, or earlier when the game is over (then with its victors and date).
//
//   orvsim [--seed S] [--sectors N] [--players P] [--humans H] [--ticks T] [--speed 0..6]
//          [--data <run folder>] [--digest-only] [--save-at T FILE] [--load FILE] [--saves DIR]
//          [--hold-at T]
//          [--host PORT | --join HOST:PORT [--port P]] [--password WORD] [--orders N] [--drop F]
//
// --save-at saves the game into FILE once T ticks have run (after the battles of that tick) and
// plays on; --load plays a saved game on instead of a new one; --saves is the folder of the
// automatic save every 400 ticks, which a headless game otherwise does not write. Both are tried
// before the first tick: a folder that cannot be made or written is refused with status 2. An
// automatic save refused later (a full disk, another game saving there, something put at its
// name) is said at once, with its cause, and the game plays on and tries again at the next; the
// status at the end is 1 when the last automatic save was refused, so the play since the last
// one kept is lost. --hold-at stops the process once T ticks have run, until it is continued
// (SIGCONT): a script acts on the game's files at that tick, however fast the game runs.
//
// A network game: the host waits for H - 1 machines to join, then starts the game of its
// arguments on all of them; a joiner plays the host's game for the host's number of ticks. Each
// machine runs as fast as the lock-step allows. --host 0 binds a free port and prints it; a joiner
// without --port binds one the system picks. With
// --orders N this machine's human gives a seeded random fleet order every N ticks; --drop F loses
// that fraction of the datagrams it sends. --password is the session's password (none: the empty
// one); the host tells of every refused join on its standard error. After its last tick a machine stays until every peer
// has run that tick too and the games' ends are found alike, then prints its digest. A machine
// that goes silent or leaves, or games that differ (at their ends too), stop every other machine
// with a message and a non-zero exit.
//
// The game is made the way the set-up screen makes one: classes registered, the data files of
// the run folder opened, the packet module started, a set-up with every player's species, then
// the application's new game. Ticks come from the game timer, driven by the null clock: each
// pass moves the clock on by exactly the timer's period, so every pass runs one tick (or one
// battle step while a battle runs). The digest is the game record written into a HashStream;
// two runs with the same arguments print the same digest on every build.
#include <chrono>
#include <cinttypes>
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "AsksForHelp.h"
#include "GameSize.h"
#include "ParseNumber.h"
#include "PlacesToWrite.h"
#include "empire/Pcontrol.h"
#include "empire/ResearchMan.h"
#include "empire/player.h"
#include "foundation/ClassRegistry.h"
#include "foundation/CommandListener.h"
#include "foundation/Exception.h"
#include "foundation/HashStream.h"
#include "foundation/Periodical.h"
#include "foundation/Report.h"
#include "foundation/ResourceFiles.h"
#include "foundation/StringC.h"
#include "game/AppState.h"
#include "game/Game.h"
#include "game/DataSetup.h"
#include "game/GameSetup.h"
#include "game/GameTimer.h"
#include "game/NetworkLink.h"
#include "game/P_SndFlt.h"
#include "game/P_newgm.h"
#include "game/PacketStream.h"
#include "game/PlayerFeedback.h"
#include "game/RegisterClassFactories.h"
#include "game/SavedGame.h"
#include "net/JoinGate.h"
#include "net/NetMan.h"
#include "net/NetMessage.h"
#include "net/NetOrv_WinUDPIPX.h"
#include "platform/HostFile.h"
#include "platform/ReplaceFile.h"
#include "platform/SystemServices.h"
#include "platform/OwnOutput.h"
#include "platform/Termination.h"
#include "platform/null/NullServices.h"
#include "universe/Fleet.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Universe.h"
#include "wiring/WireModel.h"

namespace {

constexpr int kUsageExit = 2;
constexpr int kFailureExit = 1;
// A battle that never ends must not hold the run for ever.
constexpr int64_t kMaxBattleStepsPerTick = 100000;
// The first few invariant reports are shown; the rest are only counted.
constexpr int kShownReports = 5;

struct Settings {
    int32_t seed = 1;
    int32_t sectors = 100;
    int32_t players = 16;
    int32_t humans = 0;
    int64_t ticks = 10000;
    int32_t speed = 3;
    std::string data;
    bool digestOnly = false;
    bool host = false;
    int32_t hostPort = 0;
    bool ticksGiven = false;
    std::string join;
    int32_t ownPort = 0;
    int32_t orders = 0;
    double drop = 0.0;

    bool IsNetworkGame() const { return host || !join.empty(); }
    std::string password;
    bool passwordGiven = false;

    int64_t saveAt = -1;
    // The tick this process stops at (-1: none).
    int64_t holdAt = -1;
    std::string saveFile;
    std::string loadFile;
    std::string savesFolder;
};

// The host gives up waiting for its joiners, and a seated joiner for the game's start, after this
// long; a join that is not seated gives up by the join's own patience (NetJoin).
constexpr std::chrono::seconds kNetworkPatience{90};
// Microseconds a machine waits for a datagram: while setting up, and when the lock-step held a
// pass (ten held passes ask for a missing step again).
constexpr int32_t kSetUpWait = 10000;
constexpr int32_t kHeldWait = 250;
// A joiner asks again when the host has not answered within this.
constexpr std::chrono::milliseconds kJoinRepeat{200};

void Usage(std::FILE* out) {
    std::fprintf(out,
                 "usage: orvsim [--seed S] [--sectors 2..100] [--players 1..16] [--humans 0..P] [--ticks T]\n"
                 "              [--speed 0..6] [--data <run folder>] [--digest-only]\n"
                 "              [--save-at T FILE] [--load FILE] [--saves DIR] [--hold-at T]\n"
                 "              [--host PORT | --join HOST:PORT [--port P]] [--password WORD]\n"
                 "              [--orders N] [--drop 0..1] | --help\n"
                 "Plays a game headless, until it is over or T ticks have run, and prints the date, each\n"
                 "player's colonies, population, treasury, known technologies, fleets and ships, the victors\n"
                 "of a game that is over, and the digest of the game record.\n"
                 "--save-at saves the game into FILE at tick T and plays on; --load plays a saved game on for\n"
                 "T more ticks; --saves keeps the automatic save (every 400 ticks) in DIR: a refused one is\n"
                 "said at once with its cause, and the game plays on and tries again at the next; the status\n"
                 "at the end is 1 when the last automatic save was refused (the play since the last one kept\n"
                 "is lost). --hold-at stops this process once T ticks have run (SIGCONT plays on).\n"
                 "Defaults: seed 1, 100 sectors, 16 computer players, 10000 ticks, speed 3, the run folder\n"
                 "found from the working folder.\n"
                 "A network game: --host waits for --humans machines in all (itself included) and starts its\n"
                 "game on each; it hears joins at PORT (0: a free port, printed) and its seated machines at a\n"
                 "second port the system picks. --join plays the game of the host at HOST:PORT (any address\n"
                 "of the host's machine; PORT %d when left out), for the host's ticks, from its own port P\n"
                 "(without --port, one the system picks). --password WORD: the session's password, the same\n"
                 "on every machine. --orders N: this machine's human gives a random fleet order every N\n"
                 "ticks; --drop F: that fraction of this machine's datagrams is lost.\n",
                 static_cast<int>(NetOrv_WinUDPIPX::kGamePort));
}

// Fills the settings; a message for a value that is out of range, false for any bad argument.
bool ParseArguments(int argc, char** argv, Settings& settings) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--digest-only") {
            settings.digestOnly = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        if (arg == "--save-at") {
            if (i + 2 >= argc || !ParseNumber(std::string_view(argv[i + 1]), settings.saveAt)) return false;
            settings.saveFile = argv[i + 2];
            i += 2;
            if (settings.saveFile.empty()) return false;
            continue;
        }
        const std::string_view value = argv[++i];
        bool parsed = false;
        if (arg == "--seed") {
            parsed = ParseNumber(value, settings.seed);
        } else if (arg == "--sectors") {
            parsed = ParseNumber(value, settings.sectors);
        } else if (arg == "--players") {
            parsed = ParseNumber(value, settings.players);
        } else if (arg == "--humans") {
            parsed = ParseNumber(value, settings.humans);
        } else if (arg == "--ticks") {
            parsed = ParseNumber(value, settings.ticks);
            settings.ticksGiven = true;
        } else if (arg == "--speed") {
            parsed = ParseNumber(value, settings.speed);
        } else if (arg == "--data") {
            settings.data = value;
            parsed = !value.empty();
        } else if (arg == "--host") {
            parsed = ParseNumber(value, settings.hostPort);
            settings.host = true;
        } else if (arg == "--join") {
            settings.join = value;
            parsed = !value.empty();
        } else if (arg == "--password") {
            settings.password = value;
            settings.passwordGiven = true;
            parsed = true;
        } else if (arg == "--port") {
            parsed = ParseNumber(value, settings.ownPort);
        } else if (arg == "--orders") {
            parsed = ParseNumber(value, settings.orders);
        } else if (arg == "--drop") {
            const std::string text(value);
            char* end = nullptr;
            settings.drop = std::strtod(text.c_str(), &end);
            parsed = end != nullptr && *end == 0 && !text.empty();
        } else if (arg == "--load") {
            settings.loadFile = value;
            parsed = !value.empty();
        } else if (arg == "--hold-at") {
            parsed = ParseNumber(value, settings.holdAt) && settings.holdAt >= 1;
        } else if (arg == "--saves") {
            settings.savesFolder = value;
            parsed = !value.empty();
        }
        if (!parsed) return false;
    }
    return true;
}

bool CheckSettings(const Settings& settings) {
    if (!CheckGameSize("orvsim", settings.sectors, settings.players, settings.humans)) return false;
    if (settings.ticks < 0) {
        std::fprintf(stderr, "orvsim: ticks must not be negative\n");
        return false;
    }
    if (!settings.saveFile.empty() && (settings.saveAt < 0 || settings.saveAt > settings.ticks)) {
        std::fprintf(stderr, "orvsim: --save-at needs a tick from 0 to the ticks played (%" PRId64 "), not %" PRId64 "\n",
                     settings.ticks, settings.saveAt);
        return false;
    }
    if (settings.holdAt > settings.ticks || (settings.holdAt >= 1 && settings.IsNetworkGame())) {
        std::fprintf(stderr, "orvsim: --hold-at needs a tick from 1 to the ticks played (%" PRId64 "), in a game of one machine\n",
                     settings.ticks);
        return false;
    }
    if (GameTimer::PeriodOfSpeed(static_cast<uint8_t>(settings.speed)) < 0 || settings.speed < 0) {
        std::fprintf(stderr, "orvsim: speeds are 0 to 6, not %d\n", settings.speed);
        return false;
    }
    if (settings.host && !settings.join.empty()) {
        std::fprintf(stderr, "orvsim: a machine hosts or joins, not both\n");
        return false;
    }
    if (settings.hostPort < 0 || settings.hostPort > 65535 || settings.ownPort < 0 || settings.ownPort > 65535) {
        std::fprintf(stderr, "orvsim: ports are 0 (one the system picks) to 65535\n");
        return false;
    }
    if (!settings.join.empty() && settings.ticksGiven) {
        std::fprintf(stderr, "orvsim: a joiner plays the host's number of ticks; --ticks belongs to the host\n");
        return false;
    }
    if (settings.host && settings.ticks > INT32_MAX) {
        std::fprintf(stderr, "orvsim: a network game runs at most %d ticks\n", INT32_MAX);
        return false;
    }
    if (settings.host && settings.humans < 1) {
        std::fprintf(stderr, "orvsim: a hosted game needs --humans 1 or more, one a machine\n");
        return false;
    }
    if (settings.orders < 0 || !(settings.drop >= 0.0 && settings.drop < 1.0)) {
        std::fprintf(stderr, "orvsim: --orders must not be negative and --drop must be from 0 to below 1\n");
        return false;
    }
    // A network game saves nothing and starts from the host's new game.
    if (settings.IsNetworkGame() && (!settings.saveFile.empty() || !settings.loadFile.empty())) {
        std::fprintf(stderr, "orvsim: --save-at and --load do not belong to a network game\n");
        return false;
    }
    if ((settings.orders > 0 || settings.drop > 0.0 || settings.passwordGiven) && !settings.IsNetworkGame()) {
        std::fprintf(stderr, "orvsim: --orders, --drop and --password belong to a network game (--host or --join)\n");
        return false;
    }
    // Last, once nothing else is refused: the check makes and takes away a file. A headless game
    // that cannot keep its automatic save would play on and say nothing, and one that cannot
    // write --save-at would find out after all its ticks.
    if (!settings.savesFolder.empty()) {
        if (const std::string fault = WriteFolderFault(settings.savesFolder); !fault.empty()) {
            std::fprintf(stderr, "orvsim: --saves %s is no folder this program can make or write into: %s\n",
                         settings.savesFolder.c_str(), fault.c_str());
            return false;
        }
        // The automatic save's name is tried as --save-at's file is: what stands there and is
        // never replaced would keep every save due from being written.
        const std::string autoSave = platform::ResolvePathIn(settings.savesFolder, SavedGame::kAutoSave, true);
        if (const char* kind = platform::NotAFileThere(autoSave)) {
            std::fprintf(stderr, "orvsim: --saves %s cannot keep the automatic save: %s is %s\n",
                         settings.savesFolder.c_str(), autoSave.c_str(), kind);
            return false;
        }
    }
    if (!settings.saveFile.empty()) {
        if (const std::string fault = WriteFileFault(settings.saveFile, settings.savesFolder); !fault.empty()) {
            std::fprintf(stderr, "orvsim: --save-at %s cannot be written: %s\n", settings.saveFile.c_str(),
                         fault.c_str());
            return false;
        }
    }
    return true;
}

bool IsRunFolder(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_regular_file(folder / "Data" / "Demo_GameData", error);
}

// The run folder: the one asked for, else the working folder when it is one, else the build's
// run folder beside the program (build/<config>/bin/orvsim and build/<config>/run).
std::filesystem::path FindRunFolder(const Settings& settings, const char* programPath) {
    if (!settings.data.empty()) return settings.data;
    if (IsRunFolder(".")) return ".";
    std::error_code error;
    const std::filesystem::path program = std::filesystem::absolute(programPath, error);
    if (!error) {
        const std::filesystem::path beside = program.parent_path().parent_path() / "run";
        if (IsRunFolder(beside)) return beside;
    }
    return ".";
}

// Counts the invariant reports so far and shows the first few, keeping the in-memory list short.
class ReportWatch {
public:
    void Collect() {
        if (RecentReports().empty()) return;
        for (const ReportRecord& record : RecentReports()) {
            if (record.type != ReportType::Assert) continue;
            if (asserts_ < kShownReports) std::fprintf(stderr, "orvsim: report: %s", record.text.c_str());
            ++asserts_;
        }
        ClearRecentReports();
    }
    int64_t Asserts() const { return asserts_; }

private:
    int64_t asserts_ = 0;
};

// The automatic saves during play (--saves). A refused one is said on the terminal at once, with
// its cause, and the game plays on: the cause may pass (a disk full for a moment, another game's
// save in the same folder), and the next save tries again. Whether the last one was refused
// decides the run's status: the play since the last save kept is then lost.
class AutoSaveWatch : public PlayerFeedback {
public:
    explicit AutoSaveWatch(std::string folder) : folder_(std::move(folder)) { SetPlayerFeedback(this); }
    ~AutoSaveWatch() override { SetPlayerFeedback(nullptr); }
    AutoSaveWatch(const AutoSaveWatch&) = delete;
    AutoSaveWatch& operator=(const AutoSaveWatch&) = delete;

    void AutoSaveRefused(const std::string& why) override {
        std::fprintf(stderr, "orvsim: after %" PRId64 " ticks: --saves %s: the automatic save was refused: %s\n", ticks_,
                     folder_.c_str(), why.c_str());
        lastRefused_ = true;
    }
    void AutoSaveKept() override { lastRefused_ = false; }
    void Ticked() { ++ticks_; }
    int64_t GetTicks() const { return ticks_; }
    bool LastRefused() const { return lastRefused_; }

private:
    std::string folder_;
    int64_t ticks_ = 0;
    bool lastRefused_ = false;
};

struct RunResult {
    int64_t ticks = 0;
    int64_t battleSteps = 0;
    bool stalled = false;
    // Network games: the machines' games differ, or a machine went silent or left.
    bool stopped = false;
    // Network games: a signal ended this machine's part.
    bool ended = false;
};

// One idler pass per period of the null clock: a tick, or a battle step while a battle runs.
// holdAt: the tick (counted as the saves count them) after which the process stops itself.
RunResult Run(platform::NullServices& clock, int64_t ticks, ReportWatch& reports, AutoSaveWatch& saves,
              int64_t holdAt = -1) {
    RunResult result;
    GameTimer* timer = GetGameTimer();
    int64_t stepsThisTick = 0;
    const Game* game = GetGame();
    while (result.ticks < ticks && timer != nullptr && !(game && game->IsOver())) {
        const bool battle = timer->IsInCombatMode();
        clock.Advance(static_cast<uint32_t>(battle ? GameTimer::kCombatStepPeriod : timer->GetTickPeriod()));
        // Counted before it runs: a save refused during this tick says the ticks with it.
        if (!battle) saves.Ticked();
        Periodical::RunAll();
        reports.Collect();
        if (battle) {
            ++result.battleSteps;
            if (++stepsThisTick > kMaxBattleStepsPerTick) {
                result.stalled = true;
                break;
            }
        } else {
            ++result.ticks;
            stepsThisTick = 0;
            if (saves.GetTicks() == holdAt) std::raise(SIGSTOP);
        }
        timer = GetGameTimer();
    }
    return result;
}

// This machine's human gives fleet orders from a generator of its own, never the game's: only
// this machine draws them, and they reach the game as packets like a player's clicks.
class OrderGiver {
public:
    explicit OrderGiver(uint32_t seed) : random_(seed) {}

    void Give() {
        const player* owner = GetLocalPlayer();
        Universe* universe = GetUniverse();
        if (!owner || !universe) return;
        std::vector<const Fleet*> fleets;
        for (const Fleet* fleet = owner->GetFirstFleet(); fleet; fleet = fleet->GetNextOfOwner()) {
            if (fleet->CountShips() > 0 && !fleet->InCombat() && fleet->CountOrders() < Fleet::kMaxOrders) {
                fleets.push_back(fleet);
            }
        }
        if (fleets.empty()) return;
        const Fleet& fleet = *fleets[random_() % fleets.size()];
        const uint32_t kind = random_() % 4;
        if (kind == 0) {
            SendPacket(P_SndFlt(fleet.GetId(), P_SndFlt::kStop, P_SndFlt::kNoTarget, P_SndFlt::NoPoint()));
        } else if (kind == 1 && fleet.CountOrders() == 0 && universe->FindSectorOf(&fleet)) {
            // The star of the system the fleet is in.
            const int32_t star = universe->FindSectorOf(&fleet)->GetStar().GetId();
            SendPacket(P_SndFlt(fleet.GetId(), P_SndFlt::kGo, star, P_SndFlt::NoPoint()));
        } else {
            Point point = fleet.GetPosition();
            point.x += static_cast<int32_t>(random_() % 401) - 200;
            point.y += static_cast<int32_t>(random_() % 401) - 200;
            SendPacket(P_SndFlt(fleet.GetId(), P_SndFlt::kGo, P_SndFlt::kNoTarget, point));
        }
        ++given_;
    }
    int64_t Given() const { return given_; }

private:
    std::mt19937 random_;
    int64_t given_ = 0;
};

// The waiting room's refusals, for a clear message.
class RefusalWatch : public CommandListener {
public:
    explicit RefusalWatch(const NetMan& net) : net_(net) {}
    void OnCommand(int32_t message, void* data) override {
        if (message == kNetEventSessionFull) refusal = "the session is full\n";
        if (message == kNetEventWrongPassword) refusal = "the password is wrong\n";
        // The manager says why: removed, given up as silent, or the host went silent.
        if (message == kNetEventHostClosed) {
            refusal = net_.HasStopped() ? net_.GetStopMessage() : "the host closed the session\n";
        }
        if (message == kNetEventJoinGivenUp && data != nullptr) refusal = static_cast<const char*>(data);
        if (message == kNetEventOtherVersion || message == kNetEventOtherGame) refusal = net_.GetStopMessage();
        // Not a refusal: the join asks again by itself once the wait is over.
        if (message == kNetEventJoinWaits && data != nullptr) {
            std::fprintf(stderr,
                         "network: the host makes this join wait %d s (too many wrong passwords of late); it asks "
                         "again then, and gives up in %d s\n",
                         static_cast<int>(static_cast<const NetDatagram*>(data)->sequence),
                         static_cast<int>((net_.GetJoinTimeLeft() + 999) / 1000));
        }
        // A seat freed before the start, by its machine's leave or its silence: a joiner arriving
        // now takes it.
        if (message == kNetEventPlayerLeft && data != nullptr) {
            const auto* leave = static_cast<const NetDatagram*>(data);
            const int number = static_cast<int>(leave->parameter) + 1;
            if (leave->sequence == kNetStopSilent) {
                std::fprintf(stderr, "network: machine %d lost its seat to silence; its seat is free\n", number);
            } else {
                std::fprintf(stderr, "network: machine %d left the waiting room; its seat is free\n", number);
            }
        }
        // The host's player learns of every refused join.
        if (message == kNetEventJoinRefused && data != nullptr) {
            std::fprintf(stderr, "network: %s", static_cast<const char*>(data));
        }
    }
    std::string refusal;

private:
    const NetMan& net_;
};

using SteadyClock = std::chrono::steady_clock;

// Each pass polls the network and offers the timer one period of the null clock; a pass that the
// lock-step held waits a moment for a datagram instead of counting.
RunResult RunNetwork(NetMan& net, platform::NullServices& clock, const Settings& settings, int64_t ticks,
                     ReportWatch& reports, OrderGiver& orders) {
    RunResult result;
    GameTimer* timer = GetGameTimer();
    const Game* game = GetGame();
    while (result.ticks < ticks && timer != nullptr && !(game && game->IsOver())) {
        if (platform::IsTerminationRequested()) {
            result.ended = true;
            break;
        }
        net.Poll();
        const bool battle = timer->IsInCombatMode();
        clock.Advance(static_cast<uint32_t>(battle ? GameTimer::kCombatStepPeriod : timer->GetTickPeriod()));
        const int64_t before = timer->GetRunCount();
        Periodical::RunAll();
        reports.Collect();
        if (timer->GetRunCount() == before) {
            // The manager stops the game when the machines' games differ or a machine went silent
            // or left.
            if (net.HasStopped()) {
                result.stopped = true;
                break;
            }
            net.WaitForDatagram(kHeldWait);
            continue;
        }
        if (battle) {
            ++result.battleSteps;
        } else {
            ++result.ticks;
            if (settings.orders > 0 && result.ticks % settings.orders == 0) orders.Give();
        }
        timer = GetGameTimer();
    }
    return result;
}

// Hosts or joins, and plays until the game has started on this machine; false (said why) when
// it does not.
bool OpenNetworkGame(NetMan& net, const Settings& settings) {
    NetOrv_WinUDPIPX& transport = net.GetTransport();
    transport.ChooseUdp();
    if (!net.StartProtocol()) {
        std::fprintf(stderr, "orvsim: no UDP here\n");
        return false;
    }
    RefusalWatch watch(net);
    net.AddListener(&watch);
    net.SetPassword(settings.password);
    const SteadyClock::time_point deadline = SteadyClock::now() + kNetworkPatience;
    if (settings.host) {
        // The session's record is the game the host starts once every machine has joined.
        GameSetup& record = transport.GetNewGameRecord();
        FillSetupFromData(record, settings.seed, settings.sectors, settings.players, settings.humans);
        if (!net.OpenHost(static_cast<uint16_t>(settings.hostPort))) {
            std::fprintf(stderr, "orvsim: cannot host at port %d\n", settings.hostPort);
            return false;
        }
        // The joiners' scripts read the port from here.
        FILE* out = settings.digestOnly ? stderr : stdout;
        std::fprintf(out, "hosting: port %d\n", static_cast<int>(transport.GetPort()));
        std::fflush(out);
        // Every seat is heard once the room is full: a machine lost in the room never plays, its
        // seat goes to the next joiner.
        while (transport.GetPlayerCount() < settings.humans || !net.SeatsHeard()) {
            net.Poll();
            net.WaitForDatagram(kSetUpWait);
            if (SteadyClock::now() > deadline) {
                std::fprintf(stderr, "orvsim: only %d of %d machines joined\n", transport.GetPlayerCount(),
                             settings.humans);
                return false;
            }
            // Ended from outside, the host gives up as its patience would have.
            if (platform::IsTerminationRequested()) {
                std::fprintf(stderr, "orvsim: ended by a signal when %d of %d machines had joined\n",
                             transport.GetPlayerCount(), settings.humans);
                return false;
            }
        }
        // The game's length travels with it: every machine stops at the same tick.
        net.SetRunLength(static_cast<int32_t>(settings.ticks));
        SendPacket(P_newgm(record), true);
    } else {
        if (!net.OpenJoin(settings.join, static_cast<uint16_t>(settings.ownPort))) {
            std::fprintf(stderr, "orvsim: cannot join %s (a bad address, or no free port)\n", settings.join.c_str());
            return false;
        }
        SteadyClock::time_point asked = SteadyClock::now();
        std::optional<SteadyClock::time_point> seated;
        while (!net.IsGameStarted()) {
            net.Poll();
            if (!watch.refusal.empty()) {
                std::fprintf(stderr, "orvsim: cannot join %s: %s", settings.join.c_str(), watch.refusal.c_str());
                return false;
            }
            if (!net.IsJoined() && SteadyClock::now() - asked > kJoinRepeat) {
                net.RepeatJoin();
                asked = SteadyClock::now();
            }
            net.WaitForDatagram(kSetUpWait);
            if (platform::IsTerminationRequested()) {
                std::fprintf(stderr, "orvsim: ended by a signal before the game at %s started\n", settings.join.c_str());
                return false;
            }
            if (net.IsJoined() && !seated) {
                seated = SteadyClock::now();
                // Scripts watching the machines learn that this one holds its seat.
                FILE* out = settings.digestOnly ? stderr : stdout;
                std::fprintf(out, "seated: machine %d\n", net.GetOwnPlayerIndex() + 1);
                std::fflush(out);
            }
            if (seated && SteadyClock::now() - *seated > kNetworkPatience) {
                std::fprintf(stderr, "orvsim: the game at %s did not start\n", settings.join.c_str());
                return false;
            }
        }
    }
    if (!net.IsGameStarted() || !GetGame()) {
        std::fprintf(stderr, "orvsim: the network game did not start\n");
        return false;
    }
    return true;
}

// After its last tick a machine answers its peers until each has run that tick too and sent its
// last step, whose digest of the ended game every machine compares, and then until they fall
// quiet: a peer still missing this machine's steps asks for them within a few held passes.
// Strangers do not hold it, however many. False when the ends were not found alike (the manager
// stopped, or a peer never finished).
bool WaitForPeers(NetMan& net) {
    const SteadyClock::time_point deadline = SteadyClock::now() + kNetworkPatience;
    net.FinishRun();
    while (!net.MayLeave() && !platform::IsTerminationRequested()) {
        net.Poll();
        net.WaitForDatagram(kHeldWait);
        if (SteadyClock::now() > deadline) {
            std::fprintf(stderr, "orvsim: a peer did not finish its last tick\n");
            return false;
        }
    }
    return !net.HasStopped() && net.MayLeave();
}

struct PlayerTotals {
    int32_t colonies = 0;
    double population = 0.0;
    int32_t fleets = 0;
    int32_t ships = 0;
};

PlayerTotals CountPossessions(const player& owner) {
    PlayerTotals totals;
    for (const Fleet* fleet = owner.GetFirstFleet(); fleet; fleet = fleet->GetNextOfOwner()) {
        ++totals.fleets;
        totals.ships += fleet->CountShips();
    }
    for (const Pcontrol* colony = owner.GetFirstColony(); colony; colony = colony->GetNext()) {
        ++totals.colonies;
        totals.population += colony->GetOutput(Pcontrol::kPopulation);
    }
    return totals;
}

// Battle steps until no battle runs: a save waits for the battles of its tick to end.
bool FinishBattles(platform::NullServices& clock, RunResult& result, ReportWatch& reports) {
    int64_t steps = 0;
    GameTimer* timer = GetGameTimer();
    while (timer != nullptr && timer->IsInCombatMode()) {
        clock.Advance(static_cast<uint32_t>(GameTimer::kCombatStepPeriod));
        Periodical::RunAll();
        reports.Collect();
        ++result.battleSteps;
        if (++steps > kMaxBattleStepsPerTick) {
            result.stalled = true;
            return false;
        }
        timer = GetGameTimer();
    }
    return true;
}

void PrintSummary(Game& game, const Settings& settings, const RunResult& result, int64_t asserts) {
    StringC date;
    game.GetDate().Format(date);
    if (settings.loadFile.empty()) {
        std::printf("game: seed %d, %d sectors, %d players (%d human), speed %d\n", settings.seed, settings.sectors,
                    settings.players, settings.humans, settings.speed);
    } else {
        int32_t humans = 0;
        for (int32_t i = 0; i < game.GetPlayerCount(); ++i) humans += game.GetPlayer(i)->IsHuman() ? 1 : 0;
        std::printf("game: loaded %s, %d sectors, %d players (%d human), speed %d\n", settings.loadFile.c_str(),
                    game.GetUniverse().GetSectorCount(), game.GetPlayerCount(), humans, settings.speed);
    }
    std::printf("ran: %" PRId64 " ticks, %" PRId64 " battle steps%s\n", result.ticks, result.battleSteps,
                result.stalled ? " (stopped: a battle did not end)" : "");
    std::printf("date: %.*s (year %d, step %d of 100)\n", static_cast<int>(date.Chars().size()), date.Chars().data(),
                game.GetDate().GetYear(), game.GetDate().GetTenths());
    std::printf("%-6s %-8s %-24s %8s %10s %10s %6s %6s %6s\n", "player", "kind", "name", "colonies", "population",
                "money", "techs", "fleets", "ships");
    for (int32_t i = 0; i < game.GetPlayerCount(); ++i) {
        const player* owner = game.GetPlayer(i);
        if (!owner) continue;
        const PlayerTotals totals = CountPossessions(*owner);
        const std::string name(owner->GetName().Chars());
        const int32_t techs = owner->GetResearchMan() ? owner->GetResearchMan()->GetKnownCount() : 0;
        std::printf("%-6d %-8s %-24s %8d %10.1f %10.0f %6d %6d %6d\n", i, owner->IsHuman() ? "human" : "computer",
                    name.c_str(), totals.colonies, totals.population, owner->GetFunds(player::kTreasury), techs,
                    totals.fleets, totals.ships);
    }
    if (game.IsOver()) {
        // Every player still in the game is a victor: the last one, or a circle of allies.
        std::printf("over: %.*s, won by", static_cast<int>(date.Chars().size()), date.Chars().data());
        const std::vector<int32_t> victors = game.GetLivingPlayers();
        for (int32_t index : victors) {
            const std::string name(game.GetPlayer(index)->GetName().Chars());
            std::printf(" %d (%s)", index, name.c_str());
        }
        std::printf("%s\n", victors.empty() ? " nobody" : "");
    }
    std::printf("reports: %" PRId64 "\n", asserts);
}

int PlayNetwork(const Settings& settings, platform::NullServices& clock, ReportWatch& reports) {
    // A signal ends this machine's part as a way out of the game: the others are told at once,
    // not left to find it silent.
    platform::InstallTerminationSignals();
    NetMan net;
    SetNetworkLink(&net);
    if (!OpenNetworkGame(net, settings)) {
        // A host that gives up closes its session: its seated joiners learn the game did not start.
        net.Leave();
        EndGame();
        return kFailureExit;
    }
    net.GetTransport().SetDropFraction(settings.drop, static_cast<uint32_t>(settings.seed) * 31u +
                                                          static_cast<uint32_t>(net.GetOwnPlayerIndex()) + 1u);
    {
        // Scripts watching the machines learn that the game runs here.
        FILE* out = settings.digestOnly ? stderr : stdout;
        std::fprintf(out, "playing: machine %d of %d\n", net.GetOwnPlayerIndex() + 1, net.GetMachineCount());
        std::fflush(out);
    }
    reports.Collect();
    Game& game = *GetGame();
    OrderGiver orders(static_cast<uint32_t>(settings.seed) * 16u + static_cast<uint32_t>(net.GetOwnPlayerIndex()));
    const SteadyClock::time_point start = SteadyClock::now();
    const int64_t ticks = net.IsHost() ? settings.ticks : net.GetRunLength();
    RunResult result = RunNetwork(net, clock, settings, ticks, reports, orders);
    // The game record holds this machine's view (the system shown and the object selected); every
    // machine looks at the first system's star for the digest, which then covers only the game.
    if (Sector* first = game.GetUniverse().GetSector(0)) {
        game.GetUniverse().SetCurrentSector(first);
        game.GetUniverse().SetSelectedObject(&first->GetStar());
    }
    HashStream digest;
    game.Write(digest);
    // The game's end is this machine's success only once every machine's end is found alike.
    bool stopped = result.stopped;
    if (!stopped && !result.ended) stopped = !WaitForPeers(net);
    // A signal ends this machine's part unless the session had stopped first, which then says why.
    stopped = stopped || net.HasStopped();
    result.ended = (result.ended || platform::IsTerminationRequested()) && !net.HasStopped();
    const double seconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
    reports.Collect();

    // A joiner plays the host's game: the summary names that game.
    Settings played = settings;
    played.seed = net.GetGameSeed();
    played.players = game.GetPlayerCount();
    played.humans = net.GetMachineCount();
    played.sectors = game.GetUniverse().GetSectorCount();
    if (!settings.digestOnly) PrintSummary(game, played, result, reports.Asserts());
    const NetMan::Statistics& statistics = net.GetStatistics();
    std::fprintf(settings.digestOnly ? stderr : stdout,
                 "network: machine %d of %d, %.2f s, %" PRId64 " steps, %" PRId64 " datagrams sent, %" PRId64
                 " dropped, %" PRId64 " received, %" PRId64 " refused, %" PRId64 " resends asked, %" PRId64
                 " answered, %" PRId64 " new-game repeats, %" PRId64 " orders, joins refused: %" PRId64
                 " (wrong passwords: %" PRId64 ", at most %d a minute)\n",
                 net.GetOwnPlayerIndex() + 1, net.GetMachineCount(), seconds, statistics.stepsRun,
                 net.GetTransport().CountSent(), net.GetTransport().CountDropped(), statistics.received,
                 statistics.refused, statistics.resendsAsked, statistics.resendsAnswered, statistics.newGameRepeats,
                 orders.Given(), statistics.joinsRefused, statistics.wrongAnswers,
                 static_cast<int>(JoinGate::kSessionWrongAnswers));
    if (result.ended) {
        std::fprintf(stderr, "orvsim: after %" PRId64 " ticks: ended by a signal; the others were told this machine left\n",
                     result.ticks);
        net.Leave();
    } else if (stopped) {
        if (net.HasStopped()) {
            std::fprintf(stderr, "orvsim: after %" PRId64 " ticks: %s", result.ticks, net.GetStopMessage().c_str());
        }
        net.Leave();
    } else {
        std::printf("digest: %016" PRIx64 "\n", digest.GetDigest());
        // Every peer has run the last tick: the game is over for all, nobody is to be told.
        net.Reset();
    }
    EndGame();
    SetNetworkLink(nullptr);
    return stopped || result.stalled || result.ended ? kFailureExit : 0;
}

int Play(const Settings& settings, const char* programPath) {
    auto services = std::make_unique<platform::NullServices>();
    platform::NullServices& clock = *services;
    platform::InstallServices(std::move(services));

    const std::filesystem::path runFolder = FindRunFolder(settings, programPath);
    // Files named on the command line are relative to the folder orvsim started in.
    const auto absolute = [](const std::string& name) {
        return name.empty() ? name : std::filesystem::absolute(name).string();
    };
    const std::string saveFile = absolute(settings.saveFile);
    const std::string loadFile = absolute(settings.loadFile);
    SavedGame::SetFolder(absolute(settings.savesFolder));
    std::error_code error;
    std::filesystem::current_path(runFolder, error);
    if (error || !IsRunFolder(".")) {
        std::fprintf(stderr, "orvsim: %s is not a run folder (no Data/Demo_GameData); give one with --data\n",
                     runFolder.string().c_str());
        return kFailureExit;
    }

    RegisterClassFactories();
    WireModel();
    ResourceFiles files;
    InitPacketModule();

    ReportWatch reports;
    if (settings.IsNetworkGame()) return PlayNetwork(settings, clock, reports);
    AutoSaveWatch saves(settings.savesFolder);
    if (loadFile.empty()) {
        GameSetup setup;
        FillSetupFromData(setup, settings.seed, settings.sectors, settings.players, settings.humans);
        StartNewGame(setup);
    } else {
        const SavedGame::Outcome loaded = SavedGame::LoadFromFile(loadFile, static_cast<uint8_t>(settings.speed));
        if (!loaded.done) {
            std::fprintf(stderr, "orvsim: %s: %s\n", settings.loadFile.c_str(), loaded.message.c_str());
            if (!loaded.detail.empty()) {
                std::fprintf(stderr, "orvsim: %s: refused: %s\n", settings.loadFile.c_str(), loaded.detail.c_str());
            }
            return kFailureExit;
        }
    }
    reports.Collect();

    RunResult result;
    if (!saveFile.empty()) {
        result = Run(clock, settings.saveAt, reports, saves, settings.holdAt);
        if (FinishBattles(clock, result, reports)) {
            // A --save-at file in the automatic saves' folder may come before the first automatic
            // save makes that folder.
            const std::string& savesFolder = SavedGame::GetFolder();
            if (!savesFolder.empty() && IsSameFolder(std::filesystem::path(saveFile).parent_path(), savesFolder)) {
                std::error_code made;
                std::filesystem::create_directories(savesFolder, made);
            }
            const SavedGame::Outcome saved = SavedGame::SaveToFile(saveFile);
            if (!saved.done) {
                std::fprintf(stderr, "orvsim: %s: %s\n", settings.saveFile.c_str(), saved.message.c_str());
                EndGame();
                return kFailureExit;
            }
        }
    }
    if (!result.stalled) {
        const RunResult rest = Run(clock, settings.ticks - result.ticks, reports, saves, settings.holdAt);
        result.ticks += rest.ticks;
        result.battleSteps += rest.battleSteps;
        result.stalled = rest.stalled;
    }
    Game& game = *GetGame();

    HashStream digest;
    game.Write(digest);
    reports.Collect();
    if (!settings.digestOnly) PrintSummary(game, settings, result, reports.Asserts());
    std::printf("digest: %016" PRIx64 "\n", digest.GetDigest());
    EndGame();
    if (saves.LastRefused()) {
        std::fprintf(stderr, "orvsim: --saves %s: the last automatic save was refused: the play since the last one kept is lost\n",
                     settings.savesFolder.c_str());
        return kFailureExit;
    }
    return result.stalled ? kFailureExit : 0;
}

}  // namespace

namespace {

int Start(int argc, char** argv) {
    if (AsksForHelp(argc, argv)) {
        Usage(stdout);
        return 0;
    }
    Settings settings;
    if (!ParseArguments(argc, argv, settings)) {
        Usage(stderr);
        return kUsageExit;
    }
    if (!CheckSettings(settings)) return kUsageExit;
    try {
        return Play(settings, argv[0]);
    } catch (const Exception& e) {
        std::fprintf(stderr, "orvsim: %s\n", e.GetMessage());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orvsim: %s\n", e.what());
    }
    return kFailureExit;
}

}  // namespace

int main(int argc, char** argv) {
    platform::KeepOwnOutput();
    // A game played whole whose digest or counts were cut short is no success.
    return platform::OwnOutputStatus("orvsim", Start(argc, argv));
}
