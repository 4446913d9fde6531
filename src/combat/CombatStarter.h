// Turns a meeting of hostile forces into a battle: builds it, deploys the fleets and hands it to
// the game, which steps it from the next battle step on (never inside the fleet movement that
// found the meeting).
#pragma once

#include "universe/BattleStarter.h"

class Combat;

class CombatStarter : public BattleStarter {
public:
    static constexpr int32_t kBattleSound = 33500;

    // The arriving fleet takes the right edge, the fleet it met the left.
    void StartFleetBattle(Fleet& attacker, Fleet& defender) override;
    // The arriving fleet takes the left edge; the fleets orbiting the planet join, its owner's at
    // the bottom edge, everybody else's at the top; then a colony's defences join (see
    // Combat::AddPlanetDefences). The battle ends when the colony or its attackers are beaten.
    void StartPlanetBattle(Fleet& attacker, Planet& planet) override;

    // The one starter the game installs.
    static CombatStarter& Get();

private:
    // A fleet that meets forces already fighting joins their battle: a fleet is never in two.
    static void Join(Combat& battle, Fleet& fleet, int32_t preferredSide);
};
