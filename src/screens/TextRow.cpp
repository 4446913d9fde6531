// Text rows.
#include "screens/TextRow.h"

#include "shell/DrawPort.h"
#include "shell/Gxfont.h"
#include "ui/ControlSupport.h"

TextRow::TextRow(int32_t width, int32_t height, int fontSlot, uint8_t normal, uint8_t selected)
    : fontSlot_(fontSlot), normal_(normal), selected_(selected) {
    SetRect(Rect(0, 0, width, height));
}

uint8_t TextRow::TextColour() const {
    if (HasOwnColours()) return static_cast<uint8_t>(IsSelected() ? GetSelectedColour() : GetNormalColour());
    return IsSelected() ? selected_ : normal_;
}

Gxfont* TextRow::Prepare(DrawPort& port) const {
    Gxfont* font = controls::Font(fontSlot_, "TextRow", __LINE__);
    if (font == nullptr) return nullptr;
    port.SetFont(font);
    port.SetTextAttributes(0, TextColour(), 0);
    return font;
}

int32_t TextRow::BottomBaseline(const Gxfont& font) const { return GetRect().bottom - font.GetDescent(); }

void TextRow::Text(DrawPort& port, int32_t x, int32_t y, const StringC& text, uint8_t alignment) {
    port.DrawString(x, y, text, alignment);
}
