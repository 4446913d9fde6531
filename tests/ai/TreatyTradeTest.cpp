// A computer's diplomacy: the level its attitude wants, what it accepts, withdraws and proposes
// in each treaty state, and its answers to trade packages, one draw per package that is no gift,
// taken from the head of its list as each answer leaves it.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "AIWorld.h"
#include "ai/AI_TAndT.h"
#include "empire/TradePkg.h"
#include "empire/TreatyRecord.h"
#include "foundation/Random.h"
#include "foundation/Report.h"
#include "game/P_TreatyProposal.h"
#include "game/TradeExchange.h"
#include "support/ScriptedDraws.h"

namespace aitest {
namespace {

using States = std::array<int32_t, TreatyRecord::kTypeCount>;
// Player 0 is the human in these tests and player 2 a second computer; player 1 is the one whose
// answers and moves are checked.
constexpr int32_t kComputer = 1;

// The treaty helpers are public because the table lambdas call them through a TreatyTradeTest
// reference. A test body belongs to a derived class, and C++ does not let it reach protected
// members of its base through such a reference.
class TreatyTradeTest : public AIWorld {
public:
    // Tests that walk a table call TearDown and SetUp themselves for each row, so these asserts
    // also prove that no treaty leaks from one row into the next.
    void SetUp() override {
        AIWorld::SetUp();
        ASSERT_EQ(Player(kComputer).TreatyLevelWith(0), TreatyRecord::kNoContact);
        ASSERT_EQ(Player(kComputer).TreatyLevelWith(2), TreatyRecord::kNoContact);
    }

    // Treaty changes in the order the rules allow, on both sides.
    void Set(int32_t a, int32_t b, int32_t type, int32_t state) {
        // A treaty is recorded once per player. Both records must be written, or the two sides
        // would disagree about the same treaty.
        Player(a).SetTreaty(b, type, state);
        Player(b).SetTreaty(a, type, state);
    }
    // Peace in force is also what stands for having met: without this step the two stay at no
    // contact, and the computer neither withdraws nor proposes anything.
    void Meet(int32_t a, int32_t b) { Set(a, b, TreatyRecord::kPeace, TreatyRecord::kInForce); }
    void Pending(int32_t proposer, int32_t other, int32_t type) {
        Player(proposer).SetTreaty(other, type, TreatyRecord::kProposedByUs);
        Player(other).SetTreaty(proposer, type, TreatyRecord::kProposedByThem);
    }
    // Goes through a pending proposal before the treaty comes into force. The result is the same
    // whichever side is named as the proposer.
    void Agree(int32_t a, int32_t b, int32_t type) {
        Pending(a, b, type);
        Set(a, b, type, TreatyRecord::kInForce);
    }
    // Supply and trade come before the alliance. Once the alliance is in force the peace slot
    // reads 0, so an allied pair shows as {0, 0, 1, 1, 1, 0, 0}.
    void Ally(int32_t a, int32_t b) {
        Meet(a, b);
        Agree(a, b, TreatyRecord::kSupply);
        Agree(a, b, TreatyRecord::kTrade);
        Agree(a, b, TreatyRecord::kAlliance);
    }

    // The index is the treaty type: 0 war, 1 peace, 2 supply, 3 trade, 4 alliance, 5 technology
    // exchange. The values in the tables are 0 for none, 1 in force, 2 proposed by a, 3 proposed
    // by b.
    States StatesOf(int32_t a, int32_t b) {
        States states{};
        for (int32_t type = 0; type < TreatyRecord::kTypeCount; ++type) states[type] = Player(a).GetTreatyState(b, type);
        return states;
    }
    // The other side holds the same treaties, with the pending ones seen from its end.
    static States Mirror(States states) {
        // Works on its own copy of the array. The second test must be an else branch, otherwise a
        // state just turned from 2 into 3 would be turned straight back.
        for (int32_t& state : states) {
            if (state == TreatyRecord::kProposedByUs) {
                state = TreatyRecord::kProposedByThem;
            } else if (state == TreatyRecord::kProposedByThem) {
                state = TreatyRecord::kProposedByUs;
            }
        }
        return states;
    }

protected:
    // Looked up at each call and not kept, because the table tests rebuild the world between rows.
    AI_TAndT& Diplomacy() { return ComputerPlayer(kComputer).GetTAndT(); }

    TradePkg Package(int32_t proposer, int32_t partner) {
        TradePkg package;
        package.SetProposer(proposer);
        package.SetPartner(partner);
        return package;
    }
    // The proposer itself acts as the sender. A failed ASSERT here leaves only this helper, so the
    // calling test still runs on with the package missing.
    void Propose(const TradePkg& package) {
        ASSERT_TRUE(TradeExchange::Execute(package, TradeExchange::kPropose, package.GetProposer()));
    }
};

TEST_F(TreatyTradeTest, AttitudeSetsTheWantedLevelAndWhatIsAccepted) {
    // Neighbouring attitudes bracket each threshold: 44 still wants level 1 and 45 wants level 2.
    // The outer rows are the ends of the range, -250 and 250.
    const std::pair<int32_t, int32_t> rows[] = {
        {-250, 0}, {-51, 0}, {-50, 1}, {44, 1},  {45, 2},  {74, 2},  {75, 3},
        {99, 3},   {100, 4}, {144, 4}, {145, 5}, {174, 5}, {175, 6}, {250, 6},
    };
    for (const auto& [attitude, level] : rows) {
        SCOPED_TRACE(attitude);
        EXPECT_EQ(AI_TAndT::WantedTreatyLevel(attitude), level);
        Player(kComputer).SetAttitude(0, attitude);
        for (int32_t type = 0; type < TreatyRecord::kTypeCount; ++type) {
            // The level is the highest type accepted, and all types from 1 up to it are accepted
            // too. At attitude 74 the level is 2, so peace and supply pass and trade does not.
            // War, type 0, is never accepted as a proposal.
            EXPECT_EQ(Diplomacy().AcceptsTreaty(0, type), type >= 1 && type <= level) << "type " << type;
        }
    }
    ClearRecentReports();
    // One past the top of the range is reported once and treated as the lowest level, not as the
    // highest.
    EXPECT_EQ(AI_TAndT::WantedTreatyLevel(251), 0);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 1);
}

TEST_F(TreatyTradeTest, ProposalsAreAnsweredByAttitude) {
    struct Row {
        int32_t type;
        int32_t attitude;
        bool accepted;
    };
    const Row rows[] = {
        {TreatyRecord::kPeace, -50, true},    {TreatyRecord::kPeace, -51, false},
        {TreatyRecord::kSupply, 45, true},    {TreatyRecord::kSupply, 44, false},
        {TreatyRecord::kAlliance, 100, true}, {TreatyRecord::kAlliance, 99, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.type << " at " << row.attitude);
        // Ends the world made for the test, or for the row before, and starts a new one. The last
        // row's world is left for the framework's own TearDown.
        TearDown();
        SetUp();
        Meet(0, kComputer);
        // Meeting puts peace in force, so war has to replace it before peace can be proposed
        // again.
        if (row.type == TreatyRecord::kPeace) Set(0, kComputer, TreatyRecord::kWar, TreatyRecord::kInForce);
        // The rules want supply and trade in force before an alliance may be proposed; without
        // them the proposal's Execute would not be a valid one to answer.
        if (row.type == TreatyRecord::kAlliance) {
            Agree(0, kComputer, TreatyRecord::kSupply);
            Agree(0, kComputer, TreatyRecord::kTrade);
        }
        P_TreatyProposal proposal(0, kComputer, row.type);
        proposal.SetSender(0);
        ASSERT_TRUE(proposal.Execute());
        Player(kComputer).SetAttitude(0, row.attitude);
        Diplomacy().AnswerProposals();
        const int32_t expected = row.accepted ? TreatyRecord::kInForce : TreatyRecord::kNone;
        EXPECT_EQ(Player(kComputer).GetTreatyState(0, row.type), expected);
        EXPECT_EQ(Player(0).GetTreatyState(kComputer, row.type), expected);
    }
}

TEST_F(TreatyTradeTest, TheLocalProposerIsToldEachAnswer) {
    // Player 0 is this machine's player; an answer to anyone else shows nothing here.
    struct Row {
        const char* what;
        std::function<void()> act;
        const char* told;
    };
    // Builds the action now and runs it later, after the row's world has been rebuilt. The
    // arguments are captured by value because this outer call has long returned by then; the
    // fixture itself stays the same object.
    auto treaty = [this](int32_t proposer, int32_t type, int32_t attitude) {
        return [=, this] {
            Meet(proposer, kComputer);
            P_TreatyProposal proposal(proposer, kComputer, type);
            proposal.SetSender(proposer);
            ASSERT_TRUE(proposal.Execute());
            Player(kComputer).SetAttitude(proposer, attitude);
            Diplomacy().AnswerProposals();
        };
    };
    auto package = [this](int32_t proposer, int32_t requested, int32_t draw) {
        return [=, this] {
            TradePkg asking = Package(proposer, kComputer);
            asking.SetRequestedMoney(requested);
            Propose(asking);
            // A treasury of 100 covers the request for 50 but not the one for 500, which is how a
            // package can be accepted and still not be carried out.
            Player(kComputer).SetFunds(player::kTreasury, 100.0);
            // Fixes the next draw out of 100. A value below 9 accepts, so 0 stands for yes and 9,
            // the first refused value, for no.
            testworld::ScriptDraws({{100, draw}});
            Diplomacy().AnswerProposals();
        };
    };
    const Row rows[] = {
        {"a treaty accepted", treaty(0, TreatyRecord::kSupply, 45), "Empire accepted the Supply Pact"},
        {"a treaty declined", treaty(0, TreatyRecord::kSupply, 44), "Empire declined the Supply Pact"},
        {"a package accepted", package(0, 50, 0), "Empire accepted the trade package"},
        {"a package declined", package(0, 50, 9), "Empire declined the trade package"},
        {"a package the computer cannot pay", package(0, 500, 0),
         "Empire accepted the trade package, not carried out"},
        {"another player's treaty", treaty(2, TreatyRecord::kSupply, 45), nullptr},
        {"another player's package", package(2, 50, 0), nullptr},
        {"the computer withdraws its own proposal",
         [this] {
             Meet(kComputer, 0);
             Pending(kComputer, 0, TreatyRecord::kTrade);
             // Attitude 0 wants no more than level 1, so the waiting trade proposal, type 3, is
             // taken back.
             Player(kComputer).SetAttitude(0, 0);
             Diplomacy().WithdrawTreaties();
         },
         nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TearDown();
        SetUp();
        feedback_.messages.clear();
        feedback_.screens.clear();
        row.act();
        // A row without a text expects silence, and must stop here because the text is joined to a
        // string below.
        if (!row.told) {
            EXPECT_TRUE(feedback_.messages.empty());
            continue;
        }
        ASSERT_EQ(feedback_.messages.size(), 1u);
        StringC date;
        game_->GetDate().Format(date);
        EXPECT_EQ(std::string(feedback_.messages[0]->GetText().GetCString()),
                  std::string(date.GetCString()) + ": " + row.told);
        // Following the message must lead to the foreign affairs screen, and open nothing else.
        feedback_.messages[0]->GoTo();
        ASSERT_EQ(feedback_.screens.size(), 1u);
        EXPECT_EQ(feedback_.screens[0].first, ScreenId::Foreign);
    }
}

struct StateRow {
    const char* what;
    std::function<void(TreatyTradeTest&)> setup;
    int32_t attitude;
    States expected;
};

TEST_F(TreatyTradeTest, WithdrawingWhatTheAttitudeNoLongerSupports) {
    auto meet = [](TreatyTradeTest& t) { t.Meet(kComputer, 0); };
    // An attitude of 80 wants level 3, so the alliance goes, supply and trade stay, and peace
    // returns to slot 1. At -60 the level is 0: even peace ends, and war takes its place.
    const StateRow rows[] = {
        {"an alliance steps down to peace", [](TreatyTradeTest& t) { t.Ally(kComputer, 0); }, 80, {0, 1, 1, 1, 0, 0, 0}},
        {"peace ends in war", meet, -60, {1, 0, 0, 0, 0, 0, 0}},
        {"supply ends alone",
         [](TreatyTradeTest& t) {
             t.Meet(kComputer, 0);
             t.Agree(0, kComputer, TreatyRecord::kSupply);
         },
         0, {0, 1, 0, 0, 0, 0, 0}},
        {"its own waiting proposal is withdrawn",
         [](TreatyTradeTest& t) {
             // Attitude 50 wants level 2, one short of trade, so the proposal is withdrawn on both
             // sides.
             t.Meet(kComputer, 0);
             t.Pending(kComputer, 0, TreatyRecord::kTrade);
         },
         50, {0, 1, 0, 0, 0, 0, 0}},
        {"a proposal to it waits for the answer",
         [](TreatyTradeTest& t) {
             t.Meet(kComputer, 0);
             // The same treaty seen from the other end: state 3 is left alone here, since only
             // AnswerProposals settles what others have proposed.
             t.Pending(0, kComputer, TreatyRecord::kTrade);
         },
         0, {0, 1, 0, 3, 0, 0, 0}},
        {"technology exchange ends alone",
         [](TreatyTradeTest& t) {
             // Attitude 120 wants level 4, which keeps the alliance and drops only type 5 above
             // it.
             t.Ally(kComputer, 0);
             t.Agree(0, kComputer, TreatyRecord::kTechExchange);
         },
         120, {0, 0, 1, 1, 1, 0, 0}},
        {"never met: nothing", [](TreatyTradeTest&) {}, -200, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const StateRow& row : rows) {
        SCOPED_TRACE(row.what);
        TearDown();
        SetUp();
        row.setup(*this);
        Player(kComputer).SetAttitude(0, row.attitude);
        // Cleared after the setup, so that the count below covers only what the call under test
        // reports.
        ClearRecentReports();
        Diplomacy().WithdrawTreaties();
        EXPECT_EQ(StatesOf(kComputer, 0), row.expected);
        EXPECT_EQ(StatesOf(0, kComputer), Mirror(row.expected));
        EXPECT_EQ(CountRecentReports(ReportType::Assert), 0) << "every change is one the rules allow";
    }
}

TEST_F(TreatyTradeTest, ProposingTheLowestTypeNotInForce) {
    auto meet = [](TreatyTradeTest& t) { t.Meet(kComputer, 0); };
    auto supply = [](TreatyTradeTest& t) {
        t.Meet(kComputer, 0);
        t.Agree(0, kComputer, TreatyRecord::kSupply);
    };
    // The attitude sets the ceiling and the treaties in force set the next step. At 50 the ceiling
    // is 2 and peace holds, so supply is proposed; at 44 the ceiling is 1 and nothing is left to
    // propose.
    const StateRow rows[] = {
        {"supply after peace", meet, 50, {0, 1, 2, 0, 0, 0, 0}},
        {"only what the level wants", meet, 44, {0, 1, 0, 0, 0, 0, 0}},
        {"trade after supply", supply, 80, {0, 1, 1, 2, 0, 0, 0}},
        {"one waiting proposal at a time",
         [](TreatyTradeTest& t) {
             t.Meet(kComputer, 0);
             t.Agree(0, kComputer, TreatyRecord::kSupply);
             // Attitude 120 would allow an alliance, but the trade proposal still waits, so
             // nothing is added.
             t.Pending(kComputer, 0, TreatyRecord::kTrade);
         },
         120, {0, 1, 1, 2, 0, 0, 0}},
        {"alliance after trade",
         [](TreatyTradeTest& t) {
             t.Meet(kComputer, 0);
             t.Agree(0, kComputer, TreatyRecord::kSupply);
             t.Agree(0, kComputer, TreatyRecord::kTrade);
         },
         120, {0, 1, 1, 1, 2, 0, 0}},
        {"allies are not offered peace", [](TreatyTradeTest& t) { t.Ally(kComputer, 0); }, 150, {0, 0, 1, 1, 1, 2, 0}},
        {"peace out of war",
         [](TreatyTradeTest& t) {
             // War stays in force while the peace proposal waits, which is why the expected row
             // holds both a 1 and a 2.
             t.Meet(kComputer, 0);
             t.Set(kComputer, 0, TreatyRecord::kWar, TreatyRecord::kInForce);
         },
         0, {1, 2, 0, 0, 0, 0, 0}},
        {"never met: nothing", [](TreatyTradeTest&) {}, 250, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const StateRow& row : rows) {
        SCOPED_TRACE(row.what);
        TearDown();
        SetUp();
        row.setup(*this);
        Player(kComputer).SetAttitude(0, row.attitude);
        ClearRecentReports();
        Diplomacy().ProposeTreaties();
        EXPECT_EQ(StatesOf(kComputer, 0), row.expected);
        EXPECT_EQ(StatesOf(0, kComputer), Mirror(row.expected));
        EXPECT_EQ(CountRecentReports(ReportType::Assert), 0) << "every proposal is one the rules allow";
    }
}

TEST_F(TreatyTradeTest, NoProposalsToAPlayerOutOfTheGame) {
    Meet(kComputer, 2);
    // The highest attitude would bring a supply proposal to a living player, so the unchanged
    // states can only come from the elimination.
    Player(kComputer).SetAttitude(2, 250);
    Player(2).Eliminate();
    ClearRecentReports();
    Diplomacy().ProposeTreaties();
    // The parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(StatesOf(kComputer, 2), (States{0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
    // An eliminated computer makes no treaty moves at all.
    Meet(0, 2);
    Player(2).SetAttitude(0, 250);
    ComputerPlayer(2).GetTAndT().ProposeTreaties();
    EXPECT_EQ(StatesOf(2, 0), (States{0, 1, 0, 0, 0, 0, 0}));
}

TEST_F(TreatyTradeTest, GiftsAreAcceptedWithoutADraw) {
    Player(0).SetFunds(player::kTreasury, 1000.0);
    TradePkg gift = Package(0, kComputer);
    gift.SetOfferedMoney(300);
    Propose(gift);
    const double before = Player(kComputer).GetFunds(player::kTreasury);
    // The roll counter moves with each draw, so an equal count afterwards shows that the gift was
    // taken without one.
    const int32_t draws = GetRollCounter();
    Diplomacy().AnswerProposals();
    EXPECT_EQ(GetRollCounter(), draws);
    EXPECT_EQ(Player(kComputer).CountProposals(), 0);
    EXPECT_DOUBLE_EQ(Player(kComputer).GetFunds(player::kTreasury), before + 300.0);
}

TEST_F(TreatyTradeTest, EachOtherPackageTakesOneDrawInListOrder) {
    // Newest first: the one asking 20 is answered first.
    struct Row {
        int32_t first, second;
        bool firstAccepted, secondAccepted;
    };
    // With draws 8 and 9 the newer package is accepted and player 2 gains 20, while the older is
    // declined and player 0 gains nothing. The second row swaps the outcomes, which proves the
    // order as well as the limit of 9.
    const Row rows[] = {{8, 9, true, false}, {9, 0, false, true}, {50, 99, false, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.first);
        TearDown();
        SetUp();
        // Enough for both requests, so that an accepted package is also carried out and the funds
        // show the answer.
        Player(kComputer).SetFunds(player::kTreasury, 1000.0);
        TradePkg older = Package(0, kComputer);
        older.SetRequestedMoney(10);
        Propose(older);
        TradePkg newer = Package(2, kComputer);
        newer.SetRequestedMoney(20);
        Propose(newer);
        const double humanBefore = Player(0).GetFunds(player::kTreasury);
        const double otherBefore = Player(2).GetFunds(player::kTreasury);
        testworld::ScriptDraws({{100, row.first}, {100, row.second}});
        const int32_t draws = GetRollCounter();
        Diplomacy().AnswerProposals();
        EXPECT_EQ(GetRollCounter(), draws + 2);
        EXPECT_EQ(Player(kComputer).CountProposals(), 0);
        EXPECT_DOUBLE_EQ(Player(2).GetFunds(player::kTreasury), otherBefore + (row.firstAccepted ? 20.0 : 0.0));
        EXPECT_DOUBLE_EQ(Player(0).GetFunds(player::kTreasury), humanBefore + (row.secondAccepted ? 10.0 : 0.0));
    }
}

TEST_F(TreatyTradeTest, AProposerEliminatedByItsOwnPackageTakesItsOtherPackagesAlong) {
    // Player 2 gives away its last planet (a gift), and has a second package waiting behind it;
    // the human's package comes last and still gets its draw.
    Player(kComputer).SetFunds(player::kTreasury, 1000.0);
    // With its fleets gone, the planet is all that keeps this player in the game, so giving it
    // away eliminates the player.
    player& giver = Player(2);
    while (giver.GetFirstFleet() != nullptr) giver.DeleteFleet(giver.GetFirstFleet(), false);
    // Proposed in reverse of the order they are answered in, because the newest package stands at
    // the head of the list.
    TradePkg human = Package(0, kComputer);
    human.SetRequestedMoney(10);
    Propose(human);
    TradePkg second = Package(2, kComputer);
    second.SetRequestedMoney(30);
    Propose(second);
    TradePkg last = Package(2, kComputer);
    last.AddOfferedPlanet(giver.GetFirstColony()->GetPlanetId());
    Propose(last);
    ASSERT_EQ(Player(kComputer).CountProposals(), 3);

    // Colonies changing hands draw too (a governor's skills): count the diplomacy's own draws.
    const double humanBefore = Player(0).GetFunds(player::kTreasury);
    // The setting outlives this test, so it is kept and put back once the answers are given.
    const bool warnings = WarningReportsEnabled();
    SetWarningReportsEnabled(true);
    ClearRecentReports();
    Diplomacy().AnswerProposals();
    SetWarningReportsEnabled(warnings);
    std::vector<int32_t> values;
    for (const ReportRecord& record : RecentReports()) {
        // The warning text names the source file that drew. Keeping only the diplomacy's own
        // leaves out the draws made for the colony that changes hands.
        if (record.type != ReportType::Warning || record.text.find("AI_TAndT.cpp") == std::string::npos) continue;
        // The 7 is the length of the marker "Rand#: ", so the number starts right behind it; stoi
        // stops at the first character that is no digit.
        values.push_back(std::stoi(record.text.substr(record.text.find("Rand#: ") + 7)));
    }
    EXPECT_TRUE(giver.IsEliminated());
    EXPECT_EQ(Player(kComputer).CountColonies(), 2);
    // The gift draws nothing and the second package has gone, which leaves the human's. This must
    // be an ASSERT, since the value is read below.
    ASSERT_EQ(values.size(), 1u) << "no draw for the package that went with its proposer";
    EXPECT_EQ(Player(kComputer).CountProposals(), 0);
    // The draw is not scripted here, so the expected funds follow from the value reported: 10 more
    // if it is below 9, otherwise unchanged.
    EXPECT_DOUBLE_EQ(Player(0).GetFunds(player::kTreasury), humanBefore + (values[0] < 9 ? 10.0 : 0.0));
}

}  // namespace
}  // namespace aitest
