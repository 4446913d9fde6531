// The map canvas over a drawing port.
#include "screens/PortCanvas.h"

#include "foundation/Rect.h"
#include "foundation/StringC.h"
#include "draw/DrawPort.h"
#include "draw/DrawingUtilities.h"
#include "draw/Gxfont.h"
#include "ui/ControlSupport.h"

namespace {
// Text style bit 2: a drop shadow in the shadow colour.
constexpr uint8_t kShadow = 4;
constexpr uint8_t kShadowColour = 0;
}  // namespace

void PortCanvas::Picture(int fileKind, int32_t id, int32_t x, int32_t y, int alignment) {
    DrawPictureAligned(port_, fileKind, id, x, y, alignment);
}

void PortCanvas::Line(uint8_t colour, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    port_.SetPenColor(colour);
    port_.DrawLine(x1, y1, x2, y2);
}

void PortCanvas::Text(int fontSlot, uint8_t style, uint8_t colour, int32_t x, int32_t y, const std::string& text,
                      uint8_t alignment) {
    Gxfont* font = controls::Font(fontSlot, "PortCanvas", __LINE__);
    if (font == nullptr) return;
    port_.SetFont(font);
    port_.SetTextAttributes(static_cast<uint8_t>(style | kShadow), colour, kShadowColour);
    port_.DrawString(x, y, StringC(text.c_str()), alignment);
}

int32_t PortCanvas::TextWidth(int fontSlot, const std::string& text) {
    Gxfont* font = controls::Font(fontSlot, "PortCanvas", __LINE__);
    if (font == nullptr) return 0;
    port_.SetFont(font);
    return port_.GetCharsWidth(text);
}

void PortCanvas::FrameBox(uint8_t colour, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    port_.SetPenColor(colour);
    port_.FrameRect(Rect(left, top, right, bottom));
}

void PortCanvas::FillBox(uint8_t colour, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    port_.SetPenColor(colour);
    port_.FillRect(Rect(left, top, right, bottom));
}
