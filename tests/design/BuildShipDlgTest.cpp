// The build-ship dialog and its pane: stepping round the finished designs, the build order and
// when it is refused, deleting, the turning picture and the look over the universe screen.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include "design/BuildShipDlg.h"
#include "design/ShipBuildPane.h"
#include "empire/Installation.h"
#include "empire/ItemBuildMan.h"
#include "empire/Pcontrol.h"
#include "empire/player.h"
#include "foundation/CommaNumber.h"
#include "game/Game.h"
#include "game/P_ItemBuild.h"
#include "game/Packet.h"
#include "screens/DialogHarness.h"
#include "ui/Button.h"
#include "ui/TextLabel.h"
#include "universe/Fleet.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Ship.h"
#include "universe/Universe.h"

namespace {

// Checks the pane's slot and picture arithmetic without a game, then drives the whole dialog by
// clicks over a started one. The fixture's tests call StartGame first, because the helpers reach
// through the local player and its first colony. ArrangeDesigns then rewrites that player's design
// table before the dialog opens, so the slot shown at the start is known. Results are read back
// from the controls' texts and enabled flags, the design table, and the packets queued on a
// captured link.
TEST(ShipBuildPaneTest, StepsGoToTheNextFinishedDesignWrappingRoundTheTable) {
    // The target's side of the slot gives the direction of the search. From 7 to 8 with {0, 7}
    // finished, nothing is found in 8 to 99, so the search goes on from 0 and stops there. With
    // nothing finished the target itself comes back, brought into the table first: -1 becomes 99.
    struct Case {
        const char* what;
        std::set<int32_t> finished;
        int32_t slot;
        int32_t target;
        int32_t result;
    } cases[] = {
        {"opening: the first finished after slot 0", {0, 7}, 0, 1, 7},
        {"next from the last wraps to the first", {0, 7}, 7, 8, 0},
        {"previous from 7", {0, 7}, 7, 6, 0},
        {"previous from 0 wraps to the last", {0, 7}, 0, -1, 7},
        {"100 and beyond start again at 0", {0, 7}, 99, 100, 0},
        {"the target itself when finished", {0, 7, 40}, 7, 40, 40},
        {"only slot 0: opening stays there", {0}, 0, 1, 0},
        {"only slot 0: previous comes back", {0}, 0, -1, 0},
        {"none: upwards keeps the target", {}, 0, 1, 1},
        {"none: downwards keeps the target", {}, 5, 4, 4},
        {"none: below 0 is 99", {}, 0, -1, 99},
        {"the same slot changes nothing", {}, 12, 12, 12},
    };
    for (const Case& c : cases) {
        // The set takes the place of a player's design table, so StepSlot can be tried without a
        // running game.
        auto finished = [&c](int32_t slot) { return c.finished.count(slot) != 0; };
        EXPECT_EQ(ShipBuildPane::StepSlot(c.slot, c.target, finished), c.result) << c.what;
    }
}

TEST(ShipBuildPaneTest, PicturesRunThroughThirtyTwoFramesOfTheStyleAndHull) {
    // The ids are 1001 plus 1000 times the first argument, 100 times the second and the frame:
    // 1001 + 15000 + 500 + 4 = 16505.
    EXPECT_EQ(ShipBuildPane::PictureId(0, 0, 0), 1001);
    EXPECT_EQ(ShipBuildPane::PictureId(0, 0, 31), 1032);
    EXPECT_EQ(ShipBuildPane::PictureId(15, 5, 4), 16505);
    // Frame 36 gives the same picture as frame 0: 1001 + 3000 + 200 = 4201. A plain remainder by
    // 32 would give 4205.
    EXPECT_EQ(ShipBuildPane::PictureId(3, 2, 36), 4201) << "beyond 36 the turn starts again";
}

class BuildShipDlgTest : public DialogHarness {
protected:
    player& Local() { return *GetLocalPlayer(); }
    // Needs a started game in which the local player has a colony; neither pointer is checked.
    Planet* Home() { return Local().GetFirstColony()->GetPlanet(); }

    // The player's designs replaced: copies of its first design in the finished and unfinished
    // slots given.
    void ArrangeDesigns(const std::vector<int32_t>& finished, const std::vector<int32_t>& unfinished) {
        std::unique_ptr<Ship> model;
        for (int32_t slot = 0; slot < player::kDesignSlotCount; ++slot) {
            if (Ship* design = Local().GetDesign(slot)) {
                // The copy is made before the design leaves the table below. Only the first design
                // found is copied; the later ones are just removed.
                if (model == nullptr) model = std::make_unique<Ship>(*design);
                Local().RemoveDesign(slot, false);
            }
        }
        // The player must have had at least one design to copy. A failed ASSERT leaves only this
        // helper, not the test that called it.
        ASSERT_NE(model, nullptr);
        auto add = [&](int32_t slot, bool done) {
            auto design = std::make_unique<Ship>(*model);
            // The slot number goes into the name, so a test can tell from the name label which
            // design is on show.
            design->SetName(StringC(("Design " + std::to_string(slot)).c_str()));
            design->SetDesignFinished(done ? 1 : 0);
            ASSERT_EQ(Local().AddDesignAt(slot, std::move(design)), slot);
        };
        for (int32_t slot : finished) add(slot, true);
        for (int32_t slot : unfinished) add(slot, false);
    }
    BuildShipDlg* OpenDialog() { return OpenDialogOver<BuildShipDlg>(ScreenId::Universe, DialogKind::BuildShip); }
    template <class T>
    T& Control(int32_t id) {
        // The id must belong to a control of type T that is on show, since the result is
        // dereferenced unchecked.
        return *Find<T>(id);
    }
    bool Enabled(int32_t id) { return Find<Pane>(id)->IsEnabled(); }
    const StringC& Text(int32_t id) { return Control<TextLabel>(id).GetText(); }
};

TEST_F(BuildShipDlgTest, TheUniverseScreenOpensItAndTheArrowsStepRoundTheFinishedDesigns) {
    StartGame();
    // The unfinished design lies between the two finished ones, so a step that failed to skip it
    // would stop at 3.
    ArrangeDesigns({0, 7}, {3});
    GetUniverse()->SetSelectedObject(Home());
    ASSERT_NE(Open(ScreenId::Universe), nullptr);
    Click(572, 270);  // the universe screen's build-ship button
    ASSERT_NE(app_->GetDialog(), nullptr);
    EXPECT_EQ(app_->GetDialogKind(), DialogKind::BuildShip);
    auto& pane = Control<ShipBuildPane>(BuildShipDlg::kPane);
    struct Step {
        int32_t button;
        int32_t slot;
    } steps[] = {{0, 7}, {BuildShipDlg::kNext, 0}, {BuildShipDlg::kNext, 7}, {BuildShipDlg::kPrevious, 0},
                 {BuildShipDlg::kPrevious, 7}};
    // Button 0 stands for no click and checks the state on opening, which is slot 7 and not 0
    // because the search begins after slot 0.
    for (const Step& s : steps) {
        if (s.button != 0) ClickControl(s.button);
        EXPECT_EQ(pane.GetDesignIndex(), s.slot) << s.button;
        EXPECT_EQ(Text(BuildShipDlg::kName), StringC(("Design " + std::to_string(s.slot)).c_str()));
    }
    // Cost and balance are money: the sign first, then the number.
    StringC cost("$");
    // The steps above end on slot 7, so the cost on show is that design's.
    cost.AppendNumber(CommaNumber(static_cast<int32_t>(Local().GetDesign(7)->GetCost())));
    EXPECT_EQ(Text(BuildShipDlg::kCost), cost);
    StringC balance("$");
    balance.AppendNumber(CommaNumber(static_cast<int32_t>(Local().GetNetIncome())));
    EXPECT_EQ(Text(BuildShipDlg::kBalance), balance);
    for (int32_t id : {BuildShipDlg::kPrevious, BuildShipDlg::kNext, BuildShipDlg::kBuild, BuildShipDlg::kDelete}) {
        EXPECT_TRUE(Enabled(id)) << id;
    }
    ClickControl(BuildShipDlg::kClose);
    EXPECT_EQ(app_->GetDialog(), nullptr);
}

TEST_F(BuildShipDlgTest, ABuildIsOrderedOnlyAtAFreeYardOfThePlayersAndThenTheDialogCloses) {
    StartGame();
    ArrangeDesigns({4}, {});
    Pcontrol* colony = Local().GetFirstColony();
    Installation* yard = colony->FindShipyard();
    ASSERT_NE(yard, nullptr);
    // The slip must be empty at first, or the earlier refusals could come from a busy yard instead
    // of from the selected object.
    ASSERT_EQ(yard->GetShipUnderConstruction(), nullptr);
    Planet* free = nullptr;
    for (int32_t i = 0; i < GetUniverse()->GetSectorCount() && free == nullptr; ++i) {
        for (Planet* p = GetUniverse()->GetSector(i)->GetFirstPlanet(); p != nullptr; p = p->GetNext()) {
            if (p->GetColony() == nullptr) free = p;
        }
    }
    ASSERT_NE(free, nullptr);
    player& foreign = *GetGame()->GetPlayer(1);
    ASSERT_NE(OpenDialog(), nullptr);
    // From here orders collect in link_->queued, where both the refusals and the accepted order
    // can be counted.
    Capture();
    struct Case {
        const char* what;
        UniverseObject* selected;
        bool busy;
    } refused[] = {
        {"a star", &GetUniverse()->FindSectorOf(Home())->GetStar(), false},
        {"a fleet", Local().GetFirstFleet(), false},
        {"a planet without a colony", free, false},
        {"another player's colony", foreign.GetFirstColony()->GetPlanet(), false},
        {"a yard with a ship on its slip", Home(), true},
    };
    for (const Case& c : refused) {
        GetUniverse()->SetSelectedObject(c.selected);
        // The slip stays filled once this has run, so the busy case has to be the last one in the
        // table.
        if (c.busy) yard->SetShipUnderConstruction(std::make_unique<Ship>(*Local().GetDesign(4)));
        ClickControl(BuildShipDlg::kBuild);
        EXPECT_TRUE(link_->queued.empty()) << c.what;
        EXPECT_EQ(app_->GetDialogKind(), DialogKind::BuildShip) << c.what << ": the dialog stays";
    }
    // Emptying the slip and selecting the home planet removes the last reason for refusal, and the
    // same dialog now accepts the order.
    yard->SetShipUnderConstruction(nullptr);
    GetUniverse()->SetSelectedObject(Home());
    ClickControl(BuildShipDlg::kBuild);
    const std::vector<P_ItemBuild> sent = Sent<P_ItemBuild>(kItemBuildPacket);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].GetPlayer(), Local().GetIndex());
    EXPECT_EQ(sent[0].GetObject(), Home()->GetId());
    // The item ordered is the design's slot in the table, here the only one filled.
    EXPECT_EQ(sent[0].GetItem(), 4);
    EXPECT_EQ(sent[0].GetBuildType(), ItemBuildMan::kBuildShip);
    EXPECT_EQ(sent[0].GetAction(), P_ItemBuild::kStartBuild);
    EXPECT_EQ(app_->GetDialog(), nullptr);
}

TEST_F(BuildShipDlgTest, DeletingMovesToTheNextDesignAndTheLastLeavesOnlyClose) {
    StartGame();
    ArrangeDesigns({2, 5, 9}, {6});
    ASSERT_NE(OpenDialog(), nullptr);
    // The question in between opens the dialog anew: the pane is looked up each time.
    auto pane = [this]() -> ShipBuildPane& {
        auto* dialog = dynamic_cast<BuildShipDlg*>(Dialog());
        // ASSERT cannot be used in a lambda that returns a reference; the exception makes the test
        // fail instead of following a null pointer.
        if (dialog == nullptr) throw std::runtime_error("the build-ship dialog is not open");
        return dialog->GetPane();
    };
    ASSERT_EQ(pane().GetDesignIndex(), 2);
    ClickControl(BuildShipDlg::kNext);
    ClickControl(BuildShipDlg::kNext);
    ASSERT_EQ(pane().GetDesignIndex(), 9);
    // Each deletion shows the next finished design, wrapping; the last leaves none.
    for (const auto& [deleted, next] : {std::pair{9, 2}, std::pair{2, 5}, std::pair{5, -1}}) {
        // Each round starts where the one before ended. After 9 the search wraps to 2, after 2
        // comes 5, and after 5 only the unfinished 6 remains, which does not count.
        ASSERT_EQ(pane().GetDesignIndex(), deleted);
        ClickControl(BuildShipDlg::kDelete);
        Answer(true);
        for (int i = 0; i < 5; ++i) Wait(200);
        EXPECT_EQ(Local().GetDesign(deleted), nullptr);
        // With no finished design left the slot index says nothing useful, so the check after the
        // loop asks for the shown design instead.
        if (next >= 0) {
            EXPECT_EQ(pane().GetDesignIndex(), next) << "after " << deleted;
        }
    }
    EXPECT_EQ(pane().GetShownDesign(), nullptr);
    EXPECT_NE(Local().GetDesign(6), nullptr) << "the unfinished design is never offered";
    for (int32_t id : {BuildShipDlg::kPrevious, BuildShipDlg::kNext, BuildShipDlg::kBuild, BuildShipDlg::kDelete}) {
        EXPECT_FALSE(Enabled(id)) << id;
    }
    EXPECT_TRUE(Enabled(BuildShipDlg::kClose));
    EXPECT_EQ(Text(BuildShipDlg::kName), StringC());
    // With no design the cost keeps its sign but has no number after it.
    EXPECT_EQ(Text(BuildShipDlg::kCost), StringC("$"));
}

TEST_F(BuildShipDlgTest, TheShipTurnsOneFrameEvery50MsAndLooksTheSame) {
    StartGame();
    ArrangeDesigns({1}, {});
    GetUniverse()->SetSelectedObject(Home());
    BuildShipDlg* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    ShipBuildPane& pane = dialog->GetPane();
    const int32_t start = pane.GetCounter();
    Wait(20);
    Wait(20);
    // Two waits of 20 make 40, still short of the 50 a frame takes. The next wait brings the total
    // to 90, enough for one frame but not for two.
    EXPECT_EQ(pane.GetCounter(), start) << "not due yet";
    Wait(50);
    // The remainder covers a start on the last frame, where the next one is 0.
    EXPECT_EQ(pane.GetCounter(), (start + 1) % ShipBuildPane::kFrames);
    // Counting starts at 1 because one frame has already passed; the remaining 31 complete the
    // round.
    for (int i = 1; i < ShipBuildPane::kFrames; ++i) Wait(50);
    EXPECT_EQ(pane.GetCounter(), start) << "one frame each period, round again after 32";
    while (pane.GetCounter() != 8) Wait(50);
    // The picture is compared only once the counter stands at 8, so it does not depend on how much
    // time the test has used.
    ExpectLooksLike("build-ship-dialog.png");
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
}

}  // namespace
