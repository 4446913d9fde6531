// The picture slider.
#include "ui/StrSlidr.h"

#include "foundation/CommaNumber.h"
#include "foundation/Stream.h"
#include "foundation/StringC.h"
#include "shell/DrawPort.h"
#include "ui/ControlEvents.h"
#include "ui/ControlSupport.h"
#include "ui/KnobMove.h"
#include "ui/MouseEvent.h"

namespace {
constexpr int32_t kTrackMargin = 18;
constexpr int32_t kPointerToKnob = 4;
constexpr int kValueFont = 2;
constexpr uint8_t kValueColour = 22;
constexpr uint8_t kValueShadow = 255;
}  // namespace

Stream& StrSlidr::Read(Stream& stream) {
    ValueControl::Read(stream);
    stream.ReadInt(spare_).ReadUShort(soundId_);
    return stream;
}

Stream& StrSlidr::Write(Stream& stream) const {
    ValueControl::Write(stream);
    stream.WriteInt(spare_).WriteUShort(soundId_);
    return stream;
}

void StrSlidr::FinishCreate() {
    initialValue_ = GetValue();
    limit_ = GetMaximum();
    Pane::FinishCreate();
}

Rect StrSlidr::KnobRect(int32_t value) const {
    const Rect frame = GetFrameRect();
    // At the maximum the knob sits flush with the right end.
    if (value == GetMaximum()) return Rect(frame.right - kKnobWidth, frame.top, frame.right, frame.bottom);
    const int32_t left = frame.left + ValueToPosition(value, frame.GetWidth() - kTrackMargin, GetMinimum(), GetMaximum()) + 1;
    return Rect(left, frame.top, left + kKnobWidth, frame.bottom);
}

void StrSlidr::Draw() {
    DrawPort* port = GetPort();
    const Rect frame = GetFrameRect();
    DrawSuperBackground(port, frame);
    controls::DrawPicture(*port, kTrackPicture, frame.left, frame.top + 1, "StrSlidr", __LINE__);
    const Rect knob = KnobRect(GetValue());
    controls::DrawPicture(*port, kKnobPicture, knob.left, knob.top, "StrSlidr", __LINE__);
    port->SetFont(controls::Font(kValueFont, "StrSlidr", __LINE__));
    if (port->GetFont() == nullptr) return;
    port->SetTextAttributes(0, kValueColour, kValueShadow);
    port->DrawString(frame.GetCenterX(), frame.GetCenterY() + 3, StringC(CommaNumber(GetValue())), 1);
}

bool StrSlidr::MouseWithin(MouseEvent&) {
    int32_t id = GetId();
    Broadcast(controls::kPointerOver, &id);
    return true;
}

void StrSlidr::MouseTrack(MouseEvent& event, int32_t) {
    if (!event.IsStillDown()) return;
    const Rect frame = GetFrameRect();
    int32_t value = PositionToValue(event.local.x - kPointerToKnob, frame.GetWidth() - kTrackMargin, GetMinimum(), GetMaximum());
    if (value > limit_) value = limit_;
    const int32_t old = GetValue();
    if (value == old) return;
    controls::PlaySound(soundId_, value > old ? 0 : controls::kReleaseSound);
    StoreValue(value);
    ::RedrawKnobMove(*this, KnobRect(old), KnobRect(value));
    BroadcastValue();
}
