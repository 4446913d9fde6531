// The defended planet in a battle at a colony: it cannot be hit itself, reserves the planet's
// corner of the field, and stands for the colony's surface buildings, one for every five built
// improvements, which fall as the bombardment destroys the improvements.
#pragma once

#include <cstdint>
#include <vector>

#include "combat/CombatObject.h"

class CombatInfra;
class Pcontrol;
class Planet;

class CombatPlanet : public CombatObject {
public:
    static constexpr int32_t kImprovementsPerBuilding = 5;
    // The planet picture's top-left corner on the field: building places are measured from it.
    static constexpr int32_t kPictureLeft = 2630;
    static constexpr int32_t kPictureTop = 2490;

    // Precondition: the planet has a colony (reported).
    CombatPlanet(Planet& planet, Combat& battle);
    ~CombatPlanet() override;

    // The colony on the planet, looked up afresh: a battle can cost the colony its existence.
    static Pcontrol* FindColony(const Planet* planet);
    Pcontrol* GetColony() const;
    Planet* GetPlanet() const { return planet_; }
    // -1 without a colony or without a built improvement, else (built - 1) / 5: the highest
    // place still standing.
    static int32_t LevelOf(const Pcontrol* colony);
    int32_t GetLevel() const { return LevelOf(GetColony()); }
    // Highest place first.
    const std::vector<CombatInfra*>& GetBuildings() const { return buildings_; }

    // The buildings above the level are ruins at the end of the step.
    void PostStep() override;
    void Destroy() override { MarkDestroyed(); }
    bool IsPlanetUnit() const override { return true; }
    // The colony's owner when the battle began, also after the colony is lost.
    int32_t GetOwnerIndex() const override { return owner_; }
    // at is the planet picture's top-left corner on the screen.
    void Draw(CombatDrawPort& port, const Point& at, bool selected) override;

    // Blasts follow the planet unit; each moves it onto the building that fell.
    void MoveTo(const DPoint& point) { SetExactPosition(point); }

private:
    void MarkPlanetZone();
    void CreateInfra();

    Planet* planet_;
    int32_t owner_ = -1;
    std::vector<CombatInfra*> buildings_;
};
