// Push buttons, hot spots, checkboxes and four-state buttons under the mouse.
#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "foundation/Gxpict.h"
#include "foundation/ImageFiles.h"
#include "ui/Button.h"
#include "ui/Checkbox.h"
#include "ui/ControlEvents.h"
#include "ui/HotSpotButton.h"
#include "ui/TriStateBtn.h"

namespace {

using controls::kPointerLeft;
using controls::kPointerOver;

// A button at (20, 20)-(140, 46); a latching one below; a hot spot with cursor 90; a checkbox;
// a four-state button.
const char* const kLayout = R"(
Window 900 0 0 640 480 1 1 0 "Buttons" {
	Button 901 20 20 120 26 1 1 0 10100 29900 0 26 255 10 0 1 4 2 60 18 1 1 13000
	Button 902 20 60 120 26 1 1 1 10100 29900 1 26 255 10 0 1 4 2 60 18 1 1 13000
	HotSpotButton 903 300 20 40 40 1 1 13000 90
	Checkbox 904 20 100 150 16 1 1 29900 2 4 2 26 14 0 10110 13000
	TriStateBtn 905 20 140 150 18 1 1 29900 3 4 26 10 0 10112 13000
}
)";

// Opens one window holding every kind of control, drives it with the fixture's mouse calls and
// checks four results: the messages listeners get, the sounds started, the pixels drawn and the
// controls' own state. Both buttons report to the one log_, so a test sees their messages in the
// order sent. button_ and latch_ point into the screen opened by SetUp and must not be used once
// that screen is closed.
class ButtonTest : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        ASSERT_NE(Open(kLayout), nullptr);
        button_ = Find<Button>(901);
        latch_ = Find<Button>(902);
        ASSERT_NE(button_, nullptr);
        ASSERT_NE(latch_, nullptr);
        button_->AddListener(&log_);
        latch_->AddListener(&log_);
    }

    // Whether the opaque pixels of the picture are what the screen shows at (x, y).
    static bool Shows(int32_t pictureId, int32_t x, int32_t y) {
        // A resource that is missing or of another picture class gives null here, and the check
        // then fails instead of crashing.
        auto* picture = dynamic_cast<Gxpict*>(GetResFile(0)->GetPicture(pictureId));
        if (picture == nullptr) return false;
        std::vector<uint8_t> row(static_cast<size_t>(picture->GetWidth()));
        // Transparent pixels are skipped, since whatever lies beneath shows through them. Of a
        // picture 26 rows high, rows 0, 1, 24 and 25 decide the result.
        for (int32_t r = 0; r < picture->GetHeight(); ++r) {
            picture->DecodeRow(r, row.data());
            for (int32_t c = 0; c < picture->GetWidth(); ++c) {
                if (row[static_cast<size_t>(c)] != Gxpict::kTransparent &&
                    GetMainOffscreen().GetPixel(x + c, y + r) != row[static_cast<size_t>(c)]) {
                    // Captions are drawn over the face; compare only the edge rows.
                    if (r < 2 || r >= picture->GetHeight() - 2) return false;
                }
            }
        }
        return true;
    }

    Button* button_ = nullptr;
    Button* latch_ = nullptr;
    EventLog log_{EventLog::Data::Int};
};

TEST_F(ButtonTest, AClickTellsTheIdOnceAndPlaysBothSoundsWhenReleasedInside) {
    struct Case {
        const char* what;
        std::vector<std::pair<int32_t, int32_t>> path;  // press, drags..., release
        int events;
        int pressSounds;
        int releaseSounds;
    };
    // The button spans (20, 20) to (140, 46), so the last case releases on its far corner, which
    // still counts as inside.
    const Case cases[] = {
        {"straight click", {{30, 30}, {30, 30}}, 1, 1, 1},
        {"out and back in", {{30, 30}, {300, 300}, {31, 31}, {32, 32}}, 1, 1, 1},
        {"released outside", {{30, 30}, {300, 300}, {300, 300}}, 0, 1, 0},
        {"released on the right edge", {{30, 30}, {140, 46}}, 1, 1, 1},
    };
    // Running totals, because Played counts from the start of the test: after the four cases the
    // press sound stands at 4 and the release sound at 3.
    int pressSounds = 0;
    int releaseSounds = 0;
    for (const Case& c : cases) {
        log_.events.clear();
        Press(c.path.front().first, c.path.front().second);
        EXPECT_TRUE(button_->IsPressed()) << c.what;
        // Visits only the points between press and release; a path of two points has no drags.
        for (size_t i = 1; i + 1 < c.path.size(); ++i) {
            Drag(c.path[i].first, c.path[i].second);
            EXPECT_EQ(button_->IsPressed(), button_->GetFrameRect().ContainsPoint(Point(c.path[i].first, c.path[i].second)))
                << c.what;
        }
        Release(c.path.back().first, c.path.back().second);
        EXPECT_FALSE(button_->IsPressed()) << c.what << ": a plain button springs back";
        // With no events expected this builds an empty list, otherwise a single 901.
        EXPECT_EQ(log_.Messages(), std::vector<int32_t>(static_cast<size_t>(c.events), 901)) << c.what;
        pressSounds += c.pressSounds;
        releaseSounds += c.releaseSounds;
        EXPECT_EQ(Played(13000), pressSounds) << c.what;
        EXPECT_EQ(Played(13100), releaseSounds) << c.what;
    }
}

TEST_F(ButtonTest, ALatchedButtonTakesNoPressUntilItsScreenReleasesIt) {
    Click(30, 70);
    EXPECT_TRUE(latch_->IsPressed());
    EXPECT_EQ(log_.Messages(), std::vector<int32_t>{902});
    // The second click must add neither a message nor a press sound, so the sound count below
    // stays at 1.
    Click(30, 70);
    EXPECT_EQ(log_.Messages(), std::vector<int32_t>{902}) << "a latched button ignores presses";
    EXPECT_EQ(Played(13000), 1);
    // Releasing from code sends no message: the log gains its second 902 only from the click that
    // follows.
    latch_->SetPressed(false);
    Click(30, 70);
    EXPECT_EQ(log_.Messages(), (std::vector<int32_t>{902, 902}));
}

TEST_F(ButtonTest, RightClicksDoNothingOnButtonsAndHotSpotsButToggleCheckboxes) {
    auto* spot = Find<HotSpotButton>(903);
    auto* box = Find<Checkbox>(904);
    // The hot spot joins the buttons' log, so one empty log clears both kinds of control.
    spot->AddListener(&log_);
    Click(30, 30, true);
    Click(310, 30, true);
    EXPECT_TRUE(log_.events.empty());
    EXPECT_EQ(Played(13000), 0);
    Click(25, 105, true);
    EXPECT_TRUE(box->IsChecked());
}

TEST_F(ButtonTest, FacesFollowTheStateAndADisabledButtonIsNotHit) {
    EXPECT_TRUE(Shows(10100, 20, 20));
    Press(30, 30);
    EXPECT_TRUE(Shows(10200, 20, 20)) << "pressed face";
    Release(30, 30);
    EXPECT_TRUE(Shows(10100, 20, 20));
    button_->Enable(false);
    button_->Refresh();
    EXPECT_TRUE(Shows(10300, 20, 20)) << "disabled face";
    Click(30, 30);
    // The one 901 comes from the release before the button was disabled; the last click added
    // nothing.
    EXPECT_EQ(log_.Messages(), std::vector<int32_t>{901}) << "clicks fall through a disabled button";
}

TEST_F(ButtonTest, HoverIsToldOnEveryPassAndLeavingOnce) {
    Hover(30, 30);
    Hover(31, 31);
    Hover(400, 400);
    Hover(401, 401);
    // The first two moves are inside, the third leaves and the fourth, already outside, tells
    // nothing. The assert guards the index into events below.
    ASSERT_EQ(log_.Messages(), (std::vector<int32_t>{kPointerOver, kPointerOver, kPointerLeft}));
    EXPECT_EQ(log_.events[0].value, 901) << "kPointerOver carries the id";
}

TEST_F(ButtonTest, AHotSpotHighlightsWhilePressedAndRestoresTheCursorItReplaced) {
    auto* spot = Find<HotSpotButton>(903);
    spot->AddListener(&log_);
    // A cursor other than the hot spot's 90, so that its return can be told apart.
    app_->GetCursor()->SetCursor(70);
    Hover(310, 30);
    EXPECT_EQ(app_->GetCursor()->GetCursorId(), 90);
    Press(310, 30);
    Drag(500, 300);
    Drag(311, 31);
    Release(311, 31);
    // Dragging out ends the highlight and dragging back starts it again; the release ends it
    // before the id is sent.
    EXPECT_EQ(log_.Messages(), (std::vector<int32_t>{kPointerOver, controls::kPressHighlightOn, controls::kPressHighlightOff,
                                                     controls::kPressHighlightOn, controls::kPressHighlightOff, 903}));
    Hover(500, 300);
    EXPECT_EQ(app_->GetCursor()->GetCursorId(), 70) << "the screen's own cursor comes back";
}

TEST_F(ButtonTest, ACheckboxFlipsAtThePressAndFlipsBackWhenReleasedOutside) {
    auto* box = Find<Checkbox>(904);
    // The checkbox sends its new state as a byte, where the four-state button sends an int.
    EventLog values(EventLog::Data::Byte);
    box->AddListener(&values);
    Press(25, 105);
    EXPECT_TRUE(box->IsChecked());
    EXPECT_TRUE(box->IsShownChecked());
    Drag(400, 400);
    EXPECT_FALSE(box->IsShownChecked()) << "outside, the box shows what a release there would leave";
    Release(400, 400);
    EXPECT_FALSE(box->IsChecked());
    EXPECT_TRUE(values.events.empty());
    Click(25, 105);
    EXPECT_TRUE(box->IsChecked());
    EXPECT_EQ(values.Values(), (std::vector<std::pair<int32_t, int32_t>>{{904, 1}})) << "the new checked byte";
    EXPECT_TRUE(Shows(10210, 20, 100)) << "checked box";
}

TEST_F(ButtonTest, AFourStateButtonCyclesAndStateThreeStays) {
    auto* tri = Find<TriStateBtn>(905);
    EventLog values(EventLog::Data::Int);
    tri->AddListener(&values);
    struct Case {
        int32_t from;
        int32_t to;
    };
    // States 0 and 2 swap, 1 goes to 0, and 3 stays but still sends its message.
    for (const Case& c : {Case{0, 2}, Case{2, 0}, Case{1, 0}, Case{3, 3}}) {
        tri->SetState(c.from);
        // Cleared after SetState, so that only the click's message is compared.
        values.events.clear();
        Click(25, 145);
        EXPECT_EQ(tri->GetState(), c.to) << c.from;
        EXPECT_EQ(values.Values(), (std::vector<std::pair<int32_t, int32_t>>{{905, c.to}})) << c.from;
    }
    // The last case left the state at 3, and the refused value is also reported as an assert.
    tri->SetState(7);
    EXPECT_EQ(tri->GetState(), 3) << "a state outside 0..3 is refused";
    EXPECT_GT(CountRecentReports(ReportType::Assert), 0);
}

// A listener that closes the screen on the control's event, as a dialog's OK does.
class Closer : public CommandListener {
public:
    Closer(ControlTestApp& app, int32_t message) : app_(app), message_(message) {}
    void OnCommand(int32_t message, void*) override {
        // Runs inside the control's own notification, so the control's code resumes after its
        // screen is gone. Other messages, such as the hot spot's highlight, pass without closing
        // anything.
        if (message == message_) app_.SetScreen(nullptr);
    }

private:
    ControlTestApp& app_;
    int32_t message_;
};

TEST_F(ButtonTest, ControlsTouchNothingOfThemselvesAfterAListenerClosedTheScreen) {
    struct Case {
        int32_t id;
        int32_t x;
        int32_t y;
    };
    // Under the address sanitizer a write into a freed control fails the test.
    for (const Case& c : {Case{901, 30, 30}, Case{904, 25, 105}, Case{905, 25, 145}, Case{903, 310, 30}}) {
        // Each case closes the screen, so the next needs a new one and looks its control up again.
        ASSERT_NE(Open(kLayout), nullptr);
        Closer closer(*app_, c.id);
        // The cases are of different classes, so the control is found as a Pane and cast across to
        // its Broadcaster side.
        dynamic_cast<Broadcaster*>(Find<Pane>(c.id))->AddListener(&closer);
        Click(c.x, c.y);
        // A null screen also proves that the control's message reached the closer.
        EXPECT_EQ(app_->GetScreen(), nullptr) << c.id;
    }
}

}  // namespace
