// Fleet rows.
#include "screens/FleetItem.h"

#include "empire/player.h"
#include "screens/RowLookups.h"
#include "draw/Gxfont.h"
#include "ui/ControlSupport.h"
#include "universe/Fleet.h"
#include "universe/Ship.h"
#include "foundation/StringListId.h"
#include "screens/ScreenTexts.h"

namespace {

// Normal and selected colours by relation class (none, war, peace, alliance or own).
constexpr uint8_t kNormal[] = {ListItem::kListText, 40, 18, 26};
// "--": a value not shown.
const StringListId& kNoValueList = screen_texts::kPlaceholders;
constexpr int32_t kNoValue = 4;

}  // namespace

FleetItem::FleetItem(int32_t fleetId, int32_t height) : TextRow(379, height, 2, kListText), fleetId_(fleetId) {
    SetAnimated(true);
}

bool FleetItem::IsPresent() const { return rows::FindFleet(fleetId_) != nullptr; }

int32_t FleetItem::StatePicture() const {
    const Fleet* fleet = rows::FindFleet(fleetId_);
    if (fleet == nullptr) return 0;
    if (fleet->InCombat()) return kBattleAnimation + frame_ % 25;
    if (fleet->GetAutoEngage() != 0) return kEngageAnimation + frame_ % 30;
    if (fleet->HasOrders()) return kOrdersAnimation + frame_ % 15;
    return 0;
}

void FleetItem::Draw(DrawPort& port, const Rect& /*rect*/) {
    const Fleet* fleet = rows::FindFleet(fleetId_);
    if (!IsVisible() || fleet == nullptr) return;
    // The whole row, as its periodic redraw shows it: background and state animation first.
    DrawBackground(port);
    const int32_t relation = rows::RelationClass(rows::RelationTo(dynamic_cast<const player*>(fleet->GetOwner())));
    SetDefaultColour(kNormal[relation]);
    Gxfont* font = Prepare(port);
    if (font == nullptr) return;
    const Rect& row = GetRect();
    const int32_t y = row.top + row.GetHeight() / 2 + 1 + font->GetHeight() / 2 - font->GetDescent();
    // A fleet without ships has no hull or speed of its own (see UObjectPane).
    const bool manned = fleet->CountShips() > 0;
    const StringC none = rows::ListText(kNoValueList, kNoValue);
    Columns(port, y,
            {{row.left + 28, fleet->GetName()},
             {row.left + 198, manned ? rows::Percent(fleet->GetAverageHullPercent()) : none, 2},
             {row.left + 241, manned ? rows::Number(fleet->GetSpeed(), 2) : none, 2},
             {row.left + 284, rows::Number(fleet->CountShips(), 0), 2},
             {row.left + 327, rows::Number(Upkeep(*fleet), 1), 2},
             {row.left + 370, rows::Number(Power(*fleet), 0), 2}});
}

double FleetItem::Upkeep(const Fleet& fleet) {
    // The economy charges a tenth of each ship's price every period.
    double upkeep = 0.0;
    for (const Ship* ship = fleet.GetFirstShip(); ship != nullptr; ship = ship->GetNext()) upkeep += ship->GetCost() / 10.0;
    return upkeep;
}

int32_t FleetItem::Power(const Fleet& fleet) {
    // The best shot of every ship in each of its four arcs.
    int32_t power = 0;
    for (const Ship* ship = fleet.GetFirstShip(); ship != nullptr; ship = ship->GetNext()) {
        for (int32_t arc = 0; arc < 4; ++arc) power += ship->GetBestFirepower(arc);
    }
    return power;
}

void FleetItem::DrawBackground(DrawPort& port) const {
    const Rect& row = GetRect();
    controls::DrawPicture(port, kBackground, row.left, row.top, "FleetItem", __LINE__);
    const int32_t state = StatePicture();
    if (state != 0) controls::DrawPicture(port, state, row.left + 2, row.top, "FleetItem", __LINE__);
}

void FleetItem::DrawSelf(DrawPort& port) {
    if (rows::FindFleet(fleetId_) == nullptr) {
        controls::DrawPicture(port, kBackground, GetRect().left, GetRect().top, "FleetItem", __LINE__);
        return;
    }
    // One counter for the three animations, each wrapping at its own length; it moves on only
    // here, with the list's clock, so a repaint shows the same frame.
    const int32_t state = StatePicture();
    const int32_t length = state >= kEngageAnimation ? 30 : state >= kOrdersAnimation ? 15 : 25;
    frame_ = state == 0 ? 0 : (frame_ + 1) % length;
    Draw(port, GetRect());
}
