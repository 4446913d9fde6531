// Rectangle arithmetic and the stored forms of points and rectangles.
#include "foundation/Rect.h"

#include <algorithm>

#include "foundation/Stream.h"

// Meeting edges collapse too: a width of 10 inset by 5 leaves left equal to right. Negative
// amounts grow the rectangle.
void Rect::Inset(int32_t dx, int32_t dy) {
    left += dx;
    top += dy;
    right -= dx;
    bottom -= dy;
    if (left >= right || top >= bottom) Set(0, 0, 0, 0);
}

void Rect::Intersect(const Rect& other) {
    // All four values are computed before Set stores any, so other may be this same rectangle.
    Set(std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
        std::min(bottom, other.bottom));
    if (IsEmpty()) Set(0, 0, 0, 0);
}

// A collapsed rectangle drags the result to the origin: (0, 0, 0, 0) with (50, 50, 60, 60) gives
// (0, 0, 60, 60).
void Rect::Union(const Rect& other) {
    Set(std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
        std::max(bottom, other.bottom));
}

// Rectangles sharing only an edge are disjoint, and an empty one is disjoint from everything.
bool Rect::IsDisjoint(const Rect& other) const {
    Rect both = *this;
    both.Intersect(other);
    return both.IsEmpty();
}

bool Rect::IsWithin(const Rect& other) const {
    return left >= other.left && top >= other.top && right <= other.right && bottom <= other.bottom;
}

Stream& ReadRect(Stream& stream, Rect& rect) {
    return stream.ReadInt(rect.left).ReadInt(rect.top).ReadInt(rect.right).ReadInt(rect.bottom);
}

// The field order must match ReadRect.
Stream& WriteRect(Stream& stream, const Rect& rect) {
    return stream.WriteInt(rect.left).WriteInt(rect.top).WriteInt(rect.right).WriteInt(rect.bottom);
}

Stream& ReadPoint(Stream& stream, Point& point) { return stream.ReadInt(point.x).ReadInt(point.y); }

Stream& WritePoint(Stream& stream, const Point& point) { return stream.WriteInt(point.x).WriteInt(point.y); }
