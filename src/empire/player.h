// Everything one empire owns: its ship designs, colonies, fleets, officers and money, its
// espionage and the trade packages proposed to it, the species of its race and its statistics,
// and the hooks through which the model tells it what changed. The game makes only its two
// kinds, Human and Computer.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "empire/Empire.h"
#include "rules/Racetmpl.h"
#include "empire/ScreenSettings.h"
#include "empire/StatsHistory.h"
#include "foundation/EventCodes.h"
#include "foundation/HullResource.h"
#include "universe/UniverseOwner.h"

class StringListId;

class EspionageMan;
class Fleet;
class Installation;
class ItemBuildMan;
class Pcontrol;
class Personel;
class PlayerSetup;
class Planet;
class ResearchMan;
class Sector;
class Ship;
class StringC;
class TradePkg;
class Universe;
class UniverseObject;

class player : public Empire, public UniverseOwner {
public:
    static constexpr int32_t kDesignSlotCount = 100;
    // AddDesign's answer when every slot is in use.
    static constexpr int32_t kNoDesignSlot = -1;
    // Accounts: treasury, research funds and espionage funds of the period.
    static constexpr int32_t kTreasury = 0;
    static constexpr int32_t kResearchFunds = 1;
    static constexpr int32_t kEspionageFunds = 2;
    static constexpr int32_t kFundCount = kEspionageFunds + 1;
    static constexpr double kStartingTreasury = 5000.0;
    // Premade designs are 'SHIP' resources from this id on.
    static constexpr int32_t kPremadeDesignBase = 1000;
    // The joining words (list 108): the screens read all of them, a fleet's name the word
    // between its star's name and its number.
    static const StringListId kJoiningWords;
    static constexpr int32_t kFleetNameEntry = 9;
    static constexpr int32_t kJoiningWordCount = 11;
    // Pending trade packages a record may hold; the smallest package record.
    static constexpr int32_t kMaxProposals = 10000;
    static constexpr int32_t kMinProposalBytes = 42;
    // Pending packages one proposer may have with one partner: enough to offer alternatives,
    // too few to bury the partner's list.
    static constexpr int32_t kMaxProposalsFromOne = 4;

    // Events of the local player's screens.
    ORV_PLAYER_EVENTS(ORV_EVENT_MEMBER)
    static constexpr int32_t kShipLaunchedSound = 36700;
    static constexpr int32_t kTechAcquiredSound = 36500;
    static constexpr const char* kFirstContactMovie = "Movie\\First Contact.smk";

    ~player() override;
    player(const player&) = delete;
    player& operator=(const player&) = delete;

    // The Empire record, then the player's own fields and the end marker.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    // After loading: saved ids of the officers, colonies and fleets become links again.
    void ResolveIds(Universe& universe);
    // Once every player has resolved its ids: the targets of the fleets' orders, which may be
    // fleets of players resolved later.
    void ResolveOrders(Universe& universe);

    // Name, emblem, ship style and race from the set-up slot; treasury 5000, other funds 0.
    // Research then chooses the first projects, priced for the race.
    virtual void Setup(const PlayerSetup& setup);

    // UniverseOwner -----------------------------------------------------------------------------
    player* AsPlayer() override { return this; }
    int32_t GetIndex() const override { return Empire::GetIndex(); }
    bool IsHuman() const override { return Empire::IsHuman(); }
    bool IsComputer() const override { return Empire::IsComputer(); }
    int32_t TreatyLevelWith(int32_t other) const override { return Empire::TreatyLevelWith(other); }
    int32_t GetTreatyState(int32_t other, int32_t type) const override { return Empire::GetTreatyState(other, type); }
    bool SetTreaty(int32_t other, int32_t type, int32_t state) override { return Empire::SetTreaty(other, type, state); }
    double GetUpkeep() const override { return upkeep_; }
    void SetUpkeep(double upkeep) override { upkeep_ = std::clamp(upkeep, -kMaxMoney, kMaxMoney); }
    double GetFleetFundingPercent() const override { return fleetFundingPercent_; }
    bool GetDisbandEmptyFleets() const override { return disbandEmptyFleets_ != 0; }
    void SetDisbandEmptyFleets(bool disband) { disbandEmptyFleets_ = disband ? 1 : 0; }
    const Racetmpl* GetRace() const override { return &race_; }
    int32_t GetHabitability(const Planet& planet) const override;
    // A technology's cost and size with the refinements this player's research keeps for its
    // kind; improvements take none.
    int32_t GetTechCost(const Tech& tech) const override;
    int32_t GetTechSize(const Tech& tech) const override;
    Fleet* GetFirstFleet() const override;
    void AddColony(Planet& planet, bool notify) override;
    std::vector<Planet*> GetColonyPlanets() const override;

    // Designs -----------------------------------------------------------------------------------
    // Stores the design in the lowest empty slot and returns the slot. With every slot in use
    // the design is refused (and destroyed) and the answer is kNoDesignSlot.
    int32_t AddDesign(std::unique_ptr<Ship> design);
    // The same into the given slot, which must be empty; otherwise the design is refused (and
    // destroyed) and the answer is kNoDesignSlot.
    int32_t AddDesignAt(int32_t slot, std::unique_ptr<Ship> design);
    Ship* GetDesign(int32_t slot) const;
    void RemoveDesign(int32_t slot, bool notify);
    int32_t CountDesigns() const;
    // The best armour technology known (-1 while none is) and its fitting into every design.
    int32_t GetArmorTech() const { return armorTech_; }
    // The highest-numbered armour technology research knows (-1: none), and fitting the
    // designs' armour to it.
    int32_t FindBestKnownArmor() const;
    void UpdateArmorTech();
    void RefitArmor();
    // Raised each time a computer player rebuilds its design of that hull kind (0..5).
    int32_t GetDesignVersion(int32_t hullKind) const;
    void IncrementDesignVersion(int32_t hullKind);

    // Fleets ------------------------------------------------------------------------------------
    // A new fleet at the object with a generated name, put at the head of the list; null when
    // no sector holds the object or the player has Fleet::kMaxShips fleets.
    Fleet* CreateFleet(UniverseObject& location, bool notify);
    // The sector's star name, the word of list 108 entry 9 and the next fleet number.
    void MakeFleetName(StringC& out, const Sector& sector);
    int32_t GetFleetNameCounter() const { return fleetNameCounter_; }
    void AddFleet(std::unique_ptr<Fleet> fleet, bool notify);
    // Dissolves and destroys one of this player's fleets; nothing for any other.
    void DeleteFleet(Fleet* fleet, bool checkElimination);
    void DeleteFleet(Fleet& fleet) override { DeleteFleet(&fleet, true); }
    void AddAttitude(int32_t other, int32_t delta) override { Empire::AddAttitude(other, delta); }
    int32_t CountFleets() const { return static_cast<int32_t>(fleets_.size()); }

    // Colonies ------------------------------------------------------------------------------------
    // Newest first; each colony's next link follows this order. A colony can be removed while
    // the list is walked (its population falls to 0): walks that act on colonies go by the
    // planet ids taken before the walk and find each colony again (FindColonyByPlanetId).
    Pcontrol* GetFirstColony() const;
    int32_t CountColonies() const { return static_cast<int32_t>(colonies_.size()); }
    std::vector<int32_t> GetColonyPlanetIds() const;
    Pcontrol* FindColonyByPlanetId(int32_t planetId) const;
    // The colony goes (its funding, improvements and installations with it) and the planet is
    // free again; one of another player is left alone.
    void RemoveColony(Pcontrol* colony, bool checkElimination);
    // s x (q + 2h + 2) + (h + 1) x m for a planet of size kind s, quality q and m moons that
    // the race finds of habitability h, plus the colony's capacity bonus.
    int32_t ComputeMaxPopulation(const Planet& planet, const Pcontrol* colony) const;
    // Colonies that follow the list go back to list 0; or take it again after a change.
    void ResetBuildListUsers(int32_t list);
    void ReapplyBuildList(int32_t list);
    // An installation of any of this player's colonies, by its id; null when gone.
    Installation* FindInstallationById(int32_t id) const;
    double GetShipsInProductionCost() const;
    double GetImprovementsInProductionCost() const;
    ItemBuildMan* GetItemBuildMan() const { return builder_.get(); }

    // Home ----------------------------------------------------------------------------------------
    // The home colony at full population with the best shipyard known and every known
    // improvement built, and the starting fleets: one ship of design 2, then one of design 0.
    void SetUpHomeColony(Planet* planet) override;

    // Research ------------------------------------------------------------------------------------
    ResearchMan* GetResearchMan() const { return research_.get(); }
    // Every colony starts building the improvement technology just discovered.
    void StartImprovementInColonies(int32_t tech);

    // Espionage -----------------------------------------------------------------------------------
    EspionageMan* GetEspionageMan() const { return espionage_.get(); }

    // Trade proposals -----------------------------------------------------------------------------
    // Packages proposed to this player, newest first; each package's next link follows this
    // order. A package must name this player as its partner; while kMaxProposals wait, another
    // is dropped (the trade command refuses it first).
    virtual void QueueProposal(std::unique_ptr<TradePkg> package);
    // Removes and destroys one of this player's pending packages; nothing for any other.
    void RemoveProposal(TradePkg* package);
    TradePkg* GetFirstProposal() const;
    int32_t CountProposals() const { return static_cast<int32_t>(proposals_.size()); }
    // The pending packages of one proposer.
    int32_t CountProposalsFrom(int32_t proposer) const;
    // The first pending package equal to this one; null when none is.
    TradePkg* FindProposal(const TradePkg& package) const;

    // Officers ------------------------------------------------------------------------------------
    // Newest first; each officer's next link follows this order.
    Personel* GetFirstPersonel() const;
    int32_t CountPersonel() const { return static_cast<int32_t>(officers_.size()); }
    void AddPersonel(std::unique_ptr<Personel> officer);
    // Destroys one of this player's officers; nothing for any other.
    void RemovePersonel(Personel* officer);
    // The first officer of the type whose sector is the one given (advisors have none).
    Personel* FindPersonel(int32_t type, const Sector* sector) const;
    Personel* FindPersonelByType(int32_t type) const;
    Personel* FindPersonelById(int32_t id) const;
    // The skills of the advisors and of the sector's governor in the area 0..3; turned
    // officers count against it.
    double GetSkillBonus(const Sector* sector, int32_t area) const;
    // Officers turned by the other player are loyal again.
    void ClearTurnedBy(const player* other);

    // Money ---------------------------------------------------------------------------------------
    double GetFunds(int32_t account) const;
    void SetFunds(int32_t account, double value);
    double GetTotalFunding() const { return totalFunding_; }
    void AdjustTotalFunding(double delta);
    // Lowers the total funding to the new total: each funded colony gives up a share of the
    // cut in proportion to its funding.
    void ReduceFunding(double newTotal);
    void SetFleetFundingPercent(double percent);
    // Projected balance of one economy period.
    double GetNetIncome() const;
    // What the ships of the player's fleets and its installations cost it today: the running
    // sum the upkeep keeps.
    double GetPossessionsCost() const;
    // Runs a change of today's prices (a refinement), prices the fleets' ships again and moves
    // the upkeep by the difference, so that whatever goes later takes off what it put on.
    void ChangePrices(const std::function<void()>& change);

    // Diplomacy and the end -----------------------------------------------------------------------
    // Drops every dealing with the other player: its proposals, every pending treaty toward it
    // (this side only) and every espionage mission aimed at it.
    void CancelDealingsWith(int32_t other);
    // Eliminated for good: contacts made with those never met, dealings withdrawn, the colonies,
    // fleets, proposals and missions gone, funds emptied. Designs and statistics stay.
    void Eliminate();

    // Statistics ----------------------------------------------------------------------------------
    // Appends one sample to each of the ten series: treasury, colonies, ships, population,
    // research funds x 10, production, shipyard capacity, espionage funds x 10, known
    // technologies and the score.
    void SampleStats();
    // The score of those values: colonies, then the rest divided by 10 (the treasury by 1000).
    static int32_t ComputeScore(int32_t treasury, int32_t colonies, int32_t ships, int32_t population,
                                int32_t research, int32_t production, int32_t shipyards, int32_t espionage,
                                int32_t techs);
    int32_t CountShips() const;
    // Each colony's whole population and production, added up.
    int32_t SumPopulation() const;
    int32_t SumProduction() const;
    // The values of the colonies' shipyard technologies, added up.
    int32_t SumShipyardValues() const;
    StatsHistory& GetStatsHistory() { return stats_; }
    const StatsHistory& GetStatsHistory() const { return stats_; }
    ScreenSettings& GetScreenSettings() { return screenSettings_; }
    const ScreenSettings& GetScreenSettings() const { return screenSettings_; }
    int32_t GetAdvisorArea() const { return advisorArea_; }
    void SetAdvisorArea(int32_t area);

    // Whether this is the player of this machine: only then do the hooks give feedback.
    bool IsLocal() const;

    // Event hooks ---------------------------------------------------------------------------------
    void OnSelectionChanged() override;
    void OnCurrentSectorChanged() override;
    virtual void OnBuildOrder();
    virtual void OnSettingsChanged();
    void OnSectorExplored(Sector& sector) override;
    virtual void OnFleetAdded();
    virtual void OnFleetRemoved(Fleet& fleet);
    void OnFleetEnteredSector(Fleet& fleet) override;
    void OnFleetLeftSector(Fleet& fleet) override;
    void OnShipAdded() override;
    void OnShipRemoved() override;
    void OnFleetIdle(Fleet& fleet) override;
    virtual void OnDesignChanged();
    virtual void OnDesignAdded(int32_t slot);
    virtual void OnDesignRemoved();
    virtual void OnFundsShort();
    virtual void OnEconomyUpdated();
    virtual void OnColonyLost();
    virtual void OnColonyFounded(int32_t flag);
    virtual void OnInstallationLost(int32_t tech, int32_t planetId);
    virtual void OnInstallationFinished(int32_t tech, int32_t planetId);
    virtual void OnImprovementDestroyed(int32_t tech, int32_t planetId);
    virtual void OnImprovementFinished(int32_t tech, int32_t planetId);
    virtual void BroadcastEvent1040(int32_t ignored, int32_t value);
    virtual void OnShipLaunched(int32_t shipId, int32_t planetId);
    void OnFirstContact() override;
    virtual void OnStatsSampled();
    virtual void PostEspionageNotice(const StringC& text);
    virtual void PostEspionageSuccess(const StringC& text);
    virtual void PostEspionageFailure(const StringC& text);
    virtual void OnMissionAdded();
    virtual void OnMissionRemoved();
    virtual void OnPersonelChanged();
    virtual void OnProposalsChanged();
    virtual void OnProjectStarted(int32_t slot);
    virtual void OnResearchProgress(int32_t slot);
    virtual void BroadcastEvent1107(int32_t value);
    // Every player: armour and designs follow the technology. Local, for a researched one (slot
    // not -1): kTechAcquired, a message and a sound.
    virtual void OnTechAcquired(int32_t slot, int32_t tech);
    virtual void OnBonusTech(int32_t slot, int32_t tech);
    virtual void OnAllocationChanged();

protected:
    // A new player: index 99, the premade designs in slots 0, 1, 2 ..., no fleets or money.
    player();
    // An empty player that its kind's constructor reads from a stream.
    struct ForReading {};
    explicit player(ForReading);

    void OnTreatyInForce(int32_t other, int32_t type) override;
    // A computer player rebuilds its designs for the technology (-1: for all it knows).
    virtual void RedesignForTech(int32_t tech);

private:
    // Local only: the event with its data.
    void Notify(Event event, void* data = nullptr);
    void PostForeignText(const StringC& text);
    void RelinkFleets();
    void RelinkPersonel();
    void RelinkColonies();
    void RelinkProposals();
    void RunEliminationCheck();
    void ShareTechsWith(int32_t other);
    void RefuelFleets();
    void ShareExploredSectorsWith(int32_t other);

    int32_t advisorArea_ = 0;
    std::array<std::unique_ptr<Ship>, kDesignSlotCount> designs_;
    // Newest first; each fleet's next-of-owner link follows this order.
    std::vector<std::unique_ptr<Fleet>> fleets_;
    // Newest first, as the fleets.
    std::vector<std::unique_ptr<Pcontrol>> colonies_;
    std::unique_ptr<ItemBuildMan> builder_;
    std::unique_ptr<EspionageMan> espionage_;
    std::unique_ptr<ResearchMan> research_;
    // Newest first, as the fleets.
    std::vector<std::unique_ptr<TradePkg>> proposals_;
    // Newest first, as the fleets.
    std::vector<std::unique_ptr<Personel>> officers_;
    std::array<double, kFundCount> funds_{};
    uint8_t disbandEmptyFleets_ = 1;
    Racetmpl race_;
    int32_t fleetNameCounter_ = 0;
    // Kept per hull kind.
    std::array<int32_t, kHullKindCount> designVersions_{};
    int32_t armorTech_ = -1;
    double upkeep_ = 0.0;
    double fleetFundingPercent_ = 100.0;
    double totalFunding_ = 0.0;
    StatsHistory stats_;
    ScreenSettings screenSettings_;
};
