// Checked layout fields.
#include "ui/RecordFields.h"

#include <cstdint>

#include "foundation/FormatException.h"
#include "foundation/Point.h"
#include "foundation/Stream.h"
#include "foundation/Strlist.h"

namespace record {

// Reads each field first and compares it with its limits afterwards, so a refused field has
// already left the stream when FormatException is thrown.
uint8_t Flag(Stream& stream) { return Byte(stream, 1); }

uint8_t Byte(Stream& stream, uint8_t highest) {
    uint8_t value = 0;
    stream.ReadUChar(value);
    if (value > highest) throw FormatException();
    return value;
}

int32_t Int(Stream& stream, int32_t lowest, int32_t highest) {
    int32_t value = 0;
    stream.ReadInt(value);
    // Both limits are allowed: an Offset coordinate of 640 passes and 641 throws.
    if (value < lowest || value > highest) throw FormatException();
    return value;
}

uint8_t FontSlot(Stream& stream) { return Byte(stream, kMaxFontSlot); }
uint8_t TextStyle(Stream& stream) { return Byte(stream, kMaxTextStyle); }
uint8_t Alignment(Stream& stream) { return Byte(stream, kMaxAlignment); }
int32_t Id(Stream& stream) { return Int(stream, 0, INT32_MAX); }
int32_t ListIndex(Stream& stream) { return Int(stream, 0, Strlist::kMaxTextCount - 1); }

Point Offset(Stream& stream) {
    // Separate statements fix the order, x then y; as constructor arguments the two reads could
    // run in either order.
    const int32_t x = Int(stream, -kMaxOffset, kMaxOffset);
    const int32_t y = Int(stream, -kMaxOffset, kMaxOffset);
    return Point(x, y);
}

}  // namespace record
