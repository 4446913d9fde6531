// The planet screen over a real game: the surface animation, the pictures it stacks, stepping
// through colonies, build lists, funding orders and the screen's look.
#include <algorithm>

#include "ScreenHarness.h"
#include "empire/ItemBuildMan.h"
#include "empire/Pcontrol.h"
#include "empire/player.h"
#include "game/Game.h"
#include "screens/SurfaceView.h"
#include "screens/SurfaceWin.h"
#include "ui/Button.h"
#include "ui/Slider.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Universe.h"

namespace {

using Layer = SurfaceView::Layer;

TEST(SurfaceViewTest, DecorationCountersWrapAndThresholdsGrowThenFallBack) {
    SurfaceView view;
    // Decoration 7 starts at 250 with threshold 90: it wraps on the first step, threshold 108.
    view.Step();
    EXPECT_EQ(view.GetCounter(7), 0);
    EXPECT_EQ(view.GetThreshold(7), 108);
    // Decoration 0 starts at 90 with threshold 250: 160 steps later it wraps, threshold 280.
    for (int i = 1; i < 160; ++i) view.Step();
    EXPECT_EQ(view.GetCounter(0), 0);
    EXPECT_EQ(view.GetThreshold(0), 280);
    for (int i = 0; i < 280; ++i) view.Step();
    EXPECT_EQ(view.GetThreshold(0), 100) << "310 is above 300";
    EXPECT_EQ(view.GetFrame(), 440 % 120);
}

TEST(SurfaceViewTest, CraneSwingsBetweenItsEnds) {
    struct Case {
        int32_t frame;
        bool up;
        int32_t nextFrame;
        bool nextUp;
    } cases[] = {{0, true, 1, true}, {177, true, 178, true}, {178, true, 179, false},
                 {2, false, 1, false}, {1, false, 0, true}, {0, false, 0, true}};
    for (const Case& c : cases) {
        SurfaceView view;
        view.SetCrane(true, c.frame, c.up);
        view.Step();
        EXPECT_EQ(view.GetCraneFrame(), c.nextFrame) << c.frame;
        EXPECT_EQ(view.IsCraneGoingUp(), c.nextUp) << c.frame;
    }
}

TEST(SurfaceViewTest, SiteRunsNinetyTicksAndStartsTheCraneHalfway) {
    SurfaceView view;
    SurfaceView::Colony colony;
    colony.current = 12;
    colony.currentGroup = SurfaceView::kResearch;
    view.Observe(colony);
    EXPECT_TRUE(view.IsSiteOn());
    for (int i = 0; i < 45; ++i) view.Step();
    view.Layers(&colony, 0);
    EXPECT_TRUE(view.IsCraneOn());
    for (int i = 45; i < 90; ++i) view.Step();
    EXPECT_FALSE(view.IsSiteOn());
    // A population improvement stops the crane and starts no site.
    colony.current = 13;
    colony.currentGroup = SurfaceView::kPopulation;
    view.Observe(colony);
    EXPECT_FALSE(view.IsCraneOn());
    EXPECT_FALSE(view.IsSiteOn());
}

TEST(SurfaceViewTest, LayersFollowTheColony) {
    SurfaceView view;
    EXPECT_EQ(view.Layers(nullptr, 2), (std::vector<Layer>{{2950, 0, 20}})) << "a bare planet";
    SurfaceView::Colony colony;
    colony.built = {0, 2, 0, 0, 3};
    colony.population = 19;
    colony.current = 12;
    colony.currentGroup = SurfaceView::kResearch;
    view.Observe(colony);
    view.SetSite(true, 50);
    std::vector<Layer> layers = view.Layers(&colony, 0);
    const int32_t b = 1000;
    ASSERT_GE(layers.size(), 7u);
    EXPECT_EQ(layers[0], (Layer{b + 602, 0, 20})) << "three population buildings";
    EXPECT_EQ(layers[1], (Layer{21000, 0, 20})) << "P = 19 is the second traffic level";
    EXPECT_EQ(layers[2], (Layer{30200, 0 - 9, 256 - 70})) << "the crane stands at (0, 256)";
    EXPECT_EQ(layers[3], (Layer{7900 + 50, 0, 256 - 185}));
    EXPECT_EQ(layers[4], (Layer{b + 452, 0, 37})) << "the marked research tower";
    EXPECT_EQ(layers[5], (Layer{30000, -40, 206}));
    EXPECT_EQ(layers[6], (Layer{7800 + 50, 0, 91}));
    // Decoration 1 needs P 19 and shows while its counter is below 60 (it starts at 110).
    for (const Layer& layer : layers) EXPECT_FALSE(layer.id >= 7100 && layer.id < 7200);
    colony.built = {0, 0, 0, 0, 0};
    colony.current = -1;
    colony.currentGroup = SurfaceView::kNoGroup;
    view.SetSite(false, 0);
    view.SetCrane(false, 0, true);
    EXPECT_EQ(view.Layers(&colony, 0)[0].id, b - 40) << "no population building";
}

class SurfaceWinTest : public ScreenHarness {
protected:
    SurfaceWin* OpenPlanet() {
        StartGame();
        Planet* home = GetLocalPlayer()->GetFirstColony()->GetPlanet();
        GetGame()->GetUniverse().SetSelectedObject(home);
        auto* screen = dynamic_cast<SurfaceWin*>(Open(12));
        EXPECT_NE(screen, nullptr);
        return screen;
    }
};

TEST_F(SurfaceWinTest, OpensOnTheSelectedColonyWithItsControls) {
    SurfaceWin* screen = OpenPlanet();
    ASSERT_NE(screen, nullptr);
    player& me = *GetLocalPlayer();
    EXPECT_EQ(screen->GetPlanet(), me.GetFirstColony()->GetPlanet());
    const bool single = me.GetFirstColony()->GetNext() == nullptr;
    EXPECT_EQ(Find<Button>(SurfaceWin::kNextColony)->IsEnabled(), !single);
    EXPECT_FALSE(Find<Button>(SurfaceWin::kExpand)->IsEnabled()) << "a new colony builds fewer than eight things";
    EXPECT_TRUE(Find<Slider>(SurfaceWin::kFunding)->IsEnabled());
    for (int i = 0; i < 30; ++i) Wait(70);  // the surface animates without reports
    ExpectLooksLike("planet-screen.png");
}

TEST_F(SurfaceWinTest, NextBuildListIsOrderedAndFundingIsSent) {
    SurfaceWin* screen = OpenPlanet();
    ASSERT_NE(screen, nullptr);
    player& me = *GetLocalPlayer();
    Pcontrol* colony = me.GetFirstColony();
    const int32_t before = colony->GetBuildList();
    const int32_t expected = SurfaceWin::StepBuildList(me, before, 1);
    ASSERT_NE(expected, -1);
    screen->OnCommand(SurfaceWin::kNextList, nullptr);
    for (int i = 0; i < 5; ++i) Wait(200);
    EXPECT_EQ(colony->GetBuildList(), expected);
    int32_t funding = static_cast<int32_t>(colony->GetFunding()) + 7;
    screen->OnCommand(SurfaceWin::kFunding, &funding);
    for (int i = 0; i < 5; ++i) Wait(200);
    EXPECT_EQ(static_cast<int32_t>(colony->GetFunding()), funding);
}

TEST_F(SurfaceWinTest, BuildListsWrapAndColoniesStepRound) {
    StartGame();
    player& me = *GetLocalPlayer();
    ItemBuildMan& builder = *me.GetItemBuildMan();
    int32_t lists = 0;
    for (int32_t index = 0; index < SurfaceWin::kBuildLists; ++index) lists += builder.GetBuildList(index) != nullptr ? 1 : 0;
    EXPECT_NE(SurfaceWin::StepBuildList(me, 9, 1), -1);
    // Every index that has a list comes back after one step per list, and one step back.
    for (int32_t index = 0; index < SurfaceWin::kBuildLists; ++index) {
        if (builder.GetBuildList(index) == nullptr) continue;
        int32_t at = index;
        for (int i = 0; i < lists && at != -1; ++i) at = SurfaceWin::StepBuildList(me, at, 1);
        EXPECT_EQ(at, index) << "a full round";
        EXPECT_EQ(SurfaceWin::StepBuildList(me, SurfaceWin::StepBuildList(me, index, 1), -1), index);
    }
    Pcontrol* first = me.GetFirstColony();
    ASSERT_NE(first, nullptr);
    Pcontrol* last = first;
    while (last->GetNext() != nullptr) last = last->GetNext();
    EXPECT_EQ(SurfaceWin::NextColony(me, last), first);
    EXPECT_EQ(SurfaceWin::PreviousColony(me, first), last);
    EXPECT_EQ(SurfaceWin::NextColony(me, nullptr), first) << "not in the list";
    EXPECT_EQ(SurfaceWin::PreviousColony(me, nullptr), last);
}

// The buttons' centres in the screen's layout.
constexpr int32_t kPreviousColonyX = 23, kNextColonyX = 205, kColonyY = 338;
constexpr int32_t kPreviousListX = 249, kNextListX = 413, kListY = 410;

TEST_F(SurfaceWinTest, TheListButtonsChooseTheNextAndPreviousBuildList) {
    ASSERT_NE(OpenPlanet(), nullptr);
    player& me = *GetLocalPlayer();
    Pcontrol* colony = me.GetFirstColony();
    const int32_t before = colony->GetBuildList();
    Click(kNextListX, kListY);
    for (int i = 0; i < 5; ++i) Wait(200);
    EXPECT_EQ(colony->GetBuildList(), SurfaceWin::StepBuildList(me, before, 1));
    Click(kPreviousListX, kListY);
    for (int i = 0; i < 5; ++i) Wait(200);
    EXPECT_EQ(colony->GetBuildList(), before) << "back where it started";
}

TEST_F(SurfaceWinTest, TheColonyButtonsStepRoundThePlayersColonies) {
    StartGame();
    player& me = *GetLocalPlayer();
    Planet* home = me.GetFirstColony()->GetPlanet();
    // Two more colonies wherever there is room.
    Universe& universe = GetGame()->GetUniverse();
    int added = 0;
    for (int32_t i = 0; i < universe.GetSectorCount() && added < 2; ++i) {
        for (Planet* planet = universe.GetSector(i)->GetFirstPlanet(); planet != nullptr && added < 2; planet = planet->GetNext()) {
            if (planet->GetColony() != nullptr || planet->GetAtmosphere() == Planet::kGiantAtmosphere) continue;
            me.AddColony(*planet, false);
            ++added;
        }
    }
    ASSERT_EQ(added, 2);
    std::vector<Planet*> order;
    for (Pcontrol* c = me.GetFirstColony(); c != nullptr; c = c->GetNext()) order.push_back(c->GetPlanet());
    ASSERT_EQ(order.size(), 3u);
    GetGame()->GetUniverse().SetSelectedObject(home);
    auto* screen = dynamic_cast<SurfaceWin*>(Open(12));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(Find<Button>(SurfaceWin::kNextColony)->IsEnabled());
    const size_t start = static_cast<size_t>(std::find(order.begin(), order.end(), home) - order.begin());
    ASSERT_LT(start, order.size());
    for (size_t i = 1; i <= 3; ++i) {
        Click(kNextColonyX, kColonyY);
        EXPECT_EQ(screen->GetPlanet(), order[(start + i) % 3]) << "step " << i << ", wrapping after the last";
    }
    // Three steps back pass from the list's first colony to its last.
    for (size_t i = 1; i <= 3; ++i) {
        Click(kPreviousColonyX, kColonyY);
        EXPECT_EQ(screen->GetPlanet(), order[(start + 3 - i) % 3]) << "step back " << i;
    }
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
}

// The surface of each atmosphere, on the home colony made of that atmosphere.
TEST_F(SurfaceWinTest, EachAtmosphereHasItsOwnSurface) {
    StartGame();
    Planet* home = GetLocalPlayer()->GetFirstColony()->GetPlanet();
    for (int32_t atmosphere = 0; atmosphere < Planet::kGiantAtmosphere; ++atmosphere) {
        home->SetAtmosphere(atmosphere);
        GetGame()->GetUniverse().SetSelectedObject(home);
        ASSERT_NE(Open(12), nullptr);
        for (int i = 0; i < 30; ++i) Wait(70);
        ExpectLooksLike("planet-screen-atmosphere-" + std::to_string(atmosphere) + ".png");
    }
}

TEST_F(SurfaceWinTest, TheSurfaceHoldsStillUnderTheUnfoldedBar) {
    ASSERT_NE(OpenPlanet(), nullptr);
    auto* view = Find<SurfaceView>(SurfaceWin::kView);
    ASSERT_NE(view, nullptr);
    Bar().SetMode(MessageBar::kUnfolded);
    const int32_t frame = view->GetFrame();
    for (int i = 0; i < 10; ++i) Wait(70);
    EXPECT_TRUE(view->IsPaused());
    EXPECT_EQ(view->GetFrame(), frame) << "no tick paints over the list";
    Bar().SetMode(MessageBar::kFolded);
    for (int i = 0; i < 10; ++i) Wait(70);
    EXPECT_FALSE(view->IsPaused());
    EXPECT_NE(view->GetFrame(), frame);
}

}  // namespace
