// Planet names fitted to their place.
#include "screens/PlanetNameFit.h"

#include "foundation/StringC.h"
#include "game/Game.h"
#include "ui/ColumnText.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Star.h"
#include "universe/Universe.h"

// Splits a planet's name into its system's part and its own part, so that shortening can spare the
// latter. OwnPart strips the star's name and one blank when the name begins with them and
// something is left over; with no universe, no sector or another beginning it returns the whole
// name. Of passes the full name and that part to ColumnText, which does the cutting.
std::string PlanetNameFit::OwnPart(const Planet& planet) {
    const std::string name(planet.GetName().GetCString());
    Universe* universe = GetUniverse();
    const Sector* sector = universe != nullptr ? universe->FindSectorOf(&planet) : nullptr;
    if (sector == nullptr) return name;
    const std::string system = std::string(sector->GetStar().GetName().GetCString()) + " ";
    if (name.size() > system.size() && name.compare(0, system.size(), system) == 0) return name.substr(system.size());
    return name;
}

StringC PlanetNameFit::Keep(const Planet& planet) { return StringC(OwnPart(planet).c_str()); }

// Widths come from the caller's measure, so the result fits just the font that measure uses.
std::string PlanetNameFit::Of(const Measure& measure, const Planet& planet, int32_t width) {
    return ColumnText::Fitted(measure, planet.GetName().GetCString(), OwnPart(planet), width);
}
