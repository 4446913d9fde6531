// Advisor candidate rows.
#include "screens/AdvisorItem.h"

#include "draw/DrawPort.h"
#include "empire/Personel.h"
#include "screens/RowLookups.h"
#include "universe/Sector.h"
#include "universe/Star.h"
#include "foundation/StringListId.h"
#include "game/Message.h"

namespace {

// Draws one candidate for an advisor's post: the place governed, then four skills in fixed
// columns. The row stores only ids and finds the officer again for each presence check and each
// drawing, so an officer who has left simply stops being drawn. The dialog sets the area and the
// better mark beforehand, and Draw uses them to colour one skill.
const StringListId& kMessageTexts = Message::kTextList;

constexpr uint8_t kBetterColour = 22;

// Skills shown left to right: production, research, espionage, ship building.
constexpr struct {
    int32_t skill;
    int32_t x;
} kColumns[] = {{2, 155}, {0, 211}, {1, 271}, {3, 330}};

}  // namespace

AdvisorItem::AdvisorItem(int32_t personelId, int32_t playerIndex)
    : TextRow(kListWidth, kTextHeight, 1, kListText), personelId_(personelId), playerIndex_(playerIndex) {}

bool AdvisorItem::IsPresent() const { return rows::FindPersonel(playerIndex_, personelId_) != nullptr; }

void AdvisorItem::Draw(DrawPort& port, const Rect& /*rect*/) {
    const Personel* member = rows::FindPersonel(playerIndex_, personelId_);
    // Prepare is tried last, so the port is not touched for a row that will not be drawn.
    if (!IsVisible() || member == nullptr || Prepare(port) == nullptr) return;
    const int32_t y = TopBaseline();
    StringC place;
    if (Sector* sector = member->GetSector()) place = sector->GetStar().GetName();
    place.AppendString(rows::ListText(kMessageTexts, 6));
    std::vector<ColumnText::Cell> cells{{GetRect().left + 1, place}};
    for (const auto& column : kColumns) {
        cells.push_back({GetRect().left + column.x, rows::Percent(member->GetSkill(column.skill) * 100.0), 2});
    }
    const std::vector<StringC> shown = ColumnText::FitRow(port, cells, GetTextRight());
    // Cell 0 is the place, so cell i belongs to kColumns[i - 1]. For area 0 the marked cell is i =
    // 2.
    for (size_t i = 0; i < cells.size(); ++i) {
        // The skill in the post's area shows, chosen or not, whether it betters the advisor's.
        const bool marked = better_ && i > 0 && kColumns[i - 1].skill == area_;
        port.SetTextAttributes(0, marked ? kBetterColour : TextColour(), 0);
        port.DrawString(cells[i].x, y, shown[i], cells[i].alignment);
    }
}
