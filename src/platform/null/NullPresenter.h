// A presenter without a display for tests and headless runs: it keeps the screen it was shown
// as 32-bit colours and counts what it was asked to do.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/PixelConversion.h"
#include "platform/Presenter.h"

namespace platform {

class NullPresenter : public Presenter {
public:
    // A presenter that refuses to open stands for a display that cannot show the screen.
    explicit NullPresenter(bool opens = true) : opens_(opens) {}

    bool Open(int32_t width, int32_t height) override;
    void SetColours(const ScreenColours& colours) override;
    void Update(const ScreenPixels& screen, const ScreenArea& area) override;
    void Show() override;
    void WaitForVerticalBlank() override { ++vblanks_; }
    // Full screen and smoothing are only flags here.
    bool SetFullScreen(bool fullScreen) override {
        fullScreen_ = fullScreen;
        return true;
    }
    bool IsFullScreen() const override { return fullScreen_; }
    bool SetSmoothScaling(bool smooth) override {
        smooth_ = smooth;
        return true;
    }
    bool IsSmoothScaling() const override { return smooth_; }

    int32_t GetWidth() const { return width_; }
    int32_t GetHeight() const { return height_; }
    // 0xFFRRGGBB of a pixel of the last shown frame; 0 outside it.
    uint32_t ShownPixel(int32_t x, int32_t y) const;
    const ScreenColours& GetColours() const { return colours_; }
    // Every colour set, in order.
    const std::vector<ScreenColours>& ColourHistory() const { return colourHistory_; }
    // The areas updated since the last Show, and those of the last Show.
    const std::vector<ScreenArea>& PendingAreas() const { return pending_; }
    const std::vector<ScreenArea>& ShownAreas() const { return shownAreas_; }
    int GetShowCount() const { return shows_; }
    int GetVerticalBlankCount() const { return vblanks_; }

private:
    bool opens_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    ScreenColours colours_{};
    PackedColours packed_{};
    std::vector<ScreenColours> colourHistory_;
    std::vector<uint32_t> frame_;  // what the next Show puts on the display
    std::vector<uint32_t> shown_;  // what is on it
    std::vector<ScreenArea> pending_;
    std::vector<ScreenArea> shownAreas_;
    int shows_ = 0;
    int vblanks_ = 0;
    bool fullScreen_ = true;
    bool smooth_ = false;
};

}  // namespace platform
