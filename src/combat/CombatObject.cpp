// Position, identity and the incoming hits every combat unit shares.
#include "combat/CombatObject.h"

#include <algorithm>
#include <cmath>

#include "combat/Combat.h"
#include "foundation/Geometry.h"
#include "foundation/Report.h"
#include "game/AppState.h"

// Holds what units share: an exact and a rounded position, a heading, and the salvos waiting to be
// resolved. The two position setters write both forms together, and distances use the exact one.
CombatObject::CombatObject(Combat& battle) : battle_(battle), id_(TakeCombatUnitId()) {}

CombatObject::~CombatObject() {
    ORV_ASSERT(list_ == nullptr);
    // The salvos still waiting here belong to the battle, which discards them with the unit.
    while (CombatObject* weapon = hits_.GetFirst()) {
        hits_.Remove(*weapon);
        battle_.Discard(*weapon);
    }
}

void CombatObject::AddHit(CombatObject& weapon) {
    hits_.PushFront(weapon);
}

bool CombatObject::PassDestroyedPostStep() {
    if (!IsDestroyed()) return false;
    // The unit outlives its destruction by two post-steps and goes on the third, which leaves
    // others time to drop their pointers to it.
    if (++postSteps_ >= 3) {
        battle_.RemoveDestroyed(*this);
        battle_.Discard(*this);
    }
    return true;
}

void CombatObject::SetPosition(const Point& point) {
    position_ = point;
    exact_ = DPoint(point);
}

void CombatObject::SetExactPosition(const DPoint& point) {
    // The fraction is kept, or a mine's steps of 0.2 would round away and it would never move.
    exact_ = point;
    position_ = Point(RoundToInt(point.x), RoundToInt(point.y));
}

DPoint CombatObject::PointAt(double heading, double distance) const {
    const double radians = DegreesToRadians(heading);
    return DPoint(exact_.x + std::cos(radians) * distance, exact_.y + std::sin(radians) * distance);
}

double CombatObject::DistanceTo(const CombatObject& other) const { return GetDistance(exact_, other.exact_); }

double CombatObject::DistanceToPoint(const DPoint& point) const { return GetDistance(exact_, point); }

// Takes the shorter way round and answers whether the heading is reached. At a rate of 11.25,
// going from 350 to 10 passes through 1.25 and arrives on the second call.
bool CombatObject::TurnToward(double desired) {
    double heading = heading_;
    int32_t direction = 0;
    if (heading < 180.0) {
        direction = desired <= heading ? -1 : (desired <= heading + 180.0 ? 1 : -1);
    } else {
        direction = desired >= heading ? 1 : (desired >= heading - 180.0 ? -1 : 1);
    }
    heading += direction * std::min(turnRate_, std::fabs(heading - desired));
    NormalizeAngle(heading);
    heading_ = heading;
    return heading == desired;
}
