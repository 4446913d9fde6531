// The line-drawn slider.
#include "ui/Slider.h"

#include "foundation/Stream.h"
#include "draw/DrawPort.h"
#include "draw/DrawingUtilities.h"

namespace {
// Colours of the groove and the knob.
constexpr uint8_t kGrooveFill = 0;
constexpr uint8_t kGrooveLight = 2;
constexpr uint8_t kGrooveDark = 5;
constexpr uint8_t kKnobOutline = 25;
constexpr uint8_t kKnobEdge = 2;
constexpr uint8_t kKnobCentre = 18;
// The knob is 7 pixels wide; the range of its left edge is the frame less 9 pixels.
constexpr int32_t kKnobWidth = 7;
constexpr int32_t kTrackMargin = 9;
}  // namespace

Slider::Slider() : KnobSlider(kKnobWidth, kTrackMargin) {}

Stream& Slider::Read(Stream& stream) {
    Pane::Read(stream);
    stream.ReadUShort(soundId_);
    return stream;
}

Stream& Slider::Write(Stream& stream) const {
    Pane::Write(stream);
    stream.WriteUShort(soundId_);
    return stream;
}

void Slider::Draw() {
    DrawPort* port = GetPort();
    const Rect frame = GetFrameRect();
    DrawSuperBackground(port, frame);
    DrawBevelBox(*port, Rect(frame.left, frame.top + 3, frame.right, frame.bottom - 3), kGrooveFill, kGrooveLight, kGrooveDark);
    if (!IsEnabled()) {
        // A disabled slider goes back to where it started and shows only a mark there.
        StoreValue(GetInitialValue());
        const Rect knob = KnobRect(GetValue());
        port->SetPenColor(kKnobCentre);
        port->DrawLine(knob.left + 3, knob.top, knob.left + 3, knob.bottom - 1);
        return;
    }
    const Rect knob = KnobRect(GetValue());
    const int32_t l = knob.left;
    const int32_t t = knob.top;
    const int32_t r = knob.right;
    const int32_t b = knob.bottom;
    port->SetPenColor(kKnobOutline);
    port->MoveTo(l, t);
    port->LineTo(r - 2, t);
    port->LineTo(r - 2, b - 2);
    port->LineTo(l, b - 2);
    port->LineTo(l, t);
    port->SetPenColor(kKnobEdge);
    port->MoveTo(l + 1, b - 3);
    port->LineTo(l + 1, t + 1);
    port->LineTo(r - 3, t + 1);
    port->MoveTo(l, b - 1);
    port->LineTo(r - 1, b - 1);
    port->LineTo(r - 1, t);
    port->SetPenColor(kKnobCentre);
    port->DrawLine(l + 3, t + 2, l + 3, b - 3);
}
