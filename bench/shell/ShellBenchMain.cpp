// The redraw benchmarks' main: it ends the showcase game before the program's statics go, since
// the game's players still use the data tables while they are taken down.
#include <benchmark/benchmark.h>

#include "game/AppState.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    EndGame();
    return 0;
}
