/*
 * Draws text through a DrawPort onto a small Offscreen and compares the resulting pixels, widths
 * and line breaks with expected ones. The fixture loads the fonts once for its suite and gives
 * each test a fresh surface and port; tests then draw in index 18 and collect the positions of
 * that index as a set. Many expectations come from drawing the same text a second, simpler way and
 * demanding equal sets. The last test renders a whole sample and compares it with a stored
 * picture.
 */
#include "draw/Gxfont.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "DisplayFixture.h"
#include "foundation/Report.h"
#include "foundation/StringC.h"
#include "draw/DrawPort.h"
#include "draw/Offscreen.h"
#include "draw/OrvLook.h"
#include "draw/PngFile.h"
#include "draw/TextRecord.h"

namespace {

const std::string kFonts = std::string(ORV_RUN_DIR) + "/Fonts";

class FontTest : public ::testing::Test {
protected:
    // The fonts are kept by OrvLook, not by the fixture object, so one load serves the whole
    // suite, and the tear-down drops them before another suite starts.
    static void SetUpTestSuite() { ASSERT_TRUE(OrvLook::CreateFonts(kFonts)); }
    static void TearDownTestSuite() { OrvLook::DeleteFonts(); }

    // A 200 x 60 surface and a port over it with the font of slot 2 (cell 14).
    void SetUp() override {
        ASSERT_TRUE(surface_.Create(200, 60));
        port_.SetTarget(&surface_);
        port_.SetClipRect(Rect(0, 0, 200, 60));
        port_.SetFont(OrvLook::GetFont(2));
        port_.SetTextAttributes(0, 18, 0);
    }
    // The pixels of the surface of one index.
    std::set<std::pair<int, int>> Ink(uint8_t index) const {
        // Positions kept as a set make two drawings comparable with ==, and a failed comparison
        // can name the pixels.
        std::set<std::pair<int, int>> ink;
        for (int y = 0; y < surface_.GetHeight(); ++y)
            for (int x = 0; x < surface_.GetWidth(); ++x)
                if (surface_.GetPixel(x, y) == index) ink.insert({x, y});
        return ink;
    }
    void Clear() { surface_.FillRect(nullptr, 0); }

    Offscreen surface_;
    DrawPort port_;
};

TEST_F(FontTest, TheFiveSlotsHaveTheirCellHeightsAtTheseSizes) {
    struct Slot {
        int slot;
        int32_t cellHeight;
        int pointSize;
    };
    const Slot slots[] = {{0, 12, 10}, {1, 13, 11}, {2, 14, 12}, {3, 15, 13}, {4, 17, 15}};
    for (const Slot& s : slots) {
        EXPECT_EQ(OrvLook::GetSlotHeight(s.slot), s.cellHeight);
        EXPECT_EQ(Gxfont::PointSizeFor(s.cellHeight), s.pointSize);
        Gxfont* font = OrvLook::GetFont(s.slot);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->GetHeight(), s.cellHeight) << s.slot;
        // Ascent and descent fill the cell with no gap left over, so GetHeight is also the
        // distance from one baseline to the next in wrapped text.
        EXPECT_EQ(font->GetAscent() + font->GetDescent(), s.cellHeight) << s.slot;
        EXPECT_GE(font->GetDescent(), 2) << s.slot;
    }
}

TEST_F(FontTest, WidthsAreTheSumOfAdvancesAndOneMoreWithAShadow) {
    struct Case {
        int slot;
        const char* text;
        uint8_t style;
        uint16_t width;
    };
    const Case cases[] = {
        {2, "", 0, 0},
        {2, "", 4, 1},
        // Arial's advances rounded at each size: H 9, e 7, l 3, o 7 at 12 points.
        {2, "Hello", 0, 29},
        {2, "Hello", 4, 30},
        {2, "Hello", 1, 29},
        {0, "Universe", 0, 40},
        {4, "Universe", 0, 59},
        {4, "Universe", 1, 62},
        {1, "1,234,567", 0, 48},
        {1, "\x80 5", 0, 15},  // the euro sign of the code page
        {1, "\x81", 0, 0},     // a byte the code page leaves unassigned
    };
    for (const Case& c : cases) {
        const Gxfont* font = OrvLook::GetFont(c.slot);
        // Hello is 9 + 7 + 3 + 3 + 7 = 29. The shadow adds its column once for the text, not per
        // character, giving 30, and adds it to an empty text too.
        EXPECT_EQ(font->GetTextWidth(c.text, static_cast<int32_t>(std::strlen(c.text)), c.style), c.width)
            << c.slot << " '" << c.text << "' style " << int(c.style);
    }
    // No pair is kerned: a text is as wide as its characters.
    const Gxfont* font = OrvLook::GetFont(3);
    // AVAV holds one pair more than two separate AVs, the V-A in the middle, so kerning that pair
    // would make it narrower than the sum.
    EXPECT_EQ(font->GetTextWidth("AVAV", 4, 0), 2 * font->GetTextWidth("AV", 2, 0));
}

TEST_F(FontTest, TextIsWrittenInTheIndexAskedForAndPlacedByItsBaseline) {
    port_.DrawString(10, 30, StringC("Hg"), TextRecord::kLeft);
    const auto ink = Ink(18);
    ASSERT_FALSE(ink.empty());
    EXPECT_EQ(Ink(0).size() + ink.size(), 200u * 60u);  // no other index appears
    int top = 100, bottom = 0, left = 1000;
    for (auto [x, y] : ink) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        left = std::min(left, x);
    }
    // 'H' stands on the baseline; 'g' hangs below it.
    EXPECT_EQ(top, 30 - 9);  // the capital's 9 rows end on the row above the baseline
    EXPECT_GT(bottom, 30);
    EXPECT_EQ(left, 11);
}

TEST_F(FontTest, CentredAndRightAlignedTextIsMovedByHalfItsWidthOrAll) {
    const StringC text("Centre");
    const int32_t width = port_.GetStringWidth(text);
    // Drawn left-aligned at the place worked out by hand, this is the picture centring must
    // reproduce. For an odd width the integer halving has to round the same way in both.
    port_.DrawString(100 - width / 2, 30, text, TextRecord::kLeft);
    const auto left = Ink(18);
    Clear();
    port_.DrawString(100, 30, text, TextRecord::kCentre);
    EXPECT_EQ(Ink(18), left);
    Clear();
    port_.DrawString(100 - width, 30, text, TextRecord::kLeft);
    const auto leftOfEnd = Ink(18);
    Clear();
    port_.DrawString(100, 30, text, TextRecord::kRight);
    EXPECT_EQ(Ink(18), leftOfEnd);
}

TEST_F(FontTest, ShadowsLieOnePixelRightAndDownOrOneLeftWhenWrapped) {
    const StringC text("Shadow");
    const Rect box(20, 10, 180, 50);
    for (bool wrapped : {false, true}) {
        Clear();
        port_.SetTextAttributes(0, 18, 0);
        // DrawString is given the baseline, 30, while the wrapped form is given the box and finds
        // its own baseline inside it.
        wrapped ? port_.DrawStringWrapped(box.left, box.top, text, 0, box) : port_.DrawString(20, 30, text, 0);
        const auto plain = Ink(18);
        Clear();
        port_.SetTextAttributes(TextRecord::kShadow, 18, 7);
        wrapped ? port_.DrawStringWrapped(box.left, box.top, text, 0, box) : port_.DrawString(20, 30, text, 0);
        EXPECT_EQ(Ink(18), plain) << wrapped;
        std::set<std::pair<int, int>> shadow;
        for (auto [x, y] : plain) {
            const std::pair<int, int> moved = wrapped ? std::pair{x - 1, y} : std::pair{x + 1, y + 1};
            // The text covers its shadow: where the moved pixel is itself ink it keeps index 18,
            // so only the rest may show index 7.
            if (!plain.count(moved)) shadow.insert(moved);
        }
        EXPECT_EQ(Ink(7), shadow) << wrapped;
    }
}

TEST_F(FontTest, StyleThreeIsTheBoldItalicFace) {
    std::vector<std::set<std::pair<int, int>>> faces;
    // The style's low two bits pick the face, 1 bold and 2 italic, so 3 has to differ from either
    // alone and not fall back to one of them.
    for (uint8_t style = 0; style < 4; ++style) {
        Clear();
        port_.SetTextAttributes(style, 18, 0);
        port_.DrawString(10, 30, StringC("Wave"), 0);
        faces.push_back(Ink(18));
        EXPECT_FALSE(faces.back().empty()) << int(style);
    }
    EXPECT_NE(faces[3], faces[1]);
    EXPECT_NE(faces[3], faces[2]);
    EXPECT_NE(faces[3], faces[0]);
}

TEST_F(FontTest, WrappedTextBreaksAtSpacesAndLineBreaks) {
    const Gxfont* font = OrvLook::GetFont(2);
    auto lines = [&](const std::string& text, int32_t width) {
        std::vector<std::string> out;
        for (const Gxfont::Line& line : font->BreakLines(text.data(), static_cast<int32_t>(text.size()), 0, width))
            out.push_back(text.substr(static_cast<size_t>(line.start), static_cast<size_t>(line.count)));
        return out;
    };
    // The exact width of two words: a line that just fills the box must stay whole, while one
    // pixel less must push the second word down.
    const int32_t twoWords = font->GetTextWidth("quick brown", 11, 0);
    struct Case {
        const char* what;
        std::string text;
        int32_t width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"fits on one line", "quick brown", twoWords, {"quick brown"}},
        {"breaks at the space that no longer fits", "quick brown fox jumps", twoWords, {"quick brown", "fox jumps"}},
        {"one pixel short moves the word down", "quick brown", twoWords - 1, {"quick", "brown"}},
        {"spaces at a break belong to no line", "quick   brown", 40, {"quick", "brown"}},
        {"leading spaces of a paragraph stay", "  quick", 200, {"  quick"}},
        {"a word wider than the box stands alone", "a extraordinarily b", 30, {"a", "extraordinarily", "b"}},
        {"line breaks of every kind", "one\ntwo\r\nthree\rfour", 200, {"one", "two", "three", "four"}},
        {"an empty line between paragraphs", "one\n\ntwo", 200, {"one", "", "two"}},
        {"a closing line break adds no line", "one\n", 200, {"one"}},
        {"nothing at all", "", 200, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lines(c.text, c.width), c.lines) << c.what;
    }
}

TEST_F(FontTest, WrappedLinesAreAlignedInTheBoxAndClippedToItAndToThePort) {
    const Gxfont* font = OrvLook::GetFont(2);
    const StringC text("ab\nabcdef");
    const Rect box(40, 5, 140, 55);
    const int32_t longWidth = font->GetTextWidth("abcdef", 6, 0);
    for (uint8_t alignment : {TextRecord::kLeft, TextRecord::kCentre, TextRecord::kRight}) {
        Clear();
        // The box alone places wrapped text: x and y are 0 here, yet the lines are expected inside
        // a box that starts at (40, 5).
        port_.DrawStringWrapped(0, 0, text, alignment, box);
        const auto wrapped = Ink(18);
        Clear();
        const int32_t shortWidth = font->GetTextWidth("ab", 2, 0);
        // The first baseline lies the ascent below the box's top, and the second line one cell
        // height lower.
        const int32_t baseline = box.top + font->GetAscent();
        auto place = [&](int32_t width) {
            return alignment == TextRecord::kLeft ? box.left
                   : alignment == TextRecord::kCentre ? box.left + (box.GetWidth() - width) / 2
                                                      : box.right - width;
        };
        port_.DrawString(place(shortWidth), baseline, StringC("ab"), 0);
        port_.DrawString(place(longWidth), baseline + font->GetHeight(), StringC("abcdef"), 0);
        EXPECT_EQ(wrapped, Ink(18)) << int(alignment);
    }
    // Clipped to the box: nothing below or right of it; and to the port's clip as well.
    Clear();
    // The box is 14 rows high, one cell of this font, so just the first line has room and whatever
    // wraps below it must be cut off.
    port_.DrawStringWrapped(0, 0, StringC("Wide words keep going and going"), 0, Rect(10, 10, 60, 24));
    for (auto [x, y] : Ink(18)) {
        EXPECT_TRUE(x >= 10 && x < 60 && y >= 10 && y < 24) << x << "," << y;
    }
    Clear();
    // The port's clip ends before row 12 while the 14-row cell reaches row 13, so the port's limit
    // has to cut inside the box.
    port_.SetClipRect(Rect(0, 0, 200, 12));
    port_.DrawStringWrapped(0, 0, StringC("Tall"), 0, Rect(10, 0, 100, 40));
    for (auto [x, y] : Ink(18)) {
        EXPECT_LT(y, 12);
    }
    // Without this, a call that drew nothing would pass the loop above.
    EXPECT_FALSE(Ink(18).empty());
}

TEST_F(FontTest, SlotZeroIsAFontLikeTheOthersAndOtherSlotsAreNone) {
    ClearRecentReports();
    EXPECT_NE(OrvLook::GetFont(0), nullptr);
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0);
    EXPECT_EQ(OrvLook::GetFont(5), nullptr);
    EXPECT_EQ(OrvLook::GetFont(-1), nullptr);
}

TEST(FontLoadTest, MissingFontsFailWithAReportAndLeaveNoFont) {
    ClearRecentReports();
    // This test is in a suite of its own, so the fonts FontTest loaded are not there to hide a
    // failed load.
    EXPECT_FALSE(OrvLook::CreateFonts("No Such Folder"));
    EXPECT_EQ(OrvLook::GetFont(1), nullptr);
    EXPECT_GE(CountRecentReports(ReportType::Error), 1);
}

// The checked-in sample: every slot and face, shadows, alignment, wrapping and the code page's
// own characters, drawn in a look of a dark panel. ORV_UPDATE_GOLDEN=1 writes it anew.
TEST_F(FontTest, RenderedSampleMatchesTheCheckedInPicture) {
    Offscreen sample;
    ASSERT_TRUE(sample.Create(320, 200));
    DrawPort port(&sample);
    port.SetClipRect(Rect(0, 0, 320, 200));
    port.SetPenColor(2);
    port.FillTarget();
    port.SetPenColor(4);
    port.SetShadowColor(1);
    port.FrameRect3D(Rect(0, 0, 320, 200));
    const char* faces[] = {"Normal", "Bold", "Italic", "Bold italic"};
    int32_t y = 16;
    for (int slot = 0; slot < OrvLook::kFontSlots; ++slot) {
        port.SetFont(OrvLook::GetFont(slot));
        int32_t x = 8;
        for (uint8_t face = 0; face < 4; ++face) {
            port.SetTextAttributes(static_cast<uint8_t>(face | TextRecord::kShadow), 3, 1);
            port.DrawChars(x, y, faces[face], TextRecord::kLeft);
            x += port.GetCharsWidth(faces[face]) + 8;
        }
        // Five cells of 12, 13, 14, 15 and 17 rows, each with 3 more, take y from 16 to 102, so
        // the centred line below has its baseline at 106 and the wrapped box starts at 130.
        y += OrvLook::GetSlotHeight(slot) + 3;
    }
    port.SetFont(OrvLook::GetFont(1));
    port.SetTextAttributes(0, 3, 0);
    port.DrawChars(160, y + 4, "Centred at 160", TextRecord::kCentre);
    // In code page 1252 these bytes are the euro sign, e with an acute accent and curly quotes. A
    // hex escape runs on through any hex digit, so a letter from a to f must not follow one
    // directly.
    port.DrawChars(312, y + 20, "Right: 1,250 \x80 \xE9t\xE9 \x93ok\x94", TextRecord::kRight);
    port.SetTextAttributes(TextRecord::kShadow, 3, 1);
    port.DrawCharsWrapped("Colonies grow, fleets fly and wormholes link the sectors of the galaxy.\nA new line.",
                          TextRecord::kCentre, Rect(8, y + 28, 312, 196));

    // The colours serve the PNG only; the comparison below is by palette index, so a changed RGB
    // value here does not affect it.
    PaletteEntries palette{};
    palette[1] = {0, 0, 0, 5};
    palette[2] = {34, 40, 52, 5};
    palette[3] = {230, 220, 170, 5};
    palette[4] = {110, 120, 140, 5};
    const PngFile rendered(sample.GetSurface(), palette);
    ASSERT_TRUE(rendered.Write("text-sample.png"));
    const std::string golden = std::string(ORV_TEST_DATA_DIR) + "/text-sample.png";
    // The variable counts when set to anything, 0 included. The new file is read back below, so an
    // updating run compares the sample with itself and proves only that it survives being saved.
    if (std::getenv("ORV_UPDATE_GOLDEN") != nullptr) {
        ASSERT_TRUE(rendered.Write(golden));
    }
    PngFile expected;
    ASSERT_TRUE(expected.Read(golden)) << golden;
    // The sizes are asserted first because the loop reads each pixel of 320 x 200 from the file.
    ASSERT_EQ(expected.GetWidth(), 320);
    ASSERT_EQ(expected.GetHeight(), 200);
    int differ = 0;
    for (int32_t py = 0; py < 200; ++py)
        for (int32_t px = 0; px < 320; ++px)
            differ += expected.GetPixel(px, py) != sample.GetPixel(px, py);
    EXPECT_EQ(differ, 0) << "see text-sample.png in the test's working folder";
}

}  // namespace
