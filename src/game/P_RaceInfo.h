// The species a player's machine has chosen for the coming game, sent to every machine.
#pragma once

#include <cstdint>

#include "rules/Racetmpl.h"
#include "game/Packet.h"

class P_RaceInfo : public Packet {
public:
    P_RaceInfo() = default;
    // The species of the player of this machine.
    explicit P_RaceInfo(const Racetmpl& race);
    P_RaceInfo(int32_t player, const Racetmpl& race) : player_(player), race_(race) {}

    int32_t GetClassType() const override { return kRaceInfoPacket; }
    // Player (one byte), then the species record.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;
    // The player must be the sender and no game may run; its choice replaces the one it made
    // before, on every machine, so the set-up finds each player's species.
    bool Execute() override;

    int32_t GetPlayer() const { return player_; }
    const Racetmpl& GetRace() const { return race_; }

private:
    int32_t player_ = 0;
    Racetmpl race_;
};
