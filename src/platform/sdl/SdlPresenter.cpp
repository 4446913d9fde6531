// The SDL2 game window.
#include "platform/sdl/SdlPresenter.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {
SdlPresenter* gOpen = nullptr;
SDL_Renderer* gRenderer = nullptr;
SDL_Window* gWindow = nullptr;
}  // namespace

SdlPresenter::SdlPresenter(bool windowed) : windowed_(windowed) {}

SdlPresenter::~SdlPresenter() {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (gOpen == this) {
        gOpen = nullptr;
        gRenderer = nullptr;
        gWindow = nullptr;
    }
}

SDL_Renderer* SdlPresenter::GetRenderer() { return gRenderer; }
SDL_Window* SdlPresenter::GetWindow() { return gWindow; }

bool SdlPresenter::Open(int32_t width, int32_t height) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // Pixels stay sharp when the screen is scaled up.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    const Uint32 flags = windowed_ ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (window_ == nullptr) return false;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) return false;
    SDL_RenderSetLogicalSize(renderer_, width, height);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (texture_ == nullptr) return false;
    width_ = width;
    height_ = height;
    frame_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFF000000u);
    gOpen = this;
    gRenderer = renderer_;
    gWindow = window_;
    return true;
}

void SdlPresenter::SetColours(const ScreenColours& colours) { colours_ = PackColours(colours); }

void SdlPresenter::Update(const ScreenPixels& screen, const ScreenArea& area) {
    if (frame_.empty()) return;
    ScreenArea inside = area;
    inside.left = std::clamp(inside.left, 0, width_);
    inside.right = std::clamp(inside.right, 0, width_);
    inside.top = std::clamp(inside.top, 0, height_);
    inside.bottom = std::clamp(inside.bottom, 0, height_);
    if (inside.left >= inside.right || inside.top >= inside.bottom) return;
    uint32_t* out = frame_.data() + static_cast<size_t>(inside.top) * static_cast<size_t>(width_) + inside.left;
    ConvertToRgb(screen, inside, colours_, out, width_);
    if (!anyChange_) {
        changed_ = inside;
        anyChange_ = true;
    } else {
        changed_.left = std::min(changed_.left, inside.left);
        changed_.top = std::min(changed_.top, inside.top);
        changed_.right = std::max(changed_.right, inside.right);
        changed_.bottom = std::max(changed_.bottom, inside.bottom);
    }
}

void SdlPresenter::Show() {
    if (renderer_ == nullptr) return;
    if (anyChange_) {
        const SDL_Rect rect{changed_.left, changed_.top, changed_.right - changed_.left, changed_.bottom - changed_.top};
        const uint32_t* first = frame_.data() + static_cast<size_t>(changed_.top) * static_cast<size_t>(width_) + changed_.left;
        SDL_UpdateTexture(texture_, &rect, first, width_ * static_cast<int>(sizeof(uint32_t)));
        anyChange_ = false;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    if (!shownOnce_) {
        shownOnce_ = true;
        // How long start-up took to the first picture on the screen, for whoever measures it.
        if (const char* timing = std::getenv("ORV_FRAME_TIMING"); timing != nullptr && std::strcmp(timing, "1") == 0) {
            std::fprintf(stderr, "orv2: first frame after %u ms\n", SDL_GetTicks());
        }
    }
}

}  // namespace platform
