// Small stand-ins for the players and colonies the universe talks to, and a fixture that builds
// a hand-made galaxy from a list of wormhole links.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/Geometry.h"

#include <array>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/Random.h"
#include "foundation/Report.h"
#include "foundation/StringC.h"
#include "rules/Racetmpl.h"
#include "game/AppState.h"
#include "universe/Fleet.h"
#include "universe/OwnerRoster.h"
#include "universe/Planet.h"
#include "universe/PlanetColony.h"
#include "universe/Sector.h"
#include "universe/Ship.h"
#include "universe/Universe.h"
#include "universe/UniverseOwner.h"
#include "universe/Wormhole.h"
#include "UniverseStrings.h"

namespace unitest {

class TestOwner;

// A colony whose answers are whatever the test puts in its public fields. It starts out with
// nothing built.
class TestColony : public PlanetColony {
public:
    explicit TestColony(UniverseOwner* owner) : owner_(owner) {}
    UniverseOwner* GetOwner() const override { return owner_; }
    int32_t CountOrbitalInstallations() const override { return installations; }
    int32_t CountMineUnits() const override { return mines; }
    bool HasShipyard() const override { return shipyard; }
    bool HasReadyTrainingBase() const override { return trainingBase; }

    int32_t installations = 0;
    int32_t mines = 0;
    bool shipyard = false;
    bool trainingBase = false;

private:
    // Not owned. In this fixture it is the TestOwner whose colonies_ list holds the colony, so it
    // outlives the colony.
    UniverseOwner* owner_;
};

// A player as far as the universe sees one: treaty tables, money, hooks that count their calls.
class TestOwner : public UniverseOwner {
public:
    TestOwner(int32_t index, bool human) : index_(index), human_(human) {}

    // Code that asks for a full player gets null, since this owner offers only the UniverseOwner
    // side.
    player* AsPlayer() override { return nullptr; }
    int32_t GetIndex() const override { return index_; }
    bool IsHuman() const override { return human_; }
    bool IsComputer() const override { return !human_; }

    int32_t TreatyLevelWith(int32_t other) const override {
        int32_t level = -1;
        // The loop does not stop at the first hit, so the highest type in state 1 wins: with types
        // 1 and 4 both in state 1 the level is 4. Other states are ignored, and with no type in
        // state 1 the answer is 200.
        for (int type = 0; type <= 6; ++type) {
            if (GetTreatyState(other, type) == 1) level = type;
        }
        return level < 0 ? 200 : level;
    }
    int32_t GetTreatyState(int32_t other, int32_t type) const override {
        // A pair that was not set reads as state 0, the same as one set to 0.
        auto found = treaties_.find({other, type});
        return found == treaties_.end() ? 0 : found->second;
    }
    bool SetTreaty(int32_t other, int32_t type, int32_t state) override {
        treaties_[{other, type}] = state;
        return true;
    }
    // Shorthands for tests.
    int32_t TreatyLevelWith(const TestOwner& other) const { return TreatyLevelWith(other.GetIndex()); }
    // Only this owner's table changes. A treaty held by both sides needs a second call on the
    // other owner.
    void SetTreaty(const TestOwner& other, int32_t type, int32_t state) { SetTreaty(other.GetIndex(), type, state); }

    double GetUpkeep() const override { return upkeep; }
    void SetUpkeep(double value) override { upkeep = value; }
    double GetFleetFundingPercent() const override { return funding; }
    bool GetDisbandEmptyFleets() const override { return disbandEmptyFleets; }
    const Racetmpl* GetRace() const override { return &race; }
    // The planet is ignored: every planet gets the value of the field.
    int32_t GetHabitability(const Planet&) const override { return habitability; }

    Fleet* GetFirstFleet() const override { return fleets_.empty() ? nullptr : fleets_.front().get(); }
    // The planet gets a plain pointer while colonies_ owns the object. Entries are not removed
    // before the owner goes, so the pointer stays good as the vector grows. The flag is ignored.
    void AddColony(Planet& planet, bool) override {
        colonies_.push_back(std::make_unique<TestColony>(this));
        planet.SetColony(colonies_.back().get());
        ++coloniesFounded;
    }
    void SetUpHomeColony(Planet* planet) override {
        if (planet) AddColony(*planet, false);
    }
    // The returned colony lets a test set mines, shipyard and the rest after founding. It counts
    // in coloniesFounded like any other.
    TestColony& GiveColony(Planet& planet) {
        AddColony(planet, false);
        return *colonies_.back();
    }

    // A new fleet of this owner at the location, at the head of the owner's list.
    Fleet& MakeFleet(UniverseObject* location) {
        auto fleet = std::make_unique<Fleet>(location, StringC("Fleet"), this);
        // The link is set before the insertion, because GetFirstFleet reads the front of the
        // vector. Afterwards it would return the new fleet itself and the list would loop.
        fleet->SetNextOfOwner(GetFirstFleet());
        fleets_.insert(fleets_.begin(), std::move(fleet));
        return *fleets_.front();
    }
    // Takes the fleet out of both the vector and the linked list, then frees it, so the caller's
    // reference is dead afterwards. A fleet that is not in the vector changes nothing.
    void DeleteFleet(Fleet& fleet) override {
        for (auto it = fleets_.begin(); it != fleets_.end(); ++it) {
            if (it->get() != &fleet) continue;
            // Read before the fleet is dissolved and freed. The vector keeps the order of the
            // links, so the element before it is also its predecessor in the list, and the front
            // one has none to mend.
            Fleet* next = fleet.GetNextOfOwner();
            if (it != fleets_.begin()) (*(it - 1))->SetNextOfOwner(next);
            fleet.Dissolve();
            fleets_.erase(it);
            ++fleetsDeleted;
            // Leaving at once matters, because erase has invalidated the iterator.
            return;
        }
    }
    void AddAttitude(int32_t other, int32_t delta) override { attitudes[other] += delta; }
    // Every fleet is dissolved before the first is freed. These do not count in fleetsDeleted.
    void DeleteFleets() {
        for (auto& fleet : fleets_) fleet->Dissolve();
        fleets_.clear();
    }

    void OnSelectionChanged() override { ++selectionChanges; }
    void OnCurrentSectorChanged() override { ++sectorChanges; }
    void OnSectorExplored(Sector&) override { ++explored; }
    void OnFleetEnteredSector(Fleet&) override { ++fleetsEntered; }
    void OnFleetLeftSector(Fleet&) override { ++fleetsLeft; }
    void OnShipAdded() override {}
    void OnShipRemoved() override {}
    void OnFleetIdle(Fleet&) override { ++idle; }
    void OnFirstContact() override { ++firstContacts; }

    Racetmpl race;
    double upkeep = 0.0;
    double funding = 100.0;
    int32_t habitability = 2;
    int selectionChanges = 0, sectorChanges = 0, explored = 0, fleetsEntered = 0, fleetsLeft = 0;
    int idle = 0, firstContacts = 0, coloniesFounded = 0, fleetsDeleted = 0;
    bool disbandEmptyFleets = true;
    std::map<int32_t, int32_t> attitudes;

private:
    int32_t index_;
    bool human_;
    std::map<std::pair<int32_t, int32_t>, int32_t> treaties_;
    // Kept in the same order as the chain of GetNextOfOwner, which MakeFleet and DeleteFleet both
    // rely on.
    std::vector<std::unique_ptr<Fleet>> fleets_;
    std::vector<std::unique_ptr<TestColony>> colonies_;
};

class TestRoster : public OwnerRoster {
public:
    int32_t CountOwners() const override { return static_cast<int32_t>(owners.size()); }
    // The index is not checked, so callers must stay below CountOwners. The roster holds plain
    // pointers and owns nobody.
    UniverseOwner* GetOwner(int32_t index) const override { return owners[index]; }
    UniverseOwner* GetLocalOwner() const override { return local; }

    std::vector<UniverseOwner*> owners;
    UniverseOwner* local = nullptr;
};

// A fresh game state for every test: counters, generator, flags and an empty universe that
// is the current one.
class UniverseTest : public ::testing::Test {
protected:
    // Counter and seed are put back to fixed values, so ids and draws do not depend on which tests
    // ran before.
    void SetUp() override {
        SetObjectCounter(0);
        SeedRandom(1);
        SetRollCounter(0);
        SetGameRunning(true);
        ClearRecentReports();
        strings_.Install();
        universe_ = std::make_unique<Universe>();
        SetCurrentUniverse(universe_.get());
        SetOwnerRoster(&roster_);
    }
    void TearDown() override {
        // Fleets go first, while the sectors they stand in still exist. Only then is the universe
        // freed and the global pointers cleared.
        for (auto& owner : owners_) owner->DeleteFleets();
        universe_.reset();
        SetCurrentUniverse(nullptr);
        SetOwnerRoster(nullptr);
        SetGameRunning(false);
    }

    TestOwner& AddOwner(bool human = true) {
        // The index is the size before the push, so an owner's index matches its place in owners_
        // and in the roster. The first owner added becomes the local one.
        owners_.push_back(std::make_unique<TestOwner>(static_cast<int32_t>(owners_.size()), human));
        roster_.owners.push_back(owners_.back().get());
        if (!roster_.local) roster_.local = owners_.back().get();
        return *owners_.back();
    }

    // count sectors named "Star 0" ..., placed on a line, joined by the given links in order
    // the way creation links them: the first sector fills its wormholes from the top.
    void BuildGalaxy(int32_t count, const std::vector<std::pair<int32_t, int32_t>>& links) {
        universe_->SetSectorCount(count);
        // The links are counted first because CreateWormholes needs each sector's total before any
        // link can be made.
        std::vector<int32_t> degree(count, 0);
        for (auto [a, b] : links) {
            ++degree[a];
            ++degree[b];
        }
        for (int32_t i = 0; i < count; ++i) {
            Sector& sector = *universe_->GetSector(i);
            sector.SetMapPosition(Point(20 + 4 * i, 20 + 4 * i));
            StringC name("Star ");
            name.AppendCString(std::to_string(i).c_str());
            sector.GetStar().SetName(name);
            sector.GetStar().SetPosition(Sector::kStarPosition);
            sector.CreateWormholes(degree[i]);
        }
        for (auto [a, b] : links) {
            // With links {0,1}, {1,2}, {1,3} sector 1 has degree 3, so its link to 2 takes slot 2
            // and its link to 3 takes slot 1. Only a's count goes down, as LinkWormhole deals with
            // the end in b.
            universe_->GetSector(a)->LinkWormhole(degree[a] - 1, *universe_->GetSector(b));
            --degree[a];
        }
        // Each wormhole stands 200 from the star toward the system it leads to.
        for (int32_t i = 0; i < count; ++i) {
            Sector& sector = *universe_->GetSector(i);
            for (int32_t w = 0; w < sector.GetWormholeCount(); ++w) {
                Wormhole& wormhole = *sector.GetWormhole(w);
                if (!wormhole.GetTwinSector()) continue;
                double radians = DegreesToRadians(GetAngle(sector.GetMapPosition(), wormhole.GetTwinSector()->GetMapPosition()));
                // The stars lie on a diagonal, so the angle is 45 or 225 degrees. 200 times 0.7071
                // is 141.4, cut to 141, which puts a wormhole at (361, 361) or (79, 79).
                wormhole.SetPosition(Point(220 + static_cast<int32_t>(std::cos(radians) * 200),
                                           220 + static_cast<int32_t>(std::sin(radians) * 200)));
            }
        }
        // Sector 0 becomes the current one, so count must be at least 1.
        universe_->SetCurrentSector(universe_->GetSector(0));
    }

    Sector& SectorAt(int32_t index) { return *universe_->GetSector(index); }

    // A ship of hull 0 built from a design fitted with the given technologies.
    static std::unique_ptr<Ship> MakeShip(std::initializer_list<int32_t> techs) {
        Ship design;
        for (int32_t tech : techs) design.AddSystem(tech, Shipsys::kNoArc);
        return std::make_unique<Ship>(design);
    }

    // A planet at the given place in a sector.
    Planet& AddPlanet(Sector& sector, Point position) {
        // The sector takes over the planet and a reference to it is returned. The planet has a
        // place but no orbit until the test calls SetOrbit.
        Planet& planet = sector.AddPlanet(std::make_unique<Planet>());
        planet.SetPosition(position);
        return planet;
    }

    UniverseStrings strings_;
    std::unique_ptr<Universe> universe_;
    TestRoster roster_;
    std::vector<std::unique_ptr<TestOwner>> owners_;
};

}  // namespace unitest
