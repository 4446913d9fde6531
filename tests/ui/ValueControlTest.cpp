// The value controls: the position and value mappings, sliders, the spin control and the gauge.
#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "ui/Arwbtn.h"
#include "ui/ControlEvents.h"
#include "ui/Slider.h"
#include "ui/StrSlidr.h"
#include "ui/ValueControl.h"
#include "ui/VolControl.h"

namespace {

// Halves round up: 4 of 100 in 0..10 is 0.4 and gives 0, while 5 is 0.5 and gives 1. The minimum
// is added afterwards, so 50 of 100 in -5..5 is 5 steps above -5, which is 0. With a range of 0
// there is nothing to divide by and the minimum comes back.
TEST(ValueControlMappingTest, PositionsGiveTheNearestValueClampedToTheRange) {
    struct Case {
        int32_t position;
        int32_t range;
        int32_t minimum;
        int32_t maximum;
        int32_t value;
    };
    const Case cases[] = {
        {4, 100, 0, 10, 0},   {5, 100, 0, 10, 1},   {100, 100, 0, 10, 10}, {120, 100, 0, 10, 10},
        {-30, 100, 0, 10, 0}, {50, 100, -5, 5, 0},  {49, 100, 100, 200, 149}, {7, 0, 3, 9, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ValueControl::PositionToValue(c.position, c.range, c.minimum, c.maximum), c.value)
            << c.position << " of " << c.range << " in " << c.minimum << ".." << c.maximum;
    }
    EXPECT_EQ(ValueControl::ValueToPosition(5, 100, 0, 10), 50);
    EXPECT_EQ(ValueControl::ValueToPosition(5, 100, 5, 5), 0) << "an empty range";
}

// A string slider of 0..1000 at (20, 20), 168 wide; a plain slider; a spin control 0..20 at
// (20, 80); a volume gauge 0..10 at (300, 20), 80 high.
const char* const kLayout = R"(
Window 900 0 0 640 480 1 1 0 "Values" {
	StrSlidr 901 20 20 168 18 1 1 5001 250 0 1000 0 13000
	Slider 902 20 50 109 14 1 1 13000
	Arwbtn 903 20 80 90 22 1 1 5003 5 0 20 10130 10132 10131 13000 15
	VolControl 904 300 20 16 80 1 1 0 3 0 10
}
)";

class ValueControlTest : public ControlFixture {
protected:
    // The base fixture goes first, since Open and the later Find calls work on what it sets up. A
    // fatal failure here keeps the test body from running without a window to search.
    void SetUp() override {
        ControlFixture::SetUp();
        ASSERT_NE(Open(kLayout), nullptr);
    }
};

TEST_F(ValueControlTest, ANewListenerHearsTheValueAtOnce) {
    auto* slider = Find<StrSlidr>(901);
    EventLog log(EventLog::Data::Int);
    slider->AddListener(&log);
    EXPECT_EQ(log.Values(), (std::vector<std::pair<int32_t, int32_t>>{{5001, 250}}));
}

TEST_F(ValueControlTest, DraggingAStringSliderStopsAtItsLimitAndIsSilentWithoutAChange) {
    auto* slider = Find<StrSlidr>(901);
    EventLog log(EventLog::Data::Int);
    slider->AddListener(&log);
    // AddListener has already logged the starting value; dropping it leaves only what the drag
    // sends.
    log.events.clear();
    slider->SetLimit(800);
    // The knob's left edge travels 150 pixels (168 - 18) for 0..1000.
    Press(20 + 4 + 75, 25);
    EXPECT_EQ(slider->GetValue(), 250) << "only dragging moves the knob";
    // Pointer x 99 less the slider's left 20 and the offset of 4 is 75, half of the 150 pixel
    // travel, so 500 of 1000.
    Drag(20 + 4 + 75, 25);
    EXPECT_EQ(slider->GetValue(), 500);
    // Far past the right end the position alone would give 1000, but the limit of 800 lies lower
    // and wins.
    Drag(600, 25);
    EXPECT_EQ(slider->GetValue(), 800) << "the limit";
    Release(600, 25);
    EXPECT_EQ(log.Values(), (std::vector<std::pair<int32_t, int32_t>>{{5001, 500}, {5001, 800}}))
        << "one broadcast per change, none for an unchanged value";
    EXPECT_EQ(Played(13000), 2);
    slider->SetLimit(1000);
    Press(180, 25);
    Drag(600, 25);
    Release(600, 25);
    EXPECT_EQ(slider->GetValue(), 1000);
    // The travel of 150 and an inset of 2 put the left edge at 20 + 2 + 150 = 172; the knob is 16
    // wide and ends at 188, which is 20 + 168.
    EXPECT_EQ(slider->KnobRect(1000), Rect(172, 20, 188, 38)) << "flush with the right end at the maximum";
}

TEST_F(ValueControlTest, APlainSliderTakesItsRangeFromItsScreen) {
    auto* slider = Find<Slider>(902);
    EXPECT_EQ(slider->GetMaximum(), 0) << "its record stores no range";
    // The maximum sets the scale and the limit caps what a drag can reach, so the screen sets
    // both.
    slider->SetMaximum(100);
    slider->SetLimit(100);
    slider->SetMessageId(5002);
    EventLog log(EventLog::Data::Int);
    slider->AddListener(&log);
    Press(20 + 4 + 50, 55);
    Drag(20 + 4 + 50, 55);
    Release(74, 55);
    EXPECT_EQ(slider->GetValue(), 50);
    EXPECT_EQ(slider->KnobRect(50), Rect(71, 50, 78, 64));
    // The log still holds what was told at AddListener, so only the last event is checked.
    EXPECT_EQ(log.events.back().value, 50);
}

TEST_F(ValueControlTest, TheSpinControlStepsRepeatsAndDrags) {
    auto* spin = Find<Arwbtn>(903);
    EventLog log(EventLog::Data::Int);
    spin->AddListener(&log);
    log.events.clear();
    const Rect up = spin->GetIncrementRect();
    const Rect down = spin->GetDecrementRect();
    const Rect box = spin->GetValueBoxRect();
    EXPECT_EQ(spin->PartAt(Point(down.right, down.top + 5)), Arwbtn::kNoPart) << "a boundary belongs to no part";
    EXPECT_EQ(spin->PartAt(Point(up.left + 5, up.top + 5)), Arwbtn::kIncrement);

    Press(up.left + 5, up.top + 5);
    EXPECT_EQ(spin->GetValue(), 6) << "one step at the press";
    struct Step {
        uint32_t ms;
        int32_t value;
    };
    // The repeat starts 500 ms after the press and then runs every 25 ms: the running totals of
    // 499, 500, 524, 525 and 550 ms give 6, 7, 7, 8 and 9.
    for (const Step& step : {Step{499, 6}, Step{1, 7}, Step{24, 7}, Step{1, 8}, Step{25, 9}}) {
        clock_->Advance(step.ms);
        Drag(up.left + 5, up.top + 5);
        EXPECT_EQ(spin->GetValue(), step.value) << step.ms;
    }
    EXPECT_TRUE(log.events.empty()) << "the value is told at the release";
    Release(up.left + 5, up.top + 5);
    EXPECT_EQ(log.Values(), (std::vector<std::pair<int32_t, int32_t>>{{5003, 9}}));

    // Dragging the value box 10 pixels right adds 10, clamped to the maximum, and back restores.
    Press(box.left + 10, box.top + 5);
    Drag(box.left + 20, box.top + 5);
    EXPECT_EQ(spin->GetValue(), 19);
    Drag(box.left + 40, box.top + 5);
    EXPECT_EQ(spin->GetValue(), 20);
    // The drag is measured from the press point and the value 9 held then. Counting back from the
    // clamped 20 would give 20 - 30, clamped to 0.
    Drag(box.left + 10, box.top + 5);
    EXPECT_EQ(spin->GetValue(), 9);
    Release(box.left + 10, box.top + 5);

    // At the maximum the increment arrow is silent and changes nothing.
    spin->SetValue(20);
    const int sounds = Played(13000);
    Press(up.left + 5, up.top + 5);
    Release(up.left + 5, up.top + 5);
    EXPECT_EQ(spin->GetValue(), 20);
    EXPECT_EQ(Played(13000), sounds);
    EXPECT_EQ(log.events.back().value, 20) << "the release tells the value all the same";
}

TEST_F(ValueControlTest, TheSpinControlShowsTheDragCursorOverItsValueBoxOnly) {
    auto* spin = Find<Arwbtn>(903);
    app_->GetCursor()->SetCursor(70);
    const Rect box = spin->GetValueBoxRect();
    Hover(box.left + 5, box.top + 5);
    EXPECT_EQ(app_->GetCursor()->GetCursorId(), Arwbtn::kDragCursor);
    Hover(spin->GetIncrementRect().left + 5, box.top + 5);
    EXPECT_EQ(app_->GetCursor()->GetCursorId(), 70);
    // Goes back over the box first, so that the drag cursor is showing when the pointer leaves.
    Hover(box.left + 5, box.top + 5);
    Hover(500, 400);
    EXPECT_EQ(app_->GetCursor()->GetCursorId(), 70) << "leaving restores the screen's cursor";
}

TEST_F(ValueControlTest, TheGaugeSetsTheDigitalVolumeFromThePointersHeight) {
    auto* gauge = Find<VolControl>(904);
    Press(305, 60);  // half way up
    // The gauge spans y 20 to 100 and fills from the bottom: 40 of 80 pixels is half of 0..10.
    EXPECT_EQ(gauge->GetValue(), 5);
    EXPECT_EQ(audio_->MasterVolume(), 60) << "127 / 10 = 12, times 5";
    EXPECT_EQ(Played(VolControl::kSound), 1);
    for (int pass = 0; pass < 5; ++pass) Drag(305, 60);
    EXPECT_EQ(Played(VolControl::kSound), 1) << "held still: the sound is not started again every pass";
    Drag(305, 20);
    EXPECT_EQ(gauge->GetValue(), 10);
    EXPECT_EQ(Played(VolControl::kSound), 2);
    Drag(305, 200);
    EXPECT_EQ(gauge->GetValue(), 0) << "clamped below";
    Release(305, 200);
    // One for each change, 3 to 5, 5 to 10 and 10 to 0; the release adds none.
    EXPECT_EQ(Played(VolControl::kSound), 3);
}

TEST_F(ValueControlTest, TheGaugesVolumeIsTheMoviesVolumeToo) {
    Press(305, 60);
    Release(305, 60);
    platform::NullMovieSound& movie = audio_->GetNullMovieSound();
    movie.Begin(22050, 1);
    // 12700 is 100 * 127, so scaling by 60 / 127 gives exactly 6000 with no rounding.
    const int16_t loud[4] = {12700, -12700, 12700, -12700};
    movie.Queue(loud, 4);
    EXPECT_EQ(movie.Peak(), 12700 * 60 / 127) << "a movie is heard at the gauge's volume";
    Press(305, 99);  // the bottom: silence
    Release(305, 99);
    movie.Begin(22050, 1);
    movie.Queue(loud, 4);
    // The peak of 6000 from the first movie must not carry over the second Begin.
    EXPECT_EQ(movie.Peak(), 0);
}

}  // namespace
