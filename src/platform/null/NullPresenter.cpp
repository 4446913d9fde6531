// A presenter without a display: keeps the shown screen in memory.
#include "platform/null/NullPresenter.h"

#include <cstddef>

namespace platform {

// Imitates a display with two buffers: Update converts an area into the frame being built, Show
// copies that frame to the shown one, and ShownPixel reads only the latter. Open must succeed
// first, since Update ignores calls while there is no frame. Colours apply at conversion, so after
// SetColours old pixels stay until their area is updated again.
bool NullPresenter::Open(int32_t width, int32_t height) {
    if (!opens_ || width <= 0 || height <= 0) {
        return false;
    }
    width_ = width;
    height_ = height;
    frame_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    shown_ = frame_;
    return true;
}

void NullPresenter::SetColours(const ScreenColours& colours) {
    colours_ = colours;
    packed_ = PackColours(colours);
    colourHistory_.push_back(colours);
}

void NullPresenter::Update(const ScreenPixels& screen, const ScreenArea& area) {
    // Right and bottom are exclusive; an area that is empty or reaches outside the screen is
    // skipped whole, not clipped.
    if (frame_.empty() || area.left < 0 || area.top < 0 || area.right > width_ ||
        area.bottom > height_ || area.left >= area.right || area.top >= area.bottom ||
        screen.width != width_ || screen.height != height_) {
        return;
    }
    ConvertToRgb(screen, area, packed_,
                 frame_.data() + static_cast<size_t>(area.top) * static_cast<size_t>(width_) +
                     static_cast<size_t>(area.left),
                 width_);
    pending_.push_back(area);
}

void NullPresenter::Show() {
    shown_ = frame_;
    shownAreas_ = std::move(pending_);
    // A moved-from vector has unspecified contents, so it is cleared before collecting the next
    // frame's areas.
    pending_.clear();
    ++shows_;
}

uint32_t NullPresenter::ShownPixel(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0;
    }
    return shown_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

}  // namespace platform
