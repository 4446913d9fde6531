// Text rows.
#include "screens/TextRow.h"

#include "draw/DrawPort.h"
#include "draw/Gxfont.h"
#include "ui/ControlSupport.h"

// Gives the text rows their shared drawing steps: a row calls Prepare to set the port's font and
// colour, stops on null, then places its strings with Text on a baseline taken from its own
// rectangle.
TextRow::TextRow(int32_t width, int32_t height, int fontSlot, uint8_t normal)
    : fontSlot_(fontSlot), normal_(normal) {
    SetRect(Rect(0, 0, width, height));
}

uint8_t TextRow::TextColour() const {
    if (IsSelected()) return kSelectedText;
    return HasOwnColours() ? static_cast<uint8_t>(GetNormalColour()) : normal_;
}

Gxfont* TextRow::Prepare(DrawPort& port) const {
    Gxfont* font = controls::Font(fontSlot_, "TextRow", __LINE__);
    if (font == nullptr) return nullptr;
    port.SetFont(font);
    port.SetTextAttributes(0, TextColour(), 0);
    return font;
}

// With the bottom at 14 and a descent of 3, the text sits at y = 11.
int32_t TextRow::BottomBaseline(const Gxfont& font) const { return GetRect().bottom - font.GetDescent(); }

void TextRow::Text(DrawPort& port, int32_t x, int32_t y, const StringC& text, uint8_t alignment, int32_t width) const {
    const int32_t room = width > 0 ? width : ColumnText::RoomAt(x, alignment, GetRect().left, GetTextRight());
    port.DrawString(x, y, ColumnText::Fitted(port, text, room), alignment);
}
