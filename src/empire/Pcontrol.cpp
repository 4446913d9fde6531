// Colonies: outputs, funding, improvements, spending the period's production, bombardment,
// installations and the record.
#include "empire/Pcontrol.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "empire/BuildList.h"
#include "empire/Improvement.h"
#include "empire/Installation.h"
#include "empire/ItemBuildMan.h"
#include "empire/ResearchMan.h"
#include "rules/T_Improvement.h"
#include "rules/Tech.h"
#include "foundation/FormatException.h"
#include "foundation/Random.h"
#include "foundation/Report.h"
#include "foundation/Stream.h"
#include "universe/Planet.h"
#include "universe/Ship.h"
#include "universe/Universe.h"

namespace {

// The population stays an int32 below it; the maximum population adds at most kMaxYield people.
constexpr int32_t kMaxPopulation = 100'000'000;

// Upkeep categories an improvement can serve: research, espionage, production.
constexpr int32_t kFirstUpkeepCategory = 1;
// Inclusive, as the loops in ShiftUpkeepBases test with <=.
constexpr int32_t kLastUpkeepCategory = 3;

}  // namespace

Pcontrol::Pcontrol(player& owner, Planet& planet) : owner_(&owner) {
    outputs_[kPopulation] = kStartPopulation;
    yieldPerPopulation_[kMoney] = kStartMoneyYield;
    yieldPerPopulation_[kProduction] = kStartProductionYield;
    storedProduction_ = outputs_[kProduction];
    ORV_ASSERT(planet.GetColony() == nullptr);
    ORV_ASSERT(planet.GetAtmosphere() != Planet::kGiantAtmosphere);
    planet_ = &planet;
    planetId_ = planet.GetId();
    planet.SetColony(this);
    // Has to follow the assignment of planet_, since UpdateMaxPopulation does nothing without a
    // planet.
    UpdateMaxPopulation();
}

// A colony read from a record knows its planet by id only; ResolveIds makes the link once the
// universe can be searched.
Pcontrol::Pcontrol(player& owner, Stream& stream) : owner_(&owner) { Pcontrol::Read(stream); }

Pcontrol::~Pcontrol() {
    // Going through SetFunding takes this colony's share out of the owner's total; just dropping
    // the field would leave the total too high.
    if (funding_ != 0.0) SetFunding(0.0);
    // WithdrawImprovementUpkeep reads these records, so it has to be called before the colony is
    // destroyed if the upkeep shares are to be taken back.
    for (auto& record : improvements_) record.reset();
    while (!installations_.empty()) {
        Installation* head = installations_.front().get();
        // RemoveInstallation takes one unit a call and returns true while some remain. An
        // installation of three units gives true, true, false, and the third call destroys it, so
        // head must not be used after the loop. Each call also lowers the owner's upkeep by one
        // unit's cost.
        while (RemoveInstallation(head)) {
        }
    }
    // The planet is cleared only if it still points here, so a colony refused by ResolveIds does
    // not unlink the one that holds the planet.
    if (planet_ && planet_->GetColony() == this) planet_->SetColony(nullptr);
}

// Asks the owner by planet id instead of using a colony pointer, so it can be called after the
// colony itself may have been destroyed. Without an owner the answer is false.
bool Pcontrol::ColonyExists(const player* owner, int32_t planetId) {
    return owner && owner->FindColonyByPlanetId(planetId) != nullptr;
}

// Outputs and yields ---------------------------------------------------------------------------

double Pcontrol::GetOutput(int32_t category) const {
    ORV_ASSERT(IsCategory(category));
    return IsCategory(category) ? outputs_[category] : 0.0;
}

void Pcontrol::SetOutput(int32_t category, double value) {
    ORV_ASSERT(IsCategory(category));
    ORV_ASSERT(value >= 0.0);
    // The comparison turns a negative value into 0, and NaN as well, because NaN > 0.0 is false.
    if (IsCategory(category)) outputs_[category] = value > 0.0 ? value : 0.0;
    // An empty colony is lost; the record goes with it.
    if (!(outputs_[kPopulation] > 0.0) && owner_) owner_->RemoveColony(this, true);
}

double Pcontrol::GetYieldPerPopulation(int32_t category) const {
    ORV_ASSERT(IsCategory(category));
    return IsCategory(category) ? yieldPerPopulation_[category] : 0.0;
}

void Pcontrol::SetYieldPerPopulation(int32_t category, double value) {
    ORV_ASSERT(IsCategory(category));
    if (IsCategory(category)) yieldPerPopulation_[category] = ToYield(value);
}

double Pcontrol::GetFlatYield(int32_t category) const {
    ORV_ASSERT(IsCategory(category));
    return IsCategory(category) ? flatYield_[category] : 0.0;
}

void Pcontrol::SetFlatYield(int32_t category, double value) {
    ORV_ASSERT(IsCategory(category));
    if (IsCategory(category)) flatYield_[category] = ToYield(value);
}

void Pcontrol::UpdateMaxPopulation() {
    // Until the planet is linked the old value stays, which for a colony being loaded is the one
    // from its record.
    if (planet_ && owner_) maxPopulation_ = owner_->ComputeMaxPopulation(*planet_, this);
}

// Funding --------------------------------------------------------------------------------------

void Pcontrol::SetFunding(double funding) {
    ORV_ASSERT(funding >= 0.0);
    funding = std::clamp(funding, 0.0, kMaxFunding);
    // The old share leaves the owner's total before the new one enters, so the total stays the sum
    // of its parts. With a total of 500, a change from 20 to 30 goes through 480 to 510.
    if (owner_) owner_->AdjustTotalFunding(-funding_);
    funding_ = funding;
    if (owner_) owner_->AdjustTotalFunding(funding_);
}

void Pcontrol::AddFunding(double delta) {
    const double before = funding_;
    funding_ += delta;
    ORV_ASSERT(funding_ >= 0.0);
    // Held within its bounds, the total then changes by what the funding did.
    if (funding_ > kMaxFunding || funding_ < 0.0) {
        funding_ = std::clamp(funding_, 0.0, kMaxFunding);
        // The owner's total must move by what was really applied. With funding 10 and a delta of
        // -15 the sum is -5, held at 0, so the total falls by 10 and not by 15.
        delta = funding_ - before;
    }
    if (owner_) owner_->AdjustTotalFunding(delta);
}

// Improvements ---------------------------------------------------------------------------------

void Pcontrol::SetBuildList(int32_t list) {
    ORV_ASSERT(list >= 0 && list < kBuildListCount);
    if (list >= 0 && list < kBuildListCount) buildList_ = list;
}

// Returns the technology of the first entry in the colony's build list whose record exists and is
// unfinished, or -1. The list sets the order only: entries without a record are passed over, and
// an unfinished improvement that the list does not name is not chosen.
int32_t Pcontrol::GetCurrentImprovement() const {
    const ItemBuildMan* builder = owner_ ? owner_->GetItemBuildMan() : nullptr;
    const BuildList* list = builder ? builder->GetBuildList(buildList_) : nullptr;
    ORV_ASSERT(list != nullptr);
    if (!list) return -1;
    // Most colonies have built all they hold; the list is read only when something is left.
    if (std::none_of(improvements_.begin(), improvements_.end(),
                     [](const auto& record) { return record && !record->IsComplete(); })) {
        return -1;
    }
    for (int32_t position = 0; position < BuildList::kEntryCount; ++position) {
        const Improvement* record = FindImprovement(list->GetEntry(position));
        if (record && !record->IsComplete()) return record->GetTechNumber();
    }
    return -1;
}

int32_t Pcontrol::GetImprovementSlot(int32_t tech) {
    // The slot is the distance from the first improvement technology: if that were number 50,
    // technology 53 would take slot 3.
    const int32_t slot = tech - ResearchMan::GetFirstTechOfCategory(Tech::kCategoryImprovement);
    ORV_ASSERT(tech >= 0 && tech <= ResearchMan::kMaxTechNumber);
    if (tech < 0 || tech > ResearchMan::kMaxTechNumber || slot < 0 || slot >= kImprovementSlotCount) return -1;
    const Tech* found = ResearchMan::FindTech(tech);
    // A number within the slot range can still belong to another category or to no technology, so
    // the category is checked as well before the slot is given out.
    return found && found->GetCategory() == Tech::kCategoryImprovement ? slot : -1;
}

Improvement* Pcontrol::FindImprovement(int32_t tech) const {
    const int32_t slot = GetImprovementSlot(tech);
    // Null means either that the technology is no improvement or that the colony has no record of
    // it; callers cannot tell the two apart.
    return slot >= 0 ? improvements_[slot].get() : nullptr;
}

void Pcontrol::SetImprovement(int32_t tech, std::unique_ptr<Improvement> record) {
    const int32_t slot = GetImprovementSlot(tech);
    ORV_ASSERT(slot >= 0);
    // A record already in the slot is destroyed, and a null record empties the slot. Yields and
    // upkeep bases are not adjusted here.
    if (slot >= 0) improvements_[slot] = std::move(record);
}

void Pcontrol::StartImprovement(int32_t tech) {
    const int32_t slot = GetImprovementSlot(tech);
    ORV_ASSERT(slot >= 0);
    ORV_ASSERT(slot < 0 || !improvements_[slot]);
    // An existing record is kept, so a second start cannot wipe out the progress already made.
    if (slot < 0 || improvements_[slot] || !owner_ || !planet_) return;
    improvements_[slot] = std::make_unique<Improvement>(*owner_, *planet_, tech);
}

void Pcontrol::RemoveImprovement(int32_t tech) {
    const int32_t slot = GetImprovementSlot(tech);
    // Yields and upkeep bases are not changed here. ApplyImprovement does that and needs the
    // record, so it has to come before the removal.
    if (slot >= 0) improvements_[slot].reset();
}

double Pcontrol::GetImprovementProgress(int32_t tech) const {
    const Improvement* record = FindImprovement(tech);
    ORV_ASSERT(record != nullptr);
    return record ? record->GetProgressPercent() : 0.0;
}

int32_t Pcontrol::CountBuiltImprovements() const {
    return static_cast<int32_t>(std::count_if(improvements_.begin(), improvements_.end(), [](const auto& record) {
        // Partly built improvements count too: a single built point is enough.
        return record && record->GetBuiltPoints() > 0.0;
    }));
}

void Pcontrol::StartKnownImprovements() {
    ItemBuildMan* builder = owner_ ? owner_->GetItemBuildMan() : nullptr;
    const ResearchMan* research = owner_ ? owner_->GetResearchMan() : nullptr;
    if (!builder || !research || !planet_) return;
    for (int32_t tech = ResearchMan::CountTechnologies(); tech >= 1; --tech) {
        const Tech* found = ResearchMan::FindTech(tech);
        if (!found || found->GetCategory() != Tech::kCategoryImprovement || !research->IsTechKnown(tech)) continue;
        ORV_ASSERT(!HasImprovement(tech));
        // StartBuild finds the colony through the planet, so the planet must already point to this
        // colony and the owner must match.
        if (!HasImprovement(tech)) builder->StartBuild(*planet_, tech, ItemBuildMan::kBuildImprovement);
    }
}

void Pcontrol::ApplyImprovement(int32_t tech) {
    const Improvement* record = FindImprovement(tech);
    const auto* improvement = dynamic_cast<const T_Improvement*>(ResearchMan::FindTech(tech));
    ORV_ASSERT(record != nullptr && improvement != nullptr);
    if (!record || !improvement) return;
    // The record's progress picks the direction: at 100 percent or more the effects are added,
    // below that they are taken away. The method must therefore run once each time an improvement
    // crosses that line, up or down; a second call on a finished one would add its yields and
    // upkeep again.
    const double sign = record->GetProgressPercent() >= 100.0 ? 1.0 : -1.0;
    for (int32_t category = 0; category < kOutputCount; ++category) {
        SetYieldPerPopulation(category, yieldPerPopulation_[category] + sign * improvement->GetYieldPerPopulation(category));
        SetFlatYield(category, flatYield_[category] + sign * improvement->GetFlatYield(category));
    }
    // Taking a capacity bonus away must lower the maximum again, so it is recomputed each time.
    UpdateMaxPopulation();
    ShiftUpkeepBases(*improvement, sign);
}

void Pcontrol::ShiftUpkeepBases(const T_Improvement& improvement, double sign) {
    std::array<bool, kOutputCount> served{};
    int32_t servedCount = 0;
    for (int32_t category = kFirstUpkeepCategory; category <= kLastUpkeepCategory; ++category) {
        // A category is served if the improvement gives it either kind of yield, per population or
        // flat.
        if (improvement.GetYieldPerPopulation(category) != 0.0 || improvement.GetFlatYield(category) != 0.0) {
            served[category] = true;
            ++servedCount;
        }
    }
    // Also keeps the division below from dividing by zero for an improvement that serves none of
    // the upkeep categories.
    if (servedCount == 0 || !owner_) return;
    // The cost is split evenly in whole numbers: a cost of 100 over three categories gives 33
    // each, and the remainder is dropped. Adding and taking away use the same formula, so they
    // cancel as long as the technology's cost has not changed in between.
    const int32_t share = owner_->GetTechCost(improvement) / servedCount;
    for (int32_t category = kFirstUpkeepCategory; category <= kLastUpkeepCategory; ++category) {
        if (served[category]) owner_->SetUpkeepBase(category, owner_->GetUpkeepBase(category) + sign * share);
    }
}

void Pcontrol::WithdrawImprovementUpkeep() {
    for (const auto& record : improvements_) {
        // Only finished improvements have their share in the bases, so an unfinished one has
        // nothing to give back. The yields are left alone.
        if (!record || !record->IsComplete()) continue;
        if (const auto* improvement = dynamic_cast<const T_Improvement*>(record->GetTech())) ShiftUpkeepBases(*improvement, -1.0);
    }
}

// Spending production --------------------------------------------------------------------------

void Pcontrol::SpendProduction(bool finishAll) {
    // Owner and planet id are copied now because BuildInstallations can remove the colony, and
    // then no member may be read, not even to ask whether the colony is still there.
    player* owner = owner_;
    const int32_t planetId = GetPlanetId();
    if (finishAll) {
        // In this mode the returned remainders are dropped and storedProduction_ keeps its value,
        // so the points come from nowhere and cost the colony nothing.
        BuildInstallations(kFinishAllPoints);
        // Underfunded installations may have cost the colony itself.
        if (!ColonyExists(owner, planetId)) return;
        BuildShip(kFinishAllPoints);
        BuildImprovements(kFinishAllPoints);
        return;
    }
    ORV_ASSERT(storedProduction_ >= 0.0);
    // Written as a negated test so that NaN is turned away along with negative stock.
    if (!(storedProduction_ >= 0.0)) return;
    // The rest is held in a local until the colony is known to exist; assigning it to the member
    // at once could write into a destroyed object.
    const double left = BuildInstallations(storedProduction_);
    if (!ColonyExists(owner, planetId)) return;
    storedProduction_ = left;
    // Each step gets what the one before left over. If installations take 40 of 100 and the ship
    // 35, improvements get 25, and what they leave stays in stock for the next period.
    if (storedProduction_ > 0.0) storedProduction_ = BuildShip(storedProduction_);
    if (storedProduction_ > 0.0) storedProduction_ = BuildImprovements(storedProduction_);
}

double Pcontrol::BuildImprovements(double points) {
    while (points > 0.0) {
        // Asked again on every pass, because finishing one improvement makes the next unfinished
        // list entry the current one.
        const int32_t current = GetCurrentImprovement();
        Improvement* record = current >= 0 ? FindImprovement(current) : nullptr;
        if (!record) break;
        // The loop ends only if each call either uses up the points or completes the record;
        // AddConstruction must keep to that.
        points = record->AddConstruction(points);
    }
    return points;
}

double Pcontrol::BuildInstallations(double points) {
    // A colony without an owner counts as fully paid.
    const double funded = owner_ ? owner_->GetFleetFundingPercent() : 100.0;
    ORV_ASSERT(funded >= 0.0 && funded <= 100.0);
    if (funded < 100.0) {
        // Unpaid upkeep: nothing is built, and each installation may take damage, one draw
        // each in list order. The walk goes by id, since damage removes records and can remove
        // the colony with them.
        std::vector<int32_t> ids;
        for (const auto& installation : installations_) ids.push_back(installation->GetId());
        player* owner = owner_;
        const int32_t planetId = GetPlanetId();
        for (int32_t id : ids) {
            // Must come before FindInstallationById, which reads members of a colony that the
            // previous hit may have removed.
            if (!ColonyExists(owner, planetId)) break;
            Installation* installation = FindInstallationById(id);
            if (!installation) continue;
            // The chance grows with the unpaid part: at 70 percent funding the installation is hit
            // when the draw plus one is at most 30.
            if (LOGGED_ROLL(100) + 1 <= 100.0 - funded) installation->ApplyCombatDamage(10);
        }
        // The points come back unspent. They are a parameter and not a member, so returning them
        // is valid even if the colony is gone.
        return points;
    }
    // Points go out in list order. BuildInstallation puts new records at the front, so the
    // installation ordered last is served first.
    for (size_t i = 0; i < installations_.size() && points > 0.0; ++i) {
        points = installations_[i]->AddConstruction(points, true);
    }
    return points;
}

double Pcontrol::BuildShip(double points) {
    Installation* shipyard = FindShipyard();
    if (!shipyard || !(points > 0.0)) return points;
    const double funded = owner_ ? owner_->GetFleetFundingPercent() : 100.0;
    ORV_ASSERT(funded >= 0.0 && funded <= 100.0);
    // With upkeep not fully paid, or the shipyard itself unfinished, the points pass through
    // untouched and SpendProduction offers them to the improvements.
    if (funded >= 100.0 && shipyard->IsComplete()) points = shipyard->AddShipPoints(points);
    return points;
}

int32_t Pcontrol::DamageImprovements(double damage) {
    // Taken before any damage, as the base for the population's share below. Installations count
    // by units, and minefields are left out.
    const int32_t before = CountBuiltImprovements() + CountInstallations();
    ORV_ASSERT(before != 0);
    // Slots follow the technology numbers, so this is ascending technology order.
    for (auto& record : improvements_) {
        if (!(damage > 0.0)) break;
        // TakeDamage returns the damage it did not absorb, which carries over to the next record
        // until none is left.
        if (record && record->GetProgressPercent() > 0.0) damage = record->TakeDamage(damage);
    }
    // Kept in a local because SetOutput below may remove the colony, and the return value must not
    // depend on it afterwards.
    const int32_t built = CountBuiltImprovements();
    // Nothing stood before: there is no share of the population to take.
    if (before > 0) SetOutput(kPopulation, outputs_[kPopulation] * (built + CountInstallations()) / before);
    return built;
}

// Installations --------------------------------------------------------------------------------

void Pcontrol::RelinkInstallations() {
    for (size_t i = 0; i < installations_.size(); ++i) {
        installations_[i]->SetNext(i + 1 < installations_.size() ? installations_[i + 1].get() : nullptr);
    }
    // Found again only here: the list changes nowhere else, and an installation never changes
    // category (an upgrade stays within its own).
    shipyard_ = FindFirst([](const Installation& installation) { return installation.IsShipyard(); });
    trainingBase_ = FindFirst([](const Installation& installation) { return installation.IsKind6(); });
}

Installation* Pcontrol::GetFirstInstallation() const {
    return installations_.empty() ? nullptr : installations_.front().get();
}

template <class Test>
Installation* Pcontrol::FindFirst(Test test) const {
    // The first match in list order wins; the pointer returned stays owned by the list and is
    // valid until the record is removed.
    for (const auto& installation : installations_) {
        if (test(*installation)) return installation.get();
    }
    return nullptr;
}

Installation* Pcontrol::FindInstallationById(int32_t id) const {
    return FindFirst([id](const Installation& installation) { return installation.GetId() == id; });
}

Installation* Pcontrol::FindShipyard() const { return shipyard_; }

Installation* Pcontrol::FindKind6Installation() const { return trainingBase_; }

Installation* Pcontrol::FindKind7Installation() const {
    return FindFirst([](const Installation& installation) { return installation.IsKind7(); });
}

Installation* Pcontrol::FindKind8Installation() const {
    return FindFirst([](const Installation& installation) { return installation.IsKind8(); });
}

Installation* Pcontrol::FindFighterBase() const {
    return FindFirst([](const Installation& installation) { return installation.IsFighterBase(); });
}

Installation* Pcontrol::FindMinefield() const {
    return FindFirst([](const Installation& installation) { return installation.IsMinefield(); });
}

Installation* Pcontrol::FindUnfinishedInstallation() const {
    return FindFirst([](const Installation& installation) { return !installation.IsComplete(); });
}

Ship* Pcontrol::GetShipUnderConstruction() const {
    const Installation* shipyard = FindShipyard();
    return shipyard ? shipyard->GetShipUnderConstruction() : nullptr;
}

int32_t Pcontrol::CountInstallations() const {
    int32_t count = 0;
    // One lookup per kind is enough because a colony holds at most one record of a category, a
    // rule BuildInstallation and Read both keep. GetCount then adds its units, so a base of three
    // units counts as 3. Minefields are counted by CountMineUnits.
    for (const Installation* kind : {FindShipyard(), FindKind6Installation(), FindKind7Installation(), FindFighterBase(),
                                     FindKind8Installation()}) {
        if (kind) count += kind->GetCount();
    }
    return count;
}

int32_t Pcontrol::CountOrbitalInstallations() const {
    // Counts records and not units, unlike CountInstallations: a base of three units is 1 here.
    return static_cast<int32_t>(std::count_if(installations_.begin(), installations_.end(),
                                              [](const auto& installation) { return !installation->IsMinefield(); }));
}

int32_t Pcontrol::CountMineUnits() const {
    int32_t units = 0;
    for (const auto& installation : installations_) {
        if (installation->IsMinefield()) units += installation->GetCount();
    }
    return units;
}

bool Pcontrol::HasReadyTrainingBase() const {
    const Installation* base = FindKind6Installation();
    return base && base->IsComplete();
}

Installation* Pcontrol::BuildInstallation(int32_t tech) {
    const Tech* found = ResearchMan::FindTech(tech);
    const int32_t category = found ? found->GetCategory() : 0;
    ORV_ASSERT(owner_ && planet_ && found);
    ORV_ASSERT(category >= Installation::kShipyardCategory && category <= Installation::kMinefieldCategory);
    if (!owner_ || !planet_ || category < Installation::kShipyardCategory || category > Installation::kMinefieldCategory) {
        return nullptr;
    }
    // These four categories grow by units within one record. Shipyard and training base are not
    // looked up here, so a second order for either reaches the refusal below.
    Installation* grown = nullptr;
    if (category == Installation::kMissileBaseCategory) grown = FindKind7Installation();
    if (category == Installation::kFighterBaseCategory) grown = FindFighterBase();
    if (category == Installation::kGunBaseCategory) grown = FindKind8Installation();
    if (category == Installation::kMinefieldCategory) grown = FindMinefield();
    if (grown) {
        if (!grown->AddUnit()) return nullptr;  // refused: no unit, so no running cost either
    } else {
        // One shipyard and one training base a colony.
        if ((category == Installation::kShipyardCategory && FindShipyard()) ||
            (category == Installation::kTrainingCategory && FindKind6Installation())) {
            return nullptr;
        }
        installations_.insert(installations_.begin(), std::make_unique<Installation>(*owner_, *planet_, tech));
        // Needed at once: the new record has no next link yet, and a new shipyard or training base
        // would not be found.
        RelinkInstallations();
        grown = installations_.front().get();
    }
    // An installation costs no money when ordered: its cost is running cost from now on. Its
    // finishing, not its order, is what the owner hears of.
    const Tech* own = grown->GetTech();
    if (own) owner_->SetUpkeep(owner_->GetUpkeep() + owner_->GetTechCost(*own));
    return grown;
}

// Removes one unit and returns true while others remain. False means that the record is gone and
// the pointer dead, or that there was nothing to remove.
bool Pcontrol::RemoveInstallation(Installation* installation) {
    auto found = std::find_if(installations_.begin(), installations_.end(),
                              [installation](const auto& present) { return present.get() == installation; });
    ORV_ASSERT(!installation || found != installations_.end());
    if (!installation || found == installations_.end()) return false;
    // Technology, number, cost and planet id are read first, because the installation may be
    // destroyed below while the owner still has to be told of them.
    const Tech* tech = installation->GetTech();
    const int32_t techNumber = installation->GetTechNumber();
    const double cost = tech && owner_ ? owner_->GetTechCost(*tech) : 0.0;
    const int32_t planetId = GetPlanetId();
    bool remain = false;
    if (installation->GetCount() > 1) {
        installation->RemoveUnit();
        remain = true;
    } else {
        // The record leaves the list and the links are rebuilt before it is destroyed, so nothing
        // running during its destruction can reach it through the colony.
        std::unique_ptr<Installation> gone = std::move(*found);
        installations_.erase(found);
        RelinkInstallations();
        gone.reset();
    }
    if (owner_) {
        // One unit's cost comes off whether a unit or the whole record went, matching the one cost
        // BuildInstallation adds for each unit.
        owner_->SetUpkeep(owner_->GetUpkeep() - cost);
        owner_->OnInstallationLost(techNumber, planetId);
    }
    return remain;
}

void Pcontrol::UpgradeInstallations(int32_t tech) {
    for (const auto& installation : installations_) installation->UpgradeComponents(tech);
}

// Record ---------------------------------------------------------------------------------------

Stream& Pcontrol::Read(Stream& stream) {
    stream.ReadLong(maxPopulation_);
    if (maxPopulation_ < 0 || maxPopulation_ > kMaxPopulation) {
        throw FormatException::OutOfBounds("colony", "maximum population", maxPopulation_, 0, kMaxPopulation);
    }
    // Growth is cut to what brings the population to its maximum.
    growth_ = stream.ReadFinite("colony", "growth", -kMaxPopulation, kMaxPopulation);
    for (double& value : outputs_) value = stream.ReadFinite("colony", "output", 0.0);
    // Same order as in Write: outputs first, then yields per population, then flat yields.
    for (auto* values : {&yieldPerPopulation_, &flatYield_}) {
        for (double& value : *values) {
            stream.ReadDouble(value);
            if (!IsYield(value)) throw FormatException::OutOfBounds("colony", "yield", value, 0.0, kMaxYield);
        }
    }
    // A colony whose population reaches 0 is removed at once (SetOutput): a saved one has people.
    if (!(outputs_[kPopulation] > 0.0 && outputs_[kPopulation] <= kMaxPopulation)) {
        throw FormatException::Refused("colony population " + FormatException::NumberText(outputs_[kPopulation]) +
                                       ": a colony has more than 0 and at most " + std::to_string(kMaxPopulation));
    }
    const int32_t improvementCount = stream.ReadCount(kImprovementSlotCount, 1, "colony", "improvement count");
    int32_t lastSlot = -1;
    for (int32_t i = 0; i < improvementCount; ++i) {
        int32_t slot = 0;
        stream.ReadLong(slot);
        // In slot order, each slot once.
        if (slot <= lastSlot || slot >= kImprovementSlotCount) {
            throw FormatException::OutOfBounds("colony", "improvement slot", slot, lastSlot + 1, kImprovementSlotCount - 1);
        }
        lastSlot = slot;
        auto record = std::make_unique<Improvement>(*owner_, stream);
        const std::string technology = "colony improvement of technology " + std::to_string(record->GetTechNumber());
        // The slot follows from the technology number, so a record in any other slot would not be
        // found by FindImprovement.
        if (GetImprovementSlot(record->GetTechNumber()) != slot) {
            throw FormatException::Refused(technology + " in slot " + std::to_string(slot) + ", not its own");
        }
        // A colony builds only what its owner knows, and no technology is forgotten: learning it
        // again would start a second one.
        const ResearchMan* research = owner_->GetResearchMan();
        // Without a research manager at this point the check is skipped, so the owner's research
        // has to be read before its colonies for it to apply.
        if (research && !research->IsTechKnown(record->GetTechNumber())) {
            throw FormatException::Refused(technology + ", which its owner does not know");
        }
        improvements_[slot] = std::move(record);
    }
    funding_ = stream.ReadFinite("colony", "funding", 0.0, kMaxFunding);
    storedProduction_ = stream.ReadFinite("colony", "stored production");
    stream.ReadLong(buildList_);
    if (buildList_ < 0 || buildList_ >= kBuildListCount) {
        throw FormatException::OutOfBounds("colony", "build list", buildList_, 0, kBuildListCount - 1);
    }
    const ItemBuildMan* builder = owner_->GetItemBuildMan();
    // The saved number is a place in the packed lists, which is a real slot once the build manager
    // has been read; the owner must therefore load that first.
    if (builder && !builder->GetBuildList(buildList_)) {
        throw FormatException::Refused("colony build list " + std::to_string(buildList_) + ", which its owner has not");
    }
    stream.ReadLong(planetId_);
    const int32_t installationCount = stream.ReadCount(kMaxInstallationRecords, 1, "colony", "installation count");
    for (int32_t i = 0; i < installationCount; ++i) {
        auto installation = std::make_unique<Installation>(*owner_, stream);
        for (const auto& present : installations_) {
            // One record per category is what CountInstallations and the cached shipyard and
            // training base rely on, and unique ids are what BuildInstallations needs to find each
            // one again.
            if (present->GetId() == installation->GetId() || present->GetCategory() == installation->GetCategory()) {
                throw FormatException::Refused("installation " + std::to_string(installation->GetId()) + " of category " +
                                               std::to_string(installation->GetCategory()) +
                                               ", whose id or category another installation of the colony has");
            }
        }
        installations_.push_back(std::move(installation));
    }
    // Only now is the list complete, so links and cached pointers can be set in one pass.
    RelinkInstallations();
    ReadEndMarker(stream);
    return stream;
}

Stream& Pcontrol::Write(Stream& stream) const {
    stream.WriteLong(maxPopulation_);
    stream.WriteDouble(growth_);
    for (const auto* values : {&outputs_, &yieldPerPopulation_, &flatYield_}) {
        for (double value : *values) stream.WriteDouble(value);
    }
    const auto built = std::count_if(improvements_.begin(), improvements_.end(), [](const auto& r) { return r != nullptr; });
    stream.WriteLong(static_cast<int32_t>(built));
    for (int32_t slot = 0; slot < kImprovementSlotCount; ++slot) {
        if (!improvements_[slot]) continue;
        // The slot number goes ahead of its record so that Read can check the order and compare it
        // with the technology the record names.
        stream.WriteLong(slot);
        improvements_[slot]->Write(stream);
    }
    stream.WriteDouble(funding_);
    stream.WriteDouble(storedProduction_);
    // The build manager writes its lists without gaps; the colony names its list's place there.
    const ItemBuildMan* builder = owner_ ? owner_->GetItemBuildMan() : nullptr;
    // Without a build manager there is no packed order to look up, so the slot number is written
    // as it is.
    stream.WriteLong(builder ? builder->GetSavedIndex(buildList_) : buildList_);
    stream.WriteLong(GetPlanetId());
    stream.WriteLong(static_cast<int32_t>(installations_.size()));
    // Written in list order and appended in that order by Read, so the order in which
    // installations receive points survives saving and loading.
    for (const auto& installation : installations_) installation->Write(stream);
    WriteEndMarker(stream);
    return stream;
}

void Pcontrol::ResolveIds(Universe& universe) {
    Planet* planet = universe.FindPlanet(planetId_);
    // A planet already linked to this very colony is accepted; one held by another colony is
    // refused before any link is changed.
    if (!planet || (planet->GetColony() && planet->GetColony() != this) ||
        planet->GetAtmosphere() == Planet::kGiantAtmosphere) {
        throw FormatException::Refused("colony planet " + std::to_string(planetId_) +
                                       ", which is no planet, a gas giant or another colony's");
    }
    planet_ = planet;
    // The planet points back to the colony before the buildings resolve their own ids. The maximum
    // population is not recomputed here and stays as the record gave it.
    planet->SetColony(this);
    // Every building of the colony stands on the colony's own planet.
    for (auto& record : improvements_) {
        if (!record) continue;
        record->ResolveIds(universe);
        // The building finds its planet from its own saved id, so a mismatch can only show after
        // its ResolveIds has run.
        if (record->GetPlanet() != planet) {
            throw FormatException::Refused("improvement of technology " + std::to_string(record->GetTechNumber()) +
                                           " of colony " + std::to_string(planetId_) + " stands on another planet");
        }
    }
    for (auto& installation : installations_) {
        installation->ResolveIds(universe);
        if (installation->GetPlanet() != planet) {
            throw FormatException::Refused("installation " + std::to_string(installation->GetId()) + " of colony " +
                                           std::to_string(planetId_) + " stands on another planet");
        }
    }
}
