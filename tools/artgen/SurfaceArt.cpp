// The planet screen's pictures: its background, construction panel, habitability gems and
// installation icons (main file), and the surface pictures of every atmosphere (surface file):
// landscapes whose relief tells the atmosphere at a glance (green hills, foggy rock terraces, rust
// dunes, ice ridges, cratered regolith), lit from the sun's side; the homes of housing; buildings
// that show their category (laboratories, an intelligence spire, a golden exchange, smoking
// foundries), defence bases on the paving, population traffic, decorations, the building site and
// the crane. Everything but the grounds is mostly transparent, so the run-coded file stays small.
#include <algorithm>
#include <cmath>

#include "Noise.h"
#include "PanelArt.h"
#include "Painters.h"

namespace art {
namespace {

constexpr float kPi = 3.14159265f;
constexpr int kViewTop = 20;
constexpr int kViewHeight = 300;
constexpr int kGroundLine = 318;  // window y of the towers' feet
constexpr int kFloor = 27;
constexpr int kMaxFloors = 10;
constexpr int kSkyHeight = 120;
constexpr int kDefenceWidth = 72;
constexpr int kDefenceHeight = 56;
constexpr int kDefenceKinds = 3;  // missile, gun and fighter bases

// The look of each atmosphere: sky, light, and the three layers of land from far to near.
struct Climate {
    Colour skyTop, skyLow;     // the sky's gradient, zenith to horizon
    Colour sun;                // the light's colour (and the sun's disc)
    float sunX, sunY, sunSize; // where the sun stands (picture pixels) and its disc's radius
    Colour far, mid, near;     // distant mountains, middle hills, the ground the colony stands on
    float haze;                // how much the horizon's colour swallows the far land
    Colour ambient;            // the shadow side's light
    float ranges;              // how high the far ranges rise
};
const Climate kClimates[5] = {
    // Oxygen: a blue sky with clouds, rolling green hills, blue distant ranges.
    {FromRgb(38, 92, 178), FromRgb(168, 206, 236), FromRgb(255, 244, 210), 520, 52, 11,
     FromRgb(70, 96, 140), FromRgb(66, 122, 58), FromRgb(92, 142, 60), 0.45f, FromRgb(70, 90, 130), 48},
    // Nitrogen: a pale cold sky, terraced grey rock with snow on the ledges, fog in the valleys.
    {FromRgb(84, 128, 146), FromRgb(200, 218, 214), FromRgb(236, 244, 255), 130, 60, 8,
     FromRgb(150, 156, 168), FromRgb(128, 124, 116), FromRgb(150, 140, 120), 0.65f, FromRgb(96, 116, 136), 56},
    // Carbon: a hot dusty orange sky, a large red sun, a sea of rust-red dunes.
    {FromRgb(110, 40, 18), FromRgb(236, 150, 70), FromRgb(255, 150, 80), 470, 78, 22,
     FromRgb(150, 74, 44), FromRgb(168, 86, 48), FromRgb(184, 100, 56), 0.5f, FromRgb(96, 40, 44), 26},
    // Hydrogen: a violet sky under a banded giant, blue ice plains and pressure ridges.
    {FromRgb(40, 22, 86), FromRgb(156, 120, 196), FromRgb(226, 210, 255), 160, 40, 6,
     FromRgb(84, 92, 160), FromRgb(120, 140, 184), FromRgb(170, 194, 222), 0.25f, FromRgb(80, 70, 150), 40},
    // Vacuum: black sky and stars, grey cratered regolith under a harsh white light.
    {FromRgb(0, 0, 4), FromRgb(10, 10, 18), FromRgb(255, 255, 250), 560, 36, 9,
     FromRgb(110, 110, 116), FromRgb(128, 128, 132), FromRgb(150, 148, 146), 0.0f, FromRgb(26, 26, 34), 30},
};

// By group (money, research, espionage, production): left, top, width, and its picture offset.
struct Tower {
    int x, y, width;
    int offset;
};
const Tower kTowers[4] = {
    {354, 61, 126, 249},
    {0, 37, 150, 549},
    {158, 39, 190, 99},
    {484, 26, 150, 399},
};
// Site offsets by group, as the view adds them.
constexpr int kSiteOffset[4] = {200, 0, 600, 400};
enum Group { kMoney, kResearch, kEspionage, kProduction };

void Fill(Canvas& c, int x0, int y0, int x1, int y1, const Colour& colour) {
    for (int y = std::max(0, y0); y < std::min(c.Height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(c.Width(), x1); ++x) c.Set(x, y, colour);
}

void Disc(Canvas& c, float cx, float cy, float rx, float ry, const Colour& colour) {
    for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; ++y) {
        for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; ++x) {
            if (x < 0 || y < 0 || x >= c.Width() || y >= c.Height()) continue;
            const float dx = (x + 0.5f - cx) / rx;
            const float dy = (y + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f) c.Set(x, y, colour);
        }
    }
}

void Line(Canvas& c, float x0, float y0, float x1, float y1, const Colour& colour) {
    const int steps = static_cast<int>(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))) + 1;
    for (int i = 0; i <= steps; ++i) {
        const int x = static_cast<int>(x0 + (x1 - x0) * i / steps);
        const int y = static_cast<int>(y0 + (y1 - y0) * i / steps);
        if (x >= 0 && y >= 0 && x < c.Width() && y < c.Height()) c.Set(x, y, colour);
    }
}

// The light falls from the sun's side: -1 from the left, +1 from the right.
float SunSide(const Climate& k) { return k.sunX < 320 ? -1.0f : 1.0f; }

// A lit dome (hemisphere standing on y = base), shaded from the sun's side.
void Dome(Canvas& c, float cx, float base, float r, const Colour& colour, const Climate& k) {
    const float side = SunSide(k);
    for (int y = static_cast<int>(base - r) - 1; y < static_cast<int>(base); ++y) {
        for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x) {
            if (x < 0 || y < 0 || x >= c.Width() || y >= c.Height()) continue;
            const float dx = (x + 0.5f - cx) / r, dy = (y + 0.5f - base) / r;
            const float d = dx * dx + dy * dy;
            if (d > 1) continue;
            const float nz = std::sqrt(1 - d);
            const float light = std::max(0.0f, 0.6f * side * dx - 0.5f * dy + 0.6f * nz);
            Colour col = colour * k.ambient * 1.6f + colour * k.sun * (0.9f * light);
            if (light > 0.92f) col = Mix(col, FromRgb(255, 255, 255), 0.6f);
            c.Set(x, y, col);
        }
    }
}

// The outlines of the land's three layers, in picture rows.
struct Skyline {
    const Noise& noise;
    const Climate& k;
    float Far(int x) const { return 150.0f + k.ranges * noise.Ridged(x * 0.006f, 0.5f, 1.0f, 4) - 20.0f; }
    float Mid(int x) const { return 196.0f + 14.0f * noise.Fractal(x * 0.005f, 3.5f, 2.0f, 3); }
    float Near(int x) const { return 236.0f + 5.0f * noise.Fractal(x * 0.011f, 7.5f, 3.0f, 2); }
};

// The sky down to the far ranges: its gradient, the sun's disc and glow, clouds (dust on the
// carbon world, none in a vacuum or under the giant).
void PaintSky(Canvas& c, int atmosphere, const Climate& k, const Noise& noise, const Skyline& line) {
    for (int x = 0; x < c.Width(); ++x) {
        const float far = line.Far(x);
        for (int y = 0; y < far && y < c.Height(); ++y) {
            const float fy = static_cast<float>(y);
            Colour col = Mix(k.skyTop, k.skyLow, std::pow(fy / 190.0f, 1.3f));
            const float d = std::hypot(static_cast<float>(x) - k.sunX, fy - k.sunY);
            col = col + k.sun * (0.25f * std::exp(-d / (k.sunSize * 3.5f)));
            if (d < k.sunSize) col = Mix(col, k.sun, 0.95f);
            if (atmosphere < 3) {
                const float cloud = noise.Fractal(x * 0.008f, fy * 0.03f, 9.0f, 4);
                const float amount = std::clamp((cloud - 0.15f) * 1.6f, 0.0f, 1.0f) * (atmosphere == 2 ? 0.35f : 0.6f);
                const Colour lit = Mix(k.sun, FromRgb(255, 255, 255), 0.5f) * (1.0f - 0.3f * fy / 190.0f);
                col = Mix(col, lit, amount * (fy < 150 ? 1.0f : 0.4f));
            }
            c.Set(x, y, col);
        }
    }
}

// What hangs in the sky: stars and the home world's crescent in a vacuum, the ringed giant over
// the hydrogen world.
void PaintSkyBodies(Canvas& c, int atmosphere, const Noise& noise, const Skyline& line) {
    if (atmosphere == 4) {
        for (int i = 0; i < 90; ++i) {
            const int x = (i * 97 + 13) % 640, y = (i * 53 + 7) % 140;
            if (y < line.Far(x) - 2) c.Set(x, y, FromRgb(200 + (i % 5) * 10, 200 + (i % 3) * 20, 240));
        }
        for (int y = 20; y < 80; ++y)
            for (int x = 60; x < 120; ++x) {
                const float dx = (x - 90) / 26.0f, dy = (y - 50) / 26.0f;
                if (dx * dx + dy * dy > 1) continue;
                const float lit = std::clamp(0.5f + dx * 0.9f - dy * 0.2f, 0.0f, 1.0f);
                c.Set(x, y, Mix(FromRgb(4, 8, 20), Mix(FromRgb(40, 90, 190), FromRgb(230, 240, 255), noise.At(x * 0.2f, y * 0.2f, 0) * 0.5f + 0.2f), lit));
            }
    }
    if (atmosphere != 3) return;
    for (int y = 0; y < 190; ++y)
        for (int x = 340; x < 580; ++x) {
            const float dx = (x - 460) / 80.0f, dy = (y - 96) / 80.0f;
            const float d = dx * dx + dy * dy;
            // The ring: a flattened band round the giant, hidden behind it on its far side.
            const float across = dy - 0.25f * dx;
            const float ring = std::hypot(dx, across * 3.6f);
            const bool onRing = ring > 1.2f && ring < 1.42f && (d > 1 || across > 0);
            if (onRing && y < line.Far(x)) {
                c.Set(x, y, Mix(c.At(x, y), FromRgb(230, 210, 250) * (ring < 1.3f ? 1.0f : 0.75f), 0.6f));
                continue;
            }
            if (d > 1 || y >= line.Far(x)) continue;
            const float band = std::sin(dy * 14.0f + noise.At(dx * 3, dy * 9, 4) * 1.5f);
            const float lit = std::clamp(0.35f - dx * 0.7f + std::sqrt(1 - d) * 0.6f, 0.0f, 1.0f);
            Colour g = Mix(FromRgb(200, 150, 170), FromRgb(250, 220, 200), 0.5f + 0.5f * band);
            c.Set(x, y, Mix(c.At(x, y), g * lit, 0.9f));
        }
}

// The far ranges: lit on the flanks that face the sun, veiled by the air; snow on the nitrogen
// peaks, crystal-bright crests on the ice world.
void PaintFarRanges(Canvas& c, int atmosphere, const Climate& k, const Noise& noise, const Skyline& line) {
    for (int x = 0; x < c.Width(); ++x) {
        const float far = line.Far(x), mid = line.Mid(x);
        // Slopes over a few pixels, so the light changes along a flank, not from column to column.
        const float slope = (line.Far(x + 5) - line.Far(x - 5)) / 10.0f;
        for (int y = static_cast<int>(std::ceil(far)); y < mid && y < c.Height(); ++y) {
            const float fy = static_cast<float>(y);
            // The flank's light fades into the range's body below the crest.
            const float below = std::clamp((fy - far) / 30.0f, 0.0f, 1.0f);
            const float lit = Mix(Colour{std::clamp(0.6f + slope * SunSide(k) * 1.5f, 0.25f, 1.1f), 0, 0}, Colour{0.6f, 0, 0}, below).r;
            // Layers of rock, lying level.
            const float strata = noise.Fractal(x * 0.008f, fy * 0.12f, 1.0f, 3);
            Colour col = k.far * (0.55f + 0.45f * lit) * (0.88f + 0.2f * strata);
            if (atmosphere == 1 && fy < far + 10 + 8 * noise.At(x * 0.05f, 0, 0)) col = Mix(col, FromRgb(240, 246, 250), 0.75f);
            if (atmosphere == 3 && fy < far + 3) col = Mix(col, FromRgb(230, 240, 255), 0.6f * lit);
            col = Mix(col, k.skyLow, k.haze * (1.0f - (fy - far) / 90.0f));
            c.Set(x, y, col);
        }
    }
}

// The height of the land at a point of the ground plane (x across, z into the picture), in the
// relief each atmosphere is known by.
float LandHeight(int atmosphere, const Noise& noise, float x, float z) {
    switch (atmosphere) {
    case 0:  // rolling hills under short grass
        return 1.2f * noise.Fractal(x * 0.3f, z * 0.3f, 1.0f, 4) + 0.02f * noise.At(x * 9.0f, z * 9.0f, 2.0f);
    case 1: {  // rock in terraces with cliffs between them, scattered stones
        const float f = 2.2f * (noise.Fractal(x * 0.3f, z * 0.3f, 3.0f, 4) + 1.0f);
        const float step = std::floor(f), rise = f - step;
        float cell = 0;
        const float stone = noise.Cellular(x * 2.5f, z * 2.5f, 0.5f, &cell);
        return 0.45f * (step + std::pow(rise, 5.0f)) + (stone < 0.22f ? 0.04f * (1 - stone / 0.22f) : 0.0f);
    }
    case 2: {  // dunes: long windward backs, steep lee faces, ripples on top
        const float u = z * 0.5f + x * 0.12f + 0.9f * noise.Fractal(x * 0.12f, z * 0.12f, 5.0f, 3);
        const float p = u - std::floor(u);
        const float dune = p < 0.78f ? p / 0.78f : (1.0f - p) / 0.22f;
        return 0.9f * dune * dune + 0.025f * std::sin(x * 11.0f + z * 5.0f + 3.0f * noise.At(x, z, 6.0f));
    }
    case 3:  // sheet ice with pressure ridges
        return 0.12f * noise.Fractal(x * 0.4f, z * 0.4f, 3.0f, 3) + 0.5f * std::pow(noise.Ridged(x * 0.22f, z * 0.5f, 3.0f, 3), 6.0f);
    default: {  // regolith pitted by craters of two sizes, each with a raised rim
        float height = 0.12f * noise.Fractal(x * 0.5f, z * 0.5f, 4.0f, 3);
        const float scales[2] = {0.35f, 1.1f};
        for (int s = 0; s < 2; ++s) {
            float cell = 0;
            const float d = noise.Cellular(x * scales[s], z * scales[s], 7.0f + s, &cell);
            const float r = 0.18f + 0.22f * cell;
            const float size = s == 0 ? 1.0f : 0.4f;
            if (d < r) height -= size * 0.7f * (1.0f - (d / r) * (d / r));
            height += size * 0.28f * std::exp(-((d - r) / 0.07f) * ((d - r) / 0.07f));
        }
        return height;
    }
    }
}

// The middle hills and the near ground as one plane seen in perspective: the relief is shaded by
// the sun's side and read further off as finer and hazier; each atmosphere tints its own ground.
void PaintLand(Canvas& c, int atmosphere, const Climate& k, const Noise& noise, const Skyline& line) {
    const float side = SunSide(k);
    const float lx = side * 0.8f, ly = 0.5f, lz = -0.3f;  // towards the sun, a little towards the viewer
    for (int x = 0; x < c.Width(); ++x) {
        const float mid = line.Mid(x), near = line.Near(x);
        for (int y = static_cast<int>(std::ceil(mid)); y < c.Height(); ++y) {
            const float fy = static_cast<float>(y);
            // The eye stands 4.5 units above the plane, the horizon on row 150.
            const float z = 1350.0f / (fy - 150.0f);
            const float wx = (static_cast<float>(x) - 320.0f) * z / 300.0f;
            const float e = 0.02f;
            const float h = LandHeight(atmosphere, noise, wx, z);
            const float gx = (LandHeight(atmosphere, noise, wx + e, z) - h) / e;
            const float gz = (LandHeight(atmosphere, noise, wx, z + e) - h) / e;
            const float length = std::sqrt(gx * gx + 1.0f + gz * gz);
            const float facing = std::max(0.0f, (-gx * lx + ly - gz * lz) / length);
            const bool isMid = fy < near;
            Colour ground = isMid ? k.mid : k.near;
            const float grain = noise.Fractal(wx * 6.0f, z * 6.0f, 15.0f, 2);
            switch (atmosphere) {
            case 0:  // grass yellows on the crests and darkens in the hollows; dirt shows in places
                ground = Mix(ground * 0.8f, Mix(ground, FromRgb(150, 160, 70), 0.4f), 0.5f + h);
                if (grain > 0.6f) ground = Mix(ground, FromRgb(120, 96, 60), 0.4f);
                break;
            case 1:  // snow lies on the ledges
                if (gx * gx + gz * gz < 0.02f && grain > 0.3f) ground = Mix(ground, FromRgb(236, 240, 246), 0.7f);
                break;
            case 2:  // darker, coarser sand in the troughs
                ground = ground * (0.8f + 0.3f * std::min(h, 1.0f));
                break;
            case 3:  // cracks in the ice
                if (std::fabs(noise.Ridged(wx * 1.2f, z * 1.2f, 8.0f, 2) - 0.96f) < 0.02f) ground = FromRgb(60, 80, 140);
                break;
            default:  // grey dust, lighter ejecta round the rims
                ground = ground * (0.9f + 0.25f * std::max(0.0f, h));
                break;
            }
            Colour col = ground * (k.ambient * 1.2f + k.sun * (1.4f * facing)) * (0.94f + 0.08f * grain);
            // Ice glints where its face mirrors the sun.
            if (atmosphere == 3 && facing > 0.9f) col = Mix(col, FromRgb(255, 255, 255), (facing - 0.9f) * 6.0f);
            // The air veils the land with distance; on the nitrogen world fog lies in the valleys.
            const float distance = std::clamp((z - 9.0f) / 25.0f, 0.0f, 1.0f);
            col = Mix(col, k.skyLow, k.haze * 0.55f * distance);
            if (atmosphere == 1) col = Mix(col, FromRgb(214, 224, 226), std::clamp(0.5f - h * 0.5f, 0.0f, 0.4f) * (0.3f + distance));
            // The edge of the middle hills against the near ground, lit as a crest.
            if (isMid && fy >= near - 1.5f) col = col * 1.15f;
            c.Set(x, y, col);
        }
    }
}

// The landscape of an atmosphere without a colony: the same for all its grounds.
Canvas PaintLandscape(int atmosphere) {
    const Climate& k = kClimates[atmosphere];
    const Noise noise(5101u + static_cast<unsigned>(atmosphere));
    const Skyline line{noise, k};
    Canvas c(640, kViewHeight);
    PaintSky(c, atmosphere, k, noise, line);
    PaintSkyBodies(c, atmosphere, noise, line);
    PaintFarRanges(c, atmosphere, k, noise, line);
    PaintLand(c, atmosphere, k, noise, line);
    return c;
}

// The paved strip's colour at a row (picture rows 282 to the bottom), lit by the climate.
Colour Paving(const Climate& k, int y) {
    return Mix(FromRgb(96, 98, 106), FromRgb(56, 58, 66), (y - 282) / 18.0f) * (k.ambient * 0.9f + k.sun * 0.55f);
}

// The colony's paved strip the buildings stand on, jointed in slabs, with a row of lamps.
void PaintColonyStrip(Canvas& c, const Climate& k) {
    for (int y = 282; y < kViewHeight; ++y)
        for (int x = 0; x < 640; ++x) {
            Colour col = Paving(k, y);
            if (y == 282) col = col * 1.4f;
            if (x % 40 == (y - 282) * 2 / 3) col = col * 0.8f;
            if ((x / 4) % 16 == 0 && y == 291) col = FromRgb(230, 220, 120);
            c.Set(x, y, col);
        }
    for (int x = 20; x < 640; x += 80) {
        Line(c, static_cast<float>(x), 270, static_cast<float>(x), 282, FromRgb(70, 72, 80));
        Disc(c, static_cast<float>(x), 269, 2, 1.5f, FromRgb(255, 236, 170));
    }
}

// Where the homes stand, in the order they are built: the first in the gaps the building groups
// leave between them, so a town shows beside its towers.
constexpr float kHomeX[kMaxFloors] = {154, 482, 351, 628, 10, 250, 75, 420, 560, 300};

// The homes on the hills: a glass dome with low houses round it for every housing building.
void PaintHomes(Canvas& c, const Climate& k, const Skyline& line, int homes) {
    const float side = SunSide(k);
    for (int h = 0; h < homes; ++h) {
        const float cx = kHomeX[h];
        const int ix = std::clamp(static_cast<int>(cx), 0, 639);
        const int base = static_cast<int>(line.Mid(ix) + 14.0f);
        // The settlement's shadow falls away from the sun.
        Fill(c, static_cast<int>(cx) - 38 + static_cast<int>(side < 0 ? 8 : -14), base, static_cast<int>(cx) + 38 + static_cast<int>(side < 0 ? 14 : -8), base + 5,
             Mix(c.At(ix, std::min(base + 4, kViewHeight - 1)), FromRgb(0, 0, 0), 0.45f));
        for (int b = -2; b <= 2; ++b) {
            if (b == 0) continue;
            const int bx = static_cast<int>(cx) + b * 15;
            const int height = 7 + (b + h) % 3 * 3;
            const int shadeLeft = side < 0 ? bx + 3 : bx - 6, shadeRight = shadeLeft + 3;
            Fill(c, bx - 6, base - height, bx + 6, base, FromRgb(190, 176, 150) * (k.ambient * 1.2f + k.sun * 0.7f));
            Fill(c, shadeLeft, base - height, shadeRight, base, FromRgb(120, 110, 96) * (k.ambient * 1.5f + k.sun * 0.2f));
            Fill(c, bx - 7, base - height - 2, bx + 7, base - height, FromRgb(150, 70, 50) * (k.ambient + k.sun * 0.6f));
            for (int w = -4; w < 3; w += 3) Fill(c, bx + w, base - height + 3, bx + w + 1, base - height + 4, FromRgb(255, 220, 130));
        }
        Dome(c, cx, static_cast<float>(base), 14, FromRgb(170, 215, 225), k);
        Fill(c, static_cast<int>(cx) - 38, base, static_cast<int>(cx) + 38, base + 2, FromRgb(70, 72, 80));
    }
}

// The ground of an atmosphere: its landscape, a paved strip for a colony, and on the hills behind
// it a town of homes.
IndexedImage PaintGround(const Quantiser& q, const Canvas& landscape, int atmosphere, bool colony, int homes) {
    const Climate& k = kClimates[atmosphere];
    const Noise noise(5101u + static_cast<unsigned>(atmosphere));
    Canvas c = landscape;
    if (colony) PaintColonyStrip(c, k);
    PaintHomes(c, k, Skyline{noise, k}, homes);
    return q.Quantise(c, 0.03f);
}

// One storey of a building group, by category; `top` is the storey's upper edge.
void Storey(Canvas& c, int group, int left, int right, int top, int storey, const Climate& k) {
    const int bottom = top + kFloor;
    const int side = 10;  // the face turned away from the sun
    Colour wall, window;
    switch (group) {
    case kResearch: wall = FromRgb(222, 226, 236); window = FromRgb(90, 176, 245); break;
    case kEspionage: wall = FromRgb(62, 66, 84); window = FromRgb(34, 46, 70); break;
    case kMoney: wall = FromRgb(214, 182, 112); window = FromRgb(255, 224, 140); break;
    default: wall = FromRgb(140, 108, 86); window = FromRgb(255, 140, 50); break;
    }
    const Colour litWall = wall * (k.ambient * 0.9f + k.sun * 0.8f);
    const Colour shadeWall = wall * (k.ambient * 1.2f + k.sun * 0.18f);
    // The espionage tower narrows as it rises.
    const int inset = group == kEspionage ? storey * 3 : 0;
    const int l = left + inset, r = right - inset;
    for (int y = std::max(0, top); y < bottom; ++y) {
        for (int x = l; x < r; ++x) {
            const bool east = SunSide(k) < 0 ? x >= r - side : x < l + side;  // in shade
            Colour col = east ? shadeWall : litWall;
            const int fx = x - l, fy = y - top;
            switch (group) {
            case kResearch:
                // A band of glass round the floor, mullions every 8 pixels.
                if (fy >= 8 && fy < 20 && fx % 8 != 0) col = window * (east ? 0.6f : 1.0f) * (fy < 12 ? 1.15f : 0.9f);
                break;
            case kEspionage:
                // Dark mirrored glass with a bright reflected streak.
                if (fy >= 3 && fy < 25 && fx % 12 > 1) col = Mix(window, k.skyLow, (fx + fy) % 23 < 3 ? 0.5f : 0.12f) * (east ? 0.6f : 1.0f);
                break;
            case kMoney:
                // Arched windows, lit warm.
                if (fx % 14 >= 4 && fx % 14 < 10 && fy >= 7 && fy < 22) {
                    const float ax = (fx % 14 - 7) / 3.0f, ay = (fy - 10) / 3.0f;
                    if (fy >= 10 || ax * ax + ay * ay <= 1) col = window * (east ? 0.7f : 1.0f);
                }
                if (fy < 3) col = FromRgb(240, 220, 160) * (k.ambient + k.sun * 0.8f);
                break;
            default:
                // Corrugated steel with a row of furnace-lit slits.
                col = col * (0.9f + 0.1f * ((fx / 2) % 2));
                if (fy >= 11 && fy < 16 && fx % 10 < 6) col = window;
                break;
            }
            if (y == top || y == top + 1) col = col * 1.25f;
            if (y == bottom - 1) col = col * 0.6f;
            c.Set(x, y, col);
        }
    }
}

// The roof that crowns a group, by category, standing on y = top.
void Roof(Canvas& c, int group, int left, int right, int top, int storeys, const Climate& k) {
    const int inset = group == kEspionage ? storeys * 3 : 0;
    const int l = left + inset, r = right - inset, mid = (l + r) / 2;
    const Colour metal = FromRgb(170, 174, 188) * (k.ambient + k.sun * 0.7f);
    switch (group) {
    case kResearch: {
        // An observatory dome with its slit, and a dish aimed at the sky.
        Fill(c, l + 6, top - 4, r - 6, top, FromRgb(150, 156, 170) * (k.ambient + k.sun * 0.6f));
        Dome(c, static_cast<float>(l + 40), static_cast<float>(top - 4), 18, FromRgb(235, 238, 245), k);
        Fill(c, l + 38, top - 22, l + 42, top - 6, FromRgb(30, 40, 60));
        Line(c, static_cast<float>(r - 30), static_cast<float>(top - 4), static_cast<float>(r - 30), static_cast<float>(top - 16), metal);
        for (int i = -12; i <= 12; ++i) {
            const float x = static_cast<float>(r - 30 + i), y = static_cast<float>(top - 20) - 0.6f * static_cast<float>(i) + 0.04f * static_cast<float>(i * i);
            Line(c, x, y, x, y + 3, metal * (i < 0 ? 1.1f : 0.8f));
        }
        Line(c, static_cast<float>(r - 30), static_cast<float>(top - 18), static_cast<float>(r - 24), static_cast<float>(top - 30), metal);
        break;
    }
    case kEspionage:
        // A slanted crown with masts and red warning lights.
        for (int y = 0; y < 14; ++y) Fill(c, l + y, top - y - 1, r - y * 2, top - y, FromRgb(50, 54, 70) * (k.ambient + k.sun * 0.5f));
        for (int m = 0; m < 3; ++m) {
            const int x = l + 20 + m * ((r - l - 40) / 2);
            const int h = 26 + (m % 2) * 14;
            Line(c, static_cast<float>(x), static_cast<float>(top - 10), static_cast<float>(x), static_cast<float>(top - 10 - h), FromRgb(120, 124, 140));
            for (int s = 6; s < h; s += 8) Line(c, static_cast<float>(x - 3), static_cast<float>(top - 10 - s), static_cast<float>(x + 3), static_cast<float>(top - 10 - s), FromRgb(90, 94, 110));
            Disc(c, static_cast<float>(x), static_cast<float>(top - 11 - h), 2, 2, FromRgb(255, 50, 40));
        }
        break;
    case kMoney:
        // A stepped golden crown with a spire and a beacon ring for the traders' ships.
        Fill(c, l + 8, top - 6, r - 8, top, FromRgb(222, 190, 110) * (k.ambient + k.sun * 0.8f));
        Fill(c, l + 22, top - 12, r - 22, top - 6, FromRgb(230, 200, 120) * (k.ambient + k.sun * 0.8f));
        for (int y = 0; y < 36; ++y) {
            const int half = std::max(1, 6 - y / 6);
            Fill(c, mid - half, top - 12 - y, mid + half, top - 11 - y, FromRgb(250, 214, 100) * (k.ambient + k.sun * (y % 6 < 3 ? 0.9f : 0.6f)));
        }
        Disc(c, static_cast<float>(mid), static_cast<float>(top - 32), 14, 3, FromRgb(255, 236, 150));
        Disc(c, static_cast<float>(mid), static_cast<float>(top - 32), 11, 1.6f, FromRgb(150, 110, 50));
        break;
    default: {
        // Sawtooth sheds with skylights, and chimneys trailing smoke.
        for (int x = l; x < r - 36; ++x) {
            const int tooth = (x - l) % 24;
            const int h = tooth < 18 ? tooth / 2 : (24 - tooth) * 3 / 2;
            Fill(c, x, top - h, x + 1, top, (tooth < 18 ? FromRgb(150, 120, 96) : FromRgb(180, 210, 230)) * (k.ambient + k.sun * 0.7f));
        }
        const Noise smoke(77u);
        for (int ch = 0; ch < 2; ++ch) {
            const int x = r - 32 + ch * 14;
            const int h = 34 + ch * 10;
            Fill(c, x, top - h, x + 8, top, FromRgb(120, 80, 64) * (k.ambient + k.sun * 0.7f));
            Fill(c, x + 5, top - h, x + 8, top, FromRgb(80, 54, 44) * (k.ambient + k.sun * 0.2f));
            for (int b = 0; b < 4; ++b) Fill(c, x, top - h + 4 + b * 8, x + 8, top - h + 6 + b * 8, FromRgb(230, 220, 210));
            // The plume leans with the wind and thins as it rises.
            for (int p = 0; p < 10; ++p) {
                const float px = static_cast<float>(x + 4 - p * 3) + 3 * smoke.At(static_cast<float>(p), static_cast<float>(ch), 0);
                const float py = static_cast<float>(top - h - 4 - p * 4);
                if (py < 2) break;
                Disc(c, px, py, 3.0f + p * 0.6f, 2.5f + p * 0.5f, Mix(FromRgb(120, 116, 112), k.skyLow, static_cast<float>(p) / 14.0f));
            }
        }
        break;
    }
    }
}

// A group of `floors` buildings of one category, stacked, with scaffolding for the next when marked.
IndexedImage PaintTower(const Quantiser& q, int group, const Tower& t, int floors, bool site, const Climate& k) {
    Canvas c(t.width, kGroundLine - t.y);
    const int foot = c.Height();
    const int left = 12;
    const int right = t.width - 12;
    // The shadow the group casts on the paving, away from the sun, then its plinth.
    for (int y = foot - 16; y < foot - 6; ++y) {
        const Colour shade = Paving(k, y + t.y - kViewTop) * 0.45f;
        if (SunSide(k) < 0) Fill(c, right, y, t.width, y + 1, shade);
        else Fill(c, 0, y, left, y + 1, shade);
    }
    Fill(c, left - 6, foot - 6, right + 8, foot, FromRgb(86, 88, 98) * (k.ambient + k.sun * 0.6f));
    Fill(c, left - 6, foot - 6, right + 8, foot - 5, FromRgb(150, 152, 160) * (k.ambient + k.sun * 0.6f));
    for (int f = 0; f < floors; ++f) Storey(c, group, left, right, foot - 6 - (f + 1) * kFloor, f, k);
    const int top = foot - 6 - floors * kFloor;
    if (floors > 0 && !site) Roof(c, group, left, right, top, floors, k);
    if (site) {
        const Colour steel = FromRgb(230, 190, 60);
        for (int x = left; x <= right; x += 16) Line(c, static_cast<float>(x), static_cast<float>(top - kFloor), static_cast<float>(x), static_cast<float>(top), steel);
        Line(c, static_cast<float>(left), static_cast<float>(top - kFloor), static_cast<float>(right), static_cast<float>(top - kFloor), steel);
        Line(c, static_cast<float>(left), static_cast<float>(top - kFloor / 2), static_cast<float>(right), static_cast<float>(top - kFloor / 2), steel);
        for (int x = left; x + 16 <= right; x += 16) Line(c, static_cast<float>(x), static_cast<float>(top), static_cast<float>(x + 16), static_cast<float>(top - kFloor / 2), steel * 0.8f);
    }
    return q.Quantise(c, 0.0f);
}

// A defence installation on the paving: missile launchers, gun turrets or a fighter hangar, more
// of them as the base grows (level 1 to 3). The picture's foot stands on window row kGroundLine.
IndexedImage PaintDefence(const Quantiser& q, int kind, int level, const Climate& k) {
    Canvas c(kDefenceWidth, kDefenceHeight);
    const int foot = c.Height();
    const int groundRow = kGroundLine - kDefenceHeight - kViewTop;  // the ground row of the top
    const float side = SunSide(k);
    const Colour lit = k.ambient * 0.9f + k.sun * 0.8f, shade = k.ambient * 1.2f + k.sun * 0.15f;
    // The pad and the shadow its load casts away from the sun.
    for (int y = foot - 12; y < foot - 4; ++y) {
        const Colour ground = Paving(k, y + groundRow) * 0.45f;
        for (int x = 8; x < kDefenceWidth - 8; ++x) c.Set(std::clamp(x + static_cast<int>(side * -6), 0, kDefenceWidth - 1), y, ground);
    }
    Fill(c, 4, foot - 5, kDefenceWidth - 4, foot, FromRgb(120, 116, 108) * lit);
    Fill(c, 4, foot - 5, kDefenceWidth - 4, foot - 4, FromRgb(170, 166, 156) * lit);
    const Colour olive = FromRgb(106, 118, 84), steel = FromRgb(150, 156, 166);
    const int count = level;
    for (int i = 0; i < count; ++i) {
        const int cx = kDefenceWidth / 2 + (i - (count - 1) / 2.0f) * (kind == 2 ? 18 : 22);
        switch (kind) {
        case 0: {
            // A launcher: a tracked base and a rack of two missiles raised towards the sky.
            Fill(c, cx - 9, foot - 11, cx + 9, foot - 5, olive * lit);
            Fill(c, side < 0 ? cx + 4 : cx - 9, foot - 11, side < 0 ? cx + 9 : cx - 4, foot - 5, olive * shade);
            for (int w = 0; w < 4; ++w) Disc(c, cx - 7.0f + w * 4.7f, foot - 6.0f, 1.6f, 1.6f, FromRgb(40, 40, 44));
            for (int m = 0; m < 2; ++m) {
                const float x0 = cx - 5.0f + m * 5, y0 = foot - 12.0f;
                const float x1 = x0 + 12.0f * -side, y1 = y0 - 26.0f;
                for (int t = 0; t < 3; ++t) Line(c, x0 + t, y0, x1 + t, y1, (t == 0 ? FromRgb(236, 236, 230) * lit : FromRgb(200, 200, 196) * shade));
                Disc(c, x1 + 1, y1, 2.0f, 2.0f, FromRgb(220, 50, 40));
            }
            break;
        }
        case 1: {
            // A turret: an armoured drum under a dome, its twin barrels raised.
            const float r = count == 1 ? 13.0f : 10.0f;
            Fill(c, static_cast<int>(cx - r), foot - 11, static_cast<int>(cx + r), foot - 5, steel * shade);
            for (int b = 0; b < 2; ++b) {
                const float bx = cx + b * 3.0f - 1, by = foot - 11.0f - r * 0.6f;
                Line(c, bx, by, bx - side * 2.2f * r, by - 1.2f * r, FromRgb(70, 74, 84));
                Line(c, bx, by + 1, bx - side * 2.2f * r, by + 1 - 1.2f * r, FromRgb(110, 114, 124) * lit);
            }
            Dome(c, static_cast<float>(cx), foot - 11.0f, r, FromRgb(130, 140, 120), k);
            Disc(c, static_cast<float>(cx), foot - 11.0f - r * 0.55f, 2, 1.5f, FromRgb(255, 80, 60));
            break;
        }
        default: {
            // A hangar: a ribbed half-cylinder with its door open, a fighter on the apron.
            if (i == 0) {
                for (int y = foot - 34; y < foot - 5; ++y)
                    for (int x = 10; x < 50; ++x) {
                        const float dx = (x - 30) / 20.0f, dy = (y - (foot - 5)) / 29.0f;
                        if (dx * dx + dy * dy > 1) continue;
                        const float light = std::clamp(0.55f + 0.6f * side * dx, 0.1f, 1.0f);
                        Colour col = FromRgb(150, 154, 146) * (k.ambient * 1.2f + k.sun * light) * (x % 6 == 0 ? 0.8f : 1.0f);
                        if (std::fabs(dx) < 0.45f && dy > -0.6f) col = FromRgb(24, 26, 34);
                        c.Set(x, y, col);
                    }
                Line(c, 56, static_cast<float>(foot - 5), 56, static_cast<float>(foot - 32), FromRgb(120, 124, 134));
                Disc(c, 56, static_cast<float>(foot - 33), 2, 2, FromRgb(80, 255, 120));
            }
            const float fx = 20.0f + i * 16.0f, fy = foot - 8.0f;
            for (int y = -3; y <= 3; ++y) Line(c, fx - 7 + std::abs(y) * 1.5f, fy + y * 0.6f, fx + 7, fy + y * 0.3f, FromRgb(200, 206, 220) * (y < 0 ? lit : shade));
            Disc(c, fx + 3, fy - 1, 2, 1, FromRgb(80, 170, 255));
            break;
        }
        }
    }
    return q.Quantise(c, 0.0f);
}

// Traffic in the sky: more craft with a larger population.
IndexedImage PaintTraffic(const Quantiser& q, int level, int frame) {
    Canvas c(640, kSkyHeight);
    const int craft = 2 + 2 * level;
    for (int i = 0; i < craft; ++i) {
        const int speed = 2 + (i % 3);
        const bool leftward = i % 2 == 1;
        float x = std::fmod(frame * 700.0f * speed / 120.0f + i * 173.0f, 700.0f) - 30.0f;
        if (leftward) x = 640.0f - x;
        const float y = 20.0f + static_cast<float>((i * 37) % 80);
        Disc(c, x, y, 6.0f, 2.0f, FromRgb(200, 205, 215));
        c.Set(std::clamp(static_cast<int>(x) + (leftward ? -6 : 5), 0, 639), static_cast<int>(y), FromRgb(255, 80, 60));
    }
    return q.Quantise(c, 0.0f);
}

// Decoration i at frame f of its run: flocks, comets, airships, meteors, flashes.
IndexedImage PaintDecoration(const Quantiser& q, int i, int f, int frames) {
    Canvas c(640, kSkyHeight);
    const float t = static_cast<float>(f) / frames;
    switch (i) {
    case 0:  // a flock of birds
        for (int b = 0; b < 5; ++b) {
            const float x = 40 + t * 560 + b * 9, y = 60 + (b % 2) * 6 + 4 * std::sin(t * 20 + b);
            Line(c, x - 3, y - 2, x, y, FromRgb(30, 30, 30));
            Line(c, x, y, x + 3, y - 2, FromRgb(30, 30, 30));
        }
        break;
    case 1:  // a comet
        Line(c, 600 - t * 500, 10 + t * 40, 640 - t * 500, 2 + t * 40, FromRgb(200, 230, 255));
        Disc(c, 600 - t * 500, 10 + t * 40, 2.5f, 2.5f, FromRgb(255, 255, 255));
        break;
    case 2:  // an airship
        Disc(c, -40 + t * 720, 40, 22, 8, FromRgb(190, 180, 160));
        Fill(c, static_cast<int>(-46 + t * 720), 48, static_cast<int>(-34 + t * 720), 52, FromRgb(80, 70, 60));
        break;
    case 3:  // a shuttle coming down
        Disc(c, 300 + t * 40, 5 + t * 100, 7, 3, FromRgb(230, 230, 240));
        Disc(c, 300 + t * 40, 10 + t * 100, 2, 3, FromRgb(255, 160, 60));
        break;
    case 4:  // a meteor
        Line(c, 100 + t * 300, t * 110, 80 + t * 300, t * 110 - 20, FromRgb(255, 220, 150));
        break;
    case 5:  // a signal beacon in the sky
        Disc(c, 520, 30, 2 + 6 * std::sin(t * kPi), 2 + 6 * std::sin(t * kPi), FromRgb(120, 255, 160));
        break;
    case 6:  // a flash of a launch
        Disc(c, 430, 100, 4 + 20 * t, 3 + 10 * t, FromRgb(255, 240, 200));
        break;
    default:  // a satellite crossing
        Fill(c, static_cast<int>(640 - t * 680), 15, static_cast<int>(646 - t * 680), 18, FromRgb(220, 220, 230));
        break;
    }
    return q.Quantise(c, 0.0f);
}

// The crane's mast (back) and its swinging jib with the hook (front).
IndexedImage PaintCrane(const Quantiser& q, int frame, bool front) {
    const Colour yellow = FromRgb(240, 200, 40);
    if (!front) {
        Canvas c(20, 72);
        for (int y = 0; y < 70; ++y) {
            c.Set(8, y, yellow);
            c.Set(11, y, yellow);
            if (y % 6 == 0) Line(c, 8, static_cast<float>(y), 11, static_cast<float>(y + 5), yellow);
        }
        return q.Quantise(c, 0.0f);
    }
    Canvas c(130, 62);
    const float reach = 60.0f * std::cos(frame * kPi / 179.0f);
    Line(c, 20, 2, 128, 2, yellow);
    Line(c, 20, 4, 128, 4, yellow);
    Fill(c, 20, 0, 34, 8, FromRgb(80, 80, 90));
    const float hook = 70.0f + reach * 0.8f;
    Line(c, hook, 4, hook, 40 + 10 * std::sin(frame * 0.1f), FromRgb(40, 40, 40));
    Fill(c, static_cast<int>(hook) - 6, 40, static_cast<int>(hook) + 6, 46, FromRgb(140, 140, 150));
    return q.Quantise(c, 0.0f);
}

// The building site of a group: scaffolding rising behind, welding sparks in front.
IndexedImage PaintSite(const Quantiser& q, const Tower& t, int frame, bool front) {
    const int height = front ? 180 : 200;
    Canvas c(t.x + t.width, height);
    const int base = height - 15;  // the crane's y
    const int left = t.x + 14;
    const int right = t.x + t.width - 14;
    if (!front) {
        const int rise = 4 + frame * 30 / 90;
        for (int x = left; x <= right; x += 10) Line(c, static_cast<float>(x), static_cast<float>(base + 12 - rise), static_cast<float>(x), static_cast<float>(base + 12), FromRgb(150, 150, 160));
    } else if (frame % 6 < 3) {
        const float sx = left + std::fmod(frame * 13.0f, static_cast<float>(right - left));
        for (int s = 0; s < 5; ++s) c.Set(std::min(static_cast<int>(sx) + s - 2, c.Width() - 1), base + 5 - s % 3, FromRgb(255, 250, 180));
    }
    return q.Quantise(c, 0.0f);
}

IndexedImage PaintGem(const Quantiser& q, int habitability) {
    const Colour colours[3] = {FromRgb(210, 60, 50), FromRgb(230, 200, 60), FromRgb(70, 210, 90)};
    Canvas c(16, 16);
    Disc(c, 8, 8, 7, 7, colours[habitability] * 0.5f);
    Disc(c, 8, 8, 6, 6, colours[habitability]);
    Disc(c, 6, 6, 2, 2, FromRgb(255, 255, 255));
    return q.Quantise(c, 0.0f);
}

// The installation icons: shipyard, training base, weapon base, fighter base, defence base, mines.
IndexedImage PaintIcon(const Quantiser& q, int kind) {
    Canvas c(28, 28);
    Fill(c, 0, 0, 28, 28, FromRgb(20, 26, 40));
    Fill(c, 0, 0, 28, 1, FromRgb(90, 100, 130));
    Fill(c, 0, 0, 1, 28, FromRgb(90, 100, 130));
    const Colour ink = FromRgb(200, 215, 240);
    switch (kind) {
    case 0: Line(c, 5, 20, 23, 20, ink); Line(c, 8, 20, 14, 6, ink); Line(c, 14, 6, 20, 20, ink); break;
    case 1: Disc(c, 14, 14, 8, 8, FromRgb(90, 180, 120)); Disc(c, 14, 14, 4, 4, FromRgb(20, 26, 40)); break;
    case 2: Fill(c, 8, 16, 20, 22, ink); Line(c, 14, 16, 22, 6, FromRgb(240, 120, 80)); break;
    case 3: Line(c, 4, 14, 24, 14, ink); Line(c, 14, 6, 14, 22, ink); Disc(c, 14, 14, 3, 3, FromRgb(120, 200, 255)); break;
    case 4: Disc(c, 14, 16, 9, 7, FromRgb(80, 130, 220)); Fill(c, 5, 16, 23, 24, FromRgb(20, 26, 40)); break;
    default: for (int m = 0; m < 4; ++m) Disc(c, 8.0f + 12 * (m % 2), 8.0f + 12 * (m / 2), 3, 3, FromRgb(230, 80, 80)); break;
    }
    return q.Quantise(c, 0.0f);
}

}  // namespace

std::vector<IdPicture> PaintSurfaceScreenPictures(const Quantiser& quantiser) {
    std::vector<IdPicture> pictures;
    Canvas background(640, 480);
    PaintStarBackdrop(background, 1401u, FromRgb(60, 120, 100));
    PaintMetalPanel(background, 4, 322, 224, 478, 1402u);
    PaintMetalPanel(background, 228, 322, 434, 478, 1403u);
    PaintWell(background, 38, 326, 190, 350);
    PaintWell(background, 264, 398, 398, 422);
    PaintWell(background, 232, 446, 428, 478);
    pictures.push_back({14000, quantiser.Quantise(background, 0.0f)});
    Canvas mast(192, 340);
    PaintMetalPanel(mast, 0, 0, 192, 340, 1404u);
    PaintTitleStrip(mast, 4, 4, 188, 24);
    pictures.push_back({14020, quantiser.Quantise(mast, 0.0f)});
    for (int h = 0; h < 3; ++h) pictures.push_back({14014 + h, PaintGem(quantiser, h)});
    const int iconIds[6] = {14034, 14030, 14033, 14032, 14031, 14035};
    for (int i = 0; i < 6; ++i) pictures.push_back({iconIds[i], PaintIcon(quantiser, i)});
    return pictures;
}

std::vector<IdPicture> PaintSurfacePictures(const Quantiser& quantiser) {
    std::vector<IdPicture> pictures;
    for (int atmosphere = 0; atmosphere < 5; ++atmosphere) {
        const int base = (atmosphere + 1) * 1000;
        const Canvas landscape = PaintLandscape(atmosphere);
        pictures.push_back({base - 50, PaintGround(quantiser, landscape, atmosphere, false, 0)});
        pictures.push_back({base - 40, PaintGround(quantiser, landscape, atmosphere, true, 0)});
        for (int domes = 1; domes <= kMaxFloors; ++domes) {
            pictures.push_back({base + 599 + domes, PaintGround(quantiser, landscape, atmosphere, true, domes)});
        }
        for (int group = 0; group < 4; ++group) {
            const Tower& tower = kTowers[group];
            const Climate& climate = kClimates[atmosphere];
            for (int floors = 0; floors <= kMaxFloors; ++floors) {
                if (floors > 0) pictures.push_back({base + tower.offset + floors, PaintTower(quantiser, group, tower, floors, false, climate)});
                pictures.push_back({base + tower.offset - 99 + floors, PaintTower(quantiser, group, tower, floors, true, climate)});
            }
        }
        for (int kind = 0; kind < kDefenceKinds; ++kind) {
            for (int level = 1; level <= 3; ++level) {
                pictures.push_back({base + 700 + 10 * kind + level, PaintDefence(quantiser, kind, level, kClimates[atmosphere])});
            }
        }
    }
    for (int level = 0; level < 5; ++level) {
        for (int frame = 0; frame < 120; ++frame) pictures.push_back({20000 + 1000 * level + frame, PaintTraffic(quantiser, level, frame)});
    }
    const int frames[8] = {60, 60, 60, 60, 60, 30, 15, 60};
    for (int i = 0; i < 8; ++i) {
        for (int f = 0; f < frames[i]; ++f) pictures.push_back({7000 + 100 * i + f, PaintDecoration(quantiser, i, f, frames[i])});
    }
    for (int frame = 0; frame < 180; ++frame) {
        pictures.push_back({30000 + frame, PaintCrane(quantiser, frame, true)});
        pictures.push_back({30200 + frame, PaintCrane(quantiser, frame, false)});
    }
    for (int g = 0; g < 4; ++g) {
        for (int frame = 0; frame < 90; ++frame) {
            pictures.push_back({7800 + kSiteOffset[g] + frame, PaintSite(quantiser, kTowers[g], frame, true)});
            pictures.push_back({7900 + kSiteOffset[g] + frame, PaintSite(quantiser, kTowers[g], frame, false)});
        }
    }
    return pictures;
}

}  // namespace art
