// Plane geometry shared by the universe and the battles: directions, distances and rounding.
#pragma once

#include "foundation/DPoint.h"
#include "foundation/Point.h"

// Every machine of a network game must use this very value, or positions drift apart.
inline constexpr double kPi = 3.141593;

// Direction from a to b in degrees [0, 360): 0 along +x, 90 along +y. Equal points give 0.
double GetAngle(const Point& a, const Point& b);
double GetAngle(const DPoint& a, const DPoint& b);

// Brings an angle into [0, 360).
void NormalizeAngle(double& degrees);

double GetDistance(const Point& a, const Point& b);
double GetDistance(const DPoint& a, const DPoint& b);

// Floor of x + 0.5: halves round up, so -1.5 gives -1 and -0.7 gives -1.
int RoundToInt(double x);

// Degrees to radians with the game's pi.
inline double DegreesToRadians(double degrees) { return degrees * kPi / 180.0; }
