// Push buttons: drawing by state, pressing, tracking and the click.
#include "ui/Button.h"

#include "foundation/Stream.h"
#include "draw/DrawPort.h"
#include "draw/DrawingUtilities.h"
#include "ui/ControlEvents.h"
#include "ui/ControlSupport.h"
#include "ui/Modifiers.h"
#include "ui/MouseEvent.h"
#include "ui/RecordFields.h"
#include "ui/ColumnText.h"

namespace {
// The bevel box of a button without a face picture.
constexpr uint8_t kBoxFill = 5;
constexpr uint8_t kBoxLight = 7;
constexpr uint8_t kBoxDark = 2;
// Takes the place of kBoxDark while the button is pressed; the fill and the light edge stay the
// same.
constexpr uint8_t kBoxPressedDark = 25;
}  // namespace

// The fields come in the same order as Write puts them out, so a field added or moved here needs
// the same change there. pressed_ and tracking_ are not part of the record, and reading leaves
// them as they are.
Stream& Button::Read(Stream& stream) {
    Pane::Read(stream);
    kind_ = record::Flag(stream);
    pictureId_ = record::Id(stream);
    captionList_ = record::Id(stream);
    captionIndex_ = record::ListIndex(stream);
    textColour_ = record::Byte(stream, 255);
    pressedTextColour_ = record::Byte(stream, 255);
    disabledTextColour_ = record::Byte(stream, 255);
    shadowColour_ = record::Byte(stream, 255);
    alignment_ = record::Alignment(stream);
    textStyle_ = record::TextStyle(stream);
    fontSlot_ = record::FontSlot(stream);
    textOffset_ = record::Offset(stream);
    pressedShift_ = record::Offset(stream);
    soundId_ = record::Id(stream);
    return stream;
}

Stream& Button::Write(Stream& stream) const {
    Pane::Write(stream);
    stream.WriteUChar(kind_).WriteInt(pictureId_).WriteInt(captionList_).WriteInt(captionIndex_);
    stream.WriteUChar(textColour_).WriteUChar(pressedTextColour_).WriteUChar(disabledTextColour_);
    stream.WriteUChar(shadowColour_).WriteUChar(alignment_).WriteUChar(textStyle_).WriteUChar(fontSlot_);
    WritePoint(stream, textOffset_);
    WritePoint(stream, pressedShift_);
    stream.WriteInt(soundId_);
    return stream;
}

// Changes the look without a sound or a broadcast and leaves tracking_ alone. A button set pressed
// here ignores MouseDown until it is set back, which is also how a latched button is released.
void Button::SetPressed(bool pressed) {
    pressed_ = pressed;
    Refresh();
}

// Returns 0 for a button without a picture, which makes Draw use the bevelled box. Being disabled
// outranks being pressed.
int32_t Button::FacePicture() const {
    if (pictureId_ == 0) return 0;
    // The disabled picture is optional: when it can't be found, the next test falls back to the
    // plain face. The pressed picture is not looked up here, so if it is missing Draw finds out
    // and draws the box.
    if (GetEnabledState() == kPaneOff && controls::FindPicture(pictureId_ + controls::kDisabledPicture) != nullptr) {
        return pictureId_ + controls::kDisabledPicture;
    }
    if (GetEnabledState() == kPaneOff) return pictureId_;
    return pressed_ ? pictureId_ + controls::kPressedPicture : pictureId_;
}

void Button::Place(const Rect& frame) {
    const Rect old = GetFrameRect();
    // The caption offset counts from the frame's origin, so it moves by half of the change in
    // size: from 100 to 120 wide adds 10 to x. The old frame must be read before SetFrame replaces
    // it.
    textOffset_.x += (frame.GetWidth() - old.GetWidth()) / 2;
    textOffset_.y += (frame.GetHeight() - old.GetHeight()) / 2;
    SetFrame(frame);
}

void Button::Draw() {
    DrawPort* port = GetPort();
    const Rect frame = GetFrameRect();
    const int32_t face = FacePicture();
    bool drawn = false;
    if (face != 0) {
        DrawSuperBackground(port, frame);
        drawn = controls::DrawPicture(*port, face, frame.left, frame.top, "Button", __LINE__);
    }
    // Without a picture, or when the picture is missing, a bevelled box stands in for the face.
    if (!drawn) DrawBevelBox(*port, frame, kBoxFill, kBoxLight, pressed_ ? kBoxPressedDark : kBoxDark);
    // The caption goes on after the face, which would otherwise cover it. List 0 means no caption.
    if (captionList_ != 0) DrawCaption();
}

void Button::DrawCaption() {
    DrawPort* port = GetPort();
    Point at = GetFrameOrigin();
    at.Offset(textOffset_);
    uint8_t colour = textColour_;
    if (pressed_) {
        colour = pressedTextColour_;
        at.Offset(pressedShift_);
    }
    // Tested after pressed_, so the disabled colour wins, while a pressed button keeps its shifted
    // caption.
    if (GetEnabledState() == kPaneOff) colour = disabledTextColour_;
    port->SetFont(controls::Font(fontSlot_, "Button", __LINE__));
    if (port->GetFont() == nullptr) return;
    port->SetTextAttributes(textStyle_, colour, shadowColour_);
    const Rect frame = GetFrameRect();
    // The frame's sides limit the caption, measured from the shifted point. Centred at 60 in a
    // frame from 10 to 110 it has 100 to fill; shifted to 61 it has 2 * 49 = 98.
    ColumnText::DrawListLine(*port, at.x, at.y, captionList_, captionIndex_, alignment_, frame.left, frame.right);
}

bool Button::MouseWithin(MouseEvent&) {
    int32_t id = GetId();
    // The listener gets the address of a local, which is good only until this method returns.
    Broadcast(controls::kPointerOver, &id);
    return true;
}

void Button::MouseLeft() { Broadcast(controls::kPointerLeft, nullptr); }

void Button::MouseDown(MouseEvent& event, int32_t) {
    if ((event.modifiers & kModRightButton) != 0) return;
    // A button already shown pressed (latched, or marked by its screen) takes no press.
    if (pressed_) return;
    // Set even when the point is not inside, so that a later MouseTrack can still show the button
    // pressed. MouseTrack and MouseUp do nothing without it.
    tracking_ = true;
    controls::PlaySound(soundId_);
    const bool inside = PointInside(event.global);
    if (inside != pressed_) {
        pressed_ = inside;
        Refresh();
    }
}

void Button::MouseTrack(MouseEvent& event, int32_t) {
    if (!event.IsStillDown() || !tracking_ || (event.modifiers & kModRightButton) != 0) return;
    const bool inside = PointInside(event.global);
    // Redraws only when the pointer crosses the edge, not at each move.
    if (inside == pressed_) return;
    pressed_ = inside;
    Refresh();
}

void Button::MouseUp(MouseEvent& event, int32_t) {
    if (!tracking_ || (event.modifiers & kModRightButton) != 0) return;
    const bool inside = PointInside(event.global);
    // A latching button released inside stays down; in the other cases it comes up.
    pressed_ = kind_ == kLatching && inside;
    tracking_ = false;
    Refresh();
    if (!inside) return;
    controls::PlaySound(soundId_, controls::kReleaseSound);
    // Last: the listener may close the screen and this button with it.
    BroadcastId(GetId(), nullptr);
}

// Leaves pressed_ alone, so a latching button does not latch this way.
void Button::Click() {
    if (!IsVisible() || !IsEnabled()) return;
    controls::PlaySound(soundId_, controls::kReleaseSound);
    // Last: the listener may close the screen and this button with it.
    BroadcastId(GetId(), nullptr);
}
