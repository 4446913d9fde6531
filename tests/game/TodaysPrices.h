// What a player's ships and installations cost it today, summed afresh from their components and
// units at the player's refinements of today: what its upkeep must always be.
#pragma once

#include "empire/Installation.h"
#include "empire/Pcontrol.h"
#include "empire/player.h"
#include "rules/Racetmpl.h"
#include "rules/Tech.h"
#include "universe/Fleet.h"
#include "universe/Ship.h"
#include "universe/Shipsys.h"

inline double TodaysPrices(const player& owner) {
    const double species = owner.GetRace()->HasTrait5() ? 0.8 : 1.0;
    double sum = 0.0;
    for (const Fleet* fleet = owner.GetFirstFleet(); fleet; fleet = fleet->GetNextOfOwner()) {
        for (const Ship* ship = fleet->GetFirstShip(); ship; ship = ship->GetNext()) {
            double price = 0.0;
            for (int kind = 0; kind < Ship::kSystemKindCount; ++kind) {
                for (const Shipsys* system = ship->GetSystems(kind); system; system = system->GetNext()) {
                    price += static_cast<double>(owner.GetTechCost(*system->GetTech())) * system->GetCount();
                }
            }
            sum += price * species;
        }
    }
    for (const Pcontrol* colony = owner.GetFirstColony(); colony; colony = colony->GetNext()) {
        for (const Installation* site = colony->GetFirstInstallation(); site; site = site->GetNext()) {
            sum += static_cast<double>(owner.GetTechCost(*site->GetTech())) * site->GetCount();
        }
    }
    return sum;
}
