// Costs of writing and reading records: the buffered file path of saved games and the digest of a
// game written into a hashing stream.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "BenchScratch.h"
#include "foundation/BufInStream.h"
#include "foundation/BufOutStream.h"
#include "foundation/FileStream.h"
#include "foundation/HashStream.h"
#include "foundation/MemoryStream.h"
#include "platform/HostFile.h"

namespace {

// One small record of the mix a saved game writes: ints, shorts, a byte and a raw double.
void WriteFields(Stream& stream, int32_t i) {
    stream.WriteInt(i).WriteShort(static_cast<int16_t>(i)).WriteUChar(static_cast<uint8_t>(i));
    stream.WriteRawDouble(i * 0.5).WriteLong(1997);
}

constexpr int32_t kRecords = 10000;

void BM_HashRecords(benchmark::State& state) {
    for (auto _ : state) {
        HashStream hash;
        for (int32_t i = 0; i < kRecords; ++i) WriteFields(hash, i);
        benchmark::DoNotOptimize(hash.GetDigest());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_HashRecords);

void BM_MemoryRecords(benchmark::State& state) {
    for (auto _ : state) {
        MemoryStream memory;
        for (int32_t i = 0; i < kRecords; ++i) WriteFields(memory, i);
        benchmark::DoNotOptimize(memory.GetBytes().data());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_MemoryRecords);

// Buffer size 0 writes and reads the file unbuffered.
void BM_FileRecords(benchmark::State& state) {
    const auto size = static_cast<int32_t>(state.range(0));
    const BenchScratch scratch;
    const std::string name = scratch.File("stream.dat");
    for (auto _ : state) {
        platform::HostFile::Delete(name);
        FileStream file(name);
        file.Open(false, true);
        if (size == 0) {
            for (int32_t i = 0; i < kRecords; ++i) WriteFields(file, i);
        } else {
            BufOutStream out(&file, size);
            for (int32_t i = 0; i < kRecords; ++i) WriteFields(out, i);
        }
        file.Seek(0);
        int32_t value = 0;
        if (size == 0) {
            for (int32_t i = 0; i < kRecords * 4; ++i) file.ReadInt(value);
        } else {
            BufInStream in(&file, size);
            for (int32_t i = 0; i < kRecords * 4; ++i) in.ReadInt(value);
        }
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_FileRecords)->Arg(0)->Arg(16466);

}  // namespace
