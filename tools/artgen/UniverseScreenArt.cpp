// The pictures of the hub and the universe screen: both backgrounds, the hub's animated button
// emblems, the map background and markers, fleet pictures of every ship style and heading, the
// selected-object pane's planet horizons, city lights and installations, and small icons.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "ArtFolder.h"
#include "Noise.h"
#include "Painters.h"
#include "ShipArt.h"

namespace art {
namespace {

constexpr float kPi = 3.14159265f;
const Colour kMetalTop = FromRgb(88, 96, 118);
const Colour kMetalBottom = FromRgb(36, 40, 54);
const Colour kLight = FromRgb(186, 196, 220);
const Colour kDark = FromRgb(12, 14, 20);
const Colour kWellTop = FromRgb(4, 6, 14);
const Colour kWellBottom = FromRgb(14, 20, 36);
const Colour kGlow = FromRgb(120, 200, 255);
const Colour kAmber = FromRgb(255, 190, 80);

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Deep space: a dark gradient, two nebula hues and a scatter of stars.
void StarField(Canvas& canvas, unsigned seed, const Colour& hueA, const Colour& hueB) {
    const Noise noise(seed);
    const Noise stars(seed + 7);
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            const float fx = static_cast<float>(x);
            const float fy = static_cast<float>(y);
            const float cloud = Clamp01(noise.Fractal(fx * 0.006f, fy * 0.006f, 0.5f, 5) * 0.9f + 0.25f);
            const float cloud2 = Clamp01(noise.Fractal(fx * 0.011f + 40, fy * 0.009f, 2.5f, 4) * 0.8f + 0.1f);
            Colour c = FromRgb(2, 3, 10) + hueA * (0.22f * cloud * cloud) + hueB * (0.16f * cloud2 * cloud2);
            const float s = stars.At(fx * 0.9f, fy * 0.9f, 3.0f);
            if (s > 0.82f) c = Mix(c, FromRgb(230, 236, 255), (s - 0.82f) * 5.0f);
            canvas.Set(x, y, c);
        }
    }
}

void Metal(Canvas& canvas, int x0, int y0, int x1, int y1, unsigned seed) {
    const Noise grain(seed);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float t = static_cast<float>(y - y0) / static_cast<float>(std::max(1, y1 - y0 - 1));
            Colour c = Mix(kMetalTop, kMetalBottom, t);
            c = c * (1.0f + 0.04f * grain.Fractal(static_cast<float>(x) * 0.08f, static_cast<float>(y) * 1.3f, 0, 2));
            if (y == y0 || x == x0) c = Mix(c, kLight, 0.7f);
            else if (y == y1 - 1 || x == x1 - 1) c = kDark;
            canvas.Set(x, y, c);
        }
    }
}

// A recessed dark field with a bevel: shadow above and left, light below and right.
void Well(Canvas& canvas, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float t = static_cast<float>(y - y0) / static_cast<float>(std::max(1, y1 - y0 - 1));
            Colour c = Mix(kWellTop, kWellBottom, t);
            if (y == y0 || x == x0) c = kDark;
            else if (y == y1 - 1 || x == x1 - 1) c = Mix(kMetalTop, kLight, 0.4f);
            canvas.Set(x, y, c);
        }
    }
}

// A frame of metal round a rectangle that is left as it was (the star field shows through).
void Bezel(Canvas& canvas, int x0, int y0, int x1, int y1, int width, unsigned seed) {
    Metal(canvas, x0 - width, y0 - width, x1 + width, y0, seed);
    Metal(canvas, x0 - width, y1, x1 + width, y1 + width, seed + 1);
    Metal(canvas, x0 - width, y0, x0, y1, seed + 2);
    Metal(canvas, x1, y0, x1 + width, y1, seed + 3);
}

void Disc(Canvas& canvas, float cx, float cy, float r, const Colour& c) {
    for (int y = std::max(0, static_cast<int>(cy - r - 1)); y < std::min(canvas.Height(), static_cast<int>(cy + r + 2)); ++y) {
        for (int x = std::max(0, static_cast<int>(cx - r - 1)); x < std::min(canvas.Width(), static_cast<int>(cx + r + 2)); ++x) {
            const float dx = static_cast<float>(x) - cx;
            const float dy = static_cast<float>(y) - cy;
            if (dx * dx + dy * dy <= r * r) canvas.Set(x, y, c);
        }
    }
}

void LineOn(Canvas& canvas, float x0, float y0, float x1, float y1, const Colour& c) {
    const int steps = static_cast<int>(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))) + 1;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t));
        const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
        if (x >= 0 && y >= 0 && x < canvas.Width() && y < canvas.Height()) canvas.Set(x, y, c);
    }
}

// A shaded ball lit from the upper left.
void Ball(Canvas& canvas, float cx, float cy, float r, const Colour& c) {
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            const float sx = (static_cast<float>(x) - cx) / r;
            const float sy = (static_cast<float>(y) - cy) / r;
            const float rho = sx * sx + sy * sy;
            if (rho > 1) continue;
            const float sz = std::sqrt(1 - rho);
            const float light = std::max(0.0f, -0.5f * sx - 0.5f * sy + 0.7f * sz);
            canvas.Set(x, y, c * (0.2f + 0.95f * light));
        }
    }
}

// The hub ------------------------------------------------------------------------------------

constexpr int kHubButtons[7][2] = {{46, 50}, {498, 50}, {46, 180}, {498, 180}, {46, 310}, {498, 310}, {272, 322}};

Canvas HubBackground() {
    Canvas canvas(640, 480);
    StarField(canvas, 2201, FromRgb(90, 60, 200), FromRgb(40, 140, 200));
    // The map's recess in the centre, and a bezel round it.
    Well(canvas, 196, 66, 444, 314);
    Bezel(canvas, 196, 66, 444, 314, 6, 2210);
    // A socket behind each button. Its label brings its own plate when it pops up (22110), so
    // nothing empty waits under the buttons.
    for (const auto& b : kHubButtons) {
        const float cx = static_cast<float>(b[0] + 48);
        const float cy = static_cast<float>(b[1] + 48);
        Disc(canvas, cx, cy, 56, kDark);
        for (int y = b[1] - 8; y < b[1] + 104; ++y) {
            for (int x = b[0] - 8; x < b[0] + 104; ++x) {
                const float dx = static_cast<float>(x) - cx;
                const float dy = static_cast<float>(y) - cy;
                const float d = std::sqrt(dx * dx + dy * dy);
                if (d > 54) continue;
                const float t = Clamp01((dy + 54) / 108);
                Colour c = Mix(kMetalTop, kMetalBottom, t);
                if (d > 51) c = Mix(kLight, kDark, t);
                canvas.Set(x, y, c);
            }
        }
    }
    // The date plate.
    Metal(canvas, 240, 440, 400, 474, 2230);
    Well(canvas, 246, 444, 394, 470);
    return canvas;
}

// The plate a hub button's label pops up on: a small metal plate with a dark well for the text.
Canvas LabelPlate() {
    Canvas canvas(120, 22);
    Metal(canvas, 0, 0, 120, 22, 2220);
    Well(canvas, 3, 2, 117, 20);
    return canvas;
}

// Each button's emblem: a glyph in a glowing ring; the ring's light runs round with the frame.
// The glyphs are solid shapes given as signed distances (negative inside, in pixels), struck like
// the plates around them: bevelled, lit from the top left, with a dark rim and a drop shadow.

struct P2 {
    float x, y;
};

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

float Circle(P2 p, P2 c, float r) { return Length(p.x - c.x, p.y - c.y) - r; }

// A stroke of half-width w from a to b, round-ended.
float Stroke(P2 p, P2 a, P2 b, float w) {
    const float bx = b.x - a.x, by = b.y - a.y;
    const float t = std::clamp(((p.x - a.x) * bx + (p.y - a.y) * by) / (bx * bx + by * by), 0.0f, 1.0f);
    return Length(p.x - a.x - bx * t, p.y - a.y - by * t) - w;
}

// A convex or concave polygon's signed distance.
float Polygon(P2 p, std::initializer_list<P2> points) {
    const std::vector<P2> v(points);
    float best = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        best = std::min(best, Stroke(p, v[j], v[i], 0.0f));
        if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x) {
            inside = !inside;
        }
    }
    return inside ? -best : best;
}

// A ring along an ellipse of semi-axes a and b turned by angle, of half-width w.
float EllipseRing(P2 p, P2 c, float a, float b, float angle, float w) {
    const float dx = p.x - c.x, dy = p.y - c.y;
    const float u = dx * std::cos(angle) + dy * std::sin(angle);
    const float v = -dx * std::sin(angle) + dy * std::cos(angle);
    const float k = Length(u / a, v / b);
    // The implicit distance scaled by its gradient: close enough for strokes a few pixels wide.
    const float gradient = Length(u / (a * a), v / (b * b)) / std::max(k, 1e-4f);
    return std::fabs((k - 1.0f) / std::max(gradient, 1e-4f)) - w;
}

float Union(float a, float b) { return std::min(a, b); }
float Cut(float a, float b) { return std::max(a, -b); }

float GlyphDistance(int button, P2 p) {
    const P2 m{48, 48};
    switch (button) {
    case 0: {  // fleets: three ships in a wedge
        auto dart = [&](float cx, float cy) {
            return Polygon(p, {{cx, cy - 15}, {cx + 12, cy + 12}, {cx, cy + 6}, {cx - 12, cy + 12}});
        };
        return Union(dart(48, 31), Union(dart(31, 60), dart(65, 60)));
    }
    case 1: {  // research: an atom
        float d = Circle(p, m, 6);
        for (int k = 0; k < 3; ++k) d = Union(d, EllipseRing(p, m, 27, 10, static_cast<float>(k) * kPi / 3, 2.2f));
        return d;
    }
    case 2: {  // foreign affairs: a globe with its grid cut in
        float d = Circle(p, m, 25);
        for (float y : {36.0f, 48.0f, 60.0f}) d = Cut(d, Stroke(p, {20, y}, {76, y}, 1.1f));
        d = Cut(d, EllipseRing(p, m, 11, 25, 0, 1.1f));
        d = Cut(d, Stroke(p, {48, 20}, {48, 76}, 1.1f));
        return d;
    }
    case 3: {  // domestic: a domed city on its platform
        float d = std::max(Circle(p, {48, 62}, 25), p.y - 62);
        for (int k = 0; k < 5; ++k) {
            const float x = 34 + 7.0f * static_cast<float>(k);
            d = Cut(d, Polygon(p, {{x - 1.6f, 60}, {x + 1.6f, 60}, {x + 1.6f, 60 - 6.0f - 6.0f * static_cast<float>(k % 3)},
                                   {x - 1.6f, 60 - 6.0f - 6.0f * static_cast<float>(k % 3)}}));
        }
        return Union(d, Polygon(p, {{18, 63}, {78, 63}, {74, 70}, {22, 70}}));
    }
    case 4: {  // ship design: a hull on the drafting circle
        const float hull = Polygon(p, {{48, 18}, {56, 40}, {68, 66}, {56, 62}, {48, 72}, {40, 62}, {28, 66}, {40, 40}});
        const float circle = std::fabs(Circle(p, m, 30)) - 1.3f;
        return Union(Cut(circle, hull - 3.0f), hull);
    }
    case 5: {  // planets: a ringed planet, the ring's far side behind it
        const float angle = -0.3f;
        const float ring = EllipseRing(p, m, 31, 9, angle, 2.4f);
        const float planet = Circle(p, m, 16);
        const float v = -(p.x - m.x) * std::sin(angle) + (p.y - m.y) * std::cos(angle);
        // The near half of the ring crosses the planet with a gap round it.
        const float front = v > 0 ? ring : 1e9f;
        const float back = v <= 0 ? Cut(ring, planet - 2.5f) : 1e9f;
        return Union(Union(Cut(planet, front - 2.0f), front), back);
    }
    default: {  // options: a gear
        const float angle = std::atan2(p.y - m.y, p.x - m.x);
        const float tooth = std::clamp(std::cos(angle * 8) * 3.0f, -1.0f, 1.0f);
        const float r = 19.5f + 4.5f * tooth;
        return Cut(Length(p.x - m.x, p.y - m.y) - r, Circle(p, m, 8));
    }
    }
}

// The glyph struck into the emblem's face: colour is its enamel, lit from the top left.
void Glyph(Canvas& canvas, int button, const Colour& colour) {
    constexpr float kBevel = 3.0f;
    auto height = [&](float x, float y) { return Clamp01(-GlyphDistance(button, {x, y}) / kBevel); };
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            if (!canvas.IsCovered(x, y)) continue;
            const float fx = static_cast<float>(x) + 0.5f;
            const float fy = static_cast<float>(y) + 0.5f;
            // Four samples a pixel for smooth edges.
            float cover = 0;
            for (float sy : {-0.25f, 0.25f}) {
                for (float sx : {-0.25f, 0.25f}) cover += GlyphDistance(button, {fx + sx, fy + sy}) < 0 ? 0.25f : 0.0f;
            }
            const Colour base = canvas.At(x, y);
            // The shadow falls to the bottom right onto the face.
            const float shadow = GlyphDistance(button, {fx - 2.0f, fy - 2.5f}) < 0.5f ? 0.45f : 0.0f;
            Colour below = base * (1.0f - shadow);
            if (cover <= 0) {
                canvas.Set(x, y, below);
                continue;
            }
            const float h = height(fx, fy);
            const float nx = height(fx - 1, fy) - height(fx + 1, fy);
            const float ny = height(fx, fy - 1) - height(fx, fy + 1);
            // The light comes from the top left and a little in front.
            const float light = Clamp01(0.55f + 0.9f * (nx * 0.7f + ny * 0.7f));
            Colour c = colour * (0.35f + 0.75f * light);
            // A sheen across the top of each face, and a dark rim where the shape meets the plate.
            c = c + FromRgb(255, 255, 255) * (0.25f * h * Clamp01((60.0f - fy) / 40.0f));
            const float edge = GlyphDistance(button, {fx, fy});
            if (edge > -0.9f) c = c * 0.45f;
            canvas.Set(x, y, Mix(below, c, cover));
        }
    }
}

Canvas HubEmblem(int button, int frame, bool lit) {
    Canvas canvas(96, 96);
    const Colour face = lit ? FromRgb(60, 80, 120) : FromRgb(30, 38, 58);
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 96; ++x) {
            const float dx = static_cast<float>(x) - 47.5f;
            const float dy = static_cast<float>(y) - 47.5f;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > 47) continue;
            const float angle = std::atan2(dy, dx);
            Colour c = Mix(face * 1.3f, face * 0.6f, Clamp01((dy + 40) / 80));
            if (d > 39) {
                // The ring: a band of light runs round it.
                const float run = static_cast<float>(frame) / 16 * 2 * kPi;
                const float glow = std::pow(0.5f + 0.5f * std::cos(angle - run), 6.0f);
                c = Mix(kMetalBottom, lit ? kAmber : kGlow, 0.25f + 0.75f * glow);
                if (d > 45) c = kDark;
            }
            canvas.Set(x, y, c);
        }
    }
    Glyph(canvas, button, lit ? FromRgb(255, 214, 130) : FromRgb(178, 204, 240));
    return canvas;
}

// The universe screen ------------------------------------------------------------------------

Canvas UniverseBackground() {
    Canvas canvas(640, 480);
    StarField(canvas, 1301, FromRgb(40, 90, 200), FromRgb(140, 50, 160));
    // Left column: the details pane's recess and the two buttons' plate.
    Metal(canvas, 0, 20, 168, 480, 1310);
    Well(canvas, 3, 23, 165, 429);
    // Right column: the small map's bezel and the command panel.
    Metal(canvas, 504, 20, 640, 480, 1311);
    Well(canvas, 507, 23, 637, 153);
    Well(canvas, 507, 155, 637, 453);
    // Under the large map: the ship list's plate and the help line.
    Metal(canvas, 164, 360, 508, 480, 1312);
    Well(canvas, 167, 363, 505, 453);
    Well(canvas, 167, 455, 637, 477);
    Metal(canvas, 164, 20, 508, 24, 1313);
    return canvas;
}

// The map marker: four brackets turning round the point.
Canvas Marker(int size, int frame, const Colour& colour) {
    Canvas canvas(size, size);
    const float c = static_cast<float>(size - 1) / 2;
    const float r = c - 1;
    const float turn = static_cast<float>(frame) / 10 * kPi / 2;
    for (int k = 0; k < 4; ++k) {
        const float a = turn + static_cast<float>(k) * kPi / 2;
        for (int i = -6; i <= 6; ++i) {
            const float t = a + static_cast<float>(i) * 0.05f;
            for (float w = 0; w < 2; w += 1) {
                const int x = static_cast<int>(std::lround(c + (r - w) * std::cos(t)));
                const int y = static_cast<int>(std::lround(c + (r - w) * std::sin(t)));
                if (x >= 0 && y >= 0 && x < size && y < size) canvas.Set(x, y, colour);
            }
        }
    }
    return canvas;
}

// A ship seen from above, pointing along the heading (0 = east, clockwise in steps of 11.25).
Canvas FleetMarker(const Colour& colour) {
    Canvas canvas(9, 9);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            if (std::abs(x - 4) <= y / 2) canvas.Set(x, y, y == 8 ? colour * 0.6f : colour);
        }
    }
    return canvas;
}

// A burst of a running battle, flaring and fading.
Canvas BattleFlash(int frame) {
    Canvas canvas(31, 31);
    const float phase = static_cast<float>(frame) / 15;
    for (int y = 0; y < 31; ++y) {
        for (int x = 0; x < 31; ++x) {
            const float dx = static_cast<float>(x) - 15;
            const float dy = static_cast<float>(y) - 15;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float angle = std::atan2(dy, dx);
            const float spikes = 0.5f + 0.5f * std::cos(angle * 7 + phase * 6);
            const float reach = 5 + 9 * spikes * (0.6f + 0.4f * std::sin(phase * 2 * kPi));
            if (d < reach) canvas.Set(x, y, Mix(FromRgb(255, 255, 210), FromRgb(255, 80, 20), d / reach));
        }
    }
    return canvas;
}

// The selected-object pane: a planet's horizon filling the pane's lower part, by atmosphere.
Canvas Horizon(int atmosphere) {
    Canvas canvas(160, 250);
    const Colour hues[5] = {FromRgb(70, 140, 210), FromRgb(170, 150, 110), FromRgb(150, 90, 60),
                            FromRgb(120, 160, 120), FromRgb(130, 130, 140)};
    const Noise noise(1400 + static_cast<unsigned>(atmosphere));
    const float cx = 80;
    const float cy = 470;
    const float r = 330;
    for (int y = 0; y < 250; ++y) {
        for (int x = 0; x < 160; ++x) {
            const float dx = static_cast<float>(x) - cx;
            const float dy = static_cast<float>(y) - cy;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > r + 3) continue;
            if (d > r) {
                canvas.Set(x, y, Mix(hues[atmosphere], FromRgb(200, 230, 255), 0.6f));
                continue;
            }
            const float n = noise.Fractal(static_cast<float>(x) * 0.05f, static_cast<float>(y) * 0.05f, 0, 4);
            const float shade = Clamp01(0.35f + 0.65f * (1 - (r - d) / 200));
            canvas.Set(x, y, hues[atmosphere] * ((0.75f + 0.35f * n) * shade));
        }
    }
    return canvas;
}

// City lights over the horizon, more of them for more improvements.
Canvas CityLights(int step, bool airless) {
    Canvas canvas(160, 250);
    const Noise noise(1500 + static_cast<unsigned>(step));
    const int lights = 12 + step * 14;
    for (int i = 0; i < lights; ++i) {
        const float fx = noise.At(static_cast<float>(i) * 1.7f, 0.3f, 0.0f);
        const float fy = noise.At(0.7f, static_cast<float>(i) * 1.3f, 1.0f);
        const int x = std::clamp(static_cast<int>(80 + fx * 140), 2, 157);
        const int y = std::clamp(static_cast<int>(200 + fy * 80), 160, 247);
        const Colour c = airless ? FromRgb(150, 220, 255) : FromRgb(255, 220, 120);
        canvas.Set(x, y, c);
        if (i % 3 == 0) canvas.Set(x + 1, y, c * 0.7f);
    }
    return canvas;
}

// An installation with count units: a row of little structures with a light blinking by frame.
Canvas Installation(int kind, int count, int frame) {
    const Colour bodies[6] = {FromRgb(150, 170, 200), FromRgb(190, 160, 120), FromRgb(170, 190, 150),
                              FromRgb(200, 80, 60), FromRgb(140, 150, 170), FromRgb(180, 180, 200)};
    if (kind == 3) {  // a mine
        Canvas mine(7, 7);
        Ball(mine, 3, 3, 2.6f, bodies[3]);
        if ((frame / 4) % 2 == 0) mine.Set(3, 3, FromRgb(255, 240, 160));
        return mine;
    }
    const int width = 10 + 4 * count;
    Canvas canvas(width, 18);
    for (int u = 0; u < count; ++u) {
        const int x0 = 2 + 4 * u;
        const int h = 6 + (u % 3) * 3;
        for (int y = 17 - h; y < 18; ++y) {
            for (int x = x0; x < x0 + 5; ++x) canvas.Set(x, y, bodies[kind] * (x == x0 ? 1.2f : 0.85f));
        }
        if ((frame + u * 5) % 16 < 8) canvas.Set(x0 + 2, 17 - h, kAmber);
    }
    return canvas;
}

Canvas Shipyard(int frame) {
    Canvas canvas(44, 26);
    for (int x = 2; x < 42; ++x) {
        canvas.Set(x, 24, kLight);
        canvas.Set(x, 2, kLight * 0.8f);
    }
    for (int y = 2; y < 25; ++y) {
        canvas.Set(2, y, kLight * 0.8f);
        canvas.Set(41, y, kLight * 0.8f);
    }
    const int spark = 4 + (frame * 5) % 36;
    canvas.Set(spark, 12, kAmber);
    canvas.Set(spark, 13, FromRgb(255, 255, 220));
    for (int x = 10; x < 34; ++x) canvas.Set(x, 13, FromRgb(150, 160, 180));
    return canvas;
}

Canvas ColonyShipIcon() {
    Canvas canvas(16, 16);
    Ball(canvas, 8, 8, 6, FromRgb(120, 220, 140));
    for (int i = 2; i < 14; ++i) canvas.Set(i, 8, FromRgb(230, 255, 230));
    return canvas;
}

Canvas Corner() {
    Canvas canvas(24, 24);
    for (int i = 0; i < 24; ++i) {
        canvas.Set(23, i, kLight);
        canvas.Set(i, 23, kLight);
        canvas.Set(22, i, kMetalBottom);
        canvas.Set(i, 22, kMetalBottom);
    }
    return canvas;
}

Canvas PaneFoot() {
    Canvas canvas(160, 6);
    Metal(canvas, 0, 0, 160, 6, 1330);
    return canvas;
}

Canvas AutoEngageMark() {
    Canvas canvas(9, 9);
    for (int i = 0; i < 9; ++i) {
        canvas.Set(i, 4, FromRgb(255, 80, 60));
        canvas.Set(4, i, FromRgb(255, 80, 60));
    }
    return canvas;
}

Canvas GiantMark() {
    // The habitability gauge's shape, struck through: a giant cannot be settled.
    Canvas canvas(34, 8);
    for (int y = 1; y < 7; ++y) {
        for (int x = 1; x < 33; ++x) canvas.Set(x, y, FromRgb(60, 50, 44));
    }
    LineOn(canvas, 2, 6, 31, 1, FromRgb(220, 60, 50));
    return canvas;
}

Canvas UnexploredSector(bool lit) {
    Canvas canvas(17, 17);
    Disc(canvas, 8, 8, 2, lit ? FromRgb(220, 220, 240) : FromRgb(130, 130, 150));
    for (int i = 0; i < 60; ++i) {
        const float t = static_cast<float>(i) / 60 * 2 * kPi;
        canvas.Set(static_cast<int>(8.5f + 6 * std::cos(t)), static_cast<int>(8.5f + 6 * std::sin(t)),
                   lit ? FromRgb(160, 170, 200) : FromRgb(70, 74, 90));
    }
    return canvas;
}

}  // namespace

void AddUniverseScreenArt(ArtFolder& folder, const std::string& name, const Quantiser& quantiser,
                          const Palette& palette) {
    auto q = [&](const Canvas& canvas) { return quantiser.Quantise(canvas, 0.0f); };
    auto qd = [&](const Canvas& canvas) { return quantiser.Quantise(canvas, 0.03f); };
    auto indexed = [&](int index) {
        const Rgb& c = palette[static_cast<size_t>(index)];
        return FromRgb(c.r, c.g, c.b);
    };
    if (name == "Main") {
        folder.AddPicture("ImageList.txt", "Hub.pcx", 22000, qd(HubBackground()));
        folder.AddPicture("ImageList.txt", "HubLabel.pcx", 22110, q(LabelPlate()));
        folder.AddPicture("ImageList.txt", "Universe.pcx", 13000, qd(UniverseBackground()));
        for (int button = 0; button < 7; ++button) {
            for (int lit = 0; lit < 2; ++lit) {
                std::vector<IndexedImage> frames;
                for (int frame = 0; frame < 16; ++frame) frames.push_back(q(HubEmblem(button, frame, lit != 0)));
                folder.AddAnimation("Demo_AnimationList.txt", "Hub" + std::to_string(button) + (lit ? "L" : "N") + ".pcx",
                                    22300 + 100 * button + 50 * lit - 1, frames, 2);
            }
        }
        folder.AddPicture("ImageList.txt", "ColonyShip.pcx", 13010, q(ColonyShipIcon()));
        folder.AddPicture("ImageList.txt", "MapCorner.pcx", 13011, q(Corner()));
        folder.AddPicture("ImageList.txt", "PaneFoot.pcx", 13012, q(PaneFoot()));
        folder.AddPicture("ImageList.txt", "AutoEngage.pcx", 1101, q(AutoEngageMark()));
        folder.AddPicture("ImageList.txt", "Giant.pcx", 17017, q(GiantMark()));
    } else if (name == "Universe") {
        folder.AddPicture("ImageList.txt", "Unexplored.pcx", 20000, q(UnexploredSector(false)));
        folder.AddPicture("ImageList.txt", "UnexploredLit.pcx", 20100, q(UnexploredSector(true)));
        const int marks[4] = {22, 18, 25, 40};
        for (int k = 0; k < 4; ++k) {
            folder.AddPicture("ImageList.txt", "FleetMark" + std::to_string(k) + ".pcx", 20060 + k,
                              q(FleetMarker(indexed(marks[k]))));
        }
        std::vector<IndexedImage> battle;
        for (int frame = 0; frame < 15; ++frame) battle.push_back(q(BattleFlash(frame)));
        folder.AddAnimation("AnimationList.txt", "Battle.pcx", 999, battle, 2);
        for (int atmosphere = 0; atmosphere < 5; ++atmosphere) {
            folder.AddPicture("ImageList.txt", "Horizon" + std::to_string(atmosphere) + ".pcx", 22120 + atmosphere,
                              qd(Horizon(atmosphere)));
        }
        for (int step = 0; step < 10; ++step) {
            folder.AddPicture("ImageList.txt", "Lights" + std::to_string(step) + ".pcx", 22000 + step,
                              q(CityLights(step, true)));
            folder.AddPicture("ImageList.txt", "City" + std::to_string(step) + ".pcx", 22010 + step,
                              q(CityLights(step, false)));
        }
        // Fighter base, category 8, category 6, mines, category 7: 100 ids per unit count.
        const int bases[5] = {12000, 13000, 14000, 15000, 17000};
        const int kinds[5] = {0, 2, 4, 3, 1};
        for (int i = 0; i < 5; ++i) {
            for (int count = 1; count <= 10; ++count) {
                std::vector<IndexedImage> frames;
                for (int frame = 0; frame < 32; ++frame) frames.push_back(q(Installation(kinds[i], count, frame)));
                folder.AddAnimation("AnimationList.txt", "Inst" + std::to_string(bases[i] / 1000) + "_" +
                                                             std::to_string(count) + "_.pcx",
                                    bases[i] + (count - 1) * 100 - 1, frames, 2);
            }
        }
        std::vector<IndexedImage> yard;
        for (int frame = 0; frame < 32; ++frame) yard.push_back(q(Shipyard(frame)));
        folder.AddAnimation("AnimationList.txt", "Yard.pcx", 16199, yard, 2);
    } else if (name == "Infra") {
        const int bases[3] = {1000, 1050, 1100};
        const int sizes[3] = {34, 22, 26};
        const Colour colours[3] = {indexed(22), indexed(22), indexed(14)};
        for (int m = 0; m < 3; ++m) {
            std::vector<IndexedImage> frames;
            for (int frame = 0; frame < 10; ++frame) frames.push_back(q(Marker(sizes[m], frame, colours[m])));
            folder.AddAnimation("Demo_AnimationList.txt", "Marker" + std::to_string(m) + "_.pcx", bases[m] - 1, frames, 2);
        }
        for (int style = 0; style < 16; ++style) {
            std::vector<IndexedImage> frames;
            for (int heading = 0; heading <= 32; ++heading) frames.push_back(q(PaintMapShip(style, heading)));
            folder.AddAnimation("Demo_AnimationList.txt", "Fleet" + std::to_string(style) + "_.pcx", 50 * style + 49,
                                frames, 2);
        }
    }
}

}  // namespace art
