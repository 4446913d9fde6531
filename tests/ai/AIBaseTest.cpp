// What every AI object asks: habitability for the species, scouts and colony ships, which fleets
// are scout, colony or combat fleets (one ship of the kind, never several), and the counts of
// ships built and under construction; a computer read back is bound to its AI objects, and the
// task runs every computer.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AIWorld.h"
#include "ai/AI_BaseClass.h"
#include "empire/ItemBuildMan.h"
#include "foundation/FormatException.h"
#include "foundation/HullResource.h"
#include "foundation/MemoryStream.h"
#include "game/AITask.h"
#include "universe/Ship.h"

namespace aitest {
namespace {

class AIBaseTest : public AIWorld {
protected:
    // A new fleet at the player's home planet holding ships of these design slots.
    Fleet* FleetOf(int32_t index, std::vector<int32_t> slots) {
        player& owner = Player(index);
        Fleet* fleet = owner.CreateFleet(*owner.GetFirstColony()->GetPlanet(), false);
        for (int32_t slot : slots) fleet->AddShip(std::make_unique<Ship>(*owner.GetDesign(slot)), false);
        return fleet;
    }
    const AI_BaseClass& Base(int32_t index) { return ComputerPlayer(index).GetEconomy(); }
};

TEST_F(AIBaseTest, FleetsOfOneShipOfAKindAreScoutOrColonyFleets) {
    Learn(1, kColonyPod);
    const AI_BaseClass& base = Base(1);
    // The starting fleets: a scout (newest, first in the list) and a transport built before the
    // pod was known.
    Fleet* startScout = Player(1).GetFirstFleet();
    ASSERT_TRUE(AI_BaseClass::IsScoutFleet(startScout));
    EXPECT_FALSE(AI_BaseClass::IsColonyFleet(startScout->GetNextOfOwner()));
    EXPECT_TRUE(AI_BaseClass::IsCombatFleet(startScout->GetNextOfOwner()));

    Fleet* settlers = FleetOf(1, {2});
    Fleet* twoScouts = FleetOf(1, {0, 0});
    Fleet* twoSettlers = FleetOf(1, {2, 2});
    Fleet* empty = FleetOf(1, {});
    EXPECT_TRUE(AI_BaseClass::IsColonyFleet(settlers));
    EXPECT_FALSE(AI_BaseClass::IsScoutFleet(twoScouts));
    EXPECT_FALSE(AI_BaseClass::IsColonyFleet(twoSettlers));
    EXPECT_TRUE(AI_BaseClass::IsCombatFleet(twoScouts));
    EXPECT_TRUE(AI_BaseClass::IsCombatFleet(twoSettlers));
    EXPECT_FALSE(AI_BaseClass::IsCombatFleet(empty));

    EXPECT_EQ(base.FindScoutFleet(), startScout);
    EXPECT_EQ(base.FindNextColonyFleet(nullptr), settlers);
    EXPECT_EQ(base.FindNextColonyFleet(settlers), nullptr);

    EXPECT_EQ(base.CountScouts(), 1);
    EXPECT_EQ(base.CountColonyShips(), 1);
    // Hull counts come from combat fleets only: the two pairs and the old transport.
    EXPECT_EQ(base.CountShipsOfHull(0), 2);
    EXPECT_EQ(base.CountShipsOfHull(2), 3);

    // Ships under construction count too.
    Planet& home = *Player(1).GetFirstColony()->GetPlanet();
    ASSERT_TRUE(Player(1).GetItemBuildMan()->StartBuild(home, 0, ItemBuildMan::kBuildShip));
    EXPECT_EQ(base.CountScouts(), 2);
    EXPECT_EQ(base.CountShipsOfHull(0), 3);
    ASSERT_TRUE(Player(1).GetItemBuildMan()->StartBuild(home, 2, ItemBuildMan::kBuildShip));
    EXPECT_EQ(base.CountColonyShips(), 2);
    EXPECT_EQ(base.CountScouts(), 1);
}

TEST_F(AIBaseTest, HabitabilityForTheSpecies) {
    const AI_BaseClass& base = Base(1);
    Planet& planet = *GetUniverse().GetSector(0)->GetFirstPlanet();
    const int32_t ideal = Player(1).GetRace()->GetPreferredTemperature();
    struct Row {
        int32_t atmosphere, temperature;
        double habitability;
    };
    const Row rows[] = {{1, ideal, 1.0}, {1, -200, 0.5}, {2, -200, 0.0}, {Planet::kGiantAtmosphere, ideal, 0.0}};
    for (const Row& row : rows) {
        planet.SetAtmosphere(row.atmosphere);
        planet.SetTemperature(row.temperature);
        EXPECT_EQ(base.GetHabitability(&planet), row.habitability) << row.atmosphere << " " << row.temperature;
    }
    EXPECT_EQ(base.GetHabitability(nullptr), 0.0);
    AI_Economy unbound;
    planet.SetAtmosphere(1);
    EXPECT_EQ(unbound.GetHabitability(&planet), 0.0);
    EXPECT_EQ(unbound.CountScouts(), 0);
}

TEST_F(AIBaseTest, AComputerReadBackIsBoundToItsAIObjects) {
    Computer& computer = ComputerPlayer(2);
    MemoryStream out;
    computer.Write(out);
    MemoryStream in(out.GetBytes());
    Computer copy(in);
    EXPECT_EQ(in.BytesLeft(), 0);
    EXPECT_EQ(copy.GetEconomy().GetPlayer(), &copy);
    EXPECT_EQ(copy.GetTAndT().GetPlayer(), &copy);
    EXPECT_EQ(copy.GetShipDes().GetPlayer(), &copy);
    // The designs and their versions come back with the player part.
    for (int32_t hull = 0; hull < kHullKindCount; ++hull) {
        EXPECT_EQ(copy.GetDesignVersion(hull), computer.GetDesignVersion(hull));
        EXPECT_EQ(copy.GetDesign(hull)->GetName(), computer.GetDesign(hull)->GetName());
    }
}

// A computer builds and refits from the design of each hull kind in the slot of that kind, and play
// never leaves one of those slots empty or holding another hull; a record that does is refused.
TEST_F(AIBaseTest, AComputersRecordWithoutTheDesignOfEachHullInItsSlotIsRefused) {
    struct Row {
        const char* what;
        int32_t computer;
        int32_t emptied;  // the slot whose design goes
        int32_t moved;    // where a copy of a design goes: -1 none
        int32_t from;     // the slot that copy comes from
    };
    const Row rows[] = {
        {"the scout slot empty", 1, 0, -1, -1},
        {"the colony design moved past the hull slots", 2, 2, 7, 2},
        {"a cruiser design in the light slot", 1, 1, 1, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Computer& computer = ComputerPlayer(row.computer);
        auto removed = std::make_unique<Ship>(*computer.GetDesign(row.emptied));
        std::unique_ptr<Ship> copy = row.moved >= 0 ? std::make_unique<Ship>(*computer.GetDesign(row.from)) : nullptr;
        computer.RemoveDesign(row.emptied, false);
        if (copy) {
            ASSERT_EQ(computer.AddDesignAt(row.moved, std::move(copy)), row.moved);
        }
        MemoryStream out;
        computer.Write(out);
        // Put back, for the next row and for the record that must still read.
        if (row.moved >= 0) computer.RemoveDesign(row.moved, false);
        ASSERT_EQ(computer.AddDesignAt(row.emptied, std::move(removed)), row.emptied);
        MemoryStream good;
        computer.Write(good);
        MemoryStream back(good.GetBytes());
        EXPECT_NO_THROW(Computer{back});
        MemoryStream in(out.GetBytes());
        EXPECT_THROW(Computer{in}, FormatException);
    }
}

TEST_F(AIBaseTest, TheTaskRunsEveryComputerAndNoHuman) {
    for (int32_t i = 0; i < 3; ++i) Player(i).SetRate(1, 10.0);
    AITask task;
    EXPECT_TRUE(task.Execute());
    EXPECT_EQ(Player(0).GetRate(1), 10.0);
    EXPECT_EQ(Player(1).GetRate(1), 100.0);
    EXPECT_EQ(Player(2).GetRate(1), 100.0);
}

}  // namespace
}  // namespace aitest
