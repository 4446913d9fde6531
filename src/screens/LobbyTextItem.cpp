// Lobby text rows.
#include "screens/LobbyTextItem.h"

#include "draw/Gxfont.h"

// Draws one text at the row's left edge, and nothing while hidden or without a font.
LobbyTextItem::LobbyTextItem() : TextRow(kListWidth, kTextHeight, 1, 202) {}

void LobbyTextItem::Draw(DrawPort& port, const Rect& /*rect*/) {
    if (!IsVisible()) return;
    if (Gxfont* font = Prepare(port)) Text(port, GetRect().left, BottomBaseline(*font), text_);
}
