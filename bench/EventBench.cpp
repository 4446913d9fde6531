// Costs of the paths that run often: event delivery to a screen's listeners, fetching a string of
// a 'STR#' list by index, and reading records through the class registry.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Broadcaster.h"
#include "foundation/ClassRegistry.h"
#include "foundation/CommandListener.h"
#include "foundation/MemoryStream.h"
#include "foundation/StringC.h"
#include "foundation/Strlist.h"

namespace {

class Counter : public CommandListener {
public:
    void OnCommand(int32_t message, void*) override { total += message; }
    int64_t total = 0;
};

void BM_Broadcast(benchmark::State& state) {
    std::vector<std::unique_ptr<Counter>> listeners;
    Broadcaster broadcaster;
    for (int i = 0; i < state.range(0); ++i) {
        listeners.push_back(std::make_unique<Counter>());
        broadcaster.AddListener(listeners.back().get());
    }
    for (auto _ : state) broadcaster.BroadcastId(42, nullptr);
    benchmark::DoNotOptimize(listeners.front()->total);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Broadcast)->Arg(1)->Arg(16)->Arg(64);

// Strings are found by walking the list from its start; the lists hold up to 149 strings.
void BM_StrlistLastString(benchmark::State& state) {
    Strlist list;
    for (int i = 0; i < state.range(0); ++i) list.AddString(StringC(("Star " + std::to_string(i)).c_str()));
    StringC out;
    for (auto _ : state) {
        TextSpan span;
        list.GetString(span, static_cast<int>(state.range(0)) - 1);
        out.AssignSpan(span);
        benchmark::DoNotOptimize(out.GetText());
    }
}
BENCHMARK(BM_StrlistLastString)->Arg(10)->Arg(149);

void BM_ReadObjectStrlist(benchmark::State& state) {
    ResetClassRegistry();
    // The start-up registration holds about 70 entries; the string list is among the first.
    for (int32_t id = 8000; id < 8068; ++id) RegisterClass<Strlist>(id);
    RegisterClass<Strlist>(Strlist::kClassId);
    Strlist list;
    for (int i = 0; i < 20; ++i) list.AddString(StringC("A line of interface text"));
    MemoryStream stream;
    WriteObject(stream, list);
    for (auto _ : state) {
        stream.Seek(0);
        benchmark::DoNotOptimize(ReadObject(stream).get());
    }
    ResetClassRegistry();
}
BENCHMARK(BM_ReadObjectStrlist);

}  // namespace
