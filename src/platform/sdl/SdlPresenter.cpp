// The SDL2 game window.
#include "platform/sdl/SdlPresenter.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/Termination.h"

namespace platform {

namespace {

SdlPresenter* gOpen = nullptr;

// More separate areas than this are sent as the one rectangle around them.
constexpr size_t kMaxAreas = 32;
// How long a window manager may take to make the window cover the display.
constexpr int kFullScreenWaitMs = 600;

bool Overlap(const ScreenArea& a, const ScreenArea& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

void Join(ScreenArea& into, const ScreenArea& area) {
    into.left = std::min(into.left, area.left);
    into.top = std::min(into.top, area.top);
    into.right = std::max(into.right, area.right);
    into.bottom = std::max(into.bottom, area.bottom);
}

// True when the window's real size on the X server is the display's: without a window manager
// nobody answers SDL's request for full screen, and the window stays as it was made while SDL
// believes it covers the display.
bool CoversDisplay(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return true;
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &bounds) != 0) return true;
    for (int waited = 0; waited <= kFullScreenWaitMs; waited += 20) {
        XSync(info.info.x11.display, False);
        XWindowAttributes attributes;
        if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) != 0 &&
            attributes.width == bounds.w && attributes.height == bounds.h) {
            return true;
        }
        SDL_Delay(20);
    }
    return false;
}

// A display that went away (its server ended, the session closed) ends the game at once, but
// with its last words (the game saved), instead of Xlib's bare exit.
int OnDisplayLost(Display*) { return 0; }

void OnDisplayLostExit(Display*, void*) {
    std::fprintf(stderr, "orv2: the display went away\n");
    EndNow();
}

void WatchDisplay(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
    XSetIOErrorHandler(&OnDisplayLost);
    XSetIOErrorExitHandler(info.info.x11.display, &OnDisplayLostExit, nullptr);
}

// The display forgets what an uncovered part of the window showed: all of it goes out again at
// the next Show. Watched as the events arrive, so it holds while a movie plays too, which reads
// only input from the queue.
int WatchExposure(void*, SDL_Event* event) {
    if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_EXPOSED) SdlPresenter::Invalidate();
    return 0;
}

}  // namespace

ScreenLayout ScreenLayout::Of(int32_t windowWidth, int32_t windowHeight, int32_t screenWidth, int32_t screenHeight,
                              bool smooth) {
    ScreenLayout layout;
    layout.windowWidth = windowWidth;
    layout.windowHeight = windowHeight;
    if (screenWidth <= 0 || screenHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return layout;
    const int32_t whole = std::min(windowWidth / screenWidth, windowHeight / screenHeight);
    if (!smooth && whole >= 1) {
        layout.scale = whole;
        layout.width = screenWidth * whole;
        layout.height = screenHeight * whole;
    } else {
        // Stretched as far as the shape allows (also a window smaller than the screen).
        const double factor = std::min(static_cast<double>(windowWidth) / screenWidth,
                                       static_cast<double>(windowHeight) / screenHeight);
        layout.scale = std::max(1, static_cast<int32_t>(std::lround(factor)));
        layout.width = std::min(windowWidth, static_cast<int32_t>(std::lround(screenWidth * factor)));
        layout.height = std::min(windowHeight, static_cast<int32_t>(std::lround(screenHeight * factor)));
    }
    layout.left = (windowWidth - layout.width) / 2;
    layout.top = (windowHeight - layout.height) / 2;
    return layout;
}

bool ScreenLayout::ToScreen(int32_t windowX, int32_t windowY, int32_t screenWidth, int32_t screenHeight, int32_t& x,
                            int32_t& y) const {
    if (width <= 0 || height <= 0) {
        x = std::clamp(windowX, 0, std::max(screenWidth - 1, 0));
        y = std::clamp(windowY, 0, std::max(screenHeight - 1, 0));
        return windowX >= 0 && windowY >= 0 && windowX < screenWidth && windowY < screenHeight;
    }
    const int64_t dx = static_cast<int64_t>(windowX) - left;
    const int64_t dy = static_cast<int64_t>(windowY) - top;
    const bool inside = dx >= 0 && dy >= 0 && dx < width && dy < height;
    x = static_cast<int32_t>(std::clamp<int64_t>(dx >= 0 ? dx * screenWidth / width : -1, 0, screenWidth - 1));
    y = static_cast<int32_t>(std::clamp<int64_t>(dy >= 0 ? dy * screenHeight / height : -1, 0, screenHeight - 1));
    return inside;
}

void ScaleArea(const uint32_t* from, int32_t fromPitch, int32_t width, int32_t height, int32_t factor, uint32_t* out,
               int32_t outPitch) {
    const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(factor) * sizeof(uint32_t);
    for (int32_t y = 0; y < height; ++y) {
        const uint32_t* source = from + static_cast<ptrdiff_t>(y) * fromPitch;
        uint32_t* first = out + static_cast<ptrdiff_t>(y) * factor * outPitch;
        uint32_t* to = first;
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t colour = source[x];
            for (int32_t k = 0; k < factor; ++k) *to++ = colour;
        }
        for (int32_t k = 1; k < factor; ++k) std::memcpy(first + static_cast<ptrdiff_t>(k) * outPitch, first, rowBytes);
    }
}

SdlPresenter::SdlPresenter(bool windowed, bool smooth) : windowed_(windowed), smooth_(smooth) {}

SdlPresenter::~SdlPresenter() {
    if (window_ != nullptr) SDL_SetCursor(SDL_GetDefaultCursor());
    ForgetCursors();
    if (frameSurface_ != nullptr) SDL_FreeSurface(frameSurface_);
    if (window_ != nullptr) {
        SDL_DelEventWatch(&WatchExposure, nullptr);
        SDL_DestroyWindow(window_);
    }
    if (gOpen == this) gOpen = nullptr;
}

SDL_Window* SdlPresenter::GetWindow() { return gOpen != nullptr ? gOpen->window_ : nullptr; }

ScreenLayout SdlPresenter::GetLayout() { return gOpen != nullptr ? gOpen->layout_ : ScreenLayout(); }

void SdlPresenter::Invalidate() {
    if (gOpen != nullptr) gOpen->wholeWindow_ = true;
}

bool SdlPresenter::Open(int32_t width, int32_t height) {
    // The window's own framebuffer (shared memory on X11), which takes just the changed areas,
    // not a texture presented whole at every update. SDL chooses once, at the first window
    // surface, for the rest of the run: full screen and a window alike.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               windowed_ ? SDL_WINDOW_RESIZABLE : 0);
    if (window_ == nullptr) return false;
    SDL_SetWindowMinimumSize(window_, width, height);
    WatchDisplay(window_);
    SDL_AddEventWatch(&WatchExposure, nullptr);
    width_ = width;
    height_ = height;
    frame_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    gOpen = this;
    if (!windowed_) GoFullScreen();
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) return false;
    Relayout(surface);
    return true;
}

void SdlPresenter::GoFullScreen() {
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (CoversDisplay(window_)) return;
    // No window manager: a borderless window over the whole display does the same.
    SDL_SetWindowFullscreen(window_, 0);
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &bounds) != 0) return;
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
    SDL_RaiseWindow(window_);
    if (!CoversDisplay(window_)) std::fprintf(stderr, "orv2: the window could not cover the display\n");
}

bool SdlPresenter::SetFullScreen(bool fullScreen) {
    if (window_ == nullptr) return false;
    if (fullScreen == !windowed_) return true;
    windowed_ = !fullScreen;
    if (fullScreen) {
        GoFullScreen();
    } else {
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowResizable(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, width_, height_);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    wholeWindow_ = true;
    layout_ = ScreenLayout();
    return true;
}

bool SdlPresenter::SetSmoothScaling(bool smooth) {
    if (window_ == nullptr) return false;
    if (smooth == smooth_) return true;
    smooth_ = smooth;
    // Laid out anew at the next Show, bars and all.
    relayout_ = true;
    return true;
}

void SdlPresenter::SetColours(const ScreenColours& colours) {
    screenColours_ = colours;
    colours_ = PackColours(colours);
    // The pointer is drawn in the screen's colours: a fade fades it too.
    ForgetCursors();
    if (hasCursor_) ShowCursorFrame();
}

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
    // Overlapping areas are sent once, as one.
    for (ScreenArea& known : changed_) {
        if (Overlap(known, inside)) {
            Join(known, inside);
            return;
        }
    }
    if (changed_.size() >= kMaxAreas) {
        for (const ScreenArea& known : changed_) Join(inside, known);
        changed_.clear();
    }
    changed_.push_back(inside);
}

void SdlPresenter::Relayout(SDL_Surface* surface) {
    relayout_ = false;
    const ScreenLayout before = layout_;
    layout_ = ScreenLayout::Of(surface->w, surface->h, width_, height_, smooth_);
    // The frame holds 0xFFRRGGBB words: the window's own format when its pixels have those bits
    // (they go out as they are), else ARGB that a blit converts.
    const Uint32 format = surface->format->format == SDL_PIXELFORMAT_RGB888 ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
    if (frameSurface_ == nullptr || frameSurface_->format->format != format) {
        if (frameSurface_ != nullptr) SDL_FreeSurface(frameSurface_);
        frameSurface_ = SDL_CreateRGBSurfaceWithFormatFrom(frame_.data(), width_, height_, 32,
                                                           width_ * static_cast<int>(sizeof(uint32_t)), format);
    }
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    changed_.assign(1, ScreenArea{0, 0, width_, height_});
    wholeWindow_ = true;
    if (before.scale != layout_.scale) {
        ForgetCursors();
        if (hasCursor_) ShowCursorFrame();
    }
}

bool SdlPresenter::IsStretched() const {
    return smooth_ || layout_.width != width_ * layout_.scale || layout_.height != height_ * layout_.scale;
}

SDL_Rect SdlPresenter::WindowRectOf(const ScreenArea& area) const {
    return SDL_Rect{layout_.left + area.left * layout_.scale, layout_.top + area.top * layout_.scale,
                    (area.right - area.left) * layout_.scale, (area.bottom - area.top) * layout_.scale};
}

void SdlPresenter::DrawArea(SDL_Surface* surface, const ScreenArea& area) {
    if (frameSurface_ == nullptr) return;
    if (IsStretched()) {
        // The whole screen at once, so the filter has the same neighbours everywhere.
        SDL_Rect to{layout_.left, layout_.top, layout_.width, layout_.height};
        if (smooth_ && surface->format->format == frameSurface_->format->format) {
            SDL_SoftStretchLinear(frameSurface_, nullptr, surface, &to);
        } else {
            SDL_BlitScaled(frameSurface_, nullptr, surface, &to);
        }
        return;
    }
    const int32_t width = area.right - area.left;
    const int32_t height = area.bottom - area.top;
    SDL_Rect from{area.left, area.top, width, height};
    SDL_Rect to = WindowRectOf(area);
    if (surface->format->format != frameSurface_->format->format) {
        SDL_BlitScaled(frameSurface_, &from, surface, &to);
        return;
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    const int32_t pitch = surface->pitch / static_cast<int32_t>(sizeof(uint32_t));
    uint32_t* out = static_cast<uint32_t*>(surface->pixels) + static_cast<ptrdiff_t>(to.y) * pitch + to.x;
    const uint32_t* source = frame_.data() + static_cast<size_t>(area.top) * static_cast<size_t>(width_) + area.left;
    ScaleArea(source, width_, width, height, layout_.scale, out, pitch);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

void SdlPresenter::Show() {
    if (window_ == nullptr) return;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) return;
    if (relayout_ || surface->w != layout_.windowWidth || surface->h != layout_.windowHeight || frameSurface_ == nullptr) {
        Relayout(surface);
    }
    if (changed_.empty() && !wholeWindow_) return;
    std::vector<SDL_Rect> rects;
    if (IsStretched()) {
        if (!changed_.empty()) DrawArea(surface, ScreenArea{0, 0, width_, height_});
        rects.push_back(SDL_Rect{layout_.left, layout_.top, layout_.width, layout_.height});
    } else {
        for (const ScreenArea& area : changed_) {
            DrawArea(surface, area);
            rects.push_back(WindowRectOf(area));
        }
    }
    changed_.clear();
    // Only the changed part goes to the display: a still screen with a small change costs that
    // change, not the whole window.
    if (wholeWindow_) {
        SDL_UpdateWindowSurface(window_);
        wholeWindow_ = false;
    } else if (!rects.empty()) {
        SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
    }
    if (!shownOnce_) {
        shownOnce_ = true;
        // How long start-up took to the first picture on the screen, for whoever measures it.
        if (const char* timing = std::getenv("ORV_FRAME_TIMING"); timing != nullptr && std::strcmp(timing, "1") == 0) {
            std::fprintf(stderr, "orv2: first frame after %u ms\n", SDL_GetTicks());
        }
    }
}

bool SdlPresenter::SetCursorImage(const CursorImage& image) {
    if (window_ == nullptr || image.pixels == nullptr || image.width <= 0 || image.height <= 0) return false;
    cursorPixels_.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    for (int32_t y = 0; y < image.height; ++y) {
        std::memcpy(cursorPixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(image.width),
                    image.pixels + static_cast<ptrdiff_t>(y) * image.pitch, static_cast<size_t>(image.width));
    }
    cursor_ = image;
    cursor_.pixels = cursorPixels_.data();
    cursor_.pitch = image.width;
    hasCursor_ = true;
    ShowCursorFrame();
    return true;
}

void SdlPresenter::ShowCursorFrame() {
    auto found = cursors_.find(cursor_.key);
    if (found == cursors_.end()) {
        const int32_t scale = std::max(1, layout_.scale);
        SDL_Surface* picture =
            SDL_CreateRGBSurfaceWithFormat(0, cursor_.width * scale, cursor_.height * scale, 32, SDL_PIXELFORMAT_ARGB8888);
        if (picture == nullptr) return;
        SDL_LockSurface(picture);
        auto* pixels = static_cast<uint32_t*>(picture->pixels);
        const int32_t pitch = picture->pitch / static_cast<int32_t>(sizeof(uint32_t));
        for (int32_t y = 0; y < picture->h; ++y) {
            for (int32_t x = 0; x < picture->w; ++x) {
                const uint8_t index = cursor_.pixels[static_cast<size_t>(y / scale) * static_cast<size_t>(cursor_.width) +
                                                     static_cast<size_t>(x / scale)];
                const ScreenColour& colour = screenColours_[index];
                pixels[static_cast<ptrdiff_t>(y) * pitch + x] =
                    index == kCursorTransparent ? 0u
                                                : 0xFF000000u | static_cast<uint32_t>(colour.red) << 16 |
                                                      static_cast<uint32_t>(colour.green) << 8 | colour.blue;
            }
        }
        SDL_UnlockSurface(picture);
        SDL_Cursor* cursor = SDL_CreateColorCursor(picture, cursor_.hotX * scale + scale / 2, cursor_.hotY * scale + scale / 2);
        SDL_FreeSurface(picture);
        if (cursor == nullptr) return;
        found = cursors_.emplace(cursor_.key, cursor).first;
    }
    SDL_SetCursor(found->second);
    SDL_ShowCursor(SDL_ENABLE);
}

void SdlPresenter::ForgetCursors() {
    // The cursor on show is replaced before it is freed.
    if (!cursors_.empty() && window_ != nullptr) SDL_SetCursor(SDL_GetDefaultCursor());
    for (auto& [key, cursor] : cursors_) SDL_FreeCursor(cursor);
    cursors_.clear();
}

}  // namespace platform
