// An order to one ship or orbital of a running battle, given on the combat screen.
#pragma once

#include <cstdint>

#include "foundation/Point.h"
#include "game/Packet.h"

class P_CombatOrder : public Packet {
public:
    // The order codes of ship and orbital units.
    static constexpr int32_t kFirstOrder = 1;
    static constexpr int32_t kLastOrder = 9;
    static constexpr int32_t kNoTarget = -1;

    P_CombatOrder() = default;
    P_CombatOrder(int32_t order, int32_t battleKey, int32_t unitId, int32_t targetId, const Point& point)
        : order_(order), battleKey_(battleKey), unitId_(unitId), targetId_(targetId), point_(point) {}

    int32_t GetClassType() const override { return kCombatOrderPacket; }
    // Order code (one byte), battle key, unit id, target unit id, point.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;
    bool Execute() override;

    int32_t GetOrder() const { return order_; }
    int32_t GetBattleKey() const { return battleKey_; }
    int32_t GetUnitId() const { return unitId_; }
    int32_t GetTargetId() const { return targetId_; }
    const Point& GetPoint() const { return point_; }

private:
    int32_t order_ = 0;
    int32_t battleKey_ = -1;
    int32_t unitId_ = -1;
    int32_t targetId_ = kNoTarget;
    Point point_;
};
