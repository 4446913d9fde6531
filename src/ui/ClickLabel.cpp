// Clickable labels.
#include "ui/ClickLabel.h"

#include "foundation/Stream.h"
#include "draw/DrawPort.h"
#include "draw/DrawingUtilities.h"
#include "draw/Gxfont.h"
#include "ui/ControlEvents.h"
#include "ui/ControlSupport.h"
#include "ui/MouseEvent.h"
#include "ui/PaneHold.h"
#include "ui/RecordFields.h"
#include "ui/ColumnText.h"

// Draws one string list entry as a single line and turns a press and release on it into a
// broadcast. pressed_ links MouseDown to MouseUp; nothing is redrawn between them, and a change of
// look under the pointer is left to the listeners. Write must keep the field order used here.
Stream& ClickLabel::Read(Stream& stream) {
    Pane::Read(stream);
    stringList_ = record::Id(stream);
    stringIndex_ = record::ListIndex(stream);
    textStyle_ = record::TextStyle(stream);
    alignment_ = record::Alignment(stream);
    fontSlot_ = record::FontSlot(stream);
    colour_ = record::Byte(stream, 255);
    shadowColour_ = record::Byte(stream, 255);
    return stream;
}

Stream& ClickLabel::Write(Stream& stream) const {
    Pane::Write(stream);
    stream.WriteInt(stringList_).WriteInt(stringIndex_).WriteUChar(textStyle_).WriteUChar(alignment_);
    stream.WriteUChar(fontSlot_).WriteUChar(colour_).WriteUChar(shadowColour_);
    return stream;
}

void ClickLabel::Draw() {
    DrawPort* port = GetPort();
    const Rect frame = GetFrameRect();
    DrawSuperBackground(port, frame);
    Gxfont* font = controls::Font(fontSlot_, "ClickLabel", __LINE__);
    // Without a font or a list only the background is drawn.
    if (font == nullptr || stringList_ == 0) return;
    port->SetFont(font);
    port->SetTextAttributes(textStyle_, GetEnabledState() == kPaneOff ? kDisabledColour : colour_, shadowColour_);
    // The anchor must suit the alignment, since the text is fitted around it: a frame from 10 to
    // 110 gives 10, 60 or 110, and each leaves the full 100.
    const int32_t x = alignment_ == 0 ? frame.left : alignment_ == 1 ? frame.left + frame.GetWidth() / 2 : frame.right;
    // The baseline lies one descent above the bottom edge: a bottom of 40 and a descent of 3 give
    // 37.
    ColumnText::DrawListLine(*port, x, frame.bottom - font->GetDescent(), stringList_, stringIndex_, alignment_, frame.left,
                             frame.right);
}

bool ClickLabel::MouseWithin(MouseEvent&) {
    int32_t id = GetId();
    // The hold spans both broadcasts, because the second is still sent through this label after
    // the listeners of the first have run.
    PaneHold hold(*this);
    Broadcast(controls::kPointerOver, &id);
    Broadcast(controls::kHighlightOn, nullptr);
    return true;
}

void ClickLabel::MouseLeft() {
    PaneHold hold(*this);
    Broadcast(controls::kPointerLeft, nullptr);
    Broadcast(controls::kHighlightOff, nullptr);
}

void ClickLabel::MouseDown(MouseEvent&, int32_t) { pressed_ = true; }

void ClickLabel::MouseUp(MouseEvent& event, int32_t) {
    const bool clicked = pressed_ && PointInside(event.global);
    // Cleared before the broadcast, so the label's own state is not touched after its listeners
    // have run.
    pressed_ = false;
    // Released outside, the click is cancelled, as a button's is.
    if (clicked) Broadcast(controls::kTextChanged, nullptr);
}
