/*
 * Draws tiny pictures into small offscreens through a port and compares the result row by row as
 * text. In that text a digit is the pixel's index, a dot is index 0 and # stands for the sample's
 * 200. Most targets are filled with 9 first, so an untouched or transparent pixel can be told from
 * a drawn one. The cases cover clipping, drawing in one colour, damaged data and tiling.
 */
#include "foundation/Gxpict.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DisplayFixture.h"
#include "foundation/FormatException.h"
#include "draw/DrawPort.h"
#include "draw/Offscreen.h"
#include "draw/Pattern.h"

namespace {

// 5 x 3 with transparent (1) corners and long runs, so that clipping cuts runs:
//   1 2 2 2 1
//   3 3 3 3 3
//   1 4 200 4 1
// Made for each test: its pixels come from the memory pools, which a later test may reset.
std::unique_ptr<Gxpict> Sample() {
    auto picture = std::make_unique<Gxpict>();
    const uint8_t pixels[] = {1, 2, 2, 2, 1, 3, 3, 3, 3, 3, 1, 4, 200, 4, 1};
    picture->SetPixels(5, 3, pixels);
    return picture;
}

// At x = -2 the sample's first two columns are lost: its top row 1 2 2 2 1 leaves 2 2 1, which
// gives 2299999 because the 1 lets the 9 through. With the clip starting at column 3 the run of 2s
// is entered in its middle, so the drawing must skip part of a run, not the whole of it.
TEST(PictureDrawTest, PicturesAreCutAtEachEdgeOfTheClipAndKeepTheirTransparency) {
    struct Case {
        const char* what;
        Rect clip;
        Point at;
        std::vector<std::string> rows;  // the 7 x 5 target, filled with 9 first
    };
    const Case cases[] = {
        {"wholly inside", Rect(0, 0, 7, 5), Point(1, 1),
         {"9999999", "9922299", "9333339", "994#499", "9999999"}},
        {"half outside on the left", Rect(0, 0, 7, 5), Point(-2, 1),
         {"9999999", "2299999", "3339999", "#499999", "9999999"}},
        {"cut by the clip's left edge inside a run", Rect(3, 0, 7, 5), Point(1, 1),
         {"9999999", "9992299", "9993339", "999#499", "9999999"}},
        {"cut by the clip's right edge", Rect(0, 0, 3, 5), Point(1, 1),
         {"9999999", "9929999", "9339999", "9949999", "9999999"}},
        {"cut at the top", Rect(0, 2, 7, 5), Point(1, 1),
         {"9999999", "9999999", "9333339", "994#499", "9999999"}},
        {"cut at the bottom and off the target", Rect(0, 0, 7, 5), Point(3, 3),
         {"9999999", "9999999", "9999999", "9999222", "9993333"}},
        {"wholly outside", Rect(0, 0, 7, 5), Point(7, 0),
         {"9999999", "9999999", "9999999", "9999999", "9999999"}},
    };
    const std::unique_ptr<Gxpict> sample = Sample();
    for (const Case& c : cases) {
        // Each case gets its own target, so no pixels carry over from the case before.
        Offscreen target;
        ASSERT_TRUE(target.Create(7, 5));
        target.FillRect(nullptr, 9);
        DrawPort port(&target);
        port.SetClipRect(c.clip);
        port.DrawPicture(*sample, c.at.x, c.at.y);
        EXPECT_EQ(Rows(target, 0, 0, 7, 5), c.rows) << c.what;
    }
}

TEST(PictureDrawTest, InColourDrawsTheShapeOnly) {
    Offscreen target;
    ASSERT_TRUE(target.Create(5, 3));
    DrawPort port(&target);
    port.SetClipRect(Rect(0, 0, 5, 3));
    // Every index but the transparent 1 becomes 6, the 200 included. The temporary sample lives
    // until the call has returned.
    port.DrawPictureInColour(*Sample(), 0, 0, 6);
    EXPECT_EQ(Rows(target, 0, 0, 5, 3), (std::vector<std::string>{".666.", "66666", ".666."}));
}

TEST(PictureDrawTest, ABadRecordRaisesFormatExceptionAndDrawsNothing) {
    struct Case {
        const char* what;
        std::vector<uint8_t> code;
    };
    // Row offsets of the sample: its rows replaced by data that does not fit them.
    const Case cases[] = {
        {"a run past the width", {196, 2, 196, 3, 196, 4}},
        {"rows too short", {2, 3, 4}},
        {"data ending inside a run", {197, 2}},
    };
    for (const Case& c : cases) {
        Gxpict bad;
        const uint8_t pixels[] = {2, 2, 2, 3, 3, 3, 4, 4, 4};
        // A sound picture comes first to set the size to 3 x 3. SetData then swaps the encoded
        // rows beneath it, so size and data disagree.
        bad.SetPixels(3, 3, pixels);
        bad.SetData(c.code.data(), static_cast<int32_t>(c.code.size()));
        Offscreen target;
        ASSERT_TRUE(target.Create(3, 3));
        DrawPort port(&target);
        port.SetClipRect(Rect(0, 0, 3, 3));
        EXPECT_THROW(port.DrawPicture(bad, 0, 0), FormatException) << c.what;
        // An exception thrown halfway through the drawing would leave pixels here, so the data has
        // to be found bad before the first one is written.
        EXPECT_EQ(Rows(target, 0, 0, 3, 3), (std::vector<std::string>{"...", "...", "..."})) << c.what;
    }
}

TEST(PictureDrawTest, PatternsTileFromTheAnchorEitherWay) {
    // A 2 x 2 tile: 5 and transparent over 6 and 7.
    auto* tile = new Gxpict;
    // The test's own reference keeps the tile alive when each round's pattern goes.
    tile->AddRef();
    const uint8_t pixels[] = {5, 1, 6, 7};
    tile->SetPixels(2, 2, pixels);
    for (bool drawPictures : {false, true}) {
        Pattern pattern;
        ASSERT_TRUE(pattern.LoadPicture(tile));
        EXPECT_EQ(pattern.GetTileWidth(), 2);
        Offscreen target;
        ASSERT_TRUE(target.Create(6, 5));
        target.FillRect(nullptr, 9);
        DrawPort port(&target);
        port.SetClipRect(Rect(0, 0, 6, 5));
        // The anchor counts from the corner of the filled area, not of the target. At (1, 1) the
        // fill shows tile column 1, row 0, the transparent pixel; counted from the target it would
        // show the 6. The area is 5 wide, so a tile of 2 is cut at its edge.
        pattern.Fill(port, Rect(1, 1, 6, 4), Point(1, 0), drawPictures);
        // The copied tile carries index 0 where the picture is transparent; drawn as a picture,
        // the 9 beneath shows.
        const char t = drawPictures ? '9' : '.';
        const std::vector<std::string> rows = {
            "999999",
            std::string("9") + t + "5" + t + "5" + t,
            "976767",
            std::string("9") + t + "5" + t + "5" + t,
            "999999",
        };
        EXPECT_EQ(Rows(target, 0, 0, 6, 5), rows) << drawPictures;
        // The clip must be the caller's again after the fill, or later drawing through this port
        // would be cut to the filled area.
        EXPECT_EQ(port.GetClipRect(), Rect(0, 0, 6, 5));
    }
    // Reaching 0 shows that both patterns have given back the references they took.
    EXPECT_EQ(tile->Release(), 0);
}

}  // namespace
