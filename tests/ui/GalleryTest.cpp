// Every control in one window, compiled from its layout, drawn into the primary and compared with
// the checked-in picture of it (ORV_UPDATE_GOLDEN=1 writes that picture anew).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ControlFixture.h"
#include "foundation/CommaNumber.h"
#include "foundation/StringC.h"
#include "draw/DrawingUtilities.h"
#include "draw/Gxfont.h"
#include "draw/PngFile.h"
#include "draw/ScreenPalette.h"
#include "ui/Button.h"
#include "ui/Checkbox.h"
#include "ui/DarkTitle.h"
#include "ui/Darklist.h"
#include "ui/ListItem.h"
#include "ui/Modifiers.h"
#include "ui/Slider.h"
#include "ui/Stxtpane.h"
#include "ui/TextEntry.h"
#include "ui/TextLabel.h"
#include "ui/Textpane.h"
#include "ui/TriStateBtn.h"

namespace {

// Compiles one window with many kinds of control, fills it, and compares the drawn screen with a
// stored picture, then checks that the same layout survives reading, writing and printing. Each
// line gives class, id, left, top, width, height and two flags, followed by the fields of that
// class. A 29900 followed by an index picks a caption from the fixture's list, counted from 0:
// label 951 uses 13, "Buttons". Ids tie controls together, as 965 does for the list, its title and
// its scroll bar. A change to positions or ids here must be matched in the tests' clicks and
// lookups, and in the picture.
const char* const kGallery = R"(
Window 950 0 0 640 480 1 1 0 "Controls" {
	Label 951 20 12 200 20 1 1 29900 13 5 14
	Button 952 24 40 120 26 1 1 0 10100 29900 0 16 14 10 0 1 4 2 60 18 1 1 11000
	Button 953 164 40 120 26 1 1 1 10100 29900 1 16 14 10 0 1 4 2 60 18 1 1 11000
	Button 954 24 78 96 24 1 0 0 10101 29900 4 16 14 10 0 1 4 2 48 17 1 1 11000
	Button 955 164 78 96 24 1 1 0 0 29900 7 16 14 10 0 1 4 2 48 17 1 1 11000
	Checkbox 956 24 114 150 16 1 1 29900 2 4 2 26 16 0 10110 0
	Checkbox 957 24 136 150 16 1 1 29900 20 4 2 26 16 0 10110 0
	TriStateBtn 958 24 164 90 18 1 1 29900 3 4 26 10 0 10112 0
	TriStateBtn 959 120 164 90 18 1 1 29900 18 4 26 10 0 10112 0
	TriStateBtn 960 216 164 90 18 1 1 29900 19 4 26 10 0 10112 0
	ClickLabel 961 24 196 120 20 1 1 29900 5 4 0 2 14 0
	HotSpotButton 962 164 196 120 20 1 1 0 90
	Label 963 330 12 200 20 1 1 29900 14 5 14
	DarkTitle 964 334 34 260 18 1 1 965 2 29900 6 0 334 34 180 18 1 8 2 5 16 5 29900 9 2 514 34 80 18 1 9 2 5 16 5
	Darklist 965 334 52 260 162 1 1 5000 5001 1 0
	Scroll 966 596 52 16 162 1 1 0 10120 10121 10122 10123 1 965
	Label 967 20 242 200 20 1 1 29900 15 5 14
	StrSlidr 968 24 270 168 18 1 1 0 250 0 1000 0 0
	Slider 969 24 304 168 14 1 1 0
	Arwbtn 970 24 330 90 22 1 1 0 5 0 20 10130 10132 10131 0 16
	Label 971 236 252 60 16 1 1 29900 17 4 26
	VolControl 972 250 270 16 80 1 1 0 6 0 10
	TextLabel 973 24 362 200 18 1 1 4 0 2 16 0
	Stxtpane 974 24 384 272 76 1 1 0 0 1 26 0
	Label 975 330 242 220 20 1 1 29900 16 5 14
	MastPane 976 325 264 220 150 1 1 10500 {
		Textpane 977 337 276 196 22 1 1 40 1 2 16 0 0 5
		TextEntry 978 337 312 150 18 1 1 4 2 25 0
		Button 979 337 376 96 24 1 1 0 10101 29900 0 16 14 10 0 1 4 2 48 17 1 1 11000
	}
	Textpane 980 334 420 200 50 1 1 400 0 1 26 0 0 5
	Pictpane 981 560 270 48 48 1 1 10140
	Animation 982 568 334 32 32 1 1 0 10400 16 0 10 0 0
	AnimatingBtn 983 560 380 48 48 1 1 0 10140 0 0 0 0 0 0 0 0 0 0 0 0 0 0 10141 8
}
)";

// A row of the gallery's list: a name and a number, the selected one on a highlight.
class GalleryRow : public ListItem {
public:
    // As wide as the list in the layout, 260. At 18 high, nine rows fill its 162 pixels, so twelve
    // rows leave something to scroll.
    GalleryRow(const char* name, int32_t size) : name_(name), size_(size) { SetRect(Rect(0, 0, 260, 18)); }
    void Draw(DrawPort& port, const Rect&) override {
        const Rect& r = GetRect();
        if (IsSelected()) {
            port.SetPenColor(23);
            port.FillRect(r);
        }
        port.SetFont(OrvLook::GetFont(2));
        port.SetTextAttributes(4, IsSelected() ? 9 : 26, 0);
        port.DrawString(r.left + 6, r.bottom - 5, StringC(name_), 0);
        port.DrawString(r.right - 8, r.bottom - 5, StringC(CommaNumber(size_)), 2);
    }

private:
    // Keeps the pointer and not a copy, so the text must outlive the row; the literals passed by
    // the test do.
    const char* name_;
    int32_t size_;
};

class GalleryTest : public ControlFixture {
protected:
    // A star-flecked dark backdrop with four bevelled metal panels.
    static void PaintBackground(Window& window) {
        DrawPort& port = *window.GetBackgroundPort();
        port.SetClipRect(Rect(0, 0, 640, 480));
        // Palette indices from top to bottom, one for each band of 120 rows; four bands fill the
        // 480 rows.
        const uint8_t bands[] = {45, 24, 21, 20};
        for (int band = 0; band < 4; ++band) {
            port.SetPenColor(bands[band]);
            port.FillRect(Rect(0, band * 120, 640, band * 120 + 120));
        }
        for (int star = 0; star < 90; ++star) {
            // A fixed formula instead of random numbers, so each run paints the same sky: star 0
            // lands at (31, 13), star 1 at (204, 110), and star 4 wraps from 723 to x 83.
            const int32_t x = (star * 173 + 31) % 640;
            const int32_t y = (star * 97 + 13) % 480;
            port.SetPenColor(star % 3 == 0 ? 255 : 13);
            port.FillRect(Rect(x, y, x + 1, y + 1));
        }
        for (const Rect& panel : {Rect(10, 6, 312, 232), Rect(320, 6, 630, 232), Rect(10, 238, 312, 472),
                                  Rect(320, 238, 630, 472)}) {
            DrawBevelBox(port, panel, 3, 6, 0);
            Rect inner = panel;
            inner.Inset(4, 4);
            // Leaves a strip above the inner box for the panel's heading. The first panel, (10, 6,
            // 312, 232), gets an inner box of (14, 36, 308, 228), and label 951 sits above it at
            // rows 12 to 32.
            inner.top += 26;
            DrawBevelBox(port, inner, 2, 0, 5);
        }
    }
};

// Contents are set first, then real clicks and keys change the state, and only then is the screen
// captured. Find answers null for a wrong id or type and the results are used unchecked, so a
// layout edit that renames a control stops the test right here.
TEST_F(GalleryTest, EveryControlDrawsLikeTheCheckedInPicture) {
    Window* window = Open(kGallery);
    ASSERT_NE(window, nullptr);
    PaintBackground(*window);
    Find<Button>(953)->SetPressed(true);
    Find<Checkbox>(957)->SetChecked(true);
    Find<TriStateBtn>(959)->SetState(1);
    Find<TriStateBtn>(960)->SetState(2);
    auto* slider = Find<Slider>(969);
    // The range is set before the value, so 70 already lies inside it when it arrives.
    slider->SetMaximum(100);
    slider->SetValue(70);
    Find<TextLabel>(973)->SetText(StringC("Stardate 2412.5"));
    Find<Stxtpane>(974)->SetText(StringC(
        "Static text wraps to its frame. Colonies grow, fleets fly and wormholes link the sectors of the galaxy."));
    auto* list = Find<Darklist>(965);
    const char* names[] = {"Aldebaran", "Betelgeuse", "Capella", "Deneb", "Epsilon Eridani", "Fomalhaut",
                           "Gacrux", "Hadar", "Izar", "Jabbah", "Kochab", "Lesath"};
    // Sizes run from 1,250 to 15,000, which exercises the comma formatting with one and two
    // leading digits. The names are already in alphabetical order.
    for (int i = 0; i < 12; ++i) list->AddItem(new GalleryRow(names[i], (i + 1) * 1250), false);
    list->Update();
    Find<DarkTitle>(964)->SelectColumn(0);
    // Selects the third row, so the picture covers both ways a row can draw.
    list->GetFirst()->GetNext()->GetNext()->SetSelected(true);
    Find<Textpane>(980)->SetText(StringC("Several lines of text\nthat the player can edit."));
    Find<TextEntry>(978)->SetText(StringC("Admiral Vey"));
    auto* field = Find<Textpane>(977);
    field->SetText(StringC("Enterprise"));
    window->Refresh();
    // One row down with the bar's arrow.
    Click(604, 205);
    // The field takes the keyboard and selects its last five letters.
    Click(337 + 150, 286);
    // Each shifted step left takes in one more letter, ending with "prise" selected. The click
    // before it lands well to the right of the text, at x 487 in a field that starts at 337.
    for (int i = 0; i < 5; ++i) Key(KeyEvent::kLeft, kModShift);
    // The picture shows the controls, not the cursor's art.
    app_->GetCursor()->SetPosition(Point(-200, -200));
    app_->Refresh();

    // Captured and written out before any comparison, so a failing run still leaves its picture to
    // look at.
    const PngFile rendered(GetPrimary().GetSurface(), GetScreenPalette());
    // Beside the test, not in the run folder the fixture works in.
    ASSERT_TRUE(rendered.Write((old_ / "control-gallery.png").string()));
    const std::string golden = std::string(ORV_TEST_DATA_DIR) + "/control-gallery.png";
    // The variable only has to exist; its value is not read. The new picture is then loaded and
    // compared like a stored one, so an update run also tests writing and reading the file.
    if (std::getenv("ORV_UPDATE_GOLDEN") != nullptr) {
        ASSERT_TRUE(rendered.Write(golden));
    }
    PngFile expected;
    ASSERT_TRUE(expected.Read(golden)) << golden;
    // The size is asserted first because the loops below read a full 640 by 480 pixels from both
    // pictures.
    ASSERT_EQ(expected.GetWidth(), 640);
    ASSERT_EQ(expected.GetHeight(), 480);
    int differ = 0;
    for (int32_t y = 0; y < 480; ++y) {
        for (int32_t x = 0; x < 640; ++x) differ += expected.GetPixel(x, y) != GetPrimary().GetPixel(x, y) ? 1 : 0;
    }
    // There is no tolerance: one differing pixel fails the test.
    EXPECT_EQ(differ, 0) << "see control-gallery.png in the test's working folder";
    // The fixture clears the reports at the end of its set-up, so those counted here come from
    // this test.
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0) << "every picture and string the controls asked for exists";
}

TEST_F(GalleryTest, EveryControlWritesBackTheRecordItReadAndPrintsAsItsLayout) {
    const LayoutCompiler::Compiled compiled = LayoutCompiler::CompileText(kGallery, "gallery.lay");
    MemoryStream in(compiled.record);
    std::unique_ptr<Persistent> window = ReadObject(in);
    ASSERT_NE(window, nullptr);
    // Bytes left over would mean that a class reads fewer fields than the layout compiler writes
    // for it.
    EXPECT_EQ(in.Tell(), in.GetSize()) << "read whole";
    MemoryStream out;
    WriteObject(out, *window);
    EXPECT_EQ(out.GetBytes(), compiled.record);
    // The printed layout compiles to the same record, columns of the title included.
    const std::string printed = LayoutCompiler::PrintView(compiled.record);
    EXPECT_EQ(LayoutCompiler::CompileText(printed, "printed.lay").record, compiled.record);
}

// The number after the list's id is the column count, and each column takes 13 values. The first
// case announces two columns but supplies the values of one.
TEST_F(GalleryTest, ATitleLineMustHoldAsManyColumnsAsItCounts) {
    struct Case {
        const char* what;
        const char* columns;
    };
    const Case cases[] = {
        {"a column short", "2 29900 6 0 334 34 180 18 1 8 2 5 16 5"},
        {"more columns than a title holds", "33"},
        {"a negative count", "-1"},
    };
    for (const Case& c : cases) {
        const std::string layout = std::string("Window 950 0 0 640 480 1 1 0 \"T\" {\n\tDarkTitle 964 334 34 260 18 1 1 965 ") +
                                   c.columns + "\n}\n";
        EXPECT_THROW(LayoutCompiler::CompileText(layout, "title.lay"), BuildException) << c.what;
    }
}

}  // namespace
