// The game window on SDL2: the 640 x 480 screen scaled into a full-screen or resizable window
// through a streaming texture.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/PixelConversion.h"
#include "platform/Presenter.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace platform {

class SdlPresenter : public Presenter {
public:
    static constexpr const char* kTitle = "Orv Velnora 2.0";

    // windowed: a normal resizable window instead of the full screen.
    explicit SdlPresenter(bool windowed);
    ~SdlPresenter() override;

    bool Open(int32_t width, int32_t height) override;
    void SetColours(const ScreenColours& colours) override;
    void Update(const ScreenPixels& screen, const ScreenArea& area) override;
    void Show() override;
    void WaitForVerticalBlank() override {}

    // The open window's renderer (what maps window points to screen points), or null.
    static SDL_Renderer* GetRenderer();
    static SDL_Window* GetWindow();

private:
    bool windowed_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int32_t width_ = 0;
    int32_t height_ = 0;
    PackedColours colours_{};
    std::vector<uint32_t> frame_;
    // The union of the areas updated since the last Show: the part of the texture to refresh.
    ScreenArea changed_;
    bool anyChange_ = false;
    bool shownOnce_ = false;
};

}  // namespace platform
