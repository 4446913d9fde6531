// How a meeting of hostile forces becomes a battle: fleet arrival asks for one here, and the
// combat subsystem installs the starter that builds and runs it.
#pragma once

#include <cstdint>

class Fleet;
class Planet;

// Carried with the battle-added event by the starter that only records meetings.
struct BattleMeeting {
    Fleet* attacker = nullptr;
    Fleet* defender = nullptr;  // null for a battle at a planet
    Planet* planet = nullptr;   // null for a battle between fleets
};

class BattleStarter {
public:
    virtual ~BattleStarter() = default;

    // The arriving fleet attacks the fleet it reached.
    virtual void StartFleetBattle(Fleet& attacker, Fleet& defender) = 0;
    // The arriving fleet attacks the colony on the planet; the fleets orbiting it join.
    virtual void StartPlanetBattle(Fleet& attacker, Planet& planet) = 0;
};

// The installed starter (not owned). Without one, meetings are only recorded: the game is told
// of them (AnnounceMeeting, universe/GameContext.h), and the fleets involved drop their orders
// and their auto-engage flag and stand still.
BattleStarter* GetBattleStarter();
void SetBattleStarter(BattleStarter* starter);
