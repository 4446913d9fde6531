// The game menu's background (32000) and its five page panels (32100 load, 32101 save, 32102
// general, 32103 keys, 32104 build-list editor), the developer screen's background (27000) and
// the end-of-game pictures: a galaxy in gold for a victory (16000), a dying sun for a defeat
// (16001); and the six menu buttons' faces, each with its own sign (32310 + k for button 32001 + k,
// + 100 pressed, + 200 disabled).
#include <algorithm>
#include <cmath>

#include "Noise.h"
#include "PanelArt.h"
#include "Painters.h"

namespace art {
namespace {

constexpr float kPi = 3.14159265f;
// Where the pages lie on the menu screen; their panels are painted in page coordinates.
constexpr int kPageLeft = 220;
constexpr int kPageTop = 28;
constexpr int kPageWidth = 412;
constexpr int kPageHeight = 444;

// A well given in screen coordinates, painted onto a page panel.
void PageWell(Canvas& canvas, int x0, int y0, int x1, int y1) {
    PaintWell(canvas, x0 - kPageLeft, y0 - kPageTop, x1 - kPageLeft, y1 - kPageTop);
}

Canvas PagePanel(unsigned seed) {
    Canvas canvas(kPageWidth, kPageHeight);
    PaintMetalPanel(canvas, 0, 0, kPageWidth, kPageHeight, seed);
    PaintTitleStrip(canvas, 8, 8, kPageWidth - 9, 36);
    return canvas;
}

IndexedImage MenuBackground(const Quantiser& quantiser) {
    Canvas canvas(640, 480);
    PaintStarBackdrop(canvas, 3201u, FromRgb(70, 110, 150));
    PaintMetalPanel(canvas, 8, 28, 212, 472, 3202u);
    PaintTitleStrip(canvas, 14, 32, 206, 60);
    // Sockets behind the round menu buttons.
    for (int row = 0; row < 6; ++row) PaintWell(canvas, 20, 68 + 64 * row, 75, 123 + 64 * row);
    // The page area while no page covers it.
    PaintMetalPanel(canvas, kPageLeft, kPageTop, kPageLeft + kPageWidth, kPageTop + kPageHeight, 3203u);
    return quantiser.Quantise(canvas, 0.02f);
}

std::vector<IdPicture> MenuPages(const Quantiser& quantiser) {
    std::vector<IdPicture> pages;
    {
        Canvas load = PagePanel(3210u);
        PageWell(load, 232, 64, 618, 416);
        pages.push_back({32100, quantiser.Quantise(load, 0.02f)});
    }
    {
        Canvas save = PagePanel(3211u);
        PageWell(save, 232, 64, 618, 372);
        PageWell(save, 234, 398, 616, 428);
        pages.push_back({32101, quantiser.Quantise(save, 0.02f)});
    }
    {
        Canvas general = PagePanel(3212u);
        PageWell(general, 250, 96, 277, 184);
        PaintTitleStrip(general, 8, 208 - kPageTop, kPageWidth - 9, 236 - kPageTop);
        PaintTitleStrip(general, 8, 312 - kPageTop, kPageWidth - 9, 340 - kPageTop);
        pages.push_back({32102, quantiser.Quantise(general, 0.02f)});
    }
    {
        Canvas keys = PagePanel(3213u);
        PageWell(keys, 234, 66, 618, 440);
        pages.push_back({32103, quantiser.Quantise(keys, 0.02f)});
    }
    {
        Canvas editor = PagePanel(3214u);
        PageWell(editor, 234, 64, 540, 94);
        PageWell(editor, 234, 102, 616, 256);
        pages.push_back({32104, quantiser.Quantise(editor, 0.02f)});
    }
    return pages;
}

IndexedImage DeveloperBackground(const Quantiser& quantiser) {
    Canvas canvas(640, 480);
    PaintStarBackdrop(canvas, 2701u, FromRgb(60, 80, 160));
    PaintMetalPanel(canvas, 8, 26, 632, 472, 2702u);
    PaintTitleStrip(canvas, 14, 30, 626, 58);
    PaintWell(canvas, 24, 86, 352, 454);
    return quantiser.Quantise(canvas, 0.02f);
}

// Adds light to the canvas: colour times strength, the sum kept below white.
void AddLight(Canvas& canvas, int x, int y, const Colour& colour, float strength) {
    if (strength <= 0.0f) return;
    const Colour sum = canvas.At(x, y) + colour * strength;
    canvas.Set(x, y, {std::min(sum.r, 1.0f), std::min(sum.g, 1.0f), std::min(sum.b, 1.0f)});
}

// The lower band that holds the outcome and the buttons.
void EndPanel(Canvas& canvas, unsigned seed) {
    PaintMetalPanel(canvas, 24, 316, 615, 466, seed);
    PaintTitleStrip(canvas, 110, 322, 529, 354);
    PaintWell(canvas, 36, 358, 603, 384);
}

IndexedImage VictoryPicture(const Quantiser& quantiser) {
    Canvas canvas(640, 480);
    PaintStarBackdrop(canvas, 1601u, FromRgb(150, 110, 40));
    // A spiral galaxy seen at a slant, its arms in gold round a white core.
    const Noise noise(1602u);
    const float cx = 320.0f;
    const float cy = 160.0f;
    for (int y = 0; y < 316; ++y) {
        for (int x = 0; x < 640; ++x) {
            const float dx = (static_cast<float>(x) - cx) / 250.0f;
            const float dy = (static_cast<float>(y) - cy) / 110.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            if (r > 1.3f) continue;
            const float theta = std::atan2(dy, dx);
            const float arm = 0.5f + 0.5f * std::cos(2.0f * (theta - 3.2f * std::log(r + 0.05f)));
            const float dust = 0.6f + 0.4f * noise.Fractal(dx * 4.0f, dy * 4.0f, 0.5f, 4);
            const float fade = std::exp(-r * 2.6f);
            const float arms = std::pow(arm, 3.0f) * fade * dust * 0.9f;
            const float core = std::exp(-r * r * 90.0f) * 1.2f + std::exp(-r * r * 12.0f) * 0.35f;
            AddLight(canvas, x, y, FromRgb(255, 200, 110), arms);
            AddLight(canvas, x, y, FromRgb(255, 245, 220), core);
        }
    }
    EndPanel(canvas, 1603u);
    return quantiser.Quantise(canvas, 0.03f);
}

IndexedImage DefeatPicture(const Quantiser& quantiser) {
    Canvas canvas(640, 480);
    PaintStarBackdrop(canvas, 1611u, FromRgb(70, 50, 140));
    // A dim red sun going out low over the horizon, its corona in cold smoke.
    const Noise noise(1612u);
    const float cx = 320.0f;
    const float cy = 250.0f;
    for (int y = 0; y < 316; ++y) {
        for (int x = 0; x < 640; ++x) {
            const float dx = static_cast<float>(x) - cx;
            const float dy = static_cast<float>(y) - cy;
            const float r = std::sqrt(dx * dx + dy * dy) / 90.0f;
            const float angle = std::atan2(dy, dx);
            if (r < 1.0f) {
                const float limb = std::sqrt(1.0f - r * r);
                const float spots = 0.7f + 0.3f * noise.Fractal(dx / 30.0f, dy / 30.0f, 2.0f, 4);
                canvas.Set(x, y, Mix(FromRgb(60, 8, 6), FromRgb(190, 50, 24), limb * spots));
            } else {
                const float flare = 0.5f + 0.5f * noise.Fractal(std::cos(angle) * 3.0f, std::sin(angle) * 3.0f, r, 3);
                const float glow = std::exp(-(r - 1.0f) * 3.5f) * (0.35f + 0.4f * flare);
                AddLight(canvas, x, y, FromRgb(150, 40, 50), glow * 0.7f);
            }
        }
    }
    // The horizon of a lost world cuts the sun.
    for (int x = 0; x < 640; ++x) {
        const float t = static_cast<float>(x) / 640.0f;
        const int top = 270 + static_cast<int>(10.0f * std::sin(t * kPi) + 6.0f * noise.Fractal(t * 6.0f, 0.3f, 1.0f, 3));
        for (int y = std::max(0, top); y < 316; ++y) {
            const float depth = static_cast<float>(y - top) / 46.0f;
            canvas.Set(x, y, Mix(FromRgb(40, 30, 60), FromRgb(6, 4, 12), std::min(depth * 2.0f, 1.0f)));
        }
    }
    EndPanel(canvas, 1613u);
    return quantiser.Quantise(canvas, 0.03f);
}


// The menu buttons' signs, in the order of their ids: load, save, general, back to the start
// screen, quit, keys. Each says whether (x, y), pixels from the face's middle, lies on it.
enum class Sign { kLoad, kSave, kGeneral, kStart, kQuit, kKeys };

bool OnSign(Sign sign, float x, float y) {
    const float ax = std::fabs(x);
    auto tray = [&] { return (ax <= 9 && y >= 6 && y <= 8) || (ax >= 7.5f && ax <= 9 && y >= 2 && y <= 8); };
    switch (sign) {
    case Sign::kLoad:  // out of the tray, upwards
        return tray() || (ax <= 1.5f && y >= -5 && y <= 4) || (y >= -11 && y <= -4 && ax <= (y + 11) * 0.9f);
    case Sign::kSave:  // down into the tray
        return tray() || (ax <= 1.5f && y >= -11 && y <= -1) || (y >= -3 && y <= 4 && ax <= (4 - y) * 0.9f);
    case Sign::kGeneral: {  // a cog
        const float r = std::hypot(x, y);
        const float a = std::atan2(y, x);
        const float outer = std::cos(8 * a) > 0.1f ? 10.5f : 8.0f;
        return r <= outer && r >= 3.5f;
    }
    case Sign::kStart:  // a house: home, the start screen
        if (ax <= 2.2f && y >= 3 && y <= 9) return false;
        return (y >= -10 + ax * 0.85f && y <= -1 && ax <= 11) || (ax <= 8 && y >= -1 && y <= 9);
    case Sign::kQuit: {  // the power sign
        const float r = std::hypot(x, y);
        return (r >= 7 && r <= 9.5f && !(ax < 4 && y < 0)) || (ax <= 1.4f && y >= -11 && y <= 0);
    }
    case Sign::kKeys: {  // a keyboard
        if (ax > 11.5f || std::fabs(y) > 7.5f) return false;
        if (ax > 10 || std::fabs(y) > 6) return true;
        const float kx = std::fmod(x + 12.0f, 4.0f), ky = std::fmod(y + 6.0f, 4.0f);
        return y > 2 ? (ax < 6.5f && ky > 1) : (kx > 1 && ky > 1);
    }
    }
    return false;
}

// A round menu button: a bevelled ring round a dark well holding the sign, lit when pressed and
// greyed when disabled.
IndexedImage MenuButtonFace(const Quantiser& quantiser, Sign sign, int state) {
    constexpr int kSize = 48;
    Canvas canvas(kSize, kSize);
    const float c = (kSize - 1) / 2.0f;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float dx = static_cast<float>(x) - c, dy = static_cast<float>(y) - c;
            const float d = std::hypot(dx, dy);
            if (d > c + 0.5f) continue;
            Colour colour;
            if (d > c - 1) {
                colour = FromRgb(12, 14, 20);
            } else if (d > c * 0.66f) {
                const float light = std::clamp(0.5f - (dx + dy) / (3.0f * c), 0.0f, 1.0f);
                colour = Mix(FromRgb(44, 48, 62), FromRgb(176, 184, 206), light * 0.8f);
            } else if (d > c * 0.62f) {
                colour = FromRgb(10, 11, 16);
            } else {
                const float glow = std::clamp(1 - d / (c * 0.62f), 0.0f, 1.0f);
                colour = state == 1 ? Mix(FromRgb(30, 80, 140), FromRgb(120, 190, 240), glow)
                                    : Mix(FromRgb(8, 12, 24), FromRgb(30, 56, 100), glow * 0.8f);
                // The sign, with its edges smoothed by sampling each pixel nine times.
                int inside = 0;
                for (int k = 0; k < 9; ++k) {
                    if (OnSign(sign, dx + (static_cast<float>(k % 3) - 1) / 3.0f, dy + (static_cast<float>(k / 3) - 1) / 3.0f)) ++inside;
                }
                const Colour ink = state == 2 ? FromRgb(110, 116, 130) : state == 1 ? FromRgb(255, 255, 255) : FromRgb(196, 226, 255);
                colour = Mix(colour, ink, static_cast<float>(inside) / 9.0f);
            }
            if (state == 2) colour = Mix(colour, FromRgb(60, 62, 70), 0.5f);
            canvas.Set(x, y, colour);
        }
    }
    return quantiser.Quantise(canvas, 0.0f);
}

}  // namespace

std::vector<IdPicture> PaintMenuScreens(const Quantiser& quantiser) {
    std::vector<IdPicture> pictures = MenuPages(quantiser);
    const Sign signs[6] = {Sign::kLoad, Sign::kSave, Sign::kGeneral, Sign::kStart, Sign::kQuit, Sign::kKeys};
    for (int k = 0; k < 6; ++k) {
        for (int state = 0; state < 3; ++state) pictures.push_back({32310 + k + 100 * state, MenuButtonFace(quantiser, signs[k], state)});
    }
    pictures.push_back({32000, MenuBackground(quantiser)});
    pictures.push_back({27000, DeveloperBackground(quantiser)});
    pictures.push_back({16000, VictoryPicture(quantiser)});
    pictures.push_back({16001, DefeatPicture(quantiser)});
    return pictures;
}

}  // namespace art
