// The spin control.
#include "ui/Arwbtn.h"

#include <algorithm>

#include "foundation/CommaNumber.h"
#include "foundation/Report.h"
#include "foundation/Stream.h"
#include "foundation/StringC.h"
#include "draw/DrawPort.h"
#include "draw/Gxfont.h"
#include "ui/ControlEvents.h"
#include "ui/ControlSupport.h"
#include "ui/MouseEvent.h"
#include "ui/PaneHold.h"
#include "ui/RecordFields.h"
#include "ui/ColumnText.h"

namespace {
// Lets the player change a number with two arrows or by dragging the box between them.
// FinishCreate lays out three rectangles from the picture sizes, and PartAt, Draw and the mouse
// methods all depend on them. MouseDown decides what a press does: an arrow steps at once and is
// kept in pressedPart_, while the value box records where a drag starts. MouseTrack carries on
// with either, storing values as it goes, and MouseUp clears the press and broadcasts the result.
constexpr int kValueFont = 1;

// A pressed or disabled variant that exists must have its base picture's size.
void CheckVariants(int32_t picture) {
    int32_t width = 0;
    int32_t height = 0;
    if (!controls::PictureSize(picture, width, height, "Arwbtn", __LINE__)) return;
    for (int32_t offset : {controls::kPressedPicture, controls::kDisabledPicture}) {
        int32_t w = 0;
        int32_t h = 0;
        if (controls::FindPicture(picture + offset) == nullptr) continue;
        controls::PictureSize(picture + offset, w, h, "Arwbtn", __LINE__);
        if (w != width || h != height) ReportAssertion("Arwbtn", __LINE__);
    }
}
}  // namespace

Arwbtn::Arwbtn() { repeat_.SetPeriod(kSlowRepeatMs); }

Stream& Arwbtn::Read(Stream& stream) {
    ValueControl::Read(stream);
    decrementPicture_ = record::Id(stream);
    incrementPicture_ = record::Id(stream);
    valueBoxPicture_ = record::Id(stream);
    soundId_ = record::Id(stream);
    textColour_ = record::Byte(stream, 255);
    return stream;
}

Stream& Arwbtn::Write(Stream& stream) const {
    ValueControl::Write(stream);
    stream.WriteInt(decrementPicture_).WriteInt(incrementPicture_).WriteInt(valueBoxPicture_).WriteInt(soundId_);
    stream.WriteUChar(textColour_);
    return stream;
}

void Arwbtn::FinishCreate() {
    for (int32_t picture : {decrementPicture_, valueBoxPicture_, incrementPicture_}) CheckVariants(picture);
    // Each part starts where the one before it ends. With the frame at x = 100 and pictures 20, 60
    // and 20 wide, the decrement arrow spans 100 to 120, the box 120 to 180 and the increment
    // arrow 180 to 200.
    const Point origin = GetFrameOrigin();
    int32_t width = 0;
    int32_t height = 0;
    controls::PictureSize(decrementPicture_, width, height, "Arwbtn", __LINE__);
    decrementRect_ = Rect(origin.x, origin.y, origin.x + width, origin.y + height);
    // Cleared so that a picture whose size is not filled in gives an empty part instead of taking
    // over the size of the one before.
    width = height = 0;
    controls::PictureSize(valueBoxPicture_, width, height, "Arwbtn", __LINE__);
    valueBoxRect_ = Rect(decrementRect_.right, origin.y, decrementRect_.right + width, origin.y + height);
    width = height = 0;
    controls::PictureSize(incrementPicture_, width, height, "Arwbtn", __LINE__);
    incrementRect_ = Rect(valueBoxRect_.right, origin.y, valueBoxRect_.right + width, origin.y + height);
    Pane::FinishCreate();
}

Arwbtn::Part Arwbtn::PartAt(const Point& point) const {
    if (decrementRect_.ContainsPointStrict(point)) return kDecrement;
    if (incrementRect_.ContainsPointStrict(point)) return kIncrement;
    if (valueBoxRect_.ContainsPointStrict(point)) return kValueBox;
    return kNoPart;
}

void Arwbtn::Draw() {
    DrawPort* port = GetPort();
    const Rect frame = GetFrameRect();
    DrawSuperBackground(port, frame);
    const bool enabled = GetEnabledState() != kPaneOff;
    const int32_t disabled = enabled ? 0 : controls::kDisabledPicture;
    // An enabled arrow looks pressed only while shownPart_ names it; a disabled control uses the
    // disabled variant for all three pictures.
    const int32_t decrement = shownPart_ == kDecrement && enabled ? controls::kPressedPicture : disabled;
    const int32_t increment = shownPart_ == kIncrement && enabled ? controls::kPressedPicture : disabled;
    controls::DrawPicture(*port, valueBoxPicture_ + disabled, valueBoxRect_.left, valueBoxRect_.top, "Arwbtn", __LINE__);
    controls::DrawPicture(*port, decrementPicture_ + decrement, decrementRect_.left, decrementRect_.top, "Arwbtn", __LINE__);
    controls::DrawPicture(*port, incrementPicture_ + increment, incrementRect_.left, incrementRect_.top, "Arwbtn", __LINE__);
    // A disabled control shows its box without a value.
    if (!enabled || !showValue_) return;
    Gxfont* font = controls::Font(kValueFont, "Arwbtn", __LINE__);
    if (font == nullptr) return;
    port->SetFont(font);
    port->SetTextAttributes(0, textColour_, 0);
    const StringC text = textList_ != 0 ? controls::ListStringNamedByData(textList_, GetValue()) : StringC(CommaNumber(GetValue()));
    // The baseline that centres the line in the frame: with a centre of 50, a font height of 16
    // and a descent of 4, it lies at 50 + 8 - 4 + 1 = 55.
    ColumnText::DrawLine(*port, frame.GetCenterX(), frame.GetCenterY() + font->GetHeight() / 2 - font->GetDescent() + 1, text, 1,
                         frame.left, frame.right);
}

bool Arwbtn::MouseWithin(MouseEvent& event) {
    const int32_t shown = controls::GetCursor();
    // Saved once per visit, and never the drag cursor itself; otherwise leaving the control would
    // put the drag cursor back.
    if (savedCursor_ < 0 && shown != kDragCursor) savedCursor_ = shown;
    // Over the arrows the saved cursor returns. If none was saved, wanted is -1 and the cursor is
    // left alone.
    const int32_t wanted = PartAt(event.global) == kValueBox ? kDragCursor : savedCursor_;
    if (wanted >= 0 && wanted != shown) controls::SetCursor(wanted);
    int32_t id = GetId();
    PaneHold hold(*this);
    Broadcast(controls::kHighlightOn, nullptr);
    Broadcast(controls::kPointerOver, &id);
    return true;
}

void Arwbtn::MouseLeft() {
    // Back to the screen's own cursor, the one shown before the pointer came.
    if (savedCursor_ >= 0) controls::SetCursor(savedCursor_);
    // Marks the slot empty, so the next visit saves whatever cursor is showing by then.
    savedCursor_ = -1;
    PaneHold hold(*this);
    Broadcast(controls::kHighlightOff, nullptr);
    Broadcast(controls::kPointerLeft, nullptr);
}

void Arwbtn::Step(uint8_t part) {
    if (part == kIncrement && GetValue() < GetMaximum()) {
        StoreValue(GetValue() + 1);
        controls::PlaySound(soundId_);
    } else if (part == kDecrement && GetMinimum() < GetValue()) {
        StoreValue(GetValue() - 1);
        controls::PlaySound(soundId_, controls::kReleaseSound);
    }
}

// Both buttons act.
void Arwbtn::MouseDown(MouseEvent& event, int32_t) {
    tracking_ = true;
    if (!PointInside(event.global)) return;
    repeat_.SetPeriod(kSlowRepeatMs);
    repeat_.Restart();
    const Part part = PartAt(event.global);
    if (part == kValueBox) {
        // A drag is measured from this value and this point, not from the previous move. The value
        // itself stays as it is until the pointer moves.
        dragStartValue_ = GetValue();
        dragStart_ = event.global;
        lastDragX_ = -1;
        return;
    }
    if (part == kIncrement || part == kDecrement) {
        pressedPart_ = part;
        shownPart_ = part;
        Step(part);
    }
    Refresh();
}

void Arwbtn::MouseTrack(MouseEvent& event, int32_t) {
    if (!tracking_) return;
    const int32_t x = event.global.x;
    // MouseUp clears dragStart_, so an x of 0 is taken to mean that no drag is under way, and a
    // held arrow is handled here. A drag whose pointer has not moved sideways since the last call
    // comes here too, so the same value is not stored again.
    if (dragStart_.x == 0 || x == lastDragX_) {
        const uint8_t under = PartAt(event.global);
        // Sliding off the pressed arrow shows it released and stops the steps; pressedPart_ is
        // kept, so sliding back on resumes them.
        if (under == pressedPart_ && pressedPart_ != kNoPart) {
            shownPart_ = pressedPart_;
            if (repeat_.IsDue()) {
                // The first repeat switches to the short period once; fastRepeat_ then keeps it
                // until MouseUp returns to the slow one.
                if (!fastRepeat_) {
                    fastRepeat_ = true;
                    repeat_.SetPeriod(kFastRepeatMs);
                }
                Step(pressedPart_);
            }
        } else {
            shownPart_ = kNoPart;
        }
        Refresh();
        return;
    }
    lastDragX_ = x;
    // From a value of 10, a drag from x = 200 to 215 asks for 25. With a maximum of 20 it stores
    // 20, and moving back to x = 208 gives 18, because overshoot is not added up. The sum is made
    // in 64 bits so that a value near the int32_t limits cannot overflow.
    const int64_t wanted = static_cast<int64_t>(dragStartValue_) + (x - dragStart_.x);
    const int32_t old = GetValue();
    // Sounds play only while the wanted value lies in the range, so dragging on past either end is
    // silent.
    if (wanted >= GetMinimum() && wanted <= GetMaximum()) {
        if (wanted > old) controls::PlaySound(soundId_);
        if (wanted < old) controls::PlaySound(soundId_, controls::kReleaseSound);
    }
    // Clamped before narrowing, so the cast cannot change the number.
    StoreValue(static_cast<int32_t>(std::clamp<int64_t>(wanted, GetMinimum(), GetMaximum())));
}

// Ends the press for arrows and drags alike. The state is reset before the broadcast, so listeners
// find the control at rest; the value is told even if the press left it unchanged.
void Arwbtn::MouseUp(MouseEvent&, int32_t) {
    if (!tracking_) return;
    dragStart_.Clear();
    lastDragX_ = -1;
    pressedPart_ = kNoPart;
    shownPart_ = kNoPart;
    tracking_ = false;
    fastRepeat_ = false;
    repeat_.SetPeriod(kSlowRepeatMs);
    Refresh();
    BroadcastValue();
}
