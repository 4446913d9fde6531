// A research order of the research window: start a project in a slot, stop a slot's project, or
// set a field's allocation.
#pragma once

#include <cstdint>

#include "game/Packet.h"

class P_Research : public Packet {
public:
    // A field the order does not use.
    static constexpr int32_t kNone = -1;

    P_Research() = default;
    // Start: (player, slot, tech, kNone); stop: (player, slot, kNone, kNone); allocation:
    // (player, field, kNone, percent).
    P_Research(int32_t player, int32_t slot, int32_t tech, int32_t percent)
        : player_(player), slot_(slot), tech_(tech), percent_(percent) {}

    int32_t GetClassType() const override { return kResearchPacket; }
    // Player, slot or field, tech, percent.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;
    // The player must be the sender; the research manager refuses a technology that is not
    // available, a slot or field out of range and allocations that would pass 100.
    bool Execute() override;

    int32_t GetPlayer() const { return player_; }
    int32_t GetSlot() const { return slot_; }
    int32_t GetTech() const { return tech_; }
    int32_t GetPercent() const { return percent_; }

private:
    int32_t player_ = kNone;
    int32_t slot_ = kNone;
    int32_t tech_ = kNone;
    int32_t percent_ = kNone;
};
