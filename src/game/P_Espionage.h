// A player's espionage mission against another player, or a diplomatic text to another player.
#pragma once

#include <cstdint>

#include "foundation/StringC.h"
#include "game/Packet.h"
#include "game/PacketStream.h"

class StringListId;
class player;

class P_Espionage : public Packet {
public:
    // A removal names a queued mission of the owner by its fields: the first from the head
    // that matches is taken out on every machine alike.
    enum Action : int32_t { kQueueMission = 0, kDeliverText = 1, kRemoveMission = 2 };
    static constexpr int32_t kNoSubject = -1;
    static constexpr int32_t kTextSound = 35000;
    // The longest text whose packet fits the packet area: eight numbers and the text's length
    // go before it.
    static constexpr int32_t kMaxTextLength = PacketStream::kMaxPacketBytes - 8 * 4 - 2;

    P_Espionage() = default;
    // A mission names the subject its type needs (planet: 2, 3; officer: 4, 5, 6; fleet: 0, 1)
    // and -1 in the others; a text has every number 0.
    P_Espionage(int32_t owner, int32_t target, int32_t type, int32_t planetId, int32_t officerId, int32_t fleetId,
                int32_t level, int32_t action, const StringC& text)
        : owner_(owner), target_(target), type_(type), planetId_(planetId), officerId_(officerId),
          fleetId_(fleetId), level_(level), action_(action), text_(text) {}

    int32_t GetClassType() const override { return kEspionagePacket; }
    // Owner, target, type, planet, officer, fleet, level, action, text.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;
    // The owner must be the sender and the target another player of the game. A mission needs
    // the two in contact and in the game, a type and level of the tables, and its subject: a
    // colony, a fleet with ships, an advisor (subvert, assassinate) or a governor of the target;
    // the espionage manager queues it. A text is posted, with a sound, only on the target's
    // machine. A removal needs a queued mission of the owner with the same fields.
    bool Execute() override;

    // Why a mission that the dialog could build is not queued: the players are no longer both in
    // the game or in contact, or its subject is no longer the target's (a fleet lost or merged,
    // a colony lost, an officer gone) by the time it runs.
    enum class Refusal : int32_t {
        kTaken = 0,
        kOutOfGame,
        kNeverMet,
        kFleetGone,
        kFleetEmpty,
        kColonyGone,
        kOfficerGone,
        kOfficerOfOtherKind,
        kLast = kOfficerOfOtherKind,
    };
    // The one check of a mission's players and subject, which the dialog asks before it sends
    // and the execution asks again.
    Refusal RefuseMission(const player& owner, const player& target) const;
    // The list whose entry Refusal - 1 says the reason in the player's words.
    static const StringListId kRefusalTexts;

    int32_t GetPlanetId() const { return planetId_; }
    int32_t GetOfficerId() const { return officerId_; }
    int32_t GetFleetId() const { return fleetId_; }
    int32_t GetOwner() const { return owner_; }
    int32_t GetTarget() const { return target_; }
    int32_t GetType() const { return type_; }
    int32_t GetLevel() const { return level_; }
    int32_t GetAction() const { return action_; }
    const StringC& GetText() const { return text_; }

private:
    bool QueueMission(player& owner, player& target);
    bool DeliverText(player& target);
    bool RemoveMission(player& owner);
    // The subject fields the type needs name what it acts on; the others are -1.
    bool NamesOnlyItsSubject() const;

    int32_t owner_ = -1;
    int32_t target_ = -1;
    int32_t type_ = 0;
    int32_t planetId_ = kNoSubject;
    int32_t officerId_ = kNoSubject;
    int32_t fleetId_ = kNoSubject;
    int32_t level_ = 0;
    int32_t action_ = kQueueMission;
    StringC text_;
};
