// The player's selection of ship units on the combat screen; it turns every command of the view
// into one battle-order packet per unit, formations included.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/DPoint.h"
#include "foundation/Point.h"

class CombatObject;

class CombatGroup {
public:
    // Order codes of the battle-order packet.
    enum Code : int32_t {
        kFace = 1, kMove = 2, kTarget = 3, kAttack = 4, kFighters = 5, kRecall = 6, kSwitch = 7, kRetreat = 8,
        kComputer = 9,
    };
    enum Formation : int32_t { kHorizontal, kVertical, kRising, kFalling };
    static constexpr int32_t kSlotSpacing = 85;
    static constexpr int32_t kEdge = 42;

    // New units go first, as the formations hand out their slots in that order.
    void Add(CombatObject& unit);
    void Remove(const CombatObject& unit);
    void Clear() { units_.clear(); }
    bool Contains(const CombatObject& unit) const;
    int32_t GetCount() const { return static_cast<int32_t>(units_.size()); }
    bool IsEmpty() const { return units_.empty(); }
    const std::vector<CombatObject*>& GetUnits() const { return units_; }
    // Drops every unit that is destroyed or has left its battle's lists, so no pointer to a
    // removed unit stays.
    void PurgeDestroyed();
    // Centre of the union of the units' selection squares; (0,0) when empty.
    Point GetCentre() const;
    // Stores n as the group's hot key and in every unit's model ship, where it outlasts the battle.
    void AssignHotKey(int32_t n);
    int32_t GetHotKey() const { return hotKey_; }

    void MoveKeepingShape(const Point& point) const;
    void FacePoint(const Point& point) const;
    void TargetUnit(const CombatObject& target) const;
    void AttackUnit(const CombatObject& target) const;
    void SendFighters(const CombatObject& target) const;
    void RecallFighter() const { SendToAll(kRecall, 0); }
    void ToggleUnitFlag() const { SendToAll(kSwitch, 0); }
    void Retreat() const { SendToAll(kRetreat, 0); }
    void Form(Formation formation, const Point& point) const;

    // The slots of a formation of count units at point (the point clamped first); slot i goes to
    // the i-th unit of the selection.
    static std::vector<Point> FormationSlots(Formation formation, int32_t count, const Point& point);
    // One order to one unit; the packet is sent as the player's and dropped.
    static void SendOrder(const CombatObject& unit, int32_t code, int32_t targetId, const Point& point);

private:
    void SendToAll(int32_t code, int32_t targetId) const;

    std::vector<CombatObject*> units_;
    int32_t hotKey_ = 0;
};
