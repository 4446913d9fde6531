// The research window over a real game: slider limits, starting projects, the list by field and
// mode, the slots, the capability lines and the window's look.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "ScreenHarness.h"
#include "empire/Research.h"
#include "empire/ResearchMan.h"
#include "rules/Tech.h"
#include "empire/player.h"
#include "game/Game.h"
#include "screens/Reswind.h"
#include "screens/Resslot.h"
#include "screens/TechPicturePane.h"
#include "screens/Techcap.h"
#include "draw/ScreenPalette.h"
#include "ui/ControlSupport.h"
#include "ui/Darklist.h"
#include "ui/KeyEvent.h"
#include "ui/ListItem.h"
#include "ui/Slider.h"
#include "ui/TextLabel.h"
#include "foundation/StringListId.h"

namespace {

// Drives the research window with simulated clicks and slider broadcasts in a real game, then
// compares what its controls show with the local player's ResearchMan, which holds allocations,
// projects and known technologies. Research() and List() look their object up on every call, so
// they work only once a game has started and the research window is the current screen.
// OpenResearch brings both about and comes first in the tests that use the window. Tests that
// search the fields for a suitable one stop at the first match and fail when there is none, so
// none passes without having checked something.
class ReswindTest : public ScreenHarness {
protected:
    // Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
    // A window that fails to open therefore comes back as null, and callers must assert on the
    // result before they touch any control.
    Reswind* OpenResearch() {
        StartGame();
        auto* window = dynamic_cast<Reswind*>(Open(ScreenId::Research));
        EXPECT_NE(window, nullptr);
        return window;
    }
    ResearchMan& Research() { return *GetLocalPlayer()->GetResearchMan(); }
    // Find gives null when the current screen has no such control, and the result is dereferenced
    // here unchecked, so call this only with the research window open.
    Darklist& List() { return *Find<Darklist>(Reswind::kList); }
    // The technologies the list shows, top to bottom.
    std::vector<int32_t> Listed() {
        std::vector<int32_t> techs;
        for (ListItem* row = List().GetFirst(); row != nullptr; row = row->GetNext()) techs.push_back(row->GetTechId());
        return techs;
    }
};

// A slider's limit is its own value plus whatever is still free of the 100 percent. With
// 20/30/10/0/0 the sum is 60 and 40 is free, so the limits are 60, 70, 50, 40 and 40. With 100 in
// the first field nothing is free and the other four are held at 0.
TEST_F(ReswindTest, EachSliderCanTakeOnlyThePercentTheOthersLeaveFree) {
    ASSERT_NE(OpenResearch(), nullptr);
    struct Case {
        int32_t values[5];
        int32_t limits[5];
    };
    const Case cases[] = {
        {{20, 30, 10, 0, 0}, {60, 70, 50, 40, 40}},
        {{20, 20, 20, 20, 20}, {20, 20, 20, 20, 20}},
        {{0, 0, 0, 0, 0}, {100, 100, 100, 100, 100}},
        {{100, 0, 0, 0, 0}, {100, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Lowered fields first, so the sum never passes 100 on the way.
        for (int pass = 0; pass < 2; ++pass) {
            for (int32_t field = 0; field < 5; ++field) {
                // Read afresh in both passes. Going from 20/30/10/0/0 to 20 each, pass 0 sets the
                // first two fields (sum 50), then pass 1 raises the other three to reach 60, 80
                // and 100. A field set in pass 0 now equals its target, counts as lowered and is
                // not sent twice.
                const bool lower = c.values[field] <= Research().GetAllocation(field);
                if (lower == (pass == 0)) {
                    Slider* slider = Find<Slider>(Reswind::kFirstSlider + field);
                    slider->SetValue(c.values[field]);
                    slider->BroadcastValue();
                }
            }
        }
        for (int32_t field = 0; field < 5; ++field) {
            EXPECT_EQ(Research().GetAllocation(field), c.values[field]) << "field " << field;
            EXPECT_EQ(Find<Slider>(Reswind::kFirstSlider + field)->GetLimit(), c.limits[field])
                << "field " << field << " with " << c.values[0] << "/" << c.values[1] << "/" << c.values[2];
        }
        // The total is the plain sum of the five values, so the first case reads "60%" and not
        // 100.
        EXPECT_EQ(Find<TextLabel>(Reswind::kTotalLabel)->GetText(),
                  StringC(std::to_string(c.values[0] + c.values[1] + c.values[2] + c.values[3] + c.values[4]).c_str()).AppendCString("%"));
    }
}

TEST_F(ReswindTest, TheListShowsTheFieldsAvailableOrKnownTechnologies) {
    Reswind* window = OpenResearch();
    ASSERT_NE(window, nullptr);
    for (int32_t field = 0; field < Reswind::kFields; ++field) {
        // Mode 1 is the known list and mode 0 the available one. Each field ends on mode 0 and the
        // next begins with mode 1, so from the second click on, every mode button really changes
        // the mode.
        for (int32_t mode : {1, 0}) {
            ClickControl(Reswind::kFieldButton + field);
            ClickControl(mode == 0 ? Reswind::kAvailableButton : Reswind::kKnownButton);
            ASSERT_EQ(window->GetField(), field);
            ASSERT_EQ(window->GetListMode(), mode);
            std::vector<int32_t> expected;
            // Technologies are numbered from 1, so the count itself is the last valid number.
            for (int32_t tech = 1; tech <= ResearchMan::CountTechnologies(); ++tech) {
                if (ResearchMan::FindTech(tech)->GetField() != field) continue;
                if (mode == 1 ? Research().IsTechKnown(tech) : Research().IsTechAvailable(tech)) expected.push_back(tech);
            }
            // The expected numbers are gathered in ascending order while the list has an order of
            // its own. Sorting makes this a check of which technologies are listed, not of how
            // they are arranged.
            std::vector<int32_t> listed = Listed();
            std::sort(listed.begin(), listed.end());
            EXPECT_EQ(listed, expected) << "field " << field << " mode " << mode;
            // The choice must also reach the player's screen settings, not just the window's own
            // state.
            EXPECT_EQ(GetLocalPlayer()->GetScreenSettings().GetResearchField(), field);
            EXPECT_EQ(GetLocalPlayer()->GetScreenSettings().GetResearchListMode(), mode);
        }
    }
}

TEST_F(ReswindTest, StartingStopsTheFieldsProjectFirstAndRefusesWhatCannotStart) {
    Reswind* window = OpenResearch();
    ASSERT_NE(window, nullptr);
    // Find a field whose slot is busy and which lists another available technology.
    for (int32_t field = 0; field < Reswind::kFields; ++field) {
        ClickControl(Reswind::kFieldButton + field);
        const int32_t running = Research().GetProject(field).GetTechId();
        ListItem* other = nullptr;
        // Keeps the last row that is not the running project; any such row would do.
        for (ListItem* row = List().GetFirst(); row != nullptr; row = row->GetNext()) {
            if (row->GetTechId() != running) other = row;
        }
        // Both are needed: without a running project there is nothing to stop, and without a
        // second technology there is nothing to replace it with.
        if (running == Research::kNoTech || other == nullptr) continue;
        const int32_t wanted = other->GetTechId();
        // Clears the selection first, so that the wanted row is the only one chosen when Start is
        // clicked.
        List().DeselectAll();
        List().SelectRowByObject(wanted);
        ClickControl(Reswind::kStartButton);
        EXPECT_EQ(Research().GetProject(field).GetTechId(), wanted) << "the field's slot holds the new project";
        EXPECT_FALSE(Research().IsResearching(running)) << "the old project was stopped";
        EXPECT_EQ(window->GetChosenSlot(), Reswind::kFirstSlot + field);
        // Starting it again sends nothing: the slot keeps its points.
        Research().GetProject(field).SetPoints(3);
        ClickControl(Reswind::kStartButton);
        EXPECT_EQ(Research().GetProject(field).GetPoints(), 3);
        // A known technology cannot start.
        ClickControl(Reswind::kKnownButton);
        // The field may have no known technology yet; this last step is then skipped rather than
        // failed.
        if (List().GetFirst() != nullptr) {
            List().SelectFirstSelectable();
            ClickControl(Reswind::kStartButton);
            EXPECT_EQ(Research().GetProject(field).GetTechId(), wanted);
        }
        return;
    }
    FAIL() << "no field with a project and a second available technology";
}

TEST_F(ReswindTest, TheDetailPaneKeepsTheTechnologyOnShowWhileAProjectProgresses) {
    ASSERT_NE(OpenResearch(), nullptr);
    for (int32_t field = 0; field < Reswind::kFields; ++field) {
        ClickControl(Reswind::kFieldButton + field);
        if (List().GetFirst() == nullptr) continue;
        // A project started here, then a known technology of the field looked at.
        List().DeselectAll();
        List().SelectFirstSelectable();
        ClickControl(Reswind::kStartButton);
        // The click may have started nothing, in which case this field cannot show progress and
        // the next one is tried.
        if (Research().GetProject(field).GetTechId() == Research::kNoTech) continue;
        ClickControl(Reswind::kKnownButton);
        ListItem* known = List().GetFirst();
        if (known == nullptr) continue;
        Click(known->GetRect().left + 20, known->GetRect().GetCenterY());
        // Taken before the ticks, so the check below does not depend on the row still being there
        // after the list has had a chance to refill.
        const int32_t shown = known->GetTechId();
        // The ticks run directly on the game, outside the main loop. The Pass that follows gives
        // the window its chance to react, which is when a wrong refresh would replace the
        // technology on show.
        GetGame()->RunTicks(120);  // research progresses
        Pass();
        const TextLabel& name = *Find<TextLabel>(Reswind::kNameLabel);
        EXPECT_EQ(std::string(name.GetText().Chars()),
                  std::string(controls::ListStringNamedByData(ResearchMan::FindTech(shown)->GetTextListId(), 0).Chars()));
        return;
    }
    FAIL() << "no field with a project to start and a known technology";
}

// The state line of a technology being researched ("13 of 60") moves with its slot's bar while
// the clock runs, whether the technology was chosen in the list or through its slot.
TEST_F(ReswindTest, TheStateLineOfAProjectOnShowFollowsItsPoints) {
    ASSERT_NE(OpenResearch(), nullptr);
    const TextLabel& state = *Find<TextLabel>(Reswind::kStateLabel);
    for (const bool fromSlot : {false, true}) {
        SCOPED_TRACE(fromSlot ? "chosen through its slot" : "chosen in the list");
        auto* window = dynamic_cast<Reswind*>(Open(ScreenId::Research));
        ASSERT_NE(window, nullptr);
        // Ends at the first field with a project, or at kFields when no project runs, which the
        // assertion below catches.
        int32_t field = 0;
        while (field < Reswind::kFields && Research().GetProject(field).GetTechId() == Research::kNoTech) ++field;
        ASSERT_LT(field, Reswind::kFields) << "no project runs";
        const int32_t tech = Research().GetProject(field).GetTechId();
        // Puts the project's technology on show by one of two routes. It is used twice: to set the
        // scene, and later to get a freshly written state line to compare with.
        auto choose = [&] {
            if (fromSlot) {
                ClickControl(Reswind::kFirstSlot + field);
                return;
            }
            ClickControl(Reswind::kFieldButton + field);
            ClickControl(Reswind::kAvailableButton);
            for (ListItem* row = List().GetFirst(); row != nullptr; row = row->GetNext()) {
                if (row->GetTechId() == tech) Click(row->GetRect().left + 20, row->GetRect().GetCenterY());
            }
        };
        choose();
        ASSERT_EQ(window->GetShownTech(), tech);
        const std::string before(state.GetText().Chars());
        const int32_t points = Research().GetProject(field).GetPoints();
        // Runs at most 50 rounds of 40 ticks, 2000 in all, and stops at the first change of
        // points. Stopping early keeps the project from finishing, which the check on its
        // technology below confirms.
        for (int i = 0; i < 50 && Research().GetProject(field).GetPoints() == points; ++i) GetGame()->RunTicks(40);
        ASSERT_NE(Research().GetProject(field).GetPoints(), points) << "the project does not progress";
        ASSERT_EQ(Research().GetProject(field).GetTechId(), tech);
        Pass();
        const std::string during(state.GetText().Chars());
        // Differing from the old text shows only that the line moved. The comparison after
        // choosing again shows that it moved to the right text.
        EXPECT_NE(during, before);
        // What the line says when the technology is chosen afresh in this state.
        choose();
        EXPECT_EQ(during, std::string(state.GetText().Chars()));
    }
}

TEST_F(ReswindTest, ASlotClickOnAnotherFieldSwitchesToItsTechnology) {
    Reswind* window = OpenResearch();
    ASSERT_NE(window, nullptr);
    // Starts at 1 because the window opens on field 0, as asserted below. A slot of field 0 would
    // not show that the click switches fields.
    for (int32_t field = 1; field < Reswind::kFields; ++field) {
        const int32_t tech = Research().GetProject(field).GetTechId();
        if (tech == Research::kNoTech) continue;
        ASSERT_EQ(window->GetField(), 0);
        ClickControl(Reswind::kFirstSlot + field);
        EXPECT_EQ(window->GetField(), field);
        EXPECT_EQ(window->GetShownTech(), tech);
        ASSERT_NE(List().GetSelected(), nullptr);
        EXPECT_EQ(List().GetSelected()->GetTechId(), tech);
        EXPECT_TRUE(Find<Resslot>(Reswind::kFirstSlot + field)->IsSelected());
        EXPECT_EQ(window->GetChosenSlot(), Reswind::kFirstSlot + field);
        EXPECT_EQ(Find<TechPicturePane>(Reswind::kPicture)->GetNumber(), tech);
        return;
    }
    FAIL() << "no project outside field 0";
}

// 50 of 200 gives 25. 250 of 200 would give 125 and is held at 100, and -5 of 100 is raised to 0.
// A cost of 0 counts as done, 100, so there is no division by zero.
TEST_F(ReswindTest, TheSlotsPercentIsLimitedToTheCost) {
    struct Case {
        int32_t points, cost, percent;
    };
    const Case cases[] = {{0, 100, 0}, {50, 200, 25}, {250, 200, 100}, {-5, 100, 0}, {7, 0, 100}};
    for (const Case& c : cases) EXPECT_EQ(Resslot::PercentDone(c.points, c.cost), c.percent) << c.points << "/" << c.cost;
}

TEST_F(ReswindTest, CapabilityLinesShowAValueForEveryLabelByKind) {
    StartGame();
    // Lines per record class; installations and improvements show none.
    const std::pair<int32_t, std::vector<int32_t>> expected[] = {
        {6001, {0, 1}},     {6002, {2, 3}},         {6003, {4, 5, 6}},        {6004, {7}},          {6005, {9, 10, 11, 14}},
        {6006, {15, 16, 18}}, {6007, {19, 20, 21, 22, 23}}, {6008, {24, 25}}, {6009, {}}, {6010, {}},
    };
    for (const auto& [classId, labels] : expected) {
        const Tech* sample = nullptr;
        // The first technology of the class stands for all of it, so a class without a single
        // technology fails the assertion below, even one that shows no lines.
        for (int32_t tech = 1; tech <= ResearchMan::CountTechnologies() && sample == nullptr; ++tech) {
            if (ResearchMan::FindTech(tech)->GetClassType() == classId) sample = ResearchMan::FindTech(tech);
        }
        ASSERT_NE(sample, nullptr) << classId;
        std::vector<int32_t> shown;
        for (const Techcap::Line& line : Techcap::Lines(*sample)) {
            shown.push_back(line.label);
            EXPECT_GT(line.value.GetLength(), 0) << "class " << classId << " label " << line.label;
        }
        EXPECT_EQ(shown, labels) << "class " << classId;
    }
}

TEST_F(ReswindTest, ClosingRebalancesOnlyWhileAGameExists) {
    ASSERT_NE(OpenResearch(), nullptr);
    // A field without a project gives its percent to those with one when the window closes.
    Research().StopProject(4);
    const int32_t before = Research().GetAllocation(4);
    // With nothing allocated to begin with, the 0 expected after closing would prove nothing.
    ASSERT_GT(before, 0);
    // Opening the hub is what closes the research window. The total must still be 100 afterwards,
    // so the freed percent was handed on and not just dropped.
    Open(ScreenId::Hub);
    EXPECT_EQ(Research().GetAllocation(4), 0);
    EXPECT_EQ(Research().GetTotalAllocation(), 100);
}

// The percent over a slot's bar must read at a glance: its colour stands out from the bar's
// commonest colour by a contrast ratio of at least 4.5 (the usual rule for text).
TEST_F(ReswindTest, TheSlotsPercentReadsOverItsBar) {
    ASSERT_NE(OpenResearch(), nullptr);
    GetGame()->RunTicks(400);
    Wait(100);
    const PaletteEntries& palette = GetScreenPalette();
    // Relative luminance from 0 for black to 1 for white. Each channel is made linear before
    // weighting, because palette values are not proportional to light.
    auto luminance = [](const PaletteEntry& c) {
        auto channel = [](uint8_t v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.red) + 0.7152 * channel(c.green) + 0.0722 * channel(c.blue);
    };
    int bars = 0;
    for (int32_t id = Reswind::kFirstSlot; id < Reswind::kFirstSlot + 5; ++id) {
        auto* slot = Find<Resslot>(id);
        if (slot == nullptr || slot->GetProject() == nullptr) continue;
        const Rect frame = slot->GetFrameRect();
        std::map<uint8_t, int> counts;
        // Samples the full height of the bar but only its first 30 columns.
        for (int32_t y = frame.top + Resslot::kBarTop; y < frame.top + Resslot::kBarBottom; ++y) {
            for (int32_t x = frame.left + Resslot::kBarLeft; x < frame.left + Resslot::kBarLeft + 30; ++x) ++counts[Pixel(x, y)];
        }
        uint8_t bar = 0;
        // Looking up counts[bar] may add colour 0 with a count of 0 during the loop. A std::map
        // keeps its iterators valid through that; a hashed map might not. On a tie the lowest
        // colour number wins.
        for (const auto& [colour, count] : counts) {
            if (count > counts[bar]) bar = colour;
        }
        const double a = luminance(palette[Resslot::kPercentColour]) + 0.05;
        const double b = luminance(palette[bar]) + 0.05;
        // Larger over smaller, so the ratio holds for light text on a dark bar and the reverse.
        // Black on white would give 1.05 / 0.05 = 21.
        EXPECT_GE(std::max(a, b) / std::min(a, b), 4.5) << "slot " << id << " bar colour " << int(bar);
        ++bars;
    }
    EXPECT_GT(bars, 0) << "a project in progress";
}

// StartGame's default seed is fixed, so the same game is set up each time for the picture. The
// report count covers the whole test, since SetUp clears the reports, and catches what a picture
// saved with the same gap would hide.
TEST_F(ReswindTest, LooksLikeTheCheckedInPicture) {
    ASSERT_NE(OpenResearch(), nullptr);
    ClickControl(Reswind::kFirstSlot);
    ExpectLooksLike("research-window.png");
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0) << "every picture and text exists";
}

}  // namespace
