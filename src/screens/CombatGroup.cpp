// The combat screen's selection and the orders it sends.
#include "screens/CombatGroup.h"

#include <algorithm>

#include "combat/Combat.h"
#include "combat/CombatShip.h"
#include "foundation/Rect.h"
#include "game/P_CombatOrder.h"
#include "game/PacketStream.h"
#include "universe/Ship.h"

// Holds the selected units as plain pointers it does not own and turns a command into packets for
// them. The order methods walk a copy of units_ and end in SendOrder, so an empty selection sends
// nothing. MoveKeepingShape takes its targets from GetCentre and Form takes them from
// FormationSlots, both clamped to the field. PurgeDestroyed asks the units themselves whether they
// are gone, so it has to run while a removed unit can still be read.
void CombatGroup::Add(CombatObject& unit) {
    // A unit already in the group keeps its place. Adding A, B and C gives the order C, B, A, so C
    // takes the middle slot of a formation.
    if (!Contains(unit)) units_.insert(units_.begin(), &unit);
}

void CombatGroup::Remove(const CombatObject& unit) { std::erase(units_, &unit); }

bool CombatGroup::Contains(const CombatObject& unit) const {
    return std::find(units_.begin(), units_.end(), &unit) != units_.end();
}

void CombatGroup::PurgeDestroyed() {
    std::erase_if(units_, [](const CombatObject* unit) { return unit->IsDestroyed() || !unit->IsListed(); });
}

Point CombatGroup::GetCentre() const {
    if (units_.empty()) return Point(0, 0);
    Rect all;
    bool first = true;
    for (const CombatObject* unit : units_) {
        // A unit that is no ship counts as a bare point at its position.
        Rect square(unit->GetPosition().x, unit->GetPosition().y, unit->GetPosition().x, unit->GetPosition().y);
        if (unit->IsShip()) static_cast<const CombatShip*>(unit)->GetSelectionRect(unit->GetPosition(), square);
        // The first square is taken as it is, so that only units shape the union and not the fresh
        // rectangle's own corners.
        if (first) all = square;
        else all.Union(square);
        first = false;
    }
    return Point(all.left + all.GetWidth() / 2, all.top + all.GetHeight() / 2);
}

void CombatGroup::AssignHotKey(int32_t n) {
    hotKey_ = n;
    for (CombatObject* unit : units_) {
        if (!unit->IsShip()) continue;
        // A unit without a model ship is passed over. CombatView::SelectHotKeyGroup later finds
        // the group through this number on the ship.
        if (Ship* ship = static_cast<CombatShip*>(unit)->GetShip()) ship->SetCombatGroup(n);
    }
}

void CombatGroup::SendOrder(const CombatObject& unit, int32_t code, int32_t targetId, const Point& point) {
    const P_CombatOrder order(code, unit.GetCombat().GetKey(), unit.GetId(), targetId, point);
    SendPacket(order);
}

void CombatGroup::SendToAll(int32_t code, int32_t targetId) const {
    // A packet executed at once may end the battle's units' orders but never the group itself;
    // the copy keeps the walk safe all the same.
    const std::vector<CombatObject*> units = units_;
    for (const CombatObject* unit : units) SendOrder(*unit, code, targetId, Point(0, 0));
}

void CombatGroup::TargetUnit(const CombatObject& target) const { SendToAll(kTarget, target.GetId()); }
void CombatGroup::AttackUnit(const CombatObject& target) const { SendToAll(kAttack, target.GetId()); }
void CombatGroup::SendFighters(const CombatObject& target) const { SendToAll(kFighters, target.GetId()); }

void CombatGroup::MoveKeepingShape(const Point& point) const {
    // Taken once before the first order, so that all units move by the same offset. With the
    // centre at (1000,1000) and point (2000,2000), a unit at (1100,950) is sent to (2100,1950).
    const Point centre = GetCentre();
    const std::vector<CombatObject*> units = units_;
    for (const CombatObject* unit : units) {
        const Point& at = unit->GetPosition();
        // Orders off the field are refused by the packet; the shape gives way at the edge.
        const Point to(std::clamp(at.x - centre.x + point.x, 0, Combat::kFieldSize),
                       std::clamp(at.y - centre.y + point.y, 0, Combat::kFieldSize));
        SendOrder(*unit, kMove, P_CombatOrder::kNoTarget, to);
    }
}

void CombatGroup::FacePoint(const Point& point) const {
    const std::vector<CombatObject*> units = units_;
    for (const CombatObject* unit : units) SendOrder(*unit, kFace, P_CombatOrder::kNoTarget, point);
}

std::vector<Point> CombatGroup::FormationSlots(Formation formation, int32_t count, const Point& point) {
    std::vector<Point> slots;
    if (count <= 0) return slots;
    // The half length of the line; 64-bit so no count can wrap it.
    const int64_t half = (static_cast<int64_t>(count) * kSlotSpacing) >> 1;
    auto clampTo = [](int64_t value, int64_t low, int64_t high) {
        // A line longer than the field keeps its middle at the field's middle.
        if (low > high) return (low + high) / 2;
        return std::clamp(value, low, high);
    };
    int64_t x = point.x;
    int64_t y = point.y;
    if (formation == kHorizontal) {
        // Four units have a half length of 170, so x is held to 212..2872. A point at x 100 moves
        // to 212 and the leftmost slot lands on 42, which is kEdge.
        x = clampTo(x, half + kEdge, 3042 - half);
        y = clampTo(y, kEdge, Combat::kFieldSize - kEdge);
    } else {
        // The two slanted formations are clamped here as well, with room for half the line in y
        // only.
        x = clampTo(x, kEdge, Combat::kFieldSize - kEdge);
        y = clampTo(y, half + kEdge, Combat::kFieldSize - half);
    }
    auto round = [](double value) { return static_cast<int32_t>(value + 0.5); };
    int32_t sign = 1;
    for (int32_t i = 0; i < count; ++i) {
        // The slots alternate around the middle: i = 0, 1, 2, 3 give k = 0, -85, 85, -170.
        const int32_t k = (i + 1) / 2 * kSlotSpacing * sign;
        sign = -sign;
        Point offset;
        switch (formation) {
            case kHorizontal: offset = Point(k, 0); break;
            case kVertical: offset = Point(0, k); break;
            // Dividing both parts by 1.2 sets slanted neighbours about 71 apart in x and in y,
            // about 100 along the line.
            case kRising: offset = Point(round(k / 1.2), round(-k / 1.2)); break;
            case kFalling: offset = Point(round(k / 1.2), round(k / 1.2)); break;
        }
        slots.emplace_back(static_cast<int32_t>(x) + offset.x, static_cast<int32_t>(y) + offset.y);
    }
    return slots;
}

void CombatGroup::Form(Formation formation, const Point& point) const {
    const std::vector<CombatObject*> units = units_;
    const std::vector<Point> slots = FormationSlots(formation, static_cast<int32_t>(units.size()), point);
    for (size_t i = 0; i < units.size(); ++i) {
        // The outer slots of a slanted line can pass the sides of the field, so each target is
        // clamped once more.
        const Point to(std::clamp(slots[i].x, 0, Combat::kFieldSize), std::clamp(slots[i].y, 0, Combat::kFieldSize));
        SendOrder(*units[i], kMove, P_CombatOrder::kNoTarget, to);
    }
}
