// Installations: units, technology and components, construction, the shipyard's ship, the
// battle state and the record.
#include "empire/Installation.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "empire/Pcontrol.h"
#include "empire/Personel.h"
#include "empire/ResearchMan.h"
#include "rules/T_Installation.h"
#include "rules/T_Shield.h"
#include "rules/T_Weapon.h"
#include "rules/Tech.h"
#include "empire/player.h"
#include "foundation/FormatException.h"
#include "foundation/Random.h"
#include "foundation/Report.h"
#include "foundation/Stream.h"
#include "universe/GameContext.h"
#include "universe/Fleet.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Ship.h"
#include "universe/Universe.h"

namespace {

// Keeps one stack of installation units from order to destruction. Technology and unit count fix
// the maximum structure; production points raise the current structure towards it and battle
// damage lowers it. A shipyard separately turns production points into ship points and launches
// the finished ship into a fleet. In battle, ResetCombatState takes a snapshot of the shield
// values, AbsorbDamage lets part of a hit through, and the structure methods take what they are
// given, deleting the record through the colony when nothing stands. A loaded record has no planet
// until ResolveIds has run.
constexpr int32_t kFireControlCategory = 13;
constexpr int32_t kDefenseCategory = 14;
constexpr int32_t kBeamCategory = 15;
constexpr int32_t kMassDriverCategory = 16;
constexpr int32_t kMissileCategory = 17;
constexpr int32_t kHeavyWeaponCategory = 19;
constexpr int32_t kShieldCategory = 20;
constexpr int32_t kStrongShieldCategory = 21;
constexpr int32_t kFighterCategory = 22;

bool IsFinite(double value) { return std::isfinite(value); }

// Damage over the four range bands per combat step of reload.
double MeanDamage(const T_Weapon& weapon) {
    // Damages of 40, 30, 20 and 10 with a reload of 2 give 100 / 2 = 50, so a weapon with a total
    // of only 60 but a reload of 1 ranks higher.
    const double total = static_cast<double>(weapon.GetDamageUnder200()) + weapon.GetDamageUnder400() +
                         weapon.GetDamageUnder600() + weapon.GetDamageUnder900();
    return total / static_cast<double>(weapon.GetReloadTime());
}

}  // namespace

// SetTech must come first, because FindBestOwnTech and IsArmed take the category from tech_. Only
// the weapon or fighter is fitted here; shield, defense and fire control stay at kNoTech until
// UpgradeComponents is called with one.
Installation::Installation(player& owner, Planet& planet, int32_t tech)
    : id_(TakeInstallationId()), owner_(&owner), planet_(&planet), planetId_(planet.GetId()) {
    SetTech(tech);
    const int32_t best = FindBestOwnTech();
    if (best != kNoTech && best != tech_) SetTech(best);
    if (IsArmed()) {
        const int32_t weapon = FindBestWeaponTech();
        if (weapon != kNoTech) UpgradeComponents(weapon);
    }
}

// The owner is set before the read because a ship in the record is built with it. The qualified
// call names this class's Read outright: during construction no override of a derived class could
// run.
Installation::Installation(player& owner, Stream& stream) : owner_(&owner) { Installation::Read(stream); }

// Defined here because the header only forward-declares Ship, and destroying the unique_ptr needs
// the full type.
Installation::~Installation() = default;

const Tech* Installation::FindTech(int32_t tech) { return ResearchMan::FindTech(tech); }

bool Installation::IsTechOfCategory(int32_t tech, int32_t category) {
    const Tech* found = FindTech(tech);
    return found && found->GetCategory() == category;
}

const Tech* Installation::GetTech() const { return FindTech(tech_); }

// Answers 0 for an unknown technology. No kind has category 0, so all the kind tests then fail.
int32_t Installation::GetCategory() const {
    const Tech* tech = GetTech();
    return tech ? tech->GetCategory() : 0;
}

// Null without a planet, without a colony, or when the colony is not a Pcontrol, so callers have
// to check it.
Pcontrol* Installation::GetColony() const {
    return planet_ ? dynamic_cast<Pcontrol*>(planet_->GetColony()) : nullptr;
}

// IsComplete rests on this value: with a maximum of 0 the installation counts as complete, and
// AddConstruction hands every point back.
double Installation::GetConditionPercent() const {
    // Nothing to build is as good as built.
    if (!(maxStructure_ > 0.0)) return 100.0;
    return structure_ / maxStructure_ * 100.0;
}

int32_t Installation::GetFighterComponent() const {
    ORV_ASSERT(IsFighterBase());
    return fighter_;
}

void Installation::SetStructure(double structure) {
    ORV_ASSERT(structure >= 0.0 && structure <= maxStructure_);
    // The clamp keeps the range by itself, even where the assertion lets the call go on.
    structure_ = std::clamp(structure, 0.0, maxStructure_);
}

// Units and technology -------------------------------------------------------------------------

void Installation::SetTech(int32_t tech) {
    const Tech* found = FindTech(tech);
    ORV_ASSERT(found != nullptr);
    if (!found) return;
    tech_ = tech;
    maxStructure_ = MaxStructureOf(*found, count_);
    // A better technology may stand on less structure: what stands is cut to it, as RemoveUnit cuts it.
    structure_ = std::min(structure_, maxStructure_);
}

// The cast comes before the multiplication, so a large stack is computed in double and cannot
// overflow an int32_t.
double Installation::MaxStructureOf(const Tech& tech, int32_t count) { return static_cast<double>(tech.GetStructure()) * count; }

// The condition falls with the new unit: one finished unit at 500 of 500 becomes 500 of 1000, or
// 50 percent, so the stack is incomplete and takes construction points again.
bool Installation::AddUnit() {
    if (count_ >= kMaxUnits) return false;
    ++count_;
    const Tech* tech = GetTech();
    maxStructure_ = tech ? MaxStructureOf(*tech, count_) : 0.0;
    return true;
}

// What stands is kept up to the smaller maximum. With 500 per unit, three units at 1200 of 1500
// become two at 1000 of 1000, while 850 of 1500 becomes 850 of 1000 and the condition rises.
void Installation::RemoveUnit() {
    ORV_ASSERT(count_ > 0);
    if (count_ <= 0) return;
    --count_;
    const Tech* tech = GetTech();
    maxStructure_ = tech ? MaxStructureOf(*tech, count_) : 0.0;
    structure_ = std::min(structure_, maxStructure_);
}

// Needs a valid tech_, since the category to search comes from the present technology.
int32_t Installation::FindBestOwnTech() const {
    const int32_t category = GetCategory();
    const ResearchMan* research = owner_ ? owner_->GetResearchMan() : nullptr;
    const bool installationKind = category >= kShipyardCategory && category <= kMinefieldCategory;
    ORV_ASSERT(installationKind && research);
    if (!installationKind || !research) return kNoTech;
    const int32_t best = research->FindBestTechOfCategory(category);
    ORV_ASSERT(best != kNoTech);
    return best;
}

int32_t Installation::FindBestWeaponTech() const {
    const ResearchMan* research = owner_ ? owner_->GetResearchMan() : nullptr;
    if (!research) return kNoTech;
    int32_t best = kNoTech;
    if (IsFighterBase()) {
        best = research->FindBestTechOfCategory(kFighterCategory);
    } else if (IsKind7()) {
        best = research->FindBestTechOfCategory(kMissileCategory);
    } else if (IsKind8()) {
        // The order is the preference: the first category with a known technology wins, without
        // comparing damage across categories. UpgradeComponents does compare damage when a further
        // weapon arrives.
        for (int32_t category : {kHeavyWeaponCategory, kBeamCategory, kMassDriverCategory}) {
            best = research->FindBestTechOfCategory(category);
            if (best != kNoTech) break;
        }
    }
    // None is no fault: a trade hands over a base's technology without any weapon of its kind,
    // and the base then stands unarmed until the owner learns one (UpgradeComponents).
    return best;
}

// Called with any technology the owner gains; one that does not suit this kind changes nothing.
// Technology numbers serve as the ranking within a category, a higher one being better, except for
// the weapons of kind 8.
void Installation::UpgradeComponents(int32_t tech) {
    const Tech* found = FindTech(tech);
    ORV_ASSERT(found != nullptr);
    if (!found) return;
    const int32_t category = found->GetCategory();
    if (category == Tech::kCategoryImprovement) return;
    // Only a better technology of the category replaces the one these kinds stand on: one
    // gained later may be an older one (a gift, a theft).
    if ((category == kShipyardCategory && IsShipyard()) || (category == kTrainingCategory && IsKind6()) ||
        (category == kMinefieldCategory && IsMinefield())) {
        if (tech > tech_) {
            // The cost must be taken before SetTech, as GetCost reads tech_. Only the difference
            // goes to the upkeep: a cost going from 40 to 55 adds 15.
            const double before = GetCost();
            SetTech(tech);
            if (owner_) owner_->SetUpkeep(owner_->GetUpkeep() + GetCost() - before);
        }
        return;
    }
    if (!IsArmed()) return;
    if (IsFighterBase() && category == kFighterCategory && (fighter_ == kNoTech || fighter_ < tech)) fighter_ = tech;
    if (IsKind7() && category == kMissileCategory && (weapon_ == kNoTech || weapon_ < tech)) weapon_ = tech;
    // Three categories compete for one slot here, so numbers cannot rank them and mean damage
    // does.
    if (IsKind8() && (category == kBeamCategory || category == kMassDriverCategory || category == kHeavyWeaponCategory)) {
        const auto* weapon = dynamic_cast<const T_Weapon*>(found);
        const auto* present = dynamic_cast<const T_Weapon*>(FindTech(weapon_));
        // A guided weapon is refused even when the slot is empty. The comparison is strict, so at
        // equal mean damage the fitted weapon stays.
        if (weapon && !weapon->IsGuided() && (!present || MeanDamage(*weapon) > MeanDamage(*present))) weapon_ = tech;
    }
    if (category == kDefenseCategory && (defense_ == kNoTech || defense_ < tech)) defense_ = tech;
    if (category == kFireControlCategory && (fireControl_ == kNoTech || fireControl_ < tech)) fireControl_ = tech;
    if (category == kShieldCategory || category == kStrongShieldCategory) UpgradeShield(tech, category);
}

// Follows tech_ and count_ at the moment of the call. AddUnit, RemoveUnit and SetTech change the
// result without moving the owner's upkeep themselves.
double Installation::GetCost() const {
    const Tech* tech = GetTech();
    return tech && owner_ ? static_cast<double>(owner_->GetTechCost(*tech)) * count_ : 0.0;
}

// A strong shield replaces a plain one whatever their numbers, and a plain one never replaces a
// strong one. Number 35 of category 21 thus displaces number 40 of category 20, but not the other
// way round.
void Installation::UpgradeShield(int32_t tech, int32_t category) {
    const Tech* present = FindTech(shield_);
    if (!present) {
        shield_ = tech;
        return;
    }
    const int32_t presentCategory = present->GetCategory();
    const bool better = (presentCategory == category && tech > shield_) ||
                        (presentCategory == kShieldCategory && category == kStrongShieldCategory);
    if (better) shield_ = tech;
}

// Construction ---------------------------------------------------------------------------------

double Installation::AddConstruction(double points, bool notify) {
    ORV_ASSERT(structure_ >= 0.0 && structure_ <= maxStructure_);
    if (IsComplete()) return points;
    const Tech* tech = GetTech();
    const double rate = tech && owner_ ? tech->GetBuildPoints(*owner_->GetRace()) * count_ : 0.0;
    double left = 0.0;
    // Build points are a rate: the data refuses 0, and a technology that still has none is
    // built at once, using no production.
    ORV_ASSERT(rate > 0.0);
    if (!(rate > 0.0)) {
        left = points;
    } else {
        const double gain = maxStructure_ / rate * points;
        const double missing = maxStructure_ - structure_;
        // Still unfinished afterwards, so every point is used up and the owner is not notified.
        if (gain < missing) {
            structure_ += gain;
            return 0.0;
        }
        // When gain equals missing exactly, neither branch runs and left stays 0: the points were
        // just enough.
        if (gain > missing) {
            const double used = missing * (rate / maxStructure_);
            ORV_ASSERT(used < points);
            left = points - used;
        }
    }
    // Assigned rather than added up, so rounding cannot leave the structure a hair below the
    // maximum and the stack incomplete.
    structure_ = maxStructure_;
    if (notify && owner_) owner_->OnInstallationFinished(tech_, planetId_);
    return left;
}

// Shipyard -------------------------------------------------------------------------------------

void Installation::SetShipUnderConstruction(std::unique_ptr<Ship> ship) {
    ORV_ASSERT(!ship || IsShipyard());
    ship_ = std::move(ship);
    shipPoints_ = 0.0;
    shipCost_ = ShipCostOf(ship_.get());
}

double Installation::ShipCostOf(const Ship* ship) { return ship ? static_cast<double>(ship->GetBuildPoints()) : 0.0; }

// Points and cost are cleared with the ship, leaving the yard as if none had been ordered.
// Ownership passes to the caller.
std::unique_ptr<Ship> Installation::TakeShipUnderConstruction() {
    shipPoints_ = 0.0;
    shipCost_ = 0.0;
    return std::move(ship_);
}

double Installation::GetShipProgressPercent() const {
    ORV_ASSERT(IsShipyard() && shipCost_ > 0.0);
    if (!(shipCost_ > 0.0)) return 0.0;
    return std::clamp(shipPoints_ / shipCost_ * 100.0, 0.0, 100.0);
}

// Sets the points only. Even a fraction of 1 launches nothing here; the next AddShipPoints call
// does, and returns all its points.
void Installation::SetShipProgress(double fraction) {
    ORV_ASSERT(fraction >= 0.0 && fraction <= 1.0);
    ORV_ASSERT(IsShipyard() && shipCost_ > 0.0);
    shipPoints_ = std::clamp(fraction, 0.0, 1.0) * shipCost_;
}

// Each production point is worth the yard's value plus the advisor's skill in ship points. A yard
// without a ship returns everything.
double Installation::AddShipPoints(double points) {
    ORV_ASSERT(IsShipyard());
    if (!ship_) return points;
    double result = points;
    // A ship already at its cost, after a load or an earlier launch that found no fleet, takes
    // nothing: the points go back whole and the launch below is tried.
    if (shipPoints_ >= 0.0 && shipPoints_ < shipCost_) {
        const auto* yard = dynamic_cast<const T_Installation*>(GetTech());
        double rate = yard ? static_cast<double>(yard->GetValue()) : 0.0;
        if (const Personel* advisor = owner_ ? owner_->FindPersonelByType(Personel::kShipAdvisor) : nullptr) {
            rate += advisor->GetSkill(Personel::kShipAdvisor);
        }
        rate = std::max(rate, 0.0);
        const double scaled = points * rate;
        // Also keeps a rate of 0 away from the division further down.
        if (!(scaled > 0.0)) {
            result = 0.0;
        } else if (shipPoints_ + scaled > shipCost_) {
            // With 90 of 100 ship points done, a rate of 4 and 5 production points, scaled is 20
            // and room is 10, so the spare 10 go back as 10 / 4 = 2.5 production points.
            const double room = shipCost_ - shipPoints_;
            shipPoints_ = shipCost_;
            // What the ship did not need goes back as production points, not ship points.
            result = (scaled - room) / rate;
        } else {
            shipPoints_ += scaled;
            result = 0.0;
        }
    }
    ORV_ASSERT(IsShipProgress(shipPoints_, shipCost_));
    if (shipPoints_ >= shipCost_) LaunchShip();
    return result;
}

// Every early return comes before the ship is taken, so a launch that finds no sector or fleet
// leaves ship and points in the yard for another try.
void Installation::LaunchShip() {
    ORV_ASSERT(IsShipyard() && ship_ != nullptr);
    Universe* universe = GetUniverse();
    Sector* sector = universe && planet_ ? universe->FindSectorOf(planet_) : nullptr;
    ORV_ASSERT(sector != nullptr);
    if (!ship_ || !sector || !owner_) return;
    Fleet* fleet = nullptr;
    if (owner_->IsHuman()) {
        for (Fleet* present = sector->GetFirstFleet(); present && !fleet; present = present->GetNextInSector()) {
            // The parent test leaves out the owner's fleets that are in the same sector but not at
            // this planet.
            if (present->GetOwner() == owner_ && present->GetParent() == planet_) fleet = present;
        }
        if (!fleet) fleet = owner_->CreateFleet(*planet_, true);
    } else {
        ORV_ASSERT(owner_->IsComputer());
        fleet = owner_->CreateFleet(*planet_, true);
    }
    if (!fleet) return;
    std::unique_ptr<Ship> ship = TakeShipUnderConstruction();
    // The id is read now because the pointer is empty once the fleet has the ship.
    const int32_t shipId = ship->GetId();
    fleet->AddShip(std::move(ship), true);
    owner_->OnShipLaunched(shipId, planetId_);
}

// Battle state ---------------------------------------------------------------------------------

double Installation::GetTally(int32_t index) const {
    ORV_ASSERT(index >= 1 && index <= 3);
    return index >= 1 && index <= 3 ? tallies_[index - 1] : 0.0;
}

// The values are a snapshot: a change of count_ or of the shield component during a battle does
// not show until the next reset.
void Installation::ResetCombatState() {
    if (const auto* shield = dynamic_cast<const T_Shield*>(FindTech(shield_))) {
        shieldStrength_ = shield->GetStrength() * count_;
        stepCapacity_ = shield->GetAbsorbRate() * count_;
        regeneration_ = shield->GetRegeneration() * count_;
        shieldFlag_ = shield->GetFlag();
    } else {
        // Three units without a shield component get a strength of 750, a step capacity of 15 and
        // a regeneration of 75.
        shieldStrength_ = kBareShieldStrength * count_;
        stepCapacity_ = kBareStepCapacity * count_;
        regeneration_ = kBareRegeneration * count_;
        shieldFlag_ = 1;
    }
    deployedCount_ = 0;
    // The starting loads are not multiplied by the units. A single bare unit therefore begins with
    // its step layer already full, at 5 of 5, and a larger stack does not.
    heldDamage_ = kStartHeldDamage;
    stepLoad_ = kStartStepLoad;
    tallies_[0] = tallies_[1] = tallies_[2] = 0.0;
    reloadCountdown_ = 0;
}

// The main layer fills first, then the step layer. For one bare unit after a reset, a hit of 300
// finds room for 230 in the main layer and none in the step layer, so 70 pass. After
// RegenerateShield the main layer holds 225, and another 300 loses 25 and then 5, so 270 pass.
int32_t Installation::AbsorbDamage(int32_t damage) {
    int32_t left = damage;
    // The test keeps the room positive; a full layer is skipped instead of giving a negative
    // share.
    if (heldDamage_ < shieldStrength_) {
        const int32_t taken = std::min(damage, shieldStrength_ - heldDamage_);
        heldDamage_ += taken;
        left = damage - taken;
    }
    if (stepLoad_ < stepCapacity_ && left != 0) {
        const int32_t taken = std::min(left, stepCapacity_ - stepLoad_);
        stepLoad_ += taken;
        left -= taken;
    }
    return std::max(left, 0);
}

void Installation::RegenerateShield() {
    // Shedding no more than is held keeps heldDamage_ from going below 0.
    heldDamage_ -= std::min(heldDamage_, regeneration_);
    stepLoad_ = 0;
}

void Installation::StartReload() {
    // Without a weapon component the countdown keeps its value.
    if (const auto* weapon = dynamic_cast<const T_Weapon*>(FindTech(weapon_))) reloadCountdown_ = weapon->GetReloadTime();
}

void Installation::CountDownReload() { --reloadCountdown_; }

// The structure is one pool for the whole stack, and count_ is not lowered while any of it
// remains. Only the returned number tells how many units still stand.
int32_t Installation::TakeDamage(double damage) {
    ORV_ASSERT(structure_ >= 0.0 && structure_ <= maxStructure_);
    if (IsKind7() || IsKind8()) {
        // Of the ten possible remainders, 1, 5 and 7 each add the whole damage to one tally; the
        // other seven add it to none.
        switch (LOGGED_ROLL(100) % 10) {
            case 1: tallies_[0] += damage; break;
            case 5: tallies_[1] += damage; break;
            case 7: tallies_[2] += damage; break;
            default: break;
        }
    }
    structure_ = std::max(structure_ - damage, 0.0);
    if (!(structure_ > 0.0)) {
        Pcontrol* colony = GetColony();
        ORV_ASSERT(colony != nullptr);
        // Each call removes a unit; the last one deletes this record, so nothing of it is
        // touched once the loop ends.
        if (colony) {
            while (colony->RemoveInstallation(this)) {
            }
        }
        return 0;
    }
    if (structure_ >= maxStructure_) return count_;
    // Adding 1 before the cut counts a partly damaged unit as standing: 10 units at 350 of 1000
    // give 4.5, so 4. It also keeps the answer at 1 or more while any structure is left, since 0
    // means the record is gone.
    return static_cast<int32_t>(count_ * structure_ / maxStructure_ + 1.0);
}

bool Installation::ApplyCombatDamage(int32_t damage) {
    Pcontrol* colony = GetColony();
    ORV_ASSERT(colony != nullptr);
    if (!colony) return TakeDamage(damage) > 0;
    // Counted before the damage, because the removal changes the count. The colony pointer is held
    // in a local for the same reason that no member is read after a total loss: this object may be
    // deleted by then.
    const int32_t before = colony->CountBuiltImprovements() + colony->CountInstallations();
    const int32_t survivors = TakeDamage(damage);
    if (survivors >= 1) return true;
    // This record is gone. A colony that had nothing standing that counts (only a minefield)
    // keeps its population: there is no share of it to lose.
    if (before > 0) {
        const int32_t after = colony->CountBuiltImprovements() + colony->CountInstallations();
        // The population keeps the share of buildings that remain: 1200 people with 6 buildings
        // before and 4 after become 1200 * 4 / 6 = 800.
        colony->SetOutput(Pcontrol::kPopulation, colony->GetOutput(Pcontrol::kPopulation) * after / before);
    }
    return false;
}

// Record ---------------------------------------------------------------------------------------

void Installation::ReadComponent(Stream& stream, const char* field, int32_t& component, int32_t firstCategory,
                                 int32_t lastCategory) {
    stream.ReadInt(component);
    if (component == kNoTech) return;
    const Tech* tech = FindTech(component);
    if (!tech || tech->GetCategory() < firstCategory || tech->GetCategory() > lastCategory) {
        throw FormatException::Refused(std::string("installation ") + field + " technology " + std::to_string(component) +
                                       (tech ? ", which is of another kind" : ", which the data does not hold"));
    }
}

// The fields come in exactly the order Write puts them out, so a change to one needs the same
// change in the other. The deployed count and the list link are not in the record.
Stream& Installation::Read(Stream& stream) {
    // The id within what the counter hands out, so a later one has room above it. The battle
    // state: a shield's strength, absorption per step and regeneration are the shield's values
    // times at most kMaxUnits units, and the damage it holds and the reload countdown stay
    // within them; none is negative, so no difference of two overflows.
    id_ = stream.ReadCounter("installation", "id");
    const std::pair<const char*, int32_t*> battleState[] = {
        {"shield strength", &shieldStrength_}, {"held damage", &heldDamage_},   {"step capacity", &stepCapacity_},
        {"step load", &stepLoad_},             {"regeneration", &regeneration_}, {"reload countdown", &reloadCountdown_}};
    for (const auto& [field, value] : battleState) *value = stream.ReadCounter("installation", field);
    stream.ReadUChar(shieldFlag_);
    stream.ReadDouble(structure_);
    // Read only to move past the value; the maximum is computed again below, once count and
    // technology are known.
    stream.ReadDouble(maxStructure_);
    for (double& tally : tallies_) {
        stream.ReadDouble(tally);
        if (!IsFinite(tally)) throw FormatException::OutOfBounds("installation", "tally", tally, -Stream::kMaxFinite, Stream::kMaxFinite);
    }
    ReadComponent(stream, "shield", shield_, kShieldCategory, kStrongShieldCategory);
    ReadComponent(stream, "defense", defense_, kDefenseCategory, kDefenseCategory);
    ReadComponent(stream, "fire control", fireControl_, kFireControlCategory, kFireControlCategory);
    ReadComponent(stream, "fighter", fighter_, kFighterCategory, kFighterCategory);
    ReadComponent(stream, "weapon", weapon_, kBeamCategory, kHeavyWeaponCategory);
    stream.ReadInt(count_);
    if (count_ < 1 || count_ > kMaxUnits) throw FormatException::OutOfBounds("installation", "units", count_, 1, kMaxUnits);
    // Must precede the ship, as IsShipyard reads tech_. ReadComponent lets kNoTech through, which
    // an installation may not have, hence the extra test after it.
    ReadComponent(stream, "kind", tech_, kShipyardCategory, kMinefieldCategory);
    if (tech_ == kNoTech) throw FormatException::Refused("installation kind technology " + std::to_string(tech_) + ", which is none");
    // The maximum is today's data's, as SetTech would set it; the structure stays, cut to it
    // as RemoveUnit cuts it, so a save outlives a change of the structures.
    if (!(structure_ >= 0.0 && IsFinite(structure_))) {
        throw FormatException::OutOfBounds("installation", "structure", structure_, 0.0, Stream::kMaxFinite);
    }
    maxStructure_ = MaxStructureOf(*GetTech(), count_);
    structure_ = std::min(structure_, maxStructure_);
    stream.ReadInt(planetId_);
    // One number does two jobs: kNoShip says that no ship follows, any other value is the design
    // slot of the ship that comes next in the stream.
    int32_t marker = kNoShip;
    stream.ReadInt(marker);
    if (marker != kNoShip) {
        if (!IsShipyard() || marker < 0 || marker >= player::kDesignSlotCount) {
            throw FormatException::Refused("installation ship design slot " + std::to_string(marker) +
                                           (IsShipyard() ? ", which is no slot" : " at no shipyard"));
        }
        auto ship = std::make_unique<Ship>(owner_, stream);
        ship->SetDesignIndex(marker);
        ship_ = std::move(ship);
    }
    stream.ReadDouble(shipPoints_);
    // The stored cost is likewise only passed over and replaced below.
    stream.ReadDouble(shipCost_);
    // The ship's cost is what today's data asks of its components; what was built stays, cut to
    // it: a ship whose cost fell to its points or below is launched at the next production turn.
    if (!(shipPoints_ >= 0.0 && IsFinite(shipPoints_))) {
        throw FormatException::OutOfBounds("shipyard", "ship points", shipPoints_, 0.0, Stream::kMaxFinite);
    }
    shipCost_ = ShipCostOf(ship_.get());
    shipPoints_ = std::min(shipPoints_, shipCost_);
    ReadEndMarker(stream);
    // Noted last, so a record refused on the way never reaches the id counter.
    NoteInstallationId(id_);
    return stream;
}

Stream& Installation::Write(Stream& stream) const {
    stream.WriteInt(id_);
    stream.WriteInt(shieldStrength_);
    stream.WriteInt(heldDamage_);
    stream.WriteInt(stepCapacity_);
    stream.WriteInt(stepLoad_);
    stream.WriteInt(regeneration_);
    stream.WriteInt(reloadCountdown_);
    stream.WriteUChar(shieldFlag_);
    stream.WriteDouble(structure_);
    stream.WriteDouble(maxStructure_);
    for (double tally : tallies_) stream.WriteDouble(tally);
    stream.WriteInt(shield_);
    stream.WriteInt(defense_);
    stream.WriteInt(fireControl_);
    stream.WriteInt(fighter_);
    stream.WriteInt(weapon_);
    stream.WriteInt(count_);
    stream.WriteInt(tech_);
    // Before ResolveIds there is no planet pointer, and the id read from the record is written
    // back instead.
    stream.WriteInt(planet_ ? planet_->GetId() : planetId_);
    if (ship_) {
        stream.WriteInt(ship_->GetDesignIndex());
        ship_->Write(stream);
    } else {
        stream.WriteInt(kNoShip);
    }
    stream.WriteDouble(shipPoints_);
    stream.WriteDouble(shipCost_);
    WriteEndMarker(stream);
    return stream;
}

// Has to run after loading and before the colony is needed: until then GetColony gives null and
// LaunchShip finds no sector.
void Installation::ResolveIds(Universe& universe) {
    planet_ = universe.FindPlanet(planetId_);
    if (!planet_) {
        throw FormatException::Refused("installation " + std::to_string(id_) + " planet " + std::to_string(planetId_) +
                                       ", which is no planet");
    }
}
