// The one random generator of the simulation: every machine of a network game draws the same
// numbers in the same order, so the generator, its seeding and the draw trace are fixed.
#pragma once

#include <cstdint>

// One stream of draws: the generator state and the number of counted draws. Each game owns its
// own, so a second game read beside the running one draws nothing of the running game's.
struct RandomStream {
    uint32_t seed = 1;
    int32_t rolls = 0;
};

// Every draw below comes from `stream` (not owned) until another is set; null returns to the
// program's own stream (program-wide, not part of a game), which serves before any game's.
void SetRandomStream(RandomStream* stream);

// Sets the generator state (a new game, and universe creation, seed it with the game seed).
void SeedRandom(uint32_t seed);
uint32_t GetRandomSeed();

// The number of draws made through Roll; a new game and a load restart it (a load seeds the
// generator from the loaded record, which holds no generator state).
int32_t GetRollCounter();
void SetRollCounter(int32_t count);
inline void ResetRollCounter() { SetRollCounter(0); }

// A counted draw from 0 to n - 1. A bound of 0 reports and returns 0 without drawing.
uint16_t Roll(uint16_t n);

// Roll with a trace line on the warning report; every draw of the simulation goes through it,
// by way of LOGGED_ROLL, so a desynchronised game can be traced draw by draw. A bound of 0 or
// less reports and returns 0 without drawing.
int32_t LoggedRoll(int32_t n, const char* file, int32_t line);
#define LOGGED_ROLL(n) LoggedRoll((n), __FILE__, __LINE__)

// A 30-bit draw from two results, reduced below n; neither counted nor traced. A bound of 0 or
// less reports and returns 0 without drawing.
int32_t RandomBelow(int32_t n);

// The sum of count Rolls of a die with the given sides.
int32_t RollDice(int16_t count, uint16_t sides);

// A cosmetic choice from the UTC date and hour; it never touches the generator.
int32_t RandomFromClock(uint8_t n);
