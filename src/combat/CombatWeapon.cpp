// Salvos in flight: aiming, steering, the hand-over to the target, point defence, damage by
// distance and their pictures.
#include "combat/CombatWeapon.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "combat/Combat.h"
#include "combat/CombatDrawPort.h"
#include "combat/CombatEffect.h"
#include "combat/CombatShip.h"
#include "rules/T_Weapon.h"
#include "foundation/Geometry.h"
#include "foundation/Report.h"
#include "foundation/ResHandle.h"

namespace {

// Rows 6..28 are animated shots, 20 pictures apart from 27000.
constexpr int32_t kFirstAnimated = 27000;
constexpr int32_t kLastAnimated = 27440;
// Pictures from here on have a second set of 32 directions kBlinkOffset later. Their bases lie 100
// apart, so 31 + 50 = 81 still stays inside a row's own range.
constexpr int32_t kFirstBlinking = 30000;
constexpr int32_t kBlinkOffset = 50;
constexpr int32_t kDirections = 32;
constexpr double kDirectionWidth = 11.25;

// Indexed by the weapon's graphic number; each row holds first picture, frame count and firing
// sound. The frame count only matters for the animated rows, because GetSpriteId picks the others
// by heading out of kDirections. Keep the picture ranges in step with the constants above, since
// they decide how a row is read.
constexpr std::array<CombatWeapon::PictureRow, CombatWeapon::kPictureRows> kPictureTable = {{
    {25000, 32, 31010}, {25050, 32, 31010}, {25100, 32, 31340}, {25150, 32, 31000}, {25200, 32, 31000},
    {25250, 32, 31000},
    {27000, 16, 31040}, {27020, 1, 31040},  {27040, 1, 31040},  {27060, 16, 31040}, {27080, 16, 31040},
    {27100, 16, 31310}, {27120, 16, 31310}, {27140, 16, 31310}, {27160, 16, 31300}, {27180, 10, 31300},
    {27200, 10, 31300}, {27220, 8, 31310},  {27240, 8, 31330},  {27260, 8, 31310},  {27280, 8, 31340},
    {27300, 8, 31340},  {27320, 4, 31020},  {27340, 4, 31020},  {27360, 4, 31020},  {27380, 4, 31020},
    {27400, 8, 31310},  {27420, 16, 31350}, {27440, 8, 31030},
    {30000, 32, 31200}, {30100, 32, 31200}, {30200, 32, 31210}, {30300, 32, 31210}, {30400, 32, 31230},
    {30500, 32, 31220},
    {35000, 32, 31200}, {35100, 32, 31200}, {35200, 32, 31200}, {35300, 32, 31210}, {35400, 32, 31210},
    {35500, 32, 31230}, {35600, 32, 31230}, {35700, 32, 31230}, {35800, 32, 31220}, {35900, 32, 31240},
}};

// A lead search that never finds the distance growing again (a target fleeing exactly as fast
// as the shot) stops here; no salvo flies this many steps on the field.
constexpr int32_t kMaxLeadSteps = 5000;

// Shot 0 stands on the salvo's point and the others go out in pairs: shots 1 and 2 at 5 on
// opposite sides, 3 and 4 at 10, up to 9 and 10 at 25.
CombatWeapon::SpreadTable BuildSpreadTable() {
    CombatWeapon::SpreadTable table{};
    for (int32_t direction = 0; direction < CombatWeapon::kSpreadDirections; ++direction) {
        const double start = direction * 22.5;
        double angle = start;
        double radius = 5.0;
        table[direction][0] = Point(0, 0);
        for (int32_t shot = 1; shot < CombatWeapon::kMaxShots; ++shot) {
            const double radians = DegreesToRadians(angle);
            table[direction][shot] = Point(RoundToInt(std::cos(radians) * radius), RoundToInt(std::sin(radians) * radius));
            angle += 180.0;
            NormalizeAngle(angle);
            // Two half turns bring the angle back to its start, which means both sides of this
            // radius are filled. The exact comparison works because multiples of 22.5 have no
            // rounding error in a double.
            if (angle == start) radius += 5.0;
        }
    }
    return table;
}

}  // namespace

// An unknown graphic falls back to row 0, so a caller gets a usable picture and sound where the
// assertion does not stop the program.
CombatWeapon::PictureRow CombatWeapon::GetPictureRow(int32_t graphic) {
    if (graphic < 0 || graphic >= kPictureRows) {
        ORV_ASSERT(!"weapon graphic out of range");
        return kPictureTable[0];
    }
    return kPictureTable[graphic];
}

const CombatWeapon::SpreadTable& CombatWeapon::GetSpreadTable() {
    static const SpreadTable table = BuildSpreadTable();
    return table;
}

CombatWeapon::CombatWeapon(Combat& battle, const T_Weapon& tech, CombatObject* shooter, int32_t count,
                           int32_t accuracyBonus, const DPoint& launch, CombatObject& target, int32_t strength,
                           bool expires)
    : CombatObject(battle),
      tech_(&tech),
      techReference_(std::make_unique<ResHandle>(const_cast<T_Weapon*>(&tech))),
      expires_(expires ? 1 : 0),
      target_(&target),
      shooter_(shooter),
      structure_(tech.GetMissileStructure()),
      accuracyBonus_(static_cast<int16_t>(std::clamp<int32_t>(accuracyBonus, std::numeric_limits<int16_t>::min(),
                                                              std::numeric_limits<int16_t>::max()))),
      count_(count),
      strength_(strength) {
    // The target has to be alive here: the salvo keeps a plain pointer to it, which PostStep drops
    // once the target is destroyed.
    ORV_ASSERT(!target.IsDestroyed());
    ORV_ASSERT(count >= 1 && count <= kMaxShots);
    count_ = std::clamp(count_, 1, kMaxShots);
    // Speed and position must be set before the aiming below, because Aim works out its meeting
    // point from both.
    SetTurnRate(kGuidedTurnRate);
    SetSpeed(tech.GetShotSpeed());
    SetExactPosition(launch);
    // A guided salvo's aim names the unit and so moves with it; an unguided one gets a fixed lead
    // point and keeps its heading.
    if (tech.IsGuided()) {
        aim_ = std::make_unique<CombatTarget>(&target);
        SetHeading(GetAngle(GetExactPosition(), target.GetExactPosition()));
    } else {
        Aim();
    }
    // This also sets firingSound_, so it has to run before the sound is played.
    ChooseSprite();
    battle.PlaySoundAt(firingSound_, GetPosition());
}

CombatWeapon::~CombatWeapon() = default;

bool CombatWeapon::IsGuidedWeapon() const { return tech_->IsGuided(); }

// Tries k = 1, 2, 3... steps: where the target will be on its present course, and where a shot
// flying straight at that place would be. The gap shrinks until the shot can catch up, then grows.
// A target 100 away fleeing at 5 from a shot of speed 20 gives gaps 10, 5, 20 for k = 6, 7, 8; the
// search stops at 8 and aims at k = 9, 145 away. A target that turns later is not foreseen.
void CombatWeapon::Aim() {
    const CombatObject& target = *target_;
    const double targetHeading = target.GetHeading();
    const double targetSpeed = target.GetSpeed();
    DPoint point = target.GetExactPosition();
    if (targetSpeed != 0.0) {
        double best = 999999999.0;
        int32_t k = 1;
        for (;;) {
            const DPoint ahead = target.PointAt(targetHeading, k * targetSpeed);
            const DPoint meeting = PointAt(GetAngle(GetExactPosition(), ahead), k * GetSpeed());
            const double distance = GetDistance(meeting, ahead);
            const bool stop = distance > best || k >= kMaxLeadSteps;
            best = std::min(best, distance);
            ++k;
            if (stop) break;
        }
        // One step beyond where the distance began to grow.
        point = target.PointAt(targetHeading, k * targetSpeed);
    }
    aim_ = std::make_unique<CombatTarget>(point);
    SetHeading(GetAngle(GetExactPosition(), point));
}

// Swapping the followed unit for a fixed point on the present heading ends the pursuit.
void CombatWeapon::FlyOnPast() { aim_ = std::make_unique<CombatTarget>(PointAt(GetHeading(), kMissDistance)); }

// The sign of hits carries the verdict: 0 is not yet, negative is a miss, positive is the number
// of shots that hit. A miss leaves target_ set, so Move goes on asking the target in later steps,
// but straight_ stops the steering.
bool CombatWeapon::Resolve(int16_t hits, bool guided) {
    if (hits == 0) return false;
    if (hits < 0) {
        if (guided) FlyOnPast();
        straight_ = 1;
        return false;
    }
    CombatObject& target = *target_;
    Combat& battle = GetCombat();
    // With 6 shots, 6 or more hits hand over the whole salvo, while 4 hits split off a part of 4
    // and leave 2 flying. The salvo leaves the battle's weapons before the target takes it, so it
    // is not stepped as a flying weapon too.
    if (count_ <= hits) {
        battle.RemoveWeapon(*this);
        target.AddHit(*this);
        return true;
    }
    // The shots that hit go on as a salvo of their own that only the target holds.
    auto& part = battle.Adopt(std::make_unique<CombatWeapon>(battle, *tech_, this, hits, 0, DPoint(GetPosition()), target,
                                                             strength_, false));
    target.AddHit(part);
    if (guided) FlyOnPast();
    straight_ = 1;
    count_ = std::max(count_ - hits, 0);
    return false;
}

// The hit test comes before the advance, so it judges the position reached in the previous step.
// When Resolve returns true the salvo belongs to the target's incoming hits and must not move any
// more. With no target left it just keeps its heading.
void CombatWeapon::Move() {
    if (IsDestroyed()) return;
    if (IsGuidedWeapon() && straight_ == 0) {
        if (target_) {
            TurnToward(GetAngle(GetExactPosition(), aim_->GetPoint()));
            if (Resolve(target_->HitsFrom(*this), true)) return;
        }
    } else if (target_) {
        if (Resolve(target_->HitsFrom(*this), false)) return;
    }
    SetExactPosition(PointAt(GetHeading(), GetSpeed()));
    // This is the length of the path, not the distance from the launch point, so a guided salvo
    // that curves loses strength sooner.
    distanceFlown_ += GetSpeed();
}

// Empties the list of incoming hits even after the salvo has been destroyed, so that each incoming
// weapon is destroyed too. The cast relies on only weapons being added as hits. structure_ belongs
// to the foremost shot, and damage too small to fell it carries over to the next hit.
void CombatWeapon::Act() {
    Combat& battle = GetCombat();
    UnitList& hits = IncomingHits();
    while (CombatObject* first = hits.GetFirst()) {
        hits.Remove(*first);
        auto& incoming = static_cast<CombatWeapon&>(*first);
        if (!IsDestroyed()) {
            structure_ -= incoming.Damage();
            // One shot falls however much the hit was; the rest of the damage is lost.
            if (structure_ < 1) {
                --count_;
                battle.AddEffect(battle.Adopt(std::make_unique<CombatEffect>(battle, CombatEffect::kShotDown, GetHeading(),
                                                                             GetSpeed(), GetExactPosition(), nullptr)));
                structure_ = tech_->GetMissileStructure();
            }
            if (count_ <= 0) {
                battle.RemoveWeapon(*this);
                Destroy();
            }
            incoming.SetSpeed(0.0);
        }
        incoming.Destroy();
    }
    ORV_ASSERT(count_ <= kMaxShots);
}

// The answer is never negative, so a point defence shot cannot miss for good; it is asked again
// each step. Since 1 means one hit, Resolve hands over just one shot of a larger salvo.
int16_t CombatWeapon::HitsFrom(CombatObject& weapon) {
    return GetDistance(DPoint(weapon.GetPosition()), GetExactPosition()) < kInterceptDistance ? 1 : 0;
}

void CombatWeapon::PostStep() {
    if (PassDestroyedPostStep()) return;
    Combat& battle = GetCombat();
    // A lost target leaves its last position as the aim; the salvo flies on past it.
    if (target_ && target_->IsDestroyed()) {
        aim_ = std::make_unique<CombatTarget>(target_->GetPosition());
        target_ = nullptr;
    }
    // Without a shooter CreditShooter does nothing, so a ship that is gone earns no experience.
    if (shooter_ && shooter_->IsDestroyed()) shooter_ = nullptr;
    // Damage falls to 0 from 600 units on, which ends the flight of a salvo that hit nothing. A
    // weak salvo can end sooner, when its damage truncates to 0.
    if (Damage() < 1 || (expires_ && distanceFlown_ > kExpiryDistance)) {
        battle.RemoveWeapon(*this);
        Destroy();
    }
}

// The guard lets several paths call this while the battle registers the salvo only once. It does
// not take the salvo off the battle's weapons; callers do that with RemoveWeapon first.
void CombatWeapon::Destroy() {
    if (IsDestroyed()) return;
    MarkDestroyed();
    GetCombat().AddDestroyed(*this);
}

// Three shots at strength 50 make a scale of 1.5; with a band damage of 15 that is 22.5, cut to
// 22. A band's upper limit belongs to the next one, so exactly 200 already uses the middle band.
int32_t CombatWeapon::Damage() const {
    const double scale = strength_ / 100.0 * count_;
    ORV_ASSERT(scale > 0.001);
    int32_t band = 0;
    if (distanceFlown_ < kShortBand) {
        band = tech_->GetDamageUnder200();
    } else if (distanceFlown_ < kMediumBand) {
        band = tech_->GetDamageUnder400();
    } else if (distanceFlown_ < kLongBand) {
        band = tech_->GetDamageUnder600();
    } else {
        return 0;
    }
    const double damage = std::trunc(scale * band);
    return static_cast<int32_t>(std::clamp(damage, double{std::numeric_limits<int16_t>::min()},
                                           double{std::numeric_limits<int16_t>::max()}));
}

int16_t CombatWeapon::GetAccuracy() const { return static_cast<int16_t>(accuracyBonus_ + tech_->GetAccuracy()); }

int16_t CombatWeapon::GetHoming() const { return IsGuidedWeapon() ? static_cast<int16_t>(tech_->GetHoming()) : 0; }

void CombatWeapon::CreditShooter(int32_t points) {
    // The cast is valid only because IsShip is checked first; other shooters earn nothing.
    if (shooter_ && shooter_->IsShip()) static_cast<CombatShip*>(shooter_)->AwardExperience(points);
}

bool CombatWeapon::IsArmed(bool /*autoResolve*/) const { return !IsDestroyed(); }

bool CombatWeapon::CanHurt(const CombatObject& enemy, bool /*autoResolve*/) const { return enemy.IsVulnerable(); }

void CombatWeapon::ChooseSprite() {
    const PictureRow row = GetPictureRow(tech_->GetGraphic());
    SetPictureBase(row.picture);
    frames_ = static_cast<uint8_t>(row.frames);
    firingSound_ = row.sound;
}

int32_t CombatWeapon::GetSpriteId() const {
    const int32_t base = GetPictureBase();
    if (base >= kFirstAnimated && base <= kLastAnimated) return base + (frames_ ? animationCounter_ % frames_ : 0);
    // Adding half a width rounds to the nearest direction: heading 11 gives 1, while 355 gives 32,
    // which wraps to 0.
    int32_t frame = static_cast<int32_t>((GetHeading() + kDirectionWidth / 2) / kDirectionWidth);
    if (frame >= kDirections) frame -= kDirections;
    if (base >= kFirstBlinking && animationCounter_ % 2 == 1) frame += kBlinkOffset;
    return base + frame;
}

// The counter wraps from 255 to 0, odd to even, so blinking stays regular.
void CombatWeapon::Animate() { ++animationCounter_; }

void CombatWeapon::Draw(CombatDrawPort& port, const Point& at, bool /*selected*/) {
    // Shots stand in a line across the flight.
    double across = GetHeading() + 90.0 + kDirectionWidth;
    NormalizeAngle(across);
    // A line looks the same turned by 180 degrees, so half a circle of directions is enough. The
    // 11.25 added above is half a sector and rounds to the nearest: heading 100 gives 201.25, then
    // 21.25, hence direction 0.
    if (across >= 180.0) across -= 180.0;
    const int32_t direction = std::clamp(static_cast<int32_t>(across / 22.5), 0, kSpreadDirections - 1);
    ORV_ASSERT(count_ <= kMaxShots);
    const auto& row = GetSpreadTable()[direction];
    const int32_t sprite = GetSpriteId();
    for (int32_t shot = 0; shot < std::min(count_, kMaxShots); ++shot) {
        port.DrawPictureCentred(sprite, Point(at.x + row[shot].x, at.y + row[shot].y));
    }
}
