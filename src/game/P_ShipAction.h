// An action on a player's ships and fleets: scrap a ship, move it to another fleet or to a new
// fleet of its own, open or close an empty fleet, refit a ship at a shipyard.
#pragma once

#include <cstdint>

#include "game/Packet.h"

class Fleet;
class Ship;
class player;
class Universe;
class UniverseOwner;

class P_ShipAction : public Packet {
public:
    enum Action : int32_t { kScrap = 0, kMoveToFleet = 1, kOpenFleet = 2, kCloseFleet = 3, kRefit = 4, kMoveToNewFleet = 5 };
    static constexpr int32_t kUnused = -1;

    P_ShipAction() = default;
    // first: the ship id (scrap, move, move to a new fleet, refit) or the sector index (open); second: the
    // destination fleet id (move) or the design slot (refit). Unused arguments are kUnused; a
    // close also takes 0 as its first, which is what its senders put there.
    P_ShipAction(int32_t player, int32_t action, int32_t first, int32_t second)
        : player_(player), action_(action), first_(first), second_(second) {}

    int32_t GetClassType() const override { return kShipActionPacket; }
    // Player, action, first argument, second argument.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;
    // The player must be the sender; after the fields, the action's own check decides (below).
    // Opening a fleet makes an empty fleet at the first planet of a system where the player has
    // ships and keeps empty fleets until the close. A move to a new fleet makes the fleet with
    // the ship in it, at the planet its old fleet orbits (else the system's first planet), so no
    // empty fleet is ever left over. A refit takes the ship out of its fleet and into the
    // shipyard of the player's colony it orbits, as the design of the slot, credited with its
    // old hull.
    bool Execute() override;

    // Why an action on a ship would not be taken; kTaken when it would.
    enum class Refusal : int32_t {
        kTaken = 0,
        kNoShip,
        kNotOwner,
        kInBattle,
        kNoFleet,
        kSameFleet,
        kOtherSystem,
        kOnlyShip,
        kTooManyFleets,
        kNoPlace,
        kUnderWay,
        kNoShipyard,
        kYardBusy,
        kNoDesign,
        kUnfinished,
        kOtherHull,
        kSameDesign,
        kLast = kSameDesign
    };
    // A short name of the reason, for the report of a refused packet.
    static const char* Describe(Refusal refusal);
    // Each kind of action has one check, asked alike by the packet that carries it out and by
    // the screen that gives it. Every one needs a ship of the sender's in a fleet no battle holds.
    static Refusal RefuseScrap(const UniverseOwner* sender, int32_t shipId);
    // Into another fleet of the sender's in the same system, no battle holding it.
    static Refusal RefuseMove(const UniverseOwner* sender, int32_t shipId, int32_t destinationId);
    // Into a fleet of its own where the old one is (its only ship is one already).
    static Refusal RefuseMoveToNewFleet(const player* sender, int32_t shipId);
    // As a finished design of the sender's with the ship's hull but not its own design, while its
    // fleet waits without orders at a shipyard of the sender's that builds nothing: the two
    // halves below, which the upgrade dialog also asks to choose the ships and designs it lists.
    static Refusal RefuseRefit(const player* sender, int32_t shipId, int32_t slot);
    static Refusal RefuseRefitAt(const player& sender, const Fleet& fleet);
    static Refusal RefuseRefitAs(const player& sender, const Ship& ship, int32_t slot);

    int32_t GetPlayer() const { return player_; }
    int32_t GetAction() const { return action_; }
    int32_t GetFirst() const { return first_; }
    int32_t GetSecond() const { return second_; }

private:
    bool OpenFleet(Universe& universe, UniverseOwner& owner);
    bool CloseFleet(UniverseOwner& owner);
    void MoveToNewFleet(Ship& ship, Fleet& fleet, player& mover);
    void Refit(Ship& ship, Fleet& fleet, player& refitter);

    int32_t player_ = 0;
    int32_t action_ = kScrap;
    int32_t first_ = kUnused;
    int32_t second_ = kUnused;
};
