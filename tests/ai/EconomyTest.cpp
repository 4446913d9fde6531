// A computer's funding: nothing below a treasury of 5000 or while the share truncates to 0, then
// an equal share of a twentieth of the surplus over 10000 for each colony that builds.
#include <gtest/gtest.h>

#include <vector>

#include "AIWorld.h"
#include "ai/AI_Economy.h"
#include "empire/Installation.h"
#include "empire/ItemBuildMan.h"

namespace aitest {
namespace {

class EconomyTest : public AIWorld {
protected:
    // Colonies that build, each in another way, then idle ones. The home colony (complete
    // shipyard, no improvements known) is idle unless it builds a ship.
    void MakeColonies(int32_t building, int32_t idle) {
        Computer& computer = ComputerPlayer(1);
        Pcontrol& home = *computer.GetFirstColony();
        colonies_ = {&home};
        for (int32_t i = 1; i < building + idle; ++i) colonies_.push_back(&NewColony(1));
        for (int32_t i = 0; i < building; ++i) {
            Pcontrol& colony = *colonies_[i];
            switch (i % 3) {
                case 0: {
                    // A ship at its shipyard.
                    if (colony.FindShipyard() == nullptr) {
                        colony.BuildInstallation(kShipyard);
                        colony.SpendProduction(true);
                    }
                    ASSERT_TRUE(computer.GetItemBuildMan()->StartBuild(*colony.GetPlanet(), 1, ItemBuildMan::kBuildShip));
                    break;
                }
                case 1: colony.BuildInstallation(kShipyard); break;  // an installation under way
                default: {
                    // Its only work is a damaged installation.
                    Installation* shipyard = colony.BuildInstallation(kShipyard);
                    colony.SpendProduction(true);
                    ASSERT_TRUE(shipyard->IsComplete());
                    shipyard->TakeDamage(1.0);
                    break;
                }
            }
            ASSERT_TRUE(AI_Economy::IsBuilding(colony)) << i;
        }
        for (int32_t i = building; i < building + idle; ++i) ASSERT_FALSE(AI_Economy::IsBuilding(*colonies_[i])) << i;
    }

    std::vector<Pcontrol*> colonies_;
};

TEST_F(EconomyTest, FundingByTreasury) {
    struct Row {
        double treasury;
        int32_t building, idle;
        double share;
    };
    const Row rows[] = {
        {4999.0, 1, 1, 0.0},    // below the floor
        {10019.0, 1, 0, 0.0},   // 19 / 20 truncates to 0
        {10020.0, 1, 0, 1.0},
        {30000.0, 3, 2, 333.0}, // 1000 shared by three
        {9000.0, 2, 0, 0.0},    // above the floor, below the reserve
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.treasury);
        TearDown();
        SetUp();
        MakeColonies(row.building, row.idle);
        Computer& computer = ComputerPlayer(1);
        for (Pcontrol* colony : colonies_) colony->SetFunding(77.0);
        computer.SetFunds(player::kTreasury, row.treasury);
        computer.GetEconomy().FundColonies();
        for (int32_t i = 0; i < row.building + row.idle; ++i) {
            EXPECT_EQ(colonies_[i]->GetFunding(), i < row.building ? row.share : 0.0) << i;
        }
        EXPECT_DOUBLE_EQ(computer.GetTotalFunding(), row.share * row.building);
    }
}

TEST_F(EconomyTest, ClearingAndRates) {
    MakeColonies(2, 1);
    Computer& computer = ComputerPlayer(1);
    for (Pcontrol* colony : colonies_) colony->SetFunding(40.0);
    computer.SetRate(0, 30.0);
    computer.SetRate(2, 0.0);
    computer.GetEconomy().ClearFunding();
    for (Pcontrol* colony : colonies_) EXPECT_EQ(colony->GetFunding(), 0.0);
    EXPECT_EQ(computer.GetTotalFunding(), 0.0);
    computer.GetEconomy().SetFullRates();
    for (int32_t rate = 0; rate < Empire::kRateCount; ++rate) EXPECT_EQ(computer.GetRate(rate), 100.0);
    // Nothing of another player changes.
    EXPECT_EQ(Player(2).GetTotalFunding(), 0.0);
}

TEST_F(EconomyTest, AnUnboundEconomyDoesNothing) {
    AI_Economy economy;
    ComputerPlayer(1).GetFirstColony()->SetFunding(12.0);
    economy.ClearFunding();
    economy.FundColonies();
    economy.SetFullRates();
    EXPECT_EQ(ComputerPlayer(1).GetFirstColony()->GetFunding(), 12.0);
}

}  // namespace
}  // namespace aitest
