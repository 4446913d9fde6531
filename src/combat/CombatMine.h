// One mine of a defended colony's minefield: scattered in the planet's quarter of the field, it
// creeps toward the nearest enemy ship in range and explodes when a ship touches it or any salvo
// reaches it, taking its share of structure off the minefield, which it finds by id each time.
#pragma once

#include <cstdint>

#include "combat/CombatObject.h"
#include "foundation/Stopwatch.h"

class Installation;
class Planet;

class CombatMine : public CombatObject {
public:
    static constexpr int32_t kTriggerRadius = 20;
    static constexpr double kTopSpeed = 0.2;
    static constexpr double kTurnRate = 11.25;
    static constexpr int32_t kPictureBase = 19050;
    // Mines lie within this of the planet's corner, outside the planet's own rectangle.
    static constexpr int32_t kFieldRadius = 1300;
    static constexpr int32_t kPlanetLeft = 2430;
    static constexpr int32_t kPlanetTop = 2290;
    // Mines a minefield lays: this many for each unit, and this many more.
    static constexpr int32_t kMinesPerUnit = 25;

    // Placement draws two numbers an attempt until a free place in the mines' region is found.
    CombatMine(Planet& planet, Installation& minefield, Combat& battle, double range);
    ~CombatMine() override;

    // Null once the minefield (or the colony) is gone.
    Installation* GetMinefield() const;
    // Whether the place is inside the mines' region.
    static bool IsInRegion(int32_t x, int32_t y);
    bool IsPlaceFree(const Point& point) const;

    void Validate() const override;
    void SelectTargets() override;
    void Move() override;
    void Act() override;
    void PostStep() override;
    bool IsMine() const override { return true; }
    // Kept from the start.
    int32_t GetOwnerIndex() const override { return owner_; }
    void ChooseSprite() override { SetPictureBase(kPictureBase); }
    void Draw(CombatDrawPort& port, const Point& at, bool selected) override;
    int16_t HitsFrom(CombatObject& weapon) override;
    bool IsVisibleTo(int32_t owner) const override;
    void Explode() override;
    // A mine hurts what touches it; the stand-off test counts it as armed against ships.
    bool IsArmed(bool autoResolve) const override { return !autoResolve && !IsDestroyed(); }
    bool CanHurt(const CombatObject& enemy, bool autoResolve) const override;
    bool IsVulnerable() const override { return !IsDestroyed(); }

    // Detector and minefield ranks within their technology categories; 0 for none.
    static int32_t DetectorRank(int32_t tech);
    static int32_t MinefieldRank(int32_t tech);
    CombatObject* GetTarget() const { return target_; }
    double GetDesiredHeading() const { return desiredHeading_; }
    // Leaves the battle without going off, through the destroyed list as any unit that leaves:
    // its colony is gone.
    void Vanish();

private:
    void Approach();
    void DropDeadTarget();

    Planet* planet_;
    int32_t minefieldId_ = -1;
    int32_t owner_ = -1;
    int32_t rank_ = 0;
    double range_ = 0.0;
    double desiredHeading_ = 0.0;
    CombatObject* target_ = nullptr;
    Stopwatch frameTimer_;
    int32_t frame_ = 0;
};
