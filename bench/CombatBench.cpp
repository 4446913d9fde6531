// Costs of battles: one displayed step of 100 ships against 100, and a whole auto-resolved battle
// of the same size, with the game's own components from the run folder.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "combat/Combat.h"
#include "combat/CombatShip.h"
#include "rules/Racetmpl.h"
#include "rules/T_Weapon.h"
#include "rules/Tech.h"
#include "foundation/HullRes.h"
#include "foundation/Random.h"
#include "foundation/Report.h"
#include "foundation/StringC.h"
#include "foundation/Strres.h"
#include "foundation/Techres.h"
#include "game/AppState.h"
#include "game/RegisterClassFactories.h"
#include "universe/Fleet.h"
#include "universe/Sector.h"
#include "universe/Ship.h"
#include "universe/Shipsys.h"
#include "universe/Universe.h"
#include "universe/UniverseOwner.h"

namespace {

// A side of the battle as far as fleets ask about their owner.
class BenchOwner : public UniverseOwner {
public:
    // The index is the side number, 0 or 1. Exactly one of IsHuman and IsComputer is true, as both
    // read the same flag.
    BenchOwner(int32_t index, bool human) : index_(index), human_(human) {}
    player* AsPlayer() override { return nullptr; }
    int32_t GetIndex() const override { return index_; }
    bool IsHuman() const override { return human_; }
    bool IsComputer() const override { return !human_; }
    int32_t TreatyLevelWith(int32_t) const override { return 0; }
    int32_t GetTreatyState(int32_t, int32_t) const override { return 0; }
    // Accepts the treaty but stores nothing, so GetTreatyState still answers 0 afterwards.
    bool SetTreaty(int32_t, int32_t, int32_t) override { return true; }
    double GetUpkeep() const override { return 0.0; }
    void SetUpkeep(double) override {}
    double GetFleetFundingPercent() const override { return 100.0; }
    bool GetDisbandEmptyFleets() const override { return false; }
    const Racetmpl* GetRace() const override { return &race_; }
    int32_t GetHabitability(const Planet&) const override { return 0; }
    Fleet* GetFirstFleet() const override { return nullptr; }
    // Does nothing because Battlefield holds the fleets in unique_ptrs; deleting one here would
    // free it twice.
    void DeleteFleet(Fleet&) override {}
    void AddAttitude(int32_t, int32_t) override {}
    void AddColony(Planet&, bool) override {}
    void SetUpHomeColony(Planet*) override {}
    void OnSelectionChanged() override {}
    void OnCurrentSectorChanged() override {}
    void OnSectorExplored(Sector&) override {}
    void OnFleetEnteredSector(Fleet&) override {}
    void OnFleetLeftSector(Fleet&) override {}
    void OnShipAdded() override {}
    void OnShipRemoved() override {}
    void OnFleetIdle(Fleet&) override {}
    void OnFirstContact() override {}

private:
    int32_t index_;
    bool human_;
    Racetmpl race_;
};

// The run folder's data, opened once for the program.
struct RunData {
    RunData() {
        // Changes the working directory of the whole process, and does so before the resource
        // objects below are made.
        std::filesystem::current_path(ORV_RUN_DIR);
        RegisterClassFactories();
        strings = std::make_unique<Strres>();
        techs = std::make_unique<Techres>();
        hulls = std::make_unique<HullRes>();
        SetWarningReportsEnabled(false);
    }
    std::unique_ptr<Strres> strings;
    std::unique_ptr<Techres> techs;
    std::unique_ptr<HullRes> hulls;
};

// The local static is built on the first call and kept until the program exits, so later
// battlefields reuse the loaded data.
RunData& Data() {
    static RunData data;
    return data;
}

// Scans tech numbers upwards from 1 and returns the lowest one in the category, or 0 if there is
// none. Entries that are not a Tech fail the cast and are skipped.
int32_t FirstOfCategory(int32_t category) {
    for (int32_t number = 1; number <= CountTechs(); ++number) {
        const auto* tech = dynamic_cast<const Tech*>(GetTech(number));
        if (tech && tech->GetCategory() == category) return number;
    }
    return 0;
}

// Two fleets of 100 ships, hull 2 and 3 by turns, each with an engine, fire control, shield, two
// direct-fire weapons in the front, a missile on the side and point defence all round.
class Battlefield {
public:
    // Only side 0 can be human, and only in a displayed battle; with false both sides are
    // computers.
    explicit Battlefield(bool displayed) : owners_{BenchOwner(0, displayed), BenchOwner(1, false)} {
        // Must come before the tech lookups and ship designs below, which need the loaded tables.
        Data();
        ResetGameCounters();
        // The fixed seed gives the set-up the same random sequence each time, so runs can be
        // compared.
        SeedRandom(2024);
        SetGameRunning(true);
        universe_.SetSectorCount(1);
        // The global pointer refers to a member of this object, so the destructor has to clear it.
        SetCurrentUniverse(&universe_);
        Sector& sector = *universe_.GetSector(0);
        const int32_t beam = FirstOfCategory(15);
        const int32_t missile = FirstOfCategory(17);
        const int32_t defence = FirstOfCategory(18);
        battle_ = std::make_unique<Combat>();
        for (int32_t side = 0; side < 2; ++side) {
            auto fleet = std::make_unique<Fleet>(&sector.GetStar(), StringC("Fleet"), &owners_[side]);
            for (int32_t i = 0; i < 100; ++i) {
                Ship design;
                // Even i gives hull 2 and odd i hull 3, so each side has 50 of both.
                design.SetHull(2 + i % 2);
                for (int32_t category : {12, 13, 20}) design.AddSystem(FirstOfCategory(category), Shipsys::kNoArc);
                // Side 0 mounts the first tech of category 15, side 1 the tech numbered one
                // higher. The call is repeated to fit two.
                design.AddSystem(beam + side, 0);
                design.AddSystem(beam + side, 0);
                design.AddSystem(missile, 1);
                design.AddSystem(defence, Shipsys::kLastArc);
                fleet->AddShip(std::make_unique<Ship>(design), false);
            }
            // The battle gets the fleet by reference. Moving the unique_ptr into fleets_ later
            // leaves the Fleet at the same address.
            battle_->AddFleet(*fleet, side == 0 ? Combat::kLeftSide : Combat::kRightSide);
            fleet->SetCombat(battle_.get());
            fleets_.push_back(std::move(fleet));
        }
        if (displayed) {
            for (CombatObject* unit = battle_->GetShips(0).GetFirst(); unit; unit = unit->GetNext()) {
                unit->Order(CombatShip::kToggleComputerControl, DPoint(), nullptr);
            }
        }
    }
    ~Battlefield() {
        // The battle goes before the fleets it was given, and the fleets before the universe and
        // owners they were built with.
        battle_.reset();
        fleets_.clear();
        SetCurrentUniverse(nullptr);
        SetGameRunning(false);
    }
    Combat& Battle() { return *battle_; }

private:
    BenchOwner owners_[2];
    Universe universe_;
    std::vector<std::unique_ptr<Fleet>> fleets_;
    std::unique_ptr<Combat> battle_;
};

// One displayed step, averaged over the steps of a battle from its start: movement, targeting,
// fire control every fifth step, salvos in flight and their hits.
void BM_DisplayedStep100Against100(benchmark::State& state) {
    auto field = std::make_unique<Battlefield>(true);
    int64_t steps = 0;
    for (auto _ : state) {
        if (field->Battle().Step()) {
            // Building a new battle is kept out of the measured time.
            state.PauseTiming();
            field = std::make_unique<Battlefield>(true);
            state.ResumeTiming();
        }
        ++steps;
    }
    // Counts the units of the battle in progress when the loop ends, not the 200 it began with.
    state.counters["units"] = field->Battle().CountUnits();
    state.SetItemsProcessed(steps);
}
// The count is fixed because steps differ in cost as a battle goes on; a count chosen by the
// library would change the mix being averaged.
BENCHMARK(BM_DisplayedStep100Against100)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_AutoResolve100Against100(benchmark::State& state) {
    int32_t survivors = 0;
    bool standOff = false;
    for (auto _ : state) {
        state.PauseTiming();
        auto field = std::make_unique<Battlefield>(false);
        state.ResumeTiming();
        // A single Step call plays the whole battle here, since neither side is human.
        benchmark::DoNotOptimize(field->Battle().Step());
        state.PauseTiming();
        // Overwritten on every pass, so the counters report the last battle.
        survivors = field->Battle().GetShips(0).Count() + field->Battle().GetShips(1).Count();
        standOff = field->Battle().EndedInStandOff();
        // Destroyed while the clock is stopped; left to the end of the scope, the teardown would
        // be timed.
        field.reset();
        state.ResumeTiming();
    }
    // A decisive battle leaves one side's ships only.
    state.counters["survivors"] = survivors;
    state.counters["standoff"] = standOff ? 1 : 0;
}
BENCHMARK(BM_AutoResolve100Against100)->Unit(benchmark::kMillisecond);

}  // namespace
