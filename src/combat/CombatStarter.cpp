// Building and registering the battles that fleet arrival asks for.
#include "combat/CombatStarter.h"

#include <array>
#include <memory>

#include "combat/Combat.h"
#include "foundation/Report.h"
#include "game/Game.h"
#include "game/PlayerFeedback.h"
#include "universe/Fleet.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Universe.h"
#include "universe/UniverseOwner.h"

namespace {
// Keeps nothing: each battle it starts is the game's.
constinit CombatStarter gStarter;
}  // namespace

CombatStarter& CombatStarter::Get() { return gStarter; }

void CombatStarter::Join(Combat& battle, Fleet& fleet, int32_t preferredSide) {
    UniverseOwner* owner = fleet.GetOwner();
    int32_t side = owner ? battle.GetSideOf(owner->GetIndex()) : -1;
    if (side < 0) {
        // A newcomer takes the first edge nobody holds, else the one it would have had.
        side = preferredSide;
        for (int32_t free : {Combat::kRightSide, Combat::kBottomSide, Combat::kTopSide, Combat::kLeftSide}) {
            bool taken = false;
            for (int32_t other = 0; other < Combat::kOwners && !taken; ++other) taken = battle.GetSideOf(other) == free;
            if (!taken) {
                side = free;
                break;
            }
        }
    }
    battle.AddFleet(fleet, side);
    fleet.SetCombat(&battle);
}

void CombatStarter::StartFleetBattle(Fleet& attacker, Fleet& defender) {
    Game* game = GetGame();
    if (!game || attacker.InCombat()) {
        ORV_ASSERT(!"a battle needs a game and an attacker that is free");
        return;
    }
    if (Combat* running = defender.GetCombat()) {
        Join(*running, attacker, Combat::kRightSide);
        return;
    }
    auto battle = std::make_unique<Combat>();
    battle->AddFleet(defender, Combat::kLeftSide);
    battle->AddFleet(attacker, Combat::kRightSide);
    attacker.SetCombat(battle.get());
    defender.SetCombat(battle.get());
    game->AddCombat(std::move(battle));
    GetPlayerFeedback().PlaySound(kBattleSound);
}

void CombatStarter::StartPlanetBattle(Fleet& attacker, Planet& planet) {
    Game* game = GetGame();
    if (!game || attacker.InCombat()) {
        ORV_ASSERT(!"a battle needs a game and an attacker that is free");
        return;
    }
    if (Combat* running = planet.GetCombat()) {
        Join(*running, attacker, Combat::kLeftSide);
        return;
    }
    UniverseOwner* colonyOwner = planet.GetOwner();
    auto battle = std::make_unique<Combat>();
    Combat& started = *battle;
    battle->AddFleet(attacker, Combat::kLeftSide);
    battle->SetPlanet(&planet);
    attacker.SetCombat(&started);
    Universe* universe = GetUniverse();
    Sector* sector = universe ? universe->FindSectorOf(&attacker) : nullptr;
    for (Fleet* fleet = sector ? sector->GetFirstFleet() : nullptr; fleet; fleet = fleet->GetNextInSector()) {
        // Fleets that are fighting elsewhere, or have nothing to fight with, stay out.
        if (fleet == &attacker || fleet->GetParent() != &planet || fleet->InCombat() || fleet->CountShips() == 0) {
            continue;
        }
        started.AddFleet(*fleet, fleet->GetOwner() == colonyOwner ? Combat::kBottomSide : Combat::kTopSide);
        fleet->SetCombat(&started);
    }
    // The colony's defences come after every fleet has its place, so mines avoid the ships.
    if (planet.GetColony()) started.AddPlanetDefences(planet);
    planet.SetCombat(&started);
    game->AddCombat(std::move(battle));
    GetPlayerFeedback().PlaySound(kBattleSound);
}
