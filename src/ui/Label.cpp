// Fixed captions.
#include "ui/Label.h"

#include "foundation/Stream.h"
#include "foundation/Strutil.h"
#include "draw/DrawPort.h"
#include "draw/DrawingUtilities.h"
#include "ui/ControlSupport.h"
#include "ui/RecordFields.h"
#include "ui/ColumnText.h"

namespace {
// The text's baseline lies this far above the frame's bottom: a bottom of 100 puts it at 98.
constexpr int32_t kBaselineAboveBottom = 2;
constexpr uint8_t kShadowColour = 0;
}  // namespace

Stream& Label::Read(Stream& stream) {
    // The base's fields come first in the record, and Write puts them out in the same order.
    Pane::Read(stream);
    stringList_ = record::Id(stream);
    stringIndex_ = record::ListIndex(stream);
    textStyle_ = record::TextStyle(stream);
    colour_ = record::Byte(stream, 255);
    return stream;
}

Stream& Label::Write(Stream& stream) const {
    Pane::Write(stream);
    stream.WriteInt(stringList_).WriteInt(stringIndex_).WriteUChar(textStyle_).WriteUChar(colour_);
    return stream;
}

// List 0 stands for no caption: the text stays empty and the string data is not asked.
StringC Label::GetCaption() const {
    StringC text;
    if (stringList_ != 0) GetStringNamedByData(text, stringList_, stringIndex_);
    return text;
}

void Label::Draw() {
    DrawPort* port = GetPort();
    const Rect frame = GetFrameRect();
    // Comes before the test below, so a label without a font or a list still has its background
    // drawn.
    DrawSuperBackground(port, frame);
    port->SetFont(controls::Font(kFontSlot, "Label", __LINE__));
    if (port->GetFont() == nullptr || stringList_ == 0) return;
    port->SetTextAttributes(textStyle_, colour_, kShadowColour);
    ColumnText::DrawListLine(*port, frame.left, frame.bottom - kBaselineAboveBottom, stringList_, stringIndex_, 0, frame.left,
                             frame.right);
}
