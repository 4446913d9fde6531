// Fighter groups: launch runs, circling the target, fire from each fighter, docking, hunting.
#include "combat/CombatFighter.h"

#include <algorithm>

#include "combat/Combat.h"
#include "combat/CombatDrawPort.h"
#include "combat/CombatEffect.h"
#include "combat/CombatShip.h"
#include "combat/CombatWeapon.h"
#include "rules/T_Fighter.h"
#include "rules/T_Weapon.h"
#include "foundation/Geometry.h"
#include "foundation/Random.h"
#include "foundation/Report.h"
#include "foundation/ResHandle.h"
#include "foundation/Techres.h"
#include "universe/Ship.h"
#include "universe/Shipsys.h"

namespace {

// The ring round a target, 16 points of radius 150, counter-clockwise on the screen.
constexpr std::array<Point, CombatFighter::kOrbitPoints> kOrbitTable = {{
    {150, 0}, {130, -75}, {106, -106}, {75, -130}, {0, -150}, {-75, -130}, {-106, -106}, {-130, -75},
    {-150, 0}, {-130, 75}, {-106, 106}, {-75, 130}, {0, 150}, {75, 130}, {106, 106}, {130, 75},
}};
// 32 frames of 11.25 degrees make up the full 360; the two constants must change together.
constexpr int32_t kSpriteFrames = 32;
constexpr double kSpriteWidth = 11.25;
// With three looks this covers effect kinds 6, 7 and 8, the last explosions before kShotDown at 9.
constexpr int32_t kFirstExplosion = 6;

// Returns null for number 0 and for a tech that is not a weapon. The handle is stored in the
// caller's member beside the raw pointer, so that the reference is held as long as the group uses
// the weapon.
const T_Weapon* LoadWeapon(int32_t number, std::unique_ptr<ResHandle>& reference) {
    if (number == 0) return nullptr;
    auto* weapon = dynamic_cast<T_Weapon*>(GetTech(number));
    ORV_ASSERT(weapon != nullptr);
    if (weapon) reference = std::make_unique<ResHandle>(weapon);
    return weapon;
}

}  // namespace

// An index outside the ring is pulled to its nearest end, so -1 gives the first point, (150, 0).
Point CombatFighter::GetOrbitPoint(int32_t index) { return kOrbitTable[std::clamp(index, 0, kOrbitPoints - 1)]; }

// Offsets from the group's centre. Only the first `fighters` entries are meaningful; the rest are
// default points, so callers must stop at their fighter count.
std::array<Point, 5> CombatFighter::GetFormation(int32_t fighters) {
    switch (fighters) {
        case 1: return {Point(0, 0)};
        case 2: return {Point(13, -13), Point(-13, 13)};
        case 3: return {Point(-10, 0), Point(13, -13), Point(13, 13)};
        case 4: return {Point(0, -13), Point(0, 13), Point(-13, 0), Point(13, 0)};
        case 5: return {Point(0, -13), Point(0, 13), Point(-13, 0), Point(13, 0), Point(0, 0)};
        default: ORV_ASSERT(!"a group has 1 to 5 fighters"); return {};
    }
}

// The battle takes ownership first and lists the group second, because the list works with a
// reference to the adopted object.
CombatFighter& CombatFighter::Create(Combat& battle, Shipsys* bay, const T_Fighter& tech, CombatObject& carrier) {
    CombatFighter& group = battle.Adopt(std::make_unique<CombatFighter>(battle, bay, tech, carrier));
    battle.AddFighter(group);
    return group;
}

// Structure is kept for one fighter at a time: the tech's structure is divided by the group size,
// and Act refills it whenever a fighter is lost.
CombatFighter::CombatFighter(Combat& battle, Shipsys* bay, const T_Fighter& tech, CombatObject& carrier)
    : CombatObject(battle),
      owner_(carrier.GetOwnerIndex()),
      carrier_(&carrier),
      bay_(bay),
      structure_(tech.GetStructure() / kGroupSize),
      fullStructure_(tech.GetStructure() / kGroupSize) {
    SetTopSpeed(tech.GetSpeed());
    SetCruiseSpeed(1.0);
    SetTurnRate(kTurnRate);
    SetExactPosition(carrier.GetExactPosition());
    // The formation stays that of a full group. Losses lower only fighters_, so the last places
    // empty first and the others keep theirs.
    formation_ = GetFormation(kGroupSize);
    weapon1_ = LoadWeapon(tech.GetWeapon1(), weapon1Reference_);
    weapon2_ = LoadWeapon(tech.GetWeapon2(), weapon2Reference_);
    // Weapons start unloaded, so the first shot waits a full reload time. FireWeapon leaves the
    // counter of an empty slot alone.
    reload1_ = weapon1_ ? weapon1_->GetReloadTime() : kNoReload;
    reload2_ = weapon2_ ? weapon2_->GetReloadTime() : kNoReload;
}

CombatFighter::~CombatFighter() = default;

// A destroyed carrier can still be pointed to, so a non-null pointer alone does not mean that the
// group has somewhere to return to.
bool CombatFighter::CarrierStands() const { return carrier_ && !carrier_->IsDestroyed(); }

// The bay pointer goes with the carrier, since Act reaches the bay only through a standing
// carrier. A returning group then turns to hunting at its next UpdateState.
void CombatFighter::ForgetCarrier() {
    carrier_ = nullptr;
    bay_ = nullptr;
}

// Searches the fighters of the carrier's owner in list order and returns null when no group of
// that carrier is in the wanted docking state.
CombatFighter* CombatFighter::FirstOf(const CombatObject& carrier, bool docked) {
    const UnitList& groups = carrier.GetCombat().GetFighters(carrier.GetOwnerIndex());
    for (CombatObject* unit = groups.GetFirst(); unit; unit = unit->GetNext()) {
        auto* group = static_cast<CombatFighter*>(unit);
        if (group->GetCarrier() == &carrier && group->IsDocked() == docked) return group;
    }
    return nullptr;
}

// Orders -------------------------------------------------------------------------------------

void CombatFighter::Attack(CombatObject& target) {
    // Point (0, 0) stands for "no waypoint" throughout this class; clearing it makes
    // UpdateWaypoint choose a ring point for the new target.
    waypoint_ = Point(0, 0);
    // A target of the same owner is refused, and the group keeps its present state and target.
    if (target.GetOwnerIndex() == owner_) return;
    target_ = &target;
    state_ = kAttacking;
    docked_ = 0;
    launchDelay_ = 0;
    // With a standing carrier the flight begins at the carrier's position. Only a ship adds a
    // launch run; from any other carrier the group steers for its target at once.
    if (CarrierStands()) {
        SetExactPosition(carrier_->GetExactPosition());
        if (carrier_->IsShip()) launchDelay_ = kShipLaunchRun;
    }
    UpdateState();
    Steer();
}

// Unlike Attack, this accepts units of the group's own owner and sets no launch run.
void CombatFighter::Escort(CombatObject& target) {
    waypoint_ = Point(0, 0);
    target_ = &target;
    state_ = kEscorting;
    docked_ = 0;
    launchDelay_ = 0;
    if (CarrierStands()) SetExactPosition(carrier_->GetExactPosition());
    UpdateState();
    Steer();
}

// Changes only the state. The flight back follows from GetDestination, and UpdateState docks the
// group once it is close enough.
void CombatFighter::Recall() {
    if (docked_) return;
    state_ = kReturning;
}

void CombatFighter::ChooseTarget() {
    const Combat& battle = GetCombat();
    CombatObject* best = Combat::NearestOf(
        {battle.GetEnemyShips(owner_), battle.GetEnemyOrbitals(owner_), battle.GetEnemyFighters(owner_)}, *this);
    // Cleared first, so that when no enemy is found the group holds no old target and a hunting
    // group searches again at its next UpdateState.
    target_ = nullptr;
    if (best) Attack(*best);
}

// Restores the structure of the current fighter only; fighters_ keeps its count, so losses remain
// after docking.
void CombatFighter::Dock() {
    structure_ = fullStructure_;
    docked_ = 1;
    target_ = nullptr;
    state_ = kAboard;
    waypoint_ = Point(0, 0);
}

// Checks the state against what has happened to target and carrier. Orders, movement, fire and the
// end of a step all call it, so it must be harmless to repeat within one step.
void CombatFighter::UpdateState() {
    switch (state_) {
        case kAboard:
            break;
        case kReturning:
            if (!CarrierStands()) {
                // Set before the search, because Attack, called through ChooseTarget, replaces it
                // with kAttacking; setting it afterwards would undo the attack. With no enemy in
                // reach of the search the group stays hunting.
                state_ = kHunting;
                ChooseTarget();
            } else if (DistanceTo(*carrier_) < kDockDistance) {
                Dock();
            }
            break;
        case kAttacking:
        case kEscorting:
            // A lost target sends the group home first; it hunts on its own only if the next check
            // finds no standing carrier.
            if (target_ && !target_->IsDestroyed()) break;
            target_ = nullptr;
            waypoint_ = Point(0, 0);
            state_ = kReturning;
            break;
        case kHunting:
            if (!target_ || target_->IsDestroyed()) ChooseTarget();
            break;
        default:
            ORV_ASSERT(!"fighter state out of range");
            break;
    }
}

// Flight -------------------------------------------------------------------------------------

void CombatFighter::UpdateWaypoint() {
    if (!target_) return;
    const Point& aim = target_->GetPosition();
    // Measures from the target to the old waypoint, not to the group, so a target that has moved
    // away gets a fresh ring point before the group reaches the old one.
    const bool moved = (state_ == kAttacking || state_ == kEscorting || state_ == kHunting) &&
                       GetDistance(DPoint(aim), DPoint(waypoint_)) > kRetargetDistance;
    // A waypoint is kept until it is unset, reached or outdated.
    if (!(waypoint_ == Point(0, 0)) && !(waypoint_ == GetPosition()) && !moved) return;
    const Point& offset = kOrbitTable[orbitIndex_];
    // For a target at (1000, 500) and index 0 this is (1150, 500); the next call that gets here
    // uses index 1 and gives (1130, 425) if the target has not moved.
    waypoint_ = Point(aim.x + offset.x, aim.y + offset.y);
    orbitIndex_ = (orbitIndex_ + 1) % kOrbitPoints;
}

// Not a plain getter: for a group with a target it may move the waypoint on along the ring. It
// returns false when there is nowhere to fly, and the callers then leave heading and position
// alone.
bool CombatFighter::GetDestination(DPoint& destination) {
    if (state_ == kReturning) {
        if (!carrier_) return false;
        destination = carrier_->GetExactPosition();
        return true;
    }
    if (state_ == kAttacking || state_ == kEscorting || state_ == kHunting) {
        if (!target_ || target_->IsDestroyed()) return false;
        UpdateWaypoint();
        destination = DPoint(waypoint_);
        return true;
    }
    return false;
}

// Each call with a destination uses up one count of the launch run, including the call made by
// Attack itself. The run ignores the destination; steering toward it begins when the count is 0.
bool CombatFighter::Steer() {
    DPoint destination;
    if (!GetDestination(destination)) return false;
    double desired = 0.0;
    if (launchDelay_ > kStraightRun) {
        // Straight on along the launch heading.
        desired = GetHeading();
        --launchDelay_;
    } else if (launchDelay_ > 0) {
        // Then along the carrier's heading.
        if (CarrierStands() && carrier_->IsShip()) SetHeading(carrier_->GetHeading());
        desired = GetHeading();
        --launchDelay_;
    } else {
        desired = GetAngle(GetExactPosition(), destination);
    }
    return TurnToward(desired);
}

void CombatFighter::FlyStep() {
    Steer();
    SetSpeed(GetTopSpeed());
    DPoint destination;
    if (!GetDestination(destination)) return;
    // A destination nearer than one step is taken exactly instead of being overshot;
    // UpdateWaypoint needs this, as it compares position and waypoint for equality.
    if (DistanceToPoint(destination) >= GetSpeed()) {
        SetExactPosition(PointAt(GetHeading(), GetSpeed()));
    } else {
        SetExactPosition(destination);
        // Without a waypoint the destination is the carrier, so the group stops there; on the ring
        // it keeps its speed.
        if (waypoint_ == Point(0, 0)) SetSpeed(0.0);
    }
}

void CombatFighter::Move() {
    if (IsDestroyed()) return;
    UpdateState();
    // Checked after UpdateState, which may just have docked the group.
    if (!docked_ && state_ != kAboard) FlyStep();
}

// Fire ---------------------------------------------------------------------------------------

void CombatFighter::FireControl() {
    if (IsDestroyed()) return;
    UpdateState();
    CombatObject* target = nullptr;
    if (state_ == kAttacking) {
        target = target_;
    } else if (state_ == kEscorting && target_) {
        // The enemy nearest to the escorted unit.
        const Combat& battle = GetCombat();
        // Distance is measured from the escorted unit, not from the group, and orbitals are not
        // among the candidates.
        target = Combat::NearestOf({battle.GetEnemyShips(owner_), battle.GetEnemyFighters(owner_)}, *target_);
    }
    if (!target) return;
    FireWeapon(weapon1_, reload1_, *target);
    FireWeapon(weapon2_, reload2_, *target);
}

// Either fires or counts down in one pass, never both. A loaded weapon whose target is out of
// range stays loaded and fires in the first pass that finds it in range.
void CombatFighter::FireWeapon(const T_Weapon* weapon, int32_t& reload, CombatObject& target) {
    if (reload <= 0) {
        if (weapon && DistanceTo(target) < kFireRange) {
            Fire(*weapon, target);
            reload = weapon->GetReloadTime();
        }
    } else if (weapon) {
        reload -= kReloadPerPass;
    }
}

void CombatFighter::Fire(const T_Weapon& weapon, CombatObject& target) {
    Combat& battle = GetCombat();
    // Every remaining fighter fires a salvo of its own from its place in the formation, so losses
    // reduce the group's fire.
    for (int32_t i = 0; i < fighters_; ++i) {
        const DPoint from(GetExactPosition().x + formation_[i].x, GetExactPosition().y + formation_[i].y);
        auto& salvo = battle.Adopt(
            std::make_unique<CombatWeapon>(battle, weapon, this, 1, 0, from, target, kSalvoStrength, true));
        battle.AddWeapon(*this, salvo);
    }
}

// Hits ---------------------------------------------------------------------------------------

int16_t CombatFighter::HitsFrom(CombatObject& weapon) {
    // The kind of unit is tested before the cast below, which is valid only for a CombatWeapon.
    if (DistanceToPoint(DPoint(weapon.GetPosition())) >= kHitRadius || !weapon.IsWeapon()) return 0;
    const auto& salvo = static_cast<const CombatWeapon&>(weapon);
    int32_t chance = 50;
    if (CarrierStands() && carrier_->IsShip()) {
        if (const Ship* ship = static_cast<const CombatShip*>(carrier_)->GetShip()) {
            // The carrier's evasion protects its fighters: accuracy 70 against evasion 30 gives a
            // chance of 90. Without a standing ship as carrier the chance stays at 50.
            chance = salvo.GetAccuracy() - ship->GetEvasion() + 50;
        }
    }
    // At most one shot of a salvo strikes a group in a step; a salvo that misses flies on.
    bool hit = false;
    for (int32_t shot = 0; shot < salvo.GetCount(); ++shot) {
        // The loop rolls for every shot even after a hit, so the number of random draws depends
        // only on the salvo's count and not on the results.
        if (LOGGED_ROLL(100) < chance) hit = true;
    }
    return hit ? 1 : 0;
}

// Empties the list of incoming hits. Salvos left over after the last fighter falls do no damage
// but are still unlinked and destroyed.
void CombatFighter::Act() {
    if (IsDestroyed()) return;
    UnitList& hits = IncomingHits();
    while (CombatObject* first = hits.GetFirst()) {
        // Unlinked before anything else, since the loop always takes the first entry and ends only
        // when the list is empty.
        hits.Remove(*first);
        auto& salvo = static_cast<CombatWeapon&>(*first);
        if (!IsDestroyed()) {
            const int32_t damage = salvo.Damage();
            ORV_ASSERT(damage >= 0);
            // The carrier's bay shares the damage.
            if (bay_ && CarrierStands() && carrier_->IsShip()) bay_->TakeDamage(damage);
            if (damage > 0) {
                GetCombat().NoteDamage();
                // With 10 structure per fighter, a hit of 10 leaves 0 and the fighter stands; a
                // further hit of 1 gives -1, costs one fighter and sets the next to 10. A single
                // hit of 50 also costs just one.
                structure_ -= damage;
                // A fighter at exactly 0 survives; excess damage is lost.
                if (structure_ < 0) {
                    Combat& battle = GetCombat();
                    battle.AddEffectLate(battle.Adopt(std::make_unique<CombatEffect>(
                        battle, kFirstExplosion, 0.0, 0.0, GetExactPosition(), nullptr,
                        CombatEffect::kExplosionLooks)));
                    --fighters_;
                    structure_ = fullStructure_;
                    if (fighters_ == 0) Destroy();
                }
            }
            salvo.SetSpeed(0.0);
        }
        salvo.Destroy();
    }
}

void CombatFighter::PostStep() {
    // A destroyed group must not reach UpdateState, which could send it after a new target.
    if (PassDestroyedPostStep()) return;
    UpdateState();
}

// Repeated calls do nothing, so the group leaves the fighter list and enters the destroyed list
// exactly once.
void CombatFighter::Destroy() {
    if (IsDestroyed()) return;
    MarkDestroyed();
    target_ = nullptr;
    Combat& battle = GetCombat();
    battle.RemoveFighter(*this);
    battle.AddDestroyed(*this);
}

// Drawing and the stand-off test ---------------------------------------------------------------

int32_t CombatFighter::GetSpriteId() const {
    // Half a frame is added so that each picture is centred on its heading: 5 degrees gives frame
    // 0 and 6 gives frame 1. A heading of 355 gives 32, which wraps to frame 0.
    int32_t frame = static_cast<int32_t>((GetHeading() + kSpriteWidth / 2) / kSpriteWidth);
    if (frame >= kSpriteFrames) frame = 0;
    return kFirstSprite + frame;
}

void CombatFighter::Draw(CombatDrawPort& port, const Point& at, bool /*selected*/) {
    if (docked_) return;
    for (int32_t i = 0; i < fighters_; ++i) {
        port.DrawPictureCentred(GetSpriteId(), Point(at.x + formation_[i].x, at.y + formation_[i].y));
    }
}

bool CombatFighter::IsArmed(bool autoResolve) const {
    // Groups take no part in auto-resolve; a docked group whose carrier is gone never launches.
    if (autoResolve || IsDestroyed() || (!weapon1_ && !weapon2_)) return false;
    // A group in flight counts even without a carrier, since it goes on hunting.
    return !docked_ || carrier_ != nullptr;
}

// Looks only at the enemy and the mode; whether the group has weapons at all is left to IsArmed.
bool CombatFighter::CanHurt(const CombatObject& enemy, bool autoResolve) const {
    return !autoResolve && enemy.IsVulnerable() && !enemy.IsPlanetUnit() && !enemy.IsMine();
}
