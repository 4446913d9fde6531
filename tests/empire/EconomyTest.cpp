// The economy period: growth and outputs by habitability and rates, trade income, the running
// cost and money running short.
#include <gtest/gtest.h>

#include "ColonyWorld.h"
#include "empire/Economy.h"
#include "empire/Personel.h"
#include "empire/TreatyRecord.h"

namespace colonytest {
namespace {

class EconomyTest : public ColonyWorld {
protected:
    // No officer skill, so the officer factors are 1.
    void ClearSkills(player& owner) {
        for (Personel* officer = owner.GetFirstPersonel(); officer; officer = officer->GetNext()) {
            for (int32_t area = 0; area < 4; ++area) officer->SetSkill(area, 0.0);
        }
    }
    // Player 2 with only a fresh colony of the habitability: population 5 on a planet of
    // minerals 2, flat research 4 and espionage 6, nothing to pay.
    Pcontrol& OnlyColony(int32_t habitability) {
        player& owner = Player(2);
        while (owner.GetFirstColony()) owner.RemoveColony(owner.GetFirstColony(), false);
        Pcontrol& colony = NewColony(2, habitability);
        colony.GetPlanet()->SetMinerals(2.0);
        colony.SetOutput(Pcontrol::kPopulation, 5.0);
        ClearSkills(owner);
        colony.SetFlatYield(Pcontrol::kResearch, 4.0);
        colony.SetFlatYield(Pcontrol::kEspionage, 6.0);
        owner.SetUpkeep(0.0);
        return colony;
    }
};

TEST_F(EconomyTest, HabitabilityScalesGrowthAndProductionOnly) {
    struct Case {
        int32_t habitability;
        double suitability;
    };
    for (const Case& c : {Case{2, 1.0}, Case{1, 0.5}, Case{0, 0.05}}) {
        SCOPED_TRACE(c.habitability);
        Pcontrol& colony = OnlyColony(c.habitability);
        ASSERT_EQ(Player(2).GetHabitability(*colony.GetPlanet()), c.habitability);
        EXPECT_EQ(Economy::SuitabilityOf(c.habitability), c.suitability);
        Economy(Player(2)).Update();
        // Money (5 x 10 yield) x minerals 2 x level factor 0.5 / 10, whatever the planet.
        EXPECT_DOUBLE_EQ(colony.GetOutput(Pcontrol::kMoney), 5.0);
        // Growth: 5 x (0 + 0.5 / 10) x s / 10.
        const double growth = 5.0 * (0.05 * c.suitability) / 10.0;
        EXPECT_DOUBLE_EQ(colony.GetGrowth(), growth);
        const double population = 5.0 + growth;
        EXPECT_DOUBLE_EQ(colony.GetOutput(Pcontrol::kPopulation), population);
        // Research and espionage: flat x rate 1 x 0.5 / 10; production x s as well.
        EXPECT_DOUBLE_EQ(colony.GetOutput(Pcontrol::kResearch), 0.2);
        EXPECT_DOUBLE_EQ(colony.GetOutput(Pcontrol::kEspionage), 0.3);
        EXPECT_DOUBLE_EQ(colony.GetOutput(Pcontrol::kProduction), population * 10.0 * c.suitability * 0.5 / 10.0);
        EXPECT_DOUBLE_EQ(Player(2).GetFunds(player::kResearchFunds), 0.2);
        EXPECT_DOUBLE_EQ(Player(2).GetFunds(player::kEspionageFunds), 0.3);
        Player(2).RemoveColony(&colony, false);
    }
}

TEST_F(EconomyTest, RatesOfZeroLeaveOnlyTheFundingsShareOfProduction) {
    Pcontrol& colony = OnlyColony(2);
    for (int32_t rate = 0; rate < 3; ++rate) Player(2).SetRate(rate, 0.0);
    colony.SetFunding(40.0);
    Player(2).SetFunds(player::kTreasury, 1000.0);
    Economy(Player(2)).Update();
    EXPECT_EQ(colony.GetOutput(Pcontrol::kResearch), 0.0);
    EXPECT_EQ(colony.GetOutput(Pcontrol::kEspionage), 0.0);
    EXPECT_DOUBLE_EQ(colony.GetOutput(Pcontrol::kProduction), 4.0);
    EXPECT_DOUBLE_EQ(colony.GetOutput(Pcontrol::kMoney), 5.0) << "money is not scaled by any rate";
}

TEST_F(EconomyTest, AColonyAboveItsMaximumIsCutBackInOnePeriod) {
    Pcontrol& colony = OnlyColony(2);
    colony.SetOutput(Pcontrol::kPopulation, colony.GetMaxPopulation() + 5.0);
    Economy(Player(2)).Update();
    EXPECT_DOUBLE_EQ(colony.GetGrowth(), -5.0);
    EXPECT_DOUBLE_EQ(colony.GetOutput(Pcontrol::kPopulation), colony.GetMaxPopulation());
}

TEST_F(EconomyTest, TradeIncomeIsATenthOfThePartnersLastIncomeDoubledByTrait6) {
    Player(1).SetIncome(1000.0);
    Player(2).SetIncome(500.0);
    // Peace, supply, then trade, proposed and accepted on both sides.
    for (int32_t type : {TreatyRecord::kPeace, TreatyRecord::kSupply, TreatyRecord::kTrade}) {
        if (type != TreatyRecord::kPeace) {
            ASSERT_TRUE(Player(0).Empire::SetTreaty(1, type, TreatyRecord::kProposedByUs));
            ASSERT_TRUE(Player(1).Empire::SetTreaty(0, type, TreatyRecord::kProposedByThem));
        }
        ASSERT_TRUE(Player(0).Empire::SetTreaty(1, type, TreatyRecord::kInForce));
        ASSERT_TRUE(Player(1).Empire::SetTreaty(0, type, TreatyRecord::kInForce));
    }
    Player(0).SetTradeIncome(2, 77.0);
    Economy(Player(0)).UpdateTradeIncome();
    EXPECT_DOUBLE_EQ(Player(0).GetTradeIncome(1), 100.0);
    EXPECT_EQ(Player(0).GetTradeIncome(2), 0.0) << "no trade treaty in force";
    Racetmpl race = *Player(0).GetRace();
    race.SetTrait(6, 1);
    Player(0).Setup(PlayerSetup(race, StringC("Traders"), 1, 1));
    Economy(Player(0)).UpdateTradeIncome();
    EXPECT_DOUBLE_EQ(Player(0).GetTradeIncome(1), 200.0);
}

TEST_F(EconomyTest, ARunningCostAboveTheTreasuryIsPaidInPart) {
    player& owner = Player(2);
    Pcontrol& colony = OnlyColony(2);
    colony.GetPlanet()->SetMinerals(0.0);  // no income
    owner.SetFunds(player::kTreasury, 30.0);
    owner.SetUpkeep(400.0);
    for (int32_t category = 1; category <= 3; ++category) owner.SetUpkeepBase(category, 0.0);
    Economy(owner).Update();
    EXPECT_EQ(owner.GetFunds(player::kTreasury), 0.0);
    EXPECT_DOUBLE_EQ(owner.GetFleetFundingPercent(), 75.0);
}

TEST_F(EconomyTest, MoneyShortLowersEveryRateAndTheFundingToTheirShare) {
    player& owner = Player(2);
    Pcontrol& colony = OnlyColony(2);
    owner.SetUpkeepBase(1, 20.0);  // costs 2 a period at rate 100
    owner.SetUpkeepBase(2, 0.0);
    owner.SetUpkeepBase(3, 60.0);  // 6
    colony.SetFunding(1.0);         // 2
    owner.SetFunds(player::kTreasury, 5.0);
    EXPECT_TRUE(Economy(owner).PayUpkeep());
    // 5 shared over 10 owed: each category's rate halves, the funding too.
    EXPECT_EQ(owner.GetRate(0), 50.0);
    EXPECT_EQ(owner.GetRate(1), 100.0) << "a base of 0 keeps its rate";
    EXPECT_EQ(owner.GetRate(2), 50.0);
    EXPECT_EQ(owner.GetTotalFunding(), 0.0) << "the whole part of 0.5";
    // What the lowered rates cost is paid: 1 and 3.
    EXPECT_DOUBLE_EQ(owner.GetFunds(player::kTreasury), 1.0);
}

}  // namespace
}  // namespace colonytest
