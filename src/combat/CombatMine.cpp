// Space mines: placement in the planet's quarter, creeping toward ships, explosions that wear
// the minefield down, and who can see them.
#include "combat/CombatMine.h"

#include <memory>

#include "combat/Combat.h"
#include "combat/CombatDrawPort.h"
#include "combat/CombatEffect.h"
#include "combat/CombatPlanet.h"
#include "combat/CombatShip.h"
#include "combat/CombatWeapon.h"
#include "empire/Installation.h"
#include "empire/Pcontrol.h"
#include "empire/ResearchMan.h"
#include "rules/Tech.h"
#include "foundation/Geometry.h"
#include "foundation/Random.h"
#include "foundation/Report.h"
#include "universe/OwnerRoster.h"
#include "universe/Ship.h"
#include "universe/UniverseOwner.h"

namespace {
// Runs a mine from its random placement to its removal from the battle. SelectTargets gives it an
// enemy ship, Move turns and creeps toward that ship, and Act sets the mine off when salvos are
// waiting. Explode charges the loss to the colony's minefield record, while Vanish removes the
// mine without any charge once the colony is gone. Both end in the battle's destroyed list, from
// which PostStep later lets the mine go. The record is looked up by id at each use, because the
// explosion of any mine may delete it.
constexpr int32_t kFrameRate = 12;
constexpr int32_t kFrames = 32;
constexpr int32_t kNoColour = 0;
// A field so crowded that no free place is found in this many attempts takes the last place
// drawn inside the region, so deployment always ends.
constexpr int32_t kMaxPlacementAttempts = 20000;
}  // namespace

// The region is a disc round the field's far corner without the planet's rectangle: a point is
// shut out only when x is above 2430 and y is above 2290 together.
bool CombatMine::IsInRegion(int32_t x, int32_t y) {
    return (x <= kPlanetLeft || y <= kPlanetTop) &&
           GetDistance(DPoint(x, y), DPoint(Combat::kFieldSize, Combat::kFieldSize)) <= kFieldRadius;
}

CombatMine::CombatMine(Planet& planet, Installation& minefield, Combat& battle, double range)
    : CombatObject(battle),
      planet_(&planet),
      minefieldId_(minefield.GetId()),
      range_(range),
      frameTimer_(Stopwatch::FromZero(kFrameRate)) {
    ORV_ASSERT(minefield.IsMinefield());
    owner_ = minefield.GetOwner() ? minefield.GetOwner()->GetIndex() : -1;
    rank_ = MinefieldRank(minefield.GetTechNumber());
    SetTopSpeed(kTopSpeed);
    SetCruiseSpeed(0.01);
    SetTurnRate(kTurnRate);
    ChooseSprite();
    int32_t x = Combat::kFieldSize;
    int32_t y = Combat::kFieldSize;
    for (int32_t attempt = 0; !IsInRegion(x, y); ++attempt) {
        x = LOGGED_ROLL(Combat::kFieldSize);
        y = LOGGED_ROLL(Combat::kFieldSize);
        // An occupied place is replaced by the far corner, which IsInRegion rejects, so the loop
        // draws again. Once the attempts are used up this reset stops, and the next draw inside
        // the region is taken even if occupied.
        if (!IsPlaceFree(Point(x, y)) && attempt < kMaxPlacementAttempts) x = y = Combat::kFieldSize;
    }
    SetPosition(Point(x, y));
}

CombatMine::~CombatMine() = default;

Installation* CombatMine::GetMinefield() const {
    Pcontrol* colony = CombatPlanet::FindColony(planet_);
    return colony ? colony->FindInstallationById(minefieldId_) : nullptr;
}

bool CombatMine::IsPlaceFree(const Point& point) const {
    // Mines avoid what stood on the grid when they were laid; they do not mark it themselves.
    const int32_t half = (kTriggerRadius + 1) / 2;
    return GetCombat().AreCellsFree(Point(point.x - half, point.y - half), Point(point.x + half, point.y + half));
}

// Ranks start at 1 for the first technology of the category, so that 0 can mean none. If the
// category began at 40, technology 42 would have rank 3.
int32_t CombatMine::DetectorRank(int32_t tech) {
    return tech > 0 ? tech - ResearchMan::GetFirstTechOfCategory(Tech::kCategoryMineDetector) + 1 : 0;
}

int32_t CombatMine::MinefieldRank(int32_t tech) {
    return tech > 0 ? tech - ResearchMan::GetFirstTechOfCategory(Installation::kMinefieldCategory) + 1 : 0;
}

void CombatMine::Validate() const {
    if (IsDestroyed()) return;
    ORV_ASSERT(CombatPlanet::FindColony(planet_) != nullptr);
}

// Has to run before the target is used, since a destroyed unit is discarded after a few post-steps
// and the pointer would then dangle.
void CombatMine::DropDeadTarget() {
    if (target_ && target_->IsDestroyed()) target_ = nullptr;
}

void CombatMine::SelectTargets() {
    if (IsDestroyed()) return;
    DropDeadTarget();
    // A living target is kept even after it has moved out of range.
    if (target_) return;
    CombatObject* best = nullptr;
    int32_t bestScore = 0;
    for (const UnitList* list : GetCombat().GetEnemyShips(owner_)) {
        for (CombatObject* unit = list ? list->GetFirst() : nullptr; unit; unit = unit->GetNext()) {
            if (unit->IsDestroyed() || !(DistanceTo(*unit) < range_)) continue;
            // The nearer ship scores higher: 9900 at distance 100 against 9700 at distance 300.
            const int32_t score = 10000 - RoundToInt(DistanceTo(*unit));
            if (!best) {
                best = unit;
                bestScore = score;
            } else if (score > bestScore) {
                best = unit;
                bestScore = score;
                // The rest of this owner's ships are not looked at.
                break;
            }
        }
    }
    target_ = best;
}

void CombatMine::Move() {
    DropDeadTarget();
    if (IsDestroyed() || !target_) return;
    // Turns toward the heading worked out in the previous step; Approach then works out a new one
    // and turns again, so one move can turn the mine by up to twice its turn rate.
    TurnToward(desiredHeading_);
    Approach();
}

void CombatMine::Approach() {
    const DPoint goal(target_->GetPosition());
    desiredHeading_ = GetAngle(GetExactPosition(), goal);
    // No ground is covered until the mine faces its goal exactly.
    if (!TurnToward(desiredHeading_)) return;
    SetSpeed(GetTopSpeed());
    if (DistanceToPoint(goal) >= GetSpeed()) {
        SetExactPosition(PointAt(GetHeading(), GetSpeed()));
    } else {
        // Less than one step remains, so the mine lands on the goal instead of overshooting it.
        SetExactPosition(goal);
        SetSpeed(0.0);
    }
}

int16_t CombatMine::HitsFrom(CombatObject& weapon) {
    return DistanceToPoint(DPoint(weapon.GetPosition())) < kTriggerRadius ? 1 : 0;
}

void CombatMine::Act() {
    if (IsDestroyed()) return;
    UnitList& hits = IncomingHits();
    while (CombatObject* first = hits.GetFirst()) {
        hits.Remove(*first);
        auto& salvo = static_cast<CombatWeapon&>(*first);
        // Any salvo sets a mine off, whatever its damage.
        if (!IsDestroyed()) {
            // Only the first salvo gets here; those behind it find the mine destroyed and are
            // merely cleared from the queue.
            ORV_ASSERT(salvo.Damage() >= 0);
            Explode();
            salvo.SetSpeed(0.0);
        }
        salvo.Destroy();
    }
}

void CombatMine::Explode() {
    if (IsDestroyed()) return;
    target_ = nullptr;
    MarkDestroyed();
    Combat& battle = GetCombat();
    // The field loses a mine's share.
    battle.NoteDamage();
    const DPoint at(GetPosition());
    battle.AddEffect(battle.Adopt(std::make_unique<CombatEffect>(battle, 0, 0.0, 0.0, at, nullptr)));
    battle.AddEffectLate(battle.Adopt(std::make_unique<CombatEffect>(battle, CombatEffect::kHullHit, 0.0, 0.0, at, nullptr)));
    // One mine's share of the field; the last share, or a damaged field, removes the record,
    // after which the other mines still go off but touch no record.
    if (Installation* field = GetMinefield()) {
        // The divisor is the number of mines that a field of this many units lays. One unit lays
        // 50, so with a full structure of 1000 each mine costs the field 20.
        field->TakeDamage(field->GetMaxStructure() / (kMinesPerUnit * field->GetCount() + kMinesPerUnit));
    }
    if (Installation* field = GetMinefield()) field->SetDeployedCount(field->GetDeployedCount() - 1);
    battle.RemoveMine(*this);
    battle.AddDestroyed(*this);
    Installation* field = GetMinefield();
    // While other mines are still deployed the record stays; with the last one gone, the remaining
    // units are removed too.
    if (!field || field->GetDeployedCount() > 0) return;
    Pcontrol* colony = CombatPlanet::FindColony(planet_);
    ORV_ASSERT(colony != nullptr);
    // Unit by unit; the last removal deletes the record.
    while (colony && (field = GetMinefield()) != nullptr) {
        if (!colony->RemoveInstallation(field)) break;
    }
}

void CombatMine::Vanish() {
    MarkDestroyed();
    target_ = nullptr;
    Combat& battle = GetCombat();
    // The mine has to be in the destroyed list, because PassDestroyedPostStep takes it out of
    // there when its time is up.
    battle.RemoveMine(*this);
    battle.AddDestroyed(*this);
}

void CombatMine::PostStep() {
    DropDeadTarget();
    // The mine may just have been discarded by this call, so nothing of it may be touched
    // afterwards.
    if (PassDestroyedPostStep()) return;
    if (!CombatPlanet::FindColony(planet_)) {
        Vanish();
        return;
    }
    if (Installation* field = GetMinefield()) field->RegenerateShield();
}

bool CombatMine::IsVisibleTo(int32_t owner) const {
    // Also true for owner -1 when the mine itself has no owner.
    if (owner == owner_) return true;
    if (owner < 0 || owner >= Combat::kOwners) return false;
    for (CombatObject* unit = GetCombat().GetShips(owner).GetFirst(); unit; unit = unit->GetNext()) {
        const Ship* ship = static_cast<CombatShip*>(unit)->GetShip();
        const int32_t detector = ship ? ship->GetMineDetectorTech() : 0;
        // One ship with a detector of at least the minefield's rank reveals the mine to its whole
        // side.
        if (detector > 0 && DetectorRank(detector) >= rank_) return true;
    }
    return false;
}

bool CombatMine::CanHurt(const CombatObject& enemy, bool autoResolve) const {
    return !autoResolve && enemy.IsShip() && enemy.IsVulnerable();
}

void CombatMine::Draw(CombatDrawPort& port, const Point& at, bool /*selected*/) {
    if (port.IsFrameDue(frameTimer_)) frame_ = (frame_ + 1) % kFrames;
    const int32_t picture = kPictureBase + frame_;
    int32_t width = 0;
    int32_t height = 0;
    if (!port.GetPictureSize(picture, width, height)) {
        ORV_ASSERT(!"mine picture missing");
        return;
    }
    // The point given is the mine's centre, while pictures are drawn from their top-left corner.
    const Point corner(at.x - (width >> 1), at.y - (height >> 1));
    UniverseOwner* local = GetLocalOwner();
    if (IsVisibleTo(local ? local->GetIndex() : -1)) {
        port.DrawPicture(picture, corner);
    } else {
        // Unseen mines show only their shape in black.
        port.DrawPicture(picture, corner, kNoColour, CombatDrawPort::kWholeWidth);
    }
}
