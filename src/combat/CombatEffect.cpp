// Battle effects: the picture table, following and drifting, frames advanced by the battle's steps.
#include "combat/CombatEffect.h"

#include <algorithm>
#include <array>

#include "combat/Combat.h"
#include "combat/CombatDrawPort.h"
#include "foundation/Geometry.h"
#include "foundation/Report.h"

namespace {

constexpr int32_t kFrameRate = 20;       // a frame every 50 ms
constexpr int32_t kStepsPerSecond = 25;  // a displayed step every 40 ms

constexpr std::array<int32_t, 9> kExplosionPictures = {21000, 21050, 21100, 21200, 21250, 21300, 21400, 21450, 21500};
constexpr int32_t kExplosionSound = 28600;
constexpr int32_t kLongFrames = 35;
// Shield flashes: 5 shield looks x 3 sizes x 8 directions, 10 frames each.
constexpr int32_t kFlashKinds = 120;
constexpr int32_t kFlashFrames = 10;
constexpr int32_t kFirstBuildingKind = CombatEffect::kFirstShieldFlash + kFlashKinds;
// Building hits and blasts, four kinds to a row, 150 apart within a row.
constexpr std::array<int32_t, 3> kBuildingPictures = {22100, 22150, 22200};

}  // namespace

CombatEffect::Row CombatEffect::GetRow(int32_t kind) {
    if (kind < 0 || kind >= kKindCount) {
        ORV_ASSERT(!"effect kind out of range");
        return Row{kExplosionPictures[0], kLongFrames, kExplosionSound};
    }
    if (kind < static_cast<int32_t>(kExplosionPictures.size())) return Row{kExplosionPictures[kind], kLongFrames, kExplosionSound};
    if (kind == kShotDown) return Row{21600, kLongFrames, 28400};
    if (kind == kHullHit) return Row{21600, kLongFrames, 28200};
    if (kind < kFirstBuildingKind) {
        const int32_t r = kind - kFirstShieldFlash;
        return Row{40000 + 1000 * (r / 24) + 100 * ((r % 24) / 8) + 10 * (r % 8), kFlashFrames, 0};
    }
    const int32_t r = kind - kFirstBuildingKind;
    return Row{kBuildingPictures[r / 4] + 150 * (r % 4), kLongFrames, 0};
}

CombatEffect::CombatEffect(Combat& battle, int32_t kind, double heading, double speed, const DPoint& position,
                           CombatObject* followed, int32_t looks)
    : CombatObject(battle), kind_(kind), looks_(looks), followed_(followed) {
    if (looks_ < 1 || kind_ + looks_ > kKindCount) {
        ORV_ASSERT(!"effect looks out of range");
        looks_ = 1;
    }
    SetHeading(heading);
    SetSpeed(speed);
    if (followed_) {
        offset_ = Point(RoundToInt(position.x), RoundToInt(position.y));
        const Point& at = followed_->GetPosition();
        SetPosition(Point(at.x + offset_.x, at.y + offset_.y));
    } else {
        SetExactPosition(position);
    }
}

void CombatEffect::Leave() {
    Combat& battle = GetCombat();
    battle.RemoveEffect(*this);
    battle.Discard(*this);
}

void CombatEffect::Move() {
    if (followed_) {
        // The unit is still in memory for a few steps after its destruction; the effect lets go
        // at once.
        if (followed_->IsDestroyed()) {
            followed_ = nullptr;
            Leave();
            return;
        }
        const Point& at = followed_->GetPosition();
        SetPosition(Point(at.x + offset_.x, at.y + offset_.y));
        return;
    }
    if (GetSpeed() != 0.0) SetExactPosition(PointAt(GetHeading(), GetSpeed()));
}

void CombatEffect::Draw(CombatDrawPort& port, const Point& at, bool /*selected*/) {
    if (!IsListed()) return;
    // Picked once, so a screen drawn twice shows the same.
    if (look_ < 0) look_ = looks_ > 1 ? std::clamp(port.PickLook(looks_), 0, looks_ - 1) : 0;
    port.DrawPictureCentred(GetRow(kind_ + look_).picture + frame_, at);
}

void CombatEffect::Animate() {
    if (!IsListed()) return;
    const Row row = GetRow(kind_);
    if (!sounded_ && row.sound != 0) GetCombat().PlaySoundAt(row.sound, GetPosition());
    sounded_ = true;
    pace_ += kFrameRate;
    if (pace_ >= kStepsPerSecond) {
        pace_ -= kStepsPerSecond;
        ++frame_;
    }
    if (frame_ >= row.frames) Leave();
}
