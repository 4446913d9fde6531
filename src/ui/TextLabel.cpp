// Run-time text labels.
#include "ui/TextLabel.h"

#include "foundation/Stream.h"
#include "draw/DrawPort.h"
#include "draw/Gxfont.h"
#include "ui/Button.h"
#include "ui/ControlEvents.h"
#include "ui/ControlSupport.h"
#include "ui/RecordFields.h"
#include "ui/ColumnText.h"
#include "ui/Modifiers.h"
#include "ui/MouseEvent.h"

// Draws one line of text, reports the pointer's coming and going, and can pass clicks on to a
// button. MouseDown sets pressed_ when there is a button to click, and MouseUp acts on it. Read
// and Write carry the attributes in the same order; the text, its kept end and the button are set
// at run time.
Stream& TextLabel::Read(Stream& stream) {
    Pane::Read(stream);
    textStyle_ = record::TextStyle(stream);
    alignment_ = record::Alignment(stream);
    fontSlot_ = record::FontSlot(stream);
    colour_ = record::Byte(stream, 255);
    shadowColour_ = record::Byte(stream, 255);
    return stream;
}

Stream& TextLabel::Write(Stream& stream) const {
    Pane::Write(stream);
    stream.WriteUChar(textStyle_).WriteUChar(alignment_).WriteUChar(fontSlot_).WriteUChar(colour_);
    stream.WriteUChar(shadowColour_);
    return stream;
}

void TextLabel::Draw() {
    DrawPort* port = GetPort();
    const Rect frame = GetFrameRect();
    DrawSuperBackground(port, frame);
    Gxfont* font = controls::Font(fontSlot_, "TextLabel", __LINE__);
    if (font == nullptr) return;
    port->SetFont(font);
    port->SetTextAttributes(textStyle_, colour_, shadowColour_);
    // In a frame from 20 to 120, alignment 0 gives 20, alignment 1 gives 70 and others give 120.
    const int32_t x = alignment_ == 0 ? frame.left : alignment_ == 1 ? frame.left + frame.GetWidth() / 2 : frame.right;
    ColumnText::DrawLine(*port, x, frame.bottom - font->GetDescent(), text_, alignment_, frame.left, frame.right, keep_);
}

bool TextLabel::MouseWithin(MouseEvent&) {
    int32_t id = GetId();
    Broadcast(controls::kPointerOver, &id);
    return true;
}

void TextLabel::MouseLeft() { Broadcast(controls::kPointerLeft, nullptr); }

void TextLabel::MouseDown(MouseEvent& event, int32_t) {
    // A press with the right button, or on a label without a button, leads to no click.
    pressed_ = button_ != nullptr && (event.modifiers & kModRightButton) == 0;
}

void TextLabel::MouseUp(MouseEvent& event, int32_t) {
    const bool clicked = pressed_ && PointInside(event.global);
    // Cleared before the click, since no member may be touched once Click has run.
    pressed_ = false;
    // Last: the button's listener may close the screen and this label with it.
    if (clicked) button_->Click();
}
