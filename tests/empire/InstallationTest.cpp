// Installations: stacking by kind, construction, unpaid upkeep, the shipyard's ship, the
// upgrade rule and the battle state.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ColonyWorld.h"
#include "empire/Personel.h"
#include "ai/Computer.h"
#include "foundation/MemoryStream.h"
#include "foundation/Random.h"
#include "foundation/Report.h"
#include "game/P_ShipAction.h"
#include "universe/Fleet.h"
#include "universe/Ship.h"

namespace colonytest {
namespace {

// Adds nothing to ColonyWorld. It gives the tests their name and serves as the base of the fixture
// with a weaker shipyard.
class InstallationTest : public ColonyWorld {};

TEST_F(InstallationTest, OrdersStackByKind) {
    struct Case {
        int32_t tech;
        int32_t records;  // after two orders
        int32_t units;
    };
    // A colony holds a single shipyard and a single training base, so a second order for either is
    // refused. The other kinds take the second order as another unit in the same record.
    const Case cases[] = {
        {kShipyard, 1, 1}, {kTraining, 1, 1}, {kMissileBase, 1, 2}, {kGunBase, 1, 2}, {kFighterBase, 1, 2}, {kMinefield, 1, 2},
    };
    for (const Case& c : cases) {
        // A fresh colony for each kind, so that the counts of records start from nothing.
        Pcontrol& colony = NewColony(1);
        player& owner = Player(1);
        const double upkeep = owner.GetUpkeep();
        const Installation* first = colony.BuildInstallation(c.tech);
        ASSERT_NE(first, nullptr) << c.tech;
        const bool stacked = colony.BuildInstallation(c.tech) != nullptr;
        EXPECT_EQ(stacked, c.units == 2) << c.tech;
        EXPECT_EQ(colony.CountInstallationRecords(), c.records) << c.tech;
        EXPECT_EQ(colony.GetFirstInstallation()->GetCount(), c.units) << c.tech;
        // Only the units ordered are running cost.
        EXPECT_DOUBLE_EQ(owner.GetUpkeep() - upkeep, c.units * owner.GetTechCost(*ResearchMan::FindTech(c.tech))) << c.tech;
    }
}

TEST_F(InstallationTest, AThirdMinefieldUnitMustBeBuiltAgain) {
    Pcontrol& colony = NewColony(0);
    Installation* minefield = colony.BuildInstallation(kMinefield);
    colony.BuildInstallation(kMinefield);
    minefield->AddConstruction(1000.0, true);
    ASSERT_TRUE(minefield->IsComplete());
    // A unit added to a finished record raises the maximum by 30 but brings no structure of its
    // own. The record goes from 60 of 60 to 60 of 90, which is 66.7 %, and is incomplete again.
    colony.BuildInstallation(kMinefield);
    EXPECT_EQ(minefield->GetCount(), 3);
    EXPECT_DOUBLE_EQ(minefield->GetMaxStructure(), 90.0);
    EXPECT_DOUBLE_EQ(minefield->GetStructure(), 60.0);
    EXPECT_NEAR(minefield->GetConditionPercent(), 66.7, 0.05);
    EXPECT_EQ(colony.CountInstallations(), 0) << "minefields do not count";
    EXPECT_EQ(colony.CountMineUnits(), 3);
}

TEST_F(InstallationTest, AnOrderBeyondTheLastUnitIsRefusedAndCostsNothing) {
    Pcontrol& colony = NewColony(0);
    player& owner = Player(0);
    Installation* minefield = colony.BuildInstallation(kMinefield);
    while (minefield->GetCount() < Installation::kMaxUnits) ASSERT_EQ(colony.BuildInstallation(kMinefield), minefield);
    // Read only after the record is full, so that the refused order is the only thing that could
    // still change it.
    const double upkeep = owner.GetUpkeep();
    EXPECT_EQ(colony.BuildInstallation(kMinefield), nullptr);
    EXPECT_EQ(minefield->GetCount(), Installation::kMaxUnits);
    EXPECT_EQ(owner.GetUpkeep(), upkeep);
}

TEST_F(InstallationTest, ConstructionReturnsTheUnusedPointsAndOnlyFinishingIsAnnounced) {
    Pcontrol& colony = Home(0);  // the local player's
    // Home(0) is used because its owner is the local player, whose messages are collected.
    // Whatever the setup announced is dropped here.
    feedback_.messages.clear();
    Installation* base = colony.BuildInstallation(kGunBase);  // 60 structure for 30 points
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(feedback_.messages.empty()) << "ordering is not finishing";
    // Each point gives 60 / 30 = 2 of structure, so 10 points give 20 and none is left over.
    EXPECT_EQ(base->AddConstruction(10.0, true), 0.0);
    EXPECT_NEAR(base->GetStructure(), 20.0, 1e-6);
    // 40 more points: 20 finish it, 20 come back.
    EXPECT_NEAR(base->AddConstruction(40.0, true), 20.0, 1e-6);
    EXPECT_TRUE(base->IsComplete());
    EXPECT_EQ(feedback_.messages.size(), 1u);
    // A finished installation takes nothing, and the whole amount comes back to the caller.
    EXPECT_EQ(base->AddConstruction(5.0, true), 5.0);
}

TEST_F(InstallationTest, UnpaidUpkeepBuildsNothingAndDamagesWithOneDrawEach) {
    Pcontrol& colony = NewColony(0);
    for (int32_t tech : {kMinefield, kTraining, kGunBase}) colony.BuildInstallation(tech)->AddConstruction(1000.0, false);
    Player(0).SetFleetFundingPercent(70.0);
    const int32_t draws = GetRollCounter();
    // While the fleet funding is below 100 %, construction is skipped and the 55 points are handed
    // back whole. In its place one draw is made for each of the three installations to decide
    // whether it loses structure.
    EXPECT_EQ(colony.BuildInstallations(55.0), 55.0);
    EXPECT_EQ(GetRollCounter() - draws, 3);
    // Any hit took 10 off a complete installation; none was built.
    for (Installation* i = colony.GetFirstInstallation(); i; i = i->GetNext()) {
        const double lost = i->GetMaxStructure() - i->GetStructure();
        EXPECT_TRUE(lost == 0.0 || lost == 10.0) << i->GetTechNumber();
    }
    // Fully paid, nothing is drawn.
    Player(0).SetFleetFundingPercent(100.0);
    const int32_t paid = GetRollCounter();
    colony.BuildInstallations(55.0);
    EXPECT_EQ(GetRollCounter(), paid);
}

TEST_F(InstallationTest, ShipPointsAreScaledByTheRateAndTheRestComesBackAsProduction) {
    player& owner = Player(0);
    Pcontrol& colony = Home(0);
    Installation& yard = *colony.FindShipyard();
    // No advisor skill: the rate is the shipyard's 2.
    for (Personel* officer = owner.GetFirstPersonel(); officer; officer = officer->GetNext()) officer->SetSkill(3, 0.0);
    ASSERT_TRUE(owner.GetItemBuildMan()->StartBuild(*colony.GetPlanet(), 2, ItemBuildMan::kBuildShip));
    const double cost = yard.GetShipCost();
    // The first point puts 2 into the ship, so a cost above 4 makes sure that it does not finish
    // the ship already.
    ASSERT_GT(cost, 4.0);
    EXPECT_EQ(yard.AddShipPoints(1.0), 0.0);
    EXPECT_DOUBLE_EQ(yard.GetShipPoints(), 2.0);
    // Ten points are 20 ship points; the ship needs cost - 2 of them.
    const int32_t fleets = owner.CountFleets();
    const int32_t ships = owner.GetFirstFleet()->CountShips();
    // What the ship no longer needs is turned back into production by dividing by the rate. With a
    // cost of 12, for example, 10 of the 20 ship points would be left over and 5 production points
    // would come back.
    EXPECT_DOUBLE_EQ(yard.AddShipPoints(10.0), (20.0 - (cost - 2.0)) / 2.0);
    EXPECT_EQ(yard.GetShipUnderConstruction(), nullptr);
    // A human's ship joins the first fleet orbiting the planet.
    EXPECT_EQ(owner.CountFleets(), fleets);
    EXPECT_EQ(owner.GetFirstFleet()->CountShips(), ships + 1);
}

TEST_F(InstallationTest, AComputersShipAlwaysGetsANewFleet) {
    player& owner = Player(1);
    ASSERT_TRUE(owner.IsComputer());
    Pcontrol& colony = Home(1);
    ASSERT_TRUE(owner.GetItemBuildMan()->StartBuild(*colony.GetPlanet(), 0, ItemBuildMan::kBuildShip));
    const int32_t fleets = owner.CountFleets();
    colony.FindShipyard()->AddShipPoints(1000.0);
    // The first fleet in the list is now the new one and holds the single ship, unlike a human's
    // ship, which joins a fleet already in orbit.
    EXPECT_EQ(owner.CountFleets(), fleets + 1);
    EXPECT_EQ(owner.GetFirstFleet()->CountShips(), 1);
}

TEST_F(InstallationTest, AReplacedShipUnderConstructionIsDestroyed) {
    player& owner = Player(0);
    Pcontrol& colony = Home(0);
    ItemBuildMan& builder = *owner.GetItemBuildMan();
    ASSERT_TRUE(builder.StartBuild(*colony.GetPlanet(), 0, ItemBuildMan::kBuildShip));
    // The id is kept and not the pointer, because the second order destroys the first ship.
    const int32_t firstId = colony.GetShipUnderConstruction()->GetId();
    ASSERT_TRUE(builder.StartBuild(*colony.GetPlanet(), 2, ItemBuildMan::kBuildShip));
    EXPECT_NE(colony.GetShipUnderConstruction()->GetId(), firstId);
    EXPECT_EQ(colony.GetShipUnderConstruction()->GetDesignIndex(), 2);
    // Orders that cannot start anything are refused.
    EXPECT_FALSE(builder.StartBuild(*colony.GetPlanet(), 57, ItemBuildMan::kBuildShip));
    EXPECT_FALSE(builder.StartBuild(*Home(1).GetPlanet(), kMinefield, ItemBuildMan::kBuildInstallation));
}

TEST_F(InstallationTest, NewTechnologiesUpgradeButNeverDowngrade) {
    player& owner = Player(0);
    Pcontrol& colony = Home(0);
    Installation& yard = *colony.FindShipyard();
    Installation& guns = *colony.BuildInstallation(kGunBase);
    EXPECT_EQ(guns.GetWeaponComponent(), kBeam);
    EXPECT_EQ(guns.GetShieldComponent(), Installation::kNoTech);
    // Two steps are needed: the first makes the technology known, the second lets the player's
    // installations react to it. The shield further down arrives through OnBonusTech, which must
    // upgrade them as well.
    owner.GetResearchMan()->GrantTech(kShipyard2);
    owner.OnTechAcquired(-1, kShipyard2);
    EXPECT_EQ(yard.GetTechNumber(), kShipyard2);
    EXPECT_FALSE(yard.IsComplete()) << "the better yard must be built up";
    // The older yard, gained again (a gift), does not replace the better one.
    yard.UpgradeComponents(kShipyard);
    EXPECT_EQ(yard.GetTechNumber(), kShipyard2);
    // A gun base takes a beam of higher mean damage (40 / 4 = 10 against 23 / 3) and a shield.
    owner.GetResearchMan()->GrantTech(kBeam2);
    owner.OnTechAcquired(-1, kBeam2);
    EXPECT_EQ(guns.GetWeaponComponent(), kBeam2);
    // Offering the older beam again must change nothing, since its mean damage of about 7.7 is
    // below the 10 of the one installed.
    guns.UpgradeComponents(kBeam);
    EXPECT_EQ(guns.GetWeaponComponent(), kBeam2);
    owner.GetResearchMan()->GrantTech(kShield);
    owner.OnBonusTech(0, kShield);
    EXPECT_EQ(guns.GetShieldComponent(), kShield);
    EXPECT_EQ(yard.GetShieldComponent(), Installation::kNoTech) << "unarmed kinds carry no components";
    // New armed installations start with the best known.
    EXPECT_EQ(colony.BuildInstallation(kMissileBase)->GetWeaponComponent(), kMissile);
    EXPECT_EQ(colony.BuildInstallation(kFighterBase)->GetFighterComponent(), kFighter);
}

// The better shipyard stands on 40 points of structure where the first stood on 100.
class WeakerShipyardTest : public InstallationTest {
protected:
    // Replaces one technology of the test data and leaves the rest to MakeTech. The 40 in the last
    // place is what the test reads back as the maximum structure.
    Resource* FixtureTech(int32_t number) override {
        return number == kShipyard2 ? InstallationTech(kShipyard2, 5, 100, 3, 80, 80, 40) : MakeTech(number);
    }
};

// What stands is cut to the maximum of the technology it now stands on, upgraded in play or
// loaded against data whose maximum is lower than the save's structure; so a yard reads back as
// it stands, whole.
TEST_F(WeakerShipyardTest, AnUpgradeOrALoadToLessStructureCutsWhatStands) {
    player& owner = Player(0);
    Installation& yard = *Home(0).FindShipyard();
    // Brings the yard to its full 100, so that the change to a maximum of 40 really has something
    // to cut.
    yard.SetStructure(yard.GetMaxStructure());
    ASSERT_EQ(yard.GetStructure(), 100.0);
    owner.GetResearchMan()->GrantTech(kShipyard2);
    owner.OnTechAcquired(-1, kShipyard2);
    ASSERT_EQ(yard.GetTechNumber(), kShipyard2);
    EXPECT_EQ(yard.GetMaxStructure(), 40.0);
    EXPECT_EQ(yard.GetStructure(), 40.0);
    // Complete although the technology changed, because the structure that was cut equals the new
    // maximum. With the ordinary data the same upgrade leaves the yard unfinished.
    EXPECT_TRUE(yard.IsComplete());
    const std::vector<uint8_t> bytes = Bytes(yard);
    {
        MemoryStream stream(bytes);
        Installation read(owner, stream);
        EXPECT_EQ(Bytes(read), bytes);
    }
    // The save's structure (after seven ints and the shield flag) above today's maximum.
    MemoryStream fields(bytes);
    int32_t skipped = 0;
    // Reading the fields one by one moves the stream to just behind the structure, and that
    // position is where the untouched rest of the record begins.
    for (int i = 0; i < 7; ++i) fields.ReadInt(skipped);
    uint8_t flag = 0;
    double structure = 0.0;
    fields.ReadUChar(flag).ReadDouble(structure);
    MemoryStream above;
    above.WriteDouble(1000.0);
    // Seven ints of 4 bytes and the flag of 1 make 29 bytes, all that stands before the structure.
    // The edited record is this head, the new value of 1000 and then the original's tail.
    std::vector<uint8_t> edited(bytes.begin(), bytes.begin() + 29);
    edited.insert(edited.end(), above.GetBytes().begin(), above.GetBytes().end());
    edited.insert(edited.end(), bytes.begin() + fields.Tell(), bytes.end());
    MemoryStream stream(edited);
    Installation read(owner, stream);
    EXPECT_EQ(read.GetStructure(), 40.0);
    // Writing the installation again gives the original bytes, so besides the cut structure the
    // rest of the record was read correctly around the edit.
    EXPECT_EQ(Bytes(read), bytes);
}

// Damage fills the main layer up to the shield's strength of 250, then the step layer up to its
// capacity of 5, and only what exceeds both gets through. Regeneration takes 25 off the main layer
// and empties the step layer.
TEST_F(InstallationTest, ShieldsAbsorbInTwoLayersAndRegenerate) {
    Pcontrol& colony = NewColony(0);
    Installation& base = *colony.BuildInstallation(kMissileBase);
    base.ResetCombatState();
    EXPECT_EQ(base.GetShieldStrength(), 250);
    EXPECT_EQ(base.GetHeldDamage(), 20);
    EXPECT_EQ(base.GetStepCapacity(), 5);
    EXPECT_EQ(base.GetStepLoad(), 5);
    EXPECT_EQ(base.GetRegeneration(), 25);
    EXPECT_EQ(base.GetShieldFlag(), 1);
    struct Case {
        int32_t held;
        int32_t damage;
        int32_t through;
        int32_t load;
    };
    // With 248 held, a hit of 4 puts 2 into the main layer and 2 into the step layer. A hit of 12
    // puts in 2 and 5 and lets 5 through. With 250 held, a hit of 3 goes into the step layer
    // whole.
    for (const Case& c : {Case{248, 4, 0, 2}, Case{248, 12, 5, 5}, Case{250, 3, 0, 3}}) {
        // Fill the main layer, regenerate (held 225, step layer empty), then hold c.held.
        base.ResetCombatState();
        // A reset leaves 20 held, so 253 is more than enough to fill the main layer to 250, and
        // regeneration then brings it to 225.
        base.AbsorbDamage(253);
        base.RegenerateShield();
        base.AbsorbDamage(c.held - 225);
        ASSERT_EQ(base.GetHeldDamage(), c.held);
        ASSERT_EQ(base.GetStepLoad(), 0);
        EXPECT_EQ(base.AbsorbDamage(c.damage), c.through) << c.held << " " << c.damage;
        EXPECT_EQ(base.GetStepLoad(), c.load) << c.held << " " << c.damage;
    }
    // Regeneration 25: 30 held become 5, 10 become 0.
    for (const auto& [held, after] : {std::pair{30, 5}, std::pair{10, 0}}) {
        base.ResetCombatState();
        // Counted from the 20 that a reset leaves, so the argument is 10 for the first pair and
        // -10 for the second. Regeneration by 25 has to stop at 0 and not go below it.
        base.AbsorbDamage(held - 20);
        base.RegenerateShield();
        EXPECT_EQ(base.GetHeldDamage(), after);
        EXPECT_EQ(base.GetStepLoad(), 0);
    }
}

TEST_F(InstallationTest, DamageCountsSurvivingUnitsAndRemovesTheRecordAtZero) {
    Pcontrol& colony = NewColony(0);
    Installation& mines = *colony.BuildInstallation(kMinefield);
    colony.BuildInstallation(kMinefield);
    colony.BuildInstallation(kMinefield);
    mines.AddConstruction(1000.0, false);  // 90 structure
    const int32_t draws = GetRollCounter();
    EXPECT_EQ(mines.TakeDamage(0.0), 3) << "full";
    // Each unit stands for 30 of structure and a part of one counts as a whole: 45 left make 2
    // units, 0.1 left makes 1.
    EXPECT_EQ(mines.TakeDamage(45.0), 2) << "half";
    EXPECT_EQ(mines.TakeDamage(44.9), 1) << "a sliver";
    EXPECT_EQ(GetRollCounter(), draws) << "only weapon bases draw";
    // Kept for the lookup after the next hit, when the record is gone and mines may no longer be
    // used.
    const int32_t id = mines.GetId();
    EXPECT_EQ(Player(0).FindInstallationById(id), &mines);
    EXPECT_EQ(mines.TakeDamage(1.0), 0);
    // The colony itself is still usable after this, as the gun base ordered below shows.
    // TakeDamage removes only the installation's record.
    EXPECT_EQ(Player(0).FindInstallationById(id), nullptr) << "every unit gone with the record";
    // A weapon base draws once per hit.
    Installation& guns = *colony.BuildInstallation(kGunBase);
    guns.AddConstruction(1000.0, false);
    const int32_t before = GetRollCounter();
    guns.TakeDamage(1.0);
    guns.TakeDamage(1.0);
    EXPECT_EQ(GetRollCounter() - before, 2);
}

// The colony answers these lookups from its list of installations, so each way the list can change
// is followed by a new lookup: an order, a newer record in front, a removal and a reload.
TEST_F(InstallationTest, TheShipyardAndTrainingBaseAreFoundAfterEveryChangeOfTheList) {
    Pcontrol& colony = NewColony(0);
    EXPECT_EQ(colony.FindShipyard(), nullptr);
    colony.BuildInstallation(kMinefield);
    EXPECT_EQ(colony.FindShipyard(), nullptr) << "another kind";
    Installation* yard = colony.BuildInstallation(kShipyard);
    ASSERT_NE(yard, nullptr);
    EXPECT_EQ(colony.FindShipyard(), yard) << "built";
    EXPECT_EQ(colony.FindKind6Installation(), nullptr);
    Installation* training = colony.BuildInstallation(kTraining);
    ASSERT_NE(training, nullptr);
    EXPECT_EQ(colony.FindKind6Installation(), training);
    colony.BuildInstallation(kGunBase);
    EXPECT_EQ(colony.FindShipyard(), yard) << "a newer record in front of it";
    // False tells the caller that the record did not survive the loss of its unit, and the pointer
    // training is dead from here on.
    EXPECT_FALSE(colony.RemoveInstallation(training));
    EXPECT_EQ(colony.FindKind6Installation(), nullptr) << "its only unit gone";
    EXPECT_EQ(colony.FindShipyard(), yard);
    // A colony read back finds its own copy.
    MemoryStream stream;
    colony.Write(stream);
    // The stream stands at its end after writing and must go back to the start before the copy can
    // read it.
    stream.Seek(0);
    Pcontrol copy(Player(0), stream);
    ASSERT_NE(copy.FindShipyard(), nullptr);
    // The copy has to find its own shipyard object with the same id. The original's address would
    // mean that the two colonies share a pointer.
    EXPECT_NE(copy.FindShipyard(), yard);
    EXPECT_EQ(copy.FindShipyard()->GetId(), yard->GetId());
    EXPECT_FALSE(colony.RemoveInstallation(yard));
    EXPECT_EQ(colony.FindShipyard(), nullptr) << "its last unit gone";
}

TEST_F(InstallationTest, LosingTheOnlyBuildingEmptiesTheColony) {
    Pcontrol& colony = NewColony(0);
    Installation& guns = *colony.BuildInstallation(kGunBase);
    guns.AddConstruction(1000.0, false);
    // Read in advance because the colony disappears together with its only building, and with it
    // both references held here.
    const int32_t planetId = colony.GetPlanetId();
    // The 1000 far exceeds the 60 of structure, and false reports that the installation is gone.
    // Unlike TakeDamage on its own, this path also removes a colony left without buildings.
    EXPECT_FALSE(guns.ApplyCombatDamage(1000));
    EXPECT_EQ(Player(0).FindColonyByPlanetId(planetId), nullptr);
}

TEST_F(InstallationTest, RefitCreditsTheOldHullAndKeepsTheShipWhenItCannot) {
    player& owner = Player(0);
    Pcontrol& colony = Home(0);
    Fleet& fleet = *owner.GetFirstFleet();
    Ship& ship = *fleet.GetFirstShip();
    const int32_t shipId = ship.GetId();
    // Sends the refit as a player's order would arrive, with player 0 as the sender, and answers
    // whether it was carried out. The ship is named by its id, so the same call works for each
    // attempt.
    auto refit = [&](int32_t slot) {
        P_ShipAction packet(0, P_ShipAction::kRefit, shipId, slot);
        packet.SetSender(0);
        return packet.Execute();
    };
    EXPECT_FALSE(refit(57)) << "an empty design slot";
    EXPECT_EQ(fleet.GetFirstShip(), &ship);
    ASSERT_TRUE(owner.GetItemBuildMan()->StartBuild(*colony.GetPlanet(), 0, ItemBuildMan::kBuildShip));
    EXPECT_FALSE(refit(2)) << "the shipyard is busy";
    EXPECT_EQ(fleet.GetFirstShip(), &ship);
    // Clears the yard, so that the next refusal comes from the design and not from a busy
    // shipyard.
    colony.FindShipyard()->SetShipUnderConstruction(nullptr);
    EXPECT_FALSE(refit(ship.GetDesignIndex())) << "the ship's own design";
    EXPECT_EQ(fleet.GetFirstShip(), &ship);
    // A copy of its design (a new serial) costs what the undamaged old hull is worth: finished at once.
    constexpr int32_t kCopy = 60;
    ASSERT_EQ(owner.AddDesignAt(kCopy, std::make_unique<Ship>(*owner.GetDesign(ship.GetDesignIndex()))), kCopy);
    ASSERT_TRUE(refit(kCopy));
    EXPECT_EQ(owner.FindInstallationById(colony.FindShipyard()->GetId()), colony.FindShipyard());
    // The credit for the old hull covers the whole cost, so the progress is full before any points
    // are added. The new ship is still in the yard at this moment, as the next check shows.
    EXPECT_DOUBLE_EQ(colony.FindShipyard()->GetShipProgressPercent(), 100.0);
    EXPECT_EQ(colony.GetShipUnderConstruction()->GetDesignIndex(), kCopy);
}

}  // namespace
}  // namespace colonytest
