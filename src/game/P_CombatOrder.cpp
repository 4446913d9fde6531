// The wire form of battle orders and their checks.
#include "game/P_CombatOrder.h"

#include "foundation/Stream.h"
#include "game/Game.h"
#include "game/RunningBattle.h"

// Moves a battle order to and from the stream, field for field in the same order, and checks it
// before the battle sees it. Execute tests the plain ranges first, then finds the battle by its
// key and leaves the unit and its owner to OrderUnit.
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
    // A target of -1 passes as no target, while -2 is refused.
    if (targetId_ < kNoTarget) return ORV_REFUSE("bad target unit id");
    // Both edges count as on the field: a coordinate of 0 or of exactly kFieldSize passes.
    if (point_.x < 0 || point_.y < 0 || point_.x > RunningBattle::kFieldSize || point_.y > RunningBattle::kFieldSize) {
        return ORV_REFUSE("point off the battle field");
    }
    Game* game = GetGame();
    RunningBattle* battle = game ? game->FindBattleByKey(battleKey_) : nullptr;
    if (!battle) return ORV_REFUSE("no running battle has this key");
    // OrderUnit returns null when it takes the order, otherwise the reason, which becomes the
    // refusal.
    if (const char* why = battle->OrderUnit(unitId_, GetSender(), order_, targetId_, point_)) return ORV_REFUSE(why);
    return true;
}
