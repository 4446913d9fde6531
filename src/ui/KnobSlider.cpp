// The knob of the sliders.
#include "ui/KnobSlider.h"

#include "draw/DrawPort.h"
#include "ui/ControlEvents.h"
#include "ui/ControlSupport.h"
#include "ui/MouseEvent.h"

namespace {
// The pointer holds the knob this far right of its left edge.
constexpr int32_t kPointerToKnob = 4;
}  // namespace

// The limit starts at the maximum, so the mouse has the full range until SetLimit lowers it; a
// limit set before this call is overwritten.
void KnobSlider::FinishCreate() {
    initialValue_ = GetValue();
    limit_ = GetMaximum();
    Pane::FinishCreate();
}

Rect KnobSlider::KnobRect(int32_t value) const {
    const Rect frame = GetFrameRect();
    const int32_t left = frame.left + ValueToPosition(value, frame.GetWidth() - trackMargin_, GetMinimum(), GetMaximum()) + 1;
    return Rect(left, frame.top, left + knobWidth_, frame.bottom);
}

bool KnobSlider::MouseWithin(MouseEvent&) {
    int32_t id = GetId();
    Broadcast(controls::kPointerOver, &id);
    return true;
}

void KnobSlider::MouseTrack(MouseEvent& event, int32_t) {
    if (!event.IsStillDown()) return;
    const Rect frame = GetFrameRect();
    int32_t value = PositionToValue(event.local.x - kPointerToKnob, frame.GetWidth() - trackMargin_, GetMinimum(), GetMaximum());
    // Only the drag is held under the limit; a value stored by other means does not pass here.
    if (value > limit_) value = limit_;
    const int32_t old = GetValue();
    if (value == old) return;
    controls::PlaySound(soundId_, value > old ? 0 : controls::kReleaseSound);
    // Stored before the redraw, so Refresh works with the new value, while old still gives the
    // rectangle the knob leaves. Listeners are told last.
    StoreValue(value);
    RedrawKnobMove(KnobRect(old), KnobRect(value));
    BroadcastValue();
}

void KnobSlider::RedrawKnobMove(const Rect& oldKnob, const Rect& newKnob) {
    DrawPort* port = GetPort();
    if (port == nullptr || !IsVisible()) return;
    port->SetClipRect(GetFrameRect());
    Refresh();
    // Rectangles apart are copied singly, which spares the stretch between them; overlapping ones
    // go as one union, so no pixel is copied twice.
    if (oldKnob.IsDisjoint(newKnob)) {
        port->CopyToScreen(oldKnob);
        port->CopyToScreen(newKnob);
    } else {
        Rect both = oldKnob;
        both.Union(newKnob);
        port->CopyToScreen(both);
    }
}
