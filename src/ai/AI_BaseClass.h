// The common part of a computer player's AI objects: the player it works for and the questions
// every one of them asks about that player's ships, fleets and planets.
#pragma once

#include <cstdint>

class Fleet;
class Pcontrol;
class Planet;
class Sector;
class Ship;
class UniverseObject;
class player;

class AI_BaseClass {
public:
    AI_BaseClass() = default;
    virtual ~AI_BaseClass() = default;
    AI_BaseClass(const AI_BaseClass&) = delete;
    AI_BaseClass& operator=(const AI_BaseClass&) = delete;

    // Until bound, every turn step does nothing.
    virtual void SetPlayer(player* owner) { player_ = owner; }
    player* GetPlayer() const { return player_; }

    // 1.0 where the species finds the planet ideal, 0.5 where it can live, else 0; 0 for a gas
    // giant, a missing planet or while unbound.
    double GetHabitability(const Planet* planet) const;
    // A scout has hull kind 0; a colony ship carries a colony module.
    static bool IsScout(const Ship* ship);
    static bool IsColonyShip(const Ship* ship);
    // A fleet of exactly one ship of that kind, by the fleet's own rule (Fleet::IsScoutFleet):
    // trade packages and the developer's orders make fleets of several, which are combat fleets.
    static bool IsScoutFleet(const Fleet* fleet);
    static bool IsColonyFleet(const Fleet* fleet);
    // Neither a scout nor a colony fleet, and holding a ship.
    static bool IsCombatFleet(const Fleet* fleet);
    // In the player's fleet list order (newest first).
    Fleet* FindScoutFleet() const;
    // The next colony fleet after the given one; from the head of the list when null.
    Fleet* FindNextColonyFleet(const Fleet* after) const;
    // Ships of the kind under construction at the player's shipyards plus those in its fleets of
    // the kind; ships of a hull kind count only in combat fleets.
    int32_t CountColonyShips() const;
    int32_t CountScouts() const;
    int32_t CountShipsOfHull(int32_t hullKind) const;

    // Net income less what the improvements and ships in production will cost; 0 while unbound.
    double GetProjectedBalance() const;
    // The first colony in list order whose shipyard builds nothing; null when none.
    Pcontrol* FindIdleShipyardColony() const;
    // The sector the object lies in, in the running game's universe; null when none.
    static Sector* SectorOf(const UniverseObject* object);

private:
    // Ships under construction at the player's shipyards that pass the test.
    template <class Test>
    int32_t CountShipsInProduction(Test test) const;

    player* player_ = nullptr;
};
