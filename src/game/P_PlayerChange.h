// A change of a player's settings: its three spending rates, the funding of one of its
// colonies, or the share of its espionage funds kept for counter-operations.
#pragma once

#include <cstdint>

#include "game/Packet.h"

class P_PlayerChange : public Packet {
public:
    enum Code : int32_t {
        kResearchRate = 1042,
        kEspionageRate = 1043,
        kProductionRate = 1044,
        kColonyFunding = 1045,
        kCounterOpsShare = 1046,
    };
    static constexpr int32_t kNoObject = -1;

    P_PlayerChange() = default;
    // object: the planet of the colony for the funding; kNoObject otherwise.
    P_PlayerChange(int32_t player, int32_t code, int32_t value, int32_t object)
        : player_(player), code_(code), value_(value), object_(object) {}

    int32_t GetClassType() const override { return kPlayerChangePacket; }
    // Player, code, value, object.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;
    // The player must be the sender. Rates and the counter-operations share are percents
    // 0..100 and name no object; funding is at least 0 and names a colony of the player, whose
    // funding (and the player's total) becomes the value.
    bool Execute() override;

    int32_t GetPlayer() const { return player_; }
    int32_t GetCode() const { return code_; }
    int32_t GetValue() const { return value_; }
    int32_t GetObject() const { return object_; }

private:
    int32_t player_ = -1;
    int32_t code_ = 0;
    int32_t value_ = 0;
    int32_t object_ = kNoObject;
};
