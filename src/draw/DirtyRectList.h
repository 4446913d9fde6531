// The screen rectangles changed since the last copy to the display: overlapping reports merge,
// so an area drawn many times in one pass is copied once.
#pragma once

#include <vector>

#include "foundation/Rect.h"

class DirtyRectList {
public:
    // Clips to the screen; an empty or off-screen rectangle adds nothing (an off-screen one is
    // reported). The first listed rectangle that meets the new one grows to hold both; otherwise
    // the new one goes first in the list.
    void Add(const Rect& rect);
    // True when one listed rectangle holds the whole of rect.
    bool Covers(const Rect& rect) const;
    bool IsEmpty() const { return rects_.empty(); }
    // Newest first.
    const std::vector<Rect>& Rects() const { return rects_; }
    void Clear() { rects_.clear(); }

private:
    std::vector<Rect> rects_;
};
