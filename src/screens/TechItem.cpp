// Technology rows.
#include "screens/TechItem.h"

#include "empire/player.h"
#include "rules/Tech.h"
#include "game/Game.h"
#include "screens/RowLookups.h"
#include "draw/Gxfont.h"

// Draws a list row from a technology number, which is looked up again on each draw, so a row whose
// technology can't be found stays blank. The name follows the prefix, and a number cell joins it
// when a column is set.
TechItem::TechItem(int32_t key, int32_t tech) : TechItem(key, tech, kListWidth, kTextHeight, 1) {}

TechItem::TechItem(int32_t key, int32_t tech, int32_t width, int32_t height, int fontSlot)
    : TextRow(width, height, fontSlot, kListText), tech_(tech) {
    SetKey(key);
}

bool TechItem::IsPresent() const { return rows::FindTech(tech_) != nullptr; }

void TechItem::Draw(DrawPort& port, const Rect& /*rect*/) {
    if (!IsVisible() || !IsPresent()) return;
    Gxfont* font = Prepare(port);
    if (font == nullptr) return;
    StringC text = prefix_;
    text.AppendString(rows::TechName(tech_));
    const int32_t y = BottomBaseline(*font);
    std::vector<ColumnText::Cell> cells{{IndentedLeft(), text}};
    if (numberColumn_ > 0) {
        const Tech& tech = *rows::FindTech(tech_);
        const player* local = GetLocalPlayer();
        // Without a local player the technology's own size is used. The cell shows size times
        // count: size 5 with count 3 gives 15.
        const int32_t size = local ? local->GetTechSize(tech) : tech.GetSize();
        cells.push_back({GetRect().left + numberColumn_, rows::Number(size * count_, 0), 2});
    }
    Columns(port, y, cells);
}
