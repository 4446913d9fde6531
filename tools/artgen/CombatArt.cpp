// The battle's pictures: ship sprites of every style and hull in 32 headings (standing, moving
// and their outlines), shots, missiles, explosions, shield flashes, condition bars, map markers
// and planet backdrops; and the combat screen's own panels of the main picture file.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Noise.h"
#include "Painters.h"

namespace art {
namespace {

constexpr float kPi = 3.14159265f;
constexpr int kStyles = 16;
constexpr int kHulls = 6;
constexpr int kHeadings = 32;
constexpr int kShipDiameters[kHulls] = {35, 45, 70, 60, 85, 85};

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

// One style's look: hull tint, accent lights and the cut of its wings.
struct ShipStyle {
    Colour hull;
    Colour accent;
    float sweep;     // wing sweep: 0 straight, 1 swept far back
    float span;      // wing span as a share of the radius
    float body;      // body width as a share of the radius
    bool booms;      // twin booms beside the body
    bool ring;       // a ring around the hull
};

ShipStyle StyleOf(int style) {
    const float hue = static_cast<float>(style) / kStyles;
    ShipStyle s;
    s.hull = Mix(FromRgb(150, 156, 170), Hue(hue, 0.45f, 0.75f), 0.45f);
    s.accent = Hue(hue + 0.5f, 0.7f, 1.0f);
    s.sweep = 0.2f + 0.15f * static_cast<float>(style % 5);
    s.span = 0.55f + 0.08f * static_cast<float>(style % 4);
    s.body = 0.22f + 0.04f * static_cast<float>(style % 3);
    s.booms = style % 4 == 1;
    s.ring = style % 7 == 3;
    return s;
}

// Inside-test and shade of a ship in its own frame: u along the heading (nose +1), v across,
// both in radii. Returns a shade > 0 inside, 0 outside.
float ShipShade(const ShipStyle& s, int hull, float u, float v, bool& accent) {
    accent = false;
    const float length = 0.95f - 0.03f * static_cast<float>(hull % 2);
    float shade = 0.0f;
    // Body: a pointed ellipse.
    const float bodyWidth = s.body * (1.0f + 0.25f * static_cast<float>(hull) / kHulls) * (1.0f - std::max(0.0f, u) * 0.7f);
    if (std::fabs(u) <= length && std::fabs(v) <= bodyWidth * std::sqrt(std::max(0.0f, 1.0f - u * u / (length * length)))) {
        shade = 0.75f + 0.35f * std::cos(v / std::max(0.05f, bodyWidth) * kPi / 2);
        if (u > 0.45f * length && u < 0.65f * length && std::fabs(v) < bodyWidth * 0.35f) accent = true;
    }
    // Wings: a swept trapezoid from the middle of the body.
    const float root = -0.1f + 0.1f * static_cast<float>(hull % 3);
    const float a = std::fabs(v);
    if (a <= s.span) {
        const float lead = root + 0.25f - s.sweep * a;
        const float trail = root - 0.25f - s.sweep * a * 0.8f;
        if (u <= lead && u >= trail && a > 0.05f) {
            shade = std::max(shade, 0.6f + 0.2f * (1.0f - a / s.span));
            if (a > s.span * 0.85f) accent = true;
        }
    }
    if (s.booms && a > s.span * 0.45f && a < s.span * 0.6f && u > -0.7f && u < 0.5f) shade = std::max(shade, 0.85f);
    if (s.ring) {
        const float r = std::sqrt(u * u + v * v);
        if (r > 0.62f && r < 0.72f) shade = std::max(shade, 0.7f);
    }
    // Large hulls carry a second deck.
    if (hull >= 3 && std::fabs(u + 0.1f) < 0.25f && a < s.body * 1.6f) shade = std::max(shade, 0.9f);
    return shade;
}

struct ShipFrames {
    Canvas standing;
    Canvas moving;
    Canvas outline;
};

ShipFrames PaintShip(int style, int hull, int heading) {
    const int size = kShipDiameters[hull] + 6;
    const float radius = static_cast<float>(kShipDiameters[hull]) * 0.5f;
    const float centre = static_cast<float>(size) * 0.5f;
    const ShipStyle s = StyleOf(style);
    const Noise panels(static_cast<uint32_t>(1000 + style * 10 + hull));
    const float angle = static_cast<float>(heading) * 2.0f * kPi / kHeadings;
    const float ca = std::cos(angle);
    const float sa = std::sin(angle);
    ShipFrames frames{Canvas(size, size), Canvas(size, size), Canvas(size, size)};
    // Light comes from the upper left of the screen.
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - centre) / radius;
            const float dy = (static_cast<float>(y) + 0.5f - centre) / radius / 0.85f;
            const float u = dx * ca + dy * sa;
            const float v = -dx * sa + dy * ca;
            bool accent = false;
            const float shade = ShipShade(s, hull, u, v, accent);
            if (shade > 0.0f) {
                const float light = 0.85f + 0.25f * (-dx - dy) * 0.5f;
                const float grain = 0.9f + 0.2f * panels.At(u * 6.0f, v * 6.0f, 0.0f);
                Colour c = s.hull * (shade * light * grain);
                if (accent) c = Mix(c, s.accent, 0.75f);
                frames.standing.Set(x, y, c);
                frames.moving.Set(x, y, c);
            } else if (u < -0.75f && u > -1.25f && std::fabs(v) < 0.16f) {
                // The engines' flame behind a moving ship.
                const float t = Clamp01((-u - 0.75f) / 0.5f);
                frames.moving.Set(x, y, Mix(FromRgb(255, 240, 200), FromRgb(255, 120, 30), t) * (1.0f - 0.5f * t));
            }
        }
    }
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (frames.standing.IsCovered(x, y)) continue;
            bool touches = false;
            for (int d = 0; d < 4 && !touches; ++d) {
                const int nx = x + (d == 0) - (d == 1);
                const int ny = y + (d == 2) - (d == 3);
                touches = nx >= 0 && ny >= 0 && nx < size && ny < size && frames.standing.IsCovered(nx, ny);
            }
            if (touches) frames.outline.Set(x, y, FromRgb(255, 255, 255));
        }
    }
    return frames;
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
    static const Colour kSurfaces[6][2] = {
        {FromRgb(40, 90, 160), FromRgb(70, 140, 80)},    // oxygen: seas and land
        {FromRgb(170, 110, 60), FromRgb(220, 170, 110)},  // nitrogen
        {FromRgb(90, 80, 40), FromRgb(170, 150, 80)},     // carbon
        {FromRgb(40, 130, 130), FromRgb(120, 200, 190)},  // hydrogen
        {FromRgb(90, 90, 95), FromRgb(160, 160, 165)},    // vacuum
        {FromRgb(150, 100, 70), FromRgb(230, 190, 140)},  // giant
    };
    Canvas canvas(width, height);
    const Noise noise(static_cast<uint32_t>(900 + atmosphere));
    // A large globe whose upper left limb shows, lit from the upper left.
    const float cx = static_cast<float>(width) * 0.78f;
    const float cy = static_cast<float>(height) * 0.85f;
    const float radius = static_cast<float>(width) * 0.72f;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float dx = (static_cast<float>(x) - cx) / radius;
            const float dy = (static_cast<float>(y) - cy) / radius;
            const float r2 = dx * dx + dy * dy;
            if (r2 > 1.0f) {
                const float halo = 1.0f - (std::sqrt(r2) - 1.0f) * 25.0f;
                if (halo > 0.0f && atmosphere != 4) canvas.Set(x, y, kSurfaces[atmosphere][1] * (0.5f * halo));
                continue;
            }
            const float dz = std::sqrt(1.0f - r2);
            const float light = Clamp01(-dx * 0.55f - dy * 0.55f + dz * 0.6f);
            const float land = noise.Fractal(dx * 3.0f, dy * (atmosphere == 5 ? 12.0f : 3.0f), dz * 3.0f, 4);
            Colour c = Mix(kSurfaces[atmosphere][0], kSurfaces[atmosphere][1], Clamp01(land * 1.5f + 0.5f));
            if (atmosphere == 0 && noise.At(dx * 7.0f + 5, dy * 7.0f, dz) > 0.35f) c = FromRgb(230, 235, 240);
            canvas.Set(x, y, c * (0.08f + 0.95f * light));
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

}  // namespace

std::vector<IdPicture> PaintCombatPictures(const Quantiser& quantiser) {
    std::vector<IdPicture> pictures;
    auto add = [&](int id, const Canvas& canvas) { pictures.push_back({id, quantiser.Quantise(canvas, 0.0f)}); };
    // Ships: (style + 1) x 1000 + hull x 100 + frame 1..32 (frame 1 heads right, turning clockwise),
    // moving + 50, outlines + 100000.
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
    // Map markers: own ships, other ships; the defended planet.
    {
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
    }
    // Condition bar: the frame and the fill, as wide as the widest bar.
    {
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
    }
    // Planet backdrops by atmosphere.
    for (int atmosphere = 0; atmosphere < 6; ++atmosphere) add(20500 + atmosphere, Planet(atmosphere, 340, 240));
    // Explosions (35 frames each) and the hit flash.
    const int explosions[] = {21000, 21050, 21100, 21200, 21250, 21300, 21400, 21450, 21500, 21600};
    for (int kind = 0; kind < 10; ++kind) {
        const int size = kind == 9 ? 20 : 36 + 6 * (kind % 4);
        for (int frame = 0; frame < 35; ++frame) add(explosions[kind] + frame, Explosion(size, kind, frame, 35));
    }
    // Beams and bolts in 32 directions.
    for (int row = 0; row < 6; ++row) {
        const Colour core = FromRgb(255, 255, 230);
        const Colour rim = Hue(0.55f + 0.15f * static_cast<float>(row), 0.8f, 1.0f);
        for (int dir = 0; dir < 32; ++dir) {
            add(25000 + 50 * row + dir, Glow(15, static_cast<float>(dir) * 11.25f, 6.5f, 1.6f, core, rim));
        }
    }
    // Animated shots: pulsing orbs.
    for (int row = 0; row < 23; ++row) {
        const Colour rim = Hue(0.07f * static_cast<float>(row), 0.75f, 1.0f);
        for (int frame = 0; frame < 16; ++frame) {
            const float pulse = 2.6f + 1.0f * std::sin(static_cast<float>(frame) * kPi / 4.0f);
            add(27000 + 20 * row + frame, Glow(11, 0.0f, pulse, pulse, FromRgb(255, 255, 240), rim));
        }
    }
    // Missiles and torpedoes in 32 directions; + 50 is the blink of their light.
    for (int row = 0; row < 16; ++row) {
        const int base = row < 6 ? 30000 + 100 * row : 35000 + 100 * (row - 6);
        const Colour body = row < 6 ? FromRgb(200, 205, 215) : Hue(0.1f * static_cast<float>(row), 0.6f, 1.0f);
        for (int dir = 0; dir < 32; ++dir) {
            const float heading = static_cast<float>(dir) * 11.25f;
            Canvas plain = Glow(13, heading, 5.0f, 1.6f, body, body * 0.6f);
            Canvas blink = Glow(13, heading, 5.0f, 1.6f, FromRgb(255, 250, 180), body);
            add(base + dir, plain);
            add(base + 50 + dir, blink);
        }
    }
    // Shield flashes: 40000 + 1000 look + 100 size + 10 direction + frame.
    for (int look = 0; look < 5; ++look) {
        for (int size = 0; size < 3; ++size) {
            for (int dir = 0; dir < 8; ++dir) {
                for (int frame = 0; frame < 10; ++frame) {
                    add(40000 + 1000 * look + 100 * size + 10 * dir + frame, ShieldFlash(look, size, dir, frame));
                }
            }
        }
    }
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

}  // namespace art
