// What a screen shows after the player acts follows what the game holds: the universe screen's
// panels after a colony is abandoned, a button only where its order can act, the star panel's
// names whole, the hub's news, the message bar's line under a dialog and a chosen saved game.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ScreenHarness.h"
#include "design/OptionWin.h"
#include "empire/Installation.h"
#include "empire/Pcontrol.h"
#include "rules/T_Installation.h"
#include "empire/player.h"
#include "foundation/Gxpict.h"
#include "foundation/ImageFiles.h"
#include "foundation/ResFile.h"
#include "foundation/Techres.h"
#include "game/Game.h"
#include "game/Message.h"
#include "screens/MapCanvas.h"
#include "screens/MessageDisplay.h"
#include "screens/RowLookups.h"
#include "screens/UObjectPane.h"
#include "screens/UniverseObjectPainter.h"
#include "screens/UniverseWin.h"
#include "draw/DrawPort.h"
#include "draw/DrawingUtilities.h"
#include "draw/Gxfont.h"
#include "ui/ConfirmDlg.h"
#include "ui/ControlSupport.h"
#include "ui/Darklist.h"
#include "ui/ListItem.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Universe.h"

namespace {

// Keeps the box each picture and text of a pane covers on the screen.
class BoxCanvas : public MapCanvas {
public:
    // The canvas holds a reference to the port, not ownership, so the port must outlive it. Only
    // TextWidth uses it, to measure; nothing is drawn on it.
    explicit BoxCanvas(DrawPort& port) : port_(port) {}
    // The picture itself supplies the size of the box. A null file gives a null picture, and
    // dynamic_cast also turns a resource of another type into null, so both leave without
    // recording anything.
    void Picture(int fileKind, int32_t id, int32_t x, int32_t y, int alignment) override {
        ResFile* file = GetResFile(fileKind);
        auto* picture = file != nullptr ? dynamic_cast<Gxpict*>(file->GetPicture(id)) : nullptr;
        if (picture == nullptr) return;
        // AlignPoint moves x and y to the picture's top left corner, so it has to run before the
        // box is built from them.
        AlignPoint(alignment, picture->GetWidth(), picture->GetHeight(), x, y);
        // The planets' own pictures are round with empty corners; flags and gauges are solid.
        if (fileKind != kPlanetFile) pictures.push_back(Rect(x, y, x + picture->GetWidth(), y + picture->GetHeight()));
    }
    void Line(uint8_t, int32_t, int32_t, int32_t, int32_t) override {}
    // Here y is the baseline: the box reaches up by the font's ascent and down by its descent.
    // Alignment 0 starts the text at x, 1 centres it and any other value ends it at x. With a
    // width of 31, x = 100 and alignment 1, left is 100 - 15 = 85 and right is 116. A missing font
    // or an empty text records no box.
    void Text(int fontSlot, uint8_t, uint8_t, int32_t x, int32_t y, const std::string& text, uint8_t alignment) override {
        Gxfont* font = controls::Font(fontSlot, "BoxCanvas", __LINE__);
        if (font == nullptr || text.empty()) return;
        const int32_t width = TextWidth(fontSlot, text);
        const int32_t left = alignment == 0 ? x : alignment == 1 ? x - width / 2 : x - width;
        texts.push_back({text, Rect(left, y - font->GetAscent(), left + width, y + font->GetDescent())});
    }
    // The font is set on the port before measuring, because the width is asked of the port and not
    // of the font. The port keeps that font afterwards.
    int32_t TextWidth(int fontSlot, const std::string& text) override {
        port_.SetFont(controls::Font(fontSlot, "BoxCanvas", __LINE__));
        return port_.GetCharsWidth(text);
    }
    void FrameBox(uint8_t, int32_t, int32_t, int32_t, int32_t) override {}
    void FillBox(uint8_t, int32_t, int32_t, int32_t, int32_t) override {}

    static constexpr int kPlanetFile = UniverseObjectPainter::kPlanetFile;
    std::vector<Rect> pictures;
    std::vector<std::pair<std::string, Rect>> texts;

private:
    DrawPort& port_;
};

// Tests here act through clicks or game calls, then compare pane visibility or raw pixels. Seen()
// is indexed as rows of 640 pixels, one byte each, counted from the top left corner.
class ScreenUpdateTest : public ScreenHarness {
protected:
    // Returns null if the screen that opens is not a UniverseWin, so the tests assert on the
    // result before they touch its panes.
    UniverseWin* OpenUniverse() {
        StartGame(4, 16);
        return dynamic_cast<UniverseWin*>(Open(ScreenId::Universe));
    }
    // An id without a pane counts as hidden, so callers can ask for any id.
    bool Shown(int32_t id) const { return Find<Pane>(id) != nullptr && Find<Pane>(id)->IsVisible(); }
    // What the player sees now within the rectangle, row by row.
    std::vector<uint8_t> SeenIn(const Rect& r) {
        // One copy of the screen serves the whole rectangle. Pixel (11, 2) is byte 2 * 640 + 11 =
        // 1291. Right and bottom are exclusive, and the rectangle must lie within the screen,
        // because the index is not checked.
        const std::vector<uint8_t> seen = Seen();
        std::vector<uint8_t> pixels;
        for (int32_t y = r.top; y < r.bottom; ++y) {
            for (int32_t x = r.left; x < r.right; ++x) pixels.push_back(seen[static_cast<size_t>(y * 640 + x)]);
        }
        return pixels;
    }
};

// Compares two routes to the same state: the panel as the order left it, and the panel after the
// planet is deselected and chosen again. Both the visible buttons and the pixels must agree.
TEST_F(ScreenUpdateTest, AbandoningAColonyLeavesThePanelAFreshSelectionWouldShow) {
    ASSERT_NE(OpenUniverse(), nullptr);
    Universe& universe = *GetUniverse();
    player& local = *GetLocalPlayer();
    Planet* home = local.GetColonyPlanets().front();
    universe.SetSelectedObject(home);
    ASSERT_TRUE(Shown(UniverseWin::kAbandonButton));
    ClickControl(UniverseWin::kAbandonButton);
    ASSERT_NE(app_->GetDialog(), nullptr) << "the question";
    // The first click only raises the question; the colony goes when the dialog's confirm button
    // is clicked. Its frame is read from the dialog's own window, so the click follows the button
    // if the layout moves.
    const Rect answer = app_->GetDialog()->GetWindow()->FindById(ConfirmDlg::kConfirm)->GetFrameRect();
    Click(answer.GetCenterX(), answer.GetCenterY());
    ASSERT_EQ(home->GetColony(), nullptr) << "the colony is abandoned";
    // This picture must be taken before the selection changes below, as it is the only record of
    // what the order left behind.
    const std::vector<uint8_t> after = Seen();
    std::vector<bool> shown;
    // Walks the button ids as one ascending run, so both constants must stay its ends. An id
    // without a pane adds false in both passes and does not disturb the comparison.
    for (int32_t id = UniverseWin::kPlanetScreenButton; id <= UniverseWin::kCancelShipButton; ++id) shown.push_back(Shown(id));
    // Clearing the selection makes the next call a change from nothing to the planet, not a repeat
    // of the object already selected.
    universe.SetSelectedObject(nullptr);
    universe.SetSelectedObject(home);
    std::vector<bool> fresh;
    for (int32_t id = UniverseWin::kPlanetScreenButton; id <= UniverseWin::kCancelShipButton; ++id) fresh.push_back(Shown(id));
    EXPECT_EQ(shown, fresh);
    EXPECT_FALSE(Shown(UniverseWin::kAbandonButton)) << "nothing left to abandon";
    // The selected-object pane and the command panel; the maps animate on their own.
    auto panels = [](const std::vector<uint8_t>& seen) {
        // The copy starts as zeros, so all pixels outside the two rectangles compare equal and
        // only the panels can make the pictures differ.
        std::vector<uint8_t> kept(seen.size(), 0);
        for (const Rect& panel : {Rect(4, 24, 164, 428), Rect(508, 160, 640, 460)}) {
            for (int32_t y = panel.top; y < panel.bottom; ++y) {
                for (int32_t x = panel.left; x < panel.right; ++x) {
                    kept[static_cast<size_t>(y * 640 + x)] = seen[static_cast<size_t>(y * 640 + x)];
                }
            }
        }
        return kept;
    };
    // The order of the pictures matches the order of the suffixes: the fresh selection first, the
    // state after the order second.
    ExpectSamePicture(panels(Seen()), panels(after), "abandoned-colony", "-chosen-again.png", "-after-order.png");
}

// Gives the colony unfinished work that is not a ship, the case in which a check for any
// construction at all would wrongly show the button.
TEST_F(ScreenUpdateTest, TheStopButtonIsOfferedOnlyForAShipUnderConstruction) {
    ASSERT_NE(OpenUniverse(), nullptr);
    Planet* home = GetLocalPlayer()->GetColonyPlanets().front();
    Pcontrol* colony = rows::ColonyOf(*home);
    ASSERT_NE(colony, nullptr);
    ASSERT_EQ(colony->GetShipUnderConstruction(), nullptr);
    // An installation the colony lacks, begun.
    Installation* begun = nullptr;
    // Tech numbers run from 1 to CountTechs() inclusive. A null from BuildInstallation moves the
    // search on to the next tech; the first success ends it.
    for (int32_t tech = 1; tech <= CountTechs() && begun == nullptr; ++tech) {
        if (dynamic_cast<const T_Installation*>(GetTech(tech)) != nullptr) begun = colony->BuildInstallation(tech);
    }
    ASSERT_NE(begun, nullptr);
    // Proves that work is really in progress; without it the hidden button would say nothing about
    // installations.
    ASSERT_NE(colony->FindUnfinishedInstallation(), nullptr);
    // The planet is selected after the work has begun, so the panel is set up from a colony that
    // already has it.
    GetUniverse()->SetSelectedObject(home);
    EXPECT_FALSE(Shown(UniverseWin::kCancelShipButton)) << "its order cancels only a ship";
}

// Draws the pane for the star of each sector into a BoxCanvas instead of the screen, then tests
// each text box against the pane's sides and against each picture box.
TEST_F(ScreenUpdateTest, TheStarPanelDrawsNothingOverAPlanetsName) {
    ASSERT_NE(OpenUniverse(), nullptr);
    Universe& universe = *GetUniverse();
    auto& pane = *Find<UObjectPane>(13104);
    const Rect frame = pane.GetFrameRect();
    int checked = 0;
    for (int32_t i = 0; i < universe.GetSectorCount(); ++i) {
        Sector& sector = *universe.GetSector(i);
        sector.SetExplored(0, 1);
        universe.SetSelectedObject(&sector.GetStar());
        // A new canvas for each star keeps the boxes of one panel from being compared with those
        // of another.
        BoxCanvas canvas(*ScreenWindow()->GetScreenPort());
        pane.DrawPanel(canvas);
        for (const auto& [text, box] : canvas.texts) {
            SCOPED_TRACE(text);
            EXPECT_TRUE(box.left >= frame.left && box.right <= frame.right) << "the text leaves the pane";
            for (const Rect& picture : canvas.pictures) {
                // Intersect narrows the rectangle in place, so it works on a copy. Text at (10,
                // 10, 60, 20) and a picture at (50, 0, 80, 30) leave (50, 10, 60, 20), which is
                // not empty and fails.
                Rect overlap = box;
                overlap.Intersect(picture);
                EXPECT_TRUE(overlap.IsEmpty()) << "a picture at (" << picture.left << ", " << picture.top << ") covers it";
            }
            ++checked;
        }
    }
    // A pane that drew no text would pass the loops above without a single check; this count rules
    // that out.
    EXPECT_GT(checked, 0);
}

TEST_F(ScreenUpdateTest, TheHubShowsTheNewestMessage) {
    StartGame();  // the hub, which has no message bar
    ASSERT_EQ(app_->GetScreenId(), ScreenId::Hub);
    MessageDisplay* display = nullptr;
    // The display is found by its type among the window's direct subpanes; if there were several,
    // the last would be taken.
    for (Pane* pane = ScreenWindow()->GetFirstSubpane(); pane != nullptr; pane = pane->GetNextSibling()) {
        if (auto* found = dynamic_cast<MessageDisplay*>(pane)) display = found;
    }
    ASSERT_NE(display, nullptr);
    Bar().AddMessage(std::make_unique<NewsMessage>("The hub hears the news"));
    EXPECT_EQ(display->GetShown(), Bar().GetMessage(0));
    const Rect frame = display->GetFrameRect();
    // Counts pixels of colour index 126 inside the display's frame. More than 20 are required, so
    // a few stray pixels do not pass for a line of text.
    int textPixels = 0;
    for (int32_t y = frame.top; y < frame.bottom; ++y) {
        for (int32_t x = frame.left; x < frame.right; ++x) textPixels += Pixel(x, y) == 126 ? 1 : 0;
    }
    EXPECT_GT(textPixels, 20) << "the message in the colour of its kind";
    ExpectDrawnWhole("hub-news");
}

TEST_F(ScreenUpdateTest, ADialogLeavesTheNewestMessageOnTheBar) {
    StartGame();
    ASSERT_NE(Open(ScreenId::Foreign), nullptr);
    Bar().AddMessage(std::make_unique<NewsMessage>("News that stays in sight"));
    const Rect line(11, 0, 437, 20);
    // Taken with the first message already on the bar and before the dialog opens, so a later
    // difference comes from the dialog or from the second message.
    const std::vector<uint8_t> before = SeenIn(line);
    ASSERT_NE(app_->OpenDialog(DialogKind::Message), nullptr);
    EXPECT_TRUE(SeenIn(line) == before) << "the bar's line changed under the dialog";
    // The dialog is still open here. The second half shows that the line stayed the same above
    // because nothing new had arrived, not because the bar had stopped drawing.
    Bar().AddMessage(std::make_unique<NewsMessage>("News under the dialog"));
    EXPECT_FALSE(SeenIn(line) == before) << "a new message shows under the dialog too";
}

TEST_F(ScreenUpdateTest, TheSavedGameClickedInTheListIsHighlighted) {
    StartGame();
    // Two saves give the list a second row, which is the one the test clicks.
    for (const char* name : {"first", "second"}) ASSERT_TRUE(app_->SaveGame(name));
    ASSERT_NE(Open(ScreenId::Options), nullptr);
    ClickControl(OptionWin::kLoadPage);
    Darklist* list = Find<Darklist>(OptionWin::kLoadList);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->IsVisible());
    ListItem* first = list->GetFirst();
    ASSERT_NE(first, nullptr);
    ListItem* second = first->GetNext();
    ASSERT_NE(second, nullptr);
    // The row's first 60 pixels.
    auto rowPixels = [&](const ListItem& row) {
        const Rect r = row.GetRect();
        return SeenIn(Rect(r.left, r.top, r.left + 60, r.bottom));
    };
    // The row is copied before the click, as the highlight shows only as a difference from this
    // state.
    const std::vector<uint8_t> plain = rowPixels(*second);
    Click(second->GetRect().left + 10, second->GetRect().GetCenterY());
    // Checks the list's own state apart from the pixels, so a failure tells a missed click from a
    // row that was not redrawn.
    ASSERT_TRUE(second->IsSelected());
    EXPECT_FALSE(rowPixels(*second) == plain) << "the chosen row looks as it did";
    ExpectDrawnWhole("options-saved-game");
}

TEST_F(ScreenUpdateTest, AShipyardRowShowsOnlyTheShipNowOnItsStocks) {
    StartGame();
    ASSERT_NE(Open(ScreenId::Fleets), nullptr);
    ClickControl(20010);  // the designs and the shipyards
    Darklist* yards = Find<Darklist>(20021);
    Darklist* designs = Find<Darklist>(20043);
    ASSERT_TRUE(yards != nullptr && designs != nullptr);
    ASSERT_TRUE(yards->IsVisible());
    ASSERT_NE(yards->GetFirst(), nullptr);
    ASSERT_NE(designs->GetFirst(), nullptr);
    // A yard and a design are both picked before the first picture, so the three pictures follow
    // one selection through idle, building and stopped.
    Click(yards->GetFirst()->GetRect().left + 10, yards->GetFirst()->GetRect().GetCenterY());
    Click(designs->GetFirst()->GetRect().left + 10, designs->GetFirst()->GetRect().GetCenterY());
    ExpectDrawnWhole("fleet-shipyard-idle");
    ClickControl(20006);  // build
    // Confirms in the game's data that the order took effect before the building picture is
    // judged.
    ASSERT_NE(rows::ColonyOf(*GetLocalPlayer()->GetColonyPlanets().front())->GetShipUnderConstruction(), nullptr);
    ExpectDrawnWhole("fleet-shipyard-building");
    ClickControl(20007);  // stop
    ExpectDrawnWhole("fleet-shipyard-stopped");
}

}  // namespace
