// The battle unit of one orbital installation of a defended colony (weapon base, fighter base,
// shipyard, training base): it stands still near the planet, keeps up to 10 targets, fires its
// weapon at them with a large accuracy bonus and double strength, launches its fighter groups,
// and writes every point of damage into its installation, which it finds by id at each use.
#pragma once

#include <cstdint>
#include <vector>

#include "combat/CombatObject.h"
#include "foundation/Stopwatch.h"

class CombatWeapon;
class Installation;
class Planet;
class T_Weapon;

class CombatOrbital : public CombatObject {
public:
    static constexpr int32_t kTargetLimit = 10;
    // Targets are picked within this distance; those this near the planet's corner come first.
    static constexpr double kSelectRange = 600.0;
    static constexpr int32_t kNearCorner = 600;
    static constexpr int32_t kShotsPerUnit = 3;
    static constexpr int32_t kAccuracyBonus = 100;
    static constexpr int32_t kStrength = 200;
    static constexpr double kLaunchRange = 1800.0;
    static constexpr int32_t kLaunchCooldown = 5;
    static constexpr int32_t kAttackRating = 100;
    // Orbital pictures are authored with their lowest visible row here; the footprint is 30 more.
    static constexpr int32_t kPictureBottomRow = 40;
    static constexpr int32_t kFootprint = kPictureBottomRow + 30;
    // A retreating enemy shies away from weapon and fighter bases this much.
    static constexpr int32_t kThreatWeight = 100;
    // Orders it takes.
    enum OrderCode : int32_t {
        kFaceUnit = 3,
        kAttackUnit = 4,
        kFightersAttackOrEscort = 5,
        kRecallFighters = 6,
        kToggleFighterLaunch = 7,
    };

    CombatOrbital(Planet& planet, Installation& installation, Combat& battle, const Point& start);
    ~CombatOrbital() override;

    // Null once the installation is gone (or the colony with it).
    Installation* GetInstallation() const;
    int32_t GetInstallationId() const { return installationId_; }

    void SelectTargets() override;
    void FireControl() override;
    void Act() override;
    void PostStep() override;
    void Destroy() override;
    void Order(int32_t code, const DPoint& point, CombatObject* target) override;
    bool IsOrbital() const override { return true; }
    bool Contains(const DPoint& point) const override;
    // Kept from the start, also once the installation is gone.
    int32_t GetOwnerIndex() const override { return owner_; }
    void ChooseSprite() override;
    void Draw(CombatDrawPort& port, const Point& at, bool selected) override;
    int16_t HitsFrom(CombatObject& weapon) override;

    void AutoFire() override;
    void AutoTakeDamage(int32_t points) override;
    int32_t GetAttackRating() const override { return kAttackRating; }
    int32_t GetDamageRating() const override;
    bool IsArmed(bool autoResolve) const override;
    bool CanHurt(const CombatObject& enemy, bool autoResolve) const override;
    bool IsVulnerable() const override { return !IsDestroyed(); }
    int32_t GetThreatWeight() const override;

    // Shots of a volley shared over n targets: the first n - 1 get S / n, the last the rest.
    static std::vector<int32_t> ShareShots(int32_t shots, int32_t targets);
    // Newest first.
    const std::vector<CombatObject*>& GetTargets() const { return targets_; }
    CombatObject* GetOrderedTarget() const { return orderedTarget_; }
    bool GetAutoLaunch() const { return autoLaunch_ != 0; }
    int32_t GetCategory() const { return category_; }

    // Fighter orders; a node without a docked group does nothing.
    void LaunchAttack(CombatObject& target);
    void LaunchEscort(CombatObject& target);
    void RecallFighters();

    // The installation's weapon; null without one or once the installation is gone.
    const T_Weapon* GetWeapon() const;

private:
    void FireSalvo(const T_Weapon& weapon, CombatObject& target, int32_t shots);
    void MarkFootprint(int32_t value);
    void DropDeadTargets();
    void ShieldFlash();
    void HitFlash(const CombatWeapon& salvo);
    int32_t CurrentCount() const;

    Planet* planet_;
    int32_t installationId_ = -1;
    int32_t owner_ = -1;
    int32_t category_ = -1;
    int32_t count_ = 1;  // the unit count when last seen
    std::vector<CombatObject*> targets_;
    CombatObject* orderedTarget_ = nullptr;
    Stopwatch frameTimer_;
    int32_t frame_ = 0;
    int32_t launchCooldown_ = 0;
    uint8_t autoLaunch_ = 1;
};
