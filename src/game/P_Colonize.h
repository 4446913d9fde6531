// A fleet founds a colony on the planet it orbits with one of its colony ships.
#pragma once

#include <cstdint>

#include "game/Packet.h"

class P_Colonize : public Packet {
public:
    P_Colonize() = default;
    P_Colonize(int32_t planetId, int32_t player, int32_t fleetId)
        : planetId_(planetId), player_(player), fleetId_(fleetId) {}

    int32_t GetClassType() const override { return kColonizePacket; }
    // Planet id, player (one byte), fleet id.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;
    // The player must be the sender; the fleet's check of settling where it is decides
    // (Fleet::RefuseSettlingHere).
    bool Execute() override;

    int32_t GetPlanetId() const { return planetId_; }
    int32_t GetPlayer() const { return player_; }
    int32_t GetFleetId() const { return fleetId_; }

private:
    int32_t planetId_ = -1;
    int32_t player_ = 0;
    int32_t fleetId_ = -1;
};
