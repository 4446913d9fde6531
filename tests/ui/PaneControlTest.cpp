// Labels, static text, animations, animated buttons, picture and mast panes, and the checks every
// control's layout record goes through.
#include <gtest/gtest.h>

#include <string>

#include "ControlFixture.h"
#include "foundation/Exception.h"
#include "ui/AnimatingBtn.h"
#include "ui/Animation.h"
#include "ui/ClickLabel.h"
#include "ui/ControlEvents.h"
#include "ui/Darklist.h"
#include "ui/Label.h"
#include "ui/MastPane.h"
#include "ui/Pictpane.h"
#include "ui/Scroll.h"
#include "ui/TextLabel.h"

namespace {

const char* const kLayout = R"(
Window 900 0 0 640 480 1 1 0 "Panes" {
	Label 901 20 20 200 18 1 1 29900 2 0 26
	TextLabel 902 20 50 200 18 1 1 0 2 2 16 0
	ClickLabel 903 20 80 200 18 1 1 29900 5 0 0 2 14 0
	Animation 904 300 20 32 32 1 1 0 10400 16 0 10 1 1
	AnimatingBtn 905 300 80 48 48 1 1 0 10140 0 0 0 0 0 0 0 0 0 0 0 0 0 0 10141 8
	Pictpane 906 400 20 48 48 1 1 10140
	MastPane 907 20 200 220 150 1 1 10500 {
		Button 908 30 310 64 22 1 1 0 10102 29900 0 26 255 10 0 1 4 2 32 16 1 1 0
		Darklist 909 30 210 180 90 1 1 0 0 1 1
		Scroll 910 212 210 16 90 1 1 0 10120 10121 10122 10123 1 909
	}
	MastPane 911 300 200 120 150 1 1 0 {
		Darklist 912 310 210 90 60 1 1 0 0 1 1
		Scroll 913 400 210 16 60 1 1 0 10120 10121 10122 10123 1 912
	}
}
)";

class PaneControlTest : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        ASSERT_NE(Open(kLayout), nullptr);
    }
    // Pixels of a colour in a rectangle.
    int Count(const Rect& area, uint8_t colour) const {
        int count = 0;
        // The right and bottom edges are excluded, so a rectangle's count can reach exactly width
        // x height.
        for (int32_t y = area.top; y < area.bottom; ++y) {
            for (int32_t x = area.left; x < area.right; ++x) count += Pixel(x, y) == colour ? 1 : 0;
        }
        return count;
    }
};

TEST_F(PaneControlTest, LabelsDrawTheirTextAndTheClickLabelGreysWhenDisabled) {
    // The checks ask for more than 20 pixels of the colour instead of an exact number, so they
    // show that text is there without depending on the shapes of the letters.
    EXPECT_GT(Count(Rect(20, 20, 220, 38), 26), 20) << "the fixed caption";
    auto* text = Find<TextLabel>(902);
    EXPECT_EQ(Count(Rect(20, 50, 220, 68), 16), 0) << "nothing until its screen sets the text";
    text->SetText(StringC("Stardate 2412.5"));
    // The count reads what is on the screen, so a changed text or state must be drawn by Refresh
    // before it is looked at.
    text->Refresh();
    EXPECT_GT(Count(Rect(20, 50, 220, 68), 16), 20);
    auto* click = Find<ClickLabel>(903);
    EXPECT_GT(Count(Rect(20, 80, 220, 98), 14), 20);
    click->Enable(false);
    click->Refresh();
    EXPECT_EQ(Count(Rect(20, 80, 220, 98), 14), 0);
    EXPECT_GT(Count(Rect(20, 80, 220, 98), ClickLabel::kDisabledColour), 20);
}

TEST_F(PaneControlTest, ALabelDrawsInItsOwnFontWhateverWasDrawnBefore) {
    auto* label = Find<Label>(901);
    label->Refresh();
    // Serves as the reference: the same label in the same place must give the same number of
    // pixels later, whatever font the port was left with.
    const int alone = Count(Rect(20, 20, 220, 38), 26);
    // A pane that leaves the largest font in the shared port.
    label->GetPort()->SetFont(OrvLook::GetFont(4));
    label->Refresh();
    EXPECT_EQ(Count(Rect(20, 20, 220, 38), 26), alone);
}

TEST_F(PaneControlTest, TheClickLabelTellsHoverAndClicks) {
    auto* click = Find<ClickLabel>(903);
    EventLog log;
    click->AddListener(&log);
    // Entering and leaving send two messages each, the pointer message before the highlight one.
    // The click after them adds a single message and no hover pair.
    Hover(30, 85);
    Hover(400, 400);
    Click(30, 85);
    EXPECT_EQ(log.Messages(), (std::vector<int32_t>{controls::kPointerOver, controls::kHighlightOn, controls::kPointerLeft,
                                                    controls::kHighlightOff, controls::kTextChanged}));
}

TEST_F(PaneControlTest, AnAnimationPlaysOnceOrLoopsAndNeverTakesTheMouse) {
    auto* animation = Find<Animation>(904);
    EventLog log;
    animation->AddListener(&log);
    // The layout gives the animation a rate of 10 frames a second, so each step of 100 ms is due
    // for one frame. The frame is recorded after the tick.
    auto frames = [&](int steps) {
        std::vector<int32_t> seen;
        for (int i = 0; i < steps; ++i) {
            clock_->Advance(100);
            animation->Tick();
            seen.push_back(animation->GetCurrentFrame());
        }
        return seen;
    };
    animation->PlayForward(13, false);
    EXPECT_EQ(animation->CountCachedFrames(), 16) << "preloaded when the play starts";
    // Sixteen frames are numbered 0 to 15. From 13 the play reaches 15 in two steps and stays
    // there, so the extra steps must neither move it nor send a second event.
    EXPECT_EQ(frames(4), (std::vector<int32_t>{14, 15, 15, 15}));
    EXPECT_EQ(log.Messages(), std::vector<int32_t>{904}) << "one single play, one event";
    EXPECT_FALSE(animation->IsPlaying());
    animation->PlayForward(14, true);
    EXPECT_EQ(frames(4), (std::vector<int32_t>{15, 0, 1, 2})) << "looping holds the last frame one more step";
    animation->PlayBackward(0, false);
    EXPECT_EQ(animation->GetCurrentFrame(), 15) << "backwards from frame 0 starts at the last";
    // The point is inside the animation's frame, 300 to 332 by 20 to 52, so the null comes from
    // the pane declining the mouse and not from a miss.
    EXPECT_EQ(Find<Pane>(904)->FindPaneAt(Point(310, 30)), nullptr);
}

TEST_F(PaneControlTest, AnAnimatedButtonIsHitOnlyOnItsOpaquePixelsAndRunsWhileHovered) {
    auto* button = Find<AnimatingBtn>(905);
    EXPECT_FALSE(button->PointInside(Point(300, 80))) << "the disc's transparent corner";
    // The button is 48 pixels square at (300, 80), so (324, 104) is its centre.
    EXPECT_TRUE(button->PointInside(Point(324, 104)));
    Hover(324, 104);
    EXPECT_TRUE(button->IsAnimating());
    // Enough for one frame step. The button has no play call here: the hover alone starts it, and
    // leaving both stops it and returns it to frame 0.
    clock_->Advance(70);
    button->Tick();
    EXPECT_EQ(button->GetCurrentFrame(), 1);
    Hover(500, 400);
    EXPECT_FALSE(button->IsAnimating());
    EXPECT_EQ(button->GetCurrentFrame(), 0);
}

TEST_F(PaneControlTest, APicturePaneDrawsFromItsFileAndShowsNothingForPictureZero) {
    auto* picture = Find<Pictpane>(906);
    const Rect area(400, 20, 448, 68);
    // The window of the test has a black background.
    EXPECT_LT(Count(area, 0), 48 * 48 / 2) << "the disc";
    picture->SetPicture(0);
    picture->Refresh();
    EXPECT_EQ(Count(area, 0), 48 * 48) << "only what lies behind";
    // The pane's numbers for picture files are not the file kinds themselves: 2 goes in and 3
    // comes out, so the two must not be compared directly.
    picture->SetResourceFile(2);
    EXPECT_EQ(picture->GetFileKind(), 3) << "the pane's 2 is the combat pictures";
    picture->SetResourceFile(9);
    EXPECT_EQ(picture->GetFileKind(), 3) << "an unknown kind changes nothing";
}

TEST_F(PaneControlTest, GrowingAMastPaneUpwardsKeepsItsBottomRowAndStretchesItsList) {
    auto* mast = Find<MastPane>(907);
    auto* button = Find<Button>(908);
    auto* list = Find<Darklist>(909);
    auto* bar = Find<Scroll>(910);
    ASSERT_NE(button, nullptr) << "controls inside a mast pane are found by id";
    // The second point is a size, not a corner. The frame goes from y 200 to 350 to y 100 to 350,
    // so the bottom edge stays and the height grows by 100.
    mast->ResizeFrame(Point(20, 100), Point(220, 250));
    // The button was 310 - 200 = 110 below the pane's top and still is: 100 + 110 = 210.
    EXPECT_EQ(button->GetFrameRect().top, 210) << "kept its distance to the top";
    // The list's top also keeps its distance of 10, and the whole growth goes into its height: 90
    // + 100 = 190, from 110 to 300.
    EXPECT_EQ(list->GetFrameRect(), Rect(30, 110, 210, 300)) << "stretched by 100";
    // The bar now ends at 300 like the list, and its forward arrow one pixel above that. A bar
    // that was moved without a new layout would keep its arrow at the old place.
    EXPECT_EQ(bar->GetForwardArea().bottom, 299) << "the bar laid out again";
    EXPECT_EQ(mast->GetFrameRect(), Rect(20, 100, 240, 350));
}

TEST_F(PaneControlTest, AMastPaneWithoutPictureDrawsEachChildOnlyInsideItsFrame) {
    // The scroll bar's track picture is far taller than the bar; below the bar the window shows,
    // as it does beside the mast pane.
    const Rect belowBar(400, 272, 416, 350);
    const int area = belowBar.GetWidth() * belowBar.GetHeight();
    auto* mast = Find<MastPane>(911);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "opened" : "hidden and shown again, as a dialog swaps its panels");
        // The bar ends at y 270, so this area starts two pixels below it, still inside the pane.
        // (460, 300) is to the right of the pane, which ends at x 420, and gives the window's own
        // colour to compare with.
        EXPECT_EQ(Count(belowBar, Pixel(460, 300)), area);
        // The first pass checks the pane as opened; the hiding and showing here prepares the
        // second pass, which checks it after the swap.
        mast->Show(false);
        mast->Enable(false);
        mast->Show(true);
        mast->Enable(true);
        mast->Refresh();
    }
}

TEST_F(PaneControlTest, AMastPaneForwardsPressesToItsChildrenAndNoneOverItsEmptyArea) {
    auto* button = Find<Button>(908);
    EventLog log;
    button->AddListener(&log);
    Click(35, 315);
    EXPECT_EQ(log.Messages(), std::vector<int32_t>{908});
    auto* mast = Find<MastPane>(907);
    MouseEvent event;
    // (200, 330) is inside the mast pane but right of the button, which ends at x 94, and below
    // the list and the bar, which end at y 300.
    event.global.Set(200, 330);
    // Called on the pane itself, so the event surely reaches it and the unchanged log shows that
    // it was not passed on to the button.
    mast->MouseDown(event, 1);
    mast->MouseUp(event, 1);
    EXPECT_EQ(log.Messages(), std::vector<int32_t>{908});
}

// Every control refuses a record field it cannot use.
TEST_F(PaneControlTest, ControlsRefuseLayoutFieldsOutOfRange) {
    struct Case {
        const char* what;
        const char* line;
    };
    // In the slider's record the value 11 lies outside 0 to 10; in the arrow button's, the minimum
    // 9 is above the maximum 3. The title's column starts at 600 and is 100 wide, so it would end
    // at 700, beyond the 640-pixel screen.
    const Case cases[] = {
        {"font slot 5", "TextLabel 901 0 0 10 10 1 1 0 0 5 16 0"},
        {"alignment 3", "TextLabel 901 0 0 10 10 1 1 0 3 1 16 0"},
        {"text style 8", "Label 901 0 0 10 10 1 1 29900 0 8 26"},
        {"string index past 148", "Label 901 0 0 10 10 1 1 29900 149 0 26"},
        {"negative picture", "Pictpane 901 0 0 10 10 1 1 -4"},
        {"button kind 2", "Button 901 0 0 10 10 1 1 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"},
        {"text offset off the screen", "Button 901 0 0 10 10 1 1 0 0 0 0 0 0 0 0 0 0 0 900 0 0 0 0"},
        {"value above its maximum", "StrSlidr 901 0 0 10 10 1 1 0 11 0 10 0 0"},
        {"minimum above maximum", "Arwbtn 901 0 0 10 10 1 1 0 5 9 3 0 0 0 0 0"},
        {"gauge without a range", "VolControl 901 0 0 10 10 1 1 0 0 0 0"},
        {"no frames", "Animation 901 0 0 10 10 1 1 0 10400 0 0 10 0 0"},
        {"picture file 10", "Animation 901 0 0 10 10 1 1 10 10400 4 0 10 0 0"},
        {"frame rate 0", "Animation 901 0 0 10 10 1 1 0 10400 4 0 0 0 0"},
        {"field of length 0", "Textpane 901 0 0 10 10 1 1 0 1 2 255 0 0 5"},
        {"vertical 2", "Scroll 901 0 0 10 10 1 1 0 0 0 0 0 2 0"},
        {"column off the screen", "DarkTitle 901 0 0 10 10 1 1 0 1 29900 0 0 600 0 100 10 1 0 0 0 0 0"},
    };
    for (const Case& c : cases) {
        const std::string layout = std::string("Window 900 0 0 640 480 1 1 0 \"Bad\" {\n\t") + c.line + "\n}\n";
        // Compiling stands outside EXPECT_THROW, so the text must compile without complaint: the
        // check under test is the one the controls make when they read their record. An exception
        // from here would fail the test.
        const LayoutCompiler::Compiled compiled = LayoutCompiler::CompileText(layout, "bad.lay");
        MemoryStream in(compiled.record);
        EXPECT_THROW(ReadObject(in), Exception) << c.what;
    }
}

}  // namespace
