// orvcensus: plays headless games of computers alone and counts how much of their galaxy and fleet
// the computer players use: colonies, explored sectors (and those within their scouts' reach),
// players met, refits, outdated warships, parked fleets; and how fast the model ran.
//
//   orvcensus [--seeds A-B] [--sectors N] [--players P] [--ticks T] [--every T] [--data <run folder>]
//
// Each game is made as orvsim makes one (same set-up, same digest). --every prints the counts every
// T ticks as well as at the end (0: at the end only). The speed is the process's processor time, so a busy machine
// shows it less than wall time does.
#include <algorithm>
#include <array>
#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "AsksForHelp.h"
#include "GameSize.h"
#include "ParseNumber.h"
#include "ai/AI_BuildShips.h"
#include "ai/Computer.h"
#include "empire/Pcontrol.h"
#include "empire/player.h"
#include "foundation/ClassRegistry.h"
#include "foundation/Exception.h"
#include "foundation/HashStream.h"
#include "foundation/Periodical.h"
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
#include "universe/Ship.h"
#include "universe/Sector.h"
#include "universe/Universe.h"
#include "wiring/WireModel.h"

namespace {

// The treaty level that marks two players who have not met; Count takes any other level as a
// meeting.
constexpr int32_t kNeverMet = 200;
// Serves both as the design slot asked of a player and as the hull kind of a ship, so the two
// numberings must agree here.
constexpr int32_t kScoutSlot = 0;
// Hull kinds 1 to 5 count as warships unless the ship can colonize; higher kinds are left out of
// the warship figures.
constexpr int32_t kLastWarshipHull = 5;

// Both seeds are played, so the defaults give three games. Ticks leave out battle steps, which Run
// plays without counting them.
struct Settings {
    int32_t firstSeed = 1;
    int32_t lastSeed = 3;
    int32_t sectors = 100;
    int32_t players = 16;
    int64_t ticks = 100000;
    int64_t every = 0;
    std::string data = ".";
};

// Takes the arguments as pairs of option and value; an unknown option leaves good false and is
// refused like a bad value. A later pair overwrites an earlier one with the same option.
bool ParseArguments(int argc, char** argv, Settings& settings) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view arg = argv[i];
        const std::string_view value = argv[i + 1];
        bool good = false;
        if (arg == "--seeds") {
            const size_t dash = value.find('-');
            // A single number sets both ends: "7" plays seed 7 alone, while "2-5" plays four
            // games.
            good = dash == std::string_view::npos
                       ? ParseNumber(value, settings.firstSeed) && ParseNumber(value, settings.lastSeed)
                       : ParseNumber(value.substr(0, dash), settings.firstSeed) &&
                             ParseNumber(value.substr(dash + 1), settings.lastSeed);
        } else if (arg == "--sectors") {
            good = ParseNumber(value, settings.sectors);
        } else if (arg == "--players") {
            good = ParseNumber(value, settings.players);
        } else if (arg == "--ticks") {
            good = ParseNumber(value, settings.ticks);
        } else if (arg == "--every") {
            good = ParseNumber(value, settings.every);
        } else if (arg == "--data") {
            settings.data = value;
            good = !value.empty();
        }
        if (!good) return false;
    }
    // The loop stops short of a last option without its value, so it is refused here. argc counts
    // the program's name too: "orvcensus --ticks 500" makes 3, which is odd and complete.
    return argc % 2 == 1;
}

// The game's size as orvsim checks it, and counts and seeds that play something.
bool CheckSettings(const Settings& settings) {
    if (!CheckGameSize("orvcensus", settings.sectors, settings.players, 0)) return false;
    if (settings.firstSeed > settings.lastSeed) {
        std::fprintf(stderr, "orvcensus: --seeds %d-%d holds no seed\n", settings.firstSeed, settings.lastSeed);
        return false;
    }
    // Zero ticks pass: the game is then made and its digest printed, with no counts.
    if (settings.ticks < 0 || settings.every < 0) {
        std::fprintf(stderr, "orvcensus: --ticks and --every must not be negative\n");
        return false;
    }
    return true;
}

// Sums over the surviving players of one game at one moment. A sector counts once for each player,
// so 100 sectors and 16 survivors make 1600 playerSectors, and explored and inReach are shares of
// that number.
struct Census {
    int32_t colonies = 0;
    int32_t explored = 0;
    int32_t inReach = 0;
    int32_t exploredInReach = 0;
    int32_t playerSectors = 0;
    int32_t met = 0;
    int32_t pairs = 0;
    int64_t refits = 0;
    int64_t routeSearches = 0;
    int32_t warships = 0;
    int32_t outdated = 0;
    int32_t combatFleets = 0;
    int32_t parked = 0;
    int32_t scouts = 0;
    int32_t strandedScouts = 0;
    int32_t scoutRangeLeast = 0;
    int32_t scoutRangeMost = 0;
};

// Sectors a fleet of the given range, starting full from any sector the player supplies, may
// enter by the route rule (it must always be able to turn back to supply).
std::array<bool, Universe::kMaxSectors> SectorsInReach(Universe& universe, const player& owner, int32_t range) {
    // The braces matter: every sector must start as out of reach, since only successes are certain
    // to be written.
    std::array<bool, Universe::kMaxSectors> reach{};
    const int32_t count = universe.GetSectorCount();
    Universe::Path path;
    for (int32_t from = 0; from < count; ++from) {
        if (!universe.GetSector(from)->HasSupply(owner)) continue;
        reach[static_cast<size_t>(from)] = true;
        for (int32_t to = 0; to < count; ++to) {
            // One supplied start that reaches the sector is enough, so a sector already marked
            // needs no further route search. Even so a player can cost nearly the square of the
            // sector count in searches.
            if (reach[static_cast<size_t>(to)]) continue;
            universe.FindRoute(*universe.GetSector(from), *universe.GetSector(to), path);
            // The range is given twice because the fleet starts full: what it has left equals its
            // whole range.
            reach[static_cast<size_t>(to)] =
                universe.CanReach(*universe.GetSector(from), *universe.GetSector(to), path, &owner, range, range);
        }
    }
    return reach;
}

// A fleet without a parent is not parked, even when it has no orders.
bool IsParked(const Fleet& fleet) { return !fleet.HasOrders() && fleet.GetParent() != nullptr; }

// Reads the game as it stands and keeps nothing between calls. It runs outside the timed part in
// Run, so its route searches do not lower the printed speed.
Census Count(Game& game) {
    Census census;
    Universe& universe = game.GetUniverse();
    // Starts at the no-ship value so that a smaller range replaces it; with no surviving player it
    // is printed unchanged beside a most of 0.
    census.scoutRangeLeast = Fleet::kNoShipRange;
    for (int32_t i = 0; i < game.GetPlayerCount(); ++i) {
        player* owner = game.GetPlayer(i);
        if (owner == nullptr || owner->IsEliminated()) continue;
        census.colonies += owner->CountColonies();
        const Ship* scout = owner->GetDesign(kScoutSlot);
        // A player without a scout design counts with range 0, which pulls the least range down to
        // 0. The range is that of the current design, not of scouts already built.
        const int32_t range = scout != nullptr ? scout->GetRange() : 0;
        census.scoutRangeLeast = std::min(census.scoutRangeLeast, range);
        census.scoutRangeMost = std::max(census.scoutRangeMost, range);
        const auto reach = SectorsInReach(universe, *owner, range);
        for (int32_t s = 0; s < universe.GetSectorCount(); ++s) {
            const bool explored = universe.GetSector(s)->IsExploredBy(i);
            ++census.playerSectors;
            census.explored += explored ? 1 : 0;
            census.inReach += reach[static_cast<size_t>(s)] ? 1 : 0;
            census.exploredInReach += explored && reach[static_cast<size_t>(s)] ? 1 : 0;
        }
        // Starting after i takes each pair once: 16 survivors make 120 pairs. The treaty is read
        // from the lower-numbered player's side.
        for (int32_t j = i + 1; j < game.GetPlayerCount(); ++j) {
            const player* other = game.GetPlayer(j);
            if (other == nullptr || other->IsEliminated()) continue;
            ++census.pairs;
            census.met += owner->TreatyLevelWith(j) != kNeverMet ? 1 : 0;
        }
        // Only computer players keep these two counters; for another kind of player the cast gives
        // null and nothing is added.
        if (auto* computer = dynamic_cast<Computer*>(owner)) {
            census.refits += computer->GetBuildShips().GetRefitCount();
            census.routeSearches += computer->GetExplore().GetRouteSearchCount();
        }
        for (const Fleet* fleet = owner->GetFirstFleet(); fleet != nullptr; fleet = fleet->GetNextOfOwner()) {
            if (fleet->IsScoutFleet()) {
                ++census.scouts;
                // Idle out of supply with too little range to go anywhere but supply, and none near.
                const Sector* at = universe.FindSectorOf(fleet);
                census.strandedScouts += !fleet->HasOrders() && at != nullptr && !at->HasSupply(*owner) &&
                                                 fleet->GetRangeLeft() <= 1
                                             ? 1
                                             : 0;
            }
            int32_t warships = 0;
            for (const Ship* ship = fleet->GetFirstShip(); ship != nullptr; ship = ship->GetNext()) {
                const int32_t hull = ship->GetHullKind();
                // Leaves out scouts, ships that can colonize and hulls above the last warship, so
                // the design looked up below is always for a warship hull.
                if (hull == kScoutSlot || ship->CanColonize() || hull > kLastWarshipHull) continue;
                ++warships;
                const Ship* design = owner->GetDesign(hull);
                // Outdated means built from an earlier design than the owner's present one for the
                // same hull: serial 3 against 5 counts, 5 against 5 does not. Without a present
                // design the ship is not outdated.
                census.outdated += design != nullptr && ship->GetDesignSerial() < design->GetDesignSerial() ? 1 : 0;
            }
            census.warships += warships;
            // One warship makes a combat fleet, whatever else flies with it; a fleet without
            // warships is never counted as parked.
            if (warships > 0) {
                ++census.combatFleets;
                census.parked += IsParked(*fleet) ? 1 : 0;
            }
        }
    }
    return census;
}

// The arguments must keep the order of the format. The figures in reach are the explored sectors
// within reach, out of all within reach.
void Print(int32_t seed, int64_t tick, const Census& census) {
    std::printf("seed %d tick %" PRId64 ": colonies %d, explored %d of %d player-sectors (%d of %d in reach), met %d of %d"
                " pairs, refits %" PRId64 ", scouts %d (%d stranded), scout route searches %" PRId64 ", warships %d (%d outdated), combat fleets %d (%d parked), scout range %d-%d\n",
                seed, tick, census.colonies, census.explored, census.playerSectors, census.exploredInReach,
                census.inReach, census.met, census.pairs, census.refits, census.scouts, census.strandedScouts, census.routeSearches, census.warships, census.outdated,
                census.combatFleets, census.parked, census.scoutRangeLeast, census.scoutRangeMost);
}

// Ticks until the count is reached (battle steps between them run as they come); the processor
// seconds spent are added up.
int64_t Run(platform::NullServices& clock, int64_t ticks, double& seconds, int64_t& reports) {
    // The measure covers this loop alone, not the set-up, the counts or the digest.
    const std::clock_t start = std::clock();
    int64_t done = 0;
    GameTimer* timer = GetGameTimer();
    while (done < ticks && timer != nullptr && !GetGame()->IsOver()) {
        // Read before the pass, because the pass itself may change the mode: the one that starts a
        // battle still counts as a tick, and the one that ends it as a battle step.
        const bool battle = timer->IsInCombatMode();
        // Moves the clock by one period of the current mode, so that one step falls due without
        // any real waiting.
        clock.Advance(static_cast<uint32_t>(battle ? GameTimer::kCombatStepPeriod : timer->GetTickPeriod()));
        Periodical::RunAll();
        // Only asserts are added up. The list is emptied after each pass, or the same report would
        // be counted again on the next.
        if (!RecentReports().empty()) {
            for (const ReportRecord& record : RecentReports()) reports += record.type == ReportType::Assert ? 1 : 0;
            ClearRecentReports();
        }
        if (!battle) ++done;
        // Fetched again after each pass, so that the loop does not go on with an old pointer if
        // the pass changed or removed the timer.
        timer = GetGameTimer();
    }
    seconds += static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    return done;
}

int Play(const Settings& settings) {
    auto services = std::make_unique<platform::NullServices>();
    // Taken before the move below: ownership passes to the platform, but the object stays where it
    // is, and Run advances it through this reference.
    platform::NullServices& clock = *services;
    platform::InstallServices(std::move(services));
    std::error_code error;
    // Relative paths are resolved from the run folder from here on. The error code keeps a missing
    // folder from throwing, so it ends with the message below.
    std::filesystem::current_path(settings.data, error);
    if (error || !std::filesystem::is_regular_file("Data/Demo_GameData", error)) {
        std::fprintf(stderr, "orvcensus: %s is not a run folder\n", settings.data.c_str());
        return 1;
    }
    RegisterClassFactories();
    WireModel();
    // Lives until Play returns, and so through the games of all seeds.
    ResourceFiles files;
    InitPacketModule();
    // The last seed ends the loop itself: a counter compared after ++ would pass the largest seed.
    for (int32_t seed = settings.firstSeed;; ++seed) {
        GameSetup setup;
        FillSetupFromData(setup, seed, settings.sectors, settings.players, 0);
        StartNewGame(setup);
        double seconds = 0.0;
        int64_t played = 0;
        int64_t reports = 0;
        // With --ticks 1000 and --every 300 the runs are 300, 300, 300 and 100 ticks, with counts
        // printed at 300, 600, 900 and 1000.
        const int64_t step = settings.every > 0 ? settings.every : settings.ticks;
        while (played < settings.ticks) {
            const int64_t ran = Run(clock, std::min(step, settings.ticks - played), seconds, reports);
            played += ran;
            Print(seed, played, Count(*GetGame()));
            // A run that made no tick would repeat without end, so it stops the game here, as does
            // a game that is over.
            if (ran == 0 || GetGame()->IsOver()) break;
        }
        // Taken while the game still exists; EndGame below comes after it.
        HashStream digest;
        GetGame()->Write(digest);
        // A very short game may show 0 seconds of processor time; the speed is then printed as 0
        // instead of dividing by zero.
        std::printf("seed %d: %" PRId64 " ticks in %.2f processor s, %.0f ticks/s, %" PRId64 " reports, digest %016" PRIx64
                    "\n",
                    seed, played, seconds, seconds > 0.0 ? static_cast<double>(played) / seconds : 0.0, reports,
                    digest.GetDigest());
        // Puts out each seed's lines before the next game begins, so they can be read during a
        // long census.
        std::fflush(stdout);
        EndGame();
        if (seed == settings.lastSeed) break;
    }
    return 0;
}

void Usage(std::FILE* out) {
    std::fprintf(out, "usage: orvcensus [--seeds A-B] [--sectors N] [--players P] [--ticks T] [--every T]"
                      " [--data <run folder>] | --help\n");
}

}  // namespace

namespace {

// Status 0 is for help or a finished census, 2 for arguments refused before any game is made, and
// 1 for a wrong run folder or an exception during play.
int Start(int argc, char** argv) {
    if (AsksForHelp(argc, argv)) {
        Usage(stdout);
        return 0;
    }
    Settings settings;
    if (!ParseArguments(argc, argv, settings)) {
        Usage(stderr);
        return 2;
    }
    if (!CheckSettings(settings)) return 2;
    try {
        return Play(settings);
    } catch (const Exception& e) {
        std::fprintf(stderr, "orvcensus: %s\n", e.GetMessage());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orvcensus: %s\n", e.what());
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    platform::KeepOwnOutput();
    // A game played whole whose digest or counts were cut short is no success.
    return platform::OwnOutputStatus("orvcensus", Start(argc, argv));
}
