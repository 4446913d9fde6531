// The volume gauge.
#include "ui/VolControl.h"

#include <algorithm>
#include <cmath>

#include "foundation/FormatException.h"
#include "draw/DrawPort.h"
#include "draw/SoundManager.h"
#include "ui/ControlSupport.h"
#include "ui/MouseEvent.h"

Stream& VolControl::Read(Stream& stream) {
    ValueControl::Read(stream);
    if (GetMaximum() <= GetMinimum() || GetMaximum() <= 0) throw FormatException();
    return stream;
}

bool VolControl::SetFromPoint(const MouseEvent& event) {
    const int32_t height = GetFrameSize().y;
    const int32_t range = GetMaximum() - GetMinimum();
    if (height <= 0 || range <= 0) return false;
    const double fraction = static_cast<double>(height - event.local.y) / height;
    const auto value = std::clamp(static_cast<int32_t>(std::floor(range * fraction + 0.5)), GetMinimum(), GetMaximum());
    const bool changed = value != GetValue();
    StoreValue(value);
    SetDigitalVolume(kMaxVolume / range * GetValue());
    return changed;
}

void VolControl::MouseDown(MouseEvent& event, int32_t) {
    SetFromPoint(event);
    // The press sounds at the new volume, so the player hears what was chosen.
    controls::PlaySound(kSound);
    Refresh();
}

void VolControl::MouseTrack(MouseEvent& event, int32_t) {
    if (!event.IsStillDown()) return;
    // A held button is tracked many times a second: the sound starts again only for a new value.
    if (!SetFromPoint(event)) return;
    controls::PlaySound(kSound);
    Refresh();
}

void VolControl::Draw() {
    DrawPort* port = GetPort();
    const Rect frame = GetFrameRect();
    DrawSuperBackground(port, frame);
    controls::DrawPicture(*port, kEmptyGauge, frame.left, frame.top, "VolControl", __LINE__);
    // The full gauge shows from the bottom up to the value's height.
    const int32_t value = GetValue();
    const int32_t top = value == 0 || GetMaximum() <= 0 ? frame.bottom - 1 : frame.bottom - (frame.GetHeight() / GetMaximum() + 1) * value;
    const Rect kept = port->GetClipRect();
    Rect filled(frame.left, std::max(top, frame.top), frame.right, frame.bottom);
    filled.Intersect(kept);
    if (!filled.IsEmpty()) {
        port->SetClipRect(filled);
        controls::DrawPicture(*port, kFullGauge, frame.left, frame.top, "VolControl", __LINE__);
    }
    port->SetClipRect(kept);
}
