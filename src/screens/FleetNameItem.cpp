// Fleet name rows.
#include "screens/FleetNameItem.h"

#include "screens/RowLookups.h"
#include "universe/Fleet.h"

namespace {
constexpr int32_t kJoiningWords = 108;
constexpr int32_t kShips = 6;
}  // namespace

FleetNameItem::FleetNameItem(int32_t fleetId) : TextRow(kListWidth, kTextHeight, 1, 9, 255), fleetId_(fleetId) {}

bool FleetNameItem::IsPresent() const { return rows::FindFleet(fleetId_) != nullptr; }

void FleetNameItem::Draw(DrawPort& port, const Rect& /*rect*/) {
    const Fleet* fleet = rows::FindFleet(fleetId_);
    if (!IsVisible() || fleet == nullptr || Prepare(port) == nullptr) return;
    Text(port, GetRect().left + 1, TopBaseline(), fleet->GetName());
    StringC count = rows::Number(fleet->CountShips(), 0);
    count.AppendString(rows::ListText(kJoiningWords, kShips));
    Text(port, GetRect().left + 125, TopBaseline(), count, 2);
}
