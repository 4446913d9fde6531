// An integer rectangle: right and bottom are exclusive, so the width is right - left.
#pragma once

#include <cstdint>

#include "foundation/Point.h"

class Rect {
public:
    // All zero: no field is ever left unset.
    constexpr Rect() = default;
    constexpr Rect(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}

    void Set(int32_t l, int32_t t, int32_t r, int32_t b) { left = l; top = t; right = r; bottom = b; }
    void Assign(const Rect& other) { *this = other; }
    void SetToPoint(const Point& p) { left = right = p.x; top = bottom = p.y; }

    int32_t GetWidth() const { return right - left; }
    int32_t GetHeight() const { return bottom - top; }
    int32_t GetCenterX() const { return left + GetWidth() / 2; }
    int32_t GetCenterY() const { return top + GetHeight() / 2; }
    bool IsEmpty() const { return GetWidth() <= 0 || GetHeight() <= 0; }

    void Offset(int32_t dx, int32_t dy) { left += dx; top += dy; right += dx; bottom += dy; }
    // Past the middle the rectangle collapses to (0, 0, 0, 0).
    void Inset(int32_t dx, int32_t dy);
    // This becomes the intersection; an empty one is stored as (0, 0, 0, 0).
    void Intersect(const Rect& other);
    // Empty rectangles take part like any other.
    void Union(const Rect& other);

    bool IsDisjoint(const Rect& other) const;
    bool IsWithin(const Rect& other) const;
    // Half-open: left <= x < right, top <= y < bottom.
    bool ContainsXY(int32_t x, int32_t y) const { return left <= x && x < right && top <= y && y < bottom; }
    // Edges included on all four sides (hit tests of the system view).
    bool ContainsPoint(const Point& p) const { return left <= p.x && p.x <= right && top <= p.y && p.y <= bottom; }
    // Edges excluded on all four sides.
    bool ContainsPointStrict(const Point& p) const { return left < p.x && p.x < right && top < p.y && p.y < bottom; }

    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

inline bool operator==(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class Stream;

// The stored form: left, top, right, bottom as int32.
Stream& ReadRect(Stream& stream, Rect& rect);
Stream& WriteRect(Stream& stream, const Rect& rect);
