// The set-up of a new game: one slot per player, the seed and the size of the galaxy, and how
// many of the players are human (the humans come first).
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "empire/PlayerSetup.h"
#include "foundation/PlayerLimit.h"

class GameSetup {
public:
    static constexpr int32_t kMaxPlayers = kPlayerLimit;

    GameSetup() = default;
    virtual ~GameSetup() = default;
    GameSetup(const GameSetup&) = delete;
    GameSetup& operator=(const GameSetup&) = delete;

    // Slot i describes player i; null above the last player.
    const PlayerSetup* GetSlot(int32_t index) const {
        return index >= 0 && index < kMaxPlayers ? slots_[index].get() : nullptr;
    }
    void SetSlot(int32_t index, std::unique_ptr<PlayerSetup> slot) {
        if (index >= 0 && index < kMaxPlayers) slots_[index] = std::move(slot);
    }

    int32_t seed = 0;
    int32_t sectorCount = 0;
    // Number of players minus one.
    int32_t lastPlayerIndex = 0;
    int32_t humanCount = 0;
    // Carried along; the set-up screen puts 1 here and nothing reads it.
    int32_t reserved = 0;

private:
    std::array<std::unique_ptr<PlayerSetup>, kMaxPlayers> slots_;
};
