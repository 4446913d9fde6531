// Static wrapped text.
#include "ui/Stxtpane.h"

#include "foundation/Stream.h"
#include "draw/DrawPort.h"
#include "ui/ControlSupport.h"
#include "ui/RecordFields.h"
#include "ui/ColumnText.h"

// Loads, saves and draws a block of static text. Read and Write keep the same order of attributes
// after the Pane record, one byte each when written. The text is in neither, so it stays empty
// until SetText gives it. Draw wraps it to the frame with those attributes.
Stream& Stxtpane::Read(Stream& stream) {
    Pane::Read(stream);
    textStyle_ = record::TextStyle(stream);
    alignment_ = record::Alignment(stream);
    fontSlot_ = record::FontSlot(stream);
    textColour_ = record::Byte(stream, 255);
    shadowColour_ = record::Byte(stream, 255);
    return stream;
}

Stream& Stxtpane::Write(Stream& stream) const {
    Pane::Write(stream);
    stream.WriteUChar(textStyle_).WriteUChar(alignment_).WriteUChar(fontSlot_).WriteUChar(textColour_);
    stream.WriteUChar(shadowColour_);
    return stream;
}

void Stxtpane::Draw() {
    DrawPort* port = GetPort();
    const Rect frame = GetFrameRect();
    DrawSuperBackground(port, frame);
    port->SetFont(controls::Font(fontSlot_, "Stxtpane", __LINE__));
    // Without a font the pane shows its background alone.
    if (port->GetFont() == nullptr) return;
    port->SetTextAttributes(textStyle_, textColour_, shadowColour_);
    ColumnText::DrawWrapped(*port, text_, alignment_, frame);
}
