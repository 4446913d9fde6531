// Item lists, the list pane, its title and its scroll bar.
#include <gtest/gtest.h>

#include <string>

#include "ControlFixture.h"
#include "ui/ControlEvents.h"
#include "ui/DarkTitle.h"
#include "ui/Darklist.h"
#include "ui/ItemList.h"
#include "ui/ListItem.h"
#include "ui/Scroll.h"

namespace {

using controls::kListExceedsFrame;
using controls::kListFitsFrame;

// A row of a fixed size that draws a bar in its own colour, and says when it is drawn.
class Row : public ListItem {
public:
    // The rectangle starts at the origin and so states only a size. The list decides where the row
    // stands, which is why later tests find rows at the list's own frame coordinates.
    Row(const std::string& name, int32_t key, int32_t height = 14, int32_t width = 100) : name_(name) {
        SetKey(key);
        SetRect(Rect(0, 0, width, height));
    }
    // Colour 9 marks a selected row and 26 an unselected one, so a test can read the selection
    // from a single pixel.
    void Draw(DrawPort& port, const Rect&) override {
        port.SetPenColor(IsSelected() ? 9 : 26);
        port.FillRect(GetRect());
    }
    bool IsTechItem() const override { return techId_ >= 0; }
    int32_t GetTechId() const override { return techId_; }
    const std::string& Name() const { return name_; }
    // A negative number means the row is no technology. The field is public so that a test can
    // turn a row into one after the list holds it.
    int32_t techId_ = -1;

private:
    std::string name_;
};

// Joins the names from first to last without a separator, so "AABBC" can stand for the four rows
// A, AB, B and C. The cast is unchecked: the list must hold nothing but Row objects.
std::string Order(const ItemList& list) {
    std::string order;
    for (ListItem* row = list.GetFirst(); row != nullptr; row = row->GetNext()) order += static_cast<Row*>(row)->Name();
    return order;
}

// Orders rows of equal key by name.
class ByName : public Comparator {
public:
    // A result of 1 asks for the added row to go before the existing one; equal names give 0. The
    // casts are unchecked, so this comparator fits only lists of Row objects.
    int8_t Compare(const ListItem& existing, const ListItem& added) const override {
        return static_cast<const Row&>(added).Name() < static_cast<const Row&>(existing).Name() ? 1 : 0;
    }
};

TEST(ItemListTest, KeysAscendAndEqualKeysFollowTheComparatorOrArriveInFront) {
    ItemList list;
    list.AddItem(new Row("c", 3), false);
    list.AddItem(new Row("a", 1), false);
    list.AddItem(new Row("b", 2), true);
    EXPECT_EQ(Order(list), "abc");
    EXPECT_EQ(list.GetCount(), 3);
    // Three rows of the default height: 3 x 14 = 42.
    EXPECT_EQ(list.GetTotalHeight(), 42);

    ItemList same;
    // Each row goes in front of the one before: A, then BA, then CBA.
    for (const char* name : {"A", "B", "C"}) same.AddItem(new Row(name, 5), false);
    same.Update();
    EXPECT_EQ(Order(same), "CBA") << "without a comparator each row goes before its key's rows";
    // The expected order is what taking C, B and A in turn and putting each in front gives, so a
    // resort without a comparator does not keep the order it finds.
    same.Resort();
    EXPECT_EQ(Order(same), "ABC") << "resorting without a comparator reverses the run again";
    same.SetComparator(std::make_unique<ByName>());
    // By name AB belongs between A and B, so the joined names read A, AB, B, C.
    same.AddItem(new Row("AB", 5), true);
    same.Resort();
    EXPECT_EQ(Order(same), "AABBC");
}

TEST(ItemListTest, TheFirstSelectableRowHasAnOddKeyAndIsEnabled) {
    ItemList list;
    auto* header = new Row("h", -4);
    auto* disabled = new Row("d", -3);
    disabled->SetEnabled(false);
    // In C++ -3 % 2 is -1, not 1, so a parity test that compares with 1 would miss this row. The
    // header's -4 is even and must be passed over.
    auto* negative = new Row("n", -3);
    list.AddItem(header, false);
    list.AddItem(disabled, false);
    list.AddItem(negative, true);
    EXPECT_EQ(list.FindFirstSelectable(), negative) << "-3 counts as odd";
}

class CountingList : public ItemList {
public:
    void Changed() override { ++changes; }
    int changes = 0;
};

TEST(ItemListTest, RemovingARowOfAnotherListChangesNothing) {
    CountingList list;
    auto* kept = new Row("k", 1);
    list.AddItem(kept, true);
    // Taken after the first add, which may itself count as a change; the check is that the number
    // stays the same from here on.
    const int changes = list.changes;
    auto* stranger = new Row("s", 1);
    // No list holds this row, so the test takes its own reference to keep the pointer valid across
    // RemoveItem, and gives it back with Release below.
    stranger->AddRef();
    list.RemoveItem(stranger);
    EXPECT_EQ(list.changes, changes);
    EXPECT_EQ(list.GetCount(), 1);
    stranger->Release();
    // Adding the same row again ends in an assert report rather than an exception, so the test
    // runs on and can look at both the count and the report.
    list.AddItem(kept, true);
    EXPECT_EQ(list.GetCount(), 1) << "a row already in the list is not linked twice";
    EXPECT_GT(CountRecentReports(ReportType::Assert), 0);
    list.SetSortMode(111);
    EXPECT_FALSE(list.HasComparator());
}

// A list of 100 pixels at (20, 100) with its vertical bar beside it, a title above, and a
// horizontal list with its bar below.
const char* const kLayout = R"(
Window 900 0 0 640 480 1 1 0 "Lists" {
	DarkTitle 903 20 80 200 18 1 1 901 2 29900 8 0 20 80 100 18 1 7 2 1 9 23 29900 9 2 120 80 100 18 1 8 2 1 9 23
	Darklist 901 20 100 200 100 1 1 5000 5001 1 0
	Scroll 902 222 100 16 100 1 1 0 10120 10121 10122 10123 1 901
	Darklist 904 20 300 300 40 1 1 6000 6001 0 1
	Scroll 905 20 342 300 16 1 1 0 10124 10125 10126 10127 0 904
}
)";

class ListPaneTest : public ControlFixture {
protected:
    // A failed ASSERT in SetUp keeps GoogleTest from running the test body, so the tests can use
    // list_ and bar_ without a null check of their own.
    void SetUp() override {
        ControlFixture::SetUp();
        ASSERT_NE(Open(kLayout), nullptr);
        list_ = Find<Darklist>(901);
        bar_ = Find<Scroll>(902);
        ASSERT_NE(list_, nullptr);
        ASSERT_NE(bar_, nullptr);
        list_->AddListener(&log_);
    }
    // Keys run 1, 3, 5 and so on: ascending, so the rows stay in the order a, b, c, and odd, so
    // they can be selected. The adds pass false and one Update follows the last of them.
    void Fill(int rows, int32_t height = 14) {
        list_->RemoveAll();
        for (int i = 0; i < rows; ++i) list_->AddItem(new Row(std::string(1, static_cast<char>('a' + i)), 2 * i + 1, height), false);
        list_->Update();
    }

    Darklist* list_ = nullptr;
    Scroll* bar_ = nullptr;
    EventLog log_;
};

// An animated row draws a figure that changes between frames (a ship's condition) and paints
// no background of its own: each frame of the list shows only the new figure.
class FigureRow : public ListItem {
public:
    FigureRow() {
        SetRect(Rect(0, 0, 200, 14));
        SetAnimated(true);
    }
    // Paints just the first width pixels of the row and leaves the rest untouched, so whatever the
    // list does not erase stays visible.
    void Draw(DrawPort& port, const Rect&) override {
        const Rect& row = GetRect();
        port.SetPenColor(9);
        port.FillRect(Rect(row.left, row.top, row.left + width, row.bottom));
    }
    int32_t width = 80;
};

TEST_F(ListPaneTest, AnAnimatedRowShowsOnlyItsNewFigure) {
    auto* row = new FigureRow;
    list_->AddItem(row, false);
    list_->Update();
    list_->Refresh();
    const Rect frame = list_->GetFrameRect();
    // The figure is 80 pixels wide, so 150 pixels in lies on bare background; 7 pixels down is the
    // middle of a 14-pixel row.
    const uint8_t background = Pixel(frame.left + 150, frame.top + 7);
    ASSERT_EQ(Pixel(frame.left + 50, frame.top + 7), 9);
    // With a width of 20, the point at 10 is inside the new figure, while the point at 50 was
    // covered by the old one alone.
    row->width = 20;
    // Moves the clock exactly as far as the list asks, so that Tick finds the animation due. The
    // pixels are read after the refresh that follows.
    clock_->Advance(static_cast<uint32_t>(list_->MsUntilDue()));
    list_->Tick();
    app_->Refresh();
    EXPECT_EQ(Pixel(frame.left + 10, frame.top + 7), 9) << "the new figure";
    EXPECT_EQ(Pixel(frame.left + 50, frame.top + 7), background) << "nothing of the old one";
}

TEST_F(ListPaneTest, RowsBeyondTheFrameMakeTheBarActive) {
    struct Case {
        int rows;
        int32_t message;
        bool active;
    };
    // 10 x 14 = 140 exceeds the frame's 100 pixels, 7 x 14 = 98 does not. The fitting case must
    // stay last, because the click after the loop needs an inactive bar.
    for (const Case& c : {Case{10, kListExceedsFrame, true}, Case{7, kListFitsFrame, false}}) {
        log_.events.clear();
        Fill(c.rows);
        ASSERT_FALSE(log_.events.empty());
        EXPECT_EQ(log_.events.back().message, c.message) << c.rows << " rows of 14 pixels in 100";
        EXPECT_EQ(bar_->IsBarActive(), c.active);
    }
    // An inactive bar ignores the mouse.
    Click(230, 195);
    // The click falls on the forward arrow, x 222 to 238 and y 183 to 199, where an active bar
    // would take the press as a step.
    EXPECT_EQ(list_->GetOffset(), 0);
}

TEST_F(ListPaneTest, ScrollingToAFractionSnapsToWholeRowsUnlessFree) {
    // 14-pixel rows, 300 pixels in all: 200 beyond the 100-pixel frame.
    // Rows of equal key go in front of each other, so the taller row added first ends last.
    list_->RemoveAll();
    // With the 20-pixel row last, the row boundaries above it are multiples of 14, which makes 98
    // and 196 possible stops. The total is 20 + 20 x 14 = 300.
    list_->AddItem(new Row("last", 1, 20), false);
    for (int i = 0; i < 20; ++i) list_->AddItem(new Row("r", 1, 14), false);
    list_->Update();
    ASSERT_EQ(list_->GetTotalHeight(), 300);
    // ScrollTo returns the fraction it reached, not the one asked for: 98 / 200 = 0.49.
    EXPECT_DOUBLE_EQ(list_->ScrollTo(0.5), 0.49) << "0.5 x 200 = 100 snaps to 98, seven rows";
    EXPECT_EQ(list_->GetOffset(), 98);
    EXPECT_DOUBLE_EQ(list_->ScrollTo(7.0), 0.98) << "clamped to 1, then to whole rows: 196";

    auto* free = Find<Darklist>(904);
    ASSERT_NE(free, nullptr);
    // Side by side, five rows of width 100 make 500 pixels, 200 beyond the 300-pixel frame. So
    // 0.37 is offset 74, one row forward is 174 or 0.87, and the next step, to 274, stops at 200.
    for (int i = 0; i < 5; ++i) free->AddItem(new Row("w", 1, 40, 100), false);
    free->Update();
    EXPECT_DOUBLE_EQ(free->ScrollTo(0.37), 0.37) << "a free list stops anywhere";
    EXPECT_EQ(free->GetOffset(), 74);
    EXPECT_DOUBLE_EQ(free->ScrollForward(), 0.87) << "one row forward";
    EXPECT_DOUBLE_EQ(free->ScrollForward(), 1.0) << "clamped at the end";
}

TEST_F(ListPaneTest, AVerticalBarLaysItsArrowsAtTheEndsAndAHorizontalOneAtTheSides) {
    // The bar's frame is y 100 to 200. The 16-pixel arrows sit one pixel inside each end, which
    // leaves 117 to 183 for the track.
    EXPECT_EQ(bar_->GetBackArea(), Rect(222, 101, 238, 117));
    EXPECT_EQ(bar_->GetForwardArea(), Rect(222, 183, 238, 199));
    EXPECT_EQ(bar_->GetTrackArea(), Rect(222, 117, 238, 183));
    auto* across = Find<Scroll>(905);
    ASSERT_NE(across, nullptr);
    // The horizontal arrows have no such gap: they start at the frame's very ends, 20 and 320, and
    // the track fills 36 to 304.
    EXPECT_EQ(across->GetBackArea(), Rect(20, 342, 36, 358));
    EXPECT_EQ(across->GetForwardArea(), Rect(304, 342, 320, 358));
    EXPECT_EQ(across->GetTrackArea(), Rect(36, 342, 304, 358));
}

TEST_F(ListPaneTest, AHeldArrowRepeatsAfterHalfASecondThenEveryTenthWhileThePointerStaysOnIt) {
    Fill(30);
    Press(230, 190);
    EXPECT_EQ(list_->GetOffset(), 14) << "one row at the press";
    struct Step {
        uint32_t ms;       // clock advance before the tracker's pass
        int32_t y;         // pointer
        int32_t offset;    // list offset after the pass
    };
    // The first repeat comes 499 + 1 = 500 ms after the press, the next one 99 + 1 = 100 ms later.
    // Leaving the arrow costs a repeat but does not bring the half-second wait back.
    const Step steps[] = {
        {499, 190, 14}, {1, 190, 28},  {99, 190, 28}, {1, 190, 42},
        {100, 150, 42},  // off the arrow: no repeat
        {100, 190, 56},  // back on: at the fast rate
        {100, 190, 70},
    };
    for (const Step& step : steps) {
        // The clock must move before the drag, because the drag is the pass in which the bar looks
        // at the time.
        clock_->Advance(step.ms);
        Drag(230, step.y);
        EXPECT_EQ(list_->GetOffset(), step.offset) << "after " << step.ms << " ms at y " << step.y;
    }
    Release(230, 190);
    // This press is on the back arrow, y 101 to 117, and takes one row off: 70 - 14 = 56.
    Press(230, 105);
    EXPECT_EQ(list_->GetOffset(), 56) << "the back arrow steps back";
    Release(230, 105);
}

TEST_F(ListPaneTest, TheThumbFollowsThePointerAndTheListClampsTheFraction) {
    Fill(30);  // 420 pixels, 320 beyond
    // The track is 183 - 117 = 66 pixels high and the thumb 28, so the thumb's top can travel 38
    // pixels.
    const Rect track = bar_->GetTrackArea();
    // The track's top edge is also the back arrow's bottom one: the arrow takes it.
    Press(230, track.top + 10);
    Drag(230, track.top);
    EXPECT_EQ(list_->GetOffset(), 0);
    Drag(230, track.bottom - 28);
    EXPECT_EQ(list_->GetOffset(), 320) << "the thumb's top at the end of its travel";
    // Here the pointer is 66 pixels down a travel of 38, a fraction well above 1, and the offset
    // stays at 420 - 100 = 320.
    Drag(230, track.bottom);
    EXPECT_EQ(list_->GetOffset(), 320);
    // Half the travel, 19 pixels, asks for offset 160. The list stops at whole rows, and the
    // tolerance of 10 admits both neighbours, 154 and 168.
    Drag(230, track.top + (track.GetHeight() - 28) / 2);
    EXPECT_NEAR(list_->GetOffset(), 160, 10);
    Release(230, 150);
}

TEST_F(ListPaneTest, PressingSelectsOneRowAtATimeAndSkipsHeadersAndDisabledRows) {
    list_->RemoveAll();
    auto* header = new Row("h", 0);
    auto* first = new Row("a", 1);
    auto* off = new Row("x", 3);
    off->SetEnabled(false);
    auto* second = new Row("b", 5);
    // The rows stand at y 100, 114, 128 and 142, each 14 high. Key 0 is even and makes the header
    // unselectable; key 3 is odd, so there it is the disabled state that counts.
    for (Row* row : {header, first, off, second}) list_->AddItem(row, false);
    list_->Update();
    log_.events.clear();
    Click(30, 105);  // the header
    Click(30, 133);  // the disabled row
    EXPECT_TRUE(log_.events.empty());
    // Dragging across the rows selects each one the pointer crosses, once.
    Press(30, 119);
    // 120 is still in the first row and adds no event. 147 is in the last one, past the disabled
    // row, and 150 stays there.
    Drag(30, 120);
    Drag(30, 147);
    Drag(30, 150);
    Release(30, 150);
    ASSERT_EQ(log_.Messages(), (std::vector<int32_t>{5000, 5000}));
    EXPECT_EQ(log_.events[0].data, first);
    EXPECT_EQ(log_.events[1].data, second);
    EXPECT_FALSE(first->IsSelected()) << "one selected row";
    EXPECT_TRUE(second->IsSelected());
    EXPECT_EQ(Pixel(100, 150), 9) << "the selected row is drawn as such";
}

TEST_F(ListPaneTest, SelectionByCodeKeepsOneRowAndFindsOnlyTechnologyRows) {
    Fill(3);
    auto* rows = list_->GetFirst();
    // Selects the second row directly on the row object, which gives the list an older selection
    // to clear.
    rows->GetNext()->SetSelected(true);
    log_.events.clear();
    list_->SelectFirstSelectable();
    EXPECT_EQ(list_->GetSelected(), rows);
    EXPECT_EQ(list_->GetNextSelected(rows), nullptr) << "the other selection is cleared";
    EXPECT_EQ(log_.Messages(), std::vector<int32_t>{5000});
    auto* tech = static_cast<Row*>(rows->GetNext()->GetNext());
    // The other two rows keep -1 and so are no technology rows; the search for 42 can stop only
    // here.
    tech->techId_ = 42;
    list_->SelectRowByObject(42);
    EXPECT_EQ(list_->GetSelected(), tech);
    EXPECT_EQ(list_->GetNextSelected(tech), nullptr);
    EXPECT_FALSE(rows->IsSelected());
}

TEST_F(ListPaneTest, DoubleClicksAndDropsTellTheRowUnderThePointer) {
    Fill(3);  // rows at 100-114, 114-128, 128-142
    list_->SetDragEnabled(true);
    ListItem* rows[3] = {list_->GetFirst(), list_->GetFirst()->GetNext(), list_->GetFirst()->GetNext()->GetNext()};
    log_.events.clear();
    // y 180 is inside the frame but below the last row, which ends at 142. The fourth argument of
    // the later Press makes it a double click.
    Press(30, 180);
    Release(30, 180);
    Press(30, 180, false, true);
    Release(30, 180);
    ASSERT_EQ(log_.Messages(), std::vector<int32_t>{5001});
    EXPECT_EQ(log_.events[0].data, nullptr) << "a double click below the last row";

    struct Drop {
        int32_t y;
        ListItem* before;
    };
    // The row's middle decides. In the row from 128 to 142 it is 135: 130 drops before that row,
    // 139 after it, and after the last row means null. In the row from 114 to 128 it is 121: 118
    // drops before, 125 before the next row.
    for (const Drop& drop : {Drop{130, rows[2]}, Drop{139, nullptr}, Drop{118, rows[1]}, Drop{125, rows[2]}}) {
        // Set anew in each round, so that the check at the end shows this cursor being restored
        // and not one left by the round before.
        app_->GetCursor()->SetCursor(70);
        log_.events.clear();
        Press(30, 105, true);
        EXPECT_EQ(app_->GetCursor()->GetCursorId(), Darklist::kDragCursor);
        Drag(30, drop.y);
        EXPECT_EQ(list_->GetMouseState(), Darklist::kDragging);
        Release(30, drop.y, true);
        ASSERT_FALSE(log_.events.empty());
        EXPECT_EQ(log_.events.back().message, controls::kRowDropped);
        EXPECT_EQ(log_.events.back().data, drop.before) << drop.y;
        EXPECT_EQ(app_->GetCursor()->GetCursorId(), 70) << "the screen's own cursor comes back";
    }
    list_->SetDragEnabled(false);
    log_.events.clear();
    Click(30, 105, true);
    EXPECT_TRUE(log_.events.empty()) << "no drag, no selection with the right button";
}

TEST_F(ListPaneTest, TheTitleSortsItsListByTheChosenColumn) {
    auto* title = Find<DarkTitle>(903);
    ASSERT_NE(title, nullptr);
    // The factory is static and outlives the test, so it is taken out again at the end. An ASSERT
    // that failed between the two would leave it in place for later tests; the checks here are
    // EXPECTs.
    ItemList::SetComparatorFactory([](int32_t mode) -> std::unique_ptr<Comparator> {
        if (mode == 8) return std::make_unique<ByName>();
        return nullptr;
    });
    list_->RemoveAll();
    // Each row of equal key goes in front, so b, c, a ends as a, c, b.
    for (const char* name : {"b", "c", "a"}) list_->AddItem(new Row(name, 1), false);
    list_->Update();
    EXPECT_EQ(Order(*list_), "acb");
    // x 150 lies in the second column, which spans 120 to 220 and carries sort mode 8, the mode
    // for which the factory returns ByName.
    Click(150, 88);
    EXPECT_EQ(title->GetSelectedColumn(), 1);
    EXPECT_EQ(Order(*list_), "abc");
    Click(150, 88);
    EXPECT_EQ(Order(*list_), "abc") << "the chosen column again re-sorts nothing";
    // The title has columns 0 and 1. A refused index is reported and leaves the chosen column as
    // it was.
    title->SelectColumn(2);
    EXPECT_GT(CountRecentReports(ReportType::Assert), 0) << "a column past the end";
    EXPECT_EQ(title->GetSelectedColumn(), 1);
    ItemList::SetComparatorFactory(nullptr);
}

}  // namespace
