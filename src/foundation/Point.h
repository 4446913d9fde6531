// An integer point of the screen, the galaxy map or a sector's system view.
#pragma once

#include <cstdint>

class Point {
public:
    constexpr Point() = default;
    constexpr Point(int32_t px, int32_t py) : x(px), y(py) {}

    void Set(int32_t px, int32_t py) { x = px; y = py; }
    void Assign(const Point& other) { *this = other; }
    void Clear() { x = 0; y = 0; }

    Point& Offset(const Point& by) { x += by.x; y += by.y; return *this; }
    Point& Subtract(const Point& by) { x -= by.x; y -= by.y; return *this; }

    bool Equals(const Point& other) const { return x == other.x && y == other.y; }
    bool DiffersFrom(const Point& other) const { return !Equals(other); }

    int32_t x = 0;
    int32_t y = 0;
};

inline bool operator==(const Point& a, const Point& b) { return a.Equals(b); }

class Stream;

// The stored form: x then y as int32.
Stream& ReadPoint(Stream& stream, Point& point);
Stream& WritePoint(Stream& stream, const Point& point);
