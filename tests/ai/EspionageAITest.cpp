// Which missions computers queue: none without contact or money, nothing while one waits, and
// only the types the treaty level allows against a target that has their subject.
#include <gtest/gtest.h>

#include <set>

#include "AIWorld.h"
#include "ai/AI_Espionage.h"
#include "empire/EspionageMan.h"
#include "empire/EspionageMission.h"
#include "empire/TreatyRecord.h"
#include "foundation/Random.h"

namespace aitest {
namespace {

constexpr int32_t kComputer = 1;

class EspionageAITest : public AIWorld {
protected:
    void SetUp() override {
        AIWorld::SetUp();
        Owner().SetFunds(player::kEspionageFunds, 100.0);
    }
    player& Owner() { return Player(kComputer); }
    AI_Espionage& Spy() { return ComputerPlayer(kComputer).GetEspionage(); }
    EspionageMan& Missions() { return *Owner().GetEspionageMan(); }
    void Set(int32_t a, int32_t b, int32_t type) {
        Player(a).SetTreaty(b, type, TreatyRecord::kInForce);
        Player(b).SetTreaty(a, type, TreatyRecord::kInForce);
    }
    // The types of the missions queued over many turns, each taken out after its turn.
    std::set<int32_t> QueuedTypes(int32_t turns) {
        std::set<int32_t> types;
        for (int32_t turn = 0; turn < turns; ++turn) {
            Spy().QueueMission();
            EspionageMission* mission = Missions().GetFirstMission();
            if (!mission) continue;
            EXPECT_EQ(Missions().CountMissions(), 1);
            EXPECT_EQ(mission->GetTargetPlayer(), 0);
            types.insert(mission->GetType());
            Missions().RemoveMission(mission);
        }
        return types;
    }
};

TEST_F(EspionageAITest, NoContactOrNoMoneyMeansNoMissionAndNoDraw) {
    Spy().SetCounterOps();
    EXPECT_EQ(Missions().GetCounterOpsShare(), 50.0);
    int32_t draws = GetRollCounter();
    Spy().QueueMission();
    EXPECT_EQ(Missions().GetFirstMission(), nullptr);
    EXPECT_EQ(GetRollCounter(), draws);

    Set(kComputer, 0, TreatyRecord::kPeace);
    Owner().SetFunds(player::kEspionageFunds, 0.0);
    Spy().QueueMission();
    EXPECT_EQ(Missions().GetFirstMission(), nullptr);
    EXPECT_EQ(GetRollCounter(), draws);

    // With money, one mission, and none more while it waits.
    Owner().SetFunds(player::kEspionageFunds, 100.0);
    Spy().QueueMission();
    ASSERT_NE(Missions().GetFirstMission(), nullptr);
    draws = GetRollCounter();
    Spy().QueueMission();
    EXPECT_EQ(Missions().CountMissions(), 1);
    EXPECT_EQ(GetRollCounter(), draws);
}

TEST_F(EspionageAITest, TheTreatyLevelLimitsTheTypes) {
    struct Row {
        std::vector<int32_t> treaties;  // put in force in this order
        std::set<int32_t> allowed;
    };
    const Row rows[] = {
        {{TreatyRecord::kPeace, TreatyRecord::kWar}, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {{TreatyRecord::kPeace}, {1, 2, 3, 4, 5, 6, 8}},
        {{TreatyRecord::kSupply, TreatyRecord::kTrade}, {4, 5, 8}},
        {{TreatyRecord::kAlliance}, {8}},
    };
    for (const Row& row : rows) {
        for (int32_t type : row.treaties) Set(kComputer, 0, type);
        const std::set<int32_t> types = QueuedTypes(60);
        // An empty queue would pass every row unseen.
        EXPECT_FALSE(types.empty());
        for (int32_t type : types) EXPECT_TRUE(row.allowed.count(type)) << type;
    }
}

TEST_F(EspionageAITest, ATargetWithoutTheSubjectIsSpiedOnOtherwise) {
    Set(kComputer, 0, TreatyRecord::kPeace);
    Set(kComputer, 0, TreatyRecord::kWar);
    while (Fleet* fleet = Player(0).GetFirstFleet()) Player(0).DeleteFleet(fleet, false);
    const std::set<int32_t> types = QueuedTypes(60);
    EXPECT_FALSE(types.empty());
    EXPECT_EQ(types.count(0), 0u);
    EXPECT_EQ(types.count(1), 0u);
    // The target's advisors are loyal to it: no mission of type 7 either, unless it has none.
    if (Player(0).FindPersonelByType(0) || Player(0).FindPersonelByType(1) || Player(0).FindPersonelByType(2) ||
        Player(0).FindPersonelByType(3)) {
        EXPECT_EQ(types.count(7), 0u);
    }
}

}  // namespace
}  // namespace aitest
