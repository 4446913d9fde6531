// Planet names fitted to their place.
#include "screens/PlanetNameFit.h"

#include "foundation/StringC.h"
#include "game/Game.h"
#include "ui/ColumnText.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Star.h"
#include "universe/Universe.h"

std::string PlanetNameFit::Fitted(const Measure& measure, const std::string& name, const std::string& own,
                                  int32_t width) {
    if (measure(name) <= width) return name;
    if (own.empty() || own.size() >= name.size() || name.compare(name.size() - own.size(), own.size(), own) != 0) {
        return ColumnText::Fitted(measure, name, width);
    }
    const std::string tail = " " + own;
    const int32_t headRoom = width - measure(tail);
    const std::string head = name.substr(0, name.size() - own.size());
    // At least one letter of the system's part and the dots, else the own part alone is cut.
    const std::string shortened = ColumnText::Fitted(measure, head, headRoom);
    if (headRoom <= 0 || shortened == "..." || shortened.empty()) return ColumnText::Fitted(measure, own, width);
    return shortened + tail;
}

std::string PlanetNameFit::OwnPart(const Planet& planet) {
    const std::string name(planet.GetName().GetCString());
    Universe* universe = GetUniverse();
    const Sector* sector = universe != nullptr ? universe->FindSectorOf(&planet) : nullptr;
    if (sector == nullptr) return name;
    const std::string system = std::string(sector->GetStar().GetName().GetCString()) + " ";
    if (name.size() > system.size() && name.compare(0, system.size(), system) == 0) return name.substr(system.size());
    return name;
}

std::string PlanetNameFit::Of(const Measure& measure, const Planet& planet, int32_t width) {
    return Fitted(measure, planet.GetName().GetCString(), OwnPart(planet), width);
}
