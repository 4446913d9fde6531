// Creation of full 100-sector galaxies over a sweep of seeds: the slowest seed is the one that
// needs the most redraws to place its stars.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "BenchScratch.h"
#include "foundation/ClassRegistry.h"
#include "foundation/Report.h"
#include "foundation/ResFile.h"
#include "foundation/ResTag.h"
#include "foundation/StringListId.h"
#include "foundation/Strlist.h"
#include "foundation/Strres.h"
#include "game/RegisterClassFactories.h"
#include "universe/Universe.h"
#include "universe/UniverseCreator.h"

namespace {

// The string lists creation reads, in a folder of their own.
class StringFolder {
public:
    StringFolder() {
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(scratch_.Path());
        ResetClassRegistry();
        RegisterClassFactories();
        std::filesystem::create_directories("Data");
        {
            ResFile file;
            file.SetPath(StringC("Data/Demo_StrData"));
            auto* names = new Strlist;
            for (int i = 0; i < UniverseCreator::kStarNameCount; ++i) names->AddString(StringC(("Star " + std::to_string(i)).c_str()));
            auto* words = new Strlist;
            for (const char* word : {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"})
                words->AddString(StringC(word));
            auto* wormholes = new Strlist;
            for (const char* text : {"Wormhole", "Wormholes", "Wormhole to "}) wormholes->AddString(StringC(text));
            file.AddResource(names, kTagStringList, UniverseCreator::kStarNameList.GetId());
            file.AddResource(words, kTagStringList, 111);
            file.AddResource(wormholes, kTagStringList, 110);
            file.Write();
        }
        strings_ = std::make_unique<Strres>();
        warnings_ = WarningReportsEnabled();
        SetWarningReportsEnabled(false);
    }
    ~StringFolder() {
        SetWarningReportsEnabled(warnings_);
        strings_.reset();
        ResetClassRegistry();
        std::error_code ignored;
        std::filesystem::current_path(old_, ignored);
    }

private:
    const BenchScratch scratch_;
    std::filesystem::path old_;
    std::unique_ptr<Strres> strings_;
    bool warnings_ = true;
};

void BM_CreateGalaxy100(benchmark::State& state) {
    StringFolder folder;
    int32_t seed = 0;
    for (auto _ : state) {
        Universe universe;
        UniverseCreator::Create(universe, ++seed, 100);
        benchmark::DoNotOptimize(universe.GetSectorCount());
    }
}
BENCHMARK(BM_CreateGalaxy100)->Unit(benchmark::kMillisecond);

// Seeds 1 .. range(0) at 100 sectors, one pass each; the slowest seed and its time are counters.
void BM_SweepSeeds100(benchmark::State& state) {
    StringFolder folder;
    for (auto _ : state) {
        double slowest = 0.0;
        int32_t slowestSeed = 0;
        for (int32_t seed = 1; seed <= state.range(0); ++seed) {
            const auto start = std::chrono::steady_clock::now();
            Universe universe;
            UniverseCreator::Create(universe, seed, 100);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (ms > slowest) {
                slowest = ms;
                slowestSeed = seed;
            }
        }
        state.counters["slowest_ms"] = slowest;
        state.counters["slowest_seed"] = slowestSeed;
    }
}
// The short sweep is the one the tests run; the long one finds the slow seeds.
BENCHMARK(BM_SweepSeeds100)->Arg(20)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
