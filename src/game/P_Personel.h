// A player's order about one of its sector governors: dismiss it, or make it the advisor of an
// area in place of the advisor there. Either way the sector gets a newly drawn governor.
#pragma once

#include <cstdint>

#include "game/Packet.h"

class P_Personel : public Packet {
public:
    enum Action : int32_t { kDismissGovernor = 0, kMakeAdvisor = 1 };
    static constexpr int32_t kNoArea = -1;

    P_Personel() = default;
    // area: the advisor area 0..3 (make advisor); kNoArea for a dismissal.
    P_Personel(int32_t player, int32_t action, int32_t officerId, int32_t area)
        : player_(player), action_(action), officerId_(officerId), area_(area) {}

    int32_t GetClassType() const override { return kPersonnelPacket; }
    // Player, action, officer id, area.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;
    // The player must be the sender and the officer one of its sector governors; the area of
    // an advisor is 0..3. The governor (dismissed) or the old advisor of the area (replaced)
    // goes, and a new governor is drawn for the sector.
    bool Execute() override;

    int32_t GetPlayer() const { return player_; }
    int32_t GetAction() const { return action_; }
    int32_t GetOfficerId() const { return officerId_; }
    int32_t GetArea() const { return area_; }

private:
    int32_t player_ = -1;
    int32_t action_ = kDismissGovernor;
    int32_t officerId_ = -1;
    int32_t area_ = kNoArea;
};
