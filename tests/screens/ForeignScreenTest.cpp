// The foreign screen over a real game: the packet each treaty button sends in each state, the
// relation shown, the espionage figures, the counter-operations share, the proposals and
// missions, a peace proposal answered by a computer player, and the screen's look.
#include <cstring>
#include <vector>

#include "../game/FakeNetworkLink.h"
#include "ScreenHarness.h"
#include "empire/EspionageMan.h"
#include "empire/EspionageMission.h"
#include "empire/TradePkg.h"
#include "empire/TreatyRecord.h"
#include "empire/player.h"
#include "foundation/MemoryStream.h"
#include "game/Game.h"
#include "game/P_Espionage.h"
#include "game/P_PlayerChange.h"
#include "game/P_TreatyProposal.h"
#include "game/P_TreatyResponce.h"
#include "game/PacketStream.h"
#include "screens/AdvisorDialogs.h"
#include "screens/EspMissionDlg.h"
#include "screens/EspionageMissionItem.h"
#include "screens/ForeignWin.h"
#include "screens/PlayerCB.h"
#include "screens/PlayerItem.h"
#include "screens/TradeItemsDlg.h"
#include "screens/TradePkgItem.h"
#include "screens/ViewProposalDlg.h"
#include "ui/Button.h"
#include "ui/Darklist.h"
#include "ui/ListItem.h"
#include "ui/Slider.h"
#include "ui/TextLabel.h"
#include "ui/TriStateBtn.h"

namespace {

using T = TreatyRecord;

// Turns a packet into the bytes it would travel as, so two packets can be compared by content
// without an equality operator. The result is a copy and outlives the local stream. A failed write
// is recorded as a test failure, but the function still returns whatever the stream holds.
std::vector<uint8_t> Bytes(const Packet& packet) {
    PacketStream stream;
    EXPECT_TRUE(stream.WritePacket(packet));
    return std::vector<uint8_t>(stream.GetData(), stream.GetData() + stream.GetSize());
}

class ForeignScreenTest : public ScreenHarness {
protected:
    ForeignWin* OpenForeign(int32_t players = 3) {
        StartGame(players);
        return Reopen();
    }
    // Goes to the hub and then opens the foreign screen again. Tests that change the game directly
    // call this afterwards, so the checks run on a screen opened on the new state. If another
    // screen type comes up the result is null and a failure is recorded, which is why callers stop
    // on a null result.
    ForeignWin* Reopen() {
        app_->SetScreen(ScreenId::Hub, true);
        auto* screen = dynamic_cast<ForeignWin*>(Open(ScreenId::Foreign));
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    // Casts the current screen afresh on each call, so no pointer goes stale after Reopen; it is
    // null while some other screen is shown.
    ForeignWin* Screen() const { return dynamic_cast<ForeignWin*>(app_->GetScreen()); }
    // Finds a control by id and checks its type. The expectation does not stop the function: with
    // a wrong id or type the failure is logged and the null pointer is then dereferenced, so the
    // id must belong to a control of class C on the current screen.
    template <class C>
    C& Control(int32_t id) {
        auto* control = dynamic_cast<C*>(ScreenWindow()->FindById(id));
        EXPECT_NE(control, nullptr) << id;
        return *control;
    }
    std::string LabelText(int32_t id) { return std::string(Control<TextLabel>(id).GetText().Chars()); }
    // Presses a control through the mouse, at the centre of its frame, rather than by calling its
    // handler. A disabled control therefore gets the same click as an enabled one, and the id must
    // exist because the lookup is not checked.
    void ClickPane(int32_t id) {
        const Rect r = ScreenWindow()->FindById(id)->GetFrameRect();
        Click(r.GetCenterX(), r.GetCenterY());
    }
    player& Local() { return *GetLocalPlayer(); }
    player& Other(int32_t index = 1) { return *GetGame()->GetPlayer(index); }
    // The two players meet as first contact leaves them: peace in force on both sides.
    void Meet(int32_t other = 1) {
        // Each player keeps its own half of the relation, so both halves are written. The local
        // player is index 0, which is why the other side stores its treaty under 0.
        Local().SetTreaty(other, T::kPeace, T::kInForce);
        Other(other).SetTreaty(0, T::kPeace, T::kInForce);
    }
    // The packets handed over since Capture, exactly these in this order.
    bool SentExactly(const std::vector<const Packet*>& expected) {
        // Without Capture there is no link and the answer is false, even for an empty list. With a
        // link, an empty list matches an empty queue. The queue is not emptied here, so a second
        // call in the same test still sees the earlier packets.
        if (link_ == nullptr || link_->queued.size() != expected.size()) return false;
        for (size_t i = 0; i < expected.size(); ++i) {
            if (link_->queued[i].type != expected[i]->GetClassType()) return false;
            if (link_->queued[i].bytes != Bytes(*expected[i])) return false;
        }
        return true;
    }
};

TEST_F(ForeignScreenTest, EachTreatyButtonSendsThePacketItsStateCallsFor) {
    struct Step {
        int32_t type;
        int32_t state;
    };
    // One press of one treaty button: the state set up beforehand and the packet that must result,
    // if there is one.
    struct Case {
        const char* what;
        std::vector<Step> local;  // treaty steps of the local side, in order
        int32_t button;
        int32_t packet;  // 0 none, 8 proposal, 9 answer
        int32_t type;
        int32_t state;  // of the answer
    };
    // A new treaty is offered with a proposal packet. Declaring war, stepping down, ending a
    // treaty and withdrawing an offer need no consent and go out as an answer packet carrying the
    // resulting state. The proposal has no state field, so its rows hold a 0 that is not read.
    const Case cases[] = {
        {"war is declared at once", {{T::kPeace, T::kInForce}}, 15012, kTreatyResponsePacket, T::kWar, T::kInForce},
        {"peace is proposed at war", {{T::kWar, T::kInForce}}, 15013, kTreatyProposalPacket, T::kPeace, 0},
        {"a peace proposal is withdrawn",
         {{T::kWar, T::kInForce}, {T::kPeace, T::kProposedByUs}}, 15013, kTreatyResponsePacket, T::kPeace, T::kNone},
        {"an alliance steps down to peace",
         {{T::kPeace, T::kInForce}, {T::kSupply, T::kInForce}, {T::kTrade, T::kInForce}, {T::kAlliance, T::kInForce}},
         15013, kTreatyResponsePacket, T::kPeace, T::kInForce},
        {"a supply pact is proposed", {{T::kPeace, T::kInForce}}, 15014, kTreatyProposalPacket, T::kSupply, 0},
        {"a trade agreement in force ends", {{T::kPeace, T::kInForce}, {T::kTrade, T::kInForce}}, 15015,
         kTreatyResponsePacket, T::kTrade, T::kNone},
        {"a supply proposal is withdrawn", {{T::kPeace, T::kInForce}, {T::kSupply, T::kProposedByUs}}, 15014,
         kTreatyResponsePacket, T::kSupply, T::kNone},
        {"their supply proposal is answered elsewhere", {{T::kPeace, T::kInForce}, {T::kSupply, T::kProposedByThem}},
         15014, 0, 0, 0},
        {"an alliance is proposed", {{T::kPeace, T::kInForce}, {T::kSupply, T::kInForce}, {T::kTrade, T::kInForce}},
         15016, kTreatyProposalPacket, T::kAlliance, 0},
        {"an alliance proposal is withdrawn",
         {{T::kPeace, T::kInForce}, {T::kSupply, T::kInForce}, {T::kTrade, T::kInForce},
          {T::kAlliance, T::kProposedByUs}},
         15016, kTreatyResponsePacket, T::kAlliance, T::kNone},
        {"shared charts are proposed in an alliance",
         {{T::kPeace, T::kInForce}, {T::kSupply, T::kInForce}, {T::kTrade, T::kInForce}, {T::kAlliance, T::kInForce}},
         15018, kTreatyProposalPacket, T::kSharedCharts, 0},
        {"peace in force cannot be pressed", {{T::kPeace, T::kInForce}}, 15013, 0, 0, 0},
        {"no supply pact before peace", {{T::kWar, T::kInForce}}, 15014, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the link captured for the previous case before the new game is set up; Capture
        // below starts this case with its own queue.
        link_.reset();
        // A fresh game each time: the players have never met.
        StartGame();
        // The steps go on the local side alone, in the order listed, so that peace is in place
        // before a pact and the pacts before an alliance. Player 1's own record is left as the new
        // game made it.
        for (const Step& step : c.local) Local().SetTreaty(1, step.type, step.state);
        // Cleared after the setup, so the count at the end of the case covers opening the screen
        // and pressing the button.
        ClearRecentReports();
        // Capturing starts before the screen opens, so a packet sent merely by opening it would
        // fail the case as well.
        Capture();
        ASSERT_NE(Reopen(), nullptr);
        // The expected packets below are addressed to player 1, so the screen must open with that
        // player selected.
        ASSERT_EQ(Screen()->GetSelectedIndex(), 1);
        const TriStateBtn& button = Control<TriStateBtn>(c.button);
        // The treaty buttons have consecutive ids in the order of the treaty types, so the id
        // gives the type: 15012 is type 0, war, and 15016 - 15012 = 4 is the alliance.
        EXPECT_EQ(button.GetState(), Local().GetTreatyState(1, c.button - 15012));
        ClickPane(c.button);
        if (c.packet == kTreatyProposalPacket) {
            const P_TreatyProposal expected(0, 1, c.type);
            EXPECT_TRUE(SentExactly({&expected}));
        } else if (c.packet == kTreatyResponsePacket) {
            const P_TreatyResponce expected(0, 1, c.type, c.state);
            EXPECT_TRUE(SentExactly({&expected}));
        } else {
            // A press that must do nothing: the link is there and its queue has stayed empty.
            EXPECT_TRUE(SentExactly({}));
        }
        EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
    }
}

TEST_F(ForeignScreenTest, RelationClassesGiveTheTextColourAndMark) {
    struct Case {
        const char* what;
        std::vector<int32_t> inForce;  // types put in force on both sides, in order
        bool eliminated;
        int32_t relationClass;
        uint8_t colour;
        const char* text;
        int32_t icon;
    };
    // The highest treaty in force decides the class: 0 no contact, 1 war, 2 peace, 3 alliance. A
    // trade agreement stays in class 2 and shared charts stay in class 3. Elimination overrides
    // the treaties and gives class 0.
    const Case cases[] = {
        {"never met", {}, false, 0, 255, "No Contact", 0},
        {"war", {T::kWar}, false, 1, 18, "War", 15501},
        {"peace", {T::kPeace}, false, 2, 38, "Peace", 15503},
        {"trade agreement", {T::kPeace, T::kSupply, T::kTrade}, false, 2, 38, "Peace", 15503},
        {"alliance", {T::kPeace, T::kSupply, T::kTrade, T::kAlliance}, false, 3, 22, "Alliance", 15505},
        {"shared charts", {T::kPeace, T::kSupply, T::kTrade, T::kAlliance, T::kSharedCharts}, false, 3, 22, "Alliance",
         15505},
        {"an eliminated ally", {T::kPeace, T::kSupply, T::kTrade, T::kAlliance}, true, 0, 255, "No Contact", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartGame();
        // Both sides step together: shared charts explore for the partner, which must have met
        // the local player already.
        for (int32_t type : c.inForce) {
            for (player* side : {&Local(), &Other()}) {
                const int32_t other = side == &Local() ? 1 : 0;
                // Treaties other than war pass through a proposal before they come into force; war
                // needs none and is set directly.
                if (type != T::kWar) side->SetTreaty(other, type, T::kProposedByUs);
                side->SetTreaty(other, type, T::kInForce);
            }
        }
        // Set after the treaties, so the last case has an alliance still on record and shows that
        // elimination alone brings the relation back to "No Contact".
        Other().SetEliminated(c.eliminated ? 1 : 0);
        ASSERT_NE(Reopen(), nullptr);
        EXPECT_EQ(PlayerCB::RelationClass(&Local(), &Other()), c.relationClass);
        EXPECT_EQ(LabelText(15024), c.text);
        EXPECT_EQ(Control<TextLabel>(15024).GetColor(), c.colour);
        EXPECT_EQ(Control<TextLabel>(15023).GetColor(), c.colour);
        EXPECT_EQ(PlayerCB::kRelationIcons[c.relationClass], c.icon);
        // The two panes exclude each other: 15031 shows for an eliminated player and 15053 for one
        // still in the game.
        EXPECT_EQ(ScreenWindow()->FindById(15031)->IsVisible(), c.eliminated);
        EXPECT_EQ(ScreenWindow()->FindById(15053)->IsVisible(), !c.eliminated);
        // Without a treaty in force nothing is known of the other, and nothing can be done.
        const bool known = c.relationClass != 0;
        // Comparing two truth values checks both directions: the label reads "Unknown" without
        // contact and something else with it.
        EXPECT_EQ(LabelText(15025) == "Unknown", !known);
        EXPECT_EQ(LabelText(15028) == "Unknown", !known);
        // The qualified name calls Pane's own IsEnabled, even if the button class declares another
        // function of that name.
        EXPECT_EQ(Control<Button>(15001).Pane::IsEnabled(), known);
        EXPECT_EQ(Control<Button>(15008).Pane::IsEnabled(), known);
        if (!known) {
            // With no relation the whole row of seven treaty buttons, 15012 to 15018, is disabled,
            // war included.
            for (int32_t id = 15012; id <= 15018; ++id) EXPECT_FALSE(Control<TriStateBtn>(id).Pane::IsEnabled()) << id;
        }
    }
    // Same player, no player: class 0.
    EXPECT_EQ(PlayerCB::RelationClass(&Local(), &Local()), 0);
    EXPECT_EQ(PlayerCB::RelationClass(nullptr, &Other()), 0);
}

TEST_F(ForeignScreenTest, KnownFiguresOfTheSelectedPlayer) {
    StartGame();
    Meet();
    // The .9 is there to show that the income label drops the fraction: 12345.9 must read $12,345,
    // where rounding would give $12,346.
    Local().SetTradeIncome(1, 12345.9);
    ASSERT_NE(Reopen(), nullptr);
    std::string name(Other().GetName().Chars());
    name += " of the ";
    name += Other().GetRace()->GetName().Chars();
    EXPECT_EQ(LabelText(15023), name);
    EXPECT_EQ(LabelText(15025), std::to_string(Other().CountColonies()));
    EXPECT_EQ(LabelText(15026), std::to_string(Other().CountShips()));
    EXPECT_EQ(LabelText(15027), std::to_string(Other().CountFleets()));
    EXPECT_EQ(LabelText(15028), "$12,345");
    // Selecting the other flag shows the other player.
    Darklist& flags = Control<Darklist>(15032);
    // The flags leave out the local player: the first is player 1 and the next is player 2. Meet
    // was called for player 1 alone, so after the click the colony count must turn to "Unknown".
    ListItem* second = flags.GetFirst()->GetNext();
    ASSERT_NE(second, nullptr);
    const Rect r = second->GetRect();
    Click(r.GetCenterX(), r.GetCenterY());
    EXPECT_EQ(Screen()->GetSelectedIndex(), 2);
    EXPECT_EQ(LabelText(15025), "Unknown");
}

TEST_F(ForeignScreenTest, EspionageFiguresFollowTheBudgetAndTheShareKeptBack) {
    ASSERT_NE(OpenForeign(), nullptr);
    // The strength column below holds for exactly one colony, so the test stops here if the new
    // game starts with another number.
    ASSERT_EQ(Local().CountColonies(), 1);
    struct Case {
        double budget;
        double share;
        const char* total;
        const char* counterOps;
        const char* operations;
        const char* strength;
    };
    // First row: 123.45 x 10 = 1234.5 shows as 1,234; a quarter of it, 308.6, as 308; the rest,
    // 925.9, as 925; and a tenth of the counter-operations, 30.9, as 30%. Each figure is cut down
    // separately from the unrounded value, so 308 + 925 gives 1,233 and not the total shown.
    const Case cases[] = {
        {123.45, 25.0, "1,234", "308", "925", "30%"},
        {0.0, 100.0, "0", "0", "0", "0%"},
        {5000.0, 0.0, "50,000", "0", "50,000", "0%"},
        {1000.0, 100.0, "10,000", "10,000", "0", "1,000%"},
        // Past what the figures hold: the largest figure, never an overflow.
        {1.0e12, 50.0, "2,147,483,647", "2,147,483,647", "2,147,483,647", "2,147,483,647%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        Local().SetFunds(player::kEspionageFunds, c.budget);
        Local().GetEspionageMan()->SetCounterOpsShare(c.share);
        // The budget and share are set on the player directly, so the test itself hands the screen
        // the message that makes it read the figures again.
        Screen()->OnCommand(player::kEconomyUpdated, nullptr);
        EXPECT_EQ(LabelText(15019), c.total);
        EXPECT_EQ(LabelText(15020), c.counterOps);
        EXPECT_EQ(LabelText(15021), c.operations);
        EXPECT_EQ(LabelText(15022), c.strength);
    }
    // Without colonies every mission is intercepted: a strength no figure bounds, named as such
    // (its largest figure would read as a number the player could beat).
    Local().RemoveColony(Local().GetFirstColony(), false);
    ASSERT_EQ(Local().CountColonies(), 0);
    Screen()->OnCommand(player::kEconomyUpdated, nullptr);
    EXPECT_EQ(LabelText(15022), "Unlimited");
}

TEST_F(ForeignScreenTest, TheCounterOperationsShareTravelsAsAPacketOnlyWhenItChanges) {
    StartGame();
    // Set before the screen opens, so the slider must take its starting value from the player.
    Local().GetEspionageMan()->SetCounterOpsShare(40.0);
    Capture();
    ASSERT_NE(Reopen(), nullptr);
    Slider& share = Control<Slider>(15030);
    EXPECT_EQ(share.GetValue(), 40);
    // Broadcasting the value the player already has must send nothing, or letting go of an unmoved
    // slider would cost a packet.
    share.SetValue(40);
    share.BroadcastValue();
    EXPECT_TRUE(SentExactly({}));
    share.SetValue(65);
    share.BroadcastValue();
    const P_PlayerChange expected(0, P_PlayerChange::kCounterOpsShare, 65, P_PlayerChange::kNoObject);
    // The queue still covers everything since Capture, so this also confirms that the unchanged 40
    // sent nothing later on.
    EXPECT_TRUE(SentExactly({&expected}));
    // On a single machine the packet runs at once and the figures follow.
    link_.reset();
    // 10 differs from both 40 and 65, so it counts as a change whichever of the two the screen
    // compares it with.
    share.SetValue(10);
    share.BroadcastValue();
    EXPECT_DOUBLE_EQ(Local().GetEspionageMan()->GetCounterOpsShare(), 10.0);
}

TEST_F(ForeignScreenTest, ProposalsReceivedAreListedOneRowEach) {
    StartGame(4);
    for (int32_t other : {1, 2}) Meet(other);
    // Player 1 proposes a supply pact and a trade agreement, player 2 a supply pact and a package.
    for (int32_t other : {1, 2}) {
        const std::vector<int32_t> types =
            other == 1 ? std::vector<int32_t>{T::kSupply, T::kTrade} : std::vector<int32_t>{T::kSupply};
        for (int32_t type : types) {
            // A pending proposal is stored from both viewpoints: the proposer has it as "by us"
            // and the receiver as "by them". The list shows what the local player received.
            Other(other).SetTreaty(0, type, T::kProposedByUs);
            Local().SetTreaty(other, type, T::kProposedByThem);
        }
    }
    auto package = std::make_unique<TradePkg>();
    package->SetProposer(2);
    package->SetPartner(0);
    package->SetOfferedMoney(100);
    // Ownership of the package moves to the local player here; the pointer is empty afterwards and
    // must not be used.
    Local().QueueProposal(std::move(package));
    ASSERT_NE(Reopen(), nullptr);
    int treaties = 0;
    int packages = 0;
    for (ListItem* row = Control<Darklist>(15033).GetFirst(); row != nullptr; row = row->GetNext()) {
        treaties += row->IsPlayerItem() ? 1 : 0;
        packages += row->IsTradePkgItem() ? 1 : 0;
    }
    // Two treaties from player 1 and one from player 2 make three rows, so a player with several
    // proposals gets a row for each of them.
    EXPECT_EQ(treaties, 3);
    EXPECT_EQ(packages, 1);
    // The button is usable as soon as the screen opens, before any click on the list. Once nothing
    // is selected it must be disabled.
    EXPECT_TRUE(Control<Button>(15010).Pane::IsEnabled());
    Control<Darklist>(15033).DeselectAll();
    // The list's id is passed as a command by hand, so the screen looks at the selection again
    // after DeselectAll.
    Screen()->OnCommand(15033, nullptr);
    EXPECT_FALSE(Control<Button>(15010).Pane::IsEnabled());
}

TEST_F(ForeignScreenTest, RemovingAMissionIsAPacketThatEveryMachineRunsAlike) {
    StartGame();
    Meet();
    EspionageMan& espionage = *Local().GetEspionageMan();
    // The two missions differ in type, so the test can tell afterwards which one was removed. They
    // are queued by running the orders directly, before Capture, and so do not appear among the
    // packets checked later.
    for (int32_t type : {EspionageMission::kStealTech, EspionageMission::kToppleEmpire}) {
        P_Espionage order(0, 1, type, -1, -1, -1, 0, P_Espionage::kQueueMission, StringC());
        order.SetSender(0);
        ASSERT_TRUE(order.Execute());
    }
    ASSERT_EQ(espionage.CountMissions(), 2);
    Capture();
    ASSERT_NE(Reopen(), nullptr);
    Darklist& missions = Control<Darklist>(15034);
    ASSERT_NE(missions.GetFirst(), nullptr);
    ListItem* second = missions.GetFirst()->GetNext();
    ASSERT_NE(second, nullptr);
    // Rows are as wide as any list; the click goes near their left end.
    const Rect r = second->GetRect();
    Click(r.left + 20, r.GetCenterY());
    EXPECT_EQ(missions.GetSelected(), second);
    // The mission is read from the clicked row instead of being assumed from the order of the
    // orders above. Its type is copied right away because running the removal takes the mission
    // out of the queue, after which this pointer must not be used.
    const EspionageMission* chosen = dynamic_cast<EspionageMissionItem*>(second)->GetMission();
    ASSERT_NE(chosen, nullptr);
    const int32_t type = chosen->GetType();
    const int32_t kept =
        type == EspionageMission::kStealTech ? EspionageMission::kToppleEmpire : EspionageMission::kStealTech;
    ClickPane(15011);
    // Nothing changes before the command runs: the other machines have not seen it yet.
    EXPECT_EQ(espionage.CountMissions(), 2);
    const P_Espionage expected(0, 1, type, -1, -1, -1, 0, P_Espionage::kRemoveMission, StringC());
    // This has to stop the test on failure, because the next lines read the first queued packet
    // without checking that there is one.
    ASSERT_TRUE(SentExactly({&expected}));
    // Each machine reads the command from the datagram and runs it: the same mission goes.
    PacketStream arrived;
    // The packet type travels beside the bytes, not within them, so it is handed to ReadPacket
    // separately to choose the class to build.
    arrived.Load(link_->queued[0].bytes.data(), static_cast<int32_t>(link_->queued[0].bytes.size()));
    std::unique_ptr<Packet> command = arrived.ReadPacket(link_->queued[0].type);
    // The sender is set on the received packet before it runs, just as for the orders that queued
    // the missions.
    command->SetSender(0);
    EXPECT_TRUE(command->Execute());
    ASSERT_EQ(espionage.CountMissions(), 1);
    EXPECT_EQ(espionage.GetFirstMission()->GetType(), kept);
    // Gives the screen a turn to take in the change before its mission list is looked up again;
    // one row must be left.
    Pass();
    EXPECT_EQ(Control<Darklist>(15034).GetFirst()->GetNext(), nullptr);
}

TEST_F(ForeignScreenTest, PeaceProposedFromTheScreenIsAcceptedByTheComputerPlayer) {
    StartGame();
    // At war with player 1, a computer player that bears no grudge.
    for (player* side : {&Local(), &Other()}) side->SetTreaty(side == &Local() ? 1 : 0, T::kWar, T::kInForce);
    Other().SetAttitude(0, 60);
    Local().SetAttitude(1, 60);
    ASSERT_NE(Reopen(), nullptr);
    ASSERT_EQ(Screen()->GetSelectedIndex(), 1);
    EXPECT_EQ(LabelText(15024), "War");
    // No link is captured in this test, so the proposal runs at once and the state can be checked
    // straight after the click.
    ClickPane(15013);
    EXPECT_EQ(Local().GetTreatyState(1, T::kPeace), T::kProposedByUs);
    EXPECT_EQ(Control<TriStateBtn>(15013).GetState(), T::kProposedByUs);
    // The game runs until the computer player answers.
    for (int i = 0; i < 20000 && Local().GetTreatyState(1, T::kPeace) == T::kProposedByUs; ++i) Wait(40);
    EXPECT_EQ(Local().GetTreatyState(1, T::kPeace), T::kInForce);
    // Accepting peace must also end the war; the two may not be in force together.
    EXPECT_EQ(Local().GetTreatyState(1, T::kWar), T::kNone);
    EXPECT_EQ(Other().GetTreatyState(0, T::kPeace), T::kInForce);
    // The screen heard the change: the relation and the button follow.
    EXPECT_EQ(LabelText(15024), "Peace");
    EXPECT_EQ(Control<TriStateBtn>(15013).GetState(), T::kInForce);
}

TEST_F(ForeignScreenTest, MissionAndPackageRowsNameWhatTheyHold) {
    StartGame();
    Meet();
    P_Espionage order(0, 1, EspionageMission::kStealTech, -1, -1, -1, 0, P_Espionage::kQueueMission, StringC());
    order.SetSender(0);
    ASSERT_TRUE(order.Execute());
    EspionageMission& mission = *Local().GetEspionageMan()->GetFirstMission();
    const std::string target(Other().GetName().Chars());
    // The row is given the player's index and the mission's serial, not a pointer, so it can
    // notice later that the mission has left the queue.
    EspionageMissionItem row(0, mission.GetQueueSerial());
    EXPECT_EQ(std::string(EspionageMissionItem::Describe(mission).Chars()), "Steal Technology 0% vs. " + target);
    // 0.405 of the cost is 40.5 percent, which must read 40%: the fraction is dropped, so a
    // mission does not look further along than it is.
    mission.AddFunds(mission.GetCost() * 0.405);
    EXPECT_EQ(std::string(EspionageMissionItem::Describe(mission).Chars()), "Steal Technology 40% vs. " + target);
    EXPECT_EQ(row.GetMission(), &mission);
    // Once the mission has left the queue its row is gone too.
    const std::unique_ptr<EspionageMission> removed = Local().GetEspionageMan()->RemoveMission(&mission);
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(row.GetMission(), nullptr);
    EXPECT_FALSE(row.IsSelectable());
    // A package's row keeps its own copy and shows while an equal package is pending; one the
    // player does not have (another proposer) leaves no row.
    TradePkg package;
    package.SetProposer(2);
    package.SetPartner(0);
    // A copy is queued, so the local package can be changed below without touching the pending
    // one.
    Local().QueueProposal(std::make_unique<TradePkg>(package));
    TradePkgItem present(package);
    package.SetProposer(9);
    // Built after the proposer was changed to 9, so it matches nothing pending. The earlier row
    // must still report proposer 2, which proves that it did not follow the change.
    TradePkgItem absent(package);
    EXPECT_TRUE(present.IsPresent());
    EXPECT_EQ(present.GetPackage().GetProposer(), 2);
    EXPECT_FALSE(absent.IsPresent());
}

// The dialogs the screen opens are about the player selected and the row chosen, not the first
// player met or the newest proposal.
TEST_F(ForeignScreenTest, TheDialogsOpenOnTheSelectedPlayerAndTheChosenRow) {
    StartGame(4);
    for (int32_t other : {1, 2}) Meet(other);
    // Players 1 and 2 propose different treaties, so a dialog opened on the wrong proposal shows
    // up in both its proposer and its type.
    Other(1).SetTreaty(0, T::kSupply, T::kProposedByUs);
    Local().SetTreaty(1, T::kSupply, T::kProposedByThem);
    Other(2).SetTreaty(0, T::kTrade, T::kProposedByUs);
    Local().SetTreaty(2, T::kTrade, T::kProposedByThem);
    ASSERT_NE(Reopen(), nullptr);
    ListItem* second = Control<Darklist>(15032).GetFirst()->GetNext();
    ASSERT_NE(second, nullptr);
    Click(second->GetRect().GetCenterX(), second->GetRect().GetCenterY());
    ASSERT_EQ(Screen()->GetSelectedIndex(), 2);

    for (int32_t area = 0; area < 4; ++area) {
        SCOPED_TRACE(area);
        // The four espionage buttons have consecutive ids, so the offset from the first one is the
        // area the dialog must open on.
        ClickPane(ForeignWin::kFirstEspionageButton + area);
        auto* espionage = dynamic_cast<EspMissionDlg*>(app_->GetDialog());
        ASSERT_NE(espionage, nullptr);
        EXPECT_EQ(espionage->GetArea(), area);
        EXPECT_EQ(espionage->GetTarget(), &Other(2));
        // Each dialog is closed before the next click, so that the click reaches the screen and
        // GetDialog cannot return the previous dialog.
        app_->CloseDialog();
    }
    ClickPane(ForeignWin::kTradeButton);
    auto* trade = dynamic_cast<TradeItemsDlg*>(app_->GetDialog());
    ASSERT_NE(trade, nullptr);
    EXPECT_EQ(trade->GetPartner(), &Other(2));
    app_->CloseDialog();
    ClickPane(ForeignWin::kAdvisorButton);
    auto* advisor = dynamic_cast<AdvisorReportDlg*>(app_->GetDialog());
    ASSERT_NE(advisor, nullptr);
    EXPECT_EQ(advisor->GetArea(), 1);
    app_->CloseDialog();

    // Player 2's trade agreement; the dialog on its own would show player 1's supply pact.
    ListItem* row = Control<Darklist>(ForeignWin::kProposalList).GetFirst();
    // The row kind is tested first because the list also holds trade packages; the static cast is
    // valid for player rows alone. The search goes by player, so it does not depend on the order
    // of the rows.
    while (row != nullptr && !(row->IsPlayerItem() && static_cast<PlayerItem*>(row)->GetPlayerIndex() == 2)) {
        row = row->GetNext();
    }
    ASSERT_NE(row, nullptr);
    Click(row->GetRect().left + 20, row->GetRect().GetCenterY());
    ClickPane(ForeignWin::kProposalButton);
    auto* proposal = dynamic_cast<ViewProposalDlg*>(app_->GetDialog());
    ASSERT_NE(proposal, nullptr);
    EXPECT_EQ(proposal->GetTreatyProposer(), 2);
    EXPECT_EQ(proposal->GetTreatyType(), T::kTrade);
}

TEST_F(ForeignScreenTest, LooksLikeItsPicture) {
    StartGame();
    Meet();
    // The pending supply proposal and the mission queued below put content into both lists, so the
    // picture covers filled rows as well as the empty frame.
    Local().SetTreaty(1, T::kSupply, T::kProposedByThem);
    Other().SetTreaty(0, T::kSupply, T::kProposedByUs);
    P_Espionage order(0, 1, EspionageMission::kStealTech, -1, -1, -1, 1, P_Espionage::kQueueMission, StringC());
    order.SetSender(0);
    ASSERT_TRUE(order.Execute());
    ASSERT_NE(Reopen(), nullptr);
    // Puts the pointer at a fixed place and waits a moment before the comparison, so the picture
    // does not depend on where the mouse was left.
    MoveTo(620, 470);
    Wait(40);
    ExpectLooksLike("foreign-screen.png");
}

}  // namespace
