// Directions, distances and rounding with the game's own pi.
#include "foundation/Geometry.h"

#include <climits>
#include <cmath>

namespace {

// Axis-parallel directions are exact so they never depend on the library's atan2.
template <typename T>
double AngleBetween(T ax, T ay, T bx, T by) {
    if (ay == by) return bx < ax ? 180.0 : 0.0;
    if (ax == bx) return by < ay ? 270.0 : 90.0;
    double angle = std::atan2(static_cast<double>(by - ay), static_cast<double>(bx - ax)) * 180.0 / kPi;
    if (angle < 0.0) angle += 360.0;
    return angle;
}

}  // namespace

double GetAngle(const Point& a, const Point& b) {
    return AngleBetween<double>(a.x, a.y, b.x, b.y);
}

double GetAngle(const DPoint& a, const DPoint& b) { return AngleBetween<double>(a.x, a.y, b.x, b.y); }

void NormalizeAngle(double& degrees) {
    if (!std::isfinite(degrees)) {
        degrees = 0.0;  // a loop on infinity would never end
        return;
    }
    // Whole turns are taken off one at a time, as the game always did; only absurd values are
    // cut down first so the loops stay short.
    if (std::fabs(degrees) > 3600.0) degrees = std::fmod(degrees, 360.0);
    while (degrees >= 360.0) degrees -= 360.0;
    while (degrees < 0.0) degrees += 360.0;
}

double GetDistance(const Point& a, const Point& b) {
    double dx = static_cast<double>(b.x) - a.x;
    double dy = static_cast<double>(b.y) - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

double GetDistance(const DPoint& a, const DPoint& b) {
    double dx = b.x - a.x;
    double dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

int RoundToInt(double x) {
    double rounded = std::floor(x + 0.5);
    if (!(rounded > INT_MIN)) return INT_MIN;  // NaN lands here too
    if (rounded > INT_MAX) return INT_MAX;
    return static_cast<int>(rounded);
}
