// Costs of the resource file reader: opening a picture file (the directory alone is read) and
// looking pictures up in the order screens ask for them.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchScratch.h"
#include "foundation/ClassRegistry.h"
#include "foundation/HullResource.h"
#include "foundation/Random.h"
#include "foundation/ResFile.h"

namespace {

constexpr int kPictures = 2000;

// A picture file of small records, each one the reader accepts, in the scratch folder; the
// registry knows their class.
std::string MakeFile(const BenchScratch& scratch) {
    ResetClassRegistry();
    RegisterClass<HullResource>(HullResource::kClassId);
    const std::string path = scratch.File("pictures.img");
    ResFile file;
    file.SetPath(StringC(path.c_str()));
    for (int id = 0; id < kPictures; ++id)
        file.AddResource(new HullResource(1 + id % 500, 1 + id), kTagPicture, 1000 + id);
    file.Write();
    return path;
}

void BM_OpenDirectory(benchmark::State& state) {
    const BenchScratch scratch;
    const std::string path = MakeFile(scratch);
    for (auto _ : state) {
        ResFile file(StringC(path.c_str()), 0);
        benchmark::DoNotOptimize(file.CountPictures());
    }
}
BENCHMARK(BM_OpenDirectory);

// Every picture already loaded: what remains is finding the entry.
void LookUp(benchmark::State& state, const std::vector<int>& ids) {
    const BenchScratch scratch;
    ResFile file(StringC(MakeFile(scratch).c_str()), 0);
    file.LoadAll();
    for (auto _ : state)
        for (int id : ids) benchmark::DoNotOptimize(file.GetPicture(id));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ids.size()));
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
    const BenchScratch scratch;
    const std::string path = MakeFile(scratch);
    for (auto _ : state) {
        ResFile file(StringC(path.c_str()), 0);
        benchmark::DoNotOptimize(file.LoadAll());
    }
    state.SetItemsProcessed(state.iterations() * kPictures);
}
BENCHMARK(BM_LoadAll);

}  // namespace
