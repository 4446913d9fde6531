// Armed fleets fight to a finish: the loser's ships are destroyed or gone, the winner's crews
// gain experience from the shots that destroyed them, and the same seed plays the battle the
// same way, displayed or resolved.
#include "CombatFixture.h"

#include "foundation/Report.h"

namespace combattest {
namespace {

using shiptest::kEngine;
using shiptest::kFireControl;
using shiptest::kLaser;
using shiptest::kMissile;
using shiptest::kPointDefence;
using shiptest::kShield;

struct Result {
    std::vector<std::string> trace;
    int32_t steps = 0;
    bool standOff = false;
    int32_t survivors[2] = {0, 0};
    int32_t experience[2] = {0, 0};
    int32_t remaining[2] = {0, 0};
};

class FleetBattleTest : public CombatTest {
protected:
    // Three ships against two better ones; with humans == 1 owner 0 is human and hands its
    // ships to the computer, so the battle is displayed.
    Result Fight(int32_t humans) {
        // Object ids go on counting so the fleets of both runs stay distinct; nothing in a battle
        // depends on them.
        SeedRandom(4242);
        SetRollCounter(0);
        if (owners_.empty()) MakeOwners(2, humans);
        ClearRecentReports();
        auto battle = std::make_unique<Combat>();
        Fleet& many = MakeFleet(Owner(0), Point(100, 100), 2, 3, {kEngine, kFireControl, kLaser, kLaser, kPointDefence});
        Fleet& few = MakeFleet(Owner(1), Point(100, 100), 3, 2, {kEngine, kFireControl, kShield, kMissile, kLaser});
        battle->AddFleet(many, Combat::kLeftSide);
        battle->AddFleet(few, Combat::kRightSide);
        many.SetCombat(battle.get());
        few.SetCombat(battle.get());
        if (humans > 0) {
            for (CombatShip* ship : ShipsOf(*battle, 0)) ship->Order(CombatShip::kToggleComputerControl, DPoint(), nullptr);
        }
        Result result;
        bool ended = false;
        while (!ended && result.steps < 20000) {
            ended = battle->Step();
            ++result.steps;
        }
        EXPECT_TRUE(ended);
        result.standOff = battle->EndedInStandOff();
        for (int32_t owner = 0; owner < 2; ++owner) {
            result.survivors[owner] = battle->GetShips(owner).Count();
            for (CombatShip* ship : ShipsOf(*battle, owner)) result.experience[owner] += ship->GetShip()->GetExperience();
        }
        battle.reset();
        result.remaining[0] = many.CountShips();
        result.remaining[1] = few.CountShips();
        EXPECT_FALSE(many.InCombat());
        EXPECT_FALSE(few.InCombat());
        EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
        for (const ReportRecord& record : RecentReports()) {
            if (record.type == ReportType::Warning) result.trace.push_back(record.text);
        }
        return result;
    }
};

TEST_F(FleetBattleTest, AnAutoResolvedBattleHasAWinnerAndPlaysTheSameTwice) {
    const Result first = Fight(0);
    EXPECT_EQ(first.steps, 1) << "resolved within one call";
    EXPECT_FALSE(first.standOff);
    EXPECT_TRUE((first.survivors[0] == 0) != (first.survivors[1] == 0)) << first.survivors[0] << " " << first.survivors[1];
    const int32_t winner = first.survivors[0] > 0 ? 0 : 1;
    EXPECT_EQ(first.remaining[1 - winner], 0) << "the loser's ships are destroyed";
    // Damage dealt by the ratings credits nobody.
    EXPECT_EQ(first.experience[winner], 0);
#ifndef NDEBUG
    // Only debug builds write the draw trace; optimised ones compare the outcome alone.
    EXPECT_FALSE(first.trace.empty());
#endif
    const Result second = Fight(0);
    EXPECT_EQ(second.trace, first.trace);
    EXPECT_EQ(second.survivors[winner], first.survivors[winner]);
    EXPECT_EQ(second.experience[winner], first.experience[winner]);
}

TEST_F(FleetBattleTest, ADisplayedBattleHasAWinnerAndPlaysTheSameTwice) {
    const Result first = Fight(1);
    EXPECT_GT(first.steps, 1);
    EXPECT_FALSE(first.standOff);
    EXPECT_TRUE((first.survivors[0] == 0) != (first.survivors[1] == 0)) << first.survivors[0] << " " << first.survivors[1];
    const int32_t winner = first.survivors[0] > 0 ? 0 : 1;
    EXPECT_EQ(first.remaining[1 - winner], 0);
    EXPECT_GT(first.experience[winner], 0);
    const Result second = Fight(1);
    EXPECT_EQ(second.steps, first.steps);
    EXPECT_EQ(second.trace, first.trace);
    EXPECT_EQ(second.experience[winner], first.experience[winner]);
}

}  // namespace
}  // namespace combattest
