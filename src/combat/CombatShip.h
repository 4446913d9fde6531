// The battle unit of one model ship: it takes orders from the combat screen or a controller,
// turns and steers over the field without overlapping other units, keeps a list of targets it
// fills itself, fires its weapons by arc, takes hits on its shield, components and hull, is
// destroyed with its model ship, and leaves the field when ordered to retreat.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "combat/CombatObject.h"
#include "combat/CombatTarget.h"
#include "foundation/Rect.h"

class CombatWeapon;
class Fleet;
class Racetmpl;
class Ship;
class Shipsys;

class CombatShip : public CombatObject {
public:
    // Orders in progress.
    enum OrderState : int32_t {
        kIdle = 0,
        kTurnToPoint = 1,
        kMoveToPoint = 2,
        kFaceUnit = 3,
        kAttackUnit = 4,
        kRetreat = 8,
    };
    // Order codes beyond those that become the order in progress.
    enum OrderCode : int32_t {
        kFightersAttackOrEscort = 5,
        kRecallFighters = 6,
        kToggleFighterLaunch = 7,
        kToggleComputerControl = 9,
    };
    // An attacking ship stops this far from its target and faces it.
    static constexpr double kAttackDistance = 200.0;
    // Weapon mountings: front, right side, left side, all round; the all-round arc reaches less.
    static constexpr int32_t kArcs = 4;
    static constexpr int32_t kAllRoundArc = 3;
    static constexpr double kArcRange = 600.0;
    static constexpr double kAllRoundRange = 200.0;
    // Shots a weapon fires per request: the diameter over this.
    static constexpr int32_t kDiameterPerShot = 14;
    // A mine that touches a ship does this to its hull.
    static constexpr int32_t kMineDamage = 50;
    // Auto-resolve deals its damage in chunks of this many points.
    static constexpr int32_t kDamageChunk = 50;

    CombatShip(Fleet& fleet, Ship& ship, Combat& battle);
    ~CombatShip() override;

    // Diameter by hull kind, in battle units.
    static int32_t DiameterOfHull(int32_t hullKind);
    // Degrees per step: 11.25 for hulls 0 and 1, 5.625 for 2 and 3, 3.75 for 4 and 5.
    static double TurnRateOfHull(int32_t hullKind);

    void Validate() const override;
    void SelectTargets() override;
    void Move() override;
    void FireControl() override;
    void Act() override;
    void PostStep() override;
    void Destroy() override;
    int16_t HitsFrom(CombatObject& weapon) override;
    void ChooseSprite() override;
    void Draw(CombatDrawPort& port, const Point& at, bool selected) override;
    void Order(int32_t code, const DPoint& point, CombatObject* target) override;
    bool IsShip() const override { return true; }
    bool Contains(const DPoint& point) const override;
    int32_t GetOwnerIndex() const override;

    void AutoFire() override;
    void AutoTakeDamage(int32_t points) override;
    int32_t GetAttackRating() const override;
    int32_t GetDefenceRating() const override;
    int32_t GetDamageRating() const override;
    bool IsArmed(bool autoResolve) const override;
    bool CanHurt(const CombatObject& enemy, bool autoResolve) const override;
    bool IsVulnerable() const override { return !IsDestroyed(); }
    // hull kind + 2
    int32_t GetThreatWeight() const override;

    // Fire ---------------------------------------------------------------------------------------
    // The sector 0..3 the unit lies in, seen from the ship: 0 ahead, 1 right, 2 left, 3 behind.
    int32_t FireArc(const CombatObject& unit) const;
    static double RangeOfArc(int32_t arc) { return arc == kAllRoundArc ? kAllRoundRange : kArcRange; }
    // One salvo of the system at the unit; level -1 fires at the system's operating level.
    void Fire(Shipsys& system, CombatObject& target, int32_t level);
    int32_t GetShotsPerRequest() const { return diameter_ / kDiameterPerShot; }
    // Crew experience for a destroying shot; a destroyed unit ignores it.
    void AwardExperience(int32_t points);
    // Up to two docked fighter groups of this ship attack the unit.
    void LaunchFighters(CombatObject& target);
    int32_t GetSpriteFrame() const;
    bool IsArcReady(int32_t arc) const { return arc >= 0 && arc < kArcs && readyArcs_[arc] != 0; }
    int32_t GetLaunchCooldown() const { return launchCooldown_; }

    Ship* GetShip() const { return ship_; }
    Fleet* GetFleet() const { return fleet_; }
    int32_t GetHullKind() const;
    int32_t GetDiameter() const { return diameter_; }
    int32_t GetOrderState() const { return order_; }
    CombatObject* GetOrderedTarget() const { return orderedTarget_; }
    const CombatTarget* GetMoveTarget() const { return moveTarget_.get(); }
    const CombatTarget* GetDetour() const { return detour_.get(); }
    double GetDesiredHeading() const { return desiredHeading_; }
    // Newest first.
    const std::vector<CombatObject*>& GetTargets() const { return targets_; }
    int32_t GetTargetCapacity() const { return targetCapacity_; }
    uint8_t GetBlockedSteps() const { return blockedSteps_; }
    bool GetFighterLaunch() const { return fighterLaunch_ != 0; }
    bool IsUnderComputerControl() const { return computerControl_ != 0; }
    bool IsPlaced() const { return placed_; }
    // The square the combat screen frames the ship with.
    void GetSelectionRect(const Point& point, Rect& rect) const;
    // The speeds and target capacity again from the model ship, after a component was hit.
    void ReadShipValues();

    // Deployment and the grid ------------------------------------------------------------------------
    // Position from the cell, heading from the side, footprint marked.
    void PlaceOnGrid(const Point& cell, int32_t side);
    // The cells a ship of this diameter covers at the point, unclamped: they may lie off the grid.
    void GetFootprintCells(const Point& point, Point& first, Point& last) const;
    // Whether the whole footprint at a cell position lies on the grid and is free.
    bool FootprintFitsAt(const Point& point) const;
    void MarkFootprint();
    void ClearFootprint();
    // Whether the ship could stand at the point: inside the field by its diameter, and no other
    // footprint in the way.
    bool CanStandAt(const DPoint& point);

    // Movement ------------------------------------------------------------------------------------
    // One step toward the detour or the move target; true on arrival.
    bool SteerTo();
    // The retreat point: the field edge in the direction with the fewest threats.
    void ChooseRetreatPoint();
    // Where a ray from the ship at the heading leaves the field.
    DPoint EdgePoint(double heading) const;
    bool AtFieldEdge() const;

private:
    const Racetmpl* OwnerRace() const;
    void SetMoveTarget(std::unique_ptr<CombatTarget> target);
    void SetOrderedTarget(CombatObject* target);
    void FaceOrderedTarget();
    void Avoid();
    bool FindOpenHeading(double base, double spread);
    void LeaveField();
    void DropDeadTargets();
    // Fire control's choices.
    CombatObject* FindPlanetTarget() const;
    CombatObject* FindPointDefenceTarget() const;
    void ChooseArcTargets(std::array<CombatObject*, kArcs>& targets) const;
    void TouchMines();
    void ShieldFlash(const CombatWeapon& salvo);
    void HitFlash(const CombatWeapon& salvo);
    void ShowExplosion();
    void DrawBar(CombatDrawPort& port, const Point& corner, int32_t width, int32_t fill, int32_t colour) const;
    bool IsTargeted(const CombatObject& unit) const;
    // Order 9: the owner's controller takes this ship, or lets it go.
    void ToggleComputerControl();

    Ship* ship_ = nullptr;
    Fleet* fleet_ = nullptr;
    // Kept from the start: a destroyed unit still answers for its owner.
    int32_t owner_ = -1;
    std::vector<CombatObject*> targets_;
    CombatObject* orderedTarget_ = nullptr;
    std::unique_ptr<CombatTarget> moveTarget_;
    std::unique_ptr<CombatTarget> detour_;
    double desiredHeading_ = 0.0;
    int32_t targetCapacity_ = 0;
    int32_t order_ = kIdle;
    uint8_t blockedSteps_ = 0;
    int32_t diameter_ = 0;
    uint8_t fighterLaunch_ = 0;
    uint8_t computerControl_ = 0;
    int32_t launchCooldown_ = 0;
    std::array<uint8_t, kArcs> readyArcs_{};
    bool placed_ = false;
};
