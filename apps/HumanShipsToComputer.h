// A human's ships in a battle handed to computer command, as the combat screen's order hands
// them: headless programs and tests play its battles to the end a player would see.
#pragma once

#include <cstdint>

#include "combat/Combat.h"
#include "combat/CombatShip.h"
#include "foundation/DPoint.h"
#include "universe/Fleet.h"
#include "universe/UniverseOwner.h"

// Every ship of a human in the battle not yet under computer command is put under it; call it
// again for ships that join later.
inline void CommandHumanShips(Combat& battle) {
    for (int32_t owner = 0; owner < Combat::kOwners; ++owner) {
        battle.GetShips(owner).ForEach([](CombatObject& unit) {
            auto& ship = static_cast<CombatShip&>(unit);
            const Fleet* fleet = ship.GetFleet();
            const UniverseOwner* player = fleet ? fleet->GetOwner() : nullptr;
            if (player && player->IsHuman() && !ship.IsUnderComputerControl()) {
                ship.Order(CombatShip::kToggleComputerControl, DPoint(0.0, 0.0), nullptr);
            }
        });
    }
}
