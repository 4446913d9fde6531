// What a unit steers or fires at: a fixed battle point, or a unit it follows.
#pragma once

#include "foundation/DPoint.h"
#include "foundation/Point.h"

class CombatObject;

class CombatTarget {
public:
    explicit CombatTarget(const Point& point) : point_(point) {}
    explicit CombatTarget(const DPoint& point) : point_(point) {}
    explicit CombatTarget(CombatObject* unit) : unit_(unit) {}

    // The unit's exact position while it names a unit, else the point.
    DPoint GetPoint() const;
    bool IsUnit() const { return unit_ != nullptr; }
    CombatObject* GetUnit() const { return unit_; }
    void SetPoint(const DPoint& point) { point_ = point; }

private:
    DPoint point_;
    CombatObject* unit_ = nullptr;
};
