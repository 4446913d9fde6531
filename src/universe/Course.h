// Where a fleet is told to go: a universe object, followed as it moves, or a fixed point of the
// system view.
#pragma once

#include <cstdint>

#include "foundation/Point.h"

class Stream;
class Universe;
class UniverseObject;

class Course {
public:
    // No target and the point (0, 0); reading fills it.
    Course() = default;
    explicit Course(UniverseObject* target);
    Course(int32_t x, int32_t y) : point_(x, y) {}

    void Assign(const Course& other) { *this = other; }
    UniverseObject* GetTarget() const { return target_; }
    // The target's present position, or the fixed point.
    Point GetTargetPoint() const;
    void GetTargetPoint(Point& out) const { out = GetTargetPoint(); }
    // Same target object and same fixed point.
    bool Equals(const Course& other) const { return target_ == other.target_ && point_ == other.point_; }

    // After loading: the saved id becomes the target again; an id that no longer resolves
    // leaves a course with no target.
    void ResolveTarget(Universe& universe);

    Stream& Read(Stream& stream);
    Stream& Write(Stream& stream) const;

private:
    UniverseObject* target_ = nullptr;
    int32_t targetId_ = -1;
    Point point_;
};
