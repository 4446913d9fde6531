// What an owner answers when it keeps no colony list of its own.
#include "universe/UniverseOwner.h"

#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Universe.h"

std::vector<Planet*> UniverseOwner::GetColonyPlanets() const {
    std::vector<Planet*> planets;
    Universe* universe = GetUniverse();
    if (!universe) return planets;
    for (int32_t index = 0; index < universe->GetSectorCount(); ++index) {
        Sector* sector = universe->GetSector(index);
        for (Planet* planet = sector ? sector->GetFirstPlanet() : nullptr; planet; planet = planet->GetNext()) {
            if (planet->GetOwner() == this) planets.push_back(planet);
        }
    }
    return planets;
}
