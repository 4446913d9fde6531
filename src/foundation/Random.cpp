// The game's linear congruential generator over the current stream, its roll counter and the draw trace.
#include "foundation/Random.h"

#include <cstdio>

#include "foundation/Report.h"

namespace {

RandomStream gProgramStream;
RandomStream* gStream = &gProgramStream;

// The constants and the 15 bits taken are those every machine of a network game must share.
uint16_t Rand() {
    gStream->seed = gStream->seed * 214013u + 2531011u;
    return static_cast<uint16_t>((gStream->seed >> 16) & 0x7FFFu);
}

}  // namespace

void SetRandomStream(RandomStream* stream) { gStream = stream ? stream : &gProgramStream; }

void SeedRandom(uint32_t seed) { gStream->seed = seed; }
uint32_t GetRandomSeed() { return gStream->seed; }

int32_t GetRollCounter() { return gStream->rolls; }
void SetRollCounter(int32_t count) { gStream->rolls = count; }

uint16_t Roll(uint16_t n) {
    ORV_ASSERT(n > 0);
    if (n == 0) return 0;
    ++gStream->rolls;
    return static_cast<uint16_t>(Rand() % n);
}

int32_t LoggedRoll(int32_t n, const char* file, int32_t line) {
    ORV_ASSERT(n > 0);
    if (n <= 0) return 0;
    // A bound beyond 16 bits is kept whole: every draw is below 32768, so it is the draw itself.
    int32_t value = n > 0xFFFF ? static_cast<int32_t>(Roll(0xFFFF)) : Roll(static_cast<uint16_t>(n));
    if (WarningReportsEnabled()) {
        char trace[512];
        std::snprintf(trace, sizeof trace, "%s\tLine: %i\t#: %i\tRand#: %i\n", file ? file : "", line,
                      gStream->rolls, value);
        DebugReport(ReportType::Warning, trace);
    }
    return value;
}

int32_t RandomBelow(int32_t n) {
    ORV_ASSERT(n > 0);
    if (n <= 0) return 0;
    uint32_t high = Rand();
    uint32_t low = Rand();
    return static_cast<int32_t>(((high << 16) | low) % static_cast<uint32_t>(n));
}

int32_t RollDice(int16_t count, uint16_t sides) {
    int32_t total = 0;
    for (int16_t i = 0; i < count; ++i) total += Roll(sides);
    return total;
}
