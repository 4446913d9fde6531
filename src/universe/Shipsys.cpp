// An installed ship component: its record, operating level, salvoes, damage and repair.
#include "universe/Shipsys.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "rules/T_Weapon.h"
#include "rules/Tech.h"
#include "foundation/FormatException.h"
#include "foundation/Report.h"
#include "foundation/ResHandle.h"
#include "foundation/Stream.h"
#include "foundation/Techres.h"
#include "foundation/TextInStream.h"
#include "universe/UniverseOwner.h"

namespace {

// An id that GetTech resolves to some other class gives null here, just like one that resolves to
// nothing, so callers need only one test.
Tech* FindTech(int32_t techId) { return dynamic_cast<Tech*>(GetTech(techId)); }

// Callers multiply in 64 bits and narrow here, so a huge total sticks at the limit instead of
// wrapping: 3,000,000 times 1,000 units gives 2,147,483,647.
int32_t ClampToInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

bool IsWeaponCategory(int32_t category) {
    return category >= Tech::kFirstWeaponCategory && category <= Tech::kLastWeaponCategory;
}

}  // namespace

Shipsys::Shipsys() { SetTech(0); }

// The copy takes its own handle on the technology and starts outside any list, as next_ is not
// carried over. Its salvo comes from the other's count, not from the shots the other has left.
Shipsys::Shipsys(const Shipsys& other)
    : tech_(other.tech_),
      damage_(other.damage_),
      reloadCounter_(other.reloadCounter_),
      count_(other.count_),
      ready_(other.count_) {
    if (tech_ != nullptr) techReference_ = std::make_unique<ResHandle>(tech_);
    SetArc(other.arc_);
}

Shipsys::~Shipsys() = default;

// The count survives a change of technology and sets the new salvo, while the arc falls back to
// kNoArc. A caller therefore sets the arc after this call, never before it.
void Shipsys::SetTech(int32_t techId) {
    techReference_.reset();
    tech_ = nullptr;
    if (techId != 0) {
        tech_ = FindTech(techId);
        ORV_ASSERT(tech_ != nullptr);
        if (tech_ != nullptr) techReference_ = std::make_unique<ResHandle>(tech_);
    }
    arc_ = kNoArc;
    damage_ = 0.0;
    ready_ = count_;
    const auto* weapon = dynamic_cast<const T_Weapon*>(tech_);
    reloadCounter_ = weapon != nullptr ? weapon->GetReloadTime() : kDefaultReload;
}

bool Shipsys::IsArcAllowed(const Tech& tech, int32_t arc) {
    if (IsWeaponCategory(tech.GetCategory())) return arc >= 0 && arc <= kLastArc;
    return arc == kNoArc;
}

void Shipsys::SetArc(int32_t arc) {
    ORV_ASSERT(tech_ == nullptr || IsArcAllowed(*tech_, arc));
    arc_ = arc;
}

// Values go into locals until the last check has passed, so a record that throws leaves this
// component as it was.
Stream& Shipsys::Read(Stream& stream) {
    int32_t techId = 0;
    double damage = 0.0;
    int32_t arc = kNoArc;
    int32_t count = 0;
    // Each value is checked as it is read, so a designer's text is refused on the line that holds it.
    stream.ReadInt(techId);
    const Tech* tech = FindTech(techId);
    if (tech == nullptr || tech->GetClassType() == Tech::kLastKindClassId) {
        throw FormatException::Refused("ship system technology " + std::to_string(techId) +
                                       ", which the data holds no component of");
    }
    const int32_t damageAt = stream.Tell();
    stream.ReadDouble(damage);
    if (!std::isfinite(damage) || damage < 0.0) {
        throw FormatException::Refused("ship system damage " + FormatException::NumberText(damage) +
                                       ", not a finite number of at least 0");
    }
    stream.ReadInt(arc);
    if (!IsArcAllowed(*tech, arc)) {
        throw FormatException::Refused("ship system arc " + std::to_string(arc) + ", which technology " +
                                       std::to_string(techId) + " cannot take");
    }
    stream.ReadInt(count);
    if (count < 1 || count > kMaxCount) throw FormatException::OutOfBounds("ship system", "count", count, 1, kMaxCount);
    // A save's damage is cut to what the units hold today, so it outlives a change of structures;
    // a designer's is refused, on its own line (read again, so the refusal stands there).
    const double capacity = static_cast<double>(tech->GetStructure()) * count;
    // For any other kind of stream the cast gives null, and excess damage goes on to the cut
    // below.
    if (auto* text = dynamic_cast<TextInStream*>(&stream); text != nullptr && damage > capacity) {
        text->Seek(damageAt);
        text->ReadDouble(damage);
        throw FormatException::OutOfBounds("ship system", "damage", damage, 0, capacity);
    }

    // The order matters: SetTech clears arc and damage, so both must follow it, and GetCapacity
    // needs the new technology and count. With structure 50 and count 3, a stored damage of 200
    // becomes 150.
    SetTech(techId);
    SetArc(arc);
    count_ = count;
    // The units hold what today's structure lets them: damage taken under a larger structure
    // is cut to it, so a save outlives a change of the structures and the ship keeps what is left.
    damage_ = std::min(damage, GetCapacity());
    // A weapon read back has its whole salvo ready, as one built from its design has.
    ready_ = count;
    return stream;
}

// The order of the fields must match Read. Reload counter and shots left are not stored; reading
// sets them anew.
Stream& Shipsys::Write(Stream& stream) const {
    stream.WriteInt(tech_ != nullptr ? tech_->GetId() : 0);
    stream.WriteDouble(damage_);
    stream.WriteInt(arc_);
    return stream.WriteInt(count_);
}

// All units share one pool of damage: three units of structure 40 hold 120 together, and no single
// unit is lost on the way.
double Shipsys::GetCapacity() const {
    return tech_ != nullptr ? static_cast<double>(tech_->GetStructure()) * count_ : 0.0;
}

int Shipsys::GetOperatingLevel() const {
    ORV_ASSERT(tech_ != nullptr);
    if (tech_ == nullptr) return 0;
    const double capacity = GetCapacity();
    // A component without structure cannot be damaged.
    if (capacity <= 0.0) return 100;
    // The cast below drops the fraction, so 1 point on a capacity of 300 leaves 99.67 and returns
    // 99, which already makes GetLevelFactor 0.
    const double percent = damage_ * 100.0 / capacity;
    ORV_ASSERT(percent >= 0.0 && percent <= 100.0);
    return static_cast<int>(std::clamp(100.0 - percent, 0.0, 100.0));
}

int32_t Shipsys::GetWorkingUnits() const {
    // Integer division makes the quotient 0 for levels 1 to 100 and 1 only at level 0. Four units
    // at level 40 give 60 / 100 = 0 and all four work; at level 0 all four are subtracted.
    const int32_t units = count_ - (100 - GetOperatingLevel()) / 100 * count_;
    ORV_ASSERT(units <= count_);
    return units;
}

bool Shipsys::IsReady() const {
    return reloadCounter_ == 0 && arc_ != kNoArc && GetOperatingLevel() > 0;
}

// With 5 shots ready, a request for 2 returns 2, leaves 3 and starts no reload. A request for 5 or
// for 8 returns 5 and starts it.
int32_t Shipsys::TakeShots(int32_t wanted) {
    if (reloadCounter_ != 0) return 0;
    if (wanted < ready_) {
        // A negative request must stop here, as subtracting it would add shots to the salvo.
        if (wanted < 0) return 0;
        ready_ -= wanted;
        return wanted;
    }
    const int32_t shots = ready_;
    const auto* weapon = dynamic_cast<const T_Weapon*>(tech_);
    reloadCounter_ = weapon != nullptr ? weapon->GetReloadTime() : kDefaultReload;
    // The next salvo is sized by the level at this moment, but the counter check above holds it
    // back until CountDownReload has brought the counter to 0.
    ready_ = GetWorkingUnits();
    return std::max(shots, 0);
}

void Shipsys::CountDownReload() {
    if (reloadCounter_ > 0) --reloadCounter_;
}

// Only whole points are absorbed. With capacity 100 and damage 70.5, a hit of 50 finds room for
// 29, raises the damage to 99.5 and returns 21; after that the remaining half point absorbs
// nothing. A component without structure or technology has capacity 0 and lets everything through.
int32_t Shipsys::TakeDamage(int32_t points) {
    const double capacity = GetCapacity();
    if (damage_ >= capacity) return points;
    const int32_t taken = ClampToInt32(std::min<int64_t>(
        points, static_cast<int64_t>(std::trunc(capacity - damage_))));
    damage_ += taken;
    if (damage_ < 0.0) damage_ = 0.0;
    return points - taken;
}

// Taking the smaller value stops the damage at 0: 50 points on 30 damage clear it, and the other
// 20 are lost.
void Shipsys::Repair(double points) { damage_ -= std::min(damage_, points); }

int32_t Shipsys::GetSize(int32_t sizeReduction) const {
    ORV_ASSERT(tech_ != nullptr);
    if (tech_ == nullptr) return 0;
    return ClampToInt32(static_cast<int64_t>(tech_->GetSize(sizeReduction)) * count_);
}

int32_t Shipsys::GetCost(int32_t costDiscount) const {
    ORV_ASSERT(tech_ != nullptr);
    if (tech_ == nullptr) return 0;
    return ClampToInt32(static_cast<int64_t>(tech_->GetCost(costDiscount)) * count_);
}

// An owner supplies its own figure for one unit, and without one the plain size with no reduction
// counts. The count is applied afterwards, so any rounding in the unit size is multiplied too.
int32_t Shipsys::GetSize(const UniverseOwner* owner) const {
    ORV_ASSERT(tech_ != nullptr);
    if (tech_ == nullptr) return 0;
    const int32_t size = owner ? owner->GetTechSize(*tech_) : tech_->GetSize(0);
    return ClampToInt32(static_cast<int64_t>(size) * count_);
}

int32_t Shipsys::GetCost(const UniverseOwner* owner) const {
    ORV_ASSERT(tech_ != nullptr);
    if (tech_ == nullptr) return 0;
    const int32_t cost = owner ? owner->GetTechCost(*tech_) : tech_->GetCost(0);
    return ClampToInt32(static_cast<int64_t>(cost) * count_);
}

// The product stays a double, so it needs no clamp and keeps fractions of a point for the caller
// to sum.
double Shipsys::GetBuildPoints(const Racetmpl& species) const {
    ORV_ASSERT(tech_ != nullptr);
    if (tech_ == nullptr) return 0.0;
    return tech_->GetBuildPoints(species) * count_;
}
