// Advisor candidate rows.
#include "screens/AdvisorItem.h"

#include "empire/Personel.h"
#include "screens/RowLookups.h"
#include "universe/Sector.h"
#include "universe/Star.h"

namespace {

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
    if (!IsVisible() || member == nullptr || Prepare(port) == nullptr) return;
    const int32_t y = TopBaseline();
    StringC place;
    if (Sector* sector = member->GetSector()) place = sector->GetStar().GetName();
    place.AppendString(rows::ListText(107, 6));
    std::vector<ColumnText::Cell> cells{{GetRect().left + 1, place}};
    for (const auto& column : kColumns) {
        cells.push_back({GetRect().left + column.x, rows::Percent(member->GetSkill(column.skill) * 100.0), 2});
    }
    Columns(port, y, cells);
}
