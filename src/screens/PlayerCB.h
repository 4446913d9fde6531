// A player's check button in the message and compare dialogs: its face, the player's flag and
// either a frame in the player's colour or the mark of the player's relation to the local one.
// It flips and tells as a checkbox does: a completed click broadcasts its id with a pointer to
// its new on byte.
#pragma once

#include <cstdint>
#include <iterator>

#include "foundation/PlayerLimit.h"
#include "ui/Checkbox.h"

class player;

class PlayerCB : public Checkbox {
public:
    static constexpr int32_t kClassId = 8042;
    static constexpr int32_t kNoPlayer = -1;
    // Relation marks by class 1..3 (war, peace, alliance); class 0 has none.
    static constexpr int32_t kRelationIcons[4] = {0, 15501, 15503, 15505};
    // Palette index of each player's lines and frames, by player index.
    static constexpr uint8_t kPlayerColours[] = {57, 38, 60, 56, 65, 63, 59, 62, 34, 61, 64, 58, 66, 48, 8, 67};
    static_assert(std::size(kPlayerColours) == kPlayerLimit, "a colour for every player");

    PlayerCB() = default;
    int32_t GetClassType() const override { return kClassId; }
    // The pane fields, then the face picture and the sound (int32 each).
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    // A player index 0..15 or kNoPlayer; any other index is reported and leaves no player.
    void SetPlayer(int32_t index);
    int32_t GetPlayerIndex() const { return player_; }
    // The player of the index, while the game has it.
    player* GetPlayer() const;
    // The player and the on state, enabled with a player and disabled without; redraws.
    void Hold(int32_t index, bool on);
    void SetShowTreaty(bool relation) { relation_ = relation ? 1 : 0; }
    bool IsShowingTreaty() const { return relation_ != 0; }

    // The relation class between two players: 0 when either is missing or out of the game, when
    // they are the same or have never met; 1 war, 2 peace (types 1..3), 3 alliance (4..6).
    static int32_t RelationClass(const player* local, const player* other);

protected:
    void Draw() override;

private:
    int32_t player_ = kNoPlayer;
    uint8_t relation_ = 0;
};
