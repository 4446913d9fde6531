// The picture slider.
#include "ui/StrSlidr.h"

#include "foundation/CommaNumber.h"
#include "foundation/Stream.h"
#include "foundation/StringC.h"
#include "draw/DrawPort.h"
#include "ui/ControlSupport.h"
#include "ui/ColumnText.h"

namespace {
// Two pixels more than the knob's width, so the range of the left edge stops short of the right
// end; KnobRect makes that up at the maximum.
constexpr int32_t kTrackMargin = 18;
constexpr int kValueFont = 2;
constexpr uint8_t kValueColour = 22;
constexpr uint8_t kValueShadow = 255;
}  // namespace

StrSlidr::StrSlidr() : KnobSlider(kKnobWidth, kTrackMargin) {}

Stream& StrSlidr::Read(Stream& stream) {
    // Unlike Slider, this starts with the ValueControl record, so the range and value come from
    // the stream.
    ValueControl::Read(stream);
    stream.ReadInt(spare_).ReadUShort(soundId_);
    return stream;
}

Stream& StrSlidr::Write(Stream& stream) const {
    ValueControl::Write(stream);
    stream.WriteInt(spare_).WriteUShort(soundId_);
    return stream;
}

Rect StrSlidr::KnobRect(int32_t value) const {
    const Rect frame = GetFrameRect();
    // In a frame from 100 to 300 the knob at the maximum covers 284 to 300; other values are
    // placed by the base class.
    if (value == GetMaximum()) return Rect(frame.right - kKnobWidth, frame.top, frame.right, frame.bottom);
    return KnobSlider::KnobRect(value);
}

void StrSlidr::Draw() {
    DrawPort* port = GetPort();
    const Rect frame = GetFrameRect();
    DrawSuperBackground(port, frame);
    controls::DrawPicture(*port, kTrackPicture, frame.left, frame.top + 1, "StrSlidr", __LINE__);
    const Rect knob = KnobRect(GetValue());
    controls::DrawPicture(*port, kKnobPicture, knob.left, knob.top, "StrSlidr", __LINE__);
    port->SetFont(controls::Font(kValueFont, "StrSlidr", __LINE__));
    // Without a font the track and knob are still shown, only the number is left out.
    if (port->GetFont() == nullptr) return;
    port->SetTextAttributes(0, kValueColour, kValueShadow);
    // Centred in the frame, with the baseline 3 pixels below the middle.
    ColumnText::DrawLine(*port, frame.GetCenterX(), frame.GetCenterY() + 3, StringC(CommaNumber(GetValue())), 1, frame.left,
                         frame.right);
}
