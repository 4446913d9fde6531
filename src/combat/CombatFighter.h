// One group of three fighters carried by a ship's fighter bay or an orbital fighter base: it
// waits aboard until ordered to attack or escort, circles its target at 150, fires from each
// fighter's place, flies home to dock when the target is gone, and hunts the nearest enemy on its
// own once its carrier has left the battle. Fighters die one by one.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "combat/CombatObject.h"

class ResHandle;
class Shipsys;
class T_Fighter;
class T_Weapon;

class CombatFighter : public CombatObject {
public:
    enum State : int32_t { kAboard = 0, kReturning = 1, kAttacking = 2, kEscorting = 3, kHunting = 4 };
    static constexpr int32_t kGroupSize = 3;
    static constexpr int32_t kOrbitPoints = 16;
    static constexpr double kOrbitRadius = 150.0;
    static constexpr double kTurnRate = 50.0;
    static constexpr double kDockDistance = 20.0;
    static constexpr double kFireRange = 200.0;
    static constexpr double kHitRadius = 20.0;
    // A waypoint this far from a moving target is laid again.
    static constexpr double kRetargetDistance = 200.0;
    static constexpr int32_t kShipLaunchRun = 70;
    static constexpr int32_t kStraightRun = 35;
    static constexpr int32_t kSalvoStrength = 50;
    static constexpr int32_t kNoReload = 9999;
    static constexpr int32_t kReloadPerPass = 2;
    static constexpr int32_t kFirstSprite = 50000;

    // Makes a group and registers it with the battle under its carrier's owner.
    static CombatFighter& Create(Combat& battle, Shipsys* bay, const T_Fighter& tech, CombatObject& carrier);
    CombatFighter(Combat& battle, Shipsys* bay, const T_Fighter& tech, CombatObject& carrier);
    ~CombatFighter() override;

    // Orders: attack an enemy (an own unit is ignored), escort a unit, fly home.
    void Attack(CombatObject& target) override;
    void Escort(CombatObject& target);
    void Recall();
    // The carrier left the battle: the group goes on alone.
    void ForgetCarrier();
    // The carrier's first group that is aboard, or the first that is out; null when none is.
    static CombatFighter* FirstOf(const CombatObject& carrier, bool docked);

    const CombatObject* GetCarrier() const override { return carrier_; }
    bool IsDocked() const override { return docked_ != 0; }
    void Move() override;
    void FireControl() override;
    void Act() override;
    void PostStep() override;
    void Destroy() override;
    int32_t GetOwnerIndex() const override { return owner_; }
    void Draw(CombatDrawPort& port, const Point& at, bool selected) override;
    int16_t HitsFrom(CombatObject& weapon) override;
    bool IsArmed(bool autoResolve) const override;
    bool CanHurt(const CombatObject& enemy, bool autoResolve) const override;
    bool IsVulnerable() const override { return !IsDestroyed() && !docked_; }

    static Point GetOrbitPoint(int32_t index);
    // Places of the fighters round the group's point, for 1 to 5 fighters.
    static std::array<Point, 5> GetFormation(int32_t fighters);
    int32_t GetState() const { return state_; }
    CombatObject* GetTarget() const { return target_; }
    const Point& GetWaypoint() const { return waypoint_; }
    int32_t GetOrbitIndex() const { return orbitIndex_; }
    int32_t GetStructure() const { return structure_; }
    int32_t GetFullStructure() const { return fullStructure_; }
    int32_t GetFighters() const { return fighters_; }
    int32_t GetLaunchDelay() const { return launchDelay_; }
    int32_t GetReload(int32_t weapon) const { return weapon == 0 ? reload1_ : reload2_; }
    int32_t GetSpriteId() const;

private:
    void UpdateState();
    void ChooseTarget();
    void Dock();
    void UpdateWaypoint();
    // The point the group flies to now; false when it has none.
    bool GetDestination(DPoint& destination);
    bool Steer();
    void FlyStep();
    void Fire(const T_Weapon& weapon, CombatObject& target);
    void FireWeapon(const T_Weapon* weapon, int32_t& reload, CombatObject& target);
    bool CarrierStands() const;

    int32_t owner_ = -1;
    CombatObject* carrier_ = nullptr;
    CombatObject* target_ = nullptr;
    int32_t state_ = kAboard;
    Point waypoint_;
    int32_t orbitIndex_ = 0;
    Shipsys* bay_ = nullptr;
    const T_Weapon* weapon1_ = nullptr;
    const T_Weapon* weapon2_ = nullptr;
    std::unique_ptr<ResHandle> weapon1Reference_;
    std::unique_ptr<ResHandle> weapon2Reference_;
    int32_t reload1_ = kNoReload;
    int32_t reload2_ = kNoReload;
    int32_t structure_ = 0;
    int32_t fullStructure_ = 0;
    uint8_t fighters_ = kGroupSize;
    std::array<Point, 5> formation_{};
    uint8_t docked_ = 1;
    uint8_t launchDelay_ = 0;
};
