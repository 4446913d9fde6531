// Checkboxes: drawing, and the press that flips and the release that keeps or undoes it.
#include "ui/Checkbox.h"

#include "foundation/Stream.h"
#include "draw/DrawPort.h"
#include "draw/DrawingUtilities.h"
#include "draw/Gxfont.h"
#include "ui/ControlEvents.h"
#include "ui/ControlSupport.h"
#include "ui/MouseEvent.h"
#include "ui/RecordFields.h"
#include "ui/ColumnText.h"

// Draws a two-state box with its caption and follows a press from MouseDown through MouseTrack to
// MouseUp. The three share tracking_, which is set only by a press inside, and checked_, which
// already holds the new state while the press lasts. shownChecked_ follows the pointer and is what
// Draw uses. Listeners hear of a change only at a release inside; SetChecked tells them nothing.
// Read and Write keep the same field order, and the checked state is not in the record.
Stream& Checkbox::Read(Stream& stream) {
    Pane::Read(stream);
    captionList_ = record::Id(stream);
    captionIndex_ = record::ListIndex(stream);
    textStyle_ = record::TextStyle(stream);
    fontSlot_ = record::FontSlot(stream);
    textColour_ = record::Byte(stream, 255);
    checkedTextColour_ = record::Byte(stream, 255);
    alignment_ = record::Alignment(stream);
    pictureId_ = record::Id(stream);
    soundId_ = record::Id(stream);
    return stream;
}

Stream& Checkbox::Write(Stream& stream) const {
    Pane::Write(stream);
    stream.WriteInt(captionList_).WriteInt(captionIndex_).WriteUChar(textStyle_).WriteUChar(fontSlot_);
    stream.WriteUChar(textColour_).WriteUChar(checkedTextColour_).WriteUChar(alignment_);
    stream.WriteInt(pictureId_).WriteInt(soundId_);
    return stream;
}

// Sets both states together, so that the next drawing agrees with IsChecked.
void Checkbox::SetChecked(bool checked) {
    checked_ = checked;
    shownChecked_ = checked;
}

void Checkbox::Draw() {
    DrawPort* port = GetPort();
    const Rect frame = GetFrameRect();
    DrawSuperBackground(port, frame);
    // A disabled box is drawn unchecked, caption colour included, but checked_ is untouched and
    // the mark returns once the box is enabled.
    const bool showChecked = shownChecked_ && GetEnabledState() != kPaneOff;
    const int32_t picture = showChecked ? pictureId_ + controls::kPressedPicture : pictureId_;
    int32_t boxWidth = 0;
    int32_t boxHeight = 0;
    // A missing box is reported and the caption keeps its place at the frame's left.
    if (controls::PictureSize(picture, boxWidth, boxHeight, "Checkbox", __LINE__)) {
        controls::DrawPicture(*port, picture, frame.left, frame.top, "Checkbox", __LINE__);
    }
    if (captionList_ == 0) return;
    Gxfont* font = controls::Font(fontSlot_, "Checkbox", __LINE__);
    if (font == nullptr) return;
    port->SetFont(font);
    port->SetTextAttributes(textStyle_, showChecked ? checkedTextColour_ : textColour_, 0);
    // Centres the line of text on the frame's middle: with the centre at 20, a font height of 12
    // and a descent of 3, the baseline is 20 + 6 - 3 + 1 = 24.
    const int32_t baseline = frame.GetCenterY() + font->GetHeight() / 2 - font->GetDescent() + 1;
    // The caption starts one pixel past the box. A box 16 wide in a frame from 10 to 110 puts it
    // at 27, which leaves a left-aligned text 83 before it is shortened.
    ColumnText::DrawListLine(*port, frame.left + boxWidth + 1, baseline, captionList_, captionIndex_, alignment_,
                             frame.left + boxWidth + 1, frame.right);
}

bool Checkbox::MouseWithin(MouseEvent&) {
    int32_t id = GetId();
    Broadcast(controls::kPointerOver, &id);
    return true;
}

void Checkbox::MouseLeft() { Broadcast(controls::kPointerLeft, nullptr); }

// Both buttons act on a checkbox.
void Checkbox::MouseDown(MouseEvent& event, int32_t) {
    // A press outside also clears the flag, so the track and release that follow it are ignored.
    tracking_ = PointInside(event.global);
    if (!tracking_) return;
    controls::PlaySound(soundId_);
    checked_ = !checked_;
    shownChecked_ = checked_;
    Refresh();
}

void Checkbox::MouseTrack(MouseEvent& event, int32_t) {
    if (!event.IsStillDown() || !tracking_) return;
    // checked_ was flipped at the press, so its opposite is the old state. An unchecked box shows
    // its mark while the pointer is inside and loses it while the pointer is outside.
    const bool shown = PointInside(event.global) ? checked_ : !checked_;
    if (shown == shownChecked_) return;
    shownChecked_ = shown;
    Refresh();
}

void Checkbox::MouseUp(MouseEvent& event, int32_t) {
    if (!tracking_) return;
    tracking_ = false;
    const bool inside = PointInside(event.global);
    // Released outside: the press is undone.
    if (!inside) checked_ = !checked_;
    // Brings the drawn state back in line with the settled one, whichever way the release went.
    shownChecked_ = checked_;
    Refresh();
    if (!inside) return;
    controls::PlaySound(soundId_, controls::kReleaseSound);
    // Last, with a copy of the state: the listener may close the screen and this box with it.
    uint8_t checked = checked_ ? 1 : 0;
    BroadcastId(GetId(), &checked);
}
