// The software cursor over the run folder's pictures: hot spots, frames, and saving and restoring
// the pixels under it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "foundation/ClassRegistry.h"
#include "foundation/Gxpict.h"
#include "foundation/ImageFiles.h"
#include "foundation/Report.h"
#include "foundation/ResFile.h"
#include "game/RegisterClassFactories.h"
#include "platform/SystemServices.h"
#include "platform/null/NullPresenter.h"
#include "platform/null/NullServices.h"
#include "draw/Display.h"
#include "draw/Offscreen.h"
#include "draw/OrvCursor.h"
#include "support/TempDir.h"

namespace {

// The clock, the class registry and the reports outlive a test, so SetUp puts each into a known
// state and no test depends on what ran before it.
class OrvCursorTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_symlink(std::filesystem::path(ORV_RUN_DIR) / "Image", "Image");
        ResetClassRegistry();
        RegisterClassFactories();
        pictures_ = std::make_unique<ImageFiles>();
        ASSERT_TRUE(StartDisplay(std::make_unique<platform::NullPresenter>()));
        ASSERT_TRUE(InitMainOffscreen());
        platform::InstallServices(nullptr);
        clock_ = platform::InstalledNullServices();
        // From this fixed start the time moves by the tests' own Advance calls, so frame steps can
        // be counted exactly.
        clock_->SetMilliseconds(5000);
        // The tests count asserts from here, so reports raised during the set-up do not reach
        // their totals.
        ClearRecentReports();
    }
    void TearDown() override {
        ReleaseDisplay();
        pictures_.reset();
        ResetClassRegistry();
    }

    TempDir dir_;
    std::unique_ptr<ImageFiles> pictures_;
    platform::NullServices* clock_ = nullptr;
};

// Ids with the same hot spot stand together: (7, 2), then (14, 14), then (15, 15).
TEST_F(OrvCursorTest, EveryCursorHasItsFramesAndHotSpot) {
    const struct {
        int32_t id;
        Point hotSpot;
    } cases[] = {
        {50, {7, 2}},    {170, {7, 2}},   {190, {7, 2}},   {210, {7, 2}},   {270, {7, 2}},   {70, {14, 14}},
        {90, {14, 14}},  {110, {14, 14}}, {130, {14, 14}}, {150, {14, 14}}, {230, {15, 15}}, {250, {15, 15}},
    };
    OrvCursor cursor;
    for (const auto& c : cases) {
        cursor.SetCursor(c.id);
        EXPECT_EQ(cursor.GetHotSpot(), c.hotSpot) << c.id;
        // The comparison is strict because pixels count from 0: a hot spot at 14 needs a frame at
        // least 15 wide.
        const Rect rect = cursor.GetRect();
        // The hot spot lies inside the frame.
        EXPECT_TRUE(rect.GetWidth() > c.hotSpot.x && rect.GetHeight() > c.hotSpot.y) << c.id;
    }
    EXPECT_EQ(CountRecentReports(ReportType::Assert), 0) << "every picture of every cursor exists";
    // The cursor before this was 250 with (15, 15), so (0, 0) shows that a bad id does not keep
    // the old hot spot.
    cursor.SetCursor(60);
    EXPECT_EQ(cursor.GetHotSpot(), Point(0, 0));
    EXPECT_GT(CountRecentReports(ReportType::Assert), 0) << "an id without a cursor is reported";
}

TEST_F(OrvCursorTest, TheFrameGoesOnTwentyTimesASecondAndWrapsAfterTwenty) {
    OrvCursor cursor;
    const int first = cursor.GetFrameIndex();
    // No time has passed since the cursor was made, so there is no step to take.
    EXPECT_FALSE(cursor.Advance());
    for (int i = 0; i < 20; ++i) {
        clock_->Advance(50);
        EXPECT_TRUE(cursor.Advance());
    }
    EXPECT_EQ(cursor.GetFrameIndex(), first);
    // One more step makes the index differ from the first, so a SetCursor that restarted the count
    // would be noticed. The modulo covers a first index of 19.
    clock_->Advance(50);
    cursor.Advance();
    cursor.SetCursor(190);
    EXPECT_EQ(cursor.GetFrameIndex(), (first + 1) % 20) << "a new cursor goes on with the count";
}

TEST_F(OrvCursorTest, TheCursorIsDrawnAtThePointerLessTheHotSpot) {
    OrvCursor cursor;
    cursor.SetCursor(190);
    cursor.SetPosition(Point(100, 100));
    // With hot spot (7, 2) the frame starts at 100 - 7 = 93 and 100 - 2 = 98.
    EXPECT_EQ(cursor.GetRect().left, 93);
    EXPECT_EQ(cursor.GetRect().top, 98);
    Offscreen& screen = GetMainOffscreen();
    screen.FillRect(nullptr, 0);
    // Saving has to come before drawing: saved afterwards, the cursor's own pixels would be what
    // RestoreUnder puts back.
    cursor.SaveUnder();
    cursor.Draw(ScreenRect);
    // The arrow's tip, at its hot spot, is on the pointer; the frame's transparent corner is not.
    EXPECT_NE(screen.GetPixel(100, 100), 0);
    EXPECT_EQ(screen.GetPixel(93, 98 + 20), 0);
    cursor.RestoreUnder();
    EXPECT_EQ(screen.GetPixel(100, 100), 0);
}

TEST_F(OrvCursorTest, ACursorCutByTheScreenEdgeIsRestoredWithoutLeavingPixels) {
    OrvCursor cursor;
    cursor.SetCursor(70);  // 29 x 29 around (14, 14)
    Offscreen& screen = GetMainOffscreen();
    // The values run from 100 to 149 and differ between neighbours, so a block restored one pixel
    // off fails the comparison.
    for (int32_t y = 0; y < 40; ++y) {
        for (int32_t x = 0; x < 40; ++x) {
            const Rect pixel(x, y, x + 1, y + 1);
            screen.FillRect(&pixel, static_cast<uint8_t>(100 + (x + y) % 50));
        }
    }
    // The frame's corner lands at (-11, -9), (-14, -14) and (616, 461). The last lies far from the
    // checked block, which then shows whether anything strayed to the opposite corner.
    for (const Point& pointer : {Point(3, 5), Point(0, 0), Point(630, 475)}) {
        cursor.SetPosition(pointer);
        cursor.SaveUnder();
        cursor.Draw(ScreenRect);
        cursor.RestoreUnder();
        for (int32_t y = 0; y < 40; ++y) {
            for (int32_t x = 0; x < 40; ++x) {
                ASSERT_EQ(screen.GetPixel(x, y), 100 + (x + y) % 50) << "pointer " << pointer.x << "," << pointer.y;
            }
        }
    }
}

}  // namespace
