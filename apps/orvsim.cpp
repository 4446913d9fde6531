// orvsim: plays a whole game without a window, as fast as it can, and prints where it ended: at
// the tick count asked for, or earlier when the game is over (then with its victors and date).
//
//   orvsim [--seed S] [--sectors N] [--players P] [--humans H] [--ticks T] [--speed 0..6]
//          [--data <run folder>] [--digest-only] [--save-at T FILE] [--load FILE] [--saves DIR]
//
// --save-at saves the game into FILE once T ticks have run (after the battles of that tick) and
// plays on; --load plays a saved game on instead of a new one; --saves is the folder of the
// automatic save every 400 ticks, which a headless game otherwise does not write.
//
// The game is made the way the set-up screen makes one: classes registered, the data files of
// the run folder opened, the packet module started, a set-up with every player's species, then
// the application's new game. Ticks come from the game timer, driven by the null clock: each
// pass moves the clock on by exactly the timer's period, so every pass runs one tick (or one
// battle step while a battle runs). The digest is the game record written into a HashStream;
// two runs with the same arguments print the same digest on every build.
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "empire/Pcontrol.h"
#include "empire/RaceResource.h"
#include "empire/ResearchMan.h"
#include "empire/player.h"
#include "foundation/ClassRegistry.h"
#include "foundation/Exception.h"
#include "foundation/Gameres.h"
#include "foundation/HashStream.h"
#include "foundation/Periodical.h"
#include "foundation/Report.h"
#include "foundation/ResourceFiles.h"
#include "foundation/StringC.h"
#include "game/AppState.h"
#include "game/Game.h"
#include "game/GameSetup.h"
#include "game/GameTimer.h"
#include "game/PacketStream.h"
#include "game/PlayerSetup.h"
#include "game/RegisterClassFactories.h"
#include "game/SavedGame.h"
#include "platform/SystemServices.h"
#include "platform/null/NullServices.h"
#include "universe/Fleet.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Universe.h"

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
    int64_t saveAt = -1;
    std::string saveFile;
    std::string loadFile;
    std::string savesFolder;
};

void Usage() {
    std::fprintf(stderr,
                 "usage: orvsim [--seed S] [--sectors 2..100] [--players 1..16] [--humans 0..P] [--ticks T]\n"
                 "              [--speed 0..6] [--data <run folder>] [--digest-only]\n"
                 "              [--save-at T FILE] [--load FILE] [--saves DIR]\n"
                 "Plays a game headless, until it is over or T ticks have run, and prints the date, each\n"
                 "player's colonies, population, treasury, known technologies, fleets and ships, the victors\n"
                 "of a game that is over, and the digest of the game record.\n"
                 "--save-at saves the game into FILE at tick T and plays on; --load plays a saved game on for\n"
                 "T more ticks; --saves keeps the automatic save (every 400 ticks) in DIR.\n"
                 "Defaults: seed 1, 100 sectors, 16 computer players, 10000 ticks, speed 3, the run folder\n"
                 "found from the working folder.\n");
}

template <typename Int>
bool ParseNumber(std::string_view text, Int& value) {
    const char* end = text.data() + text.size();
    auto [last, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && last == end && !text.empty();
}

// Fills the settings; a message for a value that is out of range, false for any bad argument.
bool ParseArguments(int argc, char** argv, Settings& settings) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--digest-only") {
            settings.digestOnly = true;
            continue;
        }
        if (arg == "--help" || arg == "-h" || i + 1 >= argc) return false;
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
        } else if (arg == "--speed") {
            parsed = ParseNumber(value, settings.speed);
        } else if (arg == "--data") {
            settings.data = value;
            parsed = !value.empty();
        } else if (arg == "--load") {
            settings.loadFile = value;
            parsed = !value.empty();
        } else if (arg == "--saves") {
            settings.savesFolder = value;
            parsed = !value.empty();
        }
        if (!parsed) return false;
    }
    return true;
}

// The galaxy holds at most 100 sectors and every player needs a home sector of its own.
bool CheckSettings(const Settings& settings) {
    if (settings.sectors < 2 || settings.sectors > Universe::kMaxSectors) {
        std::fprintf(stderr, "orvsim: a galaxy has 2 to %d sectors, not %d\n", Universe::kMaxSectors,
                     settings.sectors);
        return false;
    }
    if (settings.players < 1 || settings.players > GameSetup::kMaxPlayers) {
        std::fprintf(stderr, "orvsim: a game has 1 to %d players, not %d\n", GameSetup::kMaxPlayers,
                     settings.players);
        return false;
    }
    if (settings.players > settings.sectors) {
        std::fprintf(stderr, "orvsim: %d players need at least %d sectors, one home each; %d asked\n",
                     settings.players, settings.players, settings.sectors);
        return false;
    }
    if (settings.humans < 0 || settings.humans > settings.players) {
        std::fprintf(stderr, "orvsim: %d humans do not fit %d players\n", settings.humans, settings.players);
        return false;
    }
    if (settings.ticks < 0) {
        std::fprintf(stderr, "orvsim: ticks must not be negative\n");
        return false;
    }
    if (!settings.saveFile.empty() && (settings.saveAt < 0 || settings.saveAt > settings.ticks)) {
        std::fprintf(stderr, "orvsim: --save-at needs a tick from 0 to the ticks played (%" PRId64 "), not %" PRId64 "\n",
                     settings.ticks, settings.saveAt);
        return false;
    }
    if (GameTimer::PeriodOfSpeed(static_cast<uint8_t>(settings.speed)) < 0 || settings.speed < 0) {
        std::fprintf(stderr, "orvsim: speeds are 0 to 6, not %d\n", settings.speed);
        return false;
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

// Player i leads the species i of the data set, round again when there are more players.
void FillSetup(GameSetup& setup, const Settings& settings) {
    setup.seed = settings.seed;
    setup.sectorCount = settings.sectors;
    setup.lastPlayerIndex = settings.players - 1;
    setup.humanCount = settings.humans;
    setup.reserved = 1;
    const uint16_t races = CountRaces();
    if (races == 0) throw Exception("the game data holds no species");
    for (int32_t i = 0; i < settings.players; ++i) {
        auto* resource = dynamic_cast<RaceResource*>(GetRaceByIndex(static_cast<uint16_t>(i % races)));
        if (!resource) throw Exception("a species record of the game data is not a species");
        const Racetmpl& race = resource->GetRace();
        setup.SetSlot(i, std::make_unique<PlayerSetup>(race, race.GetName(), i, i));
    }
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

struct RunResult {
    int64_t ticks = 0;
    int64_t battleSteps = 0;
    bool stalled = false;
};

// One idler pass per period of the null clock: a tick, or a battle step while a battle runs.
RunResult Run(platform::NullServices& clock, int64_t ticks, ReportWatch& reports) {
    RunResult result;
    GameTimer* timer = GetGameTimer();
    int64_t stepsThisTick = 0;
    const Game* game = GetGame();
    while (result.ticks < ticks && timer != nullptr && !(game && game->IsOver())) {
        const bool battle = timer->IsInCombatMode();
        clock.Advance(static_cast<uint32_t>(battle ? GameTimer::kCombatStepPeriod : timer->GetTickPeriod()));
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
        }
        timer = GetGameTimer();
    }
    return result;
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
    ResourceFiles files;
    InitPacketModule();

    ReportWatch reports;
    if (loadFile.empty()) {
        GameSetup setup;
        FillSetup(setup, settings);
        StartNewGame(setup);
    } else {
        const SavedGame::Outcome loaded = SavedGame::LoadFromFile(loadFile, static_cast<uint8_t>(settings.speed));
        if (!loaded.done) {
            std::fprintf(stderr, "orvsim: %s: %s\n", settings.loadFile.c_str(), loaded.message.c_str());
            return kFailureExit;
        }
    }
    reports.Collect();

    RunResult result;
    if (!saveFile.empty()) {
        result = Run(clock, settings.saveAt, reports);
        if (FinishBattles(clock, result, reports)) {
            const SavedGame::Outcome saved = SavedGame::SaveToFile(saveFile);
            if (!saved.done) {
                std::fprintf(stderr, "orvsim: %s: %s\n", settings.saveFile.c_str(), saved.message.c_str());
                EndGame();
                return kFailureExit;
            }
        }
    }
    if (!result.stalled) {
        const RunResult rest = Run(clock, settings.ticks - result.ticks, reports);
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
    return result.stalled ? kFailureExit : 0;
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    if (!ParseArguments(argc, argv, settings)) {
        Usage();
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
