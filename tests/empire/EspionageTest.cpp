// Espionage: mission prices, the payment walk, the failure and interception rolls, the nine kinds
// of mission, queues that lose missions while they are walked, and the records.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "ColonyWorld.h"
#include "empire/EspionageMan.h"
#include "empire/EspionageMission.h"
#include "empire/Human.h"
#include "empire/Improvement.h"
#include "empire/Personel.h"
#include "empire/TradePkg.h"
#include "foundation/FormatException.h"
#include "foundation/Random.h"
#include "support/ScriptedDraws.h"
#include "universe/Fleet.h"
#include "universe/Ship.h"

namespace colonytest {
namespace {

using testworld::ScriptDraws;

// Missions reach their target in two ways here: Queue puts them into a player's EspionageMan,
// whose update or forced run then walks the list, while RunForced and several tests build one on
// the stack and call Execute directly. Outcomes are read from the game objects and from the
// message texts collected in feedback_. Tests that depend on chance fix the draws with ScriptDraws
// first.
class EspionageTest : public ColonyWorld {
protected:
    EspionageMan& Spies(int32_t index) { return *Player(index).GetEspionageMan(); }

    // The level stands fourth here but last in the constructor of EspionageMission, so the
    // arguments are reordered on the way. A -1 for planet, officer or fleet names no particular
    // object and leaves the choice to the mission. The manager owns the result: the pointer is
    // good only while the mission stays in the queue, and null means the manager refused it.
    EspionageMission* Queue(int32_t owner, int32_t target, int32_t type, int32_t level = 0, int32_t planet = -1,
                            int32_t officer = -1, int32_t fleet = -1) {
        auto mission = std::make_unique<EspionageMission>(owner, target, type, planet, officer, fleet, level);
        // Taken before the move, because the unique_ptr is empty afterwards. It is handed out only
        // when AddMission accepted the mission.
        EspionageMission* queued = mission.get();
        if (!Spies(owner).AddMission(std::move(mission))) return nullptr;
        return queued;
    }

    // Executes a new mission of player 0 against player 1, forced, and answers the text player 0
    // (the local player) was shown.
    std::string RunForced(int32_t type, int32_t planet = -1, int32_t officer = -1, int32_t fleet = -1) {
        // Without this, a mission that shows no message would be judged by the text of an earlier
        // one.
        feedback_.messages.clear();
        EspionageMission mission(0, 1, type, planet, officer, fleet, 0);
        mission.Execute(true);
        return LastText();
    }

    // The newest message, without the date before it.
    std::string LastText() const {
        if (feedback_.messages.empty()) return "";
        const std::string text(feedback_.messages.back()->GetText().Chars());
        // The search takes the first separator, not the last, because the mission text holds more
        // of them, as in "Steal Tech: Marks: Failed". Only the part up to the first one is cut
        // off.
        const size_t dated = text.find(": ");
        return dated == std::string::npos ? text : text.substr(dated + 2);
    }

    // Walks the owner's linked list of fleets. An emptied fleet stays in that list and adds 0.
    int32_t CountShips(int32_t index) {
        int32_t ships = 0;
        for (Fleet* fleet = Player(index).GetFirstFleet(); fleet; fleet = fleet->GetNextOfOwner()) ships += fleet->CountShips();
        return ships;
    }

    // Named apart, so the texts tell who is who.
    void SetUp() override {
        // The base must create the players first, since the loop below reads each one's race to
        // set it up again under a new name.
        ColonyWorld::SetUp();
        const char* names[] = {"Spies", "Marks", "Others"};
        for (int32_t i = 0; i < 3; ++i) {
            Player(i).Setup(PlayerSetup(*Player(i).GetRace(), StringC(names[i]), i + 3, i + 1));
        }
    }
};

// The level scales both price and chance. Stealing technology costs 1000 at level 0 and 2000 at
// level 1, and subverting a governor fails at 0.45 on level 1 and 0.6 on level 2. Trait 3 doubles
// the chance without capping it, so 0.6 becomes 1.2, which no roll of 1 to 100 can beat.
TEST_F(EspionageTest, PricesAndFailureChancesFollowTheTables) {
    struct Row {
        int32_t type;
        int32_t level;
        bool trait3;
        double cost;
        double chance;
    };
    const Row rows[] = {
        {EspionageMission::kStealShip, 0, false, 500, 0.15},
        {EspionageMission::kSabotageShip, 1, false, 400, 0.45},
        {EspionageMission::kSubvertGovernor, 2, false, 6000, 0.6},
        {EspionageMission::kAssassinateAdvisor, 2, false, 3000, 1.0},  // always fails unforced
        {EspionageMission::kToppleEmpire, 0, false, 5000, 0.2},
        {EspionageMission::kStealTech, 1, false, 2000, 0.6},
        {EspionageMission::kStealTech, 1, true, 2000, 1.2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "type " << row.type << " level " << row.level);
        EspionageMission mission(0, 1, row.type, -1, -1, -1, row.level);
        EXPECT_DOUBLE_EQ(mission.GetCost(), row.cost);
        EXPECT_EQ(mission.GetFunds(), 0.0);
        EXPECT_DOUBLE_EQ(EspionageMission::FailureChanceOf(row.type, row.level, row.trait3), row.chance);
    }
    EspionageMission mission(0, 1, EspionageMission::kStealTech, -1, -1, -1, 0);
    // 333 of a cost of 1000 is 33.3 %, reported as the whole number 33. The next 1000 would bring
    // the funds to 1333, so the surplus is dropped at the cost.
    mission.AddFunds(333.0);
    EXPECT_EQ(mission.GetProgressPercent(), 33);
    mission.AddFunds(1000.0);
    EXPECT_EQ(mission.GetProgressPercent(), 100);
    EXPECT_TRUE(mission.IsFunded());
    EXPECT_EQ(mission.GetFunds(), 1000.0) << "funds stop at the cost, where a save can hold them";
}

// Each refused order differs from the accepted one in a single respect, so each null answers for
// one check. The final count of 1 shows that a refusal leaves nothing behind in the queue.
TEST_F(EspionageTest, MissionsEnterTheQueueOnlyAgainstAnotherPlayerWithinTheTables) {
    EXPECT_EQ(Spies(0).GetCounterOpsShare(), 100.0) << "a new player keeps everything back";
    EXPECT_NE(Queue(0, 1, EspionageMission::kStealTech), nullptr);
    EXPECT_EQ(Queue(0, 0, EspionageMission::kStealTech), nullptr) << "against its own owner";
    EXPECT_EQ(Queue(0, 3, EspionageMission::kStealTech), nullptr) << "against nobody";
    EXPECT_EQ(Queue(0, 1, EspionageMission::kTypeCount), nullptr) << "a tenth type";
    EXPECT_EQ(Queue(0, 1, EspionageMission::kStealTech, EspionageMission::kLevelCount), nullptr) << "a fourth level";
    // Built by hand because Queue uses one index both for the manager and for the mission's owner,
    // and so cannot produce a mismatch between them.
    auto foreign = std::make_unique<EspionageMission>(2, 1, EspionageMission::kStealTech, -1, -1, -1, 0);
    EXPECT_FALSE(Spies(0).AddMission(std::move(foreign))) << "a mission of another owner";
    EXPECT_EQ(Spies(0).CountMissions(), 1);
}

// AddMission puts a new mission at the head of the list and the walk starts there, which is why
// the later order is served first. The budget is the part of the espionage funds that the
// counter-operations share does not keep back.
TEST_F(EspionageTest, FundsPayTheNewestMissionsFirst) {
    player& owner = Player(0);
    EspionageMission* older = Queue(0, 1, EspionageMission::kStealTech);  // cost 1000
    older->AddFunds(600.0);                                                // 400 to go
    EspionageMission* newer = Queue(0, 1, EspionageMission::kStealShip);  // cost 500
    newer->AddFunds(200.0);                                                // 300 to go
    owner.SetFunds(player::kEspionageFunds, 1000.0);

    // Share 100: nothing is paid.
    Spies(0).EspionageUpdate();
    EXPECT_EQ(newer->GetFunds(), 200.0);
    EXPECT_EQ(older->GetFunds(), 600.0);

    // Share 50: a budget of 500. The newer is paid its 300 and executed; the older gets 200.
    Spies(0).SetCounterOpsShare(50.0);
    Spies(0).EspionageUpdate();
    // The rolls are not scripted, since an executed mission leaves the queue whether it succeeded
    // or not. From here on newer points to a mission that is gone, so only older may be read. Its
    // 600 grew by the 200 left over from the budget of 500.
    ASSERT_EQ(Spies(0).CountMissions(), 1);
    EXPECT_EQ(Spies(0).GetFirstMission(), older);
    EXPECT_EQ(older->GetFunds(), 800.0);
    EXPECT_EQ(owner.GetFunds(player::kEspionageFunds), 1000.0) << "the walk spends no money of its own";
}

// Two rolls of 1 to 100 stand between a mission and its effect. The first fails it when the roll
// is at most the chance in percent, the second intercepts it when the roll is at most the target's
// counter-operations strength. With level 1 and a chance of 0.6, a roll of 60 fails and 61 goes on
// to the second roll.
TEST_F(EspionageTest, RollsDecideFailureAndInterception) {
    struct Row {
        const char* what;
        int32_t owner;
        int32_t target;
        int32_t failureRoll;    // 1..100
        int32_t interceptRoll;  // 1..100, 0 when none is drawn
        bool trait3;
        bool forced;
        // Compared as a prefix, because the number of the stolen technology follows "Tech " and
        // differs between rows.
        const char* text;  // what the local player, 0, was shown
    };
    const Row rows[] = {
        {"0.6 fails on 60", 0, 1, 60, 0, false, false, "Steal Tech: Marks: Failed"},
        {"strength 10 intercepts 10", 0, 1, 61, 10, false, false, "Steal Tech: Marks: Failed - Intercepted By Counter-OPs"},
        {"11 gets through", 0, 1, 61, 11, false, false, "Steal Tech: Marks: Succeeded - Tech "},
        {"trait 3 fails on 100", 0, 1, 100, 0, true, false, "Steal Tech: Marks: Failed"},
        {"forced ignores both", 0, 1, 1, 1, true, true, "Steal Tech: Marks: Succeeded - Tech "},
        {"the target hears", 1, 0, 61, 10, false, false, "Intercepted: Steal Tech: from Marks"},
    };
    // Target 1: three colonies and espionage funds 30 at share 100, strength 10. Target 0: one
    // colony and funds 10, strength 10.
    NewColony(1);
    // With the home colony this makes three, so the strength is 30 at a share of 100 % divided by
    // 3, which is 10.
    NewColony(1);
    // Something to steal for each row that gets through.
    for (int32_t tech : {kShipyard2, kBeam2, kShield}) Player(1).GetResearchMan()->AcquireTech(tech);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        player& owner = Player(row.owner);
        // A copy of the race is changed and given back through Setup. The trait is written as 0 as
        // well as 1, so a row does not inherit it from the row before.
        Racetmpl race = *owner.GetRace();
        race.SetTrait(3, row.trait3 ? 1 : 0);
        owner.Setup(PlayerSetup(race, owner.GetName(), row.owner + 3, row.owner + 1));
        // Both sums are set again for each row and after Setup, so the strength is 10 on either
        // side whatever the earlier rows did.
        Player(1).SetFunds(player::kEspionageFunds, 30.0);
        Player(0).SetFunds(player::kEspionageFunds, 10.0);
        const int32_t known = Player(0).GetResearchMan()->GetKnownCount();
        // A scripted pair is the range and the value drawn from it, counted from 0, while the
        // mission counts its rolls from 1. A roll of 60 is therefore scripted as 59.
        std::vector<std::pair<int32_t, int32_t>> draws = {{100, row.failureRoll - 1}};
        if (row.interceptRoll > 0) draws.push_back({100, row.interceptRoll - 1});
        ScriptDraws(draws);
        feedback_.messages.clear();
        const int32_t before = GetRollCounter();
        EspionageMission mission(row.owner, row.target, EspionageMission::kStealTech, -1, -1, -1, 1);
        const bool succeeded = mission.Execute(row.forced);
        // The forced row also makes two draws although it ignores both results, so forcing a
        // mission does not change how many random numbers it uses.
        EXPECT_EQ(GetRollCounter() - before, row.interceptRoll > 0 ? 2 : 1) << "the second roll only after the first";
        const std::string text = LastText();
        EXPECT_EQ(text.substr(0, std::string(row.text).size()), row.text) << text;
        // Player 0 is the one watched in each row. In the last row he is the target, and the
        // intercepted mission must leave his technologies as they were.
        EXPECT_EQ(Player(0).GetResearchMan()->GetKnownCount(), known + (succeeded ? 1 : 0));
    }
}

// Chances that land on a whole percent only after a multiplication (30 % at level 1's one and a
// half times is 45 %) fail on exactly that roll and no higher one.
TEST_F(EspionageTest, AChanceOfAWholePercentFailsOnThatRollExactly) {
    struct Row {
        int32_t type;
        bool trait3;
        int32_t percent;  // the table's chance at level 1
    };
    // Stealing a ship appears only with the trait: its 15 % becomes 22.5 % at level 1, and
    // doubling that gives the whole 45 %. Such products, computed in floating point, can land a
    // hair beside the whole number, and a plain comparison could then put the limit one roll off.
    const Row rows[] = {
        {EspionageMission::kStealShip, true, 45},      {EspionageMission::kSabotageShip, false, 45},
        {EspionageMission::kSabotageShip, true, 90},   {EspionageMission::kFomentRebellion, false, 45},
        {EspionageMission::kFomentRebellion, true, 90}, {EspionageMission::kSubvertGovernor, false, 45},
        {EspionageMission::kSubvertGovernor, true, 90},
    };
    player& owner = Player(0);
    for (const Row& row : rows) {
        Racetmpl race = *owner.GetRace();
        race.SetTrait(3, row.trait3 ? 1 : 0);
        owner.Setup(PlayerSetup(race, owner.GetName(), 3, 1));
        for (const int32_t roll : {row.percent, row.percent + 1}) {
            SCOPED_TRACE(::testing::Message() << "type " << row.type << " trait " << row.trait3 << " roll " << roll);
            // A counter-operations roll of 100 lets every mission that passes the first roll through.
            ScriptDraws({{100, roll - 1}, {100, 99}});
            const int32_t before = GetRollCounter();
            EspionageMission mission(0, 1, row.type, -1, -1, -1, 1);
            mission.Execute(false);
            // The result of Execute is not used, because a mission that passes both rolls may
            // still find no target. The number of draws shows the outcome of the first roll by
            // itself: one draw at the percentage, two at one above it.
            EXPECT_EQ(GetRollCounter() - before == 1, roll == row.percent) << "only a failed first roll stops at one draw";
        }
    }
}

TEST_F(EspionageTest, ATargetWithoutColoniesInterceptsEverything) {
    player& target = Player(2);
    target.RemoveColony(target.GetFirstColony(), false);
    ASSERT_EQ(target.CountColonies(), 0);
    // The fleet is still there, so the player has lost the colonies but not everything.
    ASSERT_NE(target.GetFirstFleet(), nullptr);
    EXPECT_EQ(target.GetEspionageMan()->GetCounterOpsStrength(), std::numeric_limits<double>::infinity());
    // Plain arithmetic would now divide 0 by 0 and give a NaN, which compares false with any roll
    // and would let missions through. The strength has to stay infinite here too.
    target.GetEspionageMan()->SetCounterOpsShare(0.0);
    EXPECT_EQ(target.GetEspionageMan()->GetCounterOpsStrength(), std::numeric_limits<double>::infinity())
        << "nothing divided by no colonies";
    // Both rolls are 100, the highest there is. That passes the failure chance of 30 %, so only
    // the infinite strength can stop the mission.
    ScriptDraws({{100, 99}, {100, 99}});
    EspionageMission mission(0, 2, EspionageMission::kSabotageShip, -1, -1, -1, 0);
    EXPECT_FALSE(mission.Execute(false));
    EXPECT_EQ(LastText(), "Sabotage Ship: Others: Failed - Intercepted By Counter-OPs");
}

TEST_F(EspionageTest, ShipMissionsStealOrDestroyTheFirstShipOfTheNamedFleet) {
    player& owner = Player(0);
    player& target = Player(1);
    // New fleets go to the front of the list, so the second one is the older. Naming it, and not
    // the first, shows that the mission follows the fleet id and does not simply take the head of
    // the list.
    Fleet* named = target.GetFirstFleet()->GetNextOfOwner();  // the older fleet, design 2
    // Kept before the theft, because afterwards the named fleet has no first ship to ask.
    const StringC shipName = named->GetFirstShip()->GetName();
    const int32_t ownerFleets = owner.CountFleets();
    const std::string text = RunForced(EspionageMission::kStealShip, -1, -1, named->GetId());
    EXPECT_EQ(named->CountShips(), 0);
    ASSERT_EQ(owner.CountFleets(), ownerFleets + 1);
    // The fleet made for the stolen ship stands at the head of the thief's list. The ship's own
    // link to its fleet must have moved along with it, which is checked further down.
    Fleet* stolen = owner.GetFirstFleet();
    EXPECT_EQ(std::string(stolen->GetName().Chars()), "Stolen Ship Fleet");
    ASSERT_EQ(stolen->CountShips(), 1);
    EXPECT_EQ(stolen->GetFirstShip()->GetName(), shipName);
    EXPECT_EQ(stolen->GetFirstShip()->GetFleet(), stolen);
    const std::string expected = std::string("Steal Ship: Marks: Succeeded - ") + std::string(shipName.Chars()) + " in " +
                                 std::string(named->GetName().Chars()) + " to Stolen Ship Fleet";
    EXPECT_EQ(text, expected);

    // The named fleet is empty now: sabotage falls back on the first fleet with a ship.
    const int32_t ships = CountShips(1);
    RunForced(EspionageMission::kSabotageShip, -1, -1, named->GetId());
    EXPECT_EQ(CountShips(1), ships - 1);
    // One ship was stolen and one destroyed, and now none is left. Forcing a mission skips the
    // rolls but not the need for a target.
    EXPECT_EQ(RunForced(EspionageMission::kSabotageShip), "Sabotage Ship: Marks: Failed - No Targets Found");
}

TEST_F(EspionageTest, SabotageRemovesAnInstallationUnitOrWrecksTheLowestImprovement) {
    player& target = Player(1);
    Pcontrol& mined = NewColony(1);
    // Two orders of the same kind stack in one record with a count of 2. Sabotage takes one unit
    // from it, so the record survives with 1.
    mined.BuildInstallation(kMinefield);
    mined.BuildInstallation(kMinefield);
    ASSERT_EQ(mined.GetFirstInstallation()->GetCount(), 2);
    const std::string planet(mined.GetPlanet()->GetName().Chars());
    EXPECT_EQ(RunForced(EspionageMission::kSabotagePlanet, mined.GetPlanetId()),
              "Sabotage Planet: Marks: Succeeded - Tech 8 on " + planet);
    EXPECT_EQ(mined.GetFirstInstallation()->GetCount(), 1);

    // Improvements only: the lowest-numbered one falls, even one still at 0 % (the habitat), so
    // the built academy above it is spared. (The home colony has its shipyard, but the mission
    // names this one.)
    Pcontrol& bare = NewColony(1);
    // The new colony was founded before the others go, so the player holds at least one
    // throughout. The reference mined must not be used after this line.
    target.RemoveColony(&mined, false);
    target.RemoveColony(&Home(1), false);
    bare.FindImprovement(kAcademy)->AddConstruction(1000.0);
    ASSERT_EQ(bare.GetYieldPerPopulation(Pcontrol::kResearch), 2.0);
    const std::string barePlanet(bare.GetPlanet()->GetName().Chars());
    EXPECT_EQ(RunForced(EspionageMission::kSabotagePlanet, bare.GetPlanetId()),
              "Sabotage Planet: Marks: Succeeded - Tech 15 on " + barePlanet);
    // The habitat was at 0 before the mission and is at 0 after it, yet the mission counts as a
    // success: an improvement qualifies as a target by its number, not by its progress.
    EXPECT_EQ(bare.GetImprovementProgress(kHabitat), 0.0);
    EXPECT_TRUE(bare.FindImprovement(kAcademy)->IsComplete());

    // A built habitat falls to 0 and loses its effects.
    bare.FindImprovement(kHabitat)->AddConstruction(1000.0);
    // Shows that the finished habitat has an effect, so that the 0 read after the sabotage means
    // something.
    ASSERT_EQ(bare.GetFlatYield(Pcontrol::kPopulation), 8.0);
    EXPECT_EQ(RunForced(EspionageMission::kSabotagePlanet, bare.GetPlanetId()),
              "Sabotage Planet: Marks: Succeeded - Tech 15 on " + barePlanet);
    EXPECT_EQ(bare.GetImprovementProgress(kHabitat), 0.0);
    EXPECT_EQ(bare.GetFlatYield(Pcontrol::kPopulation), 0.0);
    // The academy's yield is still 2, so taking away the habitat's effect did not disturb that of
    // the other improvement.
    EXPECT_EQ(bare.GetYieldPerPopulation(Pcontrol::kResearch), 2.0);
}

TEST_F(EspionageTest, RebellionTakesTheNamedColonyAndToppleEliminatesATargetWithColonies) {
    player& target = Player(1);
    Pcontrol& colony = NewColony(1);
    // The planet outlives the colony. Pointer and name are taken now because the colony reference
    // is dead once the rebellion succeeds.
    Planet* planet = colony.GetPlanet();
    const std::string name(planet->GetName().Chars());
    EXPECT_EQ(RunForced(EspionageMission::kFomentRebellion, planet->GetId()),
              "Forment Rebellion: Marks: Succeeded - " + name);
    // The link is held on both sides, in the player's list and in the planet, and both ends have
    // to be cleared.
    EXPECT_EQ(target.FindColonyByPlanetId(planet->GetId()), nullptr);
    EXPECT_EQ(planet->GetColony(), nullptr);
    EXPECT_FALSE(target.IsEliminated()) << "the home colony and fleets remain";

    ASSERT_GT(target.CountColonies(), 0);
    // A topple names no object, so its text ends right after the dash.
    EXPECT_EQ(RunForced(EspionageMission::kToppleEmpire), "Topple Empire: Marks: Succeeded - ");
    EXPECT_TRUE(target.IsEliminated());
    EXPECT_EQ(target.CountColonies(), 0);
    EXPECT_FALSE(game_->IsOver()) << "two players remain who never met";
}

TEST_F(EspionageTest, OfficersAreTurnedOrKilled) {
    player& owner = Player(0);
    player& target = Player(1);
    // The advisors read 3, 2, 1, 0: the first advisor found by area is the research advisor.
    Personel* research = target.FindPersonelByType(0);
    EXPECT_EQ(RunForced(EspionageMission::kSubvertAdvisor), "Subvert Advisor: Marks: Succeeded - Research");
    EXPECT_EQ(research->GetTurnedBy(), &owner);
    // Research would be the default choice again, so naming the defense advisor shows that an
    // officer id overrides the order by area.
    Personel* defense = target.FindPersonelByType(3);
    EXPECT_EQ(RunForced(EspionageMission::kSubvertAdvisor, -1, defense->GetId()),
              "Subvert Advisor: Marks: Succeeded - Defense");
    EXPECT_EQ(defense->GetTurnedBy(), &owner);

    Personel* governor = target.FindPersonelByType(Personel::kGovernor);
    ASSERT_NE(governor, nullptr);
    const std::string star(governor->GetSector()->GetStar().GetName().Chars());
    EXPECT_EQ(RunForced(EspionageMission::kSubvertGovernor), "Subvert Governer: Marks: Succeeded - Governor " + star);
    EXPECT_EQ(governor->GetTurnedBy(), &owner);
    // An officer named that has no sector is no governor: the mission fails cleanly.
    Personel* foreign = target.FindPersonelByType(1);
    EXPECT_EQ(RunForced(EspionageMission::kSubvertGovernor, -1, foreign->GetId()),
              "Subvert Governer: Marks: Failed - No Targets Found");
    EXPECT_EQ(foreign->GetTurnedBy(), nullptr);

    const int32_t officers = target.CountPersonel();
    EXPECT_EQ(RunForced(EspionageMission::kAssassinateAdvisor, -1, foreign->GetId()),
              "Assassinate Advisor: Marks: Succeeded - Foreign");
    // The officer is gone, and the pointer foreign with it, so the checks go by the count and by a
    // lookup of the type.
    EXPECT_EQ(target.CountPersonel(), officers - 1);
    EXPECT_EQ(target.FindPersonelByType(1), nullptr);
}

TEST_F(EspionageTest, StolenTechnologyIsTheLowestTheThiefIsNotResearching) {
    ResearchMan& ours = *Player(0).GetResearchMan();
    ResearchMan& theirs = *Player(1).GetResearchMan();
    // The target knows nothing yet that the thief lacks, so even a forced mission comes back
    // empty.
    EXPECT_EQ(RunForced(EspionageMission::kStealTech), "Steal Tech: Marks: Failed - No Targets Found");
    theirs.AcquireTech(kShipyard2);
    theirs.AcquireTech(kBeam2);
    const bool researchingShipyard = ours.IsResearching(kShipyard2);
    // What player 0 is researching comes from the setup, so the expected technology is worked out
    // before the theft can change it. The lower one is skipped only when it is being researched
    // and the other is not; if both are, the lower one is still taken.
    const int32_t expected = researchingShipyard && !ours.IsResearching(kBeam2) ? kBeam2 : kShipyard2;
    RunForced(EspionageMission::kStealTech);
    EXPECT_TRUE(ours.IsTechKnown(expected));
}

// The walk notes the next mission before it executes the current one. Here the execution itself
// removes that noted mission, so the walk has to stop and not follow a pointer to something
// already destroyed.
TEST_F(EspionageTest, AToppleThatEliminatesTheTargetTakesItsOtherMissionsOutMidWalk) {
    // Newest first: topple player 2, then steal from player 2 (noted as the successor), then
    // sabotage player 1.
    Queue(0, 1, EspionageMission::kSabotageShip);
    Queue(0, 2, EspionageMission::kStealTech);
    Queue(0, 2, EspionageMission::kToppleEmpire);
    Spies(0).SetCounterOpsShare(0.0);
    // The topple costs 5000, so plenty is left over. If the sabotage stays unpaid, it is because
    // the walk ended and not for want of money.
    Player(0).SetFunds(player::kEspionageFunds, 100000.0);
    // The topple does not fail (20 < 100) and player 2, without espionage funds, intercepts nothing.
    ScriptDraws({{100, 99}, {100, 99}});
    Spies(0).EspionageUpdate();
    EXPECT_TRUE(Player(2).IsEliminated());
    EXPECT_EQ(LastText(), "Topple Empire: Others: Succeeded - ");
    // The steal went with its target, and the walk ended with it: the sabotage waits unpaid.
    ASSERT_EQ(Spies(0).CountMissions(), 1);
    EXPECT_EQ(Spies(0).GetFirstMission()->GetTargetPlayer(), 1);
    EXPECT_EQ(Spies(0).GetFirstMission()->GetFunds(), 0.0);
}

TEST_F(EspionageTest, AnEliminatedOwnerLosesItsMissionsAndForcedExecutionEmptiesTheQueue) {
    Queue(2, 1, EspionageMission::kStealTech);
    Queue(2, 0, EspionageMission::kSabotageShip);
    Queue(1, 2, EspionageMission::kStealTech);
    // Elimination must clean up in both directions: the two missions the player ordered, and the
    // one player 1 had queued against him.
    Player(2).Eliminate();
    EXPECT_EQ(Spies(2).CountMissions(), 0);
    EXPECT_EQ(Spies(1).CountMissions(), 0) << "missions against an eliminated player go too";

    Queue(0, 1, EspionageMission::kSubvertAdvisor);
    Queue(0, 1, EspionageMission::kAssassinateAdvisor, 2);
    const int32_t officers = Player(1).CountPersonel();
    // Neither mission has received any funds, so this path executes missions without payment as
    // well as without regard to the rolls.
    Spies(0).ExecuteAllMissions();
    EXPECT_EQ(Spies(0).CountMissions(), 0);
    EXPECT_EQ(Player(1).CountPersonel(), officers - 1) << "the level-2 assassination, sure to fail unforced";
}

TEST_F(EspionageTest, MissionsAndShareRoundTripInThePlayerRecord) {
    player& owner = Player(0);
    Queue(0, 1, EspionageMission::kStealTech, 1)->AddFunds(12.5);
    // The officer id 77 is only a number in the record here. The mission is stored and read back
    // without being executed.
    Queue(0, 2, EspionageMission::kSubvertGovernor, 2, -1, 77, -1);
    Queue(0, 1, EspionageMission::kSabotagePlanet, 0, Home(1).GetPlanetId());
    Spies(0).SetCounterOpsShare(37.5);
    owner.GetScreenSettings().SetResearchField(3);
    const std::vector<uint8_t> bytes = Bytes(owner);
    // The original's colonies and fleets go, so the copy's can take their planets back.
    while (owner.GetFirstColony()) owner.RemoveColony(owner.GetFirstColony(), false);
    while (owner.GetFirstFleet()) owner.DeleteFleet(owner.GetFirstFleet(), false);
    MemoryStream stream(bytes);
    Human copy(stream);
    // Reading the record restores ids only; this step links them to the objects in the universe
    // and has to come before the copy is used.
    copy.ResolveIds(GetUniverse());
    EspionageMan& spies = *copy.GetEspionageMan();
    ASSERT_EQ(spies.CountMissions(), 3);
    EXPECT_EQ(spies.GetCounterOpsShare(), 37.5);
    // The list must come back in the same order, newest first, so the mission queued last is read
    // first and the funded theft is the third.
    const EspionageMission* first = spies.GetFirstMission();
    EXPECT_EQ(first->GetType(), EspionageMission::kSabotagePlanet);
    EXPECT_EQ(first->GetPlanetId(), Home(1).GetPlanetId());
    const EspionageMission* last = first->GetNext()->GetNext();
    EXPECT_EQ(last->GetType(), EspionageMission::kStealTech);
    EXPECT_EQ(last->GetFunds(), 12.5);
    EXPECT_EQ(last->GetCost(), 2000.0);
    EXPECT_EQ(last->GetNext(), nullptr);
    EXPECT_EQ(copy.GetScreenSettings().GetResearchField(), 0) << "screen choices are not saved";
    const std::vector<uint8_t> again = Bytes(copy);
    // The sizes must match before the comparison below, because this form of std::mismatch reads
    // as far into the second range as the first one is long.
    ASSERT_EQ(again.size(), bytes.size());
    const auto differ = std::mismatch(again.begin(), again.end(), bytes.begin());
    EXPECT_EQ(differ.first, again.end()) << "first difference at byte " << (differ.first - again.begin());
}

TEST_F(EspionageTest, BadMissionRecordsRaiseFormatException) {
    EspionageMission good(0, 1, EspionageMission::kStealShip, -1, -1, -1, 0);
    const std::vector<uint8_t> bytes = Bytes(good);
    // Target, owner, type; the level follows the two number texts.
    const size_t levelAt = bytes.size() - 13;
    // Guards the offset above: if the record's layout changes, this fails before the rows can
    // damage the wrong byte.
    ASSERT_EQ(bytes[levelAt], 0);
    struct Row {
        const char* what;
        size_t at;
        uint8_t value;
    };
    // Each row spoils one byte of a valid record. Writing 1 over the owner makes it equal to the
    // target, which is 1 already.
    const Row rows[] = {
        {"target 16", 0, 16}, {"owner as target", 1, 1}, {"type 9", 2, 9}, {"level 3", levelAt, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::vector<uint8_t> bad = bytes;
        bad[row.at] = row.value;
        MemoryStream stream(bad);
        EXPECT_THROW(EspionageMission{stream}, FormatException);
    }
    // Cuts the record at each possible length, from nothing up to one byte short. None of them may
    // pass as a complete mission.
    for (size_t length = 0; length < bytes.size(); ++length) {
        MemoryStream stream(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length)));
        EXPECT_THROW(EspionageMission{stream}, FormatException) << length;
    }

    // In the manager: a mission of another owner, and a share above 100.
    MemoryStream manager;
    // A manager's record is the number of missions, the missions themselves and then the share. In
    // each of the two records here a single value is wrong, so the exception can be put down to
    // that value.
    manager.WriteLong(1);
    EspionageMission(2, 1, EspionageMission::kStealShip, -1, -1, -1, 0).Write(manager);
    manager.WriteDouble(50.0);
    MemoryStream foreign(manager.GetBytes());
    // The extra parentheses keep the comma inside the braces from being read as a separator
    // between macro arguments.
    EXPECT_THROW((EspionageMan{Player(0), foreign}), FormatException);
    MemoryStream share;
    share.WriteLong(0);
    share.WriteDouble(100.5);
    MemoryStream high(share.GetBytes());
    EXPECT_THROW((EspionageMan{Player(0), high}), FormatException);
}

}  // namespace
}  // namespace colonytest
