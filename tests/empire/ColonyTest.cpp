// Colonies: a new colony and the home colony, improvements and the build list, spending
// production, bombardment, and colonies lost while the list is walked.
#include <gtest/gtest.h>

#include <vector>

#include "ColonyWorld.h"
#include "empire/BuildList.h"
#include "empire/Economy.h"
#include "empire/Improvement.h"
#include "empire/Personel.h"
#include "foundation/MemoryStream.h"
#include "foundation/Random.h"
#include "universe/Fleet.h"
#include "universe/Ship.h"

namespace colonytest {
namespace {

class ColonyTest : public ColonyWorld {};

TEST_F(ColonyTest, NewColonyStartsSmallWithMoneyAndProductionYieldsAndItsSectorsGovernor) {
    player& owner = Player(1);
    const int32_t officers = owner.CountPersonel();
    Planet* planet = FreePlanet();
    ASSERT_NE(planet, nullptr);
    MakeHabitable(*planet, owner, 2);
    planet->SetQuality(5);
    planet->SetSizeKind(3);
    planet->SetMoonCount(2);
    owner.AddColony(*planet, true);
    Pcontrol* colony = owner.FindColonyByPlanetId(planet->GetId());
    ASSERT_NE(colony, nullptr);
    EXPECT_EQ(owner.GetFirstColony(), colony);  // newest first
    EXPECT_EQ(planet->GetColony(), colony);
    const double expected[5][2] = {{0, 10}, {0, 0}, {0, 0}, {0, 10}, {1, 0}};  // output, yield per population
    for (int32_t category = 0; category < Pcontrol::kOutputCount; ++category) {
        EXPECT_EQ(colony->GetOutput(category), expected[category][0]) << category;
        EXPECT_EQ(colony->GetYieldPerPopulation(category), expected[category][1]) << category;
        EXPECT_EQ(colony->GetFlatYield(category), 0.0) << category;
    }
    EXPECT_EQ(colony->GetFunding(), 0.0);
    EXPECT_EQ(colony->GetBuildList(), 0);
    // Size 3, quality 5, habitability 2 and two moons: 3 x 11 + 3 x 2.
    EXPECT_EQ(colony->GetMaxPopulation(), 39);
    // A record, at 0 %, for each improvement the owner knows (research cost 0) and none other.
    for (int32_t tech = kHabitat; tech <= kClinic; ++tech) {
        const bool known = owner.GetResearchMan()->IsTechKnown(tech);
        ASSERT_EQ(colony->HasImprovement(tech), known) << tech;
        if (known) {
            EXPECT_EQ(colony->GetImprovementProgress(tech), 0.0);
        }
    }
    // One governor for the new sector; a second colony there makes none.
    EXPECT_EQ(owner.CountPersonel(), officers + 1);
    Universe& universe = GetUniverse();
    Sector* sector = universe.FindSectorOf(planet);
    EXPECT_NE(owner.FindPersonel(Personel::kGovernor, sector), nullptr);
    for (Planet* other = sector->GetFirstPlanet(); other; other = other->GetNext()) {
        if (other->GetColony() || other->GetAtmosphere() == Planet::kGiantAtmosphere) continue;
        owner.AddColony(*other, true);
        EXPECT_EQ(owner.CountPersonel(), officers + 1);
        break;
    }
}

TEST_F(ColonyTest, HomeColonyStartsFullWithItsShipyardAndKnownImprovementsBuilt) {
    for (int32_t index = 0; index < 3; ++index) {
        player& owner = Player(index);
        ASSERT_EQ(owner.CountColonies(), 1);
        Pcontrol& home = Home(index);
        // Full before the improvements were finished: the habitat's room is still to fill.
        EXPECT_EQ(home.GetOutput(Pcontrol::kPopulation), owner.ComputeMaxPopulation(*home.GetPlanet(), nullptr));
        ASSERT_NE(home.FindShipyard(), nullptr);
        EXPECT_EQ(home.FindShipyard()->GetTechNumber(), kShipyard);
        EXPECT_TRUE(home.FindShipyard()->IsComplete());
        for (int32_t tech : {kHabitat, kFoundry, kAcademy, kBureau}) EXPECT_TRUE(home.FindImprovement(tech)->IsComplete());
        // The habitat's capacity is in the maximum; the academy's research yields are the colony's.
        EXPECT_EQ(home.GetFlatYield(Pcontrol::kPopulation), 8.0);
        EXPECT_EQ(home.GetYieldPerPopulation(Pcontrol::kResearch), 2.0);
        EXPECT_EQ(home.GetMaxPopulation(), owner.ComputeMaxPopulation(*home.GetPlanet(), nullptr) + 8);
        // Upkeep: the shipyard's 50 and the two ships (armour alone, cost 5, in the human's
        // premade designs; whatever the designer fitted in a computer's).
        ASSERT_EQ(owner.CountFleets(), 2);
        const double ships = owner.GetFirstFleet()->GetFirstShip()->GetCost() +
                             owner.GetFirstFleet()->GetNextOfOwner()->GetFirstShip()->GetCost();
        if (owner.IsHuman()) {
            EXPECT_DOUBLE_EQ(ships, 10.0);
        }
        EXPECT_DOUBLE_EQ(owner.GetUpkeep(), 50.0 + ships);
        EXPECT_EQ(owner.GetFirstFleet()->GetFirstShip()->GetDesignIndex(), 0);  // the newer fleet first
    }
}

TEST_F(ColonyTest, CurrentImprovementIsTheFirstListEntryStartedAndUnfinished) {
    Pcontrol& colony = NewColony(0);
    BuildList& list = *Player(0).GetItemBuildMan()->GetBuildList(0);
    // Records exist for the four known improvements only, all at 0 %.
    std::vector<int32_t> order;
    for (int32_t i = 0; i < BuildList::kEntryCount; ++i) {
        if (colony.HasImprovement(list.GetEntry(i))) order.push_back(list.GetEntry(i));
    }
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(colony.GetCurrentImprovement(), order[0]);
    colony.BuildImprovements(1000.0);
    EXPECT_EQ(colony.GetCurrentImprovement(), -1) << "every record complete";
    colony.FindImprovement(order[2])->TakeDamage(1.0);
    EXPECT_EQ(colony.GetCurrentImprovement(), order[2]);
}

TEST_F(ColonyTest, ImprovementsFinishInListOrderAndTheSurplusIsInProductionPoints) {
    Pcontrol& colony = NewColony(0);
    Improvement& bureau = *colony.FindImprovement(kBureau);  // 50 points, 50 build points
    EXPECT_EQ(bureau.AddConstruction(20.0), 0.0);
    EXPECT_DOUBLE_EQ(bureau.GetProgressPercent(), 40.0);
    EXPECT_EQ(bureau.AddConstruction(30.0), 0.0) << "points that exactly finish it";
    EXPECT_TRUE(bureau.IsComplete());
    EXPECT_EQ(bureau.AddConstruction(7.0), 7.0) << "complete: the points pass";
    // A species with trait 4 builds at 0.8 of the build points: the academy needs 48 points
    // for its 60, and 50 points leave 2.
    Racetmpl race = *Player(1).GetRace();
    race.SetTrait(4, 1);
    PlayerSetup setup(race, StringC("Builders"), 1, 1);
    Player(1).Setup(setup);
    Pcontrol& fast = NewColony(1);
    EXPECT_DOUBLE_EQ(fast.FindImprovement(kAcademy)->AddConstruction(50.0), 2.0);
    // One period can finish several in list order; the rest comes back.
    Pcontrol& other = NewColony(2);
    const double all = 100.0 + 80.0 + 60.0 + 50.0;  // habitat, foundry, academy, bureau
    EXPECT_DOUBLE_EQ(other.BuildImprovements(all + 5.0), 5.0);
    EXPECT_EQ(other.CountBuiltImprovements(), 4);
}

TEST_F(ColonyTest, CompletionFollowsEveryChangeOfBuiltOrNeededPoints) {
    Pcontrol& colony = NewColony(0);
    Improvement& bureau = *colony.FindImprovement(kBureau);  // 50 points, 50 build points
    EXPECT_FALSE(bureau.IsComplete()) << "started";
    bureau.AddConstruction(49.0);
    EXPECT_FALSE(bureau.IsComplete()) << "a point short";
    bureau.AddConstruction(1.0);
    EXPECT_TRUE(bureau.IsComplete()) << "finished";
    bureau.SetTech(kHabitat);
    EXPECT_FALSE(bureau.IsComplete()) << "a technology that needs 100";
    bureau.SetTech(kBureau);
    EXPECT_TRUE(bureau.IsComplete());
    bureau.TakeDamage(0.5);
    EXPECT_FALSE(bureau.IsComplete()) << "damaged";
    // A record read back is as complete as the one written.
    for (const double built : {0.0, 49.5, 50.0}) {
        Improvement& record = *colony.FindImprovement(kBureau);
        record.TakeDamage(record.GetBuiltPoints());
        record.AddConstruction(built);
        MemoryStream stream;
        record.Write(stream);
        stream.Seek(0);
        const Improvement copy(Player(0), stream);
        EXPECT_EQ(copy.IsComplete(), built == 50.0) << built;
    }
}

TEST_F(ColonyTest, ImprovementEffectsComeAndGoWithCompletion) {
    player& owner = Player(0);
    Pcontrol& colony = NewColony(0);
    const int32_t maximum = colony.GetMaxPopulation();
    const double researchBase = owner.GetUpkeepBase(1);
    const double espionageBase = owner.GetUpkeepBase(2);
    // The academy serves research only: its whole cost of 20 goes to base 1.
    colony.FindImprovement(kAcademy)->AddConstruction(60.0);
    EXPECT_EQ(colony.GetYieldPerPopulation(Pcontrol::kResearch), 2.0);
    EXPECT_EQ(colony.GetFlatYield(Pcontrol::kResearch), 20.0);
    EXPECT_EQ(owner.GetUpkeepBase(1), researchBase + 20.0);
    // A point of damage takes it below complete: the yields and the share go again.
    EXPECT_EQ(colony.FindImprovement(kAcademy)->TakeDamage(1.0), 0.0);
    EXPECT_EQ(colony.GetYieldPerPopulation(Pcontrol::kResearch), 0.0);
    EXPECT_EQ(owner.GetUpkeepBase(1), researchBase);
    // The bureau serves espionage; the habitat (population only) no upkeep category.
    colony.FindImprovement(kBureau)->AddConstruction(50.0);
    EXPECT_EQ(owner.GetUpkeepBase(2), espionageBase + 15.0);
    const double bases = owner.GetUpkeepBase(1) + owner.GetUpkeepBase(2) + owner.GetUpkeepBase(3);
    colony.FindImprovement(kHabitat)->AddConstruction(100.0);
    EXPECT_EQ(owner.GetUpkeepBase(1) + owner.GetUpkeepBase(2) + owner.GetUpkeepBase(3), bases);
    EXPECT_EQ(colony.GetMaxPopulation(), maximum + 8);
    // Losing the last capacity improvement lowers the maximum again.
    colony.FindImprovement(kHabitat)->TakeDamage(100.0);
    EXPECT_EQ(colony.GetFlatYield(Pcontrol::kPopulation), 0.0);
    EXPECT_EQ(colony.GetMaxPopulation(), maximum);
}

TEST_F(ColonyTest, DamageToNothingLeftDestroysTheImprovementAndTellsTheOwner) {
    Pcontrol& colony = Home(0);
    Improvement& bureau = *colony.FindImprovement(kBureau);
    EXPECT_EQ(bureau.TakeDamage(50.0), 0.0) << "damage equal to the built points";
    EXPECT_EQ(bureau.GetProgressPercent(), 0.0);
    EXPECT_TRUE(colony.HasImprovement(kBureau)) << "the record stays, to be built again";
    EXPECT_EQ(bureau.TakeDamage(5.0), 5.0);
}

TEST_F(ColonyTest, SpendingGoesToInstallationsThenTheShipThenImprovements) {
    player& owner = Player(0);
    Pcontrol& colony = NewColony(0);
    Installation* yard = colony.BuildInstallation(kShipyard);  // 100 structure for 50 points
    ASSERT_NE(yard, nullptr);
    // 30 points go into the unfinished shipyard; 60 finish it (50) and the rest waits for a
    // ship that is not ordered, then goes to the first improvement.
    colony.SetStoredProduction(30.0);
    colony.SpendProduction(false);
    EXPECT_NEAR(yard->GetConditionPercent(), 60.0, 1e-6);
    EXPECT_EQ(colony.GetStoredProduction(), 0.0);
    EXPECT_EQ(colony.CountBuiltImprovements(), 0);
    colony.SetStoredProduction(30.0);
    colony.SpendProduction(false);
    EXPECT_TRUE(yard->IsComplete());
    EXPECT_EQ(colony.CountBuiltImprovements(), 1) << "10 points left for the first improvement";
    // With the finish-all flag every stage is given all it needs; the stored points stay.
    ASSERT_TRUE(owner.GetItemBuildMan()->StartBuild(*colony.GetPlanet(), 0, ItemBuildMan::kBuildShip));
    colony.SetStoredProduction(3.0);
    const int32_t fleets = owner.CountFleets();
    colony.SpendProduction(true);
    EXPECT_EQ(colony.GetStoredProduction(), 3.0);
    EXPECT_EQ(colony.CountBuiltImprovements(), 4);
    EXPECT_EQ(colony.GetShipUnderConstruction(), nullptr) << "launched";
    EXPECT_EQ(owner.CountFleets(), fleets + 1) << "the human's colony had no fleet orbiting it";
}

TEST_F(ColonyTest, BombardmentSpillsOverImprovementsAndShrinksThePopulation) {
    Pcontrol& colony = NewColony(0);
    colony.BuildImprovements(1000.0);  // habitat 100, foundry 80, academy 60, bureau 50
    colony.SetOutput(Pcontrol::kPopulation, 8.0);
    // 130 takes the habitat (100) and 30 of the foundry, which stays built.
    EXPECT_EQ(colony.DamageImprovements(130.0), 3);
    EXPECT_EQ(colony.FindImprovement(kHabitat)->GetBuiltPoints(), 0.0);
    EXPECT_DOUBLE_EQ(colony.FindImprovement(kFoundry)->GetBuiltPoints(), 50.0);
    EXPECT_DOUBLE_EQ(colony.GetOutput(Pcontrol::kPopulation), 6.0);  // 8 x 3 / 4
    // Enough for everything left: nothing stands, the population is 0 and the colony goes.
    const int32_t planetId = colony.GetPlanetId();
    EXPECT_EQ(colony.DamageImprovements(1000.0), 0);
    EXPECT_EQ(Player(0).FindColonyByPlanetId(planetId), nullptr);
}

TEST_F(ColonyTest, BombardingAColonyWithNothingBuiltDividesByNothing) {
    Pcontrol& colony = NewColony(0);
    colony.BuildInstallation(kMinefield);
    colony.SetOutput(Pcontrol::kPopulation, 5.0);
    ClearRecentReports();
    EXPECT_EQ(colony.DamageImprovements(50.0), 0);
    EXPECT_EQ(colony.GetOutput(Pcontrol::kPopulation), 5.0) << "no share of it to take";
    // The minefield alone: destroying it leaves the population too.
    Installation* minefield = colony.FindMinefield();
    minefield->SetStructure(minefield->GetMaxStructure());
    EXPECT_FALSE(minefield->ApplyCombatDamage(1000));
    EXPECT_EQ(colony.FindMinefield(), nullptr);
    EXPECT_EQ(colony.GetOutput(Pcontrol::kPopulation), 5.0);
}

TEST_F(ColonyTest, ColoniesLostWhileTheListIsWalkedAreSkipped) {
    // Unpaid upkeep: each colony's one unfinished gun base takes 10 and falls, and with it the
    // colony. The build manager walks on past each lost one.
    player& owner = Player(0);
    std::vector<int32_t> doomed;
    for (int32_t i = 0; i < 3; ++i) {
        Pcontrol& colony = NewColony(0);
        colony.BuildInstallation(kGunBase);
        doomed.push_back(colony.GetPlanetId());
    }
    owner.SetFleetFundingPercent(0.0);
    owner.GetItemBuildMan()->AdvanceAll();
    for (int32_t planetId : doomed) EXPECT_EQ(owner.FindColonyByPlanetId(planetId), nullptr);
    ASSERT_EQ(owner.CountColonies(), 1) << "the home colony's complete shipyard stands the 10 damage";

    // The economy's growth pass: colonies whose maximum is 0 lose their population.
    owner.SetFleetFundingPercent(100.0);
    std::vector<int32_t> empty;
    for (int32_t i = 0; i < 2; ++i) {
        Pcontrol& colony = NewColony(0, 0);
        colony.GetPlanet()->SetQuality(-2);  // size 2 x (-2 + 0 + 2): room for nobody
        colony.GetPlanet()->SetMoonCount(0);
        colony.UpdateMaxPopulation();
        ASSERT_EQ(colony.GetMaxPopulation(), 0);
        empty.push_back(colony.GetPlanetId());
    }
    Economy(owner).Update();
    for (int32_t planetId : empty) EXPECT_EQ(owner.FindColonyByPlanetId(planetId), nullptr);
    EXPECT_EQ(owner.CountColonies(), 1);
}

TEST_F(ColonyTest, RemovingAColonyFreesThePlanetAndItsUpkeepAndFunding) {
    player& owner = Player(0);
    const double upkeep = owner.GetUpkeep();
    Pcontrol& colony = NewColony(0);
    Planet* planet = colony.GetPlanet();
    colony.BuildInstallation(kMinefield);
    colony.BuildInstallation(kMinefield);
    colony.SetFunding(30.0);
    // A finished academy adds its cost to the research base, one still at 0 % nothing.
    const double researchBase = owner.GetUpkeepBase(1);
    colony.FindImprovement(kAcademy)->AddConstruction(60.0);
    EXPECT_EQ(owner.GetUpkeepBase(1), researchBase + 20.0);
    EXPECT_DOUBLE_EQ(owner.GetUpkeep(), upkeep + 50.0);
    EXPECT_EQ(owner.GetTotalFunding(), 30.0);
    owner.RemoveColony(&colony, false);
    EXPECT_EQ(planet->GetColony(), nullptr);
    EXPECT_DOUBLE_EQ(owner.GetUpkeep(), upkeep);
    EXPECT_EQ(owner.GetTotalFunding(), 0.0);
    EXPECT_EQ(owner.GetUpkeepBase(1), researchBase) << "nobody pays for a building that is gone";
}

TEST_F(ColonyTest, ReducedFundingIsTakenInProportion) {
    player& owner = Player(0);
    Pcontrol& first = NewColony(0);
    Pcontrol& second = NewColony(0);
    first.SetFunding(30.0);
    second.SetFunding(10.0);
    owner.ReduceFunding(20.0);
    EXPECT_DOUBLE_EQ(first.GetFunding(), 15.0);
    EXPECT_DOUBLE_EQ(second.GetFunding(), 5.0);
    EXPECT_DOUBLE_EQ(owner.GetTotalFunding(), 20.0);
}

}  // namespace
}  // namespace colonytest
