// The common base of everything that takes part in a battle: a place on the 3000 x 3000 field,
// a heading and speeds, a unit id, the salvos that reached it this step, and the operations
// through which the battle's passes drive every kind alike.
#pragma once

#include <cstdint>

#include "combat/UnitList.h"
#include "foundation/DPoint.h"
#include "foundation/Point.h"

class Combat;
class CombatDrawPort;

class CombatObject {
public:
    // Takes the next combat unit id.
    explicit CombatObject(Combat& battle);
    CombatObject(const CombatObject&) = delete;
    CombatObject& operator=(const CombatObject&) = delete;
    // The battle deletes its units; a unit must have left every list by then.
    virtual ~CombatObject();

    // Debug consistency check.
    virtual void Validate() const {}
    // The passes of a displayed step, in the battle's order.
    virtual void SelectTargets() {}
    virtual void Move() {}
    virtual void FireControl() {}
    virtual void Act() {}
    virtual void PostStep() {}
    // A salvo that reached the unit waits in its incoming hits until the unit acts.
    virtual void AddHit(CombatObject& weapon);
    virtual void Destroy() {}
    // An order of the combat screen or a controller; kinds that take none ignore it.
    virtual void Order(int32_t /*code*/, const DPoint& /*point*/, CombatObject* /*target*/) {}

    virtual bool IsShip() const { return false; }
    virtual bool IsMine() const { return false; }
    virtual bool IsOrbital() const { return false; }
    virtual bool IsWeapon() const { return false; }
    virtual bool IsGuidedWeapon() const { return false; }
    virtual bool IsPlanetUnit() const { return false; }
    virtual bool Contains(const DPoint& /*point*/) const { return false; }
    // Player index 0..15, or -1 for none.
    virtual int32_t GetOwnerIndex() const = 0;
    // The unit's pictures on the combat screen, centred on its screen point.
    virtual void ChooseSprite() {}
    virtual void Draw(CombatDrawPort& /*port*/, const Point& /*at*/, bool /*selected*/) {}
    // Moves the unit's pictures on, once per displayed step; drawing only shows them, so the
    // screen drawn again shows the same.
    virtual void Animate() {}
    // For a salvo in flight: 0 not yet within reach, -1 reached and missed, n > 0 shots that hit.
    virtual int16_t HitsFrom(CombatObject& /*weapon*/) { return 1; }

    // Auto-resolve.
    virtual void AutoFire() {}
    virtual void AutoTakeDamage(int32_t /*points*/) {}
    virtual int32_t GetAttackRating() const { return 0; }
    virtual int32_t GetDefenceRating() const { return 0; }
    virtual int32_t GetDamageRating() const { return 0; }

    // The stand-off test: whether the unit could still damage anything, whether it could damage
    // that enemy, and whether anything could damage it (in auto-resolve, by the ratings alone).
    virtual bool IsArmed(bool /*autoResolve*/) const { return false; }
    virtual bool CanHurt(const CombatObject& /*enemy*/, bool /*autoResolve*/) const { return false; }
    virtual bool IsVulnerable() const { return false; }
    // How much a retreating enemy shies away from the unit; 0 for none.
    virtual int32_t GetThreatWeight() const { return 0; }

    // What a ship asks of fighter groups and mines around it.
    // The unit that carries a fighter group, while it has one.
    virtual const CombatObject* GetCarrier() const { return nullptr; }
    virtual bool IsDocked() const { return false; }
    // A docked fighter group launches against the unit.
    virtual void Attack(CombatObject& /*target*/) {}
    // Whether the owner's ships can see the unit (mines hide from poor detectors).
    virtual bool IsVisibleTo(int32_t /*owner*/) const { return true; }
    // A mine that a ship touched goes off.
    virtual void Explode() {}

    CombatObject* GetNext() const { return next_; }
    Combat& GetCombat() const { return battle_; }
    int32_t GetId() const { return id_; }
    const Point& GetPosition() const { return position_; }
    const DPoint& GetExactPosition() const { return exact_; }
    bool IsDestroyed() const { return destroyed_ != 0; }
    bool IsListed() const { return list_ != nullptr; }
    const UnitList& GetIncomingHits() const { return hits_; }

    void SetPosition(const Point& point);
    // The integer position follows, rounded half up.
    void SetExactPosition(const DPoint& point);
    // The point at distance along the heading (degrees) from the exact position.
    DPoint PointAt(double heading, double distance) const;
    double DistanceTo(const CombatObject& other) const;
    double DistanceToPoint(const DPoint& point) const;
    // One turn step, at most the turn rate, toward the heading the shorter way; true when it is
    // reached.
    bool TurnToward(double desired);

    double GetSpeed() const { return speed_; }
    double GetTopSpeed() const { return topSpeed_; }
    double GetCruiseSpeed() const { return cruiseSpeed_; }
    double GetHeading() const { return heading_; }
    double GetTurnRate() const { return turnRate_; }
    void SetSpeed(double speed) { speed_ = speed; }
    void SetHeading(double heading) { heading_ = heading; }
    int32_t GetPictureBase() const { return pictureBase_; }
    uint8_t GetPostSteps() const { return postSteps_; }
    bool IsHighlighted() const { return highlighted_ != 0; }
    void SetHighlighted(bool on) { highlighted_ = on ? 1 : 0; }

protected:
    void SetTopSpeed(double speed) { topSpeed_ = speed; }
    void SetCruiseSpeed(double speed) { cruiseSpeed_ = speed; }
    void SetTurnRate(double rate) { turnRate_ = rate; }
    void MarkDestroyed() { destroyed_ = 1; }
    void SetPictureBase(int32_t base) { pictureBase_ = base; }
    // For PostStep: a destroyed unit waits three post steps, so every holder of it lets go, then
    // leaves the destroyed list and is discarded. True while the unit is destroyed.
    bool PassDestroyedPostStep();
    UnitList& IncomingHits() { return hits_; }

private:
    friend class UnitList;
    friend class Combat;  // discards units and unlinks them at its end

    Combat& battle_;
    CombatObject* next_ = nullptr;
    UnitList* list_ = nullptr;
    UnitList hits_;
    int32_t pictureBase_ = 0;
    int32_t id_ = 0;
    Point position_;
    DPoint exact_;
    double speed_ = 0.0;
    double topSpeed_ = 0.0;
    double cruiseSpeed_ = 0.0;
    double heading_ = 0.0;
    double turnRate_ = 0.0;
    uint8_t destroyed_ = 0;
    uint8_t postSteps_ = 0;
    uint8_t highlighted_ = 0;
    bool discarded_ = false;
};
