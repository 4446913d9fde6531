// The animated technology picture.
#include "screens/TechPicturePane.h"

#include "empire/ResearchMan.h"
#include "foundation/HullResource.h"
#include "rules/Tech.h"
#include "empire/player.h"
#include "game/Game.h"
#include "screens/RefreshBelowBar.h"
#include "draw/DrawingUtilities.h"

namespace {
// Plays a looping picture chosen by a mode and a number. The timer calls Tick, which advances the
// frame and asks for a repaint; Draw then turns mode, number and frame into a picture id and
// centres that picture over the background.
constexpr int kCentred = 5;
constexpr int32_t kHiddenWakeMs = 1000;
constexpr int32_t kOptions = 5;
}  // namespace

TechPicturePane::TechPicturePane() { Periodical::Register(); }

void TechPicturePane::SetTech(int32_t mode, int32_t number) {
    mode_ = mode;
    number_ = number;
    frame_ = 0;
}

int32_t TechPicturePane::GetPictureId(int32_t& fileKind) const {
    fileKind = kTechPictureFile;
    switch (mode_) {
    case kTech: {
        const Tech* tech = ResearchMan::FindTech(number_);
        return tech != nullptr ? tech->GetPicture() + frame_ : -1;
    }
    case kHull: {
        if (number_ < 0 || number_ >= kHullKindCount) return -1;
        const player* local = GetLocalPlayer();
        const int32_t style = local != nullptr ? local->GetShipStyle() : 0;
        fileKind = kShipPictureFile;
        // Ids run in thousands by style and hundreds by hull, counted from 1: style 2, hull 3,
        // frame 0 gives 3301, and its last frame, 31, gives 3332.
        return (style + 1) * 1000 + number_ * 100 + frame_ + 1;
    }
    case kOption:
        if (number_ < 0 || number_ >= kOptions) return -1;
        // Option 1 with base 20 at frame 5 gives 200025.
        return (number_ + 1) * 100000 + optionBase_ + frame_;
    default:
        return -1;
    }
}

void TechPicturePane::Draw() {
    DrawPort* port = GetPort();
    const Rect frame = GetFrameRect();
    DrawSuperBackground(port, frame);
    int32_t file = 0;
    const int32_t picture = GetPictureId(file);
    if (picture < 0) return;
    DrawPictureAligned(*port, file, picture, frame.GetCenterX(), frame.GetCenterY(), kCentred);
}

void TechPicturePane::Tick() {
    if (!IsVisible() || !clock_.IsDue()) return;
    if (mode_ == kNothing) return;
    // The frame moves on, then shows: a repaint between steps draws the frame on the screen.
    const int32_t frames = mode_ == kHull ? kHullFrames : kTechFrames;
    // The last frame wraps to the first: 35 goes to 0 for a technology, 31 to 0 for a hull.
    frame_ = (frame_ + 1) % frames;
    // The ship design screen places the picture under the message bar's unfolded list.
    RefreshBelowBar(*this);
}

// A hidden or empty pane asks to be woken just once a second, since Tick would do nothing for it.
int32_t TechPicturePane::MsUntilDue() const {
    return IsVisible() && mode_ != kNothing ? clock_.MsUntilDue() : kHiddenWakeMs;
}
