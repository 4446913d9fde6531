// Players: construction, set-up, designs, fleets, money, elimination and the record.
#include "empire/player.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "empire/EspionageMan.h"
#include "empire/EspionageMission.h"
#include "empire/Installation.h"
#include "empire/ItemBuildMan.h"
#include "empire/Pcontrol.h"
#include "empire/Personel.h"
#include "empire/ResearchMan.h"
#include "rules/T_Improvement.h"
#include "rules/T_Armor.h"
#include "rules/Tech.h"
#include "rules/T_Installation.h"
#include "empire/TradePkg.h"
#include "empire/PlayerSetup.h"
#include "foundation/CommaNumber.h"
#include "foundation/FormatException.h"
#include "foundation/Report.h"
#include "foundation/ShipRes.h"
#include "foundation/Stream.h"
#include "foundation/Strutil.h"
#include "universe/GameContext.h"
#include "empire/EmpireContext.h"
#include "universe/Fleet.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Ship.h"
#include "universe/ShipResource.h"
#include "universe/Universe.h"
#include "foundation/StringListId.h"

// Runs a player's empire: it owns the colonies, fleets, officers, pending proposals and designs,
// and the three managers for building, research and espionage. The vectors own their objects,
// newest first, and each change is followed by a relink of the raw next pointers other code walks.
// Changes then reach the screens through the On hooks, which broadcast for the local player alone.
// Losing a colony or fleet can lead to the elimination check, and Eliminate strips everything.
// Read rebuilds the player in the order Write stores it and refuses states play could not produce.
const StringListId player::kJoiningWords{108, player::kJoiningWordCount, "joining words: fleet names, list rows, panes"};

namespace {

bool IsDesignSlot(int32_t slot) { return slot >= 0 && slot < player::kDesignSlotCount; }

// Toward zero, and held within what a sample can store.
int32_t Truncate(double value) {
    // The tests are written as negations so that a NaN, which fails every comparison, ends here as
    // INT32_MIN and does not reach the cast, where it would be undefined.
    if (!(value > -2147483648.0)) return INT32_MIN;
    if (!(value < 2147483647.0)) return INT32_MAX;
    return static_cast<int32_t>(value);
}

// A sum of samples, held within what a sample can store.
int32_t Saturate(int64_t value) {
    // The clamp works on 64 bits, so the cast after it cannot change the value.
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

// The order matters. While the research manager is being made, research_ and builder_ are still
// null, so hooks it calls back into must cope with that. The armour is looked up once research
// exists, and the designs come last because adding one fits that armour.
player::player() {
    espionage_ = std::make_unique<EspionageMan>(*this);
    // Research grants the technologies of research cost 0, among them the armour every design
    // carries.
    research_ = std::make_unique<ResearchMan>(*this);
    builder_ = std::make_unique<ItemBuildMan>(*this);
    UpdateArmorTech();
    // Premade design i lands in slot i, since the slots fill from the lowest.
    const int32_t premade = CountShipDesigns();
    for (int32_t i = 0; i < premade; ++i) {
        // The resource keeps its own ship; the player gets a copy to change freely.
        auto* resource = dynamic_cast<ShipResource*>(GetShipDesign(kPremadeDesignBase + i));
        ORV_ASSERT(resource && resource->GetShip());
        if (!resource || !resource->GetShip()) continue;
        int32_t slot = AddDesign(std::make_unique<Ship>(*resource->GetShip()));
        // A premade design skipped above would move the later ones down a slot, and this reports
        // it.
        ORV_ASSERT(slot == i);
    }
    // The four advisors, so the list reads 3, 2, 1, 0.
    for (int32_t area = 0; area < Personel::kAreaCount; ++area) {
        AddPersonel(std::make_unique<Personel>(area, nullptr, *this));
    }
}

// Leaves the three managers null and the lists empty. Read must follow before Write or anything
// else that needs a manager without testing for it.
player::player(ForReading) {}

// Eliminate goes first because it still uses the managers to drop missions and projects. The
// officers go last, after the managers, and are taken from the front one by one so that the links
// stay right throughout.
player::~player() {
    Eliminate();
    for (auto& design : designs_) design.reset();
    builder_.reset();
    espionage_.reset();
    research_.reset();
    while (!officers_.empty()) RemovePersonel(officers_.front().get());
}

// Race and funds are in place before the first projects start, since research costs depend on the
// race. The funds are written directly, with the whole start sum in the first account.
void player::Setup(const PlayerSetup& setup) {
    SetName(setup.GetName());
    SetFlag(setup.GetFlag());
    SetShipStyle(setup.GetShipStyle());
    race_ = setup.GetRace();
    funds_ = {kStartingTreasury, 0.0, 0.0};
    if (research_) research_->StartFirstProjects();
}

// Second step of a load: the objects were read with ids, which can be turned into pointers only
// when the universe is there. Fleet orders have a step of their own in ResolveOrders.
void player::ResolveIds(Universe& universe) {
    for (const auto& officer : officers_) officer->ResolveIds(universe);
    for (const auto& colony : colonies_) colony->ResolveIds(universe);
    for (const auto& fleet : fleets_) fleet->ResolveIds(universe);
}

void player::ResolveOrders(Universe& universe) {
    for (const auto& fleet : fleets_) fleet->ResolveOrders(universe);
}

bool player::IsLocal() const {
    // GameExists is asked first, so the local player is not looked up when there is no game.
    return GameExists() && GetLocalPlayer() == this;
}

// Universe owner -------------------------------------------------------------------------------

int32_t player::GetHabitability(const Planet& planet) const {
    return race_.GetHabitability(planet.GetAtmosphere(), planet.GetTemperature());
}

Fleet* player::GetFirstFleet() const { return fleets_.empty() ? nullptr : fleets_.front().get(); }

// Colonies -------------------------------------------------------------------------------------

void player::RelinkColonies() {
    // Sets every link again from the vector order, the last one to null. Call it after any insert
    // or erase, or a walk by next pointers would miss a colony or step onto a destroyed one.
    for (size_t i = 0; i < colonies_.size(); ++i) {
        colonies_[i]->SetNext(i + 1 < colonies_.size() ? colonies_[i + 1].get() : nullptr);
    }
}

Pcontrol* player::GetFirstColony() const { return colonies_.empty() ? nullptr : colonies_.front().get(); }

std::vector<int32_t> player::GetColonyPlanetIds() const {
    std::vector<int32_t> ids;
    ids.reserve(colonies_.size());
    for (const auto& colony : colonies_) ids.push_back(colony->GetPlanetId());
    return ids;
}

// Colonies without a planet pointer are left out, so this list can be shorter than the one of
// GetColonyPlanetIds.
std::vector<Planet*> player::GetColonyPlanets() const {
    std::vector<Planet*> planets;
    for (const auto& colony : colonies_) {
        if (colony->GetPlanet()) planets.push_back(colony->GetPlanet());
    }
    return planets;
}

Pcontrol* player::FindColonyByPlanetId(int32_t planetId) const {
    // Compares the stored id and not the planet pointer, so it also works on colonies whose ids
    // are not resolved yet.
    for (const auto& colony : colonies_) {
        if (colony->GetPlanetId() == planetId) return colony.get();
    }
    return nullptr;
}

// Puts a new colony at the head of the list, then sees to what depends on it: improvements, a
// governor, fuel and the screens. A planet already settled or of the giant kind is reported and
// left alone, so a caller that needs the colony must look it up afterwards, as SetUpHomeColony
// does.
void player::AddColony(Planet& planet, bool notify) {
    ORV_ASSERT(planet.GetColony() == nullptr);
    ORV_ASSERT(planet.GetAtmosphere() != Planet::kGiantAtmosphere);
    if (planet.GetColony() || planet.GetAtmosphere() == Planet::kGiantAtmosphere) return;
    colonies_.insert(colonies_.begin(), std::make_unique<Pcontrol>(*this, planet));
    RelinkColonies();
    // The front is the colony just inserted.
    colonies_.front()->StartKnownImprovements();
    Universe* universe = ::GetUniverse();
    Sector* sector = universe ? universe->FindSectorOf(&planet) : nullptr;
    // At most one governor a sector: a second colony in the same sector finds the first one's
    // governor and adds none.
    if (sector && !FindPersonel(Personel::kGovernor, sector)) {
        AddPersonel(std::make_unique<Personel>(Personel::kGovernor, sector, *this));
    }
    // The new colony can bring supply to its sector, so fleets standing there are topped up at
    // once.
    RefuelFleets();
    OnColonyFounded(notify ? 1 : 0);
}

// Takes the colony out of the list before destroying it, so that nothing called on the way finds
// it there. A null colony is ignored quietly, one of another player is reported. The pointer
// passed in is dead after the call.
void player::RemoveColony(Pcontrol* colony, bool checkElimination) {
    auto found = std::find_if(colonies_.begin(), colonies_.end(), [colony](const auto& c) { return c.get() == colony; });
    ORV_ASSERT(!colony || found != colonies_.end());
    if (!colony || found == colonies_.end()) return;
    // Ownership moves out first; erasing the entry directly would destroy the colony while it is
    // still needed below.
    std::unique_ptr<Pcontrol> gone = std::move(*found);
    colonies_.erase(found);
    RelinkColonies();
    gone->SetNext(nullptr);
    // Must run while the colony still exists, since its improvements' share of the upkeep is taken
    // off here.
    gone->WithdrawImprovementUpkeep();
    // Fetched now because the colony is gone by the time the planet is told.
    Planet* planet = gone->GetPlanet();
    gone.reset();
    if (planet) planet->SetColony(nullptr);
    OnColonyLost();
    // Comes last, when the list no longer holds the colony. Eliminate passes false, as it empties
    // the list itself and must not set off the check again.
    if (checkElimination) RunEliminationCheck();
}

void player::RunEliminationCheck() {
    CheckPlayerElimination(*this, false);
}

int32_t player::ComputeMaxPopulation(const Planet& planet, const Pcontrol* colony) const {
    const int32_t habitability = GetHabitability(planet);
    // With size 3, quality 1, habitability 2 and one moon this is 3 * (1 + 4 + 2) + 3 * 1 = 24. A
    // colony adds its flat population yield, cut to a whole number.
    int32_t maximum = planet.GetSizeKind() * (planet.GetQuality() + 2 * habitability + 2) +
                      (habitability + 1) * planet.GetMoonCount();
    if (colony) maximum += static_cast<int32_t>(colony->GetFlatYield(Pcontrol::kPopulation));
    return maximum;
}

// Sends the colonies that use this list back to list 0, so that none keeps the number of a list
// that is going away.
void player::ResetBuildListUsers(int32_t list) {
    for (const auto& colony : colonies_) {
        if (colony->GetBuildList() == list) colony->SetBuildList(0);
    }
}

// Sets the number the colony already has: the call is made for what SetBuildList does with it, not
// to change the number.
void player::ReapplyBuildList(int32_t list) {
    for (const auto& colony : colonies_) {
        if (colony->GetBuildList() == list) colony->SetBuildList(list);
    }
}

Installation* player::FindInstallationById(int32_t id) const {
    for (const auto& colony : colonies_) {
        if (Installation* installation = colony->FindInstallationById(id)) return installation;
    }
    return nullptr;
}

double player::GetShipsInProductionCost() const {
    double cost = 0.0;
    // Counts the full cost of the ship in each colony's yard, whatever part of it is already
    // built.
    for (const auto& colony : colonies_) {
        if (const Ship* ship = colony->GetShipUnderConstruction()) cost += ship->GetCost();
    }
    return cost;
}

double player::GetImprovementsInProductionCost() const {
    double cost = 0.0;
    for (const auto& colony : colonies_) {
        // A colony building no improvement yields no technology here and adds nothing.
        const Tech* tech = ResearchMan::FindTech(colony->GetCurrentImprovement());
        if (tech) cost += GetTechCost(*tech);
    }
    return cost;
}

// Designs --------------------------------------------------------------------------------------

int32_t player::AddDesign(std::unique_ptr<Ship> design) {
    ORV_ASSERT(design != nullptr);
    if (!design) return kNoDesignSlot;
    // Takes the lowest free slot, so a slot freed by RemoveDesign is filled again before higher
    // ones.
    auto empty = std::find(designs_.begin(), designs_.end(), nullptr);
    // Every slot in use: the design is refused and goes with this call.
    ORV_ASSERT(empty != designs_.end());
    if (empty == designs_.end()) return kNoDesignSlot;
    return AddDesignAt(static_cast<int32_t>(empty - designs_.begin()), std::move(design));
}

// Takes ownership in every case: a refused design is destroyed when the call returns. The slot
// must be valid and empty, as this never replaces a design.
int32_t player::AddDesignAt(int32_t slot, std::unique_ptr<Ship> design) {
    ORV_ASSERT(design != nullptr && IsDesignSlot(slot) && designs_[slot] == nullptr);
    if (!design || !IsDesignSlot(slot) || designs_[slot] != nullptr) return kNoDesignSlot;
    design->SetOwner(this);
    design->SetDesignIndex(slot);
    // The armour is fitted after the owner is set and before the design is stored, so the hook
    // below already shows it armoured. A player without a known armour has -1 and skips this.
    if (armorTech_ >= 0) design->AddSystem(armorTech_, -1);
    // Drawn from the object ids, so a new design in a reused slot can be told from the one that
    // was there before.
    design->SetDesignSerial(TakeObjectId());
    designs_[slot] = std::move(design);
    OnDesignAdded(slot);
    return slot;
}

// A number that is no slot is reported; an empty slot is a normal case and gives null.
Ship* player::GetDesign(int32_t slot) const {
    ORV_ASSERT(IsDesignSlot(slot));
    if (!IsDesignSlot(slot)) return nullptr;
    return designs_[slot].get();
}

// Leaves a gap: the other designs keep their slots. An empty slot is passed over without a report
// or a broadcast.
void player::RemoveDesign(int32_t slot, bool notify) {
    ORV_ASSERT(IsDesignSlot(slot));
    if (!IsDesignSlot(slot) || !designs_[slot]) return;
    designs_[slot].reset();
    if (notify) OnDesignRemoved();
}

int32_t player::CountDesigns() const {
    return static_cast<int32_t>(std::count_if(designs_.begin(), designs_.end(), [](const auto& d) { return d != nullptr; }));
}

// Best means the highest technology number, because the loop climbs and the last match stays.
// Armours 12 and 30 known gives 30. The answer is -1 when none is known or research does not exist
// yet.
int32_t player::FindBestKnownArmor() const {
    int32_t best = -1;
    if (!research_) return best;
    const int32_t count = ResearchMan::CountTechnologies();
    for (int32_t tech = 1; tech <= count; ++tech) {
        const Tech* found = ResearchMan::FindTech(tech);
        if (found && found->GetClassType() == T_Armor::kClassId && research_->IsTechKnown(tech)) best = tech;
    }
    return best;
}

// Only notes the number; the designs in the slots change when RefitArmor runs.
void player::UpdateArmorTech() { armorTech_ = FindBestKnownArmor(); }

void player::RefitArmor() {
    if (armorTech_ < 0) return;
    // Touches the designs alone; ships already built keep what they have.
    for (auto& design : designs_) {
        if (design) design->AddSystem(armorTech_, -1);
    }
}

// An unknown hull kind is reported and reads as version 0.
int32_t player::GetDesignVersion(int32_t hullKind) const {
    ORV_ASSERT(hullKind >= 0 && hullKind < kHullKindCount);
    if (hullKind < 0 || hullKind >= kHullKindCount) return 0;
    return designVersions_[hullKind];
}

void player::IncrementDesignVersion(int32_t hullKind) {
    ORV_ASSERT(hullKind >= 0 && hullKind < kHullKindCount);
    if (hullKind < 0 || hullKind >= kHullKindCount) return;
    // Held where a record can store it; the names of later designs repeat the number.
    if (designVersions_[hullKind] < Stream::kMaxCounter) ++designVersions_[hullKind];
}

// Fleets ---------------------------------------------------------------------------------------

Fleet* player::CreateFleet(UniverseObject& location, bool notify) {
    // More could not be saved: the record takes at most Fleet::kMaxShips fleets of a player.
    if (fleets_.size() >= static_cast<size_t>(Fleet::kMaxShips)) return nullptr;
    // The sector is needed for the name, so a location outside every sector is reported and no
    // fleet is made.
    Universe* universe = ::GetUniverse();
    Sector* sector = universe ? universe->FindSectorOf(&location) : nullptr;
    ORV_ASSERT(sector != nullptr);
    if (!sector) return nullptr;
    StringC name;
    MakeFleetName(name, *sector);
    auto fleet = std::make_unique<Fleet>(&location, name, this);
    // Taken before the move below empties the pointer. The player owns the fleet, and the caller's
    // pointer lasts until DeleteFleet.
    Fleet* created = fleet.get();
    AddFleet(std::move(fleet), notify);
    return created;
}

// Builds the star's name, the joining word and the raised counter into one name. The counter
// serves the whole player and not one sector, so numbers are not reused when fleets go, until the
// counter reaches its limit.
void player::MakeFleetName(StringC& out, const Sector& sector) {
    // Held where a record can store it; later fleets repeat the number.
    if (fleetNameCounter_ < Stream::kMaxCounter) ++fleetNameCounter_;
    out = sector.GetStar().GetName();
    StringC word;
    GetString(word, kJoiningWords, kFleetNameEntry);
    out.AppendString(word);
    out.AppendNumber(CommaNumber(fleetNameCounter_));
}

void player::RelinkFleets() {
    // The link belongs to the owner's list; it follows the vector order and must be renewed after
    // every insert or erase.
    for (size_t i = 0; i < fleets_.size(); ++i) {
        fleets_[i]->SetNextOfOwner(i + 1 < fleets_.size() ? fleets_[i + 1].get() : nullptr);
    }
}

// Takes ownership and puts the fleet at the head. The limit on fleets is tested in CreateFleet and
// not here.
void player::AddFleet(std::unique_ptr<Fleet> fleet, bool notify) {
    if (!fleet) return;
    fleets_.insert(fleets_.begin(), std::move(fleet));
    RelinkFleets();
    if (notify) OnFleetAdded();
}

// Removes and destroys a fleet; null or a fleet of someone else is ignored without a report. The
// fleet has left the list before it dissolves, so calls made from there no longer find it among
// the player's fleets.
void player::DeleteFleet(Fleet* fleet, bool checkElimination) {
    auto found = std::find_if(fleets_.begin(), fleets_.end(), [fleet](const auto& f) { return f.get() == fleet; });
    if (!fleet || found == fleets_.end()) return;
    std::unique_ptr<Fleet> gone = std::move(*found);
    fleets_.erase(found);
    RelinkFleets();
    gone->SetNextOfOwner(nullptr);
    gone->Dissolve();
    // The fleet still exists here, since the hook takes a reference to it; pursuers are released
    // next, before the object they chase is destroyed.
    OnFleetRemoved(*gone);
    gone->ReleasePursuers();
    gone.reset();
    if (checkElimination) RunEliminationCheck();
}

void player::RefuelFleets() {
    Universe* universe = ::GetUniverse();
    if (!universe) return;
    for (const auto& fleet : fleets_) {
        // A fleet that lies in no sector is passed over and keeps the range it has.
        Sector* sector = universe->FindSectorOf(fleet.get());
        if (sector && sector->HasSupply(*this)) fleet->RefillRange();
    }
}

// Home -----------------------------------------------------------------------------------------

void player::SetUpHomeColony(Planet* planet) {
    // A player without a home planet gets neither colony nor starting fleets.
    if (!planet) return;
    RedesignForTech(-1);
    AddColony(*planet, false);
    // AddColony returns nothing and may refuse the planet, so the colony is looked up.
    Pcontrol* home = FindColonyByPlanetId(planet->GetId());
    ORV_ASSERT(home != nullptr);
    if (!home) return;
    // Starts the home at its full population. This can remove the colony, so the pointer must be
    // fetched again before further use.
    home->SetOutput(Pcontrol::kPopulation, home->GetMaxPopulation());
    // A planet with no room for anyone loses its colony at once.
    home = FindColonyByPlanetId(planet->GetId());
    if (!home) return;
    // -1 means no shipyard technology is known; the home then goes without one and the lack is
    // reported.
    const int32_t shipyard = research_ ? research_->FindBestTechOfCategory(Tech::kCategoryShipyard) : -1;
    ORV_ASSERT(shipyard != -1);
    if (shipyard != -1) home->BuildInstallation(shipyard);
    ORV_ASSERT(home->FindShipyard() != nullptr);
    // The starting fleets: a ship of design 2, then one of design 0, each in a fleet of its own.
    for (int32_t slot : {2, 0}) {
        Ship* design = GetDesign(slot);
        ORV_ASSERT(design != nullptr);
        if (!design) continue;
        Fleet* fleet = CreateFleet(*planet, false);
        if (!fleet) continue;
        // The fleet gets a copy, so the design stays in its slot for later ships.
        auto ship = std::make_unique<Ship>(*design);
        // Read before the move, after which ship is null.
        const int32_t shipId = ship->GetId();
        fleet->AddShip(std::move(ship), false);
        OnShipLaunched(shipId, planet->GetId());
    }
    // Everything the colony started is finished: the shipyard and the known improvements.
    home->SpendProduction(true);
}

// Does nothing here, so the designs stay as the constructor made them, apart from armour.
void player::RedesignForTech(int32_t /*tech*/) {}

// Research -------------------------------------------------------------------------------------

void player::StartImprovementInColonies(int32_t tech) {
    const Tech* found = ResearchMan::FindTech(tech);
    ORV_ASSERT(found && found->GetClassType() == T_Improvement::kClassId);
    // Research calls this while it is being made too (its technologies of cost 0).
    ORV_ASSERT(!research_ || research_->IsTechKnown(tech));
    // builder_ is null while research is being made. Skipping is harmless then, as the player has
    // no colonies yet.
    if (!found || found->GetClassType() != T_Improvement::kClassId || !builder_) return;
    for (const auto& colony : colonies_) {
        ORV_ASSERT(!colony->HasImprovement(tech));
        // Guards against a second build of the same improvement and against colonies whose planet
        // is not resolved.
        if (colony->GetPlanet() && !colony->HasImprovement(tech)) {
            builder_->StartBuild(*colony->GetPlanet(), tech, ItemBuildMan::kBuildImprovement);
        }
    }
}

// Works one way: the partner receives what this player knows. A full exchange needs the same call
// made on the partner.
void player::ShareTechsWith(int32_t other) {
    player* partner = GetPlayer(other);
    if (!research_ || !partner || partner == this || !partner->research_) return;
    for (int32_t tech = 0; tech < ResearchMan::kTechTableSize; ++tech) {
        // Asked afresh for every number, so a technology the partner gained earlier in this loop
        // is not acquired twice.
        if (research_->IsTechKnown(tech) && !partner->research_->IsTechKnown(tech)) {
            partner->research_->AcquireTech(tech);
        }
    }
}

// Officers -------------------------------------------------------------------------------------

Personel* player::GetFirstPersonel() const { return officers_.empty() ? nullptr : officers_.front().get(); }

void player::RelinkPersonel() {
    // Same rule as for colonies and fleets: the links copy the vector order.
    for (size_t i = 0; i < officers_.size(); ++i) {
        officers_[i]->SetNext(i + 1 < officers_.size() ? officers_[i + 1].get() : nullptr);
    }
}

void player::AddPersonel(std::unique_ptr<Personel> officer) {
    ORV_ASSERT(officer != nullptr);
    if (!officer) return;
    // New officers go to the front, which is why the constructor's advisors end up in falling
    // order.
    officers_.insert(officers_.begin(), std::move(officer));
    RelinkPersonel();
}

// The officer is destroyed on return, after the links have been renewed. Null or an unknown
// officer is ignored.
void player::RemovePersonel(Personel* officer) {
    auto found = std::find_if(officers_.begin(), officers_.end(), [officer](const auto& o) { return o.get() == officer; });
    if (!officer || found == officers_.end()) return;
    std::unique_ptr<Personel> gone = std::move(*found);
    officers_.erase(found);
    RelinkPersonel();
}

Personel* player::FindPersonel(int32_t type, const Sector* sector) const {
    // A governor is sought by sector, an advisor with a null sector; any other pairing is
    // reported, though the search still runs.
    ORV_ASSERT((type == Personel::kGovernor) == (sector != nullptr));
    for (const auto& officer : officers_) {
        if (officer->GetType() == type && officer->GetSector() == sector) return officer.get();
    }
    return nullptr;
}

// Ignores the sector, so for governors it gives the first in the list, the latest added.
Personel* player::FindPersonelByType(int32_t type) const {
    for (const auto& officer : officers_) {
        if (officer->GetType() == type) return officer.get();
    }
    return nullptr;
}

Personel* player::FindPersonelById(int32_t id) const {
    for (const auto& officer : officers_) {
        if (officer->GetId() == id) return officer.get();
    }
    return nullptr;
}

// Adds up skills in one area: the advisors count in every sector, a governor only in its own. With
// advisors of 2 and 1 and the sector's governor at 3 the bonus is 6; in a sector without a
// governor it is 3.
double player::GetSkillBonus(const Sector* sector, int32_t area) const {
    ORV_ASSERT(sector != nullptr);
    ORV_ASSERT(area >= 0 && area < Personel::kAreaCount);
    if (area < 0 || area >= Personel::kAreaCount) return 0.0;
    double bonus = 0.0;
    for (const auto& officer : officers_) {
        if (officer->IsAdvisor() || officer->GetSector() == sector) bonus += officer->GetSkill(area);
    }
    return bonus;
}

// Eliminate calls this on the other players, so that no officer still names the eliminated one.
void player::ClearTurnedBy(const player* other) {
    if (!IsGameRunning()) return;
    for (const auto& officer : officers_) {
        if (officer->GetTurnedBy() == other) officer->SetTurnedBy(nullptr);
    }
}

// Money ----------------------------------------------------------------------------------------

double player::GetFunds(int32_t account) const {
    ORV_ASSERT(account >= 0 && account < kFundCount);
    // A wrong account reads as no money. A negative balance is reported but returned as it stands.
    if (account < 0 || account >= kFundCount) return 0.0;
    ORV_ASSERT(funds_[account] >= 0.0);
    return funds_[account];
}

// Values outside 0 to kMaxMoney are held at the nearer end. The same range is demanded by Read, so
// what is set here can be loaded again.
void player::SetFunds(int32_t account, double value) {
    ORV_ASSERT(account >= 0 && account < kFundCount);
    ORV_ASSERT(value >= 0.0);
    if (account < 0 || account >= kFundCount) return;
    funds_[account] = std::clamp(value, 0.0, kMaxMoney);
}

// Keeps the running total in step with the colonies. Every change of a colony's funding has to
// pass through here, or Read would refuse the saved total as differing from their sum.
void player::AdjustTotalFunding(double delta) {
    totalFunding_ += delta;
    ORV_ASSERT(totalFunding_ >= -1e-6);
    // Rounding of the colonies' changes must not leave a total below zero, which no load takes.
    totalFunding_ = std::max(totalFunding_, 0.0);
    OnSettingsChanged();
}

// Cuts the colonies' funding down to a new total, each in proportion to its share. With 30 and 10
// funded and a new total of 20, the cut is 20: the first loses 30 / 40 * 20 = 15, the second 5.
void player::ReduceFunding(double newTotal) {
    const double cut = totalFunding_ - newTotal;
    ORV_ASSERT(cut > 0.0);
    double sum = 0.0;
    // The sum is complete before the first cut. Were it taken along the way, later colonies would
    // be measured against a total that had already shrunk.
    for (const auto& colony : colonies_) {
        if (colony->GetFunding() > 0.0) sum += colony->GetFunding();
    }
    // Nothing is funded, so there is nothing to cut and no sum to divide by.
    if (!(sum > 0.0)) return;
    for (const auto& colony : colonies_) {
        const double funding = colony->GetFunding();
        if (funding > 0.0) colony->AddFunding(-(funding / sum * cut));
    }
}

void player::SetFleetFundingPercent(double percent) {
    ORV_ASSERT(percent >= 0.0 && percent <= 100.0);
    // The clamp keeps the value in the range Read accepts.
    fleetFundingPercent_ = std::clamp(percent, 0.0, 100.0);
}

double player::GetNetIncome() const {
    // Rates are percentages, and rate 0 goes with upkeep base 1, rate 1 with base 2 and so on.
    // Income 100, rate 0 of 50 on a base of 200, other rates 0, total funding 10 and upkeep 300
    // give 1000 - 100 - 200 - 300 = 400.
    const double categoryUpkeep =
        (GetRate(0) * GetUpkeepBase(1) + GetRate(1) * GetUpkeepBase(2) + GetRate(2) * GetUpkeepBase(3)) / 100.0;
    return GetIncome() * 10.0 - categoryUpkeep - totalFunding_ * 20.0 - upkeep_;
}

// Sums ships in fleets, priced for the player's race, and installations on colonies. Designs and
// ships still in a yard are left out. Read and ChangePrices both measure the upkeep by this sum,
// so a change here shifts both.
double player::GetPossessionsCost() const {
    double cost = 0.0;
    for (const auto& fleet : fleets_) {
        for (const Ship* ship = fleet->GetFirstShip(); ship; ship = ship->GetNext()) cost += ship->GetCost(race_);
    }
    for (const auto& colony : colonies_) {
        for (const Installation* site = colony->GetFirstInstallation(); site; site = site->GetNext()) cost += site->GetCost();
    }
    return cost;
}

// Runs a change that affects prices and carries the difference into the upkeep. The old cost must
// be taken before the call, since it cannot be worked out afterwards.
void player::ChangePrices(const std::function<void()>& change) {
    const double before = GetPossessionsCost();
    change();
    // Every ship the player holds is priced as a load prices it, so a game goes on alike whether
    // it was saved or not: the designs and the ships at the shipyards too, which the upkeep does
    // not count but whose prices its decisions weigh.
    for (const auto& fleet : fleets_) {
        for (Ship* ship = fleet->GetFirstShip(); ship; ship = ship->GetNext()) ship->RecalcTotals();
    }
    for (const auto& design : designs_) {
        if (design) design->RecalcTotals();
    }
    for (const auto& colony : colonies_) {
        for (Installation* site = colony->GetFirstInstallation(); site; site = site->GetNext()) {
            if (Ship* ship = site->GetShipUnderConstruction()) ship->RecalcTotals();
        }
    }
    // The upkeep moves by the difference and is not set to the new sum: with upkeep 500 and
    // possessions going from 300 to 330 it becomes 530.
    SetUpkeep(upkeep_ + GetPossessionsCost() - before);
}

void player::SetAdvisorArea(int32_t area) {
    ORV_ASSERT(area >= 0 && area <= 3);
    // Held to the four areas, as Read throws on any other number.
    advisorArea_ = std::clamp(area, 0, 3);
}

// Diplomacy and elimination --------------------------------------------------------------------

void player::OnTreatyInForce(int32_t other, int32_t type) {
    // Gives a treaty its immediate effect for this player. War, peace and trade agreements need
    // nothing here.
    switch (type) {
    case TreatyRecord::kSupply:
        RefuelFleets();
        break;
    case TreatyRecord::kSharedCharts:
        ShareExploredSectorsWith(other);
        break;
    case TreatyRecord::kTechExchange:
        ShareTechsWith(other);
        break;
    // An alliance may be the last one the game was waiting for.
    case TreatyRecord::kAlliance:
        RunEliminationCheck();
        break;
    default:
        break;
    }
}

// Works one way, like ShareTechsWith: the partner explores what this player has explored, and what
// the partner knows does not come back.
void player::ShareExploredSectorsWith(int32_t other) {
    Universe* universe = ::GetUniverse();
    player* partner = GetPlayer(other);
    if (!universe || !partner) return;
    for (int32_t i = 0; i < universe->GetSectorCount(); ++i) {
        Sector* sector = universe->GetSector(i);
        if (sector && sector->IsExploredBy(GetIndex())) sector->Explore(*partner);
    }
}

void player::CancelDealingsWith(int32_t other) {
    // Without a running game this does nothing, so a teardown does not touch the treaties or
    // missions here.
    if (!IsGameRunning()) return;
    bool proposalsDropped = false;
    for (size_t i = 0; i < proposals_.size();) {
        // After an erase the next proposal has moved into position i, so i advances only when
        // nothing was removed.
        if (proposals_[i]->GetProposer() == other) {
            proposals_.erase(proposals_.begin() + static_cast<std::ptrdiff_t>(i));
            proposalsDropped = true;
        } else {
            ++i;
        }
    }
    // The erased packages leave stale links behind, so the links are renewed before anything walks
    // the list.
    if (proposalsDropped) RelinkProposals();
    // A mission being executed right now (its success eliminated the other player) finishes
    // before it goes.
    if (espionage_) espionage_->RemoveMissionsAgainst(other);
    // Clears open offers in both directions. Treaties in force stay as they are.
    for (int32_t type = 0; type < TreatyRecord::kTypeCount; ++type) {
        int32_t state = Empire::GetTreatyState(other, type);
        if (state == TreatyRecord::kProposedByUs || state == TreatyRecord::kProposedByThem) {
            Empire::SetTreaty(other, type, TreatyRecord::kNone);
        }
    }
}

// Strips the player of everything and settles its relations. The destructor runs it too, so it
// must bear being called again and finding managers that are null. Colonies and fleets are removed
// without the elimination check, which would otherwise be set off for a player already on its way
// out.
void player::Eliminate() {
    SetEliminated(1);
    // While the game is torn down the other players may be gone already: touch none of them.
    if (IsGameRunning() && GameExists()) {
        const int32_t me = GetIndex();
        // A first pass settles the treaties with all players; only then does the second have them
        // drop their dealings.
        for (int32_t i = 0; i < CountPlayers(); ++i) {
            player* other = GetPlayer(i);
            if (!other || other == this) continue;
            // No contact here means no treaty of any type in force; such a pair gets peace on both
            // sides.
            if (Empire::TreatyLevelWith(i) == TreatyRecord::kNoContact) {
                // The qualified name calls Empire's own function directly, even if a derived class
                // overrides it.
                other->Empire::SetTreaty(me, TreatyRecord::kPeace, TreatyRecord::kInForce);
                Empire::SetTreaty(i, TreatyRecord::kPeace, TreatyRecord::kInForce);
            }
        }
        for (int32_t i = 0; i < CountPlayers(); ++i) {
            player* other = GetPlayer(i);
            if (other && other != this) {
                // Each other player clears its own side: proposals from this one, missions against
                // it and open offers.
                other->CancelDealingsWith(me);
                other->ClearTurnedBy(this);
            }
        }
    }
    while (!colonies_.empty()) RemoveColony(colonies_.front().get(), false);
    while (!fleets_.empty()) DeleteFleet(fleets_.front().get(), false);
    // Destroys the packages waiting for this player; no relink is needed for an empty list.
    proposals_.clear();
    // Goes through every possible index and not the players present, as it changes this player's
    // own treaty records. It therefore also works during teardown, when the others may be gone.
    for (int32_t other = 0; other < kMaxPlayers; ++other) {
        if (other == GetIndex()) continue;
        for (int32_t type = 0; type < TreatyRecord::kTypeCount; ++type) {
            int32_t state = Empire::GetTreatyState(other, type);
            if (state == TreatyRecord::kProposedByUs || state == TreatyRecord::kProposedByThem) {
                Empire::SetTreaty(other, type, TreatyRecord::kNone);
            }
        }
    }
    // Both managers can be null here if the player was made for reading and the read failed early.
    if (espionage_) espionage_->RemoveAllMissions();
    if (research_) research_->ClearAllProjects();
    funds_ = {0.0, 0.0, 0.0};
}

// Record ---------------------------------------------------------------------------------------

Stream& player::Write(Stream& stream) const {
    // The base part comes first. From here on the order is the format: a field moved here must be
    // moved in Read as well. The three managers are used without a test, so a player made for
    // reading has to be read before it is written.
    Empire::Write(stream);
    stream.WriteUChar(disbandEmptyFleets_);
    race_.Write(stream);
    for (int32_t version : designVersions_) stream.WriteLong(version);
    // Handed from the advisor's report to the appointment dialog on the machine that clicked.
    stream.WriteView(ViewField::kAdvisorArea, [this](Stream& out) { out.WriteLong(advisorArea_); });
    stream.WriteLong(armorTech_);
    for (double fund : funds_) stream.WriteDouble(fund);
    builder_->Write(stream);
    research_->Write(stream);
    espionage_->Write(stream);
    stream.WriteLong(fleetNameCounter_);
    stream.WriteDouble(upkeep_);
    stream.WriteDouble(fleetFundingPercent_);
    stream.WriteDouble(totalFunding_);
    stats_.Write(stream);
    stream.WriteLong(CountProposals());
    // Lists are written from the head, and Read appends to the end, so the order survives a save.
    for (const auto& package : proposals_) package->Write(stream);
    stream.WriteLong(static_cast<int32_t>(officers_.size()));
    for (const auto& officer : officers_) officer->Write(stream);
    stream.WriteLong(static_cast<int32_t>(colonies_.size()));
    for (const auto& colony : colonies_) colony->Write(stream);
    stream.WriteLong(static_cast<int32_t>(fleets_.size()));
    for (const auto& fleet : fleets_) fleet->Write(stream);
    stream.WriteLong(CountDesigns());
    // Empty slots are skipped and the slot number goes before each design, so gaps left by removed
    // designs are kept.
    for (int32_t slot = 0; slot < kDesignSlotCount; ++slot) {
        if (!designs_[slot]) continue;
        stream.WriteLong(slot);
        designs_[slot]->Write(stream);
    }
    WriteEndMarker(stream);
    return stream;
}

// Expects a player made for reading, with empty lists, since the loops append to what is there. A
// throw can leave the player half filled; the destructor copes with that, as Eliminate tests the
// managers.
Stream& player::Read(Stream& stream) {
    // Reads armorTech_ when it is called and not when it is defined, so the message names the
    // number just loaded.
    const auto refuseArmor = [this](const std::string& why) {
        return FormatException::Refused("player armour technology " + std::to_string(armorTech_) + why);
    };
    Empire::Read(stream);
    stream.ReadUChar(disbandEmptyFleets_);
    race_.Read(stream);
    for (int32_t& version : designVersions_) version = stream.ReadCounter("player", "design version");
    int32_t area = 0;
    stream.ReadLong(area);
    // The number is checked in a local variable before the member takes it.
    if (area < 0 || area > 3) throw FormatException::OutOfBounds("player", "advisor area", area, 0, 3);
    advisorArea_ = area;
    // None, or an armour technology: every design of the player is fitted with it.
    stream.ReadLong(armorTech_);
    if (armorTech_ != -1) {
        // This part of the check needs only the technology data. Whether the player knows the
        // armour can be tested further down, once research has been read.
        const Tech* armor = ResearchMan::FindTech(armorTech_);
        if (!armor) throw refuseArmor(", which the data does not hold");
        if (armor->GetClassType() != T_Armor::kClassId) throw refuseArmor(", which is no armour");
    }
    for (double& fund : funds_) fund = stream.ReadFinite("player", "funds", 0.0, kMaxMoney);
    // Each manager reads its own part of the stream in its constructor, so these lines must keep
    // the order in which Write stores them.
    builder_ = std::make_unique<ItemBuildMan>(*this, stream);
    research_ = std::make_unique<ResearchMan>(*this, stream);
    // Play fits the designs with an armour the player knows, none only while it knows none, and
    // no technology is ever forgotten.
    if (armorTech_ == -1 && FindBestKnownArmor() != -1) {
        throw refuseArmor(" while the player knows armour " + std::to_string(FindBestKnownArmor()));
    }
    // An armour the player does not know would go onto every new design, because AddDesignAt fits
    // armorTech_ without asking.
    if (armorTech_ != -1 && !research_->IsTechKnown(armorTech_)) throw refuseArmor(", which the player does not know");
    espionage_ = std::make_unique<EspionageMan>(*this, stream);
    fleetNameCounter_ = stream.ReadCounter("player", "fleet name counter");
    upkeep_ = stream.ReadFinite("player", "upkeep", -kMaxMoney, kMaxMoney);
    fleetFundingPercent_ = stream.ReadFinite("player", "fleet funding percent", 0.0, 100.0);
    totalFunding_ = stream.ReadFinite("player", "total funding", 0.0, kMaxMoney);
    stats_.Read(stream);
    // Pending packages are addressed to this player, each from another player.
    const int32_t proposalCount = stream.ReadCount(kMaxProposals, kMinProposalBytes, "player", "trade proposal count");
    for (int32_t i = 0; i < proposalCount; ++i) {
        auto package = std::make_unique<TradePkg>();
        package->Read(stream);
        const int32_t proposer = package->GetProposer();
        // The same rule as in QueueProposal: only packages meant for this player may wait in its
        // list.
        if (package->GetPartner() != GetIndex()) {
            throw FormatException::OutOfBounds("trade proposal", "partner", package->GetPartner(), GetIndex(), GetIndex());
        }
        // The proposer must be a possible player index and not this player.
        if (proposer < 0 || proposer >= kMaxPlayers || proposer == GetIndex()) {
            throw FormatException::Refused("trade proposal proposer " + std::to_string(proposer) + " to player " +
                                           std::to_string(GetIndex()));
        }
        // Appended and not inserted at the front, since the stream already runs from the head; the
        // links are set once after the loop.
        proposals_.push_back(std::move(package));
    }
    RelinkProposals();
    // Advisors of four areas and at most one governor a sector.
    const int32_t officerCount =
        stream.ReadCount(Personel::kAreaCount + Universe::kMaxSectors, 1, "player", "officer count");
    for (int32_t i = 0; i < officerCount; ++i) officers_.push_back(std::make_unique<Personel>(stream, *this));
    RelinkPersonel();
    // One colony a planet at most.
    const int32_t colonyCount = stream.ReadCount(Universe::kMaxSectors * Sector::kMaxPlanets, 1, "player", "colony count");
    for (int32_t i = 0; i < colonyCount; ++i) {
        auto colony = std::make_unique<Pcontrol>(*this, stream);
        // FindColonyByPlanetId gives the first match, so a second colony on one planet could not
        // be reached by it.
        for (const auto& present : colonies_) {
            if (present->GetPlanetId() == colony->GetPlanetId()) {
                throw FormatException::Refused("colony planet " + std::to_string(colony->GetPlanetId()) +
                                               ", which another colony of the player has");
            }
        }
        colonies_.push_back(std::move(colony));
    }
    RelinkColonies();
    // The total is what the colonies' funding adds up to: play takes each colony's funding off
    // it again. Rounding of play's own changes is all the difference allowed.
    double funding = 0.0;
    for (const auto& colony : colonies_) funding += colony->GetFunding();
    // The allowance grows with the amounts: a total of 500 may differ by 0.0005, and totals below
    // 1 by 0.000001.
    if (std::fabs(funding - totalFunding_) > 1e-6 * std::max({1.0, funding, totalFunding_})) {
        throw FormatException::OutOfBounds("player", "total funding", totalFunding_, funding, funding);
    }
    const int32_t fleetCount = stream.ReadCount(Fleet::kMaxShips, 1, "player", "fleet count");
    for (int32_t i = 0; i < fleetCount; ++i) {
        fleets_.push_back(std::make_unique<Fleet>(this, stream));
    }
    RelinkFleets();
    const int32_t designCount = stream.ReadCount(kDesignSlotCount, 1, "player", "design count");
    for (int32_t i = 0; i < designCount; ++i) {
        int32_t slot = 0;
        stream.ReadLong(slot);
        // The second test refuses two designs for the same slot, where the later would silently
        // replace the earlier.
        if (!IsDesignSlot(slot) || designs_[slot]) {
            throw FormatException::Refused("player design slot " + std::to_string(slot) + ", which is no slot or taken");
        }
        designs_[slot] = std::make_unique<Ship>(this, stream);
        // The index comes from the slot number in the stream, so the design and its place cannot
        // disagree.
        designs_[slot]->SetDesignIndex(slot);
    }
    ReadEndMarker(stream);
    // The upkeep is what the ships and installations read cost today. A record that says
    // otherwise (priced by other data, or by a release whose sum drifted) takes today's sum;
    // the rounding of play's own sums is all the difference it keeps.
    const double today = GetPossessionsCost();
    if (std::fabs(today - upkeep_) > 1e-6 * std::max({1.0, today, std::fabs(upkeep_)})) SetUpkeep(today);
    return stream;
}

// Trade proposals ------------------------------------------------------------------------------

void player::RelinkProposals() {
    // The links copy the vector order; call this after an erase.
    for (size_t i = 0; i < proposals_.size(); ++i) {
        proposals_[i]->SetNext(i + 1 < proposals_.size() ? proposals_[i + 1].get() : nullptr);
    }
}

// Takes ownership and puts the package at the head. A package for another player is reported, one
// too many is dropped without a report; in both cases it is destroyed on return.
void player::QueueProposal(std::unique_ptr<TradePkg> package) {
    if (!package) return;
    ORV_ASSERT(package->GetPartner() == GetIndex());
    if (package->GetPartner() != GetIndex()) return;
    // A longer list could not be saved: the record takes at most kMaxProposals.
    if (CountProposals() >= kMaxProposals) return;
    // Only the new head's link is new.
    package->SetNext(proposals_.empty() ? nullptr : proposals_.front().get());
    proposals_.insert(proposals_.begin(), std::move(package));
}

// Finds the package by address, so it must be the very object in the list; for an equal copy use
// FindProposal first. The pointer is dead afterwards.
void player::RemoveProposal(TradePkg* package) {
    auto found = std::find_if(proposals_.begin(), proposals_.end(), [package](const auto& p) { return p.get() == package; });
    if (!package || found == proposals_.end()) return;
    proposals_.erase(found);
    RelinkProposals();
}

TradePkg* player::GetFirstProposal() const { return proposals_.empty() ? nullptr : proposals_.front().get(); }

// Counts by the proposer's index alone, whatever the packages contain.
int32_t player::CountProposalsFrom(int32_t proposer) const {
    return static_cast<int32_t>(std::count_if(proposals_.begin(), proposals_.end(),
                                              [proposer](const auto& p) { return p->GetProposer() == proposer; }));
}

// Compares contents, so a copy will find its original. Among equal packages the newest is
// returned, as the list starts with it.
TradePkg* player::FindProposal(const TradePkg& package) const {
    for (const auto& pending : proposals_) {
        if (pending->Equals(package)) return pending.get();
    }
    return nullptr;
}

// Statistics -----------------------------------------------------------------------------------

int32_t player::CountShips() const {
    // Ships still in a yard belong to no fleet and do not count.
    int32_t ships = 0;
    for (const auto& fleet : fleets_) ships += fleet->CountShips();
    return ships;
}

int32_t player::SumPopulation() const {
    int64_t population = 0;
    // Each colony is cut to a whole number before adding: 12.9 and 3.9 give 15, not 16.
    for (const auto& colony : colonies_) population += Truncate(colony->GetOutput(Pcontrol::kPopulation));
    return Saturate(population);
}

int32_t player::SumProduction() const {
    // Added up in 64 bits, so many large colonies cannot overflow before the result is held to
    // range.
    int64_t production = 0;
    for (const auto& colony : colonies_) production += Truncate(colony->GetOutput(Pcontrol::kProduction));
    return Saturate(production);
}

int32_t player::SumShipyardValues() const {
    int64_t value = 0;
    for (const auto& colony : colonies_) {
        const Installation* shipyard = colony->FindShipyard();
        // A missing shipyard, or a technology of another class, gives null and adds nothing.
        const auto* tech = shipyard ? dynamic_cast<const T_Installation*>(shipyard->GetTech()) : nullptr;
        if (tech) value += tech->GetValue();
    }
    return Saturate(value);
}

int32_t player::ComputeScore(int32_t treasury, int32_t colonies, int32_t ships, int32_t population, int32_t research,
                             int32_t production, int32_t shipyards, int32_t espionage, int32_t techs) {
    // The first term makes the additions 64 bits wide. Each division drops its own remainder:
    // colonies 4, production 120, treasury 5500, population 250, research 35, ships 19, techs 30,
    // espionage 0 and shipyards 9 give 4 + 12 + 5 + 25 + 3 + 1 + 3 + 0 + 0 = 53.
    return Saturate(int64_t{colonies} + production / 10 + treasury / 1000 + population / 10 + research / 10 +
                    ships / 10 + techs / 10 + espionage / 10 + shipyards / 10);
}

// Takes one sample for all ten series at once, so the same sample index means the same moment in
// each of them.
void player::SampleStats() {
    const int32_t treasury = Truncate(GetFunds(kTreasury));
    const int32_t colonies = CountColonies();
    const int32_t ships = CountShips();
    const int32_t population = SumPopulation();
    // Multiplied before cutting, which keeps one decimal of the fund: 3.57 is recorded as 35.
    const int32_t research = Truncate(GetFunds(kResearchFunds) * 10.0);
    const int32_t production = SumProduction();
    const int32_t shipyards = SumShipyardValues();
    const int32_t espionage = Truncate(GetFunds(kEspionageFunds) * 10.0);
    const int32_t techs = research_ ? research_->GetKnownCount() : 0;
    // The position in this array is the series number in StatsHistory and in the record.
    // Reordering it would mix old and new samples of different kinds.
    const int32_t values[StatsHistory::kSeriesCount] = {
        treasury, colonies, ships, population, research, production, shipyards, espionage, techs,
        ComputeScore(treasury, colonies, ships, population, research, production, shipyards, espionage, techs)};
    for (int32_t series = 0; series < StatsHistory::kSeriesCount; ++series) stats_.Append(series, values[series]);
}

// Event hooks ----------------------------------------------------------------------------------

void player::Notify(Event event, void* data) {
    // The one gate for most hooks: the same changes happen to every player, but only the local
    // one's reach the screens.
    if (IsLocal()) Broadcast(event, data);
}

void player::OnSelectionChanged() { Notify(kSelectionChanged); }
void player::OnCurrentSectorChanged() { Notify(kCurrentSectorChanged); }
void player::OnBuildOrder() { Notify(kBuildOrder); }
void player::OnSettingsChanged() { Notify(kSettingsChanged); }
void player::OnSectorExplored(Sector& sector) { Notify(kSectorExplored, &sector); }
void player::OnFleetAdded() { Notify(kFleetAdded); }
// The screens look the fleets up again: the one going is not passed on.
void player::OnFleetRemoved(Fleet& /*fleet*/) { Notify(kFleetRemoved); }
void player::OnFleetEnteredSector(Fleet& fleet) { Notify(kFleetEnteredSector, &fleet); }
void player::OnFleetLeftSector(Fleet& /*fleet*/) {}
void player::OnShipAdded() { Notify(kShipAdded); }
void player::OnShipRemoved() { Notify(kShipRemoved); }
void player::OnFleetIdle(Fleet& /*fleet*/) {}
void player::OnDesignChanged() { Notify(kDesignChanged); }
// Passes the address of a parameter, which dies when the hook returns; a receiver that needs the
// slot later must copy it. The other hooks that pass a number work alike.
void player::OnDesignAdded(int32_t slot) { Notify(kDesignAdded, &slot); }
void player::OnDesignRemoved() { Notify(kDesignRemoved); }
void player::OnFundsShort() { Notify(kFundsShort); }
void player::OnEconomyUpdated() { Notify(kEconomyUpdated); }
void player::OnColonyLost() { Notify(kColonyLost); }
void player::OnColonyFounded(int32_t /*flag*/) { Notify(kColonyFounded); }
void player::OnInstallationLost(int32_t /*tech*/, int32_t planetId) { Notify(kInstallationLost, &planetId); }

void player::OnInstallationFinished(int32_t tech, int32_t planetId) {
    // Tested here and not left to Notify, because the news must be held back for other players
    // too.
    if (!IsLocal()) return;
    PostInstallationNews(tech, planetId);
    Broadcast(kInstallationFinished, &planetId);
}

void player::OnImprovementDestroyed(int32_t /*tech*/, int32_t planetId) { Notify(kImprovementDestroyed, &planetId); }

void player::OnImprovementFinished(int32_t tech, int32_t planetId) {
    // As for installations, one test covers both the news and the broadcast.
    if (!IsLocal()) return;
    PostImprovementNews(tech, planetId);
    Broadcast(kImprovementFinished, &planetId);
}

// The first argument is dropped; receivers get the second.
void player::BroadcastEvent1040(int32_t /*ignored*/, int32_t value) { Notify(kEvent1040, &value); }

void player::OnShipLaunched(int32_t shipId, int32_t planetId) {
    // SetUpHomeColony calls this for the starting ships as well, so they pass the same test, news
    // and sound as later ones.
    if (!IsLocal()) return;
    PostShipLaunchNews(shipId, planetId, GetIndex());
    Broadcast(kShipLaunched, &planetId);
    PlayNewsSound(kShipLaunchedSound);
}

void player::OnFirstContact() {
    if (IsLocal()) PlayNewsMovie(kFirstContactMovie);
}

void player::OnStatsSampled() { Notify(kStatsSampled); }

void player::PostForeignText(const StringC& text) {
    // The three espionage messages below all come through here, so none of another player's is
    // shown.
    if (IsLocal()) PostForeignNews(text);
}

void player::PostEspionageNotice(const StringC& text) { PostForeignText(text); }
void player::PostEspionageSuccess(const StringC& text) { PostForeignText(text); }
void player::PostEspionageFailure(const StringC& text) { PostForeignText(text); }
void player::OnMissionAdded() { Notify(kMissionAdded); }
void player::OnMissionRemoved() { Notify(kMissionRemoved); }
void player::OnPersonelChanged() { Notify(kPersonelChanged); }
void player::OnProposalsChanged() { Notify(kProposalsChanged); }
void player::OnProjectStarted(int32_t slot) { Notify(kProjectStarted, &slot); }
void player::OnResearchProgress(int32_t slot) { Notify(kResearchProgress, &slot); }
void player::BroadcastEvent1107(int32_t value) { Notify(kEvent1107, &value); }

void player::OnTechAcquired(int32_t slot, int32_t tech) {
    // Every player, on every machine: installations take up the technology, the best armour is
    // found again, and the designs follow it.
    if (builder_) builder_->UpgradeAllInstallations(tech);
    // Must precede the refit, which uses the number found here.
    UpdateArmorTech();
    if (IsHuman()) {
        RefitArmor();
    } else if (IsComputer()) {
        RedesignForTech(tech);
    }
    // Everything above applies to every player; from here on it is display. Slot -1 marks a
    // technology to be taken up without broadcast, news or sound.
    if (!IsLocal() || slot == -1) return;
    // Receivers get a pointer to two numbers, slot first, valid only during the broadcast.
    int32_t pair[2] = {slot, tech};
    Broadcast(kTechAcquired, pair);
    PostTechNews(tech);
    PlayNewsSound(kTechAcquiredSound);
}

void player::OnBonusTech(int32_t slot, int32_t tech) {
    if (builder_) builder_->UpgradeAllInstallations(tech);
    if (!IsLocal()) return;
    // The same event and the same pair as for an acquired technology, so receivers cannot tell
    // them apart; the news posted differs.
    int32_t pair[2] = {slot, tech};
    Broadcast(kTechAcquired, pair);
    PostDiscoveryNews(tech);
}

void player::OnAllocationChanged() { Notify(kAllocationChanged); }

int32_t player::GetTechCost(const Tech& tech) const {
    const ResearchMan* research = GetResearchMan();
    // Improvements are charged their base cost whatever discount research has earned; so is
    // everything while there is no research manager.
    if (!research || tech.GetClassType() == T_Improvement::kClassId) return tech.GetCost(0);
    return tech.GetCost(research->GetCostDiscount(tech.GetKind()));
}

int32_t player::GetTechSize(const Tech& tech) const {
    const ResearchMan* research = GetResearchMan();
    if (!research || tech.GetClassType() == T_Improvement::kClassId) return tech.GetSize(0);
    // The reduction is looked up by the technology's kind, so refinements in one kind leave the
    // sizes of the others alone.
    return tech.GetSize(research->GetSizeReduction(tech.GetKind()));
}
