// Drawing helpers of the panes: pictures and strings straight from the resource files by id,
// aligned to a point, and bevelled boxes.
#pragma once

#include <cstdint>

#include "foundation/Rect.h"

class DrawPort;
class StringListId;

// Picture alignment code: bits 0-1 vertical (1 centre, 3 bottom, else top), bits 2-3 horizontal
// (4 centre, 12 right, else left). The point given is the anchor; it becomes the top-left of a
// picture of this size. Halves are integer halves; codes above 15 change nothing.
void AlignPoint(int code, int32_t width, int32_t height, int32_t& x, int32_t& y);

// The picture of that file kind and id aligned at (x, y); a missing one is reported and nothing
// is drawn.
void DrawPictureAligned(DrawPort& port, int fileKind, int32_t id, int32_t x, int32_t y, int code);
// The same with the picture's top-left at (x, y).
void DrawPictureById(DrawPort& port, int fileKind, int32_t id, int32_t x, int32_t y);

// Entry index of a string list, its baseline at (x, y). An index outside the list is reported and
// nothing is drawn; a missing list throws ResourceNotFoundException.
void DrawListString(DrawPort& port, int32_t x, int32_t y, const StringListId& list, int index, uint8_t alignment);

// A 3D frame in light and dark around rect, its inside filled. The port keeps the fill colour as
// its pen colour and the dark one as its shadow colour.
void DrawBevelBox(DrawPort& port, const Rect& rect, uint8_t fill, uint8_t light, uint8_t dark);
