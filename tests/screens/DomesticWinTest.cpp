// The domestic screen: which planets the strip lists under each filter, the settings it keeps
// across openings, the orders it sends (only for a change) and the build lists it steps through.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "ScreenHarness.h"
#include "empire/ItemBuildMan.h"
#include "empire/Pcontrol.h"
#include "empire/ScreenSettings.h"
#include "empire/player.h"
#include "foundation/CommaNumber.h"
#include "game/Game.h"
#include "game/P_ItemBuild.h"
#include "game/P_PlayerChange.h"
#include "game/Packet.h"
#include "design/BuildShipDlg.h"
#include "screens/DomesticWin.h"
#include "screens/MessageBar.h"
#include "screens/Overview.h"
#include "screens/PlanetEconomyItem.h"
#include "ui/Arwbtn.h"
#include "ui/Button.h"
#include "ui/Checkbox.h"
#include "ui/DarkTitle.h"
#include "ui/Darklist.h"
#include "ui/Slider.h"
#include "ui/TextLabel.h"
#include "foundation/Strutil.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Star.h"
#include "universe/Universe.h"

namespace {

using Facts = DomesticWin::PlanetFacts;
using Filters = DomesticWin::Filters;

// The pure filter rule, tested without a running game. Each planet is its id, atmosphere,
// habitability and whether it is an own colony; each sector is an explored flag and its planets.
// Planet 11, for example, has habitability 1 and is own, so it needs both the second and the
// fourth filter.
TEST(DomesticFiltersTest, TheStripListsExploredPlanetsThatPassAHabitabilityAndAnOwnershipFilter) {
    // The atmosphere that keeps a planet off the strip whatever the filters say: 91 is own, of
    // habitability 2 and in an explored sector, yet it is missing even from the "all on" case.
    constexpr int32_t giant = Planet::kGiantAtmosphere;
    // Planet ids: tens digit the habitability, 1 an own colony; 90s are never listed.
    const std::vector<DomesticWin::SectorFacts> galaxy = {
        {true, {{21, 0, 2, true}, {10, 1, 1, false}, {91, giant, 2, true}, {1, 2, 0, true}}},
        {false, {{92, 0, 2, true}, {93, 3, 1, false}}},
        {true, {}},
        {true, {{20, 4, 2, false}, {11, 3, 1, true}, {0, 2, 0, false}, {90, giant, 0, false}}},
    };
    // The five flags are habitability 2, 1 and 0, then own and not own. A planet needs one match
    // in each group, which is why a group left wholly off empties the list.
    struct Case {
        const char* what;
        Filters filters;
        std::vector<int32_t> listed;
    } cases[] = {
        {"all on", {true, true, true, true, true}, {21, 10, 1, 20, 11, 0}},
        {"all off", {false, false, false, false, false}, {}},
        {"good own colonies", {true, false, false, true, false}, {21}},
        {"every habitability, not ours", {true, true, true, false, true}, {10, 20, 0}},
        {"hostile, either owner", {false, false, true, true, true}, {1, 0}},
        {"habitability alone lists nothing", {true, true, true, false, false}, {}},
        {"ownership alone lists nothing", {false, false, false, true, true}, {}},
        {"fair own colonies", {false, true, false, true, false}, {11}},
    };
    for (const Case& c : cases) {
        // The vectors are compared in order, so this also pins the listing to sector order and,
        // within a sector, planet order: 21, 10, 1 from the first, then 20, 11, 0 from the last.
        EXPECT_EQ(DomesticWin::ListedPlanets(c.filters, galaxy), c.listed) << c.what;
    }
}

// The helpers look up the player, the home planet and the strip anew at each call instead of
// keeping pointers, so they can be used again after the screen has been reopened. They check
// nothing for null: StartGame must come first, and the strip's helpers also need the domestic
// screen open.
class DomesticWinTest : public ScreenHarness {
protected:
    player& Local() { return *GetLocalPlayer(); }
    Planet* Home() { return Local().GetFirstColony()->GetPlanet(); }
    DomesticWin* OpenDomestic() { return dynamic_cast<DomesticWin*>(Open(ScreenId::Domestic)); }
    Darklist& Strip() { return *Find<Darklist>(DomesticWin::kList); }
    std::vector<int32_t> StripIds() {
        std::vector<int32_t> ids;
        for (ListItem* row = Strip().GetFirst(); row != nullptr; row = row->GetNext()) {
            // The cast is to a reference, so a row of another class throws std::bad_cast and fails
            // the test instead of being skipped.
            ids.push_back(dynamic_cast<PlanetEconomyItem&>(*row).GetPlanetId());
        }
        return ids;
    }
    // What the strip should hold under the player's stored settings. It goes through the same
    // ListedPlanets as the filter test above, so a comparison with StripIds checks that the screen
    // applies the settings, not the filter rule itself.
    std::vector<int32_t> Expected() {
        const ScreenSettings& s = Local().GetScreenSettings();
        const Filters filters = {s.GetDomesticFilter1() != 0, s.GetDomesticFilter2() != 0, s.GetDomesticFilter3() != 0,
                                 s.GetDomesticFilter4() != 0, s.GetDomesticFilter5() != 0};
        return DomesticWin::ListedPlanets(filters, DomesticWin::Survey(*GetUniverse(), Local()));
    }
    // The strip is ordered by its sort column and Expected by the survey, so both sides are sorted
    // before they are compared as sets.
    static void Sort(std::vector<int32_t>& ids) { std::sort(ids.begin(), ids.end()); }
    static Point Centre(const Rect& r) { return Point(r.GetCenterX(), r.GetCenterY()); }
};

TEST_F(DomesticWinTest, TheStripFollowsTheFiltersAndTheScreenRemembersThem) {
    StartGame();
    // Selected before the screen opens, because the test expects the strip to come up with this
    // planet's card already chosen.
    GetUniverse()->SetSelectedObject(Home());
    ASSERT_NE(OpenDomestic(), nullptr);
    std::vector<int32_t> shown = StripIds();
    std::vector<int32_t> expected = Expected();
    // Without this, an empty strip and an empty expectation would compare equal and prove nothing.
    ASSERT_FALSE(expected.empty());
    Sort(shown);
    Sort(expected);
    EXPECT_EQ(shown, expected) << "a new player's filters are all on";
    ASSERT_NE(Strip().GetSelected(), nullptr);
    EXPECT_EQ(dynamic_cast<PlanetEconomyItem&>(*Strip().GetSelected()).GetPlanetId(), Home()->GetId());

    // Filter 5 off by a click: only the player's own colonies stay.
    ClickControl(17007);
    EXPECT_FALSE(Find<Checkbox>(17007)->IsChecked());
    // The click has to reach the player's settings as well as the checkbox: the settings are what
    // is left to restore from once the screen has been closed.
    EXPECT_EQ(Local().GetScreenSettings().GetDomesticFilter5(), 0);
    shown = StripIds();
    Sort(shown);
    std::vector<int32_t> own = Local().GetColonyPlanetIds();
    Sort(own);
    EXPECT_EQ(shown, own);

    // Another sort column, then away and back: filters and column are as they were left.
    DarkTitle& title = *Find<DarkTitle>(DomesticWin::kTitle);
    // The column's own rectangle gives the click point, so the test doesn't depend on the title's
    // layout. Index 3 is the same number that the settings and the reopened title must report
    // below.
    const Rect minerals = title.GetColumns()[3].rect;
    Click(minerals.GetCenterX(), minerals.GetCenterY());
    EXPECT_EQ(Local().GetScreenSettings().GetDomesticSortColumn(), 3);
    // Going to another screen is what makes the next opening a real restore and not a second look
    // at the same controls.
    ASSERT_NE(Open(ScreenId::Universe), nullptr);
    ASSERT_NE(OpenDomestic(), nullptr);
    EXPECT_FALSE(Find<Checkbox>(17007)->IsChecked());
    for (int32_t id = 17003; id <= 17006; ++id) EXPECT_TRUE(Find<Checkbox>(id)->IsChecked()) << id;
    EXPECT_EQ(Find<DarkTitle>(DomesticWin::kTitle)->GetSelectedColumn(), 3);
    // The strip is ordered by minerals, richest first.
    double previous = 1e9;
    // Each planet may be at most as rich as the one before it. Equal values pass, so ties can
    // stand in either order; the start value of 1e9 lets the first row through.
    for (ListItem* row = Strip().GetFirst(); row != nullptr; row = row->GetNext()) {
        const double rich = GetUniverse()->FindPlanet(dynamic_cast<PlanetEconomyItem&>(*row).GetPlanetId())->GetMinerals();
        EXPECT_LE(rich, previous);
        previous = rich;
    }
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
}

TEST_F(DomesticWinTest, OrdersAreSentOnlyForAChangedValue) {
    StartGame();
    GetUniverse()->SetSelectedObject(Home());
    DomesticWin* screen = OpenDomestic();
    ASSERT_NE(screen, nullptr);
    Pcontrol* colony = Local().GetFirstColony();
    ASSERT_EQ(screen->SelectedOwnColony(), colony);
    // The spin box holds whole numbers, so the colony's funding is cut to an integer before it is
    // compared with the box or used to work out the next value.
    const int32_t funding = static_cast<int32_t>(colony->GetFunding());
    Arwbtn& spin = *Find<Arwbtn>(DomesticWin::kFunding);
    EXPECT_EQ(spin.GetValue(), funding);
    // Recording starts only after the screen is open, so whatever opening it may send is not
    // counted against the clicks.
    Capture();
    // A press and release on the value box tells the same value again: no order.
    const Point box = Centre(spin.GetValueBoxRect());
    Click(box.x, box.y);
    EXPECT_TRUE(Sent<P_PlayerChange>(kPlayerChangePacket).empty());
    // The increment arrow: one order for the new funding of that colony.
    const Point up = Centre(spin.GetIncrementRect());
    Click(up.x, up.y);
    std::vector<P_PlayerChange> sent = Sent<P_PlayerChange>(kPlayerChangePacket);
    // The queue was shown to hold no such order just before, so this single packet can only come
    // from the arrow. With a funding of 30 it would carry 31.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].GetCode(), P_PlayerChange::kColonyFunding);
    EXPECT_EQ(sent[0].GetValue(), funding + 1);
    EXPECT_EQ(sent[0].GetObject(), Home()->GetId());
    EXPECT_EQ(sent[0].GetPlayer(), Local().GetIndex());

    // The rates: the value each already has sends nothing, any other sends its code.
    for (int32_t rate = 0; rate < 3; ++rate) {
        // Emptied for each rate so that the count of one below belongs to this slider alone. The
        // current value is also read anew in each pass, in case the previous order has moved it.
        link_->queued.clear();
        int32_t same = static_cast<int32_t>(Local().GetRate(rate));
        EXPECT_EQ(Find<Slider>(DomesticWin::kFirstRate + rate)->GetValue(), same);
        // The command is given straight to the screen, with a pointer to the value, so an exact
        // number can be told without dragging a slider.
        screen->OnCommand(DomesticWin::kFirstRate + rate, &same);
        EXPECT_TRUE(Sent<P_PlayerChange>(kPlayerChangePacket).empty()) << rate;
        // Guarantees a real change whatever the game starts with: a rate of 25 is told 40, and a
        // rate already at 40 is told 60.
        int32_t other = same == 40 ? 60 : 40;
        screen->OnCommand(DomesticWin::kFirstRate + rate, &other);
        sent = Sent<P_PlayerChange>(kPlayerChangePacket);
        ASSERT_EQ(sent.size(), 1u) << rate;
        // The sliders' ids and the order codes must run in the same sequence, since both are
        // reached by adding the same index. A rate belongs to the player and not to a planet,
        // hence no object in the packet.
        EXPECT_EQ(sent[0].GetCode(), P_PlayerChange::kResearchRate + rate);
        EXPECT_EQ(sent[0].GetValue(), other);
        EXPECT_EQ(sent[0].GetObject(), P_PlayerChange::kNoObject);
    }
}

TEST_F(DomesticWinTest, TheBuildListButtonsWrapOverTheListsThatExist) {
    StartGame();
    ItemBuildMan& builder = *Local().GetItemBuildMan();
    // Lists only at 0 and 4.
    for (int32_t list = 1; list < ItemBuildMan::kListCount; ++list) {
        if (list != 4 && builder.GetBuildList(list) != nullptr) {
            ASSERT_TRUE(builder.DeleteBuildList(list));
        }
    }
    ASSERT_NE(builder.GetBuildList(0), nullptr);
    ASSERT_NE(builder.GetBuildList(4), nullptr);
    Pcontrol* colony = Local().GetFirstColony();
    colony->SetBuildList(0);
    GetUniverse()->SetSelectedObject(Home());
    ASSERT_NE(OpenDomestic(), nullptr);
    Capture();
    // With only two lists, both buttons lead to the other one, by different ways. From 0, next
    // skips the gap 1 to 3, while previous wraps below 0 to the top; from 4, next wraps past the
    // end and previous skips down over the gap.
    struct Case {
        int32_t button;
        int32_t from;
        int32_t sent;
    } cases[] = {{DomesticWin::kPreviousList, 0, 4}, {DomesticWin::kNextList, 0, 4},
                 {DomesticWin::kPreviousList, 4, 0}, {DomesticWin::kNextList, 4, 0}};
    for (const Case& c : cases) {
        link_->queued.clear();
        // The starting list is set directly for each case, with the screen already open, so the
        // button has to work from the colony's present list and not from one remembered at
        // opening.
        colony->SetBuildList(c.from);
        ClickControl(c.button);
        const std::vector<P_ItemBuild> sent = Sent<P_ItemBuild>(kItemBuildPacket);
        ASSERT_EQ(sent.size(), 1u) << c.button << " from " << c.from;
        EXPECT_EQ(sent[0].GetItem(), c.sent) << c.button << " from " << c.from;
        EXPECT_EQ(sent[0].GetAction(), P_ItemBuild::kChooseBuildList);
        EXPECT_EQ(sent[0].GetObject(), Home()->GetId());
        EXPECT_EQ(sent[0].GetBuildType(), 0);
    }
}

TEST_F(DomesticWinTest, WithoutAnOwnColonySelectedTheColonyControlsRestAndSendNothing) {
    StartGame();
    // A planet that is no colony of the player's.
    Planet* other = nullptr;
    // Relies on a new player's filters being all on, since Expected lists only what passes them.
    // The loop doesn't stop at the first match, so the last uncolonised planet is taken; having no
    // colony at all is stricter than not being ours.
    for (int32_t id : Expected()) {
        Planet* planet = GetUniverse()->FindPlanet(id);
        if (planet != nullptr && planet->GetColony() == nullptr) other = planet;
    }
    ASSERT_NE(other, nullptr);
    GetUniverse()->SetSelectedObject(other);
    DomesticWin* screen = OpenDomestic();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->SelectedOwnColony(), nullptr);
    for (int32_t id : {DomesticWin::kPreviousList, DomesticWin::kNextList, DomesticWin::kFunding}) {
        EXPECT_FALSE(Find<Pane>(id)->IsEnabled()) << id;
    }
    EXPECT_EQ(Find<Arwbtn>(DomesticWin::kFunding)->GetValue(), 0);
    Capture();
    // Two ways in are tried: a click on the resting button, then a command handed straight to the
    // screen. The second goes round the disabled control, so the screen itself must refuse when no
    // own colony is selected.
    ClickControl(DomesticWin::kNextList);
    int32_t funding = 30;
    screen->OnCommand(DomesticWin::kFunding, &funding);
    EXPECT_TRUE(link_->queued.empty());
    // Choosing the home colony's card wakes them, with its funding.
    const Rect strip = Strip().GetFrameRect();
    ListItem* home = nullptr;
    for (ListItem* row = Strip().GetFirst(); row != nullptr; row = row->GetNext()) {
        if (dynamic_cast<PlanetEconomyItem&>(*row).GetPlanetId() == Home()->GetId()) home = row;
    }
    ASSERT_NE(home, nullptr);
    // A click lands by its screen position, so a card scrolled out of the strip would not receive
    // it.
    ASSERT_TRUE(strip.ContainsPoint(Centre(home->GetRect()))) << "the home card is on show";
    Click(home->GetRect().GetCenterX(), home->GetRect().GetCenterY());
    EXPECT_EQ(GetUniverse()->GetSelectedObject(), Home());
    EXPECT_EQ(screen->SelectedOwnColony(), Local().GetFirstColony());
    EXPECT_TRUE(Find<Pane>(DomesticWin::kFunding)->IsEnabled());
    EXPECT_EQ(Find<Arwbtn>(DomesticWin::kFunding)->GetValue(), static_cast<int32_t>(Local().GetFirstColony()->GetFunding()));
    // A double click on another card opens the planet screen on that planet.
    ListItem* card = nullptr;
    // The card is looked up only now, after the click on the home card, so its place on the strip
    // is the current one.
    for (ListItem* row = Strip().GetFirst(); row != nullptr; row = row->GetNext()) {
        if (dynamic_cast<PlanetEconomyItem&>(*row).GetPlanetId() == other->GetId()) card = row;
    }
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(strip.ContainsPoint(Centre(card->GetRect()))) << "the card is on show";
    DoubleClick(card->GetRect().GetCenterX(), card->GetRect().GetCenterY());
    EXPECT_EQ(app_->GetScreenId(), ScreenId::Planet);
    EXPECT_EQ(GetUniverse()->GetSelectedObject(), other);
}

TEST_F(DomesticWinTest, TheStripAndTheMapHoldStillUnderTheUnfoldedBar) {
    StartGame();
    GetUniverse()->SetSelectedObject(Home());
    ASSERT_NE(OpenDomestic(), nullptr);
    ASSERT_NE(Strip().GetSelected(), nullptr);
    // The selected card's planet turns: the first card lies under the list.
    const Rect card = Strip().GetSelected()->GetRect();
    // Makes sure the card really reaches under the unfolded panel; otherwise the pixel comparison
    // would watch a spot that nothing covers.
    ASSERT_TRUE(MessageBar::kListPanel.ContainsPoint(Point(card.left + 30, card.top + 30)));
    // Reads the pixels from the card's top down to the panel's bottom, across the card's width. It
    // uses the rectangle copied earlier, so both snapshots take in the same area.
    auto covered = [&] {
        std::vector<uint8_t> pixels;
        for (int32_t y = card.top; y < MessageBar::kListPanel.bottom; ++y) {
            for (int32_t x = card.left; x < card.right; ++x) pixels.push_back(Pixel(x, y));
        }
        return pixels;
    };
    Bar().SetMode(MessageBar::kUnfolded);
    // One wait before the first snapshot gives the unfolded bar time to be drawn; the ten that
    // follow give a turning planet the chance to show through.
    Wait(70);
    const std::vector<uint8_t> before = covered();
    for (int i = 0; i < 10; ++i) Wait(70);
    EXPECT_EQ(covered(), before) << "nothing draws over the unfolded list";
    EXPECT_FALSE(Strip().IsRegistered());
    EXPECT_FALSE(Find<Overview>(DomesticWin::kMap)->IsRegistered());
    Bar().SetMode(MessageBar::kFolded);
    EXPECT_TRUE(Strip().IsRegistered());
    EXPECT_TRUE(Find<Overview>(DomesticWin::kMap)->IsRegistered());
    // The frame is noted after folding, so a difference after the waits shows that the animation
    // has started again and not that it ran on under the bar.
    const int32_t frame = dynamic_cast<PlanetEconomyItem&>(*Strip().GetSelected()).GetFrame();
    for (int i = 0; i < 3; ++i) Wait(70);
    EXPECT_NE(dynamic_cast<PlanetEconomyItem&>(*Strip().GetSelected()).GetFrame(), frame) << "turning again";
}

TEST_F(DomesticWinTest, TheAdvisorButtonOpensTheAdvisorReportUnlessThePlayerIsOut) {
    // Any dialog stands in for the advisor's report: the button asks for the kind.
    OrvApp::SetDialogMaker(DialogKind::AdvisorReport, &BuildShipDlg::Make);
    StartGame();
    ASSERT_NE(OpenDomestic(), nullptr);
    ClickControl(DomesticWin::kAdvisorButton);
    EXPECT_EQ(app_->GetDialogKind(), DialogKind::AdvisorReport);
    // The dialog is closed and the loop run once, so that the second click meets the screen itself
    // and the null check at the end can't be answered by the first dialog.
    app_->CloseDialog();
    Pass();
    // Elimination is for good: the button opens nothing any more.
    Local().SetEliminated(1);
    ClickControl(DomesticWin::kAdvisorButton);
    EXPECT_EQ(app_->GetDialog(), nullptr);
}

TEST_F(DomesticWinTest, TheFiguresAndTheLook) {
    StartGame();
    GetUniverse()->SetSelectedObject(Home());
    ASSERT_NE(OpenDomestic(), nullptr);
    // Every figure is the money sign and a number with separators.
    for (int32_t id : {17023, 17024, 17025, 17026, 17027, 17028, 17029, 17030}) {
        const StringC& text = Find<TextLabel>(id)->GetText();
        // A length above 1 means that something follows the sign. Being an assert, it also stops
        // the test before the first character of an empty text is read.
        ASSERT_GT(text.GetLength(), 1) << id;
        EXPECT_EQ(text.GetCString()[0], '$') << id;
    }
    StringC treasury("$");
    // The funds lose their fraction before the separators go in: 12500.7 is shown as 12500 with
    // its separator, not rounded up.
    treasury.AppendNumber(CommaNumber(static_cast<int32_t>(Local().GetFunds(0))));
    EXPECT_EQ(Find<TextLabel>(DomesticWin::kTreasury)->GetText(), treasury);
    for (int i = 0; i < 5; ++i) Wait(70);
    ExpectLooksLike("domestic-screen.png");
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
}

// The planets of one system differ only in the end of their names: a name cut to its row keeps
// that end, so no two rows of the strip read the same.
TEST_F(DomesticWinTest, ANameCutToItsRowKeepsThePlanetsOwnPart) {
    StartGame();
    Universe& universe = *GetUniverse();
    Sector& home = *universe.FindSectorOf(Home());
    home.GetStar().SetName(StringC("Achernar Vey Majoris"));
    // Every planet of the system gets the same long beginning and its orbit's number word as the
    // end, so a name cut at its tail would read the same on each row.
    for (Planet* planet = home.GetFirstPlanet(); planet != nullptr; planet = planet->GetNext()) {
        StringC name("Achernar Vey Majoris ");
        StringC number;
        GetNumberWord(number, planet->GetOrbitNumber());
        name.AppendString(number);
        planet->SetName(name);
        // One frame for every row, so the rows differ in their names alone.
        if (planet->GetAtmosphere() != Planet::kGiantAtmosphere) planet->SetSizeKind(2);
    }
    // Nothing of this system chosen: its rows draw alike but for their names.
    for (int32_t i = 0; i < universe.GetSectorCount(); ++i) {
        if (universe.GetSector(i) == &home) continue;
        if (Planet* elsewhere = universe.GetSector(i)->GetFirstPlanet()) universe.SetSelectedObject(elsewhere);
    }
    // Opened only after the renaming and the selection, so that the rows are first drawn with them
    // in place.
    ASSERT_NE(OpenDomestic(), nullptr);
    Pass();
    const Rect strip = Strip().GetFrameRect();
    std::vector<Rect> rows;
    for (ListItem* row = Strip().GetFirst(); row != nullptr; row = row->GetNext()) {
        const Planet* planet = universe.FindPlanet(dynamic_cast<PlanetEconomyItem&>(*row).GetPlanetId());
        const Rect r = row->GetRect();
        // Only unselected rows of the home system that lie wholly within the strip's width count.
        // The band of a card cut off at the edge would take in pixels from outside the strip.
        if (universe.FindSectorOf(planet) == &home && !row->IsSelected() && r.left >= strip.left && r.right <= strip.right) {
            rows.push_back(r);
        }
    }
    // With fewer than two rows the loops below would compare nothing and the test would pass
    // without looking.
    ASSERT_GE(rows.size(), 2u) << "two rows of the home system on show";
    const std::vector<uint8_t> seen = Seen();
    // The band of the name: its baseline is 80 below the row's top.
    auto band = [&seen](const Rect& row) {
        std::vector<uint8_t> pixels;
        for (int32_t y = row.top + 66; y < row.top + 84; ++y) {
            // The snapshot is one byte a pixel in lines of 640, so the pixel at x 12, y 70 is at
            // 70 * 640 + 12 = 44812.
            for (int32_t x = row.left + 2; x < row.right - 2; ++x) pixels.push_back(seen[static_cast<size_t>(y * 640 + x)]);
        }
        return pixels;
    };
    // Each pair is compared once: three rows give 0 with 1, 0 with 2 and 1 with 2. Checking only
    // neighbours would miss two equal names further apart.
    for (size_t i = 0; i < rows.size(); ++i) {
        for (size_t j = i + 1; j < rows.size(); ++j) {
            EXPECT_NE(band(rows[i]), band(rows[j])) << "rows " << i << " and " << j << " read the same";
        }
    }
    Photograph("domestic-names.png");
}

}  // namespace
