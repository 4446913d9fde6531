// The rule both set-up screens keep where the galaxy's size and the players are chosen: a galaxy
// has at least as many sectors as players, since every empire starts in a system of its own. More
// players take more sectors; fewer sectors leave fewer players. So what the screen shows is what
// is played.
#pragma once

#include <algorithm>
#include <cstdint>

struct SectorsForPlayers {
    static constexpr int32_t kMinSectors = 2;
    static constexpr int32_t kMaxSectors = 100;

    // The sectors once the players became `players`.
    static constexpr int32_t Sectors(int32_t sectors, int32_t players) {
        return std::clamp(std::max(sectors, players), kMinSectors, kMaxSectors);
    }
    // The players once the sectors became `sectors`.
    static constexpr int32_t Players(int32_t players, int32_t sectors) { return std::min(players, sectors); }
};
