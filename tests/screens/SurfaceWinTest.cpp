// The planet screen over a real game: the surface animation, the pictures it stacks, stepping
// through colonies, build lists, funding orders and the screen's look.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "ScreenHarness.h"
#include "empire/Improvement.h"
#include "empire/Installation.h"
#include "empire/ItemBuildMan.h"
#include "empire/Pcontrol.h"
#include "empire/ResearchMan.h"
#include "empire/player.h"
#include "foundation/Gxpict.h"
#include "foundation/ImageFiles.h"
#include "foundation/ResFile.h"
#include "foundation/ResHandle.h"
#include "rules/T_Improvement.h"
#include "rules/Tech.h"
#include "game/Game.h"
#include "screens/SurfaceView.h"
#include "screens/SurfaceWin.h"
#include "ui/Button.h"
#include "ui/Slider.h"
#include "ui/TextLabel.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Star.h"
#include "universe/Universe.h"

namespace {

using Layer = SurfaceView::Layer;

// Both decorations grow by a fixed amount at each wrap: 90 to 108 adds 18 for decoration 7, and
// 250 to 280 adds 30 for decoration 0. A threshold that would pass 300 falls back to 100 instead.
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
    // The counter stands at 0 after the wrap above, so 280 steps reach the threshold exactly. The
    // next growth would be 280 + 30 = 310, which forces the fallback.
    for (int i = 0; i < 280; ++i) view.Step();
    EXPECT_EQ(view.GetThreshold(0), 100) << "310 is above 300";
    // 1 + 159 + 280 steps were taken, and the frame counter runs modulo 120, so it ends at 80.
    EXPECT_EQ(view.GetFrame(), 440 % 120);
}

// The crane's frames run from 0 to 179. The direction flips in the same step that reaches an end,
// so 178 going up becomes 179 already going down. A crane set to frame 0 while going down stays at
// 0 and only turns, which keeps the frame from becoming negative.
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

// Observing a colony that builds something outside the population group opens a building site that
// lasts 90 steps. The crane joins at step 45, and a later change of the current improvement can
// stop it again.
TEST(SurfaceViewTest, SiteRunsNinetyTicksAndStartsTheCraneHalfway) {
    SurfaceView view;
    SurfaceView::Colony colony;
    colony.current = 12;
    colony.currentGroup = SurfaceView::kResearch;
    view.Observe(colony);
    EXPECT_TRUE(view.IsSiteOn());
    for (int i = 0; i < 45; ++i) view.Step();
    // The layers are asked for at step 45, before the crane is checked, with the same colony that
    // was observed.
    view.Layers(&colony, 0);
    EXPECT_TRUE(view.IsCraneOn());
    for (int i = 45; i < 90; ++i) view.Step();
    EXPECT_FALSE(view.IsSiteOn());
    // A population improvement stops the crane and starts no site.
    colony.current = 13;
    colony.currentGroup = SurfaceView::kPopulation;
    // The site has already run out here, so the last check proves that the population improvement
    // opens no new one.
    view.Observe(colony);
    EXPECT_FALSE(view.IsCraneOn());
    EXPECT_FALSE(view.IsSiteOn());
}

TEST(SurfaceViewTest, LayersFollowTheColony) {
    SurfaceView view;
    // Picture numbers are grouped by atmosphere: the base is (atmosphere + 1) * 1000, and the bare
    // ground lies 50 below it. Atmosphere 2 gives 3000 - 50 = 2950.
    EXPECT_EQ(view.Layers(nullptr, 2), (std::vector<Layer>{{2950, 0, 20}})) << "a bare planet";
    SurfaceView::Colony colony;
    // The slots are the four output groups followed by population, so this colony has two research
    // improvements and three population ones.
    colony.built = {0, 2, 0, 0, 3};
    colony.population = 19;
    colony.current = 12;
    colony.currentGroup = SurfaceView::kResearch;
    view.Observe(colony);
    // This has to follow Observe, which opens a site of its own for the research improvement.
    // Frame 50 then shows up in both site pictures, 7950 and 7850.
    view.SetSite(true, 50);
    std::vector<Layer> layers = view.Layers(&colony, 0);
    const int32_t b = 1000;
    ASSERT_GE(layers.size(), 7u);
    EXPECT_EQ(layers[0], (Layer{b + 602, 0, 20})) << "three population buildings";
    EXPECT_EQ(layers[1], (Layer{21000, 0, 20})) << "P = 19 is the second traffic level";
    EXPECT_EQ(layers[2], (Layer{30200, 0 - 9, 256 - 70})) << "the crane stands at (0, 256)";
    EXPECT_EQ(layers[3], (Layer{7900 + 50, 0, 256 - 185}));
    // A tower's picture is its group's place plus the number built, and the group under
    // construction uses the one 99 lower: 549 + 2 - 99 = 452.
    EXPECT_EQ(layers[4], (Layer{b + 452, 0, 37})) << "the marked research tower";
    EXPECT_EQ(layers[5], (Layer{30000, -40, 206}));
    EXPECT_EQ(layers[6], (Layer{7800 + 50, 0, 91}));
    // Decoration 1 needs P 19 and shows while its counter is below 60 (it starts at 110).
    for (const Layer& layer : layers) EXPECT_FALSE(layer.id >= 7100 && layer.id < 7200);
    colony.built = {0, 0, 0, 0, 0};
    colony.current = -1;
    colony.currentGroup = SurfaceView::kNoGroup;
    // The changed colony is not observed again, so the site and the crane are switched off by
    // hand.
    view.SetSite(false, 0);
    view.SetCrane(false, 0, true);
    EXPECT_EQ(view.Layers(&colony, 0)[0].id, b - 40) << "no population building";
}

// A base's picture is the atmosphere's base number plus 700, plus 10 for each kind, plus a size
// from 1 to 3. One unit gives size 1, two and four give size 2, five and seventy give size 3. For
// atmosphere 2, five fighters make 3000 + 700 + 20 + 3 = 3723, and no units draw no base at all.
TEST(SurfaceViewTest, DefenceBasesStandOnThePavingSizedByTheirFinishedUnits) {
    const struct Case {
        std::array<int32_t, SurfaceView::kDefenceKinds> units;  // missile, gun, fighter
        std::vector<int32_t> pictures;                          // expected, in drawing order
    } cases[] = {
        {{0, 0, 0}, {}},
        {{1, 0, 0}, {3701}},
        {{0, 4, 0}, {3712}},
        {{0, 0, 5}, {3723}},
        {{2, 1, 70}, {3702, 3711, 3723}},
    };
    for (const Case& c : cases) {
        SurfaceView view;
        SurfaceView::Colony colony;
        colony.defence = c.units;
        std::vector<int32_t> pictures;
        for (const Layer& layer : view.Layers(&colony, 2)) {
            // Ground, traffic and the other layers are passed over, leaving just the defence
            // pictures of atmosphere 2.
            if (layer.id < 3700 || layer.id >= 3800) continue;
            pictures.push_back(layer.id);
            // The tens digit gives the kind back: 3712 is (3712 - 3700) / 10 = 1, the gun base.
            const int32_t kind = (layer.id - 3700) / 10;
            EXPECT_EQ(layer.x, SurfaceView::kDefenceX[kind]);
            EXPECT_EQ(layer.y, SurfaceView::kDefenceTop);
        }
        // Comparing whole lists also checks the drawing order and that no base appears twice.
        EXPECT_EQ(pictures, c.pictures) << c.units[0] << " " << c.units[1] << " " << c.units[2];
    }
}

class SurfaceWinTest : public ScreenHarness {
protected:
    // Selects the home planet before opening the screen, since the screen takes its planet from
    // the universe's selection. The check here cannot be a fatal one, because those need a
    // function that returns void, so callers must test the result for null before using it.
    SurfaceWin* OpenPlanet() {
        StartGame();
        Planet* home = GetLocalPlayer()->GetFirstColony()->GetPlanet();
        GetGame()->GetUniverse().SetSelectedObject(home);
        auto* screen = dynamic_cast<SurfaceWin*>(Open(ScreenId::Planet));
        EXPECT_NE(screen, nullptr);
        return screen;
    }
};

TEST_F(SurfaceWinTest, OpensOnTheSelectedColonyWithItsControls) {
    SurfaceWin* screen = OpenPlanet();
    ASSERT_NE(screen, nullptr);
    player& me = *GetLocalPlayer();
    EXPECT_EQ(screen->GetPlanet(), me.GetFirstColony()->GetPlanet());
    // Stepping needs somewhere to go, so the button is expected to be enabled just when the first
    // colony has a successor in the list.
    const bool single = me.GetFirstColony()->GetNext() == nullptr;
    EXPECT_EQ(Find<Button>(SurfaceWin::kNextColony)->IsEnabled(), !single);
    EXPECT_FALSE(Find<Button>(SurfaceWin::kExpand)->IsEnabled()) << "a new colony builds fewer than eight things";
    EXPECT_TRUE(Find<Slider>(SurfaceWin::kFunding)->IsEnabled());
    for (int i = 0; i < 30; ++i) Wait(70);  // the surface animates without reports
    ExpectLooksLike("planet-screen.png");
}

// The planet's name cut to its label keeps the part that tells it from its system's others.
TEST_F(SurfaceWinTest, APlanetsNameCutToItsLabelKeepsItsOwnPart) {
    StartGame();
    Planet& home = *GetLocalPlayer()->GetFirstColony()->GetPlanet();
    Star& star = GetGame()->GetUniverse().FindSectorOf(&home)->GetStar();
    // Renames the star and the planet, opens the screen afresh and returns the pixels of the name
    // label alone. Going through the universe screen first makes the planet screen open again with
    // the new names instead of staying as it was.
    auto label = [&](const std::string& system, const std::string& own) {
        star.SetName(StringC(system.c_str()));
        home.SetName(StringC((system + " " + own).c_str()));
        GetGame()->GetUniverse().SetSelectedObject(&home);
        EXPECT_NE(Open(ScreenId::Universe), nullptr);
        EXPECT_NE(Open(ScreenId::Planet), nullptr);
        const Rect frame = Find<TextLabel>(SurfaceWin::kName)->GetFrameRect();
        const std::vector<uint8_t> seen = Seen();
        std::vector<uint8_t> pixels;
        for (int32_t y = frame.top; y < frame.bottom; ++y) {
            // The screen is a row-by-row buffer 640 pixels wide, and the frame's right and bottom
            // edges lie outside the label.
            for (int32_t x = frame.left; x < frame.right; ++x) pixels.push_back(seen[static_cast<size_t>(y * 640 + x)]);
        }
        return pixels;
    };
    // Long enough that the full name does not fit its label, which the first comparison below
    // depends on.
    const std::string system = "Achernar Vey Majoris Australis";
    const std::vector<uint8_t> one = label(system, "one");
    // An extra letter at the end of the system's part must leave the pixels unchanged, which holds
    // only if the cut removes that place.
    EXPECT_TRUE(one == label(system + "x", "one")) << "the name is cut in its system's part";
    EXPECT_TRUE(one != label(system, "two")) << "two planets of one system read the same";
    label(system, "three");
    Photograph("planet-screen-name.png");
}

TEST_F(SurfaceWinTest, NextBuildListIsOrderedAndFundingIsSent) {
    SurfaceWin* screen = OpenPlanet();
    ASSERT_NE(screen, nullptr);
    player& me = *GetLocalPlayer();
    Pcontrol* colony = me.GetFirstColony();
    const int32_t before = colony->GetBuildList();
    // Worked out before the command is sent, because the colony's list changes afterwards. A
    // result of -1 would mean that there is no list to step to.
    const int32_t expected = SurfaceWin::StepBuildList(me, before, 1);
    ASSERT_NE(expected, -1);
    screen->OnCommand(SurfaceWin::kNextList, nullptr);
    // The choice is not expected to take effect at once; the waits give the order time to be
    // carried out before the colony is read.
    for (int i = 0; i < 5; ++i) Wait(200);
    EXPECT_EQ(colony->GetBuildList(), expected);
    // Adding 7 makes the value differ from the present one, so an order that was lost would be
    // noticed. The command receives a pointer to the number, not the number itself.
    int32_t funding = static_cast<int32_t>(colony->GetFunding()) + 7;
    screen->OnCommand(SurfaceWin::kFunding, &funding);
    for (int i = 0; i < 5; ++i) Wait(200);
    EXPECT_EQ(static_cast<int32_t>(colony->GetFunding()), funding);
}

// Stepping passes over indices without a list and wraps at the ends. With lists at 0, 2 and 5,
// three steps from 2 go to 5, 0 and back to 2, so as many steps as there are lists make a full
// round.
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
        // Stops at -1 so that a failed step is reported by the check below instead of being used
        // as a starting index.
        for (int i = 0; i < lists && at != -1; ++i) at = SurfaceWin::StepBuildList(me, at, 1);
        EXPECT_EQ(at, index) << "a full round";
        // One step forward and one back must cancel out, also across the wrap at either end.
        EXPECT_EQ(SurfaceWin::StepBuildList(me, SurfaceWin::StepBuildList(me, index, 1), -1), index);
    }
    Pcontrol* first = me.GetFirstColony();
    ASSERT_NE(first, nullptr);
    Pcontrol* last = first;
    while (last->GetNext() != nullptr) last = last->GetNext();
    EXPECT_EQ(SurfaceWin::NextColony(me, last), first);
    EXPECT_EQ(SurfaceWin::PreviousColony(me, first), last);
    // A colony that is not found starts the round at its near end: forward gives the first colony
    // and backward the last. Stepping away from a foreign planet relies on this.
    EXPECT_EQ(SurfaceWin::NextColony(me, nullptr), first) << "not in the list";
    EXPECT_EQ(SurfaceWin::PreviousColony(me, nullptr), last);
}

// The buttons' centres in the screen's layout.
constexpr int32_t kPreviousColonyX = 23, kNextColonyX = 205, kColonyY = 338;
constexpr int32_t kPreviousListX = 249, kNextListX = 413, kListY = 410;

// Clicks at pixel positions instead of sending commands, so the buttons' places in the layout are
// tested together with what they do.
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
            // Passes over planets that any player has already colonised, and giants.
            if (planet->GetColony() != nullptr || planet->GetAtmosphere() == Planet::kGiantAtmosphere) continue;
            me.AddColony(*planet, false);
            ++added;
        }
    }
    ASSERT_EQ(added, 2);
    // The order is read from the list after the colonies are added, so the test does not depend on
    // where AddColony inserts them.
    std::vector<Planet*> order;
    for (Pcontrol* c = me.GetFirstColony(); c != nullptr; c = c->GetNext()) order.push_back(c->GetPlanet());
    ASSERT_EQ(order.size(), 3u);
    GetGame()->GetUniverse().SetSelectedObject(home);
    auto* screen = dynamic_cast<SurfaceWin*>(Open(ScreenId::Planet));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(Find<Button>(SurfaceWin::kNextColony)->IsEnabled());
    // If home were missing, find would return the end and start would equal the size, which the
    // next check catches.
    const size_t start = static_cast<size_t>(std::find(order.begin(), order.end(), home) - order.begin());
    ASSERT_LT(start, order.size());
    for (size_t i = 1; i <= 3; ++i) {
        Click(kNextColonyX, kColonyY);
        // From start 0 the expected places are 1, 2 and 0. The third click returns to home, so the
        // way back below counts from start again.
        EXPECT_EQ(screen->GetPlanet(), order[(start + i) % 3]) << "step " << i << ", wrapping after the last";
    }
    // Three steps back pass from the list's first colony to its last.
    for (size_t i = 1; i <= 3; ++i) {
        Click(kPreviousColonyX, kColonyY);
        // Adding 3 before subtracting keeps the unsigned index from going below zero: start 0 and
        // one step back give (0 + 3 - 1) % 3 = 2.
        EXPECT_EQ(screen->GetPlanet(), order[(start + 3 - i) % 3]) << "step back " << i;
    }
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
}

// The surface of each atmosphere, on the home colony made of that atmosphere.
// On a planet that is not one of the player's colonies (as the planet key may open after another
// screen) the funding slider and the build-list arrows, which could do nothing there, are not
// shown; on an own colony they are, and act.
TEST_F(SurfaceWinTest, AForeignPlanetShowsNoControlsThatWouldDoNothing) {
    StartGame();
    // Player 1 stands for somebody other than the local player, so this colony is not in the local
    // player's list.
    Planet* foreign = GetGame()->GetPlayer(1)->GetFirstColony()->GetPlanet();
    GetGame()->GetUniverse().SetSelectedObject(foreign);
    auto* screen = dynamic_cast<SurfaceWin*>(Open(ScreenId::Planet));
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->GetPlanet(), foreign);
    const int32_t controls[] = {SurfaceWin::kFunding, SurfaceWin::kPreviousList, SurfaceWin::kNextList};
    for (const int32_t id : controls) {
        // Both states are checked, since a control that is hidden but still enabled could act, and
        // one that is disabled but visible would still be drawn.
        EXPECT_FALSE(Find<Pane>(id)->IsVisible()) << id;
        EXPECT_FALSE(Find<Pane>(id)->IsEnabled()) << id;
    }
    Photograph("planet-screen-foreign.png");
    // The foreign planet is not in the player's list, so the step forward lands on the first
    // colony. The screen stays open, which shows that the same controls come back without
    // reopening it.
    ClickControl(SurfaceWin::kNextColony);
    ASSERT_EQ(screen->GetPlanet(), GetLocalPlayer()->GetFirstColony()->GetPlanet());
    for (const int32_t id : controls) EXPECT_TRUE(Find<Pane>(id)->IsEnabled()) << id;
    ExpectDrawnWhole("planet-screen-back-home");
}

// The loop ends before the giant atmosphere. The atmosphere is set on the home planet before the
// screen opens, and the number in the picture's name keeps the looks apart.
TEST_F(SurfaceWinTest, EachAtmosphereHasItsOwnSurface) {
    StartGame();
    Planet* home = GetLocalPlayer()->GetFirstColony()->GetPlanet();
    for (int32_t atmosphere = 0; atmosphere < Planet::kGiantAtmosphere; ++atmosphere) {
        home->SetAtmosphere(atmosphere);
        GetGame()->GetUniverse().SetSelectedObject(home);
        ASSERT_NE(Open(ScreenId::Planet), nullptr);
        for (int i = 0; i < 30; ++i) Wait(70);
        ExpectLooksLike("planet-screen-atmosphere-" + std::to_string(atmosphere) + ".png");
    }
}

TEST_F(SurfaceWinTest, TheSurfaceHoldsStillUnderTheUnfoldedBar) {
    ASSERT_NE(OpenPlanet(), nullptr);
    auto* view = Find<SurfaceView>(SurfaceWin::kView);
    ASSERT_NE(view, nullptr);
    Bar().SetMode(MessageBar::kUnfolded);
    // Read after the bar unfolds and with no wait in between, so a single tick during the waits
    // below would show as a difference.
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

namespace {

// A picture of the surface file as its palette indices; empty when it is missing.
std::vector<uint8_t> SurfacePixels(int32_t id, int32_t* width = nullptr) {
    // A missing file, a missing picture and a resource of another type all end in the same empty
    // result, which callers test for.
    ResFile* file = GetResFile(SurfaceView::kSurfaceFile);
    auto* picture = file != nullptr ? dynamic_cast<Gxpict*>(file->GetPicture(id)) : nullptr;
    if (picture == nullptr) return {};
    // Holds the picture until the function returns, while its size is read and its rows are
    // decoded.
    ResHandle hold(picture);
    if (width != nullptr) *width = picture->GetWidth();
    std::vector<uint8_t> pixels(static_cast<size_t>(picture->GetWidth() * picture->GetHeight()));
    // Rows are packed without padding, so pixel (x, y) lies at y * width + x.
    for (int32_t y = 0; y < picture->GetHeight(); ++y) picture->DecodeRow(y, pixels.data() + y * picture->GetWidth());
    return pixels;
}

// How far apart two pictures' colours lie: the share of opaque pixels (index 1 is the
// transparent key) that would have to change colour to turn one's histogram into the other's.
double HistogramDistance(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    // Counts are divided by each picture's own number of opaque pixels, so pictures of different
    // sizes can be compared. The result runs from 0 for equal shares to 1 for no colour in common.
    std::array<double, 256> ha{}, hb{};
    double na = 0, nb = 0;
    for (uint8_t p : a) if (p != 1) ha[p] += 1, na += 1;
    for (uint8_t p : b) if (p != 1) hb[p] += 1, nb += 1;
    // Avoids dividing by zero. The distance of 0 also makes the callers' greater-than checks fail
    // for a picture without opaque pixels.
    if (na == 0 || nb == 0) return 0;
    double distance = 0;
    for (size_t i = 0; i < 256; ++i) distance += std::abs(ha[i] / na - hb[i] / nb);
    // A pixel that changes colour counts twice in the sum, once where it is missing and once where
    // it is extra. If one picture is all colour 5 and the other half 5 and half 9, the sum is 0.5
    // + 0.5 = 1 and the distance 0.5.
    return distance / 2;
}

}  // namespace

// The grounds tell the atmospheres apart, and on each ground every category's building (four
// output groups, the population's homes and the three defence bases) is a structure of its own.
TEST_F(SurfaceWinTest, EachAtmosphereAndEachCategoryHasItsOwnPicture) {
    StartGame();
    std::vector<std::vector<uint8_t>> grounds;
    for (int32_t atmosphere = 0; atmosphere < Planet::kGiantAtmosphere; ++atmosphere) {
        SCOPED_TRACE(atmosphere);
        const int32_t b = (atmosphere + 1) * 1000;
        const std::vector<uint8_t> ground = SurfacePixels(b - 50);
        ASSERT_FALSE(ground.empty());
        // Each ground is compared with the ones collected before it, so each pair is tested once.
        for (const std::vector<uint8_t>& other : grounds) EXPECT_GT(HistogramDistance(ground, other), 0.5);
        grounds.push_back(ground);
        // Homes change the hills behind the paving.
        int32_t width = 0;
        const std::vector<uint8_t> paved = SurfacePixels(b - 40, &width), homes = SurfacePixels(b + 603);
        // The pictures are compared pixel by pixel below, which needs equal sizes to stay inside
        // both.
        ASSERT_EQ(paved.size(), homes.size());
        size_t changed = 0;
        for (size_t i = 0; i < paved.size(); ++i) changed += paved[i] != homes[i] ? 1 : 0;
        EXPECT_GT(changed, 3u * 600u) << "three homes";
        // Three storeys of each output group, and each defence base at its middle size.
        std::vector<std::vector<uint8_t>> buildings;
        // A tower's picture is the base, its group's offset and the number of storeys, so
        // atmosphere 0 uses 1252, 1552, 1102 and 1402.
        for (int32_t offset : {249, 549, 99, 399}) buildings.push_back(SurfacePixels(b + offset + 3));
        for (int32_t kind = 0; kind < SurfaceView::kDefenceKinds; ++kind) {
            buildings.push_back(SurfacePixels(b + SurfaceView::kDefencePictures + 10 * kind + 2));
        }
        for (size_t i = 0; i < buildings.size(); ++i) {
            ASSERT_FALSE(buildings[i].empty()) << i;
            // Four towers and three bases make 21 pairs. The limit is lower than for the grounds,
            // so buildings may share more of their colours.
            for (size_t j = 0; j < i; ++j) EXPECT_GT(HistogramDistance(buildings[i], buildings[j]), 0.3) << i << " and " << j;
        }
    }
}

// Whatever the colony has, the surface shows: a building of every output category once one is
// finished (the homes for population), and a defence base once its first unit stands.
TEST_F(SurfaceWinTest, EveryCategoryAndEveryDefenceBaseShowsOnAColonyThatHasIt) {
    StartGame();
    player* local = GetLocalPlayer();
    Pcontrol* colony = local->GetFirstColony();
    Planet* home = colony->GetPlanet();
    local->GetResearchMan()->GrantAllTechs();  // the bases arm themselves with what is known
    constexpr int32_t kTowerPlaces[4] = {249, 549, 99, 399};
    // One improvement of each category, finished.
    std::array<bool, 5> found{};
    // Improvements have consecutive tech numbers, so the walk ends at the first number that is not
    // an improvement.
    for (int32_t tech = ResearchMan::GetFirstTechOfCategory(Tech::kCategoryImprovement); tech >= 1; ++tech) {
        const auto* improvement = dynamic_cast<const T_Improvement*>(ResearchMan::FindTech(tech));
        if (improvement == nullptr) break;
        const int32_t category = improvement->GetMainCategory();
        if (category < 0 || category > 4 || found[static_cast<size_t>(category)]) continue;
        found[static_cast<size_t>(category)] = true;
        // An improvement the home colony already has is kept; otherwise a new one is made and
        // handed over to the colony.
        if (!colony->HasImprovement(tech)) colony->SetImprovement(tech, std::make_unique<Improvement>(*local, *home, tech));
        Improvement* built = colony->FindImprovement(tech);
        ASSERT_NE(built, nullptr);
        // Adds just the missing points, so it finishes a new improvement, one half built and one
        // already complete alike.
        built->AddConstruction(built->GetNeededPoints() - built->GetBuiltPoints());
    }
    for (size_t category = 0; category < found.size(); ++category) EXPECT_TRUE(found[category]) << "no improvement of category " << category;
    // The three defence bases, ordered: none stands yet.
    const int32_t baseTechs[SurfaceView::kDefenceKinds] = {
        ResearchMan::GetFirstTechOfCategory(Installation::kMissileBaseCategory),
        ResearchMan::GetFirstTechOfCategory(Installation::kGunBaseCategory),
        ResearchMan::GetFirstTechOfCategory(Installation::kFighterBaseCategory)};
    std::vector<Installation*> bases;
    for (int32_t tech : baseTechs) {
        // The pointers are kept so that the structure can be set later. An ordered base has no
        // finished unit yet and must not show.
        bases.push_back(colony->BuildInstallation(tech));
        ASSERT_NE(bases.back(), nullptr) << tech;
    }
    SurfaceView view;
    auto ids = [&](const SurfaceView::Colony& seen) {
        std::vector<int32_t> result;
        for (const Layer& layer : view.Layers(&seen, home->GetAtmosphere())) result.push_back(layer.id);
        return result;
    };
    const int32_t b = (home->GetAtmosphere() + 1) * 1000;
    auto shows = [](const std::vector<int32_t>& layers, int32_t id) { return std::find(layers.begin(), layers.end(), id) != layers.end(); };
    // Describe takes a snapshot, so it has to be called again after the colony changes.
    SurfaceView::Colony seen = SurfaceView::Describe(*colony);
    std::vector<int32_t> layers = ids(seen);
    for (int32_t group = 0; group < 4; ++group) {
        // The pictures stop at ten storeys; further improvements in a group leave its tower as it
        // is.
        const int32_t count = std::min(seen.built[static_cast<size_t>(group)], 10);
        EXPECT_GE(count, 1) << group;
        EXPECT_TRUE(shows(layers, b + kTowerPlaces[group] + count - (group == seen.currentGroup ? 99 : 0))) << "group " << group;
    }
    // With three finished population improvements this is 599 + 3 = 602.
    EXPECT_EQ(layers[0], b + 599 + std::min(seen.built[4], 10)) << "the homes";
    EXPECT_GE(seen.built[4], 1);
    for (int32_t kind = 0; kind < SurfaceView::kDefenceKinds; ++kind) {
        EXPECT_FALSE(shows(layers, b + SurfaceView::kDefencePictures + 10 * kind + 1)) << "unbuilt base " << kind;
    }
    // Each base finished, one unit each; the missile base grows to three.
    for (Installation* base : bases) base->SetStructure(base->GetMaxStructure());
    colony->BuildInstallation(baseTechs[0]);
    colony->BuildInstallation(baseTechs[0]);
    // The two further orders enlarge the base already standing instead of adding another, so its
    // structure must be raised to the new maximum before all three units count as finished.
    bases[0]->SetStructure(bases[0]->GetMaxStructure());
    seen = SurfaceView::Describe(*colony);
    EXPECT_EQ(seen.defence, (std::array<int32_t, 3>{3, 1, 1}));
    layers = ids(seen);
    EXPECT_TRUE(shows(layers, b + SurfaceView::kDefencePictures + 2)) << "three missile launchers";
    EXPECT_TRUE(shows(layers, b + SurfaceView::kDefencePictures + 11)) << "one gun turret";
    EXPECT_TRUE(shows(layers, b + SurfaceView::kDefencePictures + 21)) << "one hangar";
    // Looks up each layer the view asks for, ground and traffic included, so a number without a
    // picture in the surface file is caught.
    for (int32_t id : layers) EXPECT_FALSE(SurfacePixels(id).empty()) << "picture " << id;
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
}
