// The construction pane over a real colony: its picture turns through 36 frames and it writes
// the colony's progress on the item.
#include "ScreenHarness.h"
#include "empire/Pcontrol.h"
#include "empire/ResearchMan.h"
#include "rules/Tech.h"
#include "empire/player.h"
#include "foundation/CommaNumber.h"
#include "game/Game.h"
#include "screens/ItemConstruction.h"
#include "universe/Planet.h"
#include "universe/Universe.h"
#include "ui/Window.h"

namespace {

class ItemConstructionTest : public ScreenHarness {};

TEST_F(ItemConstructionTest, TurnsThroughItsFramesAndShowsTheProgress) {
    StartGame();
    player& me = *GetLocalPlayer();
    Pcontrol* colony = me.GetFirstColony();
    ASSERT_NE(colony, nullptr);
    // The colony's current work, or the first improvement when it has finished its list.
    int32_t tech = colony->GetCurrentImprovement();
    if (tech <= 0) tech = ResearchMan::GetFirstTechOfCategory(-2);
    ASSERT_GT(tech, 0);
    const Tech* item = ResearchMan::FindTech(tech);
    ASSERT_NE(item, nullptr);

    // On the planet screen, over the construction list.
    GetGame()->GetUniverse().SetSelectedObject(colony->GetPlanet());
    ASSERT_NE(Open(ScreenId::Planet), nullptr);
    auto* shown = new ItemConstruction;
    shown->SetFrame(Rect(446, 374, 610, 472));
    ScreenWindow()->AddSubpane(shown);
    shown->SetPort(ScreenWindow()->GetScreenPort());
    shown->Show(true);
    ItemConstruction& pane = *shown;
    ASSERT_TRUE(pane.IsVisible());
    clock_->Advance(50);
    pane.Tick();
    EXPECT_EQ(pane.GetFrame(), 0) << "nothing to show, nothing turns";
    pane.SetItem(tech, &me, colony->GetPlanet());
    EXPECT_EQ(pane.GetPictureId(), item->GetPicture());
    StringC percent(CommaNumber(static_cast<int32_t>(colony->GetImprovementProgress(tech))));
    percent.AppendString(StringC("%"));
    EXPECT_EQ(pane.PercentText(), percent);
    for (int i = 0; i < ItemConstruction::kFrames - 1; ++i) {
        clock_->Advance(50);
        pane.Tick();
    }
    EXPECT_EQ(pane.GetFrame(), ItemConstruction::kFrames - 1);
    EXPECT_EQ(pane.GetPictureId(), item->GetPicture() + ItemConstruction::kFrames - 1);
    clock_->Advance(50);
    pane.Tick();
    EXPECT_EQ(pane.GetFrame(), 0) << "after 35 back to 0";
    ExpectLooksLike("item-construction.png");
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0) << (RecentReports().empty() ? "" : RecentReports().back().text);
}

}  // namespace
