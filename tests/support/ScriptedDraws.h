// Seeds the game's generator so that its next draws give the values a test scripts.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/Random.h"

namespace testworld {

// The LCG of the game, to find a seed whose next draws give the values a test scripts.
inline bool DrawsMatch(uint32_t seed, const std::vector<std::pair<int32_t, int32_t>>& script) {
    for (const auto& [bound, value] : script) {
        seed = seed * 214013u + 2531011u;
        if (static_cast<int32_t>(((seed >> 16) & 0x7FFFu) % static_cast<uint32_t>(bound)) != value) return false;
    }
    return true;
}

// Seeds the generator so that the next draws, of these bounds, give these values.
inline void ScriptDraws(const std::vector<std::pair<int32_t, int32_t>>& script) {
    for (uint32_t seed = 0; seed < 50'000'000u; ++seed) {
        if (DrawsMatch(seed, script)) {
            SeedRandom(seed);
            return;
        }
    }
    FAIL() << "no seed gives the scripted draws";
}

}  // namespace testworld
