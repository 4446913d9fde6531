// The species each player's machine has chosen for the coming game, kept until the game starts:
// the set-up takes the species of a player's slot from here.
#pragma once

#include <cstdint>

#include "foundation/PlayerLimit.h"

class Racetmpl;

class RaceChoices {
public:
    static constexpr int32_t kMaxPlayers = kPlayerLimit;

    // A copy of the species, replacing the player's earlier choice; an index outside 0..15 is
    // reported and ignored.
    static void Set(int32_t player, const Racetmpl& race);
    // The player's choice; null when it has made none.
    static const Racetmpl* Get(int32_t player);
    // Every choice goes (a new game has started).
    static void Clear();
};
