// A player's colony on one planet: its population and the other four outputs with the yields
// that make them, the owner's funding of it, its ten improvement slots, the build list it
// follows, the production of the period and its installations.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "empire/player.h"
#include "foundation/Persistent.h"
#include "universe/PlanetColony.h"

class Improvement;
class Installation;
class Planet;
class T_Improvement;
class Universe;

class Pcontrol : public Persistent, public PlanetColony {
public:
    // Output categories.
    enum Output : int32_t { kMoney = 0, kResearch = 1, kEspionage = 2, kProduction = 3, kPopulation = 4 };
    static constexpr int32_t kOutputCount = kPopulation + 1;
    static constexpr int32_t kImprovementSlotCount = 10;
    static constexpr int32_t kBuildListCount = 10;
    // A finish-all spending gives every stage this many points.
    static constexpr double kFinishAllPoints = 999999999.0;
    // A colony holds at most one record of each of the six installation kinds.
    static constexpr int32_t kMaxInstallationRecords = 6;
    // A colony's funding: all colonies together stay within Empire::kMaxMoney.
    static constexpr double kMaxFunding = 1e12;
    static constexpr double kStartPopulation = 1.0;
    static constexpr double kStartMoneyYield = 10.0;
    static constexpr double kStartProductionYield = 10.0;
    // A yield (per population or flat) lies within 0..kMaxYield: far above what play gives a
    // colony (yields of improvements in the tens, hundreds of people), and low enough that the
    // maximum population, which adds the flat yield of people, stays an int32. Play holds it
    // there as the loader does: a negative yield is stored as 0, one past the top as the top.
    static constexpr double kMaxYield = 1e6;
    static bool IsYield(double value) { return value >= 0.0 && value <= kMaxYield; }
    static double ToYield(double value) { return value > kMaxYield ? kMaxYield : value > 0.0 ? value : 0.0; }

    // A new colony of the owner on the planet: population 1, money and production yields 10
    // per population, the planet linked back and the maximum population computed.
    Pcontrol(player& owner, Planet& planet);
    // A colony read from the player record; its planet is linked by ResolveIds.
    Pcontrol(player& owner, Stream& stream);
    // The owner's total funding drops by this colony's, the improvements go, and every
    // installation unit is removed with its upkeep and the owner's notice.
    ~Pcontrol() override;
    Pcontrol(const Pcontrol&) = delete;
    Pcontrol& operator=(const Pcontrol&) = delete;

    // Outputs, yields and counts are checked: a value out of range, a slot given twice or not
    // matching its technology, a build list outside 0..9, more than one record of an
    // installation kind or a repeated installation id throws FormatException.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;
    // After loading: the planet from its saved id, then the improvements and installations.
    // A planet that is missing or holds a colony already throws FormatException.
    void ResolveIds(Universe& universe);

    // PlanetColony ----------------------------------------------------------------------------
    player* GetOwner() const override { return owner_; }
    // Installation records other than minefields.
    int32_t CountOrbitalInstallations() const override;
    int32_t CountMineUnits() const override;
    bool HasShipyard() const override { return FindShipyard() != nullptr; }
    bool HasReadyTrainingBase() const override;

    // Links ------------------------------------------------------------------------------------
    Planet* GetPlanet() const { return planet_; }
    // Kept with the link: the planet is found by this id and ids never change. Colony lists are
    // searched by planet id many times a tick.
    int32_t GetPlanetId() const { return planetId_; }
    Pcontrol* GetNext() const { return next_; }
    void SetNext(Pcontrol* next) { next_ = next; }

    // Outputs and yields (category 0..4) ----------------------------------------------------------
    double GetOutput(int32_t category) const;
    // Whatever the category, a population not above 0 afterwards removes the colony from its
    // owner: this record is deleted and must not be used again.
    void SetOutput(int32_t category, double value);
    double GetYieldPerPopulation(int32_t category) const;
    // A negative yield is stored as 0.
    void SetYieldPerPopulation(int32_t category, double value);
    double GetFlatYield(int32_t category) const;
    void SetFlatYield(int32_t category, double value);
    double GetGrowth() const { return growth_; }
    void SetGrowth(double growth) { growth_ = growth; }
    int32_t GetMaxPopulation() const { return maxPopulation_; }
    // From the planet, the owner's species and the capacity bonus (flat yield 4).
    void UpdateMaxPopulation();

    // Production of the period -------------------------------------------------------------------
    void StoreProduction() { storedProduction_ = outputs_[kProduction]; }
    double GetStoredProduction() const { return storedProduction_; }
    void SetStoredProduction(double points) { storedProduction_ = points; }

    // Funding: every change is mirrored in the owner's total.
    double GetFunding() const { return funding_; }
    void SetFunding(double funding);
    void AddFunding(double delta);

    // Build list and improvements -----------------------------------------------------------------
    int32_t GetBuildList() const { return buildList_; }
    void SetBuildList(int32_t list);
    // The first entry of the build list with a record here that is not complete; -1 for none.
    int32_t GetCurrentImprovement() const;
    // Slot 0..9 of an improvement technology; -1 (reported) for another technology.
    static int32_t GetImprovementSlot(int32_t tech);
    Improvement* FindImprovement(int32_t tech) const;
    void SetImprovement(int32_t tech, std::unique_ptr<Improvement> record);
    bool HasImprovement(int32_t tech) const { return FindImprovement(tech) != nullptr; }
    // An empty record: the improvement is to be built.
    void StartImprovement(int32_t tech);
    void RemoveImprovement(int32_t tech);
    double GetImprovementProgress(int32_t tech) const;
    int32_t CountBuiltImprovements() const;
    // A record for every improvement the owner knows and this colony has none of.
    void StartKnownImprovements();
    // Adds the complete improvement's yields and upkeep shares, or takes them away again.
    void ApplyImprovement(int32_t tech);
    // A colony that is lost takes its finished improvements' shares off the owner's upkeep bases.
    void WithdrawImprovementUpkeep();

    // Spending the period's production: installations, then the shipyard's ship, then the
    // improvements. Underfunded installations take damage, which may cost the colony itself.
    void SpendProduction(bool finishAll);
    double BuildImprovements(double points);
    double BuildInstallations(double points);
    double BuildShip(double points);

    // Bombardment: the damage passes from built improvement to built improvement; the
    // population shrinks with what stands. Answers the improvements still built. The colony
    // may be removed (see SetOutput).
    int32_t DamageImprovements(double damage);

    // Installations ------------------------------------------------------------------------------
    Installation* GetFirstInstallation() const;
    int32_t CountInstallationRecords() const { return static_cast<int32_t>(installations_.size()); }
    Installation* FindInstallationById(int32_t id) const;
    Installation* FindShipyard() const;
    Installation* FindKind6Installation() const;
    Installation* FindKind7Installation() const;
    Installation* FindKind8Installation() const;
    Installation* FindFighterBase() const;
    Installation* FindMinefield() const;
    Installation* FindUnfinishedInstallation() const;
    Ship* GetShipUnderConstruction() const;
    // Units of the shipyard, training base and armed kinds; minefields do not count.
    int32_t CountInstallations() const;
    // An order of the technology: a stacking kind present gains a unit, a shipyard or training
    // base present refuses, otherwise a new record. The unit's cost joins the owner's upkeep.
    // Answers the record that grew, or null when nothing was ordered.
    Installation* BuildInstallation(int32_t tech);
    // One unit goes (with its upkeep, and the owner told); true while units of the record
    // remain. The last unit deletes the record.
    bool RemoveInstallation(Installation* installation);
    void UpgradeInstallations(int32_t tech);

private:
    static bool IsCategory(int32_t category) { return category >= 0 && category < kOutputCount; }
    template <class Test>
    Installation* FindFirst(Test test) const;
    void RelinkInstallations();
    // Whether the colony on the planet still exists (after a step that may remove it).
    static bool ColonyExists(const player* owner, int32_t planetId);
    // Adds (sign 1) or takes off (-1) an improvement's cost, shared among the upkeep categories
    // it yields in, to the owner's upkeep bases.
    void ShiftUpkeepBases(const T_Improvement& improvement, double sign);

    int32_t maxPopulation_ = 0;
    double growth_ = 0.0;
    std::array<double, kOutputCount> outputs_{};
    std::array<double, kOutputCount> yieldPerPopulation_{};
    std::array<double, kOutputCount> flatYield_{};
    std::array<std::unique_ptr<Improvement>, kImprovementSlotCount> improvements_;
    Pcontrol* next_ = nullptr;
    double funding_ = 0.0;
    double storedProduction_ = 0.0;
    int32_t buildList_ = 0;
    Planet* planet_ = nullptr;
    int32_t planetId_ = -1;
    player* owner_ = nullptr;
    // Newest first; each record's next link follows this order.
    std::vector<std::unique_ptr<Installation>> installations_;
    // The shipyard and training base records of the list, if any: asked for by every balance the
    // computer works out, every ship built and every fleet maintained.
    Installation* shipyard_ = nullptr;
    Installation* trainingBase_ = nullptr;
};
