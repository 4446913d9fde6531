// A player's fleet: the ships it carries, its speed and range in jumps, its queue of orders,
// and how it is sent along wormhole routes and kept up between periods.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "universe/UniverseObject.h"

class CourseNode;
class Planet;
class Racetmpl;
class Sector;
class Ship;
class UniverseOwner;
class Wormhole;

class Fleet : public UniverseObject {
public:
    static constexpr double kNoShipSpeed = 9999.0;
    static constexpr int32_t kNoShipRange = 9999;
    // Fleets park at this radius round what they reach.
    static constexpr int32_t kParkingRadius = 30;
    static constexpr int32_t kMaxShips = 32766;
    static constexpr int32_t kMaxOrders = 32766;

    enum ArrivalAction : int32_t { kArriveNothing = 0, kArriveColonize = 1, kArriveAttack = 2 };

    // A new fleet at the location (a planet, star or wormhole of a sector). A human owner's
    // fleet orbits the location, a computer's stands on it; then its sector takes it in.
    Fleet(UniverseObject* location, const StringC& name, UniverseOwner* owner);
    // A fleet read from its record (it joins its sector in ResolveIds).
    Fleet(UniverseOwner* owner, Stream& stream);
    ~Fleet() override;

    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;
    bool IsFleet() const override { return true; }
    void SetCombat(Combat* combat) override;
    // After loading: orbit centre, home sector, and back into its sector.
    void ResolveIds(Universe& universe) override;
    // After every fleet of every player is back: the order targets, which may be fleets of
    // any player.
    void ResolveOrders(Universe& universe);

    // Removes and deletes every ship and order and takes the fleet out of its sector.
    void Dissolve();

    UniverseOwner* GetOwner() const { return owner_; }
    Fleet* GetNextInSector() const { return nextInSector_; }
    void SetNextInSector(Fleet* next) { nextInSector_ = next; }
    Fleet* GetNextOfOwner() const { return nextOfOwner_; }
    void SetNextOfOwner(Fleet* next) { nextOfOwner_ = next; }
    Sector* GetHomeSector() const { return homeSector_; }

    // Ships ------------------------------------------------------------------------------------
    Ship* GetFirstShip() const { return ships_.empty() ? nullptr : ships_.front().get(); }
    // Pushes the ship at the head of the list and puts its cost on the owner's upkeep.
    void AddShip(std::unique_ptr<Ship> ship, bool notify);
    // Hands the ship back (null when it is not in this fleet); an emptied fleet leaves its
    // battle.
    std::unique_ptr<Ship> RemoveShip(Ship* ship, bool notify);
    int32_t CountShips() const { return static_cast<int32_t>(ships_.size()); }
    int32_t CountColonyShips() const;
    int32_t CountShipsOfHull(int32_t hullKind) const;
    // A fleet of exactly one scout (hull kind 0) or one colony ship: such a fleet never starts a
    // fight for a computer, which sends it exploring or settling. A fleet of several ships, as a
    // trade package or a merge leaves it, is a combat fleet whatever it holds.
    bool IsScoutFleet() const;
    bool IsColonyFleet() const;
    double GetAverageHullPercent() const;
    bool CanColonize(const Planet& planet) const;
    // Removes and deletes the first ship that can found a colony on the planet.
    void UseColonyShip(const Planet& planet);

    // Speed and range ----------------------------------------------------------------------------
    // While a game runs: the slowest ship's speed and the shortest range (9999 without ships).
    void RecalcSpeed();
    void RefillRange() { rangeLeft_ = maxRange_; }
    void UseRange();
    int32_t GetRangeLeft() const { return rangeLeft_; }
    int32_t GetMaxRange() const { return maxRange_; }
    double GetSpeed() const { return speed_; }

    // Orders -------------------------------------------------------------------------------------
    CourseNode* GetFirstOrder() const { return orders_.empty() ? nullptr : orders_.front().get(); }
    CourseNode* GetLastOrder() const { return orders_.empty() ? nullptr : orders_.back().get(); }
    bool HasOrders() const { return !orders_.empty(); }
    int32_t CountOrders() const { return static_cast<int32_t>(orders_.size()); }
    // Queues the node unless it leads where the last order already leads; clears auto-engage
    // and ends parking (a dropped repeat still counts as taken). A full queue (kMaxOrders)
    // takes nothing: reported, false, the fleet unchanged.
    bool AppendOrder(std::unique_ptr<CourseNode> node);
    // True when the queue takes that many more orders; otherwise reports it.
    bool HasRoomForOrders(int32_t count) const;
    // Deletes the node; an emptied queue may found a colony and reports the fleet idle.
    void RemoveOrder(CourseNode* node, bool notify);
    void RemoveAllOrders(bool notify);
    // The system the fleet is in when it gets to a new order: its own, or the far side of the
    // last wormhole its orders pass through.
    Sector* SectorAfterOrders() const;
    bool HasOrderInto(const Sector& sector) const;
    bool HasOrderTargeting(const Fleet& fleet) const;
    bool IsTargetedBy(const UniverseOwner& owner) const;
    // Every fleet that pursues this one gives up (it jumped away or goes).
    void ReleasePursuers();
    // When this fleet pursues the other, it drops every order and stops where it is.
    void DropOrdersTargeting(const Fleet& fleet);

    // Sends the fleet from one sector to another: one order per wormhole hop, as send-fleet
    // packets (through the installed order sender) or straight into the queue (kind 1 only).
    // False, and nothing sent or queued, when the route check (RefuseRoute) fails or the hops would
    // not fit in the queue.
    bool SendTo(Sector& from, Sector& to, bool asPackets, int32_t orderKind);

    // Why an order would not be taken; kTaken when it would. Each kind of order has one check,
    // asked alike by the packet that carries the order out (which changes nothing when it
    // refuses) and by the screen that gives it, so a screen never shows an order the game drops.
    enum class Refusal : int32_t {
        kTaken = 0,
        kNotOwner,
        kInBattle,
        kNoShips,
        kQueueFull,
        kNoRoute,
        kBeyondRange,
        kNotAPlanet,
        kGasGiant,
        kSettled,
        kNoColonyShip,
        kNotAtPlanet,
        kElsewhere,
        kLast = kElsewhere
    };
    // A short name of the reason, for the report of a refused packet.
    static const char* Describe(Refusal refusal);
    // A stop, or the auto-engage toggle (which stops the fleet too): the sender's own fleet, not
    // held by a battle.
    Refusal RefuseStop(const UniverseOwner* sender) const;
    // An order to go to a target object, or to a point of the system when there is none, with
    // that arrival action; `there` is the system the fleet is in when it gets to the order and
    // `queued` the orders ahead of it. The stop's checks, ships to move, room in the queue, a
    // target in that system, a wormhole's far side within the fleet's range (RefuseRoute from
    // where the fleet is now), and for a colonisation a planet the fleet can settle.
    Refusal RefuseCourse(const UniverseOwner* sender, const UniverseObject* target, int32_t action,
                         const Sector* there, int32_t queued) const;
    // Settling the planet the fleet orbits now: the stop's checks, the fleet at that planet (none
    // names no planet), and a planet it can settle.
    Refusal RefuseSettlingHere(const UniverseOwner* sender, const Planet* planet) const;
    // Whether a colony ship of the fleet can found a colony on the planet, asked again when a
    // colonisation order ends there: never on a gas giant or a settled planet.
    Refusal RefuseSettling(const Planet& planet) const;
    // The route check: a route from one sector to the other that the fleet's range, as it is now,
    // allows (a fleet with one jump left never enters unsupplied space).
    Refusal RefuseRoute(const Sector& from, const Sector& to) const;

    // How a send-fleet order leaves as a packet: fleet id, order kind, target id, point. The
    // command packets install it; without one, packet sends are reported and dropped.
    using OrderSender = void (*)(int32_t fleetId, int32_t orderKind, int32_t targetId, const Point& point);
    static void SetOrderSender(OrderSender sender);

    uint8_t GetAutoEngage() const { return autoEngage_; }
    void SetAutoEngage(uint8_t value) { autoEngage_ = value; }
    int32_t GetArrivalAction() const { return arrivalAction_; }
    void SetArrivalAction(int32_t action);
    void SetEscaped(uint8_t value) { escaped_ = value; }
    uint8_t GetEscaped() const { return escaped_; }

    // Movement -----------------------------------------------------------------------------------
    // One tick: spends the fleet's speed along its orders, finishing as many as it reaches.
    void Move();
    // The head order's target is reached: merge, battle, parking, or a wormhole jump.
    void Arrive();
    // The player's colony planet outside this fleet's sector that is fewest jumps away (the
    // first in the player's colony list wins ties); null when none is within the range left.
    Planet* FindRetreatPlanet(const UniverseOwner& player) const;

    // Maintenance --------------------------------------------------------------------------------
    // Orbiting a colony with a training base at full condition, with a green crew aboard.
    bool IsAtTrainingBase() const;
    // Once per build period: training, then repair when the fleet is funded (or forced), else
    // a 10-point hit for each ship with a chance that grows with the shortfall.
    void Maintain(bool force);

private:
    // A fleet leaving a battle that one of its ships fled retreats toward a friendly colony.
    void Retreat();
    // Through the wormhole to its twin; false when no range is left (the fleet then stops).
    bool Jump(Wormhole& wormhole, bool park);
    // Merges into a fleet of the same owner; true when the meeting is a battle (an incident
    // is applied first when the other owner was not at war).
    bool MeetFleet(Fleet& other);
    // True when arriving at the planet means attacking its colony.
    bool MeetPlanet(Planet& planet);
    // The distance short of the head order's target at which the fleet stops.
    double StopDistance() const;

    void RelinkShips();
    void RelinkOrders();
    const Racetmpl* OwnerRace() const;
    Planet* GetOrbitedPlanet() const;

    UniverseOwner* owner_ = nullptr;
    Fleet* nextInSector_ = nullptr;
    Fleet* nextOfOwner_ = nullptr;
    // List order; the ships' next links follow it.
    std::vector<std::unique_ptr<Ship>> ships_;
    double speed_ = kNoShipSpeed;
    // Queue order; the nodes' next links follow it. Orders join at the back and mostly leave at
    // the front, so both ends must be cheap: a full queue has 32766 of them.
    std::deque<std::unique_ptr<CourseNode>> orders_;
    Sector* homeSector_ = nullptr;
    int32_t savedHomeIndex_ = -1;
    int32_t savedLocationIndex_ = -1;
    int32_t maxRange_ = kNoShipRange;
    int32_t rangeLeft_ = kNoShipRange;
    uint8_t autoEngage_ = 0;
    int32_t arrivalAction_ = kArriveNothing;
    uint8_t escaped_ = 0;
};
