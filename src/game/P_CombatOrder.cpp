// The wire form of battle orders and their checks.
#include "game/P_CombatOrder.h"

#include "combat/Combat.h"
#include "combat/CombatShip.h"
#include "foundation/DPoint.h"
#include "foundation/Stream.h"
#include "game/Game.h"

Stream& P_CombatOrder::Read(Stream& stream) {
    uint8_t order = 0;
    stream.ReadUChar(order);
    order_ = order;
    stream.ReadInt(battleKey_);
    stream.ReadInt(unitId_);
    stream.ReadInt(targetId_);
    stream.ReadInt(point_.x);
    stream.ReadInt(point_.y);
    return stream;
}

Stream& P_CombatOrder::Write(Stream& stream) const {
    stream.WriteUChar(static_cast<uint8_t>(order_));
    stream.WriteLong(battleKey_);
    stream.WriteLong(unitId_);
    stream.WriteLong(targetId_);
    stream.WriteLong(point_.x);
    stream.WriteLong(point_.y);
    return stream;
}

bool P_CombatOrder::Execute() {
    if (order_ < kFirstOrder || order_ > kLastOrder) return ORV_REFUSE("unknown battle order");
    if (unitId_ < 0) return ORV_REFUSE("no unit named");
    if (targetId_ < kNoTarget) return ORV_REFUSE("bad target unit id");
    if (point_.x < 0 || point_.y < 0 || point_.x > Combat::kFieldSize || point_.y > Combat::kFieldSize) {
        return ORV_REFUSE("point off the battle field");
    }
    Game* game = GetGame();
    Combat* battle = game ? game->FindCombatByKey(battleKey_) : nullptr;
    if (!battle) return ORV_REFUSE("no running battle has this key");
    // Ships first, then orbitals; a destroyed or retreated unit is in neither list.
    CombatShip* ship = battle->FindShipById(unitId_);
    CombatObject* unit = ship ? ship : battle->FindOrbitalById(unitId_);
    if (!unit) return ORV_REFUSE("unit id names no unit of the battle");
    if (unit->GetOwnerIndex() != GetSender()) return ORV_REFUSE("unit does not belong to the sender");
    // A target that has gone since the order was given leaves the order without one.
    CombatObject* target = nullptr;
    if (targetId_ != kNoTarget) {
        target = battle->FindShipById(targetId_);
        if (!target) target = battle->FindOrbitalById(targetId_);
    }
    unit->Order(order_, DPoint(point_), target);
    return true;
}
