// Costs of the resource file reader: opening a picture file (the directory alone is read) and
// looking pictures up in the order screens ask for them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "foundation/ClassRegistry.h"
#include "foundation/HullResource.h"
#include "foundation/Random.h"
#include "foundation/ResFile.h"

namespace {

constexpr int kPictures = 2000;
constexpr const char* kPath = "bench-pictures.img";

// A picture file of small records; the registry knows their class.
void MakeFile() {
    ResetClassRegistry();
    RegisterClass<HullResource>(HullResource::kClassId);
    std::remove(kPath);
    ResFile file;
    file.SetPath(StringC(kPath));
    for (int id = 0; id < kPictures; ++id) file.AddResource(new HullResource(id, id), kTagPicture, 1000 + id);
    file.Write();
}

void BM_OpenDirectory(benchmark::State& state) {
    MakeFile();
    for (auto _ : state) {
        ResFile file(StringC(kPath), 0);
        benchmark::DoNotOptimize(file.CountPictures());
    }
    std::remove(kPath);
}
BENCHMARK(BM_OpenDirectory);

// Every picture already loaded: what remains is finding the entry.
void LookUp(benchmark::State& state, const std::vector<int>& ids) {
    MakeFile();
    ResFile file(StringC(kPath), 0);
    file.LoadAll();
    for (auto _ : state)
        for (int id : ids) benchmark::DoNotOptimize(file.GetPicture(id));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ids.size()));
    std::remove(kPath);
}

void BM_LookUpAscending(benchmark::State& state) {
    std::vector<int> ids;
    for (int id = 0; id < kPictures; ++id) ids.push_back(1000 + id);
    LookUp(state, ids);
}
BENCHMARK(BM_LookUpAscending);

void BM_LookUpScattered(benchmark::State& state) {
    SeedRandom(7);
    std::vector<int> ids;
    for (int i = 0; i < kPictures; ++i) ids.push_back(1000 + RandomBelow(kPictures));
    LookUp(state, ids);
}
BENCHMARK(BM_LookUpScattered);

// Loading every record through the buffered, bounded reader and the class registry.
void BM_LoadAll(benchmark::State& state) {
    MakeFile();
    for (auto _ : state) {
        ResFile file(StringC(kPath), 0);
        benchmark::DoNotOptimize(file.LoadAll());
    }
    state.SetItemsProcessed(state.iterations() * kPictures);
    std::remove(kPath);
}
BENCHMARK(BM_LoadAll);

}  // namespace
