// Costs of the universe's searches: the breadth-first route over the wormholes, the range check
// that fills the jump grid, and looking objects up by id.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "BenchScratch.h"
#include "foundation/ClassRegistry.h"
#include "foundation/ResFile.h"
#include "foundation/ResTag.h"
#include "foundation/StringC.h"
#include "foundation/Strlist.h"
#include "foundation/Strres.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Universe.h"
#include "universe/Wormhole.h"

namespace {

// A run folder holding only the wormhole texts, opened for the life of the program; the working
// folder is left as it was.
Strres& WormholeTexts() {
    static const BenchScratch scratch;
    static std::unique_ptr<Strres> strings = [] {
        const std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path(scratch.Path());
        RegisterClass<Strlist>(Strlist::kClassId);
        std::filesystem::create_directories("Data");
        {
            ResFile file;  // closed before the holder opens it: files are not shared
            file.SetPath(StringC("Data/Demo_StrData"));
            auto* texts = new Strlist;
            for (const char* text : {"", "", "Wormhole to "}) texts->AddString(StringC(text));
            file.AddResource(texts, kTagStringList, 110);
            file.Write();
        }
        auto opened = std::make_unique<Strres>();
        std::filesystem::current_path(previous);
        return opened;
    }();
    return *strings;
}

// 100 sectors in one chain, the longest routes a galaxy can have.
std::unique_ptr<Universe> MakeChain() {
    WormholeTexts();
    auto universe = std::make_unique<Universe>();
    universe->SetSectorCount(Universe::kMaxSectors);
    for (int32_t i = 0; i < Universe::kMaxSectors; ++i) {
        universe->GetSector(i)->CreateWormholes(i == 0 || i == Universe::kMaxSectors - 1 ? 1 : 2);
        universe->GetSector(i)->AddPlanet(std::make_unique<Planet>());
    }
    for (int32_t i = 0; i + 1 < Universe::kMaxSectors; ++i) {
        universe->GetSector(i)->LinkWormhole(universe->GetSector(i)->GetWormholeCount() - 1, *universe->GetSector(i + 1));
    }
    return universe;
}

void BM_FindRouteAcrossTheGalaxy(benchmark::State& state) {
    auto universe = MakeChain();
    Universe::Path path;
    for (auto _ : state) {
        universe->FindRoute(*universe->GetSector(0), *universe->GetSector(99), path);
        benchmark::DoNotOptimize(path[99]);
    }
}
BENCHMARK(BM_FindRouteAcrossTheGalaxy);

// The first range check of a game: every unsupplied hop asks for distances to every sector.
void BM_CanReachWithAnEmptyJumpGrid(benchmark::State& state) {
    auto universe = MakeChain();
    Universe::Path path;
    universe->FindRoute(*universe->GetSector(0), *universe->GetSector(10), path);
    for (auto _ : state) {
        universe->ClearJumpDistances();
        bool reaches = universe->CanReach(*universe->GetSector(0), *universe->GetSector(10), path, nullptr, 20, 20);
        benchmark::DoNotOptimize(reaches);
    }
}
BENCHMARK(BM_CanReachWithAnEmptyJumpGrid);

void BM_FindObjectById(benchmark::State& state) {
    auto universe = MakeChain();
    int32_t id = universe->GetSector(99)->GetFirstPlanet()->GetId();
    for (auto _ : state) benchmark::DoNotOptimize(universe->FindObject(id));
}
BENCHMARK(BM_FindObjectById);

}  // namespace
