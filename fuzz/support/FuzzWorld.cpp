// The process-wide setting of the fuzz targets.
#include "FuzzWorld.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "foundation/ClassRegistry.h"
#include "foundation/MemAlloc.h"
#include "foundation/Report.h"
#include "foundation/ResourceFiles.h"
#include "game/AppState.h"
#include "game/DataSetup.h"
#include "game/Game.h"
#include "game/GameSetup.h"
#include "game/GameTimer.h"
#include "game/PacketQueue.h"
#include "game/PacketStream.h"
#include "game/RegisterClassFactories.h"
#include "platform/SystemServices.h"
#include "platform/null/NullServices.h"
#include "wiring/WireModel.h"

namespace {

constexpr int32_t kSectors = 8;
constexpr int32_t kSeed = 20251;

// The world lives to the end of the process; the data files close at exit.
FuzzWorld* gWorld = nullptr;
ResourceFiles* gFiles = nullptr;

}  // namespace

FuzzWorld::FuzzWorld() {
    platform::InstallServices(std::make_unique<platform::NullServices>());
    // A fuzzed input trips many checks; the draw trace of every roll would only slow the run.
    SetWarningReportsEnabled(false);
    // The holders open the data files by the names the game uses, relative to the run folder.
    std::filesystem::current_path(ORV_RUN_DIR);
    RegisterClassFactories();
    WireModel();
    gFiles = new ResourceFiles;
    InitPacketModule();

    // A folder of this process alone, so fuzzers running side by side keep apart.
    scratch_ = (std::filesystem::temp_directory_path() / ("orvfuzz-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(scratch_);
    // Registered after the picture pool was made, so it runs before the pool's own check of
    // blocks left at exit: the data files give their pictures back first.
    std::atexit([] {
        if (GetGame() != nullptr) EndGame();
        delete gFiles;
        gFiles = nullptr;
        std::error_code error;
        if (gWorld) std::filesystem::remove_all(gWorld->GetScratchFolder(), error);
    });
}

FuzzWorld& FuzzWorld::Enter() {
    if (!gWorld) gWorld = new FuzzWorld;
    if (GetGame() != nullptr) EndGame();
    PacketQueue::Clear();
    ClearRecentReports();
    ResetGameCounters();
    return *gWorld;
}

std::string FuzzWorld::WriteScratchFile(const std::string& name, const uint8_t* data, size_t size) const {
    const std::string path = scratch_ + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

void FuzzWorld::FillSetup(GameSetup& setup, int32_t players, int32_t sectors, int32_t seed) {
    FillSetupFromData(setup, seed, sectors, players, kHumans);
}

Game& FuzzWorld::StartSmallGame() const {
    GameSetup setup;
    FillSetup(setup, kPlayers, kSectors, kSeed);
    return StartNewGame(setup);
}

void FuzzWorld::Play(Game& game, int ticks) {
    for (int tick = 0; tick < ticks; ++tick) {
        GameTimer* timer = GetGameTimer();
        if (timer && timer->IsInCombatMode())
            game.StepCombat();
        else
            game.RunTicks(1);
    }
}

void FuzzWorld::RequireNoReports(const char* during) {
    for (const ReportRecord& report : RecentReports()) {
        if (report.type == ReportType::Warning) continue;
        std::fprintf(stderr, "report %s: %s", during, report.text.c_str());
        std::abort();
    }
}
