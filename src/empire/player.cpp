// Players: construction, set-up, designs, fleets, money, elimination and the record.
#include "empire/player.h"

#include <algorithm>

#include "empire/Personel.h"
#include "empire/ResearchMan.h"
#include "empire/T_Armor.h"
#include "game/PlayerSetup.h"
#include "foundation/CommaNumber.h"
#include "foundation/FormatException.h"
#include "foundation/Report.h"
#include "foundation/ShipRes.h"
#include "foundation/Stream.h"
#include "foundation/Strutil.h"
#include "game/AppState.h"
#include "game/DiscoveryMessage.h"
#include "game/ForeignMessage.h"
#include "game/ImprovementMessage.h"
#include "game/InstallationMessage.h"
#include "game/PlayerFeedback.h"
#include "game/ShipMessage.h"
#include "game/TechMessage.h"
#include "game/Game.h"
#include "universe/Fleet.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Ship.h"
#include "universe/ShipResource.h"
#include "universe/Universe.h"

namespace {

bool IsDesignSlot(int32_t slot) { return slot >= 0 && slot < player::kDesignSlotCount; }

}  // namespace

player::player() {
    // Research grants the technologies of research cost 0, among them the armour every design
    // carries.
    research_ = std::make_unique<ResearchMan>(*this);
    UpdateArmorTech();
    // Premade design i lands in slot i, since the slots fill from the lowest.
    const int32_t premade = CountShipDesigns();
    for (int32_t i = 0; i < premade; ++i) {
        auto* resource = dynamic_cast<ShipResource*>(GetShipDesign(kPremadeDesignBase + i));
        ORV_ASSERT(resource && resource->GetShip());
        if (!resource || !resource->GetShip()) continue;
        int32_t slot = AddDesign(std::make_unique<Ship>(*resource->GetShip()));
        ORV_ASSERT(slot == i);
    }
    // The four advisors, so the list reads 3, 2, 1, 0. The build and espionage managers join
    // here with their own kinds.
    for (int32_t area = 0; area < Personel::kAreaCount; ++area) {
        AddPersonel(std::make_unique<Personel>(area, nullptr, *this));
    }
}

player::player(ForReading) {}

player::~player() {
    Eliminate();
    for (auto& design : designs_) design.reset();
    research_.reset();
    while (!officers_.empty()) RemovePersonel(officers_.front().get());
}

void player::Setup(const PlayerSetup& setup) {
    SetName(setup.GetName());
    SetFlag(setup.GetFlag());
    SetShipStyle(setup.GetShipStyle());
    race_ = setup.GetRace();
    funds_ = {kStartingTreasury, 0.0, 0.0};
    if (research_) research_->StartFirstProjects();
}

void player::ResolveIds(Universe& universe) {
    for (const auto& officer : officers_) officer->ResolveIds(universe);
    for (const auto& fleet : fleets_) fleet->ResolveIds(universe);
}

void player::ResolveOrders(Universe& universe) {
    for (const auto& fleet : fleets_) fleet->ResolveOrders(universe);
}

bool player::IsLocal() const {
    const Game* game = GetGame();
    return game != nullptr && GetLocalPlayer() == this;
}

// Universe owner -------------------------------------------------------------------------------

int32_t player::GetHabitability(const Planet& planet) const {
    return race_.GetHabitability(planet.GetAtmosphere(), planet.GetTemperature());
}

Fleet* player::GetFirstFleet() const { return fleets_.empty() ? nullptr : fleets_.front().get(); }

void player::AddColony(Planet& /*planet*/, bool /*notify*/) {
    // Colony records join the player with their own kind; until then no colony is founded.
    ORV_ASSERT(false);
}

// Designs --------------------------------------------------------------------------------------

int32_t player::AddDesign(std::unique_ptr<Ship> design) {
    ORV_ASSERT(design != nullptr);
    if (!design) return kNoDesignSlot;
    auto empty = std::find(designs_.begin(), designs_.end(), nullptr);
    // Every slot in use: the design is refused and goes with this call.
    ORV_ASSERT(empty != designs_.end());
    if (empty == designs_.end()) return kNoDesignSlot;
    const int32_t slot = static_cast<int32_t>(empty - designs_.begin());
    design->SetOwner(this);
    design->SetDesignIndex(slot);
    if (armorTech_ >= 0) design->AddSystem(armorTech_, -1);
    IncrementObjectCounter();
    design->SetDesignSerial(GetObjectCounter());
    *empty = std::move(design);
    OnDesignAdded(slot);
    return slot;
}

Ship* player::GetDesign(int32_t slot) const {
    ORV_ASSERT(IsDesignSlot(slot));
    if (!IsDesignSlot(slot)) return nullptr;
    return designs_[slot].get();
}

void player::RemoveDesign(int32_t slot, bool notify) {
    ORV_ASSERT(IsDesignSlot(slot));
    if (!IsDesignSlot(slot) || !designs_[slot]) return;
    designs_[slot].reset();
    if (notify) OnDesignRemoved();
}

int32_t player::CountDesigns() const {
    return static_cast<int32_t>(std::count_if(designs_.begin(), designs_.end(), [](const auto& d) { return d != nullptr; }));
}

void player::UpdateArmorTech() {
    armorTech_ = -1;
    if (!research_) return;
    const int32_t count = ResearchMan::CountTechnologies();
    for (int32_t tech = 1; tech <= count; ++tech) {
        const Tech* found = ResearchMan::FindTech(tech);
        if (found && found->GetClassType() == T_Armor::kClassId && research_->IsTechKnown(tech)) armorTech_ = tech;
    }
}

void player::RefitArmor() {
    if (armorTech_ < 0) return;
    for (auto& design : designs_) {
        if (design) design->AddSystem(armorTech_, -1);
    }
}

int32_t player::GetDesignVersion(int32_t hullKind) const {
    ORV_ASSERT(hullKind >= 0 && hullKind < kHullKindCount);
    if (hullKind < 0 || hullKind >= kHullKindCount) return 0;
    return designVersions_[hullKind];
}

void player::IncrementDesignVersion(int32_t hullKind) {
    ORV_ASSERT(hullKind >= 0 && hullKind < kHullKindCount);
    if (hullKind < 0 || hullKind >= kHullKindCount) return;
    ++designVersions_[hullKind];
}

// Fleets ---------------------------------------------------------------------------------------

Fleet* player::CreateFleet(UniverseObject& location, bool notify) {
    Universe* universe = ::GetUniverse();
    Sector* sector = universe ? universe->FindSectorOf(&location) : nullptr;
    ORV_ASSERT(sector != nullptr);
    if (!sector) return nullptr;
    StringC name;
    MakeFleetName(name, *sector);
    auto fleet = std::make_unique<Fleet>(&location, name, this);
    Fleet* created = fleet.get();
    AddFleet(std::move(fleet), notify);
    return created;
}

void player::MakeFleetName(StringC& out, const Sector& sector) {
    ++fleetNameCounter_;
    out = sector.GetStar().GetName();
    StringC word;
    GetString(word, kFleetNameList, kFleetNameEntry);
    out.AppendString(word);
    out.AppendNumber(CommaNumber(fleetNameCounter_));
}

void player::RelinkFleets() {
    for (size_t i = 0; i < fleets_.size(); ++i) {
        fleets_[i]->SetNextOfOwner(i + 1 < fleets_.size() ? fleets_[i + 1].get() : nullptr);
    }
}

void player::AddFleet(std::unique_ptr<Fleet> fleet, bool notify) {
    if (!fleet) return;
    fleets_.insert(fleets_.begin(), std::move(fleet));
    RelinkFleets();
    if (notify) OnFleetAdded();
}

void player::DeleteFleet(Fleet* fleet, bool checkElimination) {
    auto found = std::find_if(fleets_.begin(), fleets_.end(), [fleet](const auto& f) { return f.get() == fleet; });
    if (!fleet || found == fleets_.end()) return;
    std::unique_ptr<Fleet> gone = std::move(*found);
    fleets_.erase(found);
    RelinkFleets();
    gone->SetNextOfOwner(nullptr);
    gone->Dissolve();
    OnFleetRemoved(*gone);
    gone->ReleasePursuers();
    gone.reset();
    // The game's elimination check joins here with the rules of victory.
    (void)checkElimination;
}

void player::RefuelFleets() {
    Universe* universe = ::GetUniverse();
    if (!universe) return;
    for (const auto& fleet : fleets_) {
        Sector* sector = universe->FindSectorOf(fleet.get());
        if (sector && sector->HasSupply(*this)) fleet->RefillRange();
    }
}

// Home -----------------------------------------------------------------------------------------

void player::SetUpHomeColony(Planet* planet) {
    if (!planet) return;
    RedesignForTech(-1);
    // The colony with its population, shipyard and finished improvements joins here with the
    // colony records.
    // The starting fleets: a ship of design 2, then one of design 0, each in a fleet of its own.
    for (int32_t slot : {2, 0}) {
        Ship* design = GetDesign(slot);
        ORV_ASSERT(design != nullptr);
        if (!design) continue;
        Fleet* fleet = CreateFleet(*planet, false);
        if (!fleet) continue;
        auto ship = std::make_unique<Ship>(*design);
        const int32_t shipId = ship->GetId();
        fleet->AddShip(std::move(ship), false);
        OnShipLaunched(shipId, planet->GetId());
    }
}

void player::RedesignForTech(int32_t /*tech*/) {}

// Research -------------------------------------------------------------------------------------

void player::StartImprovementInColonies(int32_t /*tech*/) {
    // Each colony's build manager starts the improvement; colonies join the player with their
    // own kind.
}

void player::ShareTechsWith(int32_t other) {
    player* partner = GetPlayer(other);
    if (!research_ || !partner || partner == this || !partner->research_) return;
    for (int32_t tech = 0; tech < ResearchMan::kTechTableSize; ++tech) {
        if (research_->IsTechKnown(tech) && !partner->research_->IsTechKnown(tech)) {
            partner->research_->AcquireTech(tech);
        }
    }
}

// Officers -------------------------------------------------------------------------------------

Personel* player::GetFirstPersonel() const { return officers_.empty() ? nullptr : officers_.front().get(); }

void player::RelinkPersonel() {
    for (size_t i = 0; i < officers_.size(); ++i) {
        officers_[i]->SetNext(i + 1 < officers_.size() ? officers_[i + 1].get() : nullptr);
    }
}

void player::AddPersonel(std::unique_ptr<Personel> officer) {
    ORV_ASSERT(officer != nullptr);
    if (!officer) return;
    officers_.insert(officers_.begin(), std::move(officer));
    RelinkPersonel();
}

void player::RemovePersonel(Personel* officer) {
    auto found = std::find_if(officers_.begin(), officers_.end(), [officer](const auto& o) { return o.get() == officer; });
    if (!officer || found == officers_.end()) return;
    std::unique_ptr<Personel> gone = std::move(*found);
    officers_.erase(found);
    RelinkPersonel();
}

Personel* player::FindPersonel(int32_t type, const Sector* sector) const {
    ORV_ASSERT((type == Personel::kGovernor) == (sector != nullptr));
    for (const auto& officer : officers_) {
        if (officer->GetType() == type && officer->GetSector() == sector) return officer.get();
    }
    return nullptr;
}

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

void player::ClearTurnedBy(const player* other) {
    if (!IsGameRunning()) return;
    for (const auto& officer : officers_) {
        if (officer->GetTurnedBy() == other) officer->SetTurnedBy(nullptr);
    }
}

// Money ----------------------------------------------------------------------------------------

double player::GetFunds(int32_t account) const {
    ORV_ASSERT(account >= 0 && account < kFundCount);
    if (account < 0 || account >= kFundCount) return 0.0;
    ORV_ASSERT(funds_[account] >= 0.0);
    return funds_[account];
}

void player::SetFunds(int32_t account, double value) {
    ORV_ASSERT(account >= 0 && account < kFundCount);
    ORV_ASSERT(value >= 0.0);
    if (account < 0 || account >= kFundCount) return;
    funds_[account] = value;
}

void player::AdjustTotalFunding(double delta) {
    totalFunding_ += delta;
    ORV_ASSERT(totalFunding_ >= 0.0);
    OnSettingsChanged();
}

void player::SetFleetFundingPercent(double percent) {
    ORV_ASSERT(percent >= 0.0 && percent <= 100.0);
    fleetFundingPercent_ = std::clamp(percent, 0.0, 100.0);
}

double player::GetNetIncome() const {
    const double categoryUpkeep =
        (GetRate(0) * GetUpkeepBase(1) + GetRate(1) * GetUpkeepBase(2) + GetRate(2) * GetUpkeepBase(3)) / 100.0;
    return GetIncome() * 10.0 - categoryUpkeep - totalFunding_ * 20.0 - upkeep_;
}

void player::SetAdvisorArea(int32_t area) {
    ORV_ASSERT(area >= 0 && area <= 3);
    advisorArea_ = std::clamp(area, 0, 3);
}

// Diplomacy and elimination --------------------------------------------------------------------

void player::OnTreatyInForce(int32_t other, int32_t type) {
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
    // The victory check of an alliance waits for the game's rules of elimination.
    default:
        break;
    }
}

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
    if (!IsGameRunning()) return;
    // Proposals from the other player and missions aimed at it go here too, with their kinds.
    for (int32_t type = 0; type < TreatyRecord::kTypeCount; ++type) {
        int32_t state = Empire::GetTreatyState(other, type);
        if (state == TreatyRecord::kProposedByUs || state == TreatyRecord::kProposedByThem) {
            Empire::SetTreaty(other, type, TreatyRecord::kNone);
        }
    }
}

void player::Eliminate() {
    SetEliminated(1);
    // While the game is torn down the other players may be gone already: touch none of them.
    Game* game = GetGame();
    if (IsGameRunning() && game) {
        const int32_t me = GetIndex();
        for (int32_t i = 0; i < game->GetPlayerCount(); ++i) {
            player* other = game->GetPlayer(i);
            if (!other || other == this) continue;
            if (Empire::TreatyLevelWith(i) == TreatyRecord::kNoContact) {
                other->Empire::SetTreaty(me, TreatyRecord::kPeace, TreatyRecord::kInForce);
                Empire::SetTreaty(i, TreatyRecord::kPeace, TreatyRecord::kInForce);
            }
        }
        for (int32_t i = 0; i < game->GetPlayerCount(); ++i) {
            player* other = game->GetPlayer(i);
            if (other && other != this) {
                other->CancelDealingsWith(me);
                other->ClearTurnedBy(this);
            }
        }
    }
    while (!fleets_.empty()) DeleteFleet(fleets_.front().get(), false);
    for (int32_t other = 0; other < kMaxPlayers; ++other) {
        if (other == GetIndex()) continue;
        for (int32_t type = 0; type < TreatyRecord::kTypeCount; ++type) {
            int32_t state = Empire::GetTreatyState(other, type);
            if (state == TreatyRecord::kProposedByUs || state == TreatyRecord::kProposedByThem) {
                Empire::SetTreaty(other, type, TreatyRecord::kNone);
            }
        }
    }
    if (research_) research_->ClearAllProjects();
    funds_ = {0.0, 0.0, 0.0};
}

// Record ---------------------------------------------------------------------------------------

Stream& player::Write(Stream& stream) const {
    Empire::Write(stream);
    stream.WriteUChar(disbandEmptyFleets_);
    race_.Write(stream);
    for (int32_t version : designVersions_) stream.WriteLong(version);
    stream.WriteLong(advisorArea_);
    stream.WriteLong(armorTech_);
    for (double fund : funds_) stream.WriteDouble(fund);
    // The build manager's record goes before research's, the espionage manager's after it.
    research_->Write(stream);
    stream.WriteLong(fleetNameCounter_);
    stream.WriteDouble(upkeep_);
    stream.WriteDouble(fleetFundingPercent_);
    stream.WriteDouble(totalFunding_);
    stats_.Write(stream);
    // Proposals and colonies: counts, then their records once they exist.
    stream.WriteLong(0);
    stream.WriteLong(static_cast<int32_t>(officers_.size()));
    for (const auto& officer : officers_) officer->Write(stream);
    stream.WriteLong(0);
    stream.WriteLong(static_cast<int32_t>(fleets_.size()));
    for (const auto& fleet : fleets_) fleet->Write(stream);
    stream.WriteLong(CountDesigns());
    for (int32_t slot = 0; slot < kDesignSlotCount; ++slot) {
        if (!designs_[slot]) continue;
        stream.WriteLong(slot);
        designs_[slot]->Write(stream);
    }
    WriteEndMarker(stream);
    return stream;
}

Stream& player::Read(Stream& stream) {
    Empire::Read(stream);
    stream.ReadUChar(disbandEmptyFleets_);
    race_.Read(stream);
    for (int32_t& version : designVersions_) stream.ReadLong(version);
    int32_t area = 0;
    stream.ReadLong(area);
    if (area < 0 || area > 3) throw FormatException();
    advisorArea_ = area;
    stream.ReadLong(armorTech_);
    for (double& fund : funds_) {
        stream.ReadDouble(fund);
        if (!(fund >= 0.0)) throw FormatException();
    }
    research_ = std::make_unique<ResearchMan>(*this, stream);
    stream.ReadLong(fleetNameCounter_);
    stream.ReadDouble(upkeep_);
    stream.ReadDouble(fleetFundingPercent_);
    stream.ReadDouble(totalFunding_);
    stats_.Read(stream);
    // No proposal or colony record can be read before their kinds exist.
    int32_t proposals = 0;
    stream.ReadLong(proposals);
    if (proposals != 0) throw FormatException();
    // Advisors of four areas and at most one governor a sector.
    const int32_t officerCount = stream.ReadCount(Personel::kAreaCount + Universe::kMaxSectors);
    for (int32_t i = 0; i < officerCount; ++i) officers_.push_back(std::make_unique<Personel>(stream, *this));
    RelinkPersonel();
    int32_t colonies = 0;
    stream.ReadLong(colonies);
    if (colonies != 0) throw FormatException();
    const int32_t fleetCount = stream.ReadCount(Fleet::kMaxShips);
    for (int32_t i = 0; i < fleetCount; ++i) {
        fleets_.push_back(std::make_unique<Fleet>(this, stream));
    }
    RelinkFleets();
    const int32_t designCount = stream.ReadCount(kDesignSlotCount);
    for (int32_t i = 0; i < designCount; ++i) {
        int32_t slot = 0;
        stream.ReadLong(slot);
        if (!IsDesignSlot(slot) || designs_[slot]) throw FormatException();
        designs_[slot] = std::make_unique<Ship>(this, stream);
        designs_[slot]->SetDesignIndex(slot);
    }
    ReadEndMarker(stream);
    return stream;
}

// Event hooks ----------------------------------------------------------------------------------

void player::Notify(int32_t event, void* data) {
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
void player::OnDesignAdded(int32_t slot) { Notify(kDesignAdded, &slot); }
void player::OnDesignRemoved() { Notify(kDesignRemoved); }
void player::OnFundsShort() { Notify(kFundsShort); }
void player::OnEconomyUpdated() { Notify(kEconomyUpdated); }
void player::OnColonyLost() { Notify(kColonyLost); }
void player::OnColonyFounded(int32_t /*flag*/) { Notify(kColonyFounded); }
void player::OnInstallationLost(int32_t /*tech*/, int32_t planetId) { Notify(kInstallationLost, &planetId); }

void player::OnInstallationFinished(int32_t tech, int32_t planetId) {
    if (!IsLocal()) return;
    Message::Post(std::make_unique<InstallationMessage>(tech, planetId, 1));
    Broadcast(kInstallationFinished, &planetId);
}

void player::OnImprovementDestroyed(int32_t /*tech*/, int32_t planetId) { Notify(kImprovementDestroyed, &planetId); }

void player::OnImprovementFinished(int32_t tech, int32_t planetId) {
    if (!IsLocal()) return;
    Message::Post(std::make_unique<ImprovementMessage>(tech, planetId, 1));
    Broadcast(kImprovementFinished, &planetId);
}

void player::BroadcastEvent1040(int32_t /*ignored*/, int32_t value) { Notify(kEvent1040, &value); }

void player::OnShipLaunched(int32_t shipId, int32_t planetId) {
    if (!IsLocal()) return;
    Message::Post(std::make_unique<ShipMessage>(shipId, planetId, GetIndex(), 1));
    Broadcast(kShipLaunched, &planetId);
    GetPlayerFeedback().PlaySound(kShipLaunchedSound);
}

void player::OnFirstContact() {
    if (IsLocal()) GetPlayerFeedback().PlayMovie(kFirstContactMovie);
}

void player::OnStatsSampled() { Notify(kStatsSampled); }

void player::PostForeignText(const StringC& text) {
    if (IsLocal()) Message::Post(std::make_unique<ForeignMessage>(text));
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
    // Every player, on every machine: installations take up the technology (with the build
    // manager), the best armour is found again, and the designs follow it.
    UpdateArmorTech();
    if (IsHuman()) {
        RefitArmor();
    } else if (IsComputer()) {
        RedesignForTech(tech);
    }
    if (!IsLocal() || slot == -1) return;
    int32_t pair[2] = {slot, tech};
    Broadcast(kTechAcquired, pair);
    Message::Post(std::make_unique<TechMessage>(tech));
    GetPlayerFeedback().PlaySound(kTechAcquiredSound);
}

void player::OnBonusTech(int32_t slot, int32_t tech) {
    // Installations take up the technology here too, with the build manager.
    if (!IsLocal()) return;
    int32_t pair[2] = {slot, tech};
    Broadcast(kTechAcquired, pair);
    Message::Post(std::make_unique<DiscoveryMessage>(tech));
}

void player::OnAllocationChanged() { Notify(kAllocationChanged); }
