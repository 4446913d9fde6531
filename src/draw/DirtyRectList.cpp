// The dirty-rectangle list of the main loop.
#include "draw/DirtyRectList.h"

#include "foundation/Report.h"
#include "draw/Display.h"

// Collects changed areas cut to the screen, merging each into the first entry it meets, and tells
// whether one entry alone already holds a given area.
void DirtyRectList::Add(const Rect& rect) {
    if (rect.IsEmpty()) return;
    Rect clipped = rect;
    clipped.Intersect(ScreenRect);
    if (clipped.IsEmpty()) {
        ReportAssertion("Appl", __LINE__);
        return;
    }
    for (Rect& listed : rects_) {
        if (!listed.IsDisjoint(clipped)) {
            // The grown entry is not compared with those after it, so listed rectangles may
            // overlap.
            listed.Union(clipped);
            return;
        }
    }
    rects_.insert(rects_.begin(), clipped);
}

bool DirtyRectList::Covers(const Rect& rect) const {
    for (const Rect& listed : rects_) {
        if (rect.IsWithin(listed)) return true;
    }
    return false;
}
