// Surface buildings: their places, hit test, bombardment of the colony, fall and ruin.
#include "combat/CombatInfra.h"

#include <algorithm>
#include <array>
#include <memory>

#include "combat/Combat.h"
#include "combat/CombatDrawPort.h"
#include "combat/CombatEffect.h"
#include "combat/CombatPlanet.h"
#include "combat/CombatWeapon.h"
#include "empire/Pcontrol.h"
#include "foundation/Random.h"
#include "foundation/Report.h"
#include "universe/Planet.h"

namespace {

// Turns salvos that strike a building into damage to the colony beneath it, and shows the result.
// HitsFrom decides how many shots of a salvo strike, and Act later empties the queue of waiting
// salvos and passes their damage to Bombard. The colony level that Bombard returns is compared
// with the building's place to choose between a small hit effect and a fall. The fall itself is
// only a counter moved on by Animate and read by Draw, so a falling building still takes hits
// until it is marked destroyed.
struct PlaceRow {
    Point place;  // on the planet picture
    Point blast;  // offset of the blast from the building
    int32_t blastKind;
};
constexpr std::array<PlaceRow, CombatInfra::kPlaces> kPlaceTable = {{
    {{166, 152}, {-45, -55}, 141},
    {{220, 91}, {-55, -65}, 136},
    {{124, 187}, {-75, -140}, 139},
    {{178, 144}, {-50, -100}, 135},
    {{155, 180}, {-40, -62}, 136},
    {{211, 125}, {-40, -50}, 138},
    {{188, 135}, {-45, -95}, 140},
    {{280, 94}, {-50, -50}, 141},
    {{124, 226}, {-40, -60}, 142},
    {{226, 124}, {-50, -55}, 140},
}};
// The picture shows the planet's disc at a slant; field depth is the picture's height over this.
constexpr double kSlant = 0.573576436351;
constexpr int32_t kDesertBuildings = 20100;
constexpr int32_t kBuildings = 20200;
constexpr int32_t kRuins = 20300;
constexpr int32_t kDesertAtmosphere = 4;
constexpr int32_t kFirstHitKind = 131;
constexpr int32_t kHitKinds = 4;

// Clamps the index, so a place outside the table reads its first or last row, never memory beyond
// it.
const PlaceRow& RowOf(int32_t place) { return kPlaceTable[std::clamp(place, 0, CombatInfra::kPlaces - 1)]; }

}  // namespace

Point CombatInfra::GetPlaceOffset(int32_t place) { return RowOf(place).place; }

int32_t CombatInfra::GetBlastKind(int32_t place) {
    ORV_ASSERT(place >= 0 && place < kPlaces);
    return RowOf(place).blastKind;
}

CombatInfra::CombatInfra(CombatPlanet& planetUnit, int32_t place)
    : CombatObject(planetUnit.GetCombat()), planetUnit_(planetUnit), place_(std::clamp(place, 0, kPlaces - 1)) {
    ORV_ASSERT(place >= 0 && place < kPlaces);
    ORV_ASSERT(planetUnit.GetColony() != nullptr);
    ChooseSprite();
    const Point& offset = RowOf(place_).place;
    // The building's centre on the field: half the picture width to the right, and the picture
    // height divided by the slant to undo the foreshortening. Place 0 at (166, 152) lies 178 right
    // of the picture's left edge and about 279.4 below its top.
    SetExactPosition(DPoint(offset.x + CombatPlanet::kPictureLeft + kPictureWidth * 0.5,
                            offset.y / kSlant + CombatPlanet::kPictureTop + kPictureHeight * 0.6));
}

int32_t CombatInfra::GetOwnerIndex() const { return planetUnit_.GetOwnerIndex(); }

void CombatInfra::ChooseSprite() {
    const Planet* planet = planetUnit_.GetPlanet();
    SetPictureBase(planet && planet->GetAtmosphere() == kDesertAtmosphere ? kDesertBuildings : kBuildings);
}

// Answers 0 when the object is out of reach, -1 when it is in reach but no shot strikes, and
// otherwise the number of shots that strike. Each shot gets its own roll: an unguided salvo with
// accuracy 20 strikes on rolls below 70.
int16_t CombatInfra::HitsFrom(CombatObject& weapon) {
    if (DistanceToPoint(DPoint(weapon.GetPosition())) >= kHitRadius) return 0;
    if (!weapon.IsWeapon()) return -1;
    const auto& salvo = static_cast<const CombatWeapon&>(weapon);
    const int32_t chance = salvo.IsGuidedWeapon() ? salvo.GetHoming() + 75 : salvo.GetAccuracy() + 50;
    int16_t hits = 0;
    for (int32_t shot = 0; shot < salvo.GetCount(); ++shot) {
        if (LOGGED_ROLL(100) < chance) ++hits;
    }
    return hits > 0 ? hits : -1;
}

int32_t CombatInfra::Bombard(double damage) {
    if (Pcontrol* colony = planetUnit_.GetColony()) {
        // A colony with nothing standing has nothing to lose to a bombardment.
        if (colony->CountBuiltImprovements() + colony->CountInstallations() > 0) {
            if (damage > 0.0) GetCombat().NoteDamage();
            colony->DamageImprovements(damage);
        }
    }
    // The damage may have cost the colony its last population, and so the colony itself.
    if (Pcontrol* colony = planetUnit_.GetColony()) return CombatPlanet::LevelOf(colony);
    GetCombat().DeleteAllMines();
    return -1;
}

void CombatInfra::Act() {
    if (IsDestroyed()) return;
    UnitList& hits = IncomingHits();
    // Runs until the queue is empty even if the building is destroyed on the way; the salvos left
    // over then do no damage but are still removed and destroyed.
    while (CombatObject* first = hits.GetFirst()) {
        hits.Remove(*first);
        auto& salvo = static_cast<CombatWeapon&>(*first);
        const int32_t damage = IsDestroyed() ? 0 : salvo.Damage();
        if (damage != 0) {
            const int32_t level = Bombard(static_cast<double>(kBombardFactor) * damage);
            // At level 3 a building on place 4 or higher falls when hit, while places 0 to 3
            // stand. A lost colony gives -1, which is below every place, so the blast is shown
            // before the building is also destroyed at once.
            if (level < place_) {
                BlastEffect();
                Destroy(false);
            } else {
                HitEffect(salvo);
            }
            if (level < 0) Destroy(true);
        }
        salvo.Destroy();
    }
}

void CombatInfra::AutoTakeDamage(int32_t points) {
    if (IsDestroyed() || points == 0) return;
    if (Bombard(points) < 0) Destroy(true);
}

void CombatInfra::Destroy(bool atOnce) {
    if (IsDestroyed()) return;
    if (atOnce) {
        MarkDestroyed();
        return;
    }
    // A second hit during the fall must not start the count again.
    if (!falling_) fallCounter_ = 1;
    falling_ = 1;
}

void CombatInfra::BlastEffect() {
    // The effect is given the planet unit rather than this building, yet its offset is measured
    // from the building, so the planet unit is first moved onto the building's position.
    planetUnit_.MoveTo(GetExactPosition());
    Combat& battle = GetCombat();
    const PlaceRow& row = RowOf(place_);
    battle.AddEffect(battle.Adopt(
        std::make_unique<CombatEffect>(battle, row.blastKind, 0.0, 0.0, DPoint(row.blast), &planetUnit_)));
}

void CombatInfra::HitEffect(const CombatWeapon& salvo) {
    const int32_t kind = kFirstHitKind + LOGGED_ROLL(kHitKinds);
    const Point lift = kind <= kFirstHitKind + 1 ? Point(25, 45) : Point(15, 15);
    // The lift shifts the effect up and left of the striking point. For a salvo 4 right of and 6
    // below the building, a lift of (25, 45) gives the offset (-21, -39).
    const DPoint offset(salvo.GetPosition().x - GetPosition().x - lift.x, salvo.GetPosition().y - GetPosition().y - lift.y);
    Combat& battle = GetCombat();
    battle.AddEffect(battle.Adopt(std::make_unique<CombatEffect>(battle, kind, 0.0, 0.0, offset, this)));
}

void CombatInfra::Animate() {
    // Counts from 1 up to 13 and stops there, one past kFallFrames, which is the value at which
    // Draw changes to the ruin.
    if (!IsDestroyed() && falling_ && fallCounter_ <= kFallFrames) ++fallCounter_;
}

void CombatInfra::Draw(CombatDrawPort& port, const Point& at, bool /*selected*/) {
    const Point& offset = RowOf(place_).place;
    const Point corner(at.x + offset.x, at.y + offset.y);
    // The fall is shown by frames only; it never changes the battle.
    const bool ruin = IsDestroyed() || (falling_ && fallCounter_ > kFallFrames);
    const int32_t picture = ruin ? kRuins + place_ : GetPictureId();
    int32_t width = 0;
    int32_t height = 0;
    // The size itself is not used; the call only tells whether the picture exists.
    if (!port.GetPictureSize(picture, width, height)) {
        ORV_ASSERT(!"building picture missing");
        return;
    }
    port.DrawPicture(picture, corner);
}
