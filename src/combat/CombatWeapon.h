// One salvo in flight: 1 to 11 shots of one weapon that leave a shooter together and fly as one
// unit. It loses strength with the distance flown; guided salvos steer after their target and can
// be shot down, unguided ones fly straight at a lead point. The target's hit test decides when
// the salvo, or the part of it that hit, becomes one of the target's incoming hits.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "combat/CombatObject.h"
#include "combat/CombatTarget.h"

class ResHandle;
class T_Weapon;

class CombatWeapon : public CombatObject {
public:
    static constexpr int32_t kMaxShots = 11;
    // Ranges of the damage bands.
    static constexpr double kShortBand = 200.0;
    static constexpr double kMediumBand = 400.0;
    static constexpr double kLongBand = 600.0;
    // Salvos that expire (fighter and all-round shots) vanish after this flight.
    static constexpr double kExpiryDistance = 200.0;
    // A salvo that missed flies on toward a point this far ahead.
    static constexpr double kMissDistance = 500.0;
    static constexpr double kGuidedTurnRate = 5.0;
    // Point defence reaches a salvo within this distance.
    static constexpr double kInterceptDistance = 10.0;
    static constexpr int32_t kPictureRows = 45;
    static constexpr int32_t kSpreadDirections = 8;

    struct PictureRow {
        int32_t picture;
        int32_t frames;
        int32_t sound;
    };
    static PictureRow GetPictureRow(int32_t graphic);
    // Where the shots of a salvo stand around its point: 8 directions across the flight, 11 shots
    // alternating sides 5 apart.
    using SpreadTable = std::array<std::array<Point, kMaxShots>, kSpreadDirections>;
    static const SpreadTable& GetSpreadTable();

    // Registration with the battle is the creator's: every creator but a split-off part does it.
    // strength is the percent of the band damage each shot deals; expires marks a salvo that
    // vanishes after 200 units.
    CombatWeapon(Combat& battle, const T_Weapon& tech, CombatObject* shooter, int32_t count, int32_t accuracyBonus,
                 const DPoint& launch, CombatObject& target, int32_t strength, bool expires);
    ~CombatWeapon() override;

    void Move() override;
    void Act() override;
    void PostStep() override;
    void Destroy() override;
    bool IsWeapon() const override { return true; }
    bool IsGuidedWeapon() const override;
    int32_t GetOwnerIndex() const override { return -1; }
    void ChooseSprite() override;
    void Draw(CombatDrawPort& port, const Point& at, bool selected) override;
    // Animated and blinking shots take their next picture.
    void Animate() override;
    // As the target of point defence: a salvo within 10 units is hit whole.
    int16_t HitsFrom(CombatObject& weapon) override;
    bool IsArmed(bool autoResolve) const override;
    bool CanHurt(const CombatObject& enemy, bool autoResolve) const override;

    // What the whole salvo deals at the distance it has flown: nothing from 600 on.
    int32_t Damage() const;
    // Unguided hit tests use it: the tech's accuracy plus the shooter's bonus.
    int16_t GetAccuracy() const;
    // Guided hit tests use it; 0 for an unguided salvo.
    int16_t GetHoming() const;
    // Experience for the ship that fired, when a ship fired it.
    void CreditShooter(int32_t points);
    int32_t GetSpriteId() const;

    const T_Weapon& GetTech() const { return *tech_; }
    CombatObject* GetTarget() const { return target_; }
    CombatObject* GetShooter() const { return shooter_; }
    const CombatTarget& GetAim() const { return *aim_; }
    int32_t GetCount() const { return count_; }
    int32_t GetStrength() const { return strength_; }
    int32_t GetStructure() const { return structure_; }
    double GetDistanceFlown() const { return distanceFlown_; }
    bool IsStraight() const { return straight_ != 0; }
    bool Expires() const { return expires_ != 0; }
    int32_t GetFiringSound() const { return firingSound_; }

private:
    // The lead point of an unguided salvo: where the target will be when the shots can meet it.
    void Aim();
    // 0 not yet, or the shots handed over: true when the salvo's step ends here.
    bool Resolve(int16_t hits, bool guided);
    void FlyOnPast();

    const T_Weapon* tech_;
    std::unique_ptr<ResHandle> techReference_;
    uint8_t expires_ = 0;
    std::unique_ptr<CombatTarget> aim_;
    CombatObject* target_ = nullptr;
    CombatObject* shooter_ = nullptr;
    double distanceFlown_ = 0.0;
    int32_t structure_ = 0;
    int32_t firingSound_ = 0;
    int16_t accuracyBonus_ = 0;
    int32_t count_ = 0;
    // Wide: a salvo at a planet carries shots x level, which can pass 255.
    int32_t strength_ = 0;
    uint8_t frames_ = 0;
    uint8_t animationCounter_ = 0;
    uint8_t straight_ = 0;
};
