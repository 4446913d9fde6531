// One surface building of the defended planet, standing on a place of the planet picture. Hits
// on it bombard the colony: the damage, tripled, goes to the colony's improvements and
// population. It falls when the colony's improvements no longer reach its place.
#pragma once

#include <cstdint>

#include "combat/CombatObject.h"

class CombatPlanet;
class CombatWeapon;

class CombatInfra : public CombatObject {
public:
    static constexpr int32_t kPlaces = 10;
    static constexpr int32_t kHitRadius = 15;
    // Salvo damage reaches the improvements three times over in a displayed battle.
    static constexpr int32_t kBombardFactor = 3;
    // Building pictures are authored at this size; the place on the field follows from it.
    static constexpr int32_t kPictureWidth = 24;
    static constexpr int32_t kPictureHeight = 24;
    // A falling building shows this many frames before it is drawn as a ruin.
    static constexpr int32_t kFallFrames = 12;

    CombatInfra(CombatPlanet& planetUnit, int32_t place);

    void Act() override;
    // At once a ruin; Destroy(false) begins the fall, and the building stays a target.
    void Destroy() override { Destroy(true); }
    void Destroy(bool atOnce);
    bool IsPlanetUnit() const override { return true; }
    int32_t GetOwnerIndex() const override;
    void ChooseSprite() override;
    // at is the planet picture's top-left corner on the screen.
    void Draw(CombatDrawPort& port, const Point& at, bool selected) override;
    // A falling building shows its next frame, then its ruin.
    void Animate() override;
    int16_t HitsFrom(CombatObject& weapon) override;
    // Auto-resolve: the damage is not tripled, and a building does not fall, it goes.
    void AutoTakeDamage(int32_t points) override;
    bool IsVulnerable() const override { return !IsDestroyed(); }

    int32_t GetPlace() const { return place_; }
    bool IsFalling() const { return falling_ != 0; }
    int32_t GetPictureId() const { return GetPictureBase() + place_; }
    static Point GetPlaceOffset(int32_t place);
    static int32_t GetBlastKind(int32_t place);

private:
    // The colony takes the damage; answers the level afterwards, -1 once the colony is gone
    // (and then the mines go with it).
    int32_t Bombard(double damage);
    void BlastEffect();
    void HitEffect(const CombatWeapon& salvo);

    CombatPlanet& planetUnit_;
    int32_t place_ = 0;
    int32_t fallCounter_ = 0;
    uint8_t falling_ = 0;
};
