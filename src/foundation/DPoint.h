// A point of two doubles: battle positions and the sub-unit remainders of orbits.
#pragma once

#include "foundation/Point.h"

class DPoint {
public:
    DPoint() = default;
    constexpr DPoint(double px, double py) : x(px), y(py) {}
    explicit constexpr DPoint(const Point& p) : x(p.x), y(p.y) {}

    void Clear() { x = 0.0; y = 0.0; }
    void Assign(const DPoint& other) { *this = other; }

    double x = 0.0;
    double y = 0.0;
};
