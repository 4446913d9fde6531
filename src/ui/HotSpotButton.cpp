// Hot spots: cursor, highlight and click.
#include "ui/HotSpotButton.h"

#include "foundation/Stream.h"
#include "ui/ControlEvents.h"
#include "ui/ControlSupport.h"
#include "ui/Modifiers.h"
#include "ui/MouseEvent.h"
#include "ui/PaneHold.h"
#include "ui/RecordFields.h"

// Turns pointer moves and presses over a pane into messages for its listeners. MouseDown sets
// highlighted_, MouseTrack keeps it equal to whether the pointer is inside, and MouseUp clears it
// and, on a release inside, broadcasts the pane's id. MouseWithin and MouseLeft swap the cursor in
// and back through savedCursor_. The three press handlers ignore right-button events.
Stream& HotSpotButton::Read(Stream& stream) {
    Pane::Read(stream);
    soundId_ = record::Id(stream);
    cursorId_ = record::Id(stream);
    return stream;
}

Stream& HotSpotButton::Write(Stream& stream) const {
    Pane::Write(stream);
    stream.WriteInt(soundId_).WriteInt(cursorId_);
    return stream;
}

bool HotSpotButton::MouseWithin(MouseEvent&) {
    if (cursorId_ != 0 && GetEnabledState() == kPaneOn) {
        const int32_t shown = controls::GetCursor();
        // Once its own cursor is shown, later calls skip this, so savedCursor_ is not overwritten
        // with cursorId_.
        if (shown >= 0 && shown != cursorId_) {
            savedCursor_ = shown;
            controls::SetCursor(cursorId_);
        }
    }
    int32_t id = GetId();
    Broadcast(controls::kPointerOver, &id);
    return true;
}

void HotSpotButton::MouseLeft() {
    if (savedCursor_ != 0) {
        controls::SetCursor(savedCursor_);
        savedCursor_ = 0;
    }
    Broadcast(controls::kPointerLeft, nullptr);
}

void HotSpotButton::MouseDown(MouseEvent& event, int32_t) {
    if ((event.modifiers & kModRightButton) != 0) return;
    controls::PlaySound(soundId_);
    highlighted_ = true;
    int32_t id = GetId();
    Broadcast(controls::kPressHighlightOn, &id);
}

void HotSpotButton::MouseTrack(MouseEvent& event, int32_t) {
    if ((event.modifiers & kModRightButton) != 0) return;
    const bool inside = PointInside(event.global);
    // Listeners hear of a change when the pointer crosses the edge, not on each move.
    if (inside == highlighted_) return;
    highlighted_ = inside;
    int32_t id = GetId();
    Broadcast(inside ? controls::kPressHighlightOn : controls::kPressHighlightOff, &id);
}

void HotSpotButton::MouseUp(MouseEvent& event, int32_t) {
    if ((event.modifiers & kModRightButton) != 0) return;
    const bool inside = PointInside(event.global);
    const bool wasHighlighted = highlighted_;
    // Cleared before the broadcasts, so a listener that asks IsHighlighted already sees the button
    // released.
    highlighted_ = false;
    int32_t id = GetId();
    PaneHold hold(*this);
    if (wasHighlighted) Broadcast(controls::kPressHighlightOff, &id);
    if (!inside) return;
    controls::PlaySound(soundId_, controls::kReleaseSound);
    BroadcastId(id, nullptr);
}
