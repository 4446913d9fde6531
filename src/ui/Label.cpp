// Fixed captions.
#include "ui/Label.h"

#include "foundation/Stream.h"
#include "foundation/Strutil.h"
#include "draw/DrawPort.h"
#include "draw/DrawingUtilities.h"
#include "draw/Gxfont.h"
#include "draw/TextRecord.h"
#include "ui/ControlSupport.h"
#include "ui/RecordFields.h"
#include "ui/ColumnText.h"

namespace {
constexpr uint8_t kShadowColour = 0;
}  // namespace

Stream& Label::Read(Stream& stream) {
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

StringC Label::GetCaption() const {
    StringC text;
    if (stringList_ != 0) GetStringNamedByData(text, stringList_, stringIndex_);
    return text;
}

void Label::Draw() {
    DrawPort* port = GetPort();
    const Rect frame = GetFrameRect();
    DrawSuperBackground(port, frame);
    port->SetFont(controls::Font(kFontSlot, "Label", __LINE__));
    if (port->GetFont() == nullptr || stringList_ == 0) return;
    port->SetTextAttributes(textStyle_, colour_, kShadowColour);
    // The descenders and the shadow below them stay inside the frame, which may clip them.
    const int32_t below = port->GetFont()->GetDescent() + ((textStyle_ & TextRecord::kShadow) != 0 ? 1 : 0);
    ColumnText::DrawListLine(*port, frame.left, frame.bottom - below, stringList_, stringIndex_, 0, frame.left,
                             frame.right);
}
