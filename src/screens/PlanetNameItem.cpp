// Planet name rows.
#include "screens/PlanetNameItem.h"

#include "screens/RowLookups.h"
#include "universe/Planet.h"

PlanetNameItem::PlanetNameItem(int32_t planetId) : TextRow(kListWidth, kTextHeight, 1, kListText), planetId_(planetId) {}

bool PlanetNameItem::IsPresent() const { return rows::FindPlanet(planetId_) != nullptr; }

void PlanetNameItem::Draw(DrawPort& port, const Rect& /*rect*/) {
    const Planet* planet = rows::FindPlanet(planetId_);
    if (!IsVisible() || planet == nullptr || Prepare(port) == nullptr) return;
    Text(port, GetRect().left + 1, TopBaseline(), planet->GetName());
}
