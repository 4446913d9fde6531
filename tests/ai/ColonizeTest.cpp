// Where computers' colony fleets go on a hand-made galaxy: the best planet of the best explored
// sector, the next best for a second fleet, a worthless unclaimed sector when nothing has value;
// journeys to planets taken meanwhile are dropped, and a fleet orbiting a free planet founds a
// colony there.
#include <gtest/gtest.h>

#include <memory>

#include "AIWorld.h"
#include "ai/AI_Colonize.h"
#include "universe/CourseNode.h"
#include "universe/Ship.h"

namespace aitest {
namespace {

constexpr int32_t kComputer = 1;

class ColonizeTest : public AIWorld {
protected:
    void SetUp() override {
        AIWorld::SetUp();
        Learn(kComputer, kColonyPod);
        while (Fleet* fleet = Owner().GetFirstFleet()) Owner().DeleteFleet(fleet, false);
        home_ = GetUniverse().FindSectorOf(Owner().GetFirstColony()->GetPlanet());
        // Every free planet is worthless to the species. Explored are home and the sectors one
        // jump away, which a colony ship's range reaches.
        for (int32_t i = 0; i < GetUniverse().GetSectorCount(); ++i) {
            Sector* sector = GetUniverse().GetSector(i);
            sector->SetExplored(kComputer, sector == home_ || home_->FindWormholeTo(*sector) ? 1 : 0);
            for (Planet* planet = sector->GetFirstPlanet(); planet; planet = planet->GetNext()) {
                if (planet->GetColony()) continue;
                planet->SetAtmosphere(2);
                planet->SetTemperature(-200);
            }
        }
    }
    player& Owner() { return Player(kComputer); }
    AI_Colonize& Colonize() { return ComputerPlayer(kComputer).GetColonize(); }
    Planet& HomePlanet() { return *Owner().GetFirstColony()->GetPlanet(); }

    // A planet the species can live on, worth more the larger it is.
    void MakeGood(Planet& planet, int32_t size) {
        planet.SetAtmosphere(1);
        planet.SetTemperature(Owner().GetRace()->GetPreferredTemperature());
        planet.SetSizeKind(size);
        planet.SetMinerals(1.0);
    }
    // A fleet of one colony ship standing at the object.
    Fleet* ColonyFleet(UniverseObject& at) {
        Fleet* fleet = Owner().CreateFleet(at, false);
        fleet->AddShip(std::make_unique<Ship>(*Owner().GetDesign(2)), false);
        EXPECT_TRUE(AI_BaseClass::IsColonyFleet(fleet));
        return fleet;
    }
    static UniverseObject* LastTarget(const Fleet& fleet) {
        const CourseNode* last = fleet.GetLastOrder();
        return last ? last->GetTarget() : nullptr;
    }
    // A neighbour of home with at least two planets and no colony.
    Sector* FreeSector() {
        for (int32_t i = 0; i < GetUniverse().GetSectorCount(); ++i) {
            Sector* sector = GetUniverse().GetSector(i);
            bool free = sector != home_ && home_->FindWormholeTo(*sector) && sector->CountPlanets() >= 2;
            for (Planet* planet = sector->GetFirstPlanet(); planet; planet = planet->GetNext()) free &= !planet->GetColony();
            if (free) return sector;
        }
        return nullptr;
    }

    Sector* home_ = nullptr;
};

TEST_F(ColonizeTest, TwoFleetsGoToTheBestAndTheNextBestPlanet) {
    Sector* target = FreeSector();
    ASSERT_NE(target, nullptr);
    Planet* best = target->GetFirstPlanet();
    Planet* next = best->GetNext();
    MakeGood(*best, 3);
    MakeGood(*next, 1);
    // A gas giant is worth nothing, whatever else it is.
    if (Planet* giant = next->GetNext()) {
        MakeGood(*giant, 3);
        giant->SetAtmosphere(Planet::kGiantAtmosphere);
        EXPECT_EQ(Colonize().PlanetValue(*giant), 0.0);
    }
    ASSERT_GT(Colonize().PlanetValue(*best), Colonize().PlanetValue(*next));
    Fleet* older = ColonyFleet(HomePlanet());
    Fleet* newer = ColonyFleet(HomePlanet());
    Colonize().SendColonyFleets();
    // The player's list is newest first.
    EXPECT_EQ(LastTarget(*newer), best);
    EXPECT_EQ(LastTarget(*older), next);
    // Both travel through wormholes first.
    EXPECT_GT(newer->CountOrders(), 1);

    // Someone else takes the best planet: the fleet bound for it gives up and is sent on.
    Player(2).AddColony(*best, false);
    Colonize().DropTakenTargets();
    EXPECT_FALSE(newer->HasOrders());
    EXPECT_EQ(LastTarget(*older), next);
    Colonize().SendColonyFleets();
    // The only planet of value left is already someone's journey: the fallback is a worthless
    // sector without a colony of the player.
    ASSERT_TRUE(newer->HasOrders());
    Planet* fallback = dynamic_cast<Planet*>(LastTarget(*newer));
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(Colonize().PlanetValue(*fallback), 0.0);
    EXPECT_NE(GetUniverse().FindSectorOf(fallback), home_);
    EXPECT_NE(fallback->GetAtmosphere(), Planet::kGiantAtmosphere);
    EXPECT_EQ(fallback, Colonize().FindFallbackPlanet());
}

TEST_F(ColonizeTest, AFleetOrbitingAFreePlanetFoundsAColony) {
    Planet* free = nullptr;
    for (Planet* planet = home_->GetFirstPlanet(); planet && !free; planet = planet->GetNext()) {
        if (!planet->GetColony()) free = planet;
    }
    ASSERT_NE(free, nullptr);
    MakeGood(*free, 2);
    Fleet* fleet = ColonyFleet(*free);
    fleet->SetOrbit(Fleet::kParkingRadius, free);
    // One orbiting a planet someone holds only leaves its orbit.
    Fleet* late = ColonyFleet(HomePlanet());
    late->SetOrbit(Fleet::kParkingRadius, &HomePlanet());
    const int32_t colonies = Owner().CountColonies();
    Colonize().ColonizeOrbitedPlanets();
    ASSERT_NE(Owner().FindColonyByPlanetId(free->GetId()), nullptr);
    EXPECT_EQ(Owner().CountColonies(), colonies + 1);
    EXPECT_EQ(fleet->CountShips(), 0);
    EXPECT_EQ(late->CountShips(), 1);
    EXPECT_EQ(late->GetParent(), nullptr);
}

TEST_F(ColonizeTest, WithNothingOfValueAndNoWorthlessSectorTheFleetStays) {
    // Every explored sector holds a colony of the player or a planet of value that is taken.
    for (int32_t i = 0; i < GetUniverse().GetSectorCount(); ++i) {
        Sector* sector = GetUniverse().GetSector(i);
        if (sector == home_) continue;
        sector->SetExplored(kComputer, 0);
    }
    Fleet* fleet = ColonyFleet(HomePlanet());
    Colonize().SendColonyFleets();
    EXPECT_FALSE(fleet->HasOrders());
    EXPECT_EQ(Colonize().FindFallbackPlanet(), nullptr);
    EXPECT_EQ(Colonize().FindBestSector({}), nullptr);
}

}  // namespace
}  // namespace aitest
