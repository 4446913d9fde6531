// An order for a fleet: stop, go to an object or a point, toggle auto-engage, go and colonise,
// go and attack.
#pragma once

#include <cstdint>

#include "foundation/Point.h"
#include "game/Packet.h"

class P_SndFlt : public Packet {
public:
    enum Kind : int32_t { kStop = 0, kGo = 1, kToggleAutoEngage = 2, kGoAndColonize = 3, kGoAndAttack = 4 };
    static constexpr int32_t kNoTarget = -1;
    // The point of an order that names a target object, or that goes nowhere.
    static constexpr int32_t kNoCoordinate = -1;

    P_SndFlt() = default;
    // Stop and toggle name no target and no point; a go names a target id and no point, or
    // kNoTarget and the point to go to.
    P_SndFlt(int32_t fleetId, int32_t kind, int32_t targetId, const Point& point)
        : fleetId_(fleetId), kind_(kind), targetId_(targetId), point_(point) {}

    int32_t GetClassType() const override { return kSendFleetPacket; }
    // Fleet id, kind, target id, point x, point y.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;
    // The fleet's own check of the kind of order decides (Fleet::RefuseStop, Fleet::RefuseCourse),
    // after the ids and fields are checked.
    bool Execute() override;
    // The fleet's arrival action for a kind of order.
    static int32_t ArrivalAction(int32_t kind);

    int32_t GetFleetId() const { return fleetId_; }
    int32_t GetKind() const { return kind_; }
    int32_t GetTargetId() const { return targetId_; }
    const Point& GetPoint() const { return point_; }

    static Point NoPoint() { return Point(kNoCoordinate, kNoCoordinate); }

private:
    int32_t fleetId_ = -1;
    int32_t kind_ = kStop;
    int32_t targetId_ = kNoTarget;
    Point point_{kNoCoordinate, kNoCoordinate};
};

// The fleet model's way to send a route hop as a packet of the local player.
void SendFleetOrder(int32_t fleetId, int32_t kind, int32_t targetId, const Point& point);
