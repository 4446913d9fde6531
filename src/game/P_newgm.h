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
    static constexpr int32_t kHubScreen = 9;

    P_newgm() = default;
    // A deep copy of the set-up.
    explicit P_newgm(const GameSetup& setup);

    int32_t GetClassType() const override { return kNewGamePacket; }
    // Seed, last player index, human count, sector count, reserved; then per player 0..last
    // its name, emblem, ship style and species. A last player index outside 0..15 or a sector
    // count outside 2..100 throws FormatException before anything is stored, as does a missing
    // slot or a bad species.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;
    // Every slot up to the last player must be filled and the humans no more than the players;
    // then the game starts from the set-up, the kept species choices go and the hub screen opens.
    bool Execute() override;

    const GameSetup& GetSetup() const { return setup_; }

private:
    GameSetup setup_;
};
