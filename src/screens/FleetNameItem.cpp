// Fleet name rows.
#include "screens/FleetNameItem.h"

#include "screens/RowLookups.h"
#include "universe/Fleet.h"
#include "foundation/StringListId.h"
#include "screens/ScreenTexts.h"
#include "empire/player.h"

namespace {
const StringListId& kJoiningWords = player::kJoiningWords;
// The word after a count: kShip for exactly 1, kShips for every other number, so 0 takes the
// plural.
constexpr int32_t kShips = 6;
constexpr int32_t kShip = 10;
const StringListId& kTransferTexts = screen_texts::kTransferTexts;
using screen_texts::kNewFleetEntry;
}  // namespace

FleetNameItem::FleetNameItem(int32_t fleetId, int32_t countRight)
    : TextRow(kListWidth, kTextHeight, 1, kListText), fleetId_(fleetId), countRight_(countRight) {
    // A higher key sorts the new fleet below the fleets there are; odd, it can be chosen.
    if (fleetId_ == kNewFleet) SetKey(3);
}

// The new-fleet row has no fleet to look up and must still count as present; any other row is
// present as long as its id finds a fleet.
bool FleetNameItem::IsPresent() const { return fleetId_ == kNewFleet || rows::FindFleet(fleetId_) != nullptr; }

void FleetNameItem::Draw(DrawPort& port, const Rect& /*rect*/) {
    // This must come before the lookup, which finds no fleet for kNewFleet and would leave the row
    // blank.
    if (fleetId_ == kNewFleet) {
        if (IsVisible() && Prepare(port) != nullptr) Text(port, GetRect().left + 1, TopBaseline(), rows::ListText(kTransferTexts, kNewFleetEntry));
        return;
    }
    const Fleet* fleet = rows::FindFleet(fleetId_);
    // The fleet is looked up by id at each draw, so a row whose fleet is gone draws nothing.
    if (!IsVisible() || fleet == nullptr || Prepare(port) == nullptr) return;
    Columns(port, TopBaseline(),
            {{GetRect().left + 1, fleet->GetName()}, {GetRect().left + countRight_, ShipCount(fleet->CountShips()), 2}});
}

StringC FleetNameItem::ShipCount(int32_t ships) {
    StringC count = rows::Number(ships, 0);
    count.AppendString(rows::ListText(kJoiningWords, ships == 1 ? kShip : kShips));
    return count;
}
