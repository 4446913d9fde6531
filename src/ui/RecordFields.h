// Checked readers of the fields that controls add to their layout records. A layout is data from
// outside the program: every field is checked against what the control can use, and a field out
// of range throws FormatException, so a bad layout refuses to load instead of drawing garbage.
#pragma once

#include <cstdint>

class Point;
class Stream;

namespace record {

// The look's font slots, text styles (face bits 0-1, shadow bit 2) and alignments.
constexpr uint8_t kMaxFontSlot = 4;
constexpr uint8_t kMaxTextStyle = 7;
constexpr uint8_t kMaxAlignment = 2;
// Offsets of text and pictures inside a control stay within a screen's reach.
constexpr int32_t kMaxOffset = 640;

uint8_t Flag(Stream& stream);
uint8_t Byte(Stream& stream, uint8_t highest);
int32_t Int(Stream& stream, int32_t lowest, int32_t highest);
uint8_t FontSlot(Stream& stream);
uint8_t TextStyle(Stream& stream);
uint8_t Alignment(Stream& stream);
// Picture, sound, string-list and pane ids: 0 (none) or positive.
int32_t Id(Stream& stream);
// The entry of a string list.
int32_t ListIndex(Stream& stream);
Point Offset(Stream& stream);

}  // namespace record
