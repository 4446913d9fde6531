// The game window on SDL2: the 640 x 480 screen scaled into a full-screen or resizable window,
// drawn in software into the window's own surface. Only what changed is scaled and sent to the
// display; the pointer is the display's own, in the game's cursor frames.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/PixelConversion.h"
#include "platform/Presenter.h"

struct SDL_Cursor;
struct SDL_Rect;
struct SDL_Surface;
struct SDL_Window;

namespace platform {

// Where the screen lies in a window: scaled by a whole factor and centred (black bars around
// it), or, when smooth, stretched as far as the window allows with the screen's shape kept.
struct ScreenLayout {
    int32_t windowWidth = 0;
    int32_t windowHeight = 0;
    int32_t scale = 1;  // the whole factor (smooth: the factor rounded, for the cursor)
    int32_t left = 0;   // the screen's place in the window
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;

    static ScreenLayout Of(int32_t windowWidth, int32_t windowHeight, int32_t screenWidth, int32_t screenHeight,
                           bool smooth);
    // The screen point of a window point, clamped into the screen; false when the point lies
    // outside the screen (in a bar or beyond the window).
    bool ToScreen(int32_t windowX, int32_t windowY, int32_t screenWidth, int32_t screenHeight, int32_t& x,
                  int32_t& y) const;
};

// Scales an area of 32-bit colours by a whole factor into a 32-bit surface: each pixel becomes
// a factor x factor block. out points at the area's top-left block.
void ScaleArea(const uint32_t* from, int32_t fromPitch, int32_t width, int32_t height, int32_t factor, uint32_t* out,
               int32_t outPitch);

class SdlPresenter : public Presenter {
public:
    static constexpr const char* kTitle = "Orv Velnora 2.0";

    // windowed: a normal resizable window instead of the full screen; smooth: stretched with
    // filtering instead of the largest whole factor.
    explicit SdlPresenter(bool windowed, bool smooth = false);
    ~SdlPresenter() override;

    bool Open(int32_t width, int32_t height) override;
    void SetColours(const ScreenColours& colours) override;
    void Update(const ScreenPixels& screen, const ScreenArea& area) override;
    void Show() override;
    void WaitForVerticalBlank() override {}
    bool SetCursorImage(const CursorImage& image) override;
    bool SetFullScreen(bool fullScreen) override;
    bool IsFullScreen() const override { return !windowed_; }
    bool SetSmoothScaling(bool smooth) override;
    bool IsSmoothScaling() const override { return smooth_; }

    static SDL_Window* GetWindow();
    // The open window's layout (what maps window points to screen points and back).
    static ScreenLayout GetLayout();
    // The window must be sent whole at the next Show (it was uncovered).
    static void Invalidate();

private:
    // Makes the window cover the display: the window manager's full screen, or, where none
    // answers, a borderless window over the display's bounds.
    void GoFullScreen();
    void Relayout(SDL_Surface* surface);
    // The screen is stretched (smooth, or a window smaller than it), not scaled by a whole factor.
    bool IsStretched() const;
    // Where a screen area lies in the window when scaled by a whole factor.
    SDL_Rect WindowRectOf(const ScreenArea& area) const;
    void DrawArea(SDL_Surface* surface, const ScreenArea& area);
    void ShowCursorFrame();
    void ForgetCursors();

    bool windowed_;
    bool smooth_;
    SDL_Window* window_ = nullptr;
    int32_t width_ = 0;
    int32_t height_ = 0;
    ScreenColours screenColours_{};
    PackedColours colours_{};
    // The screen as 0xFFRRGGBB words, kept whole for stretching and for redrawing after the
    // window changed.
    std::vector<uint32_t> frame_;
    SDL_Surface* frameSurface_ = nullptr;
    std::vector<ScreenArea> changed_;
    ScreenLayout layout_;
    bool wholeWindow_ = true;
    bool relayout_ = false;
    bool shownOnce_ = false;
    // The display's pointer made of the game's cursor frames, by frame, for the current
    // colours and scale.
    std::map<uint64_t, SDL_Cursor*> cursors_;
    std::vector<uint8_t> cursorPixels_;
    CursorImage cursor_{};
    bool hasCursor_ = false;
};

}  // namespace platform
