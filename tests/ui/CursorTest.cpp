// The software cursor on a screen: it follows the pointer off the screen (out of the window, or
// over the bars beside the scaled screen) instead of sticking at the screen's edge.
#include <gtest/gtest.h>

#include <algorithm>

#include "ControlFixture.h"
#include "draw/OrvCursor.h"

namespace {

class CursorTest : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        ASSERT_NE(Open("Window 900 0 0 640 480 1 1 0 \"Cursor\" {\n}\n"), nullptr);
        app_->SetRunState(Appl::kRunning);
        presenter_ = static_cast<platform::NullPresenter*>(GetPresenter());
    }
    // True when the shown screen differs from the background anywhere in the rectangle.
    bool Drawn(const Rect& rect) const {
        const uint32_t background = presenter_->ShownPixel(300, 300);
        for (int32_t y = std::max(rect.top, 0); y < std::min(rect.bottom, 480); ++y) {
            for (int32_t x = std::max(rect.left, 0); x < std::min(rect.right, 640); ++x) {
                if (presenter_->ShownPixel(x, y) != background) return true;
            }
        }
        return false;
    }
    platform::NullPresenter* presenter_ = nullptr;
};

TEST_F(CursorTest, TheCursorLeavesWithThePointerAndComesBackWithIt) {
    OrvCursor* cursor = app_->GetCursor();
    ASSERT_FALSE(cursor->IsOnDisplay()) << "the null display has no pointer of its own";
    events_->SetPointer(639, 100);
    app_->RunOnce();
    const Rect atEdge = cursor->GetRect();
    ASSERT_FALSE(atEdge.IsEmpty());
    ASSERT_TRUE(Drawn(atEdge));
    // On into the bar: the platform clamps the pointer to the edge, but it is off the screen.
    events_->SetPointerOverScreen(false);
    app_->RunOnce();
    EXPECT_TRUE(cursor->GetRect().IsEmpty());
    EXPECT_FALSE(Drawn(atEdge)) << "the cursor stuck at the edge";
    events_->SetPointer(200, 200);
    events_->SetPointerOverScreen(true);
    app_->RunOnce();
    EXPECT_TRUE(Drawn(cursor->GetRect())) << "back where the pointer came in";
}

}  // namespace
