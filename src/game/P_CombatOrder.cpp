// The wire form of battle orders and their checks.
#include "game/P_CombatOrder.h"

#include "foundation/Stream.h"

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
    // Battles join the model with the combat units; until then no key names a running battle.
    return ORV_REFUSE("no running battle has this key");
}
