// What an owner answers when it keeps no colony list and no research of its own.
#include "universe/UniverseOwner.h"

#include "rules/Tech.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Universe.h"

// Finds an owner's colonies by walking the planet chain of every sector and keeping the planets
// that name this object as owner, so each call scans the whole galaxy. Without a universe the list
// is empty, and a null sector is skipped. Tech cost and size come straight from the tech record.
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

int32_t UniverseOwner::GetTechCost(const Tech& tech) const { return tech.GetCost(0); }

int32_t UniverseOwner::GetTechSize(const Tech& tech) const { return tech.GetSize(0); }
