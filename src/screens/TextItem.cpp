// Plain text rows.
#include "screens/TextItem.h"

#include "draw/Gxfont.h"

// Draws one stored string as a list row, indented when the row is; a hidden row or missing font
// draws nothing.
TextItem::TextItem(int32_t key, const StringC& text) : TextRow(kListWidth, kTextHeight, 1, kListText), text_(text) {
    SetKey(key);
}

void TextItem::Draw(DrawPort& port, const Rect& /*rect*/) {
    if (!IsVisible()) return;
    if (Gxfont* font = Prepare(port)) Text(port, IndentedLeft(), BottomBaseline(*font), text_);
}
