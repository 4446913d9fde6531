// What the session's check costs: the digest a network game's machines compare every
// NetDatagram::kDigestEvery steps, against a tick of the same game, 16 players in 100 sectors set
// up as orvsim sets one up, played that many ticks first (0: the new game). The digest's cost
// spread over its steps, against a step's tick, is the slowing of a session played flat out.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "foundation/HashStream.h"
#include "foundation/Report.h"
#include "foundation/ResourceFiles.h"
#include "game/AppState.h"
#include "game/DataSetup.h"
#include "game/Game.h"
#include "game/GameSetup.h"
#include "game/PacketStream.h"
#include "game/RegisterClassFactories.h"
#include "game/SavedGame.h"
#include "net/NetDatagram.h"
#include "platform/SystemServices.h"
#include "platform/null/NullServices.h"

namespace {

// The run folder's data and the packet module, opened once for the program.
struct GameData {
    GameData() {
        platform::InstallServices(std::make_unique<platform::NullServices>());
        std::filesystem::current_path(ORV_RUN_DIR);
        RegisterClassFactories();
        files = std::make_unique<ResourceFiles>();
        InitPacketModule();
        SetWarningReportsEnabled(false);
    }
    std::unique_ptr<ResourceFiles> files;
};

// The game of orvsim --seed 2 --players 16 --sectors 100 after the ticks.
Game& PlayedGame(int64_t ticks) {
    static GameData data;
    GameSetup setup;
    FillSetupFromData(setup, 2, 100, 16, 1);
    Game& game = StartNewGame(setup);
    for (int64_t tick = 0; tick < ticks; ++tick) game.RunTicks(1);
    return game;
}

void BM_SessionDigest(benchmark::State& state) {
    PlayedGame(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(SavedGame::DigestForSession());
    HashStream size(HashStream::Form::kSession);
    SavedGame::WriteGameToStream(size);
    state.counters["bytes"] = size.GetSize();
    state.counters["stepsApart"] = NetDatagram::kDigestEvery;
    EndGame();
}
BENCHMARK(BM_SessionDigest)->Arg(0)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The same record as orvsim's digest hashes it, doubles as their text: what the session's form saves.
void BM_RecordDigest(benchmark::State& state) {
    Game& game = PlayedGame(state.range(0));
    for (auto _ : state) {
        HashStream digest;
        game.Write(digest);
        benchmark::DoNotOptimize(digest.GetDigest());
    }
    EndGame();
}
BENCHMARK(BM_RecordDigest)->Arg(0)->Arg(5000)->Unit(benchmark::kMicrosecond);

// One tick of the game (the game moves on with every iteration).
void BM_GameTick(benchmark::State& state) {
    Game& game = PlayedGame(state.range(0));
    for (auto _ : state) game.RunTicks(1);
    EndGame();
}
BENCHMARK(BM_GameTick)->Arg(0)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
