// The trade dialog and the proposal dialog over a running game: building a package side by side
// and category by category, proposing it, and answering treaties and packages as packets.
#include <memory>
#include <vector>

#include "DialogHarness.h"
#include "empire/Pcontrol.h"
#include "empire/ResearchMan.h"
#include "empire/TradePkg.h"
#include "empire/TreatyRecord.h"
#include "empire/player.h"
#include "foundation/Techres.h"
#include "game/Game.h"
#include "game/P_TradePkg.h"
#include "game/P_TreatyResponce.h"
#include "screens/PlayerItem.h"
#include "screens/TextItem.h"
#include "screens/TradeItem.h"
#include "screens/TradeItemsDlg.h"
#include "screens/TradePkgItem.h"
#include "screens/ViewProposalDlg.h"
#include "ui/Button.h"
#include "ui/ItemList.h"
#include "ui/StrSlidr.h"
#include "universe/Fleet.h"
#include "universe/Ship.h"

namespace {

using T = TreatyRecord;

// Drives the trade and proposal dialogs by clicks and slider moves, then checks the rows their
// lists show, the package the dialog holds and the packets sent. The trade tests begin with
// OpenTrade, which starts a game and sets player 1 as partner; the proposal tests inherit these
// helpers, start the game themselves and queue a package where they need one. A test calls Capture
// before the click it judges and reads Sent or CountSent after it. Where a test loops over several
// answers, it resets link_ at the end of each round, so that every round counts only its own
// packets.
class TradeDialogsTest : public DialogHarness {
protected:
    player& Local() { return *GetLocalPlayer(); }
    // The treaty calls further down write 0 for the local player and 1 for this one, so the tests
    // hold only in a game where the local player has index 0.
    player& Other() { return *GetPlayer(1); }

    // Returns null when the dialog did not open, so callers assert on the result before using it.
    // Setting the partner here keeps the tests independent of the partner the dialog would choose
    // by itself.
    TradeItemsDlg* OpenTrade() {
        StartGame();
        auto* dialog = OpenDialogOver<TradeItemsDlg>(ScreenId::Universe, DialogKind::Trade);
        if (dialog != nullptr) dialog->SetPartner(&Other());
        return dialog;
    }
    // The kind and value of each row of a list, top to bottom.
    std::vector<std::pair<int32_t, int32_t>> Things(int32_t listId) {
        std::vector<std::pair<int32_t, int32_t>> things;
        for (TradeItem* row : Rows<TradeItem>(listId)) things.emplace_back(row->GetKind(), row->GetValue());
        return things;
    }
    // Ids come fleet by fleet, in the order of each fleet's ships, not sorted; sort both sides
    // before comparing them with a list.
    static std::vector<int32_t> ShipsOf(const player& owner) {
        std::vector<int32_t> ids;
        for (const Fleet* f = owner.GetFirstFleet(); f != nullptr; f = f->GetNextOfOwner()) {
            for (const Ship* s = f->GetFirstShip(); s != nullptr; s = s->GetNext()) ids.push_back(s->GetId());
        }
        return ids;
    }
    // Ids come in the order of the owner's colonies. Callers that take entry 0 need an owner with
    // at least one colony.
    static std::vector<int32_t> PlanetsOf(const player& owner) {
        std::vector<int32_t> ids;
        for (const Pcontrol* c = owner.GetFirstColony(); c != nullptr; c = c->GetNext()) ids.push_back(c->GetPlanetId());
        return ids;
    }
    static std::vector<int32_t> TechsOf(const player& owner) {
        std::vector<int32_t> techs;
        // Technology numbers start at 1 and the count itself is a valid number, hence the <=.
        for (int32_t t = 1; t <= CountTechs(); ++t) {
            if (owner.GetResearchMan()->IsTechKnown(t)) techs.push_back(t);
        }
        return techs;
    }
    // Drops the kind of each row and keeps the value: an id for ships and planets, a number for
    // technologies, -1 for charts.
    std::vector<int32_t> CandidateValues() {
        std::vector<int32_t> values;
        for (const auto& thing : Things(TradeItemsDlg::kCandidates)) values.push_back(thing.second);
        return values;
    }
    void SetMoney(int32_t money) {
        StrSlidr* slider = Find<StrSlidr>(TradeItemsDlg::kMoney);
        // The value is set before it is broadcast, so whatever listens to the slider is told the
        // new amount and not the previous one.
        slider->SetValue(money);
        slider->BroadcastValue();
    }
    bool Pressed(int32_t id) { return Find<Button>(id)->IsPressed(); }
};

// All eight cases run on one dialog. Each removes the row it added, so the next starts from an
// empty package, and the comparison at the end would show anything left behind.
TEST_F(TradeDialogsTest, EachCategoryOffersTheSidesOwnThingsAndAddsEachOnce) {
    TradeItemsDlg* dialog = OpenTrade();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetShownPanel(), TradeItemsDlg::kPackagePanel);
    struct Case {
        const char* what;
        // Chooses the list and buttons to use, and also whose belongings the chooser must offer:
        // the local player's when true, the partner's when false.
        bool proposerSide;
        int32_t category;
        // The kind the added row must have; it also decides how the expected candidates are
        // gathered.
        int32_t kind;
    } cases[] = {
        {"own ships", true, TradeItemsDlg::kShipsCategory, TradeItem::kShip},
        {"partner's ships", false, TradeItemsDlg::kShipsCategory, TradeItem::kShip},
        {"own planets", true, TradeItemsDlg::kPlanetsCategory, TradeItem::kPlanet},
        {"partner's planets", false, TradeItemsDlg::kPlanetsCategory, TradeItem::kPlanet},
        {"own technologies", true, TradeItemsDlg::kTechsCategory, TradeItem::kTechnology},
        {"partner's technologies", false, TradeItemsDlg::kTechsCategory, TradeItem::kTechnology},
        {"own charts", true, TradeItemsDlg::kChartsCategory, TradeItem::kCharts},
        {"partner's charts", false, TradeItemsDlg::kChartsCategory, TradeItem::kCharts},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t sideList = c.proposerSide ? TradeItemsDlg::kGivenList : TradeItemsDlg::kAskedList;
        const int32_t otherList = c.proposerSide ? TradeItemsDlg::kAskedList : TradeItemsDlg::kGivenList;
        // Taken before the add, to show that a change on one side leaves the other side's list as
        // it was.
        const auto otherBefore = Things(otherList);
        ClickControl(c.proposerSide ? TradeItemsDlg::kAddGivenButton : TradeItemsDlg::kAddAskedButton);
        ASSERT_EQ(dialog->GetShownPanel(), TradeItemsDlg::kChooserPanel);
        // The chooser opens on ships whatever was shown last: the "partner's planets" case follows
        // one that left it on planets.
        EXPECT_EQ(dialog->GetCategory(), TradeItemsDlg::kShipsCategory);
        ClickControl(c.category);
        EXPECT_TRUE(Pressed(c.category));
        // One other category button stands for the rest: ships, or planets when ships is the
        // category under test.
        EXPECT_FALSE(Pressed(c.category == TradeItemsDlg::kShipsCategory ? TradeItemsDlg::kPlanetsCategory
                                                                          : TradeItemsDlg::kShipsCategory));
        EXPECT_FALSE(Find<StrSlidr>(TradeItemsDlg::kMoney)->IsEnabled());
        const player& owner = c.proposerSide ? Local() : Other();
        // Charts are one row without an id, listed with the value -1. The three checks below
        // replace this default for the other kinds.
        std::vector<int32_t> expected = {-1};
        if (c.kind == TradeItem::kShip) expected = ShipsOf(owner);
        if (c.kind == TradeItem::kPlanet) expected = PlanetsOf(owner);
        if (c.kind == TradeItem::kTechnology) expected = TechsOf(owner);
        std::vector<int32_t> listed = CandidateValues();
        // Both sides are sorted because only the content of the list is checked here, not its
        // order.
        std::sort(listed.begin(), listed.end());
        std::sort(expected.begin(), expected.end());
        // With nothing to offer, an empty list would match an empty expectation, and there would
        // be no selected row to read below.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(listed, expected);
        // The list's first row is selected; a second add of it changes nothing.
        const int32_t added = dynamic_cast<TradeItem*>(Find<Darklist>(TradeItemsDlg::kCandidates)->GetSelected())->GetValue();
        ClickControl(TradeItemsDlg::kAddButton);
        ClickControl(TradeItemsDlg::kAddButton);
        ClickControl(TradeItemsDlg::kDoneButton);
        EXPECT_EQ(dialog->GetShownPanel(), TradeItemsDlg::kPackagePanel);
        EXPECT_EQ(Things(sideList), (std::vector<std::pair<int32_t, int32_t>>{{c.kind, added}}));
        EXPECT_EQ(Things(otherList), otherBefore);
        // No row is clicked first, so the list must have selected its only row by itself; Remove
        // without a selection does nothing.
        ClickControl(c.proposerSide ? TradeItemsDlg::kRemoveGivenButton : TradeItemsDlg::kRemoveAskedButton);
        EXPECT_TRUE(Things(sideList).empty());
    }
    // Equal to a fresh package means that Remove took the things out of the package too, not just
    // their rows out of the lists.
    const TradePkg& package = dialog->GetPackage();
    EXPECT_TRUE(package.Equals(TradePkg()));
}

TEST_F(TradeDialogsTest, MoneyIsSetOnTheSliderAndShownOnlyAboveZero) {
    TradeItemsDlg* dialog = OpenTrade();
    ASSERT_NE(dialog, nullptr);
    ClickControl(TradeItemsDlg::kAddAskedButton);
    ClickControl(TradeItemsDlg::kMoneyCategory);
    EXPECT_TRUE(Find<StrSlidr>(TradeItemsDlg::kMoney)->IsEnabled());
    // Money has no candidates to pick from; the slider is its only input.
    EXPECT_TRUE(Things(TradeItemsDlg::kCandidates).empty());
    SetMoney(2500);
    ExpectLooksLike("trade-chooser.png");
    ClickControl(TradeItemsDlg::kDoneButton);
    EXPECT_EQ(dialog->GetPackage().GetRequestedMoney(), 2500);
    EXPECT_EQ(dialog->GetPackage().GetOfferedMoney(), 0);
    EXPECT_EQ(Things(TradeItemsDlg::kAskedList), (std::vector<std::pair<int32_t, int32_t>>{{TradeItem::kMoney, 2500}}));
    // The chooser opens on the side's amount; back to 0, the row goes at the next rebuild.
    ClickControl(TradeItemsDlg::kAddAskedButton);
    EXPECT_EQ(Find<StrSlidr>(TradeItemsDlg::kMoney)->GetValue(), 2500);
    // The chooser has reopened on ships, where the slider is disabled, so the money category is
    // chosen again before the amount is changed.
    ClickControl(TradeItemsDlg::kMoneyCategory);
    SetMoney(0);
    ClickControl(TradeItemsDlg::kDoneButton);
    EXPECT_TRUE(Things(TradeItemsDlg::kAskedList).empty());
    ClickControl(TradeItemsDlg::kAddGivenButton);
    EXPECT_EQ(Find<StrSlidr>(TradeItemsDlg::kMoney)->GetValue(), 0);
}

// One visit to the chooser can add from several categories: each Add takes the selected row of the
// category shown, and Done is clicked once per side. The local player gives a planet and charts
// and asks for a technology and 1200.
TEST_F(TradeDialogsTest, ProposingSendsThePackageBetweenTheTwoAndCloses) {
    TradeItemsDlg* dialog = OpenTrade();
    ASSERT_NE(dialog, nullptr);
    ClickControl(TradeItemsDlg::kAddGivenButton);
    ClickControl(TradeItemsDlg::kPlanetsCategory);
    ClickControl(TradeItemsDlg::kAddButton);
    ClickControl(TradeItemsDlg::kChartsCategory);
    ClickControl(TradeItemsDlg::kAddButton);
    ClickControl(TradeItemsDlg::kDoneButton);
    ClickControl(TradeItemsDlg::kAddAskedButton);
    ClickControl(TradeItemsDlg::kTechsCategory);
    ClickControl(TradeItemsDlg::kAddButton);
    ClickControl(TradeItemsDlg::kMoneyCategory);
    SetMoney(1200);
    ClickControl(TradeItemsDlg::kDoneButton);
    ExpectLooksLike("trade-dialog.png");
    Capture();
    ClickControl(TradeItemsDlg::kProposeButton);
    EXPECT_EQ(Dialog(), nullptr);
    const std::vector<P_TradePkg> sent = Sent<P_TradePkg>(kTradePackagePacket);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].GetAction(), P_TradePkg::kPropose);
    const TradePkg& p = sent[0].GetPackage();
    EXPECT_EQ(p.GetProposer(), Local().GetIndex());
    EXPECT_EQ(p.GetPartner(), Other().GetIndex());
    ASSERT_EQ(p.GetOfferedPlanets().GetCount(), 1);
    // Add was clicked without choosing a row, so it took the first candidate, which is the
    // player's first colony.
    EXPECT_EQ(p.GetOfferedPlanets()[0], PlanetsOf(Local())[0]);
    EXPECT_TRUE(p.IsOfferingCharts());
    EXPECT_EQ(p.GetRequestedTechs().GetCount(), 1);
    EXPECT_EQ(p.GetRequestedMoney(), 1200);
    // Charts were added to the given side only; offering and requesting them are separate flags.
    EXPECT_FALSE(p.IsRequestingCharts());
}

TEST_F(TradeDialogsTest, AnEmptyPackageCannotBeProposedAndCancelSendsNothing) {
    ASSERT_NE(OpenTrade(), nullptr);
    Capture();
    ClickControl(TradeItemsDlg::kCancelButton);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(CountSent(), 0u);
    // Opened without OpenTrade, so no partner is set and the dialog's own choice can be seen.
    auto* dialog = dynamic_cast<TradeItemsDlg*>(app_->OpenDialog(DialogKind::Trade));
    ASSERT_NE(dialog, nullptr);
    // Unconfigured, it trades with the first player met, else the first other player.
    EXPECT_EQ(dialog->GetPartner(), &Other());
    // Player 2 now has a treaty with the local player and player 1 has none, so a newly opened
    // dialog prefers 2 to the lower index 1.
    Local().SetTreaty(2, T::kPeace, T::kInForce);
    GetPlayer(2)->SetTreaty(0, T::kPeace, T::kInForce);
    dialog = dynamic_cast<TradeItemsDlg*>(app_->OpenDialog(DialogKind::Trade));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetPartner(), GetPlayer(2));
    dialog->SetPartner(&Other());
    // Remove with no row selected does nothing.
    ClickControl(TradeItemsDlg::kRemoveGivenButton);
    // Nothing for nothing is no trade: Propose rests and sends nothing.
    EXPECT_TRUE(dialog->IsEmptyPackage());
    EXPECT_FALSE(Find<Button>(TradeItemsDlg::kProposeButton)->IsEnabled());
    // The disabled button stops this click. The direct OnCommand below goes round the button, so
    // there the dialog itself has to refuse the empty package.
    ClickControl(TradeItemsDlg::kProposeButton);
    ASSERT_EQ(Dialog(), dialog);
    // Nor does the command reach it another way.
    dialog->OnCommand(TradeItemsDlg::kProposeButton, nullptr);
    EXPECT_EQ(Dialog(), dialog);
    EXPECT_TRUE(Sent<P_TradePkg>(kTradePackagePacket).empty());
}

// Proposals --------------------------------------------------------------------------------------

class ProposalDialogTest : public TradeDialogsTest {
protected:
    // A package of player 1 to the local player, pending in the local player's list.
    const TradePkg& Pending(const TradePkg& package) {
        // Works on a copy and overwrites its proposer and partner, so callers fill in only what is
        // offered and requested.
        auto queued = std::make_unique<TradePkg>(package);
        queued->SetProposer(Other().GetIndex());
        queued->SetPartner(Local().GetIndex());
        Local().QueueProposal(std::move(queued));
        // This is the first proposal in the list, which is certain to be the one just queued only
        // if the list was empty before. The list owns it, so the reference is good only until the
        // proposal is removed.
        return *Local().GetFirstProposal();
    }
    // Text and trade rows give their own text and a player row gives the fixed word "player". A
    // row of another kind adds nothing, so comparing these texts would not reveal it.
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (ListItem* row : Rows<ListItem>(ViewProposalDlg::kList)) {
            if (auto* text = dynamic_cast<TextItem*>(row)) texts.emplace_back(text->GetText().GetCString());
            if (auto* thing = dynamic_cast<TradeItem*>(row)) texts.emplace_back(thing->GetText().GetCString());
            if (dynamic_cast<PlayerItem*>(row) != nullptr) texts.emplace_back("player");
        }
        return texts;
    }
};

TEST_F(ProposalDialogTest, ATreatyIsOneRowAnsweredInForceOrNone) {
    StartGame();
    struct Case {
        int32_t type;
        int32_t button;
        // The state the answer packet must carry: in force for Accept, none for Reject.
        int32_t state;
    } cases[] = {
        {T::kPeace, ViewProposalDlg::kAcceptButton, T::kInForce},
        {T::kTrade, ViewProposalDlg::kRejectButton, T::kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // A trade agreement is proposed on top of peace.
        const int32_t peace = c.type == T::kPeace ? T::kNone : T::kInForce;
        Local().SetTreaty(1, T::kPeace, peace);
        Other().SetTreaty(0, T::kPeace, peace);
        // A proposal is recorded on both sides as mirror images: by them for the local player, by
        // us for player 1.
        Local().SetTreaty(1, c.type, T::kProposedByThem);
        Other().SetTreaty(0, c.type, T::kProposedByUs);
        auto* dialog = OpenDialogOver<ViewProposalDlg>(ScreenId::Universe, DialogKind::Proposal);
        ASSERT_NE(dialog, nullptr);
        dialog->ShowTreatyProposal(1, c.type);
        auto rows = Rows<PlayerItem>(ViewProposalDlg::kList);
        ASSERT_EQ(rows.size(), 1u);
        ASSERT_NE(rows[0], nullptr);
        EXPECT_EQ(rows[0]->GetPlayerIndex(), 1);
        Capture();
        ClickControl(c.button);
        EXPECT_EQ(Dialog(), nullptr);
        const auto sent = Sent<P_TreatyResponce>(kTreatyResponsePacket);
        ASSERT_EQ(sent.size(), 1u);
        // The answering player comes first in the packet and the proposer second.
        EXPECT_EQ(sent[0].GetFirst(), Local().GetIndex());
        EXPECT_EQ(sent[0].GetSecond(), 1);
        EXPECT_EQ(sent[0].GetType(), c.type);
        EXPECT_EQ(sent[0].GetState(), c.state);
        link_.reset();
        // Clears this round's proposal on both sides; the next round sets peace again for its own
        // case.
        Local().SetTreaty(1, c.type, T::kNone);
        Other().SetTreaty(0, c.type, T::kNone);
    }
}

TEST_F(ProposalDialogTest, APackageShowsTheOfferAboveTheRequestAndIsAnsweredAsAPacket) {
    StartGame();
    // Seen from player 1, who proposes: the money and charts would come to the local player, and
    // the requested planet is one of the local player's own.
    TradePkg package;
    package.SetOfferedMoney(300);
    package.SetOfferingCharts(true);
    package.AddRequestedPlanet(PlanetsOf(Local())[0]);
    const TradePkg& pending = Pending(package);
    // Both answers are given to the same queued package. This works because answering sends a
    // packet and leaves the proposal in the list, so the reference is still good in the second
    // round.
    for (int32_t button : {ViewProposalDlg::kAcceptButton, ViewProposalDlg::kRejectButton}) {
        SCOPED_TRACE(button);
        auto* dialog = OpenDialogOver<ViewProposalDlg>(ScreenId::Universe, DialogKind::Proposal);
        ASSERT_NE(dialog, nullptr);
        dialog->ShowTradePackage(pending);
        const std::string name = Other().GetName().GetCString();
        // Taken from the last row itself, so the comparison below checks where the planet stands
        // and not how it is worded.
        const std::string planet = Rows<TradeItem>(ViewProposalDlg::kList).back()->GetText().GetCString();
        // Charts are listed before the money although the money was set first: the order is the
        // dialog's, not that of the calls.
        EXPECT_EQ(Texts(), (std::vector<std::string>{name + " Offers:", "Sector Information", "$300",
                                                     name + " Requets:", planet}));
        // Both rounds show the same dialog before the click, so one picture is enough.
        if (button == ViewProposalDlg::kAcceptButton) ExpectLooksLike("proposal-dialog.png");
        Capture();
        ClickControl(button);
        EXPECT_EQ(Dialog(), nullptr);
        const auto sent = Sent<P_TradePkg>(kTradePackagePacket);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].GetAction(), button == ViewProposalDlg::kAcceptButton ? P_TradePkg::kAccept : P_TradePkg::kReject);
        EXPECT_TRUE(sent[0].GetPackage().Equals(pending));
        link_.reset();
    }
}

TEST_F(ProposalDialogTest, AnEmptyPackageShowsTheHeadersAndUnconfiguredTheNewestIsShown) {
    StartGame();
    Pending(TradePkg());
    auto* dialog = OpenDialogOver<ViewProposalDlg>(ScreenId::Universe, DialogKind::Proposal);
    ASSERT_NE(dialog, nullptr);
    // No Show call was made, so the dialog found the queued package by itself.
    ASSERT_NE(dialog->GetPackage(), nullptr);
    const std::string name = Other().GetName().GetCString();
    EXPECT_EQ(Texts(), (std::vector<std::string>{name + " Offers:", name + " Requets:"}));
    Capture();
    ClickControl(ViewProposalDlg::kCloseButton);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(CountSent(), 0u);
    // Close is not an answer: nothing is sent and the proposal stays pending.
    EXPECT_EQ(Local().CountProposals(), 1);
}

TEST_F(ProposalDialogTest, WithNothingPendingItSaysSoAndCannotBeAnswered) {
    StartGame();
    ASSERT_NE((OpenDialogOver<ViewProposalDlg>(ScreenId::Universe, DialogKind::Proposal)), nullptr);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"No proposal is waiting for an answer."}));
    EXPECT_FALSE(Find<Button>(ViewProposalDlg::kAcceptButton)->IsEnabled());
    Capture();
    // Accept is disabled, so the command is given directly to show that the dialog refuses it too
    // and stays open.
    dynamic_cast<ViewProposalDlg*>(Dialog())->OnCommand(ViewProposalDlg::kAcceptButton, nullptr);
    EXPECT_EQ(CountSent(), 0u);
    EXPECT_NE(Dialog(), nullptr);
}

TEST_F(ProposalDialogTest, AProposalGoneBeforeTheAnswerIsReportedAndNotAnswered) {
    StartGame();
    TradePkg package;
    package.SetOfferedMoney(50);
    auto* dialog = OpenDialogOver<ViewProposalDlg>(ScreenId::Universe, DialogKind::Proposal);
    ASSERT_NE(dialog, nullptr);
    dialog->ShowTradePackage(&Pending(package));
    // The proposer withdrew it (or the partner's machine answered it) meanwhile.
    Local().RemoveProposal(Local().GetFirstProposal());
    Capture();
    ClickControl(ViewProposalDlg::kAcceptButton);
    EXPECT_EQ(Dialog(), dialog);
    EXPECT_EQ(CountSent(), 0u);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"This proposal is no longer open."}));
    EXPECT_FALSE(Find<Button>(ViewProposalDlg::kAcceptButton)->IsEnabled());
    EXPECT_FALSE(Find<Button>(ViewProposalDlg::kRejectButton)->IsEnabled());

    // A treaty proposal withdrawn is the same.
    Local().SetTreaty(1, T::kPeace, T::kProposedByThem);
    dialog->ShowTreatyProposal(1, T::kPeace);
    Local().SetTreaty(1, T::kPeace, T::kNone);
    // Given directly, so the result does not depend on whether the button is enabled. The dialog
    // has to read the treaty's present state, which went from proposed to none after it was shown.
    dialog->OnCommand(ViewProposalDlg::kRejectButton, nullptr);
    EXPECT_EQ(CountSent(), 0u);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"This proposal is no longer open."}));
}

TEST_F(ProposalDialogTest, APackageRowNamesItsProposerWhileThePackageIsPending) {
    StartGame();
    const TradePkg& pending = Pending(TradePkg());
    ItemList list;
    auto* row = new TradePkgItem(pending);
    list.AddItem(row, true);
    EXPECT_TRUE(row->IsTradePkgItem());
    EXPECT_TRUE(row->IsPresent());
    EXPECT_EQ(std::string(row->GetText().GetCString()), std::string("Trade package from ") + Other().GetName().GetCString());
    // The row outlives the proposal it was made for. Its text is read while the package is
    // pending; afterwards only IsPresent is asked, which must answer without relying on the
    // removed package.
    Local().RemoveProposal(Local().GetFirstProposal());
    EXPECT_FALSE(row->IsPresent());
}

}  // namespace
