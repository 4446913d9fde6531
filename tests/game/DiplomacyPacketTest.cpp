// Treaty proposals and answers and trade packages as commands: who may send them, what the
// relation allows, and that a refused command leaves every treaty and list as it was.
#include <gtest/gtest.h>

#include <vector>

#include "empire/ColonyWorld.h"
#include "empire/TradePkg.h"
#include "empire/TreatyRecord.h"
#include "foundation/Report.h"
#include "empire/EspionageMan.h"
#include "empire/EspionageMission.h"
#include "empire/Personel.h"
#include "game/P_Espionage.h"
#include "game/P_TradePkg.h"
#include "game/P_TreatyProposal.h"
#include "game/P_TreatyResponce.h"
#include "universe/Fleet.h"
#include "universe/Ship.h"

namespace colonytest {
namespace {

using T = TreatyRecord;

class DiplomacyPacketTest : public ColonyWorld {
protected:
    void SetUp() override {
        ColonyWorld::SetUp();
        // Players 0 and 1 have met: peace in force, as first contact leaves it.
        Player(0).SetTreaty(1, T::kPeace, T::kInForce);
        // Each player holds a record of its own about the other, so both have to be written for
        // the relation to agree.
        Player(1).SetTreaty(0, T::kPeace, T::kInForce);
        ClearRecentReports();
    }

    // Sets who sends the packet, apart from the players it names, and returns whether the command
    // was carried out.
    static bool RunAs(Packet&& packet, int32_t sender) {
        packet.SetSender(sender);
        return packet.Execute();
    }
    // Every treaty state between the three players.
    std::vector<int32_t> Treaties() {
        // Lists the states in a fixed order: six ordered pairs of players, each with its
        // kTypeCount types. Two such lists are equal only if no treaty changed on either side.
        std::vector<int32_t> states;
        for (int32_t a = 0; a < 3; ++a) {
            for (int32_t b = 0; b < 3; ++b) {
                if (a == b) continue;
                for (int32_t type = 0; type < T::kTypeCount; ++type) states.push_back(Player(a).GetTreatyState(b, type));
            }
        }
        return states;
    }
    // Proposed by a and accepted by b.
    void Agree(int32_t a, int32_t b, int32_t type) {
        // The answer names the answering player first, hence b before a in the second command. A
        // failed ASSERT here only leaves this helper, and the calling test goes on.
        ASSERT_TRUE(RunAs(P_TreatyProposal(a, b, type), a));
        ASSERT_TRUE(RunAs(P_TreatyResponce(b, a, type, T::kInForce), b));
    }
    TradePkg Package(int32_t proposer, int32_t partner, int32_t money) {
        // Only the two players and the money offered are filled in; the rest of the package stays
        // at its defaults.
        TradePkg package;
        package.SetProposer(proposer);
        package.SetPartner(partner);
        package.SetOfferedMoney(money);
        return package;
    }
};

TEST_F(DiplomacyPacketTest, ProposalsAcceptedStepByStepBuildAnAlliance) {
    ASSERT_TRUE(RunAs(P_TreatyProposal(0, 1, T::kSupply), 0));
    // A pending proposal looks different from each side, and this is what later decides who may
    // accept it.
    EXPECT_EQ(Player(0).GetTreatyState(1, T::kSupply), T::kProposedByUs);
    EXPECT_EQ(Player(1).GetTreatyState(0, T::kSupply), T::kProposedByThem);
    ASSERT_TRUE(RunAs(P_TreatyResponce(1, 0, T::kSupply, T::kInForce), 1));
    // This time player 1 proposes: either side may open a treaty. Supply and trade must both be in
    // force before the alliance can be proposed.
    Agree(1, 0, T::kTrade);
    ASSERT_TRUE(RunAs(P_TreatyProposal(0, 1, T::kAlliance), 0));
    EXPECT_EQ(Player(0).GetTreatyState(1, T::kAlliance), T::kProposedByUs);
    EXPECT_EQ(Player(1).GetTreatyState(0, T::kAlliance), T::kProposedByThem);
    ASSERT_TRUE(RunAs(P_TreatyResponce(1, 0, T::kAlliance, T::kInForce), 1));
    for (int32_t side : {0, 1}) {
        EXPECT_EQ(Player(side).GetTreatyState(1 - side, T::kAlliance), T::kInForce);
        // The alliance takes the place of the peace treaty instead of standing beside it, so peace
        // reads kNone on both sides while the level is alliance.
        EXPECT_EQ(Player(side).GetTreatyState(1 - side, T::kPeace), T::kNone);
        EXPECT_EQ(Player(side).TreatyLevelWith(1 - side), T::kAlliance);
    }
    // Stepping the alliance down to peace is either side's own choice.
    ASSERT_TRUE(RunAs(P_TreatyResponce(0, 1, T::kPeace, T::kInForce), 0));
    // The level comes out as trade and not as peace, because the trade treaty agreed earlier is
    // still in force once the alliance is gone.
    EXPECT_EQ(Player(1).TreatyLevelWith(0), T::kTrade);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
}

TEST_F(DiplomacyPacketTest, AnswersDeclineWithdrawEndAndDeclareWar) {
    ASSERT_TRUE(RunAs(P_TreatyProposal(0, 1, T::kSupply), 0));
    // The same answer, kNone, declines, withdraws or ends, depending on what stands between the
    // two: the addressee declines a proposal, the proposer withdraws it, and either may end a
    // treaty in force.
    ASSERT_TRUE(RunAs(P_TreatyResponce(1, 0, T::kSupply, T::kNone), 1));  // declined
    EXPECT_EQ(Player(0).GetTreatyState(1, T::kSupply), T::kNone);
    ASSERT_TRUE(RunAs(P_TreatyProposal(0, 1, T::kTrade), 0));
    ASSERT_TRUE(RunAs(P_TreatyResponce(0, 1, T::kTrade, T::kNone), 0));  // withdrawn
    EXPECT_EQ(Player(1).GetTreatyState(0, T::kTrade), T::kNone);
    Agree(0, 1, T::kSupply);
    ASSERT_TRUE(RunAs(P_TreatyResponce(1, 0, T::kSupply, T::kNone), 1));  // ended
    EXPECT_EQ(Player(0).GetTreatyState(1, T::kSupply), T::kNone);
    // Agreed once more so that the declaration of war has a treaty to cancel.
    Agree(0, 1, T::kSupply);
    // War needs no proposal: one side answers with war in force and it holds for both. The supply
    // treaty falls with it.
    ASSERT_TRUE(RunAs(P_TreatyResponce(1, 0, T::kWar, T::kInForce), 1));
    for (int32_t side : {0, 1}) {
        EXPECT_EQ(Player(side).TreatyLevelWith(1 - side), T::kWar);
        EXPECT_EQ(Player(side).GetTreatyState(1 - side, T::kSupply), T::kNone);
    }
    // At war, peace is proposed and accepted again.
    Agree(1, 0, T::kPeace);
    EXPECT_EQ(Player(0).TreatyLevelWith(1), T::kPeace);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
}

TEST_F(DiplomacyPacketTest, BadTreatyCommandsAreRefusedAndChangeNothing) {
    // Leaves one proposal waiting from player 0 to player 1. Several rows depend on it, such as
    // proposing the same treaty from the other side or accepting one's own proposal.
    ASSERT_TRUE(RunAs(P_TreatyProposal(0, 1, T::kSupply), 0));
    Player(2).Eliminate();
    // Taken after the elimination of player 2, so that treaties changed by the elimination are not
    // mistaken for the work of a row.
    const std::vector<int32_t> before = Treaties();
    ClearRecentReports();
    // A treaty command of either kind. The first player is the one acting, and the state is used
    // only by answers.
    struct Row {
        const char* what;
        bool proposal;
        int32_t first, second, type, state, sender;
    };
    // The sender matches the acting player except in the rows about a wrong sender, so each
    // refusal has its own cause. The two pending states, kProposedByUs and kProposedByThem, cannot
    // be given as an answer: they arise only from a proposal. Accepting works only from the side
    // that holds kProposedByThem, and so player 0 cannot accept its own supply proposal.
    const Row rows[] = {
        {"proposal: type 7", true, 0, 1, 7, 0, 0},
        {"proposal: type -1", true, 0, 1, -1, 0, 0},
        {"proposal: unknown proposer", true, 3, 1, T::kTrade, 0, 3},
        {"proposal: negative addressee", true, 0, -1, T::kTrade, 0, 0},
        {"proposal: to itself", true, 0, 0, T::kTrade, 0, 0},
        {"proposal: sent by another player", true, 0, 1, T::kTrade, 0, 1},
        {"proposal: war is declared, not proposed", true, 0, 1, T::kWar, 0, 0},
        {"proposal: pending already", true, 1, 0, T::kSupply, 0, 1},
        {"proposal: in force already", true, 0, 1, T::kPeace, 0, 0},
        {"proposal: alliance before supply and trade", true, 0, 1, T::kAlliance, 0, 0},
        {"proposal: to an eliminated player", true, 0, 2, T::kPeace, 0, 0},
        {"answer: type 7", false, 1, 0, 7, T::kInForce, 1},
        {"answer: state 2", false, 1, 0, T::kSupply, T::kProposedByUs, 1},
        {"answer: state 3", false, 1, 0, T::kSupply, T::kProposedByThem, 1},
        {"answer: state 4", false, 1, 0, T::kSupply, 4, 1},
        {"answer: state -1", false, 1, 0, T::kSupply, -1, 1},
        {"answer: accepting its own proposal", false, 0, 1, T::kSupply, T::kInForce, 0},
        {"answer: sent by the other player", false, 1, 0, T::kSupply, T::kInForce, 0},
        {"answer: unknown second player", false, 1, 9, T::kSupply, T::kInForce, 1},
        {"answer: to itself", false, 1, 1, T::kSupply, T::kInForce, 1},
        {"answer: in force without a proposal", false, 1, 0, T::kTrade, T::kInForce, 1},
        {"answer: alliance without a proposal", false, 0, 1, T::kAlliance, T::kInForce, 0},
        {"answer: ending peace", false, 0, 1, T::kPeace, T::kNone, 0},
        {"answer: ending a war not declared", false, 0, 1, T::kWar, T::kNone, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ClearRecentReports();
        bool done = row.proposal ? RunAs(P_TreatyProposal(row.first, row.second, row.type), row.sender)
                                 : RunAs(P_TreatyResponce(row.first, row.second, row.type, row.state), row.sender);
        EXPECT_FALSE(done);
        EXPECT_GE(CountRecentReports(ReportType::Assert), 1);
        // Compares all three players and not only the two in the row, so a change at a bystander
        // would be seen too.
        EXPECT_EQ(Treaties(), before);
    }
}

TEST_F(DiplomacyPacketTest, TradePackagesAreProposedByTheProposerAndAnsweredByThePartner) {
    // The sums are chosen so that the transfer shows on both sides: 1000 - 400 = 600 for the
    // proposer and 50 + 400 = 450 for the partner.
    Player(0).SetFunds(player::kTreasury, 1000.0);
    Player(1).SetFunds(player::kTreasury, 50.0);
    const TradePkg money = Package(0, 1, 400);
    ASSERT_TRUE(RunAs(P_TradePkg(money, P_TradePkg::kPropose), 0));
    ASSERT_EQ(Player(1).CountProposals(), 1);
    // Money is offered and nothing is asked in return, which makes the package a gift.
    EXPECT_TRUE(P_TradePkg(money, P_TradePkg::kAccept).IsGift());
    // The answer carries the whole package, and the waiting proposal is found by its contents. The
    // partner must therefore send back the same terms.
    ASSERT_TRUE(RunAs(P_TradePkg(money, P_TradePkg::kAccept), 1));
    EXPECT_EQ(Player(0).GetFunds(player::kTreasury), 600.0);
    EXPECT_EQ(Player(1).GetFunds(player::kTreasury), 450.0);
    EXPECT_EQ(Player(1).CountProposals(), 0);

    // Money spent since the proposal: nothing moves, the package goes all the same.
    const TradePkg tooMuch = Package(0, 1, 700);
    // The proposer now has 600, so an offer of 700 can be proposed but not paid. Funds decide at
    // acceptance, and the command still counts as carried out.
    ASSERT_TRUE(RunAs(P_TradePkg(tooMuch, P_TradePkg::kPropose), 0));
    ASSERT_TRUE(RunAs(P_TradePkg(tooMuch, P_TradePkg::kAccept), 1));
    EXPECT_EQ(Player(0).GetFunds(player::kTreasury), 600.0);
    EXPECT_EQ(Player(1).CountProposals(), 0);

    const int32_t attitude = Player(0).GetAttitude(1);
    ASSERT_TRUE(RunAs(P_TradePkg(money, P_TradePkg::kPropose), 0));
    ASSERT_TRUE(RunAs(P_TradePkg(money, P_TradePkg::kReject), 1));
    // The rejection lowers the proposer's attitude towards the partner by 10; the package leaves
    // the list as it does on acceptance.
    EXPECT_EQ(Player(0).GetAttitude(1), attitude - 10);
    EXPECT_EQ(Player(1).CountProposals(), 0);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
}

TEST_F(DiplomacyPacketTest, BadTradeCommandsAreRefusedAndChangeNothing) {
    Player(0).SetFunds(player::kTreasury, 1000.0);
    // Stays in the list for the whole test as the package the answers refer to. The count of
    // exactly one after each row then shows both that nothing was added and that this one was not
    // taken out.
    const TradePkg pending = Package(0, 1, 100);
    ASSERT_TRUE(RunAs(P_TradePkg(pending, P_TradePkg::kPropose), 0));
    Player(2).Eliminate();
    ClearRecentReports();
    struct Row {
        const char* what;
        TradePkg package;
        int32_t action, sender;
    };
    // Rows with the pending package are wrong only in action or sender. The offer of 99 differs
    // from the pending 100 in nothing but the sum, and that is enough for it not to be found.
    const Row rows[] = {
        {"action 3", pending, 3, 1},
        {"action -1", pending, -1, 1},
        {"proposed by the partner", Package(0, 1, 5), P_TradePkg::kPropose, 1},
        {"accepted by the proposer", pending, P_TradePkg::kAccept, 0},
        {"rejected by a third player", pending, P_TradePkg::kReject, 2},
        {"accepting a package never proposed", Package(0, 1, 99), P_TradePkg::kAccept, 1},
        {"unknown proposer", Package(7, 1, 5), P_TradePkg::kPropose, 7},
        {"no partner", Package(0, -1, 5), P_TradePkg::kPropose, 0},
        {"with itself", Package(0, 0, 5), P_TradePkg::kPropose, 0},
        {"to an eliminated player", Package(0, 2, 5), P_TradePkg::kPropose, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ClearRecentReports();
        EXPECT_FALSE(RunAs(P_TradePkg(row.package, row.action), row.sender));
        EXPECT_GE(CountRecentReports(ReportType::Assert), 1);
        EXPECT_EQ(Player(1).CountProposals(), 1);
        EXPECT_EQ(Player(0).GetFunds(player::kTreasury), 1000.0);
    }
    // Asking whether a package is a gift must also work when its proposer is no valid player, and
    // the answer is then no.
    EXPECT_FALSE(P_TradePkg(Package(-1, 1, 5), P_TradePkg::kPropose).IsGift());
}

// A saved game holds a bounded list; a peer flooding proposals cannot make it unloadable.
TEST_F(DiplomacyPacketTest, AFullListOfProposalsTakesNoMore) {
    // The list is filled directly and not by commands, because a command would already stop at the
    // smaller limit for one proposer. The sums run from 0 upwards, so the package offering -1
    // matches none of them.
    for (int32_t i = 0; i < player::kMaxProposals; ++i) Player(1).QueueProposal(std::make_unique<TradePkg>(Package(0, 1, i)));
    EXPECT_FALSE(RunAs(P_TradePkg(Package(0, 1, -1), P_TradePkg::kPropose), 0));
    EXPECT_EQ(Player(1).CountProposals(), player::kMaxProposals);
}

// A proposer keeps only a few packages waiting with one partner: a flood from one player neither
// buries the partner's list nor keeps another player's package out.
TEST_F(DiplomacyPacketTest, AProposerHoldsOnlyAFewPendingPackagesWithOnePartner) {
    Player(0).SetFunds(player::kTreasury, 1000.0);
    // The sum doubles as a running number: packages 1 up to kMaxProposalsFromOne are taken and
    // each later one is refused, which the comparison states for both cases.
    for (int32_t money = 1; money <= 100; ++money) {
        EXPECT_EQ(RunAs(P_TradePkg(Package(0, 1, money), P_TradePkg::kPropose), 0), money <= player::kMaxProposalsFromOne)
            << money;
    }
    EXPECT_EQ(Player(1).CountProposals(), player::kMaxProposalsFromOne);
    EXPECT_EQ(Player(1).CountProposalsFrom(0), player::kMaxProposalsFromOne);
    // The first package over the limit must not be in the list, so a refused one has not pushed
    // out an earlier one.
    EXPECT_EQ(Player(1).FindProposal(Package(0, 1, player::kMaxProposalsFromOne + 1)), nullptr);
    // Another proposer still reaches the partner, and the flooding one may propose again once
    // the partner has answered.
    EXPECT_TRUE(RunAs(P_TradePkg(Package(2, 1, 5), P_TradePkg::kPropose), 2));
    ASSERT_TRUE(RunAs(P_TradePkg(Package(0, 1, 1), P_TradePkg::kReject), 1));
    EXPECT_TRUE(RunAs(P_TradePkg(Package(0, 1, 500), P_TradePkg::kPropose), 0));
    // One of player 0's packages was rejected and one added, which leaves that player at the
    // limit; the extra one is player 2's.
    EXPECT_EQ(Player(1).CountProposals(), player::kMaxProposalsFromOne + 1);
}

TEST_F(DiplomacyPacketTest, MissionsNameASubjectOfTheTargetOfTheKindTheyNeed) {
    using M = EspionageMission;
    // Subjects are named by id, and the ids are read from the world so that the rows point at
    // things that really exist. A wrong row then fails for the owner or the kind, not for an
    // unknown number.
    const int32_t colony = Home(1).GetPlanetId();
    const int32_t fleet = Player(1).GetFirstFleet()->GetId();
    const int32_t advisor = Player(1).FindPersonelByType(Personel::kResearchAdvisor)->GetId();
    const int32_t governor = Player(1).FindPersonelByType(Personel::kGovernor)->GetId();
    const int32_t myAdvisor = Player(0).FindPersonelByType(Personel::kResearchAdvisor)->GetId();
    // One order for a mission and whether it should enter the queue. Planet, officer and fleet are
    // -1 where the mission has no use for them.
    struct Row {
        const char* what;
        int32_t target, type, planet, officer, fleet, level, sender;
        bool queued;
    };
    // The accepted rows use levels 0 to 2, and 3 and -1 are refused. A subject must belong to the
    // target and be of the right kind: a governor cannot be subverted as an advisor, nor a planet
    // id pass as a fleet. A subject the mission does not use is refused as well. Player 2 cannot
    // be a target because only players 0 and 1 have met.
    const Row rows[] = {
        {"steal a ship", 1, M::kStealShip, -1, -1, fleet, 0, 0, true},
        {"sabotage a planet", 1, M::kSabotagePlanet, colony, -1, -1, 1, 0, true},
        {"subvert an advisor", 1, M::kSubvertAdvisor, -1, advisor, -1, 2, 0, true},
        {"subvert a governor", 1, M::kSubvertGovernor, -1, governor, -1, 0, 0, true},
        {"topple the empire", 1, M::kToppleEmpire, -1, -1, -1, 0, 0, true},
        {"steal a technology", 1, M::kStealTech, -1, -1, -1, 0, 0, true},
        {"subvert a governor as an advisor", 1, M::kSubvertAdvisor, -1, governor, -1, 0, 0, false},
        {"assassinate a governor", 1, M::kAssassinateAdvisor, -1, governor, -1, 0, 0, false},
        {"subvert an advisor as a governor", 1, M::kSubvertGovernor, -1, advisor, -1, 0, 0, false},
        {"an officer of its own", 1, M::kSubvertAdvisor, -1, myAdvisor, -1, 0, 0, false},
        {"no officer", 1, M::kSubvertAdvisor, -1, -1, -1, 0, 0, false},
        {"another's planet", 1, M::kFomentRebellion, Home(2).GetPlanetId(), -1, -1, 0, 0, false},
        {"its own fleet", 1, M::kSabotageShip, -1, -1, Player(0).GetFirstFleet()->GetId(), 0, 0, false},
        {"a planet as a fleet", 1, M::kStealShip, -1, -1, colony, 0, 0, false},
        {"a subject it does not use", 1, M::kStealTech, colony, -1, -1, 0, 0, false},
        {"type 9", 1, 9, -1, -1, -1, 0, 0, false},
        {"level 3", 1, M::kStealTech, -1, -1, -1, 3, 0, false},
        {"level -1", 1, M::kStealTech, -1, -1, -1, -1, 0, false},
        {"against itself", 0, M::kStealTech, -1, -1, -1, 0, 0, false},
        {"against a player never met", 2, M::kStealTech, -1, -1, -1, 0, 0, false},
        {"sent by another player", 1, M::kStealTech, -1, -1, -1, 0, 1, false},
        {"against no player", 3, M::kStealTech, -1, -1, -1, 0, 0, false},
    };
    EspionageMan& espionage = *Player(0).GetEspionageMan();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ClearRecentReports();
        // Counted anew for each row, since missions accepted earlier stay in the queue.
        const int32_t before = espionage.CountMissions();
        P_Espionage packet(0, row.target, row.type, row.planet, row.officer, row.fleet, row.level,
                           P_Espionage::kQueueMission, StringC(""));
        EXPECT_EQ(RunAs(std::move(packet), row.sender), row.queued);
        EXPECT_EQ(espionage.CountMissions(), before + (row.queued ? 1 : 0));
        // A refusal must report exactly once, which would show one bad field being reported by two
        // checks.
        EXPECT_EQ(CountRecentReports(ReportType::Assert), row.queued ? 0 : 1);
        if (row.queued) {
            // New missions go to the head of the queue, so the first one is the one just ordered.
            EXPECT_EQ(espionage.GetFirstMission()->GetType(), row.type);
        }
    }
}

TEST_F(DiplomacyPacketTest, ATextReachesOnlyTheMachineOfItsAddressee) {
    const StringC text("Leave our systems.");
    // Emptied here so that messages and sounds from setting up the world do not enter the counts.
    feedback_.messages.clear();
    feedback_.sounds.clear();
    // The first number is the player who writes and the second the addressee, here player 0, who
    // plays on this machine. The fields for a mission must be 0 when a text is delivered.
    ASSERT_TRUE(RunAs(P_Espionage(1, 0, 0, 0, 0, 0, 0, P_Espionage::kDeliverText, text), 1));
    ASSERT_EQ(feedback_.messages.size(), 1u);
    ASSERT_EQ(feedback_.sounds.size(), 1u);
    EXPECT_EQ(feedback_.sounds[0], P_Espionage::kTextSound);
    // Player 2 is not the player of this machine.
    ASSERT_TRUE(RunAs(P_Espionage(0, 2, 0, 0, 0, 0, 0, P_Espionage::kDeliverText, text), 0));
    // Three refusals follow: a text sent in another player's name, one with -1 in a field that
    // must be 0, and an action outside the set. The counts at the end also cover the text for
    // player 2, which was accepted but shows nothing here.
    EXPECT_FALSE(RunAs(P_Espionage(1, 0, 0, 0, 0, 0, 0, P_Espionage::kDeliverText, text), 0));
    EXPECT_FALSE(RunAs(P_Espionage(1, 0, 0, -1, 0, 0, 0, P_Espionage::kDeliverText, text), 1));
    EXPECT_FALSE(RunAs(P_Espionage(1, 0, 0, 0, 0, 0, 0, 3, text), 1));
    EXPECT_EQ(feedback_.messages.size(), 1u);
    EXPECT_EQ(feedback_.sounds.size(), 1u);
}

TEST_F(DiplomacyPacketTest, ARemovalTakesOutTheFirstQueuedMissionWithItsFields) {
    using M = EspionageMission;
    const int32_t colony = Home(1).GetPlanetId();
    EspionageMan& espionage = *Player(0).GetEspionageMan();
    // Queued oldest first, so the queue reads from the head: tech level 1, planet, tech level 0.
    for (const P_Espionage& order :
         {P_Espionage(0, 1, M::kStealTech, -1, -1, -1, 0, P_Espionage::kQueueMission, StringC()),
          P_Espionage(0, 1, M::kSabotagePlanet, colony, -1, -1, 0, P_Espionage::kQueueMission, StringC()),
          P_Espionage(0, 1, M::kStealTech, -1, -1, -1, 1, P_Espionage::kQueueMission, StringC())}) {
        // The list holds const packets and RunAs needs one it may change, so each is copied first.
        P_Espionage copy = order;
        ASSERT_TRUE(RunAs(std::move(copy), 0));
    }
    // Reads the queue from the head as pairs of type and level, which is enough to tell the three
    // missions apart and to see their order.
    auto queue = [&] {
        std::vector<std::pair<int32_t, int32_t>> missions;
        for (const EspionageMission* m = espionage.GetFirstMission(); m; m = m->GetNext()) {
            missions.emplace_back(m->GetType(), m->GetLevel());
        }
        return missions;
    };
    const auto full = queue();
    // A removal that must fail, and the player who sends it.
    struct Row {
        const char* what;
        P_Espionage packet;
        int32_t sender;
    };
    // None of these names a queued mission of its sender: each is refused.
    const Row rows[] = {
        {"another level", P_Espionage(0, 1, M::kStealTech, -1, -1, -1, 2, P_Espionage::kRemoveMission, StringC()), 0},
        {"another planet",
         P_Espionage(0, 1, M::kSabotagePlanet, Home(2).GetPlanetId(), -1, -1, 0, P_Espionage::kRemoveMission,
                     StringC()),
         0},
        {"another target", P_Espionage(0, 2, M::kStealTech, -1, -1, -1, 0, P_Espionage::kRemoveMission, StringC()), 0},
        {"with a text", P_Espionage(0, 1, M::kStealTech, -1, -1, -1, 0, P_Espionage::kRemoveMission, StringC("x")), 0},
        {"sent by the target", P_Espionage(0, 1, M::kStealTech, -1, -1, -1, 0, P_Espionage::kRemoveMission, StringC()),
         1},
    };
    // A refused removal must leave length and order as they were, so the whole queue is compared
    // and not only its count.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ClearRecentReports();
        P_Espionage copy = row.packet;
        EXPECT_FALSE(RunAs(std::move(copy), row.sender));
        EXPECT_EQ(queue(), full);
        EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
    }
    // The planet mission from the middle of the queue.
    ASSERT_TRUE(
        RunAs(P_Espionage(0, 1, M::kSabotagePlanet, colony, -1, -1, 0, P_Espionage::kRemoveMission, StringC()), 0));
    // The two technology missions differ only in level. Both must remain and in the same order,
    // which shows that taking one out of the middle joins its neighbours again.
    const std::vector<std::pair<int32_t, int32_t>> left = {{M::kStealTech, 1}, {M::kStealTech, 0}};
    EXPECT_EQ(queue(), left);
}

}  // namespace
}  // namespace colonytest
