// Planet name rows.
#include "screens/PlanetNameItem.h"

#include <string>

#include "draw/DrawPort.h"
#include "screens/PlanetNameFit.h"
#include "screens/RowLookups.h"
#include "universe/Planet.h"

// Draws a planet's name as a single list line, shortened to the room between the row's left edge
// and its right text limit. The row keeps the planet's id and looks the planet up on each draw, so
// one that is gone leaves the line blank.
PlanetNameItem::PlanetNameItem(int32_t planetId) : TextRow(kListWidth, kTextHeight, 1, kListText), planetId_(planetId) {}

bool PlanetNameItem::IsPresent() const { return rows::FindPlanet(planetId_) != nullptr; }

void PlanetNameItem::Draw(DrawPort& port, const Rect& /*rect*/) {
    const Planet* planet = rows::FindPlanet(planetId_);
    // Prepare has to come before the fitting, because the name is measured through the same port.
    if (!IsVisible() || planet == nullptr || Prepare(port) == nullptr) return;
    const int32_t room = ColumnText::RoomAt(GetRect().left + 1, 0, GetRect().left, GetTextRight());
    const std::string name = PlanetNameFit::Of(
        [&port](const std::string& candidate) { return port.GetStringWidth(StringC(candidate.c_str())); }, *planet, room);
    Text(port, GetRect().left + 1, TopBaseline(), StringC(name.c_str()));
}
