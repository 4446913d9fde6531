// The band control: its layout, its clamping, and dragging the band and its handles, with the
// width kept in value units.
#include <vector>

#include "ScreenHarness.h"
#include "foundation/CommandListener.h"
#include "screens/TempPane.h"
#include "game/Game.h"
#include "empire/Pcontrol.h"
#include "empire/player.h"
#include "ui/MouseEvent.h"
#include "universe/Planet.h"
#include "universe/Universe.h"

namespace {

class ValueLog : public CommandListener {
public:
    void OnCommand(int32_t message, void* data) override {
        // 77 is the message number that Band gives its pane; the data points to the new value.
        if (message == 77) values.push_back(*static_cast<int32_t*>(data));
    }
    std::vector<int32_t> values;
};

// A 261-pixel pane at (100, 50): its track starts at 132 and is 200 pixels wide, so one value
// unit of 0..400 is half a pixel.
struct Band {
    TempPane pane;
    ValueLog log;
    // The range is set before the value and the width, because both are clamped to it. The log is
    // emptied last, so a test sees only what its own mouse events send.
    Band(int32_t value, int32_t width, int32_t maximum = 400) {
        pane.SetFrame(Rect(100, 50, 361, 70));
        pane.SetMinimum(0);
        pane.SetMaximum(maximum);
        pane.SetValue(value);
        pane.SetMessageId(77);
        pane.SetBandWidth(width);
        pane.AddListener(&log);
        log.values.clear();
    }
    MouseEvent At(int32_t windowX, bool down) {
        MouseEvent event;
        // Mouse events carry positions relative to the pane, whose left edge is at 100; 10 is half
        // its height.
        event.local.Set(windowX - 100, 10);
        event.flags = down ? MouseEvent::kStillDown : 0;
        return event;
    }
    // Sends a whole gesture: the press, a single move straight to the target, and the release
    // there with the button flag cleared.
    void Drag(int32_t fromX, int32_t toX) {
        MouseEvent press = At(fromX, true);
        pane.MouseDown(press, 1);
        MouseEvent move = At(toX, true);
        pane.MouseTrack(move, 1);
        MouseEvent release = At(toX, false);
        pane.MouseUp(release, 1);
    }
};

TEST(TempPaneTest, LaysOutTheBandInValueUnits) {
    Band band(200, 80);
    band.pane.Layout();
    EXPECT_EQ(band.pane.GetTrack(), Rect(132, 50, 332, 70));
    // Centre 132 + 100; 80 units are 40 pixels.
    EXPECT_EQ(band.pane.GetBand(), Rect(212, 53, 252, 67));
    // Each handle is 30 pixels wide and overlaps the band's end by 3, here from 212 to 215 on the
    // left and from 249 to 252 on the right.
    EXPECT_EQ(band.pane.GetLeftHandle(), Rect(185, 50, 215, 70));
    EXPECT_EQ(band.pane.GetRightHandle(), Rect(249, 50, 279, 70));
}

// The centre keeps half a width away from both ends: a width of 40 at 390 moves to 400 - 20 = 380,
// and at 5 to 20. The width is at least 2, so value 0 with width 0 becomes centre 1.
TEST(TempPaneTest, ClampsTheBandInsideTheRange) {
    struct Case {
        int32_t value, width, value2, width2;
    } cases[] = {{390, 40, 380, 40}, {5, 40, 20, 40}, {200, 1, 200, 2}, {200, 0, 200, 2}, {0, 0, 1, 2}};
    for (const Case& c : cases) {
        Band band(c.value, c.width);
        EXPECT_EQ(band.pane.GetValue(), c.value2) << c.value << " " << c.width;
        EXPECT_EQ(band.pane.GetBandWidth(), c.width2) << c.value << " " << c.width;
    }
}

TEST(TempPaneTest, HandlesChangeTheWidthWithinTwoToAHundredAndEven) {
    struct Case {
        const char* what;
        int32_t from, to, width;
    } cases[] = {
        // The right handle grabbed 20 pixels right of the band: the band ends 20 pixels left
        // of the pointer.
        {"right handle out by 5 pixels", 272, 277, 90},
        {"right handle in by 15 pixels", 272, 257, 50},
        {"right handle far in", 272, 180, 2},
        {"right handle far out", 272, 330, 100},
        {"half-pixel steps", 272, 269, 74},
        {"left handle out by 10 pixels", 192, 182, 100},
        {"left handle in by 10 pixels", 192, 202, 60},
    };
    // The width changes by the pointer's travel in value units: 5 pixels outwards are 10 units, so
    // 80 becomes 90. Moving 58 pixels out would give 196, which is held at 100, and 92 pixels in
    // stops at 2.
    for (const Case& c : cases) {
        Band band(200, 80);
        band.Drag(c.from, c.to);
        EXPECT_EQ(band.pane.GetBandWidth(), c.width) << c.what;
        EXPECT_EQ(band.pane.GetValue(), 200) << c.what << ": the centre stays";
        // Listeners are told about a new width too, although the value itself stays the same.
        ASSERT_FALSE(band.log.values.empty()) << c.what;
        EXPECT_EQ(band.pane.GetDraggedPart(), TempPane::kNone) << c.what;
    }
}

TEST(TempPaneTest, AnOddWidthDropsToEven) {
    Band band(100, 40, 200);  // one value unit a pixel
    // Seven pixels are seven units here, so 40 would become 47 and drops to 46.
    band.Drag(272, 279);
    EXPECT_EQ(band.pane.GetBandWidth(), 46) << "47 pixels";
}

TEST(TempPaneTest, TheBandMovesAndAPressBesideItJumps) {
    Band band(200, 80);
    band.Drag(240, 260);  // grabbed 8 pixels right of the centre, moved 20 pixels
    EXPECT_EQ(band.pane.GetValue(), 240);
    // The press and the release add no message of their own; the one move that changed the value
    // is reported once.
    EXPECT_EQ(band.log.values, std::vector<int32_t>{240});
    // The centre is now at pixel 252, so this grabs the band again. With a width of 80, the
    // highest centre is 400 - 40 = 360.
    band.Drag(260, 1000);
    EXPECT_EQ(band.pane.GetValue(), 360) << "the band stops at the top of the range";
    Band jump(200, 40);
    MouseEvent press = jump.At(152, true);
    jump.pane.MouseDown(press, 1);
    EXPECT_EQ(jump.pane.GetDraggedPart(), TempPane::kNone);
    // Pixel 152 is 20 pixels into the track, which is 40 units, and the band centres there on the
    // press alone.
    EXPECT_EQ(jump.pane.GetValue(), 40);
    EXPECT_EQ(jump.log.values, std::vector<int32_t>{40});
    MouseEvent move = jump.At(300, true);
    jump.pane.MouseTrack(move, 1);
    // Had the press started a drag, pixel 300 would have moved the value to about 336.
    EXPECT_EQ(jump.pane.GetValue(), 40) << "a jump drags nothing";
}

class TempPaneLookTest : public ScreenHarness {};

// The band with its handles, drawn on the planet screen over the installations.
TEST_F(TempPaneLookTest, DrawsTheBandAndItsHandles) {
    StartGame();
    GetGame()->GetUniverse().SetSelectedObject(GetLocalPlayer()->GetFirstColony()->GetPlanet());
    ASSERT_NE(Open(ScreenId::Planet), nullptr);
    auto* band = new TempPane;
    band->SetFrame(Rect(190, 444, 431, 464));
    band->SetMaximum(400);
    band->SetValue(200);
    band->SetBandWidth(80);
    ScreenWindow()->AddSubpane(band);
    // The pane is given the window's port before it is shown and refreshed, so that it draws into
    // the screen being compared.
    band->SetPort(ScreenWindow()->GetScreenPort());
    band->Show(true);
    band->Enable(true);
    band->Refresh();
    ExpectLooksLike("band-control.png");
    // Asking an empty list for its last report would be undefined, hence the test before the text
    // is read.
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0) << (RecentReports().empty() ? "" : RecentReports().back().text);
}

}  // namespace
