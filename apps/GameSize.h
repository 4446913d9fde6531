// The size of the game a headless program makes, checked alike by every one of them before it plays.
#pragma once

#include <cstdint>
#include <cstdio>

#include "game/GameSetup.h"
#include "game/P_newgm.h"

// A galaxy of the sectors a new game may have, players from 1 to the most, a home sector for
// each, and humans among them. False, with a message naming the program and the value, for a
// size no game has.
inline bool CheckGameSize(const char* program, int32_t sectors, int32_t players, int32_t humans) {
    if (sectors < P_newgm::kMinSectors || sectors > P_newgm::kMaxSectors) {
        std::fprintf(stderr, "%s: a galaxy has %d to %d sectors, not %d\n", program, P_newgm::kMinSectors,
                     P_newgm::kMaxSectors, sectors);
        return false;
    }
    if (players < 1 || players > GameSetup::kMaxPlayers) {
        std::fprintf(stderr, "%s: a game has 1 to %d players, not %d\n", program, GameSetup::kMaxPlayers, players);
        return false;
    }
    if (players > sectors) {
        std::fprintf(stderr, "%s: %d players need at least %d sectors, one home each; %d asked\n", program, players,
                     players, sectors);
        return false;
    }
    if (humans < 0 || humans > players) {
        std::fprintf(stderr, "%s: %d humans do not fit %d players\n", program, humans, players);
        return false;
    }
    return true;
}
