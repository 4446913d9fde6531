// battlesoak: plays one headless game in which every battle of a human slot is shown (stepped one
// step per pass, as the combat screen steps it) with the human's ships under computer command,
// and measures how long battles hold the game's clock. It fails when a battle runs longer than
// the limit, or the clock stops longer than that.
//
//   battlesoak [--seed S] [--sectors N] [--players P] [--humans H] [--ticks T] [--limit STEPS]
//              [--data <run folder>] [--battles 1]
//
// With --battles 1 it prints a line for every battle that ends: its key, the tick, its steps,
// shown or resolved, stand-off or decided, and the count of draws so far, so two builds can be
// compared battle by battle; and at the end the digest of the whole game, as orvsim prints it.
// Computers never change their attitude toward one another, so they never fight among themselves;
// every human slot is at war with every other player from the start, so battles come.
// scripts/soak-battles runs it over many games. Each pass is what the game timer does in a local
// game: one battle step of the newest battle while a battle runs, else one tick.
#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "AsksForHelp.h"
#include "GameSize.h"
#include "HumanShipsToComputer.h"
#include "ParseNumber.h"
#include "combat/Combat.h"
#include "combat/CombatShip.h"
#include "combat/GameCombats.h"
#include "empire/TreatyRecord.h"
#include "empire/player.h"
#include "foundation/ClassRegistry.h"
#include "foundation/DPoint.h"
#include "foundation/Exception.h"
#include "foundation/HashStream.h"
#include "foundation/Random.h"
#include "foundation/Report.h"
#include "foundation/ResourceFiles.h"
#include "game/AppState.h"
#include "game/Game.h"
#include "game/DataSetup.h"
#include "game/GameSetup.h"
#include "game/GameTimer.h"
#include "game/PacketStream.h"
#include "game/RegisterClassFactories.h"
#include "platform/SystemServices.h"
#include "platform/null/NullServices.h"
#include "platform/OwnOutput.h"
#include "universe/Fleet.h"
#include "universe/Planet.h"
#include "universe/UniverseOwner.h"
#include "wiring/WireModel.h"

namespace {

constexpr int kUsageExit = 2;
constexpr int kFailureExit = 1;

struct Settings {
    int32_t seed = 1;
    int32_t sectors = 100;
    int32_t players = 16;
    int32_t humans = 1;
    int64_t ticks = 50000;
    int64_t limit = 20000;
    bool battles = false;
    std::string data;
};

// Each number is read in the width it is kept in, so a large one is refused rather than cut.
bool ParseArguments(int argc, char** argv, Settings& settings) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i + 1 >= argc) return false;
        const std::string_view value = argv[++i];
        int32_t battles = 0;
        bool parsed = false;
        if (arg == "--data") {
            settings.data = value;
            parsed = !value.empty();
        } else if (arg == "--seed") {
            parsed = ParseNumber(value, settings.seed) && settings.seed >= 0;
        } else if (arg == "--sectors") {
            parsed = ParseNumber(value, settings.sectors);
        } else if (arg == "--players") {
            parsed = ParseNumber(value, settings.players);
        } else if (arg == "--humans") {
            parsed = ParseNumber(value, settings.humans);
        } else if (arg == "--ticks") {
            parsed = ParseNumber(value, settings.ticks);
        } else if (arg == "--limit") {
            parsed = ParseNumber(value, settings.limit);
        } else if (arg == "--battles") {
            parsed = ParseNumber(value, battles) && (battles == 0 || battles == 1);
            settings.battles = battles == 1;
        }
        if (!parsed) return false;
    }
    return true;
}

// The game's size as orvsim checks it; battles need a second player, and a limit and ticks that
// can be reached.
bool CheckSettings(const Settings& settings) {
    if (!CheckGameSize("battlesoak", settings.sectors, settings.players, settings.humans)) return false;
    if (settings.players < 2) {
        std::fprintf(stderr, "battlesoak: a soak needs 2 players or more, not %d\n", settings.players);
        return false;
    }
    if (settings.ticks < 0 || settings.limit < 1) {
        std::fprintf(stderr, "battlesoak: --ticks must not be negative and --limit must be 1 or more\n");
        return false;
    }
    return true;
}

// The planet (or -) and the fleets of the battle's ships, by id.
std::string Parties(const Combat& battle) {
    std::set<int32_t> fleets;
    for (int32_t owner = 0; owner < Combat::kOwners; ++owner) {
        for (const CombatObject* unit = battle.GetShips(owner).GetFirst(); unit; unit = unit->GetNext()) {
            if (const Fleet* fleet = static_cast<const CombatShip*>(unit)->GetFleet()) fleets.insert(fleet->GetId());
        }
    }
    std::string text = battle.GetPlanet() ? "planet " + std::to_string(battle.GetPlanet()->GetId()) : "space";
    text += " fleets";
    for (int32_t id : fleets) text += " " + std::to_string(id);
    return text;
}

struct Figures {
    int64_t ticks = 0;
    int64_t steps = 0;
    int64_t shown = 0;
    int64_t resolved = 0;
    int64_t standOffs = 0;
    int64_t longestBattle = 0;
    int64_t longestStop = 0;
    int64_t reports = 0;
    bool overLimit = false;
};

Figures Soak(Game& game, const Settings& settings) {
    Figures figures;
    int64_t stop = 0;
    // Steps of the battle being stepped, by battle key; only the newest battle advances, so an
    // older one resumes where it was when a newer one ends.
    std::vector<std::pair<int32_t, int64_t>> running;
    std::map<int32_t, std::string> parties;
    while (figures.ticks < settings.ticks && !game.IsOver()) {
        GameTimer* timer = GetGameTimer();
        if (!timer) break;
        if (!timer->IsInCombatMode()) {
            game.RunTicks(1);
            ++figures.ticks;
            stop = 0;
        } else {
            Combat* battle = GetNewestCombat(game);
            if (!battle) break;
            const int32_t key = battle->GetKey();
            const bool shown = battle->GetHumanSides() != 0;
            if (shown) CommandHumanShips(*battle);
            auto found = std::find_if(running.begin(), running.end(), [key](const auto& entry) { return entry.first == key; });
            if (found == running.end()) {
                running.emplace_back(key, 0);
                found = running.end() - 1;
                if (settings.battles) parties[key] = Parties(*battle);
            }
            const int64_t steps = ++found->second;
            ++figures.steps;
            figures.longestStop = std::max(figures.longestStop, ++stop);
            if (battle->Step()) {
                ++(shown ? figures.shown : figures.resolved);
                figures.standOffs += battle->EndedInStandOff() ? 1 : 0;
                if (settings.battles) {
                    std::printf("battle %d tick %" PRId64 " steps %" PRId64 " %s %s draws %d at %s\n", key, figures.ticks,
                                steps, shown ? "shown" : "resolved", battle->EndedInStandOff() ? "stand-off" : "decided",
                                GetRollCounter(), parties[key].c_str());
                    parties.erase(key);
                }
                figures.longestBattle = std::max(figures.longestBattle, steps);
                running.erase(found);
                game.RemoveCombat(battle);
            } else {
                figures.longestBattle = std::max(figures.longestBattle, steps);
            }
            if (steps > settings.limit || stop > settings.limit) {
                figures.overLimit = true;
                break;
            }
        }
        for (const ReportRecord& record : RecentReports()) {
            if (record.type != ReportType::Assert) continue;
            // The first few invariant reports are shown; the rest are only counted.
            if (figures.reports++ < 3) std::fprintf(stderr, "battlesoak: report: %s", record.text.c_str());
        }
        ClearRecentReports();
    }
    return figures;
}

int Play(const Settings& settings, const char* programPath) {
    platform::InstallServices(std::make_unique<platform::NullServices>());
    std::filesystem::path runFolder = settings.data;
    if (runFolder.empty()) {
        std::error_code error;
        runFolder = std::filesystem::absolute(programPath, error).parent_path().parent_path() / "run";
    }
    std::error_code error;
    std::filesystem::current_path(runFolder, error);
    if (error || !std::filesystem::is_regular_file(std::filesystem::path("Data") / "Demo_GameData")) {
        std::fprintf(stderr, "battlesoak: %s is not a run folder; give one with --data\n", runFolder.string().c_str());
        return kFailureExit;
    }
    RegisterClassFactories();
    WireModel();
    ResourceFiles files;
    InitPacketModule();
    GameSetup setup;
    FillSetupFromData(setup, settings.seed, settings.sectors, settings.players, settings.humans);
    Game& game = StartNewGame(setup);
    for (int32_t human = 0; human < settings.humans; ++human) {
        for (int32_t other = 0; other < settings.players; ++other) {
            if (other == human) continue;
            game.GetPlayer(human)->SetTreaty(other, TreatyRecord::kWar, TreatyRecord::kInForce);
            game.GetPlayer(other)->SetTreaty(human, TreatyRecord::kWar, TreatyRecord::kInForce);
        }
    }
    ClearRecentReports();

    const auto start = std::chrono::steady_clock::now();
    const Figures figures = Soak(game, settings);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("soak: seed %d players %d humans %d sectors %d: ticks %" PRId64 " battles shown %" PRId64
                " resolved %" PRId64 " stand-offs %" PRId64 " battle steps %" PRId64 " longest battle %" PRId64
                " longest stop %" PRId64 " reports %" PRId64 " seconds %.1f%s%s\n",
                settings.seed, settings.players, settings.humans, settings.sectors, figures.ticks, figures.shown,
                figures.resolved, figures.standOffs, figures.steps, figures.longestBattle, figures.longestStop,
                figures.reports, seconds, game.IsOver() ? " (game over)" : "",
                figures.overLimit ? " OVER THE LIMIT" : "");
    if (settings.battles) {
        HashStream digest;
        game.Write(digest);
        std::printf("digest: %016" PRIx64 "\n", digest.GetDigest());
    }
    EndGame();
    return figures.overLimit ? kFailureExit : 0;
}

void Usage(std::FILE* out) {
    std::fprintf(out,
                 "usage: battlesoak [--seed S] [--sectors N] [--players P] [--humans H] [--ticks T] "
                 "[--limit STEPS] [--data <run folder>] [--battles 1] | --help\n");
}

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
        std::fprintf(stderr, "battlesoak: %s\n", e.GetMessage());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "battlesoak: %s\n", e.what());
    }
    return kFailureExit;
}

}  // namespace

int main(int argc, char** argv) {
    platform::KeepOwnOutput();
    return platform::OwnOutputStatus("battlesoak", Start(argc, argv));
}
