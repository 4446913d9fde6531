// A new game: the whole set-up (seed, galaxy size, one slot per player) sent to every machine,
// which then starts the same game.
#pragma once

#include <cstdint>

#include "game/GameSetup.h"
#include "game/Packet.h"

class P_newgm : public Packet {
public:
    static constexpr int32_t kMinSectors = 2;
    static constexpr int32_t kMaxSectors = 100;
    // The machine that starts games: the host of a network game, the one of a single machine.
    static constexpr int32_t kHostIndex = 0;
    // In a slot: its species follows, instead of the index of an earlier slot with the same one.
    static constexpr int32_t kOwnSpecies = -1;

    P_newgm() = default;
    // A deep copy of the set-up.
    explicit P_newgm(const GameSetup& setup);

    int32_t GetClassType() const override { return kNewGamePacket; }
    // Seed, last player index, human count, sector count, reserved; then per player 0..last
    // its name, emblem, ship style, and its species or the index of an earlier slot with the
    // same species. A last player index outside 0..15, a sector count outside 2..100, a missing
    // slot, a bad species or a species index that is not an earlier slot's throws
    // FormatException before anything is stored.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;
    // Only the host (player 0, or the one player of a single machine) starts a game, and only
    // while none runs: starting one ends the running game, whose timer may be the caller. Every
    // slot up to the last player must be filled and the humans no more than the players; then
    // the game starts from the set-up, the kept species choices go and the hub screen opens.
    bool Execute() override;

    const GameSetup& GetSetup() const { return setup_; }

private:
    GameSetup setup_;
};
