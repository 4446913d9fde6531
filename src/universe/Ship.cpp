// A ship or design: its record, fitting, derived values, crew and damage model.
#include "universe/Ship.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "rules/Racetmpl.h"
#include "rules/T_Armor.h"
#include "rules/T_Defense.h"
#include "rules/T_Engine.h"
#include "rules/T_FireControl.h"
#include "rules/T_Installation.h"
#include "rules/T_Range.h"
#include "rules/T_Shield.h"
#include "rules/T_Weapon.h"
#include "rules/Tech.h"
#include "foundation/FormatException.h"
#include "foundation/HullRes.h"
#include "foundation/HullResource.h"
#include "foundation/Random.h"
#include "foundation/Report.h"
#include "foundation/ResHandle.h"
#include "foundation/Stream.h"
#include "foundation/Strlist.h"
#include "foundation/StringListId.h"
#include "foundation/Strres.h"
#include "foundation/Techres.h"
#include "foundation/TextSpan.h"
#include "universe/GameContext.h"
#include "platform/SystemServices.h"
#include "universe/Fleet.h"
#include "universe/UniverseOwner.h"

// The hull names, the option names and the new-design prefix follow one another in a single text
// list. These two checks stop a block from growing into the next, which would make a hull or
// option index fetch the wrong text.
static_assert(Ship::kHullNameEntry + kHullKindCount <= Ship::kOptionNameEntry);
static_assert(Ship::kOptionNameEntry + Ship::kOptionCount <= Ship::kNewDesignPrefixEntry);
const StringListId Ship::kDesignTexts{26000, Ship::kVersionSeparatorEntry + 1, "ship design texts: hulls, options, design names"};

namespace {

// Maximum structure by design option.
constexpr double kStructureFactor[Ship::kOptionCount] = {0.5, 0.75, 1.0, 1.5, 2.0};

// Battle speed by hull kind (rows) and design option (columns).
constexpr double kCombatSpeedFactor[][Ship::kOptionCount] = {
    {2.0, 1.75, 1.5, 1.25, 1.0},  {1.75, 1.5, 1.25, 1.0, 0.75}, {1.5, 1.25, 1.0, 0.75, 0.5},
    {1.1, 1.0, 0.9, 0.8, 0.7},    {0.6, 0.55, 0.5, 0.45, 0.4},  {0.6, 0.55, 0.5, 0.45, 0.4},
};

// GetCombatSpeed indexes this table with the hull kind and no further check, so a hull kind
// without a row would be read past the end of the array.
static_assert(HasRowPerHullKind(kCombatSpeedFactor), "a battle speed row for every hull kind");

// Added in GetEvasion to the crew and engine values. A ship of hull kind 2 with crew level 0 and
// no engine comes to -40 - 20 = -60.
constexpr int32_t kHullEvasion[] = {20, 10, -40, 0, -20, -30};
static_assert(HasRowPerHullKind(kHullEvasion), "an evasion for every hull kind");

// By crew level 0 to 6.
constexpr int32_t kCrewAttackPercent[Ship::kCrewLevelCount] = {-20, -10, 0, 10, 15, 20, 30};
constexpr int32_t kCrewEvasion[Ship::kCrewLevelCount] = {-20, -10, 0, 10, 15, 20, 30};
// Percent of the base repair points in GetRepairPoints; negative values take points away.
constexpr int32_t kCrewRepairBonusPercent[Ship::kCrewLevelCount] = {-30, -10, 0, 10, 25, 50, 100};

// The experience a crew must exceed for levels 6 down to 1.
constexpr int64_t kCrewLevelExperience[] = {30000, 15000, 7500, 2500, 1000, 100};

// The smallest system record: number, damage text of one digit, arc, count.
constexpr int32_t kMinSystemRecordBytes = 4 + 3 + 4 + 4;

// Damage band of a weapon: 0 below 200, 1 below 400, 2 below 600.
enum FirepowerBand { kShort = 0, kMedium = 1, kLong = 2 };

// Sums are built in 64 bits and pinned to the int32 limits here, so an extreme total saturates
// instead of wrapping to the other sign.
int32_t ClampToInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// These range checks guard every index into the tables above and into the system lists. The
// setters and Read apply them, and the getters then index without checking again.
bool IsHullKind(int32_t kind) { return kind >= 0 && kind < kHullKindCount; }
bool IsOption(int32_t option) { return option >= 0 && option < Ship::kOptionCount; }
bool IsCrewLevel(int32_t level) { return level >= 0 && level < Ship::kCrewLevelCount; }
bool IsKind(int kind) { return kind >= 0 && kind < Ship::kSystemKindCount; }

// Null for an empty slot, for a system without technology and for a technology of another class. A
// result that is not null therefore proves that the system pointer is not null either, and callers
// rely on this when they use the system after testing only the technology.
template <class T>
const T* TechOf(const Shipsys* system) {
    return system != nullptr ? dynamic_cast<const T*>(system->GetTech()) : nullptr;
}

// An empty slot counts as factor 0, so whatever is multiplied by it vanishes.
int LevelFactor(const Shipsys* system) { return system != nullptr ? system->GetLevelFactor() : 0; }

// String 0 of the technology's text list.
std::string ComponentName(const Tech& tech) {
    // A text list without that string yields an empty name, not an error.
    TextSpan name;
    if (!GetStringList(tech.GetTextListId())->GetString(name, 0)) return {};
    return std::string(name.GetChars(), name.GetLength());
}

// Any band other than the first two falls to the longest one.
int16_t WeaponDamage(const T_Weapon& weapon, int band) {
    switch (band) {
        case kShort: return weapon.GetDamageUnder200();
        case kMedium: return weapon.GetDamageUnder400();
        default: return weapon.GetDamageUnder600();
    }
}

}  // namespace

// Holds the values of a ship while they are read and checked. Read moves them into the ship only
// at the end, so an exception halfway leaves the ship as it was. The systems are owned here until
// then.
struct Ship::Record {
    StringC name;
    StringC secondName;
    uint8_t finished = 0;
    int32_t option = 0;
    uint8_t crewLevel = 0;
    int32_t experience = 0;
    int32_t designSerial = kNoSerial;
    int32_t id = 0;
    int32_t designSlot = kNoDesignSlot;
    int32_t hullKind = 0;
    std::vector<std::unique_ptr<Shipsys>> systems;
};

// Hull kind 0 is set straight away so that the hull-dependent values are derived from a valid kind
// from the start.
Ship::Ship() : name_("No Name Ship") {
    id_ = TakeObjectId();
    SetHull(0);
    RecalcTotals();
}

// Copies the design, not the state of the ship: the copy gets its own object id, while fleet, crew
// level, experience and held shield damage keep their initial values. The option is copied before
// SetHull runs because the structure depends on it.
Ship::Ship(const Ship& design)
    : name_(design.name_),
      secondName_(design.secondName_),
      option_(design.option_),
      combatGroup_(design.combatGroup_),
      owner_(design.owner_),
      finished_(design.finished_),
      designSlot_(design.designSlot_),
      designSerial_(design.designSerial_) {
    id_ = TakeObjectId();
    SetHull(design.hullKind_);
    CopySystemsFrom(design);
    // The armour's factor belongs in the maximum of a built ship.
    RecalcStructure();
}

// No object id is taken here, since the record brings its own. If Read throws, no ship comes into
// being.
Ship::Ship(UniverseOwner* owner, Stream& stream) : owner_(owner) { Read(stream); }

Ship::~Ship() = default;

// Copies each component with its count and arc instead of adding units one at a time. Walking the
// lists front to back keeps the order within each kind, and AddSystemRecord links the copies to
// one another.
void Ship::CopySystemsFrom(const Ship& design) {
    for (const auto& list : design.systems_) {
        for (const auto& system : list) AddSystemRecord(std::make_unique<Shipsys>(*system));
    }
}

// Works in two stages: everything is read into a Record and checked, then the ship is changed. The
// order of the reads is the file format and must match Write exactly.
Stream& Ship::Read(Stream& stream) {
    Record record;
    stream.ReadString(record.name);
    stream.ReadString(record.secondName);
    const auto refuse = [](const char* field, int32_t value) {
        return FormatException::Refused(std::string("ship ") + field + " " + std::to_string(value) + ", which no ship has");
    };
    // Each value is checked as it is read, so a designer's text is refused on the line that holds it.
    stream.ReadUChar(record.finished);
    stream.ReadInt(record.option);
    if (!IsOption(record.option)) throw refuse("option", record.option);
    stream.ReadUChar(record.crewLevel);
    if (!IsCrewLevel(record.crewLevel)) throw refuse("crew level", record.crewLevel);
    stream.ReadInt(record.experience);
    stream.ReadInt(record.designSerial);
    stream.ReadInt(record.id);
    stream.ReadInt(record.designSlot);
    // Two ranges are valid: the marker for no slot, and 0 up to one below the slot count.
    if (record.designSlot != kNoDesignSlot && (record.designSlot < 0 || record.designSlot >= kDesignSlotCount)) {
        throw refuse("design slot", record.designSlot);
    }
    stream.ReadInt(record.hullKind);
    if (!IsHullKind(record.hullKind)) throw refuse("hull kind", record.hullKind);
    // A kind in range can still lack its hull resource. SetHull would then leave hull_ null and
    // the structure at 0, so the record is refused while the ship is still untouched.
    if (!HasHull(kHullIdBase + record.hullKind)) {
        throw FormatException::Refused("ship hull kind " + std::to_string(record.hullKind) + ": hull id " +
                                       std::to_string(kHullIdBase + record.hullKind) + " is not in " + HullRes::kFileName);
    }
    const int32_t count = stream.ReadCount(kMaxSystems, kMinSystemRecordBytes, "ship", "system count");
    for (int32_t i = 0; i < count; ++i) {
        auto system = std::make_unique<Shipsys>();
        system->Read(stream);
        // A single kind holds one unit: a design cannot give it more.
        if (KindOf(*system) < kFirstListKind && system->GetCount() != 1) {
            throw FormatException::OutOfBounds("ship system", "count", system->GetCount(), 1, 1);
        }
        record.systems.push_back(std::move(system));
    }

    // All checks are done at this point, and the ship starts to change. The option has to be in
    // place before SetHull, which uses it to work out the structure.
    name_ = record.name;
    secondName_ = record.secondName;
    finished_ = record.finished;
    option_ = record.option;
    crewLevel_ = record.crewLevel;
    experience_ = record.experience;
    designSerial_ = record.designSerial;
    id_ = record.id;
    designSlot_ = record.designSlot;
    // AddSystemRecord appends to the list kinds, so without this the earlier weapons, fighters and
    // specials would stay beside those just read.
    for (auto& list : systems_) list.clear();
    SetHull(record.hullKind);
    for (auto& system : record.systems) AddSystemRecord(std::move(system));
    // The armour's factor belongs in the maximum of a ship read back.
    RecalcStructure();
    return stream;
}

// Must write the fields in the order in which Read takes them, with the count ahead of the
// systems. Current structure and held shield damage are not part of the record, so a ship read
// back has its hull at full structure. Systems go out kind by kind, which keeps their order within
// each kind.
Stream& Ship::Write(Stream& stream) const {
    stream.WriteString(name_);
    stream.WriteString(secondName_);
    stream.WriteUChar(finished_);
    stream.WriteInt(option_);
    stream.WriteUChar(crewLevel_);
    stream.WriteInt(experience_);
    stream.WriteInt(designSerial_);
    stream.WriteInt(id_);
    stream.WriteInt(designSlot_);
    stream.WriteInt(GetHullKind());
    stream.WriteInt(CountSystems());
    for (const auto& list : systems_) {
        for (const auto& system : list) system->Write(stream);
    }
    return stream;
}

// Changes the level alone and leaves the experience points as they are. The next AddExperience
// works the level out from the points again and replaces what was set here.
void Ship::SetExperienceLevel(int32_t level) {
    ORV_ASSERT(IsCrewLevel(level));
    if (IsCrewLevel(level)) crewLevel_ = static_cast<uint8_t>(level);
}

// Returns the head of the chain that Link keeps, or null for an empty kind or one out of range.
// The ship keeps ownership of the systems.
Shipsys* Ship::GetSystems(int kind) const {
    ORV_ASSERT(IsKind(kind));
    if (!IsKind(kind) || systems_[kind].empty()) return nullptr;
    return systems_[kind].front().get();
}

int Ship::CountSystems() const {
    int count = 0;
    for (const auto& list : systems_) count += static_cast<int>(list.size());
    return count;
}

// Unlike GetSystems it does not check the kind, so pass only the kind constants. For a list kind
// it would give just the first entry.
Shipsys* Ship::GetSingle(int kind) const {
    return systems_[kind].empty() ? nullptr : systems_[kind].front().get();
}

// Returns -1 for a system without technology or with one of the last kind class, neither of which
// has a list here. Callers must test for a negative kind before using it as an index.
int Ship::KindOf(const Shipsys& system) {
    const Tech* tech = system.GetTech();
    if (tech == nullptr || tech->GetClassType() == Tech::kLastKindClassId) return -1;
    return tech->GetKind();
}

// Rebuilds the next pointers so that the chain mirrors the vector and ends in null. It has to run
// after every insertion or removal; otherwise the chain would miss new entries or lead to deleted
// ones.
void Ship::Link(int kind) {
    auto& list = systems_[kind];
    for (size_t i = 0; i < list.size(); ++i) {
        list[i]->SetNext(i + 1 < list.size() ? list[i + 1].get() : nullptr);
    }
}

// Erasing destroys the component, and its predecessor still points to it until the list is linked
// again.
void Ship::RemoveAt(int kind, size_t index) {
    systems_[kind].erase(systems_[kind].begin() + static_cast<std::ptrdiff_t>(index));
    Link(kind);
}

// Swaps the hull and keeps the components. A kind out of range changes nothing; a kind without a
// hull resource leaves hull_ null and the structure at 0. The structure is refilled to the new
// maximum, so hull damage does not survive this call.
void Ship::SetHull(int32_t kind) {
    ORV_ASSERT(IsHullKind(kind));
    if (!IsHullKind(kind)) return;
    hullKind_ = kind;
    // hull_ is a plain pointer to the resource that hullReference_ is made for, so the two are
    // cleared and set together.
    hullReference_.reset();
    hull_ = nullptr;
    HullResource* hull = ::GetHull(kHullIdBase + kind);
    if (hull != nullptr) {
        hull_ = hull;
        hullReference_ = std::make_unique<ResHandle>(hull);
    }
    RecalcStructure();
}

// Like SetHull, this refills the structure to the new maximum.
void Ship::SetOption(int32_t option) {
    ORV_ASSERT(IsOption(option));
    if (!IsOption(option)) return;
    option_ = option;
    RecalcStructure();
}

// Maximum structure is the hull value times the option factor times the armour factor. A hull of
// 200 with option 1 gives 150, and armour with factor 2 makes it 300. The current structure is set
// to the same value, so calling this on a damaged ship restores its hull.
void Ship::RecalcStructure() {
    double structure = hull_ != nullptr ? hull_->GetStructure() : 0.0;
    structure *= kStructureFactor[option_];
    if (const auto* armor = TechOf<T_Armor>(GetSingle(kArmor))) {
        structure *= armor->GetStructureFactor();
    }
    maxStructure_ = structure;
    structure_ = structure;
}

// Adds one unit of a technology. A single kind such as engine or armour replaces what was fitted;
// a list kind raises the count of an entry with the same technology and arc, or starts a new
// entry. The same weapon facing two arcs thus takes two entries.
void Ship::AddSystem(int32_t techId, int32_t arc) {
    ORV_ASSERT(dynamic_cast<Tech*>(GetTech(techId)) != nullptr);
    if (dynamic_cast<Tech*>(GetTech(techId)) == nullptr) return;
    auto system = std::make_unique<Shipsys>();
    system->SetTech(techId);
    system->SetArc(arc);
    const int kind = KindOf(*system);
    ORV_ASSERT(kind >= 0);
    if (kind < 0) return;
    if (kind < kFirstListKind) {
        systems_[kind].clear();
        systems_[kind].push_back(std::move(system));
    } else if (Shipsys* same = FindSystem(techId, arc)) {
        IncrementSystemCount(same);
    } else {
        systems_[kind].push_back(std::move(system));
    }
    Link(kind);
    // Armour is the only component that enters the structure. Recalculating for the others would
    // needlessly reset the current structure to full.
    if (kind == kArmor) RecalcStructure();
    RecalcTotals();
}

// Takes over a finished component with its own count and damage, so unlike AddSystem it never
// merges it with a matching entry. For a single kind the last one added wins. A component without
// a kind is refused and destroyed.
void Ship::AddSystemRecord(std::unique_ptr<Shipsys> system) {
    ORV_ASSERT(system != nullptr);
    if (system == nullptr) return;
    const int kind = KindOf(*system);
    ORV_ASSERT(kind >= 0);
    if (kind < 0) return;
    if (kind < kFirstListKind) systems_[kind].clear();
    systems_[kind].push_back(std::move(system));
    Link(kind);
    if (kind == kArmor) RecalcStructure();
    RecalcTotals();
}

// Takes away one unit, not the whole entry: an entry with count 3 needs three calls. Technologies
// are compared by address, so the lookup must yield the same object that the fitted system refers
// to. Nothing happens when no entry matches.
void Ship::RemoveSystem(int32_t techId, int32_t arc) {
    const auto* tech = dynamic_cast<const Tech*>(GetTech(techId));
    ORV_ASSERT(tech != nullptr);
    if (tech == nullptr) return;
    const int kind = tech->GetClassType() == Tech::kLastKindClassId ? -1 : tech->GetKind();
    if (kind < 0) return;
    auto& list = systems_[kind];
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i]->GetTech() != tech || list[i]->GetArc() != arc) continue;
        DecrementSystemCount(list[i].get());
        // Erasing moves the later entries down one index, and list[i] no longer means the same
        // component. The loop therefore ends with the return below instead of going on.
        if (list[i]->GetCount() <= 0) RemoveAt(kind, i);
        if (kind == kArmor) RecalcStructure();
        RecalcTotals();
        return;
    }
}

// The component only supplies the technology and arc to look for; one unit of the first match is
// removed. If that was the last unit of the given component, the caller's pointer is no longer
// valid afterwards.
void Ship::RemoveSystemRecord(const Shipsys* system) {
    ORV_ASSERT(system != nullptr && system->GetTech() != nullptr);
    if (system == nullptr || system->GetTech() == nullptr) return;
    const int32_t techId = system->GetTech()->GetId();
    const int32_t arc = system->GetArc();
    RemoveSystem(techId, arc);
}

// Searches all kinds and returns the first match. The arc must agree for every kind, not just for
// weapons.
Shipsys* Ship::FindSystem(int32_t techId, int32_t arc) const {
    for (const auto& list : systems_) {
        for (const auto& system : list) {
            if (system->GetTech() != nullptr && system->GetTech()->GetId() == techId &&
                system->GetArc() == arc) {
                return system.get();
            }
        }
    }
    return nullptr;
}

// At the maximum count the extra unit is dropped, and the entry stays as it is.
void Ship::IncrementSystemCount(Shipsys* system) {
    ORV_ASSERT(system->count_ < Shipsys::kMaxCount);
    if (system->count_ < Shipsys::kMaxCount) ++system->count_;
}

// Has no lower limit of its own; RemoveSystem deletes the entry once the count reaches zero.
void Ship::DecrementSystemCount(Shipsys* system) { --system->count_; }

// Refreshes the kept totals after each edit. Cost and used size are those for the owner, while the
// base size is asked for with no owner. Until the game runs it returns at once, and the totals
// keep their earlier values.
void Ship::RecalcTotals() {
    if (!IsGameRunning()) return;
    int64_t cost = 0;
    int64_t size = 0;
    int64_t baseSize = 0;
    for (const auto& list : systems_) {
        for (const auto& system : list) {
            cost += system->GetCost(owner_);
            size += system->GetSize(owner_);
            baseSize += system->GetSize(nullptr);
        }
    }
    cost_ = ClampToInt32(cost);
    sizeUsed_ = ClampToInt32(size);
    baseSize_ = ClampToInt32(baseSize);
}

const Racetmpl* Ship::OwnerSpecies() const { return owner_ ? owner_->GetRace() : nullptr; }

// A null fleet only clears the link. On joining a fleet whose owner's race has trait 0, a crew of
// level 0 or 1 is raised to level 2; higher crews are left alone, so repeated calls change nothing
// more.
void Ship::SetFleet(Fleet* fleet) {
    fleet_ = fleet;
    const UniverseOwner* owner = fleet ? fleet->GetOwner() : nullptr;
    const Racetmpl* species = owner ? owner->GetRace() : nullptr;
    if (species && species->HasTrait0() && crewLevel_ < 2) {
        experience_ = 101;
        crewLevel_ = 2;
    }
}

// Without an owner the kept cost is returned with no race discount. With an owner, the race must
// be set, because it is dereferenced.
double Ship::GetCost() const {
    ORV_ASSERT(owner_ != nullptr);
    return owner_ ? GetCost(*owner_->GetRace()) : static_cast<double>(cost_);
}

int32_t Ship::GetBuildPoints() const {
    ORV_ASSERT(owner_ != nullptr);
    if (!owner_) return 0;
    double points = 0.0;
    for (const auto& list : systems_) {
        for (const auto& system : list) points += system->GetBuildPoints(*owner_->GetRace());
    }
    return ClampToInt32(static_cast<int64_t>(points));
}

// Engine speed times level factor, so a ship without an engine has speed 0. Ability 4 adds a
// fifth: speed 10 at factor 3 gives 30, then 36.
double Ship::GetSpeed(const Racetmpl* ownerSpecies) const {
    const Shipsys* engine = GetSingle(kEngine);
    const auto* tech = TechOf<T_Engine>(engine);
    double speed = tech != nullptr ? static_cast<double>(tech->GetSpeed()) * LevelFactor(engine) : 0.0;
    if (ownerSpecies != nullptr && ownerSpecies->HasAbility4()) speed += speed * 0.2;
    return speed;
}

// The technology names the largest hull kind it fits; on a larger hull it gives no range at all.
// One that fits up to kind 2 yields 0 on a ship of kind 3.
int32_t Ship::GetRange() const {
    const Shipsys* range = GetSingle(kRange);
    const auto* tech = TechOf<T_Range>(range);
    if (tech == nullptr || tech->GetLargestHullFitted() < hullKind_) return 0;
    return ClampToInt32(static_cast<int64_t>(tech->GetRange()) * LevelFactor(range));
}

// The square root flattens differences between engines: four times the speed only doubles the
// battle speed. Speed 36 with hull kind 0 and option 0 gives 6 * 2.0 = 12.
double Ship::GetCombatSpeed(const Racetmpl* ownerSpecies) const {
    return std::sqrt(GetSpeed(ownerSpecies)) * kCombatSpeedFactor[hullKind_][option_];
}

// Ability 4 adds a tenth of the sum, and the result is cut toward zero: 25 becomes 27.5 and then
// 27. A negative sum moves further from zero, so -40 becomes -44.
int32_t Ship::GetEvasion(const Racetmpl* ownerSpecies) const {
    const Shipsys* engine = GetSingle(kEngine);
    const auto* tech = TechOf<T_Engine>(engine);
    const int32_t maneuver = tech != nullptr ? tech->GetManeuver() * LevelFactor(engine) : 0;
    const int32_t sum = kCrewEvasion[crewLevel_] + kHullEvasion[hullKind_] + maneuver;
    double evasion = sum;
    if (ownerSpecies != nullptr && ownerSpecies->HasAbility4()) evasion += sum * 0.1;
    return static_cast<int32_t>(evasion);
}

int32_t Ship::GetSystemDefense() const {
    const Shipsys* defense = GetSingle(kDefense);
    const auto* tech = TechOf<T_Defense>(defense);
    return tech != nullptr ? ClampToInt32(static_cast<int64_t>(tech->GetDefense()) * LevelFactor(defense))
                           : 0;
}

// The bonus of ability 3 is cut to a whole number before it is added. A crew at level 3 with a
// fire control worth 12 has 22; a quarter of that is 5.5, so 5 is added and the result is 27.
int32_t Ship::GetAttackPercent(const Racetmpl* ownerSpecies) const {
    const Shipsys* fireControl = GetSingle(kFireControl);
    const auto* tech = TechOf<T_FireControl>(fireControl);
    int32_t attack = kCrewAttackPercent[crewLevel_] +
                     (tech != nullptr ? tech->GetAttackBonus() * LevelFactor(fireControl) : 0);
    if (ownerSpecies != nullptr && ownerSpecies->HasAbility3()) {
        attack += static_cast<int32_t>(attack * 0.25);
    }
    return attack;
}

// Scales by the operating level in percent instead of the level factor, and rounds down: 5 targets
// at 50 percent leave 2.
int32_t Ship::GetTargetCapacity() const {
    const Shipsys* fireControl = GetSingle(kFireControl);
    const auto* tech = TechOf<T_FireControl>(fireControl);
    if (tech == nullptr) return 0;
    return static_cast<int32_t>(tech->GetTargetCount() * fireControl->GetOperatingLevel() / 100.0);
}

// Sums level factor times count times damage over the weapons facing the arc. Factor 2, count 3
// and damage 40 contribute 240. The cast on the first factor makes the whole product 64 bits wide.
int32_t Ship::GetFirepower(int32_t arc, int band) const {
    int64_t sum = 0;
    for (const auto& system : systems_[kWeapons]) {
        const auto* weapon = TechOf<T_Weapon>(system.get());
        if (weapon == nullptr || system->GetArc() != arc) continue;
        sum += static_cast<int64_t>(system->GetLevelFactor()) * system->GetCount() *
               WeaponDamage(*weapon, band);
    }
    return ClampToInt32(sum);
}

int32_t Ship::GetFirepowerShort(int32_t arc) const { return GetFirepower(arc, kShort); }
int32_t Ship::GetFirepowerMedium(int32_t arc) const { return GetFirepower(arc, kMedium); }
int32_t Ship::GetFirepowerLong(int32_t arc) const { return GetFirepower(arc, kLong); }

// Compares the totals of the bands and does not add up each weapon's best one. Weapons doing
// 30/10/0 and 0/10/30 total 30, 20 and 30, so the answer is 30.
int32_t Ship::GetBestFirepower(int32_t arc) const {
    return std::max({GetFirepowerShort(arc), GetFirepowerMedium(arc), GetFirepowerLong(arc)});
}

bool Ship::HasReadyWeaponInArc(int32_t arc) const {
    return std::any_of(systems_[kWeapons].begin(), systems_[kWeapons].end(),
                       [arc](const auto& system) { return system->GetArc() == arc && system->IsReady(); });
}

// Builds on the cost kept by RecalcTotals, so it is as current as the last edit. Trait 5 takes a
// fifth off: 250 becomes 200.
double Ship::GetCost(const Racetmpl& ownerSpecies) const {
    const double cost = cost_ * (ownerSpecies.HasTrait5() ? 0.8 : 1.0);
    ORV_ASSERT(cost >= 0.0);
    return cost;
}

// Fractions are added up first and cut once at the end, so three components of 1.5 points each
// give 4, not 3.
int32_t Ship::GetBuildPoints(const Racetmpl& ownerSpecies) const {
    double points = 0.0;
    for (const auto& list : systems_) {
        for (const auto& system : list) points += system->GetBuildPoints(ownerSpecies);
    }
    return ClampToInt32(static_cast<int64_t>(points));
}

// Needs an owner and a hull. Components may fill the capacity exactly, and the build points must
// be above zero, so a ship without components cannot be finished.
bool Ship::CanFinish() const {
    if (owner_ == nullptr || hull_ == nullptr) return false;
    // Counted afresh: the kept total follows the last edit, not later refinements.
    int64_t size = 0;
    for (const auto& list : systems_) {
        for (const auto& system : list) size += system->GetSize(owner_);
    }
    return size <= hull_->GetCapacity() && GetBuildPoints() > 0;
}

bool Ship::CanColonize() const {
    return std::any_of(systems_[kSpecials].begin(), systems_[kSpecials].end(), [](const auto& system) {
        return system->GetTech() != nullptr &&
               system->GetTech()->GetCategory() == Tech::kCategoryColonyModule;
    });
}

// Meant to be called only when CanColonize holds. The 2 is what a caller gets after the failed
// assertion.
int32_t Ship::GetColonyClass() const {
    if (CanColonize()) return 0;
    ORV_ASSERT(false);
    return 2;
}

// Gives the first detector in list order, without comparing it with others. 0 means there is none.
int32_t Ship::GetMineDetectorTech() const {
    for (const auto& system : systems_[kSpecials]) {
        if (system->GetTech() != nullptr &&
            system->GetTech()->GetCategory() == Tech::kCategoryMineDetector) {
            return system->GetTech()->GetId();
        }
    }
    return 0;
}

// The test avoids a division by zero for a ship without a hull. TakeDamage sets no floor, so the
// percentage can be negative.
double Ship::GetHullPercent() const {
    return maxStructure_ > 0.0 ? structure_ / maxStructure_ * 100.0 : 0.0;
}

// The thresholds run from high to low, so the first one passed gives the highest level. They must
// be exceeded, not just met: 100 is still level 0, and 101 is level 1.
uint8_t Ship::CrewLevelForExperience(int64_t experience) {
    for (int i = 0; i < 6; ++i) {
        if (experience > kCrewLevelExperience[i]) return static_cast<uint8_t>(6 - i);
    }
    return 0;
}

// The trait 0 bonus counts toward the level but is not stored, as it would otherwise compound with
// each call. With the trait, 2100 points count as 2520 and reach level 3; without it they stay at
// level 2. Negative points can lower the level.
void Ship::AddExperience(int32_t points, const Racetmpl* ownerSpecies) {
    experience_ = ClampToInt32(static_cast<int64_t>(experience_) + points);
    int64_t effective = experience_;
    if (ownerSpecies != nullptr && ownerSpecies->HasTrait0()) {
        effective += static_cast<int64_t>(experience_ * 0.2);
    }
    crewLevel_ = CrewLevelForExperience(effective);
}

// Returns the part of a hit that gets through. With strength 50, absorb rate 20, a full operating
// level and 40 already held, a hit of 100 loses 20 to the percentage; the layer then takes its
// last 10, and 70 passes. Without a working shield the hit passes whole.
int32_t Ship::AbsorbDamage(int32_t points) {
    const Shipsys* shield = GetSingle(kShield);
    const auto* tech = TechOf<T_Shield>(shield);
    if (tech == nullptr || points <= 0) return points;
    const double level = shield->GetOperatingLevel() / 100.0;
    if (level == 0.0) return points;
    const auto strength = static_cast<int32_t>(tech->GetStrength() * level);
    const auto absorbRate = static_cast<int32_t>(tech->GetAbsorbRate() * level);

    int32_t passing = points;
    // The percentage stage: the absorb value is the percent of the hit the shield takes off
    // (at most all of it); the share taken is truncated, so a hit never loses more than that.
    if (absorbRate != 0) {
        // A rate above 100 would turn the passing damage negative, hence the clamp. The percent is
        // kept in 64 bits so that the product below cannot overflow.
        const int64_t percent = std::clamp<int32_t>(absorbRate, 0, 100);
        passing -= static_cast<int32_t>(passing * percent / 100);
    }
    // The held layer takes what it still can; it empties only through regeneration.
    if (heldShieldDamage_ < strength) {
        // Strength falls with the operating level, so the damage held can exceed it. The condition
        // above keeps the amount taken from becoming negative then.
        const int32_t taken = std::min(passing, strength - heldShieldDamage_);
        heldShieldDamage_ += taken;
        passing -= taken;
    }
    ORV_ASSERT(passing <= points);
    return passing;
}

void Ship::RegenerateShield() {
    const Shipsys* shield = GetSingle(kShield);
    const auto* tech = TechOf<T_Shield>(shield);
    if (tech == nullptr) return;
    const auto regeneration =
        static_cast<int32_t>(tech->GetRegeneration() * shield->GetOperatingLevel() / 100.0);
    // Never takes off more than is held, so the value stops at zero: 10 held against a
    // regeneration of 25 at 80 percent, which is 20, leaves 0.
    if (regeneration > 0) heldShieldDamage_ -= std::min(heldShieldDamage_, regeneration);
}

// Returns true while some structure remains; exactly 0 counts as lost. The structure may drop
// below zero.
bool Ship::TakeDamage(double points) {
    structure_ -= points;
    return structure_ > 0.0;
}

int32_t Ship::DamageRandomSystem(int32_t points) {
    // Armour is never hit; the draw covers exactly the space of the components that can be.
    constexpr int kHitOrder[] = {kRange, kEngine, kFireControl, kDefense, kShield,
                                 kWeapons, kFighters, kSpecials};
    // The draw and the search below must use the same order and the same size values, or the draw
    // would no longer match the components. With sizes 3, 5 and 2 a value of 4 skips the first (4
    // - 3 = 1) and picks the second (1 - 5 = -4).
    int64_t space = 0;
    for (int kind : kHitOrder) {
        for (const auto& system : systems_[kind]) space += system->GetSize();
    }
    // With nothing to hit, all the damage goes back to the caller; this also keeps the bound of
    // the draw at 1 or more.
    if (space <= 0) return points;
    ORV_ASSERT(space <= std::numeric_limits<uint16_t>::max());
    const auto bound = static_cast<int32_t>(std::min<int64_t>(space, std::numeric_limits<uint16_t>::max()));
    // 1 to space: each component is chosen by as many draws as the space it takes.
    int64_t left = LOGGED_ROLL(bound) + 1;

    Shipsys* chosen = nullptr;
    for (int kind : kHitOrder) {
        for (const auto& system : systems_[kind]) {
            left -= system->GetSize();
            if (left <= 0) {
                chosen = system.get();
                break;
            }
        }
        if (chosen != nullptr) break;
    }
    if (chosen == nullptr) return points;

    // The component returns what it did not take. If that equals the points given, it took
    // nothing, and no message is written.
    const int32_t passed = chosen->TakeDamage(points);
    if (passed != points) {
        // Players do not exist yet: a ship has no owner index to show.
        char line[256];
        // Dereferencing the technology relies on both add methods refusing a component without
        // one. A long name is cut to fit the buffer.
        std::snprintf(line, sizeof line, "%s(%i): %s damaged. Op Level %i%%.\n",
                      name_.GetText() != nullptr ? name_.GetText() : "", -1,
                      ComponentName(*chosen->GetTech()).c_str(), chosen->GetOperatingLevel());
        platform::DebugOutput(line);
    }
    return passed;
}

// The base is 10 for each hull step, changed by the crew's percentage and raised by repair
// installations. Hull kind 2 with crew level 4 has 30 plus 7 (7.5 cut) = 37; trait 5 then adds 7
// (7.4 cut) for 44.
int32_t Ship::GetRepairPoints(const Racetmpl* ownerSpecies) const {
    const int32_t base = (hullKind_ + 1) * 10;
    double points = base + std::trunc(kCrewRepairBonusPercent[crewLevel_] / 100.0 * base);
    for (const auto& system : systems_[kSpecials]) {
        const auto* tech = TechOf<T_Installation>(system.get());
        if (tech != nullptr && tech->GetCategory() == Tech::kCategoryRepairSystem) {
            points += static_cast<double>(tech->GetValue()) * system->GetLevelFactor();
        }
    }
    if (ownerSpecies != nullptr && ownerSpecies->HasTrait5()) points += std::trunc(points * 0.2);
    return ClampToInt32(static_cast<int64_t>(points));
}

void Ship::Repair(double points) {
    ORV_ASSERT(points >= 0.0);
    // Written as a negation so that a NaN is turned away too, which a test for points below zero
    // would let through.
    if (!(points >= 0.0)) return;
    // Half of the points go to the hull, capped at the maximum, and each damaged component gets an
    // eighteenth, not a share split between them. With 36 points the hull regains 18 and every
    // such component is given 2.
    structure_ = std::min(structure_ + points / 2.0, maxStructure_);
    for (const auto& list : systems_) {
        for (const auto& system : list) {
            // Only a damaged system can stand below full level; most are whole.
            if (system->GetDamage() > 0.0 && system->GetOperatingLevel() < 100) system->Repair(points / 18.0);
        }
    }
}
