// The base of every command packet: a player's order in a form that travels between machines and
// runs the same everywhere.
#pragma once

#include <cstdint>

#include "foundation/Persistent.h"

// Type ids of the packet classes; they travel beside the bytes, never inside them.
enum PacketType : int32_t {
    kItemBuildPacket = 0,
    kResearchPacket = 1,
    kNewGamePacket = 2,
    kSendFleetPacket = 3,
    kRaceInfoPacket = 4,
    // 5 was never used.
    kNewShipDesignPacket = 6,
    kColonizePacket = 7,
    kTreatyProposalPacket = 8,
    kTreatyResponsePacket = 9,
    kPlayerChangePacket = 10,
    kEspionagePacket = 11,
    kCombatOrderPacket = 12,
    kShipActionPacket = 13,
    kGSpinPacket = 14,
    kTradePackagePacket = 15,
    kPersonnelPacket = 16,
    kPacketTypeCount = 17,
};

class Packet : public Persistent {
public:
    // No player yet: the send path stamps it.
    static constexpr int32_t kNoSender = -1;

    Packet() = default;
    Packet(const Packet&) = default;
    Packet& operator=(const Packet&) = default;

    // Every packet class answers its type id here.
    int32_t GetClassType() const override = 0;

    // Checks every id, field and right first; only a packet that passes them all changes the
    // model. A refused packet changes nothing, reports why and answers false.
    virtual bool Execute() = 0;

    // The player whose machine issued the packet: the local player on a single machine, the
    // datagram's sender in a network game. It is not part of the wire form.
    int32_t GetSender() const { return sender_; }
    void SetSender(int32_t sender) { sender_ = sender; }

protected:
    // Reports a failed check with the packet's source file and line; answers false so a check
    // can end with `return Refuse(...)`.
    static bool Refuse(const char* why, const char* file, int line);

private:
    int32_t sender_ = kNoSender;
};

#define ORV_REFUSE(why) Refuse((why), __FILE__, __LINE__)
