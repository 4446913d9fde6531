// Orbital defences: targets near the planet, volleys shared over them, fighter launches, damage
// through the installation's shields into its record, and auto-resolve fire.
#include "combat/CombatOrbital.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "combat/Combat.h"
#include "combat/CombatDrawPort.h"
#include "combat/CombatEffect.h"
#include "combat/CombatFighter.h"
#include "combat/CombatPlanet.h"
#include "combat/CombatWeapon.h"
#include "empire/Installation.h"
#include "empire/Pcontrol.h"
#include "rules/T_Fighter.h"
#include "rules/T_Weapon.h"
#include "empire/player.h"
#include "foundation/Geometry.h"
#include "foundation/Random.h"
#include "foundation/Report.h"
#include "foundation/Techres.h"
#include "game/PlayerFeedback.h"
#include "universe/OwnerRoster.h"
#include "universe/Planet.h"
#include "universe/UniverseOwner.h"

namespace {

constexpr int32_t kFrameRate = 12;
// Frames are numbered from the picture base up, so the 17000 set runs to 17031. This must stay
// below the spacing of 50 between the sets in ChooseSprite.
constexpr int32_t kFrames = 32;
constexpr int32_t kOutlineOffset = 100000;
constexpr int32_t kOwnOutlineColour = 30;
constexpr int32_t kOtherOutlineColour = 40;
constexpr int32_t kBarPicture = 20002;
constexpr int32_t kBarFillPicture = 20003;
constexpr int32_t kBarTop = 80;
// AutoTakeDamage hands damage to the installation in pieces no larger than this.
constexpr int32_t kDamageChunk = 50;
constexpr std::array<int32_t, 4> kAcknowledgements = {33000, 33300, 36200, 37800};
constexpr DPoint kCorner(Combat::kFieldSize, Combat::kFieldSize);

// Damage in one range band is enough. GetDamageRating reads the shortest band alone, so a weapon
// can pass here and still rate 0 in auto-resolve.
bool HasDamagingBand(const T_Weapon& weapon) {
    return weapon.GetDamageUnder200() > 0 || weapon.GetDamageUnder400() > 0 || weapon.GetDamageUnder600() > 0;
}

// The score grows as a unit nears the planet's corner: 600 away gives 9400, the opposite corner of
// the field 5758.
int32_t CornerScore(const CombatObject& unit) {
    return 10000 - static_cast<int32_t>(GetDistance(unit.GetExactPosition(), kCorner));
}

}  // namespace

// The installation is read here but not kept. Its id, category and count are copied, and later
// calls look it up again through the planet. ChooseSprite needs the category and count, and
// MarkFootprint needs the position, so both follow what they read.
CombatOrbital::CombatOrbital(Planet& planet, Installation& installation, Combat& battle, const Point& start)
    : CombatObject(battle),
      planet_(&planet),
      installationId_(installation.GetId()),
      category_(installation.GetCategory()),
      count_(installation.GetCount()),
      frameTimer_(Stopwatch::FromZero(kFrameRate)) {
    owner_ = installation.GetOwner() ? installation.GetOwner()->GetIndex() : -1;
    ChooseSprite();
    SetPosition(start);
    MarkFootprint(Combat::kCoveredCell);
    installation.ResetCombatState();
    if (!installation.IsFighterBase()) return;
    const auto* fighter = dynamic_cast<const T_Fighter*>(GetTech(installation.GetFighterComponent()));
    ORV_ASSERT(fighter != nullptr);
    // A fighter component that is not a T_Fighter is reported, and the base then stands without
    // groups.
    if (!fighter) return;
    for (int32_t group = 0; group <= installation.GetCount(); ++group) CombatFighter::Create(battle, nullptr, *fighter, *this);
}

CombatOrbital::~CombatOrbital() = default;

// Callers must expect null: the orbital may be destroyed, the colony lost, or the id no longer
// found. Do not hold the result across a call that applies damage; Act and AutoTakeDamage fetch it
// again for that reason.
Installation* CombatOrbital::GetInstallation() const {
    if (IsDestroyed()) return nullptr;
    Pcontrol* colony = CombatPlanet::FindColony(planet_);
    return colony ? colony->FindInstallationById(installationId_) : nullptr;
}

// Falls back to the count of the last PostStep, so Destroy can still choose its effect when the
// installation is already gone.
int32_t CombatOrbital::CurrentCount() const {
    const Installation* installation = GetInstallation();
    return installation ? installation->GetCount() : count_;
}

const T_Weapon* CombatOrbital::GetWeapon() const {
    const Installation* installation = GetInstallation();
    if (!installation || installation->GetWeaponComponent() <= 0) return nullptr;
    return dynamic_cast<const T_Weapon*>(GetTech(installation->GetWeaponComponent()));
}

void CombatOrbital::ChooseSprite() {
    // Sets lie 50 apart and stop growing at ten units: a count of 1 gives 17000 for a gun base, 3
    // gives 17100, and 10 or more gives 17450.
    const int32_t step = std::clamp(count_ - 1, 0, 9) * 50;
    switch (category_) {
        case Installation::kGunBaseCategory: SetPictureBase(17000 + step); break;
        case Installation::kMissileBaseCategory: SetPictureBase(17500 + step); break;
        case Installation::kFighterBaseCategory: SetPictureBase(18000 + step); break;
        case Installation::kTrainingCategory: SetPictureBase(19910); break;
        case Installation::kShipyardCategory: SetPictureBase(19960); break;
        default: ORV_ASSERT(!"no orbital picture for this installation"); break;
    }
    frame_ = 0;
}

// With a footprint of 70 this marks 35 to each side of the position. The constructor covers the
// cells and Destroy frees them, so the orbital must not move in between or the wrong cells would
// be freed.
void CombatOrbital::MarkFootprint(int32_t value) {
    const int32_t half = (kFootprint + 1) / 2;
    const Point& at = GetPosition();
    GetCombat().MarkCells(Point(at.x - half, at.y - half), Point(at.x + half, at.y + half), value);
}

// Targets ------------------------------------------------------------------------------------

void CombatOrbital::SelectTargets() {
    // At most one unit joins per call, so an empty list needs ten passes to fill.
    if (IsDestroyed() || static_cast<int32_t>(targets_.size()) >= kTargetLimit) return;
    const Combat& battle = GetCombat();
    CombatObject* best = Combat::BestOf(
        {battle.GetEnemyShips(owner_), battle.GetEnemyFighters(owner_)},
        [this](const CombatObject& unit) {
            return DistanceTo(unit) > kSelectRange || std::find(targets_.begin(), targets_.end(), &unit) != targets_.end();
        },
        CornerScore);
    // New targets go to the front; Order relies on this when it drops the oldest from the back.
    if (best) targets_.insert(targets_.begin(), best);
}

// Runs in each PostStep of a standing orbital, so pointers are let go before a destroyed unit is
// discarded, three post steps later. Distance is not tested: a target that moves beyond
// kSelectRange stays listed.
void CombatOrbital::DropDeadTargets() {
    std::erase_if(targets_, [](const CombatObject* unit) { return unit->IsDestroyed(); });
    if (orderedTarget_ && orderedTarget_->IsDestroyed()) orderedTarget_ = nullptr;
}

// Fire ---------------------------------------------------------------------------------------

std::vector<int32_t> CombatOrbital::ShareShots(int32_t shots, int32_t targets) {
    // Capping the sharers at the number of shots keeps a share from being zero, and the early
    // return avoids dividing by zero. Ten shots over 4 targets give 2, 2, 2, 4; two shots over 5
    // targets give 1, 1.
    const int32_t sharing = std::min(targets, shots);
    if (sharing <= 0) return {};
    std::vector<int32_t> shares(static_cast<size_t>(sharing), shots / sharing);
    shares.back() += shots % sharing;
    return shares;
}

// The volley and the fighter launch are independent: an orbital without a weapon skips to the
// launch part, and a reloading one can still launch.
void CombatOrbital::FireControl() {
    if (IsDestroyed()) return;
    Installation* installation = GetInstallation();
    if (!installation) return;
    if (const T_Weapon* weapon = GetWeapon()) {
        // Each list runs the other way round from the target list.
        std::vector<CombatObject*> nearList;
        std::vector<CombatObject*> farList;
        for (CombatObject* unit : targets_) {
            if (unit->IsDestroyed()) continue;
            // Units within 600 of the planet's corner are kept apart, because the far ones are
            // fired at only when no near one is left.
            auto& list = static_cast<int32_t>(GetDistance(unit->GetExactPosition(), kCorner)) <= kNearCorner ? nearList : farList;
            // The targets run newest first, so inserting at the front puts the oldest first. The
            // newest is then last and receives the remainder of the volley.
            list.insert(list.begin(), unit);
        }
        if (installation->GetReloadCountdown() <= 0) {
            const std::vector<CombatObject*>& chosen = nearList.empty() ? farList : nearList;
            const std::vector<int32_t> shares =
                ShareShots(installation->GetCount() * kShotsPerUnit, static_cast<int32_t>(chosen.size()));
            // There can be fewer shares than chosen targets, so the shares set the loop's end.
            // Four units fire 12 shots, which over 5 targets makes 2, 2, 2, 2, 4.
            for (size_t i = 0; i < shares.size(); ++i) FireSalvo(*weapon, *chosen[i], shares[i]);
            // Without a target nothing was fired, so the weapon stays ready instead of starting a
            // reload.
            if (!nearList.empty() || !farList.empty()) installation->StartReload();
        } else {
            installation->CountDownReload();
        }
    }
    if (!autoLaunch_) return;
    // A launch sets this to 5, so the next five calls only count down and the sixth looks for a
    // target again.
    if (launchCooldown_ > 0) {
        --launchCooldown_;
        return;
    }
    for (CombatObject* unit : targets_) {
        if (!unit->IsDestroyed() && DistanceTo(*unit) < kLaunchRange) {
            LaunchAttack(*unit);
            // The cooldown starts even when no group was docked and LaunchAttack did nothing.
            launchCooldown_ = kLaunchCooldown;
            break;
        }
    }
}

// The battle takes ownership of the salvo through Adopt; the reference is used just to enter it
// among the weapons.
void CombatOrbital::FireSalvo(const T_Weapon& weapon, CombatObject& target, int32_t shots) {
    Combat& battle = GetCombat();
    // Shots above a salvo's eleven are lost.
    auto& salvo = battle.Adopt(std::make_unique<CombatWeapon>(battle, weapon, this,
                                                              std::min(shots, CombatWeapon::kMaxShots), kAccuracyBonus,
                                                              GetExactPosition(), target, kStrength, false));
    battle.AddWeapon(*this, salvo);
}

// Fighters -----------------------------------------------------------------------------------

void CombatOrbital::LaunchAttack(CombatObject& target) {
    if (CombatFighter* group = CombatFighter::FirstOf(*this, true)) group->Attack(target);
}

void CombatOrbital::LaunchEscort(CombatObject& target) {
    if (CombatFighter* group = CombatFighter::FirstOf(*this, true)) group->Escort(target);
}

void CombatOrbital::RecallFighters() {
    // One group is recalled per call, so several groups need several orders.
    if (CombatFighter* group = CombatFighter::FirstOf(*this, false)) group->Recall();
}

void CombatOrbital::Order(int32_t code, const DPoint& /*point*/, CombatObject* target) {
    UniverseOwner* local = GetLocalOwner();
    // The acknowledgement plays for the local player's own orbital before the code is examined, so
    // an order that then has no effect is answered too.
    if (local && local->GetIndex() == owner_) {
        GetPlayerFeedback().PlayOneOf(kAcknowledgements);
    }
    switch (code) {
        case kFaceUnit:
        case kAttackUnit:
            if (!target || target->IsDestroyed()) break;
            // AutoFire reads the ordered target directly; the volleys see it through the target
            // list, which it joins whatever its distance.
            orderedTarget_ = target;
            // The ordered unit joins the targets the volleys are shared over.
            if (std::find(targets_.begin(), targets_.end(), target) == targets_.end()) {
                // A full list gives up its oldest target so that the limit of ten holds.
                if (static_cast<int32_t>(targets_.size()) >= kTargetLimit) targets_.pop_back();
                targets_.insert(targets_.begin(), target);
            }
            break;
        case kFightersAttackOrEscort:
            if (!target || target->IsDestroyed()) break;
            if (target->GetOwnerIndex() == owner_) {
                LaunchEscort(*target);
            } else {
                LaunchAttack(*target);
            }
            break;
        case kRecallFighters:
            RecallFighters();
            break;
        case kToggleFighterLaunch:
            autoLaunch_ = autoLaunch_ ? 0 : 1;
            break;
        default:
            break;
    }
}

// Hits ---------------------------------------------------------------------------------------

int16_t CombatOrbital::HitsFrom(CombatObject& weapon) {
    // Reach is strictly under 35 from the centre, the same circle Contains uses.
    if (!(DistanceToPoint(DPoint(weapon.GetPosition())) < kFootprint / 2)) return 0;
    if (!weapon.IsWeapon()) return -1;
    const auto& salvo = static_cast<const CombatWeapon&>(weapon);
    // The chance is a percentage and may exceed 100. An unguided salvo with accuracy 20 gets 70,
    // so a shot hits when its roll is below 70.
    const int32_t chance = salvo.IsGuidedWeapon() ? salvo.GetHoming() + 100 : salvo.GetAccuracy() + 50;
    int16_t hits = 0;
    for (int32_t shot = 0; shot < salvo.GetCount(); ++shot) {
        if (LOGGED_ROLL(100) < chance) ++hits;
    }
    // A salvo that arrived without a hit must give -1, since 0 would mean it is still on its way.
    return hits > 0 ? hits : -1;
}

void CombatOrbital::Act() {
    if (IsDestroyed()) return;
    UnitList& hits = IncomingHits();
    while (CombatObject* first = hits.GetFirst()) {
        // A unit has a single next link and list pointer, so the salvo must leave the hits before
        // it can enter another list. Removing it first also lets the loop end.
        hits.Remove(*first);
        // The cast is unchecked, so AddHit must be given nothing but CombatWeapon objects.
        auto& salvo = static_cast<CombatWeapon&>(*first);
        // Looked up for each salvo, because the one before may have cost the installation. Once
        // the orbital is destroyed, the remaining salvos are still used up but do no damage.
        Installation* installation = GetInstallation();
        if (!IsDestroyed() && !installation) Destroy();
        if (!IsDestroyed() && installation) {
            const int32_t damage = salvo.Damage();
            // Missiles pass the shields.
            const int32_t passed = salvo.IsGuidedWeapon() ? damage : installation->AbsorbDamage(damage);
            if (passed < damage) ShieldFlash();
            ORV_ASSERT(passed >= 0);
            if (passed > 0) {
                GetCombat().NoteDamage();
                HitFlash(salvo);
                if (!installation->ApplyCombatDamage(passed)) Destroy();
            }
            salvo.SetSpeed(0.0);
        }
        salvo.Destroy();
    }
}

void CombatOrbital::ShieldFlash() {
    const int32_t count = CurrentCount();
    const int32_t kind = count <= 3 ? 11 : count <= 5 ? 35 : count <= 8 ? 59 : 83;
    Combat& battle = GetCombat();
    battle.AddEffect(battle.Adopt(std::make_unique<CombatEffect>(battle, kind, 0.0, 0.0, DPoint(0.0, 0.0), this)));
}

void CombatOrbital::HitFlash(const CombatWeapon& salvo) {
    Combat& battle = GetCombat();
    // The effect is tied to the orbital, so the place of the hit is given relative to its
    // position.
    const DPoint offset(salvo.GetPosition().x - GetPosition().x, salvo.GetPosition().y - GetPosition().y);
    battle.AddEffect(battle.Adopt(std::make_unique<CombatEffect>(battle, CombatEffect::kHullHit, 0.0, 0.0, offset, this)));
}

// Life ---------------------------------------------------------------------------------------

void CombatOrbital::PostStep() {
    if (PassDestroyedPostStep()) return;
    Installation* installation = GetInstallation();
    // The installation, or the whole colony, was lost: the orbital leaves the battle.
    if (!installation) {
        Destroy();
        return;
    }
    // Refreshed while the installation exists, as the fallback for CurrentCount.
    count_ = installation->GetCount();
    DropDeadTargets();
    installation->RegenerateShield();
}

void CombatOrbital::Destroy() {
    if (IsDestroyed()) return;
    // Must be read before MarkDestroyed, after which GetInstallation gives null and only the last
    // seen count would remain.
    const int32_t count = CurrentCount();
    const int32_t kind = count < 5 ? 6 : count <= 6 ? 3 : 0;
    Combat& battle = GetCombat();
    battle.AddEffect(battle.Adopt(std::make_unique<CombatEffect>(battle, kind, 0.0, 0.0, GetExactPosition(), nullptr)));
    MarkDestroyed();
    // The orbital leaves its own list before it joins the destroyed one, since it can be linked
    // into one list at a time.
    battle.RemoveOrbital(*this);
    battle.AddDestroyed(*this);
    MarkFootprint(Combat::kFreeCell);
}

bool CombatOrbital::Contains(const DPoint& point) const {
    return !IsDestroyed() && DistanceToPoint(point) < kFootprint / 2;
}

void CombatOrbital::Draw(CombatDrawPort& port, const Point& at, bool selected) {
    if (IsDestroyed()) return;
    if (port.IsFrameDue(frameTimer_)) frame_ = (frame_ + 1) % kFrames;
    const int32_t picture = GetPictureBase() + frame_;
    int32_t width = 0;
    int32_t height = 0;
    if (!port.GetPictureSize(picture, width, height)) {
        ORV_ASSERT(!"orbital picture missing");
        return;
    }
    const Point corner(at.x - width / 2, at.y - height / 2);
    port.DrawPicture(picture, corner);
    if (!selected) return;
    UniverseOwner* local = GetLocalOwner();
    port.DrawPicture(picture + kOutlineOffset, corner,
                     local && local->GetIndex() == owner_ ? kOwnOutlineColour : kOtherOutlineColour,
                     CombatDrawPort::kWholeWidth);
    const Installation* installation = GetInstallation();
    if (!installation) return;
    const int32_t barWidth = width - 5;
    const Point bar(at.x - (barWidth >> 1), corner.y + kBarTop);
    // A picture 65 wide has a bar of 60, and a condition of 75 percent fills 45 of it.
    const int32_t fill = static_cast<int32_t>(installation->GetConditionPercent() / 100.0 * barWidth);
    port.DrawPicture(kBarPicture, bar, CombatDrawPort::kOwnColours, barWidth);
    port.DrawPicture(kBarFillPicture, bar, CombatDrawPort::kOwnColours, std::clamp(fill, 0, barWidth));
}

// Auto-resolve and the stand-off test ----------------------------------------------------------

void CombatOrbital::AutoFire() {
    if (IsDestroyed()) return;
    CombatObject* target = orderedTarget_ && !orderedTarget_->IsDestroyed() ? orderedTarget_ : nullptr;
    // Without an order the first enemy ship standing, as a controller would pair them.
    for (const UnitList* list : GetCombat().GetEnemyShips(owner_)) {
        // Both loops test the target, so an ordered one is kept and the search ends at the first
        // standing ship.
        for (CombatObject* unit = list && !target ? list->GetFirst() : nullptr; unit && !target; unit = unit->GetNext()) {
            if (!unit->IsDestroyed()) target = unit;
        }
    }
    if (!target) return;
    const int32_t damage = GetDamageRating();
    // With an attack rating of 100, a defence of 80 leaves a chance of 70, and a defence of 150 or
    // more leaves none.
    if (LOGGED_ROLL(100) < GetAttackRating() - target->GetDefenceRating() + 50) target->AutoTakeDamage(damage);
}

void CombatOrbital::AutoTakeDamage(int32_t points) {
    Installation* installation = GetInstallation();
    if (IsDestroyed() || !installation) return;
    const int32_t passed = installation->AbsorbDamage(points);
    const int32_t chunks = passed / kDamageChunk;
    // The extra round carries the remainder: 120 is applied as 50, 50, 20. For 100 the remainder
    // is 0 and is skipped.
    for (int32_t chunk = 0; chunk <= chunks; ++chunk) {
        const int32_t size = chunk < chunks ? kDamageChunk : passed % kDamageChunk;
        if (size <= 0) continue;
        installation = GetInstallation();
        if (!installation) break;
        if (!installation->ApplyCombatDamage(size)) {
            Destroy();
            break;
        }
    }
}

int32_t CombatOrbital::GetDamageRating() const {
    const T_Weapon* weapon = GetWeapon();
    const Installation* installation = GetInstallation();
    return weapon && installation ? installation->GetCount() * weapon->GetDamageUnder200() : 0;
}

bool CombatOrbital::IsArmed(bool autoResolve) const {
    if (IsDestroyed()) return false;
    if (autoResolve) return GetDamageRating() > 0;
    const T_Weapon* weapon = GetWeapon();
    // Fighter groups do not count here, so an orbital without a weapon is unarmed even if it has
    // some.
    return weapon && HasDamagingBand(*weapon);
}

bool CombatOrbital::CanHurt(const CombatObject& enemy, bool autoResolve) const {
    // Volleys and auto-resolve fire go at ships.
    if (!enemy.IsVulnerable() || !enemy.IsShip()) return false;
    // The same sum as in AutoFire: a defence of 149 can still be hurt, 150 cannot.
    if (autoResolve) return GetAttackRating() - enemy.GetDefenceRating() + 50 > 0;
    return true;
}

// Judged by category alone, so neither a missing weapon nor destruction changes it.
int32_t CombatOrbital::GetThreatWeight() const {
    const bool armed = category_ == Installation::kMissileBaseCategory || category_ == Installation::kGunBaseCategory ||
                       category_ == Installation::kFighterBaseCategory;
    return armed ? kThreatWeight : 0;
}
