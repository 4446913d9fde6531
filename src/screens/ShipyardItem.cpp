// Shipyard rows.
#include "screens/ShipyardItem.h"

#include <algorithm>

#include "empire/Installation.h"
#include "empire/Pcontrol.h"
#include "empire/Personel.h"
#include "rules/T_Installation.h"
#include "empire/player.h"
#include "screens/PlanetNameFit.h"
#include "screens/RowLookups.h"
#include "draw/Gxfont.h"
#include "ui/ControlSupport.h"
#include "universe/Planet.h"
#include "universe/Ship.h"

namespace {
// Shows one shipyard as a line of text read from the live colony at each draw. A row holds its
// planet's id instead of a pointer, and FindColony repeats the lookup for each question, so a row
// whose colony or yard is gone reports itself absent and prints no text. DrawSelf lays a
// background picture under the same columns.
constexpr int32_t kShipBuilding = 3;
constexpr int32_t kProduction = 3;
}  // namespace

ShipyardItem::ShipyardItem(int32_t planetId) : TextRow(373, 18, 2, kListText), planetId_(planetId) {}

Pcontrol* ShipyardItem::FindColony() const {
    const Planet* planet = rows::FindPlanet(planetId_);
    Pcontrol* colony = planet != nullptr ? rows::ColonyOf(*planet) : nullptr;
    // A result that is not null guarantees a yard, which is why the callers use FindShipyard
    // without a test of their own.
    return colony != nullptr && colony->FindShipyard() != nullptr ? colony : nullptr;
}

bool ShipyardItem::IsPresent() const { return FindColony() != nullptr; }

int32_t ShipyardItem::GetBuildRate() const {
    const Pcontrol* colony = FindColony();
    if (colony == nullptr) return -1;
    const auto* yard = dynamic_cast<const T_Installation*>(colony->FindShipyard()->GetTech());
    // A technology of another class counts as 0, leaving the advisor's skill alone to set the
    // rate.
    double factor = yard != nullptr ? yard->GetValue() : 0.0;
    if (const Personel* advisor = colony->GetOwner()->FindPersonelByType(kShipBuilding)) {
        factor += advisor->GetSkill(kShipBuilding);
    }
    const auto production = static_cast<int32_t>(colony->GetOutput(kProduction));
    // Production is cut to whole points before it is multiplied: 41.9 points with a value of 0.5
    // and a skill of 0.25 give 41 x 0.75 = 30.75, so 30.
    return static_cast<int32_t>(production * std::max(0.0, factor));
}

void ShipyardItem::Draw(DrawPort& port, const Rect& /*rect*/) {
    Pcontrol* colony = FindColony();
    if (!IsVisible() || colony == nullptr) return;
    Gxfont* font = Prepare(port);
    if (font == nullptr) return;
    const Rect& row = GetRect();
    // Baseline that centres the text: in a row 18 high, a font of height 12 with descent 3 gives 9
    // + 1 + 6 - 3 = 13 below the top.
    const int32_t y = row.top + row.GetHeight() / 2 + 1 + font->GetHeight() / 2 - font->GetDescent();
    const Installation* yard = colony->FindShipyard();
    const Ship* building = yard->GetShipUnderConstruction();
    const Planet& planet = *colony->GetPlanet();
    // The yards of one system differ only in the end of their planets' names: that end stays.
    Columns(port, y,
            {{row.left + 28, planet.GetName(), 0, PlanetNameFit::Keep(planet)},
             {row.left + 170, rows::Percent(yard->GetConditionPercent()), 2},
             {row.left + 213, rows::Number(GetBuildRate(), 0), 2},
             {row.left + 328, building != nullptr ? building->GetName() : StringC("IDLE"), 2},
             {row.left + 370, building != nullptr ? rows::Percent(yard->GetShipProgressPercent()) : StringC("----"), 2}});
}

void ShipyardItem::DrawSelf(DrawPort& port) {
    const Rect& row = GetRect();
    int32_t width = 0;
    int32_t height = 0;
    if (controls::PictureSize(kBackground, width, height, "ShipyardItem", __LINE__)) {
        controls::DrawPicture(port, kBackground, row.right - width, row.top, "ShipyardItem", __LINE__);
    }
    Draw(port, row);
}
