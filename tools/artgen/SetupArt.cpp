// The start and set-up screens' backgrounds, and the star layers behind the galaxy preview and
// the fleet viewer.
#include <cmath>
#include <cstdint>
#include <vector>

#include "Noise.h"
#include "Painters.h"

namespace art {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr float kPi = 3.14159265f;

struct Box {
    int left, top, right, bottom;
};

// Nearest colour among the indices a screen of one look may use: the shared ones and its tint.
class LookQuantiser {
public:
    LookQuantiser(const LookPalettes& palettes, int look) : palette_(palettes.Get(look)) {
        for (int index : palettes.SharedIndices()) {
            if (index >= 70) indices_.push_back(index);
        }
        // A few interface greys help the panels.
        for (int index : {0, 2, 3, 4, 5, 6, 7}) indices_.push_back(index);
        for (int index : palettes.TintIndices()) indices_.push_back(index);
        table_.assign(kLevels * kLevels * kLevels, -1);
    }

    uint8_t Nearest(const Colour& colour, int x, int y, float dither) {
        static constexpr float kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
        const float offset = dither * (kBayer[y & 3][x & 3] / 16.0f - 0.5f);
        auto level = [offset](float c) {
            return std::clamp(static_cast<int>((c + offset) * (kLevels - 1) + 0.5f), 0, kLevels - 1);
        };
        const int r = level(colour.r);
        const int g = level(colour.g);
        const int b = level(colour.b);
        int& cell = table_[static_cast<size_t>((r * kLevels + g) * kLevels + b)];
        if (cell < 0) cell = Search(r * 255 / (kLevels - 1), g * 255 / (kLevels - 1), b * 255 / (kLevels - 1));
        return static_cast<uint8_t>(cell);
    }

    IndexedImage Quantise(const Canvas& canvas, float dither) {
        IndexedImage image{canvas.Width(), canvas.Height(), std::vector<uint8_t>(static_cast<size_t>(canvas.Width() * canvas.Height()))};
        for (int y = 0; y < canvas.Height(); ++y) {
            for (int x = 0; x < canvas.Width(); ++x) {
                image.pixels[static_cast<size_t>(y * canvas.Width() + x)] =
                    canvas.IsCovered(x, y) ? Nearest(canvas.At(x, y), x, y, dither) : static_cast<uint8_t>(kTransparentIndex);
            }
        }
        return image;
    }

private:
    static constexpr int kLevels = 48;

    int Search(int r, int g, int b) const {
        int best = 0;
        long bestDistance = -1;
        for (int index : indices_) {
            const Rgb& c = palette_[static_cast<size_t>(index)];
            const long dr = c.r - r;
            const long dg = c.g - g;
            const long db = c.b - b;
            const long distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
            if (bestDistance < 0 || distance < bestDistance) {
                bestDistance = distance;
                best = index;
            }
        }
        return best;
    }

    const Palette& palette_;
    std::vector<int> indices_;
    std::vector<int> table_;
};

Colour TintColour(const LookPalettes& palettes, int look, float t) {
    const std::vector<int>& tint = palettes.TintIndices();
    const int shade = std::clamp(static_cast<int>(t * static_cast<float>(tint.size() - 1) + 0.5f), 0,
                                 static_cast<int>(tint.size()) - 1);
    const Rgb& c = palettes.Get(look)[static_cast<size_t>(tint[static_cast<size_t>(shade)])];
    return FromRgb(c.r, c.g, c.b);
}

// A small deterministic generator for star places.
struct Scatter {
    uint32_t state;
    uint32_t Next() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    float Unit() { return static_cast<float>(Next() % 100000) / 100000.0f; }
};

// Deep space: a dark gradient of the look's tint, a nebula in two hues and three kinds of stars.
void Space(Canvas& canvas, const LookPalettes& palettes, int look, const Colour& nebulaA, const Colour& nebulaB,
           unsigned seed, float nebulaStrength) {
    const Noise noise(seed);
    const int w = canvas.Width();
    const int h = canvas.Height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float fx = static_cast<float>(x) / 160.0f;
            const float fy = static_cast<float>(y) / 160.0f;
            Colour c = TintColour(palettes, look, 0.05f + 0.05f * static_cast<float>(y) / static_cast<float>(h)) * 0.6f;
            const float cloud = std::max(0.0f, noise.Fractal(fx, fy, 0.3f, 5) * 0.9f + 0.15f);
            const float streak = noise.Ridged(fx * 0.7f + 4.0f, fy * 1.3f, 1.7f, 4);
            c = c + nebulaA * (cloud * cloud * nebulaStrength) + nebulaB * (streak * streak * streak * nebulaStrength * 0.5f);
            canvas.Set(x, y, c);
        }
    }
    Scatter scatter{seed * 7919u + 17u};
    for (int i = 0; i < w * h / 260; ++i) {
        const int x = static_cast<int>(scatter.Next() % static_cast<uint32_t>(w));
        const int y = static_cast<int>(scatter.Next() % static_cast<uint32_t>(h));
        const float bright = 0.25f + 0.75f * std::pow(scatter.Unit(), 3.0f);
        const Colour tint = scatter.Next() % 3 == 0 ? FromRgb(255, 225, 190) : FromRgb(200, 215, 255);
        canvas.Set(x, y, canvas.At(x, y) + tint * bright);
        if (bright > 0.8f) {
            // The brightest stars glint with a small cross.
            for (int d = 1; d <= 2; ++d) {
                const float fade = bright * (d == 1 ? 0.45f : 0.18f);
                if (x - d >= 0) canvas.Set(x - d, y, canvas.At(x - d, y) + tint * fade);
                if (x + d < w) canvas.Set(x + d, y, canvas.At(x + d, y) + tint * fade);
                if (y - d >= 0) canvas.Set(x, y - d, canvas.At(x, y - d) + tint * fade);
                if (y + d < h) canvas.Set(x, y + d, canvas.At(x, y + d) + tint * fade);
            }
        }
    }
}

// A planet's night side rising from below, lit from the upper right, with a thin atmosphere.
void Planet(Canvas& canvas, float cx, float cy, float radius, const Colour& land, const Colour& air, unsigned seed) {
    const Noise noise(seed);
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            const float dx = static_cast<float>(x) - cx;
            const float dy = static_cast<float>(y) - cy;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > radius + 26) continue;
            if (d <= radius) {
                const float nz = std::sqrt(std::max(0.0f, radius * radius - d * d)) / radius;
                const float nx = dx / radius;
                const float ny = dy / radius;
                const float light = std::max(0.0f, 0.55f * nx - 0.75f * ny + 0.35f * nz);
                const float surface = 0.6f + 0.4f * noise.Fractal(nx * 3.0f, ny * 3.0f, nz * 3.0f, 5);
                Colour c = land * (surface * (0.08f + 0.9f * light * light));
                // The limb glows where the air is thick.
                const float rim = std::pow(1.0f - nz, 4.0f);
                c = c + air * (rim * (0.2f + 0.9f * light));
                canvas.Set(x, y, c);
            } else {
                const float out = (d - radius) / 26.0f;
                const float side = std::max(0.0f, 0.55f * dx / d - 0.75f * dy / d + 0.3f);
                const float glow = std::pow(1.0f - out, 3.0f) * (0.15f + side);
                canvas.Set(x, y, canvas.At(x, y) + air * glow);
            }
        }
    }
}

// A spiral galaxy seen at a slant, its arms in the look's hue.
void Galaxy(Canvas& canvas, float cx, float cy, float size, const Colour& core, const Colour& arms, unsigned seed) {
    const Noise noise(seed);
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            const float dx = (static_cast<float>(x) - cx) / size;
            const float dy = (static_cast<float>(y) - cy) / (size * 0.55f);
            // Turned 20 degrees.
            const float u = dx * 0.94f + dy * 0.34f;
            const float v = -dx * 0.34f + dy * 0.94f;
            const float r = std::sqrt(u * u + v * v);
            if (r > 1.3f) continue;
            const float angle = std::atan2(v, u);
            const float spiral = 0.5f + 0.5f * std::cos(2.0f * angle - 7.0f * std::log(r + 0.05f));
            const float dust = 0.7f + 0.3f * noise.Fractal(u * 6.0f, v * 6.0f, 0.5f, 4);
            const float fall = std::exp(-r * 2.6f);
            Colour add = arms * (spiral * spiral * fall * dust * 1.3f) + core * std::exp(-r * r * 60.0f) * 1.4f;
            canvas.Set(x, y, canvas.At(x, y) + add);
        }
    }
}

// Dark bevelled metal, a little lighter at the top, with rivets in the corners.
void MetalPanel(Canvas& canvas, const Box& box, unsigned seed) {
    const Noise grain(seed);
    const int w = box.right - box.left;
    const int h = box.bottom - box.top;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            const int lx = x - box.left;
            const int ly = y - box.top;
            const float t = static_cast<float>(ly) / static_cast<float>(h - 1);
            Colour c = Mix(FromRgb(58, 64, 80), FromRgb(30, 34, 44), t);
            c = c * (1.0f + 0.04f * grain.Fractal(static_cast<float>(lx) * 0.05f, static_cast<float>(ly) * 0.8f, 0.0f, 2));
            if (lx == 0 || ly == 0 || lx == w - 1 || ly == h - 1) {
                c = FromRgb(8, 10, 14);
            } else if (lx <= 2 || ly <= 2) {
                c = Mix(c, FromRgb(200, 208, 228), 0.35f);
            } else if (lx >= w - 3 || ly >= h - 3) {
                c = Mix(c, FromRgb(12, 14, 20), 0.7f);
            }
            canvas.Set(x, y, c);
        }
    }
    for (int corner = 0; corner < 4; ++corner) {
        const int rx = corner % 2 == 0 ? box.left + 8 : box.right - 9;
        const int ry = corner < 2 ? box.top + 8 : box.bottom - 9;
        canvas.Set(rx, ry, FromRgb(200, 208, 228));
        canvas.Set(rx + 1, ry, FromRgb(120, 128, 148));
        canvas.Set(rx, ry + 1, FromRgb(90, 96, 112));
        canvas.Set(rx + 1, ry + 1, FromRgb(16, 18, 24));
    }
}

// A recessed field: darker, shadowed at the top and left, lit at the bottom and right.
void Well(Canvas& canvas, const Box& box) {
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            Colour c = canvas.At(x, y) * 0.55f;
            if (y == box.top || x == box.left) c = FromRgb(10, 12, 18);
            else if (y == box.bottom - 1 || x == box.right - 1) c = FromRgb(110, 118, 140);
            canvas.Set(x, y, c);
        }
    }
}

// A thin light line under a panel heading.
void Rule(Canvas& canvas, int left, int right, int y) {
    for (int x = left; x < right; ++x) {
        const float t = static_cast<float>(x - left) / static_cast<float>(right - left);
        const float fade = std::sin(t * kPi);
        canvas.Set(x, y, Mix(canvas.At(x, y), FromRgb(150, 170, 210), 0.7f * fade));
        canvas.Set(x, y + 1, Mix(canvas.At(x, y + 1), FromRgb(10, 12, 16), 0.6f * fade));
    }
}

// The start screen's title plate, with the well its name sits in.
void TitlePlate(Canvas& canvas, int left, unsigned seed) {
    MetalPanel(canvas, {left, 24, left + 340, 88}, seed);
    Well(canvas, {left + 8, 30, left + 332, 82});
}

// The set-up screen's title plate and its two panels, each ruled under its heading.
void SetupPanels(Canvas& canvas, unsigned seed) {
    MetalPanel(canvas, {150, 4, 490, 42}, seed);
    Well(canvas, {156, 8, 484, 38});
    MetalPanel(canvas, {12, 48, 324, 472}, seed + 2);
    MetalPanel(canvas, {330, 48, 628, 472}, seed + 4);
    Rule(canvas, 24, 312, 77);
    Rule(canvas, 342, 616, 77);
}

IndexedImage StartFirstLook(const LookPalettes& palettes) {
    constexpr int kLook = 1;
    Canvas canvas(kWidth, kHeight);
    Space(canvas, palettes, kLook, FromRgb(40, 60, 120), FromRgb(90, 110, 170), 3101u, 0.45f);
    Planet(canvas, 150.0f, 830.0f, 520.0f, FromRgb(120, 140, 170), FromRgb(90, 150, 255), 31001u);
    TitlePlate(canvas, 150, 7u);
    MetalPanel(canvas, {396, 116, 624, 440}, 9u);
    Rule(canvas, 410, 610, 146);
    LookQuantiser quantiser(palettes, kLook);
    return quantiser.Quantise(canvas, 0.04f);
}

IndexedImage StartSecondLook(const LookPalettes& palettes) {
    constexpr int kLook = 16;
    Canvas canvas(kWidth, kHeight);
    Space(canvas, palettes, kLook, FromRgb(80, 30, 100), FromRgb(150, 70, 170), 3201u, 0.5f);
    Galaxy(canvas, 450.0f, 290.0f, 210.0f, FromRgb(255, 235, 200), FromRgb(180, 120, 230), 32002u);
    TitlePlate(canvas, 280, 11u);
    MetalPanel(canvas, {16, 116, 244, 440}, 13u);
    Rule(canvas, 30, 230, 146);
    LookQuantiser quantiser(palettes, kLook);
    return quantiser.Quantise(canvas, 0.04f);
}

IndexedImage SetupScreen(const LookPalettes& palettes) {
    constexpr int kLook = 5;
    Canvas canvas(kWidth, kHeight);
    Space(canvas, palettes, kLook, FromRgb(30, 50, 110), FromRgb(60, 90, 160), 1001u, 0.35f);
    SetupPanels(canvas, 15u);
    Well(canvas, {24, 78, 316, 370});  // the galaxy preview's frame
    Well(canvas, {334, 78, 618, 104});  // the empire name
    Well(canvas, {364, 128, 594, 172});  // the flags
    Well(canvas, {336, 202, 616, 432});  // the fleet
    LookQuantiser quantiser(palettes, kLook);
    return quantiser.Quantise(canvas, 0.04f);
}

// The network screens: the provider screen in the start screen's look, the lobby, host and
// waiting room on the set-up screen's two panels, each with wells behind its lists and entries.
IndexedImage NetworkScreen(const LookPalettes& palettes, int id) {
    const int look = id == 44000 ? 1 : 5;
    Canvas canvas(kWidth, kHeight);
    if (id == 44000) {
        Space(canvas, palettes, look, FromRgb(40, 60, 120), FromRgb(90, 110, 170), 4401u, 0.45f);
        Planet(canvas, 520.0f, 820.0f, 460.0f, FromRgb(110, 150, 160), FromRgb(90, 180, 230), 44001u);
        TitlePlate(canvas, 150, 21u);
        MetalPanel(canvas, {196, 124, 444, 420}, 23u);
        Rule(canvas, 212, 428, 350);
    } else {
        Space(canvas, palettes, look, FromRgb(30, 50, 110), FromRgb(60, 90, 160), static_cast<unsigned>(id), 0.35f);
        SetupPanels(canvas, 25u);
        if (id == 44300) {
            Well(canvas, {22, 78, 318, 202});   // sessions
            Well(canvas, {22, 230, 318, 256});  // address
            Well(canvas, {22, 282, 318, 308});  // password
            Well(canvas, {336, 78, 616, 358});  // preview
        } else if (id == 44500) {
            Well(canvas, {24, 78, 316, 370});   // preview
            Well(canvas, {334, 78, 618, 104});  // game name
            Well(canvas, {334, 132, 618, 158});  // password
        } else {
            Well(canvas, {22, 78, 318, 262});   // players
            Well(canvas, {22, 292, 318, 340});  // messages
            Well(canvas, {22, 346, 214, 372});  // chat
            Well(canvas, {334, 78, 618, 104});  // name
            Well(canvas, {364, 128, 594, 172});  // flags
            Well(canvas, {364, 201, 594, 227});  // species
            Well(canvas, {336, 258, 616, 432});  // fleet
        }
    }
    LookQuantiser quantiser(palettes, look);
    return quantiser.Quantise(canvas, 0.04f);
}

// A layer of stars that wraps left to right: glows are drawn on both sides of the seam.
void WrappedStar(Canvas& canvas, int x, int y, float bright, const Colour& tint, int reach, bool onBlack,
                 bool wrapDown = false) {
    const int w = canvas.Width();
    const int h = canvas.Height();
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const int py = wrapDown ? ((y + dy) % h + h) % h : y + dy;
            if (py < 0 || py >= h) continue;
            const int px = ((x + dx) % w + w) % w;
            const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
            const float cross = (dx == 0 || dy == 0) ? 0.35f : 0.0f;
            const float fall = std::max(0.0f, 1.0f - d / (static_cast<float>(reach) + 0.5f));
            const float light = bright * (d < 0.5f ? 1.0f : fall * fall * 0.5f + cross * fall);
            if (light < 0.08f) continue;
            const Colour base = canvas.IsCovered(px, py) ? canvas.At(px, py) : Colour{};
            if (!onBlack && !canvas.IsCovered(px, py) && light < 0.25f) continue;
            canvas.Set(px, py, base + tint * light);
        }
    }
}

}  // namespace

std::vector<IdPicture> PaintSetupBackgrounds(const LookPalettes& palettes) {
    return {{31000, StartFirstLook(palettes)}, {30000, StartSecondLook(palettes)}, {10000, SetupScreen(palettes)},
            {44000, NetworkScreen(palettes, 44000)}, {44300, NetworkScreen(palettes, 44300)},
            {44500, NetworkScreen(palettes, 44500)}, {44700, NetworkScreen(palettes, 44700)}};
}

// A battle's sky, tiling both ways: two layers of nebula with dark dust lanes through them, a
// bright star's glow, and the far stars; each sky its own hues so sectors differ. The noise is
// periodic over the tile, so the edges meet without blending the tile with shifted copies of
// itself, and the tile is larger than the battle view (600 x 423): the view never shows the star
// twice or a repeat of the clouds side by side.
IndexedImage PaintBattleSky(const Quantiser& quantiser, int sky) {
    constexpr int kWidth = kBattleSkyWidth;
    constexpr int kHeight = kBattleSkyHeight;
    constexpr float kCell = 64.0f;  // the coarsest cloud's lattice cell, a divisor of both sides
    constexpr int kPeriodX = static_cast<int>(kWidth / kCell);
    constexpr int kPeriodY = static_cast<int>(kHeight / kCell);
    struct Hues {
        Colour deep, bright, glow;
        float strength;
    };
    static const Hues kHues[kBattleSkies] = {
        {FromRgb(40, 30, 110), FromRgb(150, 90, 220), FromRgb(255, 235, 200), 1.0f},   // violet veil
        {FromRgb(110, 20, 30), FromRgb(255, 120, 80), FromRgb(255, 210, 150), 1.0f},   // red emission cloud
        {FromRgb(10, 70, 80), FromRgb(80, 200, 190), FromRgb(200, 240, 255), 0.85f},   // teal dust
        {FromRgb(20, 30, 70), FromRgb(110, 140, 230), FromRgb(255, 250, 235), 0.55f},  // thin blue haze
    };
    const Hues& hues = kHues[sky];
    const Noise noise(static_cast<uint32_t>(9100 + sky * 17));
    const Noise dust(static_cast<uint32_t>(9200 + sky * 17));
    const Noise warp(static_cast<uint32_t>(9250 + sky * 17));
    // Periodic noise at a scale of `cells` lattice cells per coarsest cell.
    auto tiled = [&](const Noise& n, float x, float y, int cells, int octaves) {
        const float scale = static_cast<float>(cells) / kCell;
        return n.TiledFractal(x * scale, y * scale, kPeriodX * cells, kPeriodY * cells, octaves);
    };
    auto smooth = [](float from, float to, float v) {
        const float t = std::clamp((v - from) / (to - from), 0.0f, 1.0f);
        return t * t * (3.0f - 2.0f * t);
    };
    Canvas canvas(kWidth, kHeight);
    const float glowX = 150.0f + 110.0f * static_cast<float>(sky);
    const float glowY = 110.0f + 100.0f * static_cast<float>(sky % 3);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float fx = static_cast<float>(x);
            const float fy = static_cast<float>(y);
            // The clouds drift along a warped field, so they billow instead of following the lattice.
            const float wx = fx + 30.0f * tiled(warp, fx, fy, 1, 2);
            const float wy = fy + 30.0f * tiled(warp, fx + 300.0f, fy, 1, 2);
            // Soft steps only: a clamp's corner shows as a hard band once the colours are few.
            const float cloud = smooth(-0.35f, 0.9f, tiled(noise, wx, wy, 1, 6)) * 1.1f;
            const float wisps = smooth(-0.4f, 0.7f, tiled(noise, wx + 48.0f, wy, 3, 4));
            const float lanes = smooth(-0.3f, 0.5f, tiled(dust, wx, wy, 2, 5));
            Colour c = FromRgb(2, 3, 8);
            c = c + hues.deep * (cloud * 0.9f * hues.strength);
            c = c + hues.bright * (cloud * wisps * 0.8f * hues.strength);
            c = c * (1.0f - 0.7f * lanes * std::min(1.0f, cloud * 2.0f));
            // The star's glow, wrapped so the tile's edges meet.
            float dx = std::fabs(fx - glowX);
            float dy = std::fabs(fy - glowY);
            dx = std::min(dx, kWidth - dx);
            dy = std::min(dy, kHeight - dy);
            const float d = std::sqrt(dx * dx + dy * dy);
            c = c + hues.glow * (0.35f * std::exp(-d / 32.0f) + 0.9f * std::exp(-d / 6.0f));
            canvas.Set(x, y, c);
        }
    }
    Scatter scatter{static_cast<uint32_t>(9300 + sky)};
    for (int i = 0; i < 800; ++i) {
        const int x = static_cast<int>(scatter.Next() % kWidth);
        const int y = static_cast<int>(scatter.Next() % kHeight);
        const float bright = 0.2f + 0.6f * std::pow(scatter.Unit(), 3.0f);
        const Colour tint = scatter.Next() % 4 == 0 ? FromRgb(255, 225, 190) : FromRgb(200, 215, 255);
        WrappedStar(canvas, x, y, bright, tint, bright > 0.6f ? 1 : 0, true, true);
    }
    return quantiser.Quantise(canvas, 0.05f);
}

std::vector<IdPicture> PaintStarTiles(const Quantiser& quantiser) {
    constexpr int kSize = 288;
    // The far layer is also the large map pane's background, so it covers the pane (336 square).
    constexpr int kFarSize = 336;
    std::vector<IdPicture> pictures;
    {
        // The far layer: faint stars and a dim haze on black, the haze sampled round a cylinder
        // so the right edge meets the left, and blended with itself one tile higher so the bottom
        // meets the top: battles tile it both ways.
        Canvas far(kFarSize, kFarSize);
        const Noise noise(801u);
        for (int y = 0; y < kFarSize; ++y) {
            for (int x = 0; x < kFarSize; ++x) {
                const float angle = 2.0f * kPi * static_cast<float>(x) / kFarSize;
                auto sample = [&](int row) {
                    return noise.Fractal(std::cos(angle) * 1.6f, std::sin(angle) * 1.6f, static_cast<float>(row) / 90.0f, 4);
                };
                const float down = static_cast<float>(y) / kFarSize;
                const float haze = std::max(0.0f, sample(y) * (1.0f - down) + sample(y - kFarSize) * down);
                far.Set(x, y, FromRgb(2, 3, 8) + FromRgb(30, 45, 95) * (haze * haze * 0.9f));
            }
        }
        Scatter scatter{8011u};
        for (int i = 0; i < 354; ++i) {
            const int x = static_cast<int>(scatter.Next() % kFarSize);
            const int y = static_cast<int>(scatter.Next() % kFarSize);
            const float bright = 0.2f + 0.5f * std::pow(scatter.Unit(), 2.0f);
            WrappedStar(far, x, y, bright, FromRgb(190, 205, 255), 0, true);
        }
        pictures.push_back({1, quantiser.Quantise(far, 0.03f)});
    }
    {
        // The near layer: fewer, brighter stars with glows on transparent ground.
        Canvas near(kSize, kSize);
        Scatter scatter{8083u};
        for (int i = 0; i < 46; ++i) {
            const int x = static_cast<int>(scatter.Next() % kSize);
            const int y = static_cast<int>(scatter.Next() % kSize);
            const float bright = 0.55f + 0.45f * scatter.Unit();
            const Colour tint = scatter.Next() % 3 == 0 ? FromRgb(255, 220, 180) : FromRgb(215, 230, 255);
            WrappedStar(near, x, y, bright, tint, bright > 0.85f ? 2 : 1, false);
        }
        pictures.push_back({8, quantiser.Quantise(near, 0.0f)});
    }
    for (int sky = 0; sky < kBattleSkies; ++sky) pictures.push_back({kBattleSkyPictures + sky, PaintBattleSky(quantiser, sky)});
    return pictures;
}

}  // namespace art
