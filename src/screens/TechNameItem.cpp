// Technology name rows.
#include "screens/TechNameItem.h"

#include "screens/RowLookups.h"
#include "draw/Gxfont.h"

// Draws a technology's name ten pixels in from the row's left edge, or nothing when the number
// finds no technology. The number is kept in 8 bits, so only 0 to 255 survive the cast.
TechNameItem::TechNameItem(int32_t tech) : TextRow(kListWidth, kTextHeight, 1, kListText), tech_(static_cast<uint8_t>(tech)) {}

bool TechNameItem::IsPresent() const { return rows::FindTech(tech_) != nullptr; }

void TechNameItem::Draw(DrawPort& port, const Rect& /*rect*/) {
    if (!IsVisible() || !IsPresent()) return;
    if (Gxfont* font = Prepare(port)) Text(port, GetRect().left + 10, BottomBaseline(*font), rows::TechName(tech_));
}
