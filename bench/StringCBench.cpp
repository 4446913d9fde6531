// Costs of building names and numbers with the game's string: growth by eight bytes per block.
#include <benchmark/benchmark.h>

#include "foundation/Array.h"
#include "foundation/CommaNumber.h"
#include "foundation/StringC.h"

namespace {

// A new string each pass keeps growth from empty to full length inside the timing, instead of
// writes into a block that is already big enough.
void BM_StringAppendChar(benchmark::State& state) {
    const auto length = static_cast<int>(state.range(0));
    for (auto _ : state) {
        StringC string;
        for (int i = 0; i < length; ++i) {
            string.AppendChar('x');
        }
        benchmark::DoNotOptimize(string.GetText());
    }
}
BENCHMARK(BM_StringAppendChar)->Arg(16)->Arg(256)->Arg(4096);

void BM_StringFleetName(benchmark::State& state) {
    const StringC star("Betelgeuse");
    int counter = 0;
    for (auto _ : state) {
        StringC name(star);
        // The counter runs on across passes, so the appended number lengthens from one digit
        // upwards; the copy of the star's name is timed too.
        name.AppendCString(" Fleet ").AppendNumber(CommaNumber(++counter));
        benchmark::DoNotOptimize(name.GetText());
    }
}
BENCHMARK(BM_StringFleetName);

void BM_ArrayAppendOne(benchmark::State& state) {
    const auto count = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        Array<int32_t> ids;
        for (int32_t i = 0; i < count; ++i) {
            // One element per call hides the final count from the array, so its growth is part of
            // the cost.
            ids.Append(&i, 1);
        }
        benchmark::DoNotOptimize(ids.begin());
    }
}
BENCHMARK(BM_ArrayAppendOne)->Arg(100)->Arg(1000);

}  // namespace
