// A player's answer about a treaty with another player: accepting or declining a proposal,
// withdrawing its own, ending a treaty, declaring war or stepping an alliance down to peace.
#pragma once

#include <cstdint>

#include "game/Packet.h"

class P_TreatyResponce : public Packet {
public:
    P_TreatyResponce() = default;
    // first: the answering player; second: the other party; state: the new state of the type
    // on both sides (0 none, 1 in force).
    P_TreatyResponce(int32_t first, int32_t second, int32_t type, int32_t state)
        : first_(first), second_(second), type_(type), state_(state) {}

    int32_t GetClassType() const override { return kTreatyResponsePacket; }
    // First player, second player, treaty type, state.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;
    // The first player must be the sender and the second another player of the game. The new
    // state is none or in force (proposals travel as proposals); a player does not accept its
    // own proposal; the change must keep the usual order of the relation on both sides. Then the
    // second player's side changes, then the first's; an alliance in force may end the game.
    // Computer players set their own index as the sender and call this directly.
    bool Execute() override;

    int32_t GetFirst() const { return first_; }
    int32_t GetSecond() const { return second_; }
    int32_t GetType() const { return type_; }
    int32_t GetState() const { return state_; }

private:
    int32_t first_ = -1;
    int32_t second_ = -1;
    int32_t type_ = -1;
    int32_t state_ = -1;
};
