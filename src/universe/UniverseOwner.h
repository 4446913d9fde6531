// What the universe asks of the player that owns fleets and colonies; the player class
// implements it, and tests stand in for players with small implementations of their own.
#pragma once

#include <cstdint>
#include <vector>

class Fleet;
class Planet;
class Racetmpl;
class Sector;
class Tech;
class player;

class UniverseOwner {
public:
    virtual ~UniverseOwner() = default;

    // The player behind this owner (ships are read for a player).
    virtual player* AsPlayer() = 0;
    // Player index 0..15.
    virtual int32_t GetIndex() const = 0;
    virtual bool IsHuman() const = 0;
    virtual bool IsComputer() const = 0;

    // Treaties with the player of another index, as the empire keeps them: the highest type
    // in force, or 200 when the two never met; the state of one type (0 none, 1 in force,
    // 2 and 3 proposed); and a change of that state.
    virtual int32_t TreatyLevelWith(int32_t other) const = 0;
    virtual int32_t GetTreatyState(int32_t other, int32_t type) const = 0;
    virtual bool SetTreaty(int32_t other, int32_t type, int32_t state) = 0;

    virtual double GetUpkeep() const = 0;
    virtual void SetUpkeep(double upkeep) = 0;
    // The share of the upkeep the treasury covered last period, 0..100.
    virtual double GetFleetFundingPercent() const = 0;
    virtual bool GetDisbandEmptyFleets() const = 0;
    // The species template: its bonuses apply to the owner's ships.
    virtual const Racetmpl* GetRace() const = 0;
    // The race's habitability of the planet, 0..2.
    virtual int32_t GetHabitability(const Planet& planet) const = 0;
    // A component technology's cost and size as this owner builds it: with the refinements its
    // research keeps. An owner without research builds it as the record says.
    virtual int32_t GetTechCost(const Tech& tech) const;
    virtual int32_t GetTechSize(const Tech& tech) const;

    // Head of the owner's fleet list (linked through Fleet::GetNextOfOwner).
    virtual Fleet* GetFirstFleet() const = 0;
    // Takes the fleet out of the owner's list and deletes it, then checks for elimination.
    virtual void DeleteFleet(Fleet& fleet) = 0;
    // Moves the attitude toward the other player (kept within -250..250).
    virtual void AddAttitude(int32_t other, int32_t delta) = 0;
    // Founds a colony on the planet.
    virtual void AddColony(Planet& planet, bool notify) = 0;
    // Founds the home colony of a new game on the planet, with its shipyard and first fleets.
    virtual void SetUpHomeColony(Planet* planet) = 0;
    // The planets of the owner's colonies in the owner's colony-list order. An owner without a
    // list of its own answers them in sector and planet order.
    virtual std::vector<Planet*> GetColonyPlanets() const;

    // Event hooks; they give feedback only for the local player.
    virtual void OnSelectionChanged() = 0;
    virtual void OnCurrentSectorChanged() = 0;
    virtual void OnSectorExplored(Sector& sector) = 0;
    virtual void OnFleetEnteredSector(Fleet& fleet) = 0;
    virtual void OnFleetLeftSector(Fleet& fleet) = 0;
    virtual void OnShipAdded() = 0;
    virtual void OnShipRemoved() = 0;
    virtual void OnFleetIdle(Fleet& fleet) = 0;
    virtual void OnFirstContact() = 0;
};
