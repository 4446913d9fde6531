// The battle's pictures: ship sprites of every style and hull in 32 headings (standing, moving
// and their outlines), shots, missiles, explosions, shield flashes, condition bars, map markers
// and planet backdrops; and the combat screen's own panels of the main picture file.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Noise.h"
#include "Painters.h"
#include "ShipArt.h"

namespace art {
namespace {

constexpr float kPi = 3.14159265f;
constexpr int kStyles = kShipStyles;
constexpr int kHulls = kShipHulls;
constexpr int kHeadings = kShipHeadings;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

Colour Hue(float hue, float saturation, float value) {
    const float h = std::fmod(hue, 1.0f) * 6.0f;
    const float c = value * saturation;
    const float x = c * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f));
    Colour rgb;
    if (h < 1) rgb = {c, x, 0};
    else if (h < 2) rgb = {x, c, 0};
    else if (h < 3) rgb = {0, c, x};
    else if (h < 4) rgb = {0, x, c};
    else if (h < 5) rgb = {x, 0, c};
    else rgb = {c, 0, x};
    const float m = value - c;
    return {rgb.r + m, rgb.g + m, rgb.b + m};
}

// A glowing dot or streak along a heading.
Canvas Glow(int size, float headingDegrees, float length, float width, const Colour& core, const Colour& rim) {
    Canvas canvas(size, size);
    const float centre = static_cast<float>(size) * 0.5f;
    const float angle = headingDegrees * kPi / 180.0f;
    const float ca = std::cos(angle);
    const float sa = std::sin(angle);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - centre;
            const float dy = static_cast<float>(y) + 0.5f - centre;
            const float u = (dx * ca + dy * sa) / std::max(0.5f, length);
            const float v = (-dx * sa + dy * ca) / std::max(0.5f, width);
            const float d = std::sqrt(u * u + v * v);
            if (d > 1.0f) continue;
            canvas.Set(x, y, Mix(core, rim, d));
        }
    }
    return canvas;
}

// A fireball at frame f of n: grows, then burns out into smoke.
Canvas Explosion(int size, int kind, int frame, int frames) {
    Canvas canvas(size, size);
    const Noise noise(static_cast<uint32_t>(500 + kind));
    const float t = static_cast<float>(frame) / static_cast<float>(frames - 1);
    const float centre = static_cast<float>(size) * 0.5f;
    const float radius = centre * (0.25f + 0.75f * std::sqrt(t));
    const Colour hot = kind == 9 ? FromRgb(255, 250, 220) : Hue(0.08f + 0.02f * static_cast<float>(kind % 3), 0.6f, 1.0f);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - centre;
            const float dy = static_cast<float>(y) + 0.5f - centre;
            const float d = std::sqrt(dx * dx + dy * dy) / radius;
            const float turbulence = 0.25f * noise.Fractal(dx * 0.15f, dy * 0.15f, t * 3.0f, 3);
            const float edge = d + turbulence;
            if (edge > 1.0f) continue;
            const float heat = Clamp01((1.0f - edge) * (1.3f - t));
            if (t > 0.6f && heat < 0.15f && noise.At(dx * 0.4f, dy * 0.4f, t * 7.0f) < 0.0f) continue;
            Colour c = Mix(FromRgb(70, 50, 45), hot, heat * 1.6f);
            if (heat > 0.6f) c = Mix(c, FromRgb(255, 255, 235), (heat - 0.6f) * 2.0f);
            canvas.Set(x, y, c);
        }
    }
    return canvas;
}

// A shield's arc facing direction dir (0..7, 45 degrees apart) at frame f of 10.
Canvas ShieldFlash(int look, int size, int dir, int frame) {
    const int side = 14 + 10 * size;
    Canvas canvas(side, side);
    const float centre = static_cast<float>(side) * 0.5f;
    const float facing = static_cast<float>(dir) * kPi / 4.0f;
    const Colour colour = Hue(0.5f + 0.12f * static_cast<float>(look), 0.55f, 1.0f);
    const float fade = 1.0f - static_cast<float>(frame) / 10.0f;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - centre;
            const float dy = static_cast<float>(y) + 0.5f - centre;
            const float r = std::sqrt(dx * dx + dy * dy) / centre;
            float off = std::atan2(dy, dx) - facing;
            while (off > kPi) off -= 2 * kPi;
            while (off < -kPi) off += 2 * kPi;
            if (r < 0.7f || r > 0.98f || std::fabs(off) > 1.1f * (0.6f + 0.4f * fade)) continue;
            canvas.Set(x, y, colour * (0.5f + 0.6f * fade) * (1.0f - std::fabs(off) / 2.0f));
        }
    }
    return canvas;
}

Canvas Planet(int atmosphere, int width, int height) {
    struct World {
        Colour low, mid, high;  // seas or lowlands, plains, heights
        Colour haze;            // the air's colour at the limb
        float sea;              // share of the surface under seas (or dark lowland)
        float clouds;
    };
    static const World kWorlds[6] = {
        {FromRgb(20, 60, 140), FromRgb(70, 130, 60), FromRgb(150, 130, 100), FromRgb(120, 180, 255), 0.1f, 0.8f},  // oxygen
        {FromRgb(150, 80, 40), FromRgb(215, 160, 95), FromRgb(240, 210, 160), FromRgb(255, 170, 110), -0.2f, 0.2f},  // nitrogen
        {FromRgb(50, 48, 24), FromRgb(120, 110, 50), FromRgb(175, 160, 95), FromRgb(210, 190, 90), 0.0f, 0.5f},    // carbon
        {FromRgb(20, 90, 110), FromRgb(100, 190, 190), FromRgb(220, 245, 250), FromRgb(140, 240, 240), 0.05f, 0.4f},  // hydrogen
        {FromRgb(70, 70, 76), FromRgb(130, 130, 136), FromRgb(185, 185, 190), FromRgb(0, 0, 0), -1.0f, 0.0f},       // vacuum
        {FromRgb(140, 90, 60), FromRgb(210, 170, 120), FromRgb(240, 220, 180), FromRgb(255, 210, 160), -1.0f, 0.0f},  // giant
    };
    const World& world = kWorlds[atmosphere];
    Canvas canvas(width, height);
    const Noise noise(static_cast<uint32_t>(900 + atmosphere));
    const Noise weather(static_cast<uint32_t>(950 + atmosphere));
    // A large globe whose upper left limb shows, lit from the upper left. The limb runs along the
    // battle's planet zone, from the lower left corner to the upper right, so the buildings the
    // battle places on the picture stand on the surface.
    const float cx = static_cast<float>(width) * 1.119f;
    const float cy = static_cast<float>(height) * 1.61f;
    const float radius = static_cast<float>(width) * 1.135f;
    const bool air = atmosphere != 4;
    auto terrain = [&](float x, float y, float z) {
        if (atmosphere == 5) return 0.5f + 0.5f * std::sin(y * 40.0f + 2.0f * noise.Fractal(x * 3.0f, y * 12.0f, z * 3.0f, 4));
        return noise.Fractal(x * 4.0f, y * 4.0f, z * 4.0f, 6) * 0.5f + 0.5f;
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float dx = (static_cast<float>(x) - cx) / radius;
            const float dy = (static_cast<float>(y) - cy) / radius;
            const float r2 = dx * dx + dy * dy;
            if (r2 > 1.0f) {
                // The air's glow beyond the limb.
                const float halo = 1.0f - (std::sqrt(r2) - 1.0f) * 30.0f;
                if (halo > 0.0f && air) canvas.Set(x, y, world.haze * (0.6f * halo * halo));
                continue;
            }
            const float dz = std::sqrt(1.0f - r2);
            const float land = terrain(dx, dy, dz);
            // Relief: the slope of the land toward the light brightens, away from it darkens.
            const float step = 1.5f / radius;
            const float slope = (terrain(dx - step, dy - step, dz) - land) * 6.0f;
            Colour c;
            const float sea = 0.5f + world.sea * 0.5f;
            if (land < sea) {
                c = Mix(world.low * 0.6f, world.low, land / std::max(0.01f, sea));
            } else {
                const float t = (land - sea) / std::max(0.01f, 1.0f - sea);
                c = t < 0.5f ? Mix(world.mid, world.high, t * 0.6f) : Mix(world.high * 0.9f, world.high, (t - 0.5f) * 2.0f);
                c = c * (1.0f + std::clamp(slope, -0.5f, 0.5f));
            }
            if (atmosphere == 4) {
                // Craters: bright rims, dark floors.
                float cell = 0.0f;
                const float d = noise.Cellular(dx * 9.0f, dy * 9.0f, dz * 9.0f, &cell);
                if (d < 0.35f) c = c * (0.75f + 0.6f * std::clamp((d - 0.25f) * 8.0f, 0.0f, 1.0f));
            }
            // Clouds drift in streaks along the latitudes.
            const float cloud = std::clamp((weather.Fractal(dx * 3.0f, dy * 9.0f, dz * 3.0f, 5) + 0.1f) * 2.2f * world.clouds, 0.0f, 1.0f);
            c = Mix(c, FromRgb(240, 244, 250), cloud * 0.85f);
            const float light = std::clamp(-dx * 0.55f - dy * 0.55f + dz * 0.6f, 0.0f, 1.0f);
            c = c * (0.06f + 0.95f * light);
            // The air thickens toward the limb.
            if (air) c = Mix(c, world.haze * (0.3f + 0.7f * light), std::pow(1.0f - dz, 3.0f) * 1.2f);
            canvas.Set(x, y, c);
        }
    }
    return canvas;
}

// Dark metal with a bevel; sunken panels are wells.
void Panel(Canvas& canvas, int x0, int y0, int x1, int y1, unsigned seed, bool sunken) {
    const Noise grain(seed);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float t = static_cast<float>(y - y0) / static_cast<float>(std::max(1, y1 - y0 - 1));
            Colour c = sunken ? Mix(FromRgb(8, 10, 18), FromRgb(20, 24, 38), t) : Mix(FromRgb(84, 90, 110), FromRgb(38, 42, 56), t);
            c = c * (1.0f + 0.04f * grain.Fractal(static_cast<float>(x) * 0.08f, static_cast<float>(y) * 1.2f, 0.0f, 2));
            const bool top = y == y0 || x == x0;
            const bool bottom = y == y1 - 1 || x == x1 - 1;
            if (top) c = sunken ? FromRgb(12, 14, 20) : FromRgb(180, 188, 210);
            else if (bottom) c = sunken ? FromRgb(120, 128, 150) : FromRgb(12, 14, 20);
            canvas.Set(x, y, c);
        }
    }
}

void Stars(Canvas& canvas, int x0, int y0, int x1, int y1, unsigned seed) {
    const Noise noise(seed);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float fx = static_cast<float>(x);
            const float fy = static_cast<float>(y);
            const float nebula = Clamp01(noise.Fractal(fx * 0.006f, fy * 0.008f, 1.0f, 4) + 0.1f);
            Colour c = Mix(FromRgb(2, 3, 8), FromRgb(40, 22, 60), nebula * 0.8f);
            const uint32_t h = ((static_cast<uint32_t>(x) * 73856093u) ^ (static_cast<uint32_t>(y) * 19349663u) ^ seed) * 2654435761u;
            if (h % 397 == 0) c = FromRgb(150, 155, 180);
            if (h % 2003 == 0) c = FromRgb(240, 242, 255);
            canvas.Set(x, y, c);
        }
    }
}

// A bracket in one corner of a frame: code 0 bottom left, 1 bottom right.
Canvas Bracket(bool right) {
    Canvas canvas(18, 18);
    for (int i = 0; i < 18; ++i) {
        for (int w = 0; w < 3; ++w) {
            const int edgeX = right ? 17 - w : w;
            canvas.Set(edgeX, i, FromRgb(150, 160, 185) * (w == 1 ? 1.1f : 0.75f));
            canvas.Set(i, 17 - w, FromRgb(150, 160, 185) * (w == 1 ? 1.1f : 0.75f));
        }
    }
    return canvas;
}

// A space mine: a studded sphere whose warning light blinks through the frames.
Canvas Mine(int frame) {
    constexpr int kSize = 13;
    Canvas canvas(kSize, kSize);
    const float centre = kSize * 0.5f;
    const float blink = 0.5f + 0.5f * std::cos(static_cast<float>(frame) * 2.0f * kPi / 32.0f);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - centre;
            const float dy = static_cast<float>(y) + 0.5f - centre;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float angle = std::atan2(dy, dx) + static_cast<float>(frame) * kPi / 64.0f;
            const bool spike = r < 6.4f && std::fabs(std::sin(angle * 4.0f)) > 0.93f;
            if (r > 4.2f && !spike) continue;
            const float light = Clamp01(0.75f - (dx + dy) * 0.09f);
            Colour c = spike && r > 4.2f ? FromRgb(150, 140, 120) : Mix(FromRgb(60, 50, 45), FromRgb(170, 150, 120), light);
            if (r < 1.6f) c = Mix(FromRgb(90, 10, 10), FromRgb(255, 60, 40), blink);
            canvas.Set(x, y, c);
        }
    }
    return canvas;
}

// A fighter: a small dart heading dir (0 right, turning clockwise in 32 steps).
Canvas Fighter(int dir) {
    constexpr int kSize = 11;
    Canvas canvas(kSize, kSize);
    const float centre = kSize * 0.5f;
    const float angle = static_cast<float>(dir) * 2.0f * kPi / kHeadings;
    const float ca = std::cos(angle);
    const float sa = std::sin(angle);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - centre;
            const float dy = static_cast<float>(y) + 0.5f - centre;
            const float u = (dx * ca + dy * sa) / 4.5f;
            const float v = (-dx * sa + dy * ca) / 4.5f;
            if (u > 1.0f || u < -0.8f || std::fabs(v) > (1.0f - u) * 0.5f) continue;
            Colour c = Mix(FromRgb(120, 130, 150), FromRgb(225, 230, 240), Clamp01(0.6f - v * 0.4f + u * 0.3f));
            if (u < -0.55f) c = FromRgb(255, 170, 60);  // the engine
            canvas.Set(x, y, c);
        }
    }
    return canvas;
}

// An orbital base seen at the battle's slant: a platform disc whose rim lights run round with the
// frame, and the works of its kind on top. More units make a wider platform with more works.
// The lowest covered row is 40, where the battle expects the base's foot.
enum class Base { kGuns, kMissiles, kFighters, kTraining, kShipyard };

Canvas Orbital(Base kind, int step, int frame) {
    constexpr int kWidth = 70;
    constexpr int kHeight = 44;
    constexpr int kFootRow = 40;
    Canvas canvas(kWidth, kHeight);
    const Noise grain(static_cast<uint32_t>(3000 + static_cast<int>(kind) * 17 + step));
    const float rx = 18.0f + 1.6f * static_cast<float>(step);
    const float ry = rx * 0.33f;
    const float cx = kWidth * 0.5f;
    const float cy = static_cast<float>(kFootRow) + 0.9f - ry;
    Colour tint = FromRgb(150, 155, 170);
    Colour glow = FromRgb(255, 210, 90);
    switch (kind) {
        case Base::kGuns: tint = FromRgb(165, 150, 140); glow = FromRgb(255, 120, 70); break;
        case Base::kMissiles: tint = FromRgb(140, 160, 150); glow = FromRgb(120, 255, 140); break;
        case Base::kFighters: tint = FromRgb(140, 150, 175); glow = FromRgb(110, 190, 255); break;
        case Base::kTraining: tint = FromRgb(170, 160, 120); glow = FromRgb(255, 240, 140); break;
        case Base::kShipyard: tint = FromRgb(150, 150, 160); glow = FromRgb(255, 180, 220); break;
    }
    auto shade = [&](int x, int y, float level) {
        const float g = 0.9f + 0.2f * grain.At(static_cast<float>(x) * 0.5f, static_cast<float>(y) * 0.5f, 0.0f);
        canvas.Set(x, y, tint * (level * g));
    };
    // The platform: a thick disc, its side darker than its top.
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - cx) / rx;
            const float top = (static_cast<float>(y) + 0.5f - (cy - 3.0f)) / ry;
            const float side = (static_cast<float>(y) + 0.5f - cy) / ry;
            if (dx * dx + top * top <= 1.0f) shade(x, y, 0.95f - 0.25f * dx - 0.15f * top);
            else if (dx * dx + side * side <= 1.0f) shade(x, y, 0.45f - 0.1f * dx);
        }
    }
    // Rim lights: eight run round the disc; those on the near half show.
    for (int k = 0; k < 8; ++k) {
        const float a = static_cast<float>(k) * kPi / 4.0f + static_cast<float>(frame) * 2.0f * kPi / 32.0f;
        if (std::sin(a) < 0.0f) continue;
        const int x = static_cast<int>(cx + std::cos(a) * (rx - 1.0f));
        const int y = static_cast<int>(cy - 1.5f + std::sin(a) * ry);
        if (x >= 0 && x < kWidth && y >= 0 && y <= kFootRow) canvas.Set(x, y, glow);
    }
    auto box = [&](float x0, float y0, float x1, float y1, float level) {
        for (int y = std::max(0, static_cast<int>(y0)); y < std::min(kFootRow, static_cast<int>(y1)); ++y) {
            for (int x = std::max(0, static_cast<int>(x0)); x < std::min(kWidth, static_cast<int>(x1)); ++x) {
                const float t = (static_cast<float>(x) - x0) / std::max(1.0f, x1 - x0);
                shade(x, y, level * (1.15f - 0.5f * t));
            }
        }
    };
    const int works = 1 + step / 3;
    const float deck = cy - 3.0f;
    for (int i = 0; i < works; ++i) {
        const float at = cx + (static_cast<float>(i) - (works - 1) * 0.5f) * (rx * 1.4f / static_cast<float>(works));
        switch (kind) {
            case Base::kGuns: {
                box(at - 4, deck - 6, at + 4, deck, 1.0f);
                // The barrel turns with the frame.
                const float a = static_cast<float>(frame + 5 * i) * 2.0f * kPi / 32.0f;
                for (int r = 2; r < 9; ++r) {
                    const int x = static_cast<int>(at + std::cos(a) * static_cast<float>(r));
                    const int y = static_cast<int>(deck - 4 + std::sin(a) * static_cast<float>(r) * 0.4f);
                    if (x >= 0 && x < kWidth && y >= 0) canvas.Set(x, y, FromRgb(70, 66, 64));
                }
                break;
            }
            case Base::kMissiles:
                for (int t = -1; t <= 1; ++t) box(at + t * 3.0f - 1, deck - 10, at + t * 3.0f + 1.5f, deck, 1.05f);
                if ((frame / 4 + i) % 4 == 0) canvas.Set(static_cast<int>(at), static_cast<int>(deck - 11), glow);
                break;
            case Base::kFighters:
                for (int y = 0; y < 7; ++y) {
                    const float half = 5.5f * std::sqrt(1.0f - static_cast<float>(y * y) / 49.0f);
                    box(at - half, deck - static_cast<float>(y) - 1, at + half, deck - static_cast<float>(y), 1.1f - 0.05f * y);
                }
                box(at - 2, deck - 2, at + 2, deck, 0.2f);  // the hangar's mouth
                break;
            case Base::kTraining:
                box(at - 2, deck - 16, at + 2, deck, 1.0f);
                for (int x = -7; x <= 7; ++x) {
                    const int y = static_cast<int>(deck - 12 + std::sqrt(49.0f - static_cast<float>(x * x)) * 0.3f);
                    canvas.Set(static_cast<int>(at) + x, y, tint * 1.2f);
                }
                break;
            case Base::kShipyard:
                for (int side = -1; side <= 1; side += 2) box(at + side * 8.0f - 1, deck - 14, at + side * 8.0f + 1, deck, 1.0f);
                box(at - 9, deck - 15, at + 9, deck - 13, 0.9f);
                if (frame % 8 < 4) canvas.Set(static_cast<int>(at), static_cast<int>(deck - 8), glow);
                break;
        }
    }
    return canvas;
}

// A building of the colony at place p (0..9), 24 x 24, seen at the battle's slant; desert colonies
// build in sandstone. Ruins are the same footprint broken and blackened.
Canvas Building(int place, bool desert, bool ruin) {
    constexpr int kSize = 24;
    Canvas canvas(kSize, kSize);
    const Noise grain(static_cast<uint32_t>(4000 + place * 3 + (desert ? 1 : 0) + (ruin ? 2 : 0) * 50));
    const Colour wall = desert ? FromRgb(200, 170, 120) : FromRgb(150, 160, 180);
    const Colour roof = desert ? FromRgb(230, 205, 160) : FromRgb(190, 200, 215);
    const Colour window = FromRgb(255, 230, 140);
    // Each place has its own shape: a tower, a block, a dome or a pair of towers.
    const int shape = place % 4;
    const float height = 8.0f + static_cast<float>((place * 5) % 9);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float fx = static_cast<float>(x) + 0.5f;
            const float fy = static_cast<float>(y) + 0.5f;
            // The footing: an ellipse near the bottom.
            const float fdx = (fx - 12.0f) / 10.5f;
            const float fdy = (fy - 19.5f) / 3.8f;
            const bool footing = fdx * fdx + fdy * fdy <= 1.0f;
            bool body = false;
            bool top = false;
            float across = 0.0f;
            switch (shape) {
                case 0: body = std::fabs(fx - 12.0f) < 3.5f && fy > 19.0f - height && fy < 20.0f;
                    top = body && fy < 21.0f - height; across = (fx - 8.5f) / 7.0f; break;
                case 1: body = std::fabs(fx - 12.0f) < 7.5f && fy > 19.0f - height * 0.6f && fy < 21.0f;
                    top = body && fy < 21.0f - height * 0.6f; across = (fx - 4.5f) / 15.0f; break;
                case 2: {
                    const float dx = (fx - 12.0f) / 8.0f;
                    const float dy = (fy - 19.0f) / 9.0f;
                    body = dx * dx + dy * dy <= 1.0f && fy < 20.0f;
                    top = body && dy < -0.6f;
                    across = (dx + 1.0f) * 0.5f;
                    break;
                }
                default:
                    body = (std::fabs(fx - 8.0f) < 2.5f && fy > 19.0f - height) || (std::fabs(fx - 16.0f) < 2.5f && fy > 21.0f - height * 1.2f);
                    body = body && fy < 20.0f;
                    top = body && (fy < 21.0f - height || fy < 23.0f - height * 1.2f);
                    across = (static_cast<int>(fx) % 8) / 8.0f;
                    break;
            }
            if (ruin) {
                // Only the stumps stand, charred, over scattered rubble.
                const float n = grain.At(fx * 0.6f, fy * 0.6f, 0.0f);
                if (body && fy > 15.0f + 3.0f * n) canvas.Set(x, y, Mix(FromRgb(40, 36, 34), wall * 0.5f, Clamp01(0.5f + n)));
                else if (footing && n > -0.2f) canvas.Set(x, y, Mix(FromRgb(30, 28, 26), FromRgb(90, 80, 70), Clamp01(0.5f + n)));
                continue;
            }
            if (body) {
                Colour c = (top ? roof : wall) * (1.1f - 0.5f * Clamp01(across));
                if (!top && x % 3 == 1 && y % 3 == 0 && grain.At(fx, fy, 1.0f) > -0.1f) c = window;
                canvas.Set(x, y, c);
            } else if (footing) {
                canvas.Set(x, y, Mix(FromRgb(60, 62, 70), FromRgb(110, 112, 120), Clamp01(0.7f - fdx * 0.3f - fdy * 0.3f)));
            }
        }
    }
    return canvas;
}

// The planet's defences: mines 19050 + frame, fighters 50000 + heading frame, orbital bases by
// kind (guns 17000, missiles 17500, fighters 18000, + 50 per unit beyond the first up to ten;
// training 19910, shipyard 19960) + frame with outlines + 100000, buildings 20200 + place
// (desert 20100 + place) and ruins 20300 + place.
template <typename Add>
void AddPlanetDefencePictures(Add& add) {
    for (int frame = 0; frame < 32; ++frame) add(19050 + frame, Mine(frame));
    for (int dir = 0; dir < kHeadings; ++dir) add(50000 + dir, Fighter(dir));
    auto addOrbital = [&](int id, Base kind, int step) {
        for (int frame = 0; frame < 32; ++frame) {
            const Canvas picture = Orbital(kind, step, frame);
            add(id + frame, picture);
            add(id + frame + 100000, Outline(picture));
        }
    };
    for (int step = 0; step < 10; ++step) {
        addOrbital(17000 + 50 * step, Base::kGuns, step);
        addOrbital(17500 + 50 * step, Base::kMissiles, step);
        addOrbital(18000 + 50 * step, Base::kFighters, step);
    }
    addOrbital(19910, Base::kTraining, 4);
    addOrbital(19960, Base::kShipyard, 4);
    for (int place = 0; place < 10; ++place) {
        add(20100 + place, Building(place, true, false));
        add(20200 + place, Building(place, false, false));
        add(20300 + place, Building(place, false, true));
    }
}

// Ships: (style + 1) x 1000 + hull x 100 + frame 1..32 (frame 1 heads right, turning clockwise),
// moving + 50, outlines + 100000.
template <typename Add>
void AddShipPictures(Add& add) {
    for (int style = 0; style < kStyles; ++style) {
        for (int hull = 0; hull < kHulls; ++hull) {
            for (int heading = 0; heading < kHeadings; ++heading) {
                const ShipFrames frames = PaintShip(style, hull, heading);
                const int id = (style + 1) * 1000 + hull * 100 + heading + 1;
                add(id, frames.standing);
                add(id + 50, frames.moving);
                add(id + 100000, frames.outline);
            }
        }
    }
}

// The battle map's markers (own ships 20000, other ships 20001, the defended planet 20510), the
// condition bar's frame and fill (20002, 20003), and the planet backdrops by atmosphere.
template <typename Add>
void AddFieldPictures(Add& add) {
    Canvas own(3, 3);
    Canvas other(3, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            own.Set(x, y, FromRgb(90, 240, 120));
            other.Set(x, y, FromRgb(255, 80, 60));
        }
    }
    add(20000, own);
    add(20001, other);
    add(20510, Glow(7, 0.0f, 3.4f, 3.4f, FromRgb(200, 230, 255), FromRgb(60, 110, 200)));
    // As wide as the widest bar.
    Canvas frame(71, 4);
    Canvas fill(71, 4);
    for (int x = 0; x < 71; ++x) {
        for (int y = 0; y < 4; ++y) {
            frame.Set(x, y, (y == 0 || y == 3) ? FromRgb(20, 20, 26) : FromRgb(50, 20, 20));
            fill.Set(x, y, (y == 0 || y == 3) ? FromRgb(20, 20, 26) : FromRgb(80, 220, 90));
        }
    }
    add(20002, frame);
    add(20003, fill);
    // The battle places the planet's picture at the field's lower right corner, from x 2630 and
    // projected y 1428, so it is 370 x 292.
    for (int atmosphere = 0; atmosphere < 6; ++atmosphere) add(20500 + atmosphere, Planet(atmosphere, 370, 292));
}

// Explosions of ships (35 frames each) and the hit flash; hits on a planet's buildings (four, the
// first two larger) and the blasts of its eight kinds of building, the rows 150 apart.
template <typename Add>
void AddExplosionPictures(Add& add) {
    const int explosions[] = {21000, 21050, 21100, 21200, 21250, 21300, 21400, 21450, 21500, 21600};
    for (int kind = 0; kind < 10; ++kind) {
        const int size = kind == 9 ? 20 : 36 + 6 * (kind % 4);
        for (int frame = 0; frame < 35; ++frame) add(explosions[kind] + frame, Explosion(size, kind, frame, 35));
    }
    for (int kind = 0; kind < 12; ++kind) {
        const int base = 22100 + 50 * (kind / 4) + 150 * (kind % 4);
        const int size = kind < 4 ? (kind < 2 ? 30 : 20) : 40 + 4 * (kind - 4);
        for (int frame = 0; frame < 35; ++frame) add(base + frame, Explosion(size, 10 + kind, frame, 35));
    }
}

// Beams and bolts in 32 directions, pulsing shots, missiles and torpedoes (+ 50 the blink of
// their light).
template <typename Add>
void AddShotPictures(Add& add) {
    for (int row = 0; row < 6; ++row) {
        const Colour core = FromRgb(255, 255, 230);
        const Colour rim = Hue(0.55f + 0.15f * static_cast<float>(row), 0.8f, 1.0f);
        for (int dir = 0; dir < 32; ++dir) {
            add(25000 + 50 * row + dir, Glow(15, static_cast<float>(dir) * 11.25f, 6.5f, 1.6f, core, rim));
        }
    }
    for (int row = 0; row < 23; ++row) {
        const Colour rim = Hue(0.07f * static_cast<float>(row), 0.75f, 1.0f);
        for (int frame = 0; frame < 16; ++frame) {
            const float pulse = 2.6f + 1.0f * std::sin(static_cast<float>(frame) * kPi / 4.0f);
            add(27000 + 20 * row + frame, Glow(11, 0.0f, pulse, pulse, FromRgb(255, 255, 240), rim));
        }
    }
    for (int row = 0; row < 16; ++row) {
        const int base = row < 6 ? 30000 + 100 * row : 35000 + 100 * (row - 6);
        const Colour body = row < 6 ? FromRgb(200, 205, 215) : Hue(0.1f * static_cast<float>(row), 0.6f, 1.0f);
        for (int dir = 0; dir < 32; ++dir) {
            const float heading = static_cast<float>(dir) * 11.25f;
            add(base + dir, Glow(13, heading, 5.0f, 1.6f, body, body * 0.6f));
            add(base + 50 + dir, Glow(13, heading, 5.0f, 1.6f, FromRgb(255, 250, 180), body));
        }
    }
}

// Shield flashes: 40000 + 1000 look + 100 size + 10 direction + frame.
template <typename Add>
void AddShieldPictures(Add& add) {
    for (int look = 0; look < 5; ++look) {
        for (int size = 0; size < 3; ++size) {
            for (int dir = 0; dir < 8; ++dir) {
                for (int frame = 0; frame < 10; ++frame) {
                    add(40000 + 1000 * look + 100 * size + 10 * dir + frame, ShieldFlash(look, size, dir, frame));
                }
            }
        }
    }
}

}  // namespace

std::vector<IdPicture> PaintCombatPictures(const Quantiser& quantiser) {
    std::vector<IdPicture> pictures;
    auto add = [&](int id, const Canvas& canvas) { pictures.push_back({id, quantiser.Quantise(canvas, 0.0f)}); };
    AddShipPictures(add);
    AddFieldPictures(add);
    AddPlanetDefencePictures(add);
    AddExplosionPictures(add);
    AddShotPictures(add);
    AddShieldPictures(add);
    return pictures;
}

std::vector<IdPicture> PaintCombatScreen(const Quantiser& quantiser) {
    std::vector<IdPicture> pictures;
    auto add = [&](int id, const Canvas& canvas) { pictures.push_back({id, quantiser.Quantise(canvas, 0.0f)}); };
    // The screen: a metal frame around the battle field, the bottom strip of switches.
    {
        Canvas screen(640, 480);
        Stars(screen, 0, 0, 640, 480, 24000);
        Panel(screen, 0, 20, 640, 480, 24001, false);
        Panel(screen, 18, 18 + 2, 622, 445, 24002, true);
        Stars(screen, 20, 22, 620, 443, 24003);
        Panel(screen, 12, 448, 628, 476, 24004, true);
        add(24000, screen);
    }
    // The order panel's plate.
    {
        Canvas status(440, 86);
        Panel(status, 0, 0, 440, 86, 24005, false);
        Panel(status, 6, 3, 434, 24, 24006, true);
        add(24001, status);
    }
    // The map's plate, a starless well in a metal rim.
    {
        Canvas map(154, 86);
        Panel(map, 0, 0, 154, 86, 24007, false);
        Panel(map, 1, 1, 147, 85, 24008, true);
        add(24002, map);
    }
    add(24004, Bracket(false));
    add(24005, Bracket(true));
    // The side pane's plate.
    {
        Canvas side(158, 423);
        Panel(side, 0, 0, 158, 423, 24009, false);
        Panel(side, 6, 6, 152, 417, 24010, true);
        add(24006, side);
    }
    return pictures;
}

std::vector<IdPicture> PaintShipFilePictures(const Quantiser& quantiser) {
    std::vector<IdPicture> pictures;
    auto add = [&](int id, const Canvas& canvas) { pictures.push_back({id, quantiser.Quantise(canvas, 0.0f)}); };
    constexpr int kViewWidth = 264;
    constexpr int kViewHeight = 218;
    constexpr int kUpRight = 28;  // heading frame 1 is right, turning clockwise
    for (int style = 0; style < kStyles; ++style) {
        for (int hull = 0; hull < kHulls; ++hull) {
            // The hull turning on the design screen: (style + 1) x 1000 + hull x 100 + frame 1..32.
            for (int heading = 0; heading < kHeadings; ++heading) {
                add((style + 1) * 1000 + hull * 100 + heading + 1, PaintShip(style, hull, heading).standing);
            }
            // The design's ship as the design screen shows it: style x 10 + hull + 10, larger
            // hulls drawn larger, over a dark view.
            const ShipFrames big = PaintShip(style, hull, kUpRight, 110 + 16 * hull);
            Canvas view(kViewWidth, kViewHeight);
            for (int y = 0; y < kViewHeight; ++y) {
                for (int x = 0; x < kViewWidth; ++x) {
                    const float d = std::hypot(x - kViewWidth * 0.5f, y - kViewHeight * 0.5f) / (kViewWidth * 0.6f);
                    view.Set(x, y, Mix(FromRgb(16, 26, 46), FromRgb(4, 6, 12), d));
                }
            }
            const int left = (kViewWidth - big.standing.Width()) / 2;
            const int top = (kViewHeight - big.standing.Height()) / 2;
            for (int y = 0; y < big.standing.Height(); ++y) {
                for (int x = 0; x < big.standing.Width(); ++x) {
                    const int vx = left + x;
                    const int vy = top + y;
                    if (vx < 0 || vy < 0 || vx >= kViewWidth || vy >= kViewHeight) continue;
                    if (big.standing.IsCovered(x, y)) view.Set(vx, vy, big.standing.At(x, y));
                }
            }
            add(style * 10 + hull + 10, view);
        }
    }
    return pictures;
}

}  // namespace art
