// Title columns' stored form.
#include "ui/TitleColumn.h"

#include "foundation/FormatException.h"
#include "foundation/Stream.h"
#include "foundation/Strlist.h"
#include "ui/RecordFields.h"

// Loads and saves one column's fields in a fixed order, so a field added to or moved in one method
// needs the same change in the other. The rectangle is stored as an offset and a size and rebuilt
// here as edges, while the selection starts off on each load.
void TitleColumn::Read(Stream& stream) {
    stream.ReadShort(stringList);
    if (stringList < 0) throw FormatException();
    stringIndex = record::Byte(stream, Strlist::kMaxTextCount - 1);
    alignment = record::Alignment(stream);
    const int32_t left = record::Int(stream, 0, 640);
    const int32_t top = record::Int(stream, 0, 480);
    // The limit shrinks by the offset just read, so the right edge cannot pass 640: a left of 600
    // leaves at most 40.
    const int32_t width = record::Int(stream, 0, 640 - left);
    const int32_t height = record::Int(stream, 0, 480 - top);
    rect = Rect(left, top, left + width, top + height);
    clickable = record::Flag(stream);
    stream.ReadInt(sortCode);
    selected = false;
    fontSlot = record::FontSlot(stream);
    textStyle = record::TextStyle(stream);
    selectedColour = record::Byte(stream, 255);
    colour = record::Byte(stream, 255);
}

void TitleColumn::Write(Stream& stream) const {
    stream.WriteShort(stringList).WriteUChar(stringIndex).WriteUChar(alignment);
    stream.WriteInt(rect.left).WriteInt(rect.top).WriteInt(rect.GetWidth()).WriteInt(rect.GetHeight());
    stream.WriteUChar(clickable).WriteInt(sortCode).WriteUChar(fontSlot).WriteUChar(textStyle);
    stream.WriteUChar(selectedColour).WriteUChar(colour);
}
