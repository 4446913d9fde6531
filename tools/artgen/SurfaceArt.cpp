// The planet screen's pictures: its background, construction panel, habitability gems and
// installation icons (main file), and the surface pictures of every atmosphere (surface file):
// grounds, building towers, population traffic, decorations, the building site and the crane.
// Everything but the grounds is mostly transparent, so the run-coded file stays small.
#include <algorithm>
#include <cmath>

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

struct Climate {
    Colour skyTop, skyLow, hills, ground, groundLow;
};
const Climate kClimates[5] = {
    {FromRgb(40, 90, 170), FromRgb(150, 195, 230), FromRgb(50, 110, 60), FromRgb(70, 130, 60), FromRgb(40, 80, 40)},
    {FromRgb(70, 120, 140), FromRgb(190, 215, 210), FromRgb(150, 130, 90), FromRgb(170, 150, 110), FromRgb(110, 95, 70)},
    {FromRgb(120, 50, 20), FromRgb(230, 150, 70), FromRgb(110, 60, 35), FromRgb(130, 80, 45), FromRgb(80, 45, 25)},
    {FromRgb(50, 30, 90), FromRgb(150, 120, 190), FromRgb(70, 80, 110), FromRgb(90, 100, 130), FromRgb(50, 55, 80)},
    {FromRgb(0, 0, 4), FromRgb(20, 20, 30), FromRgb(90, 90, 95), FromRgb(120, 120, 125), FromRgb(70, 70, 75)},
};

// By group (money, research, espionage, production): left, top, width, hue.
struct Tower {
    int x, y, width;
    Colour hue;
    int offset;
};
const Tower kTowers[4] = {
    {354, 61, 126, FromRgb(220, 180, 70), 249},
    {0, 37, 150, FromRgb(90, 160, 240), 549},
    {158, 39, 190, FromRgb(150, 100, 200), 99},
    {484, 26, 150, FromRgb(220, 120, 60), 399},
};
// Site offsets by group, as the view adds them.
constexpr int kSiteOffset[4] = {200, 0, 600, 400};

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

// The ground of an atmosphere: sky in bands, hills, and the plain; a pad and population domes
// on a colony.
IndexedImage PaintGround(const Quantiser& q, int atmosphere, bool colony, int domes) {
    const Climate& k = kClimates[atmosphere];
    Canvas c(640, kViewHeight);
    for (int y = 0; y < kViewHeight; ++y) {
        const Colour sky = Mix(k.skyTop, k.skyLow, static_cast<float>(y / 8 * 8) / 200.0f);
        const Colour ground = Mix(k.ground, k.groundLow, static_cast<float>((y - 220) / 10 * 10) / 80.0f);
        for (int x = 0; x < 640; ++x) {
            const float hill = 190.0f + 18.0f * std::sin(x * 0.013f + atmosphere) + 9.0f * std::sin(x * 0.041f);
            c.Set(x, y, y < hill ? sky : (y < 222 ? k.hills : ground));
        }
    }
    if (atmosphere == 4) {
        for (int i = 0; i < 60; ++i) c.Set((i * 97) % 640, (i * 53) % 150, FromRgb(230, 230, 240));
    }
    if (colony) {
        Fill(c, 250, 286, 390, 292, FromRgb(90, 92, 100));
        Fill(c, 250, 286, 390, 287, FromRgb(170, 172, 180));
    }
    for (int d = 0; d < domes; ++d) {
        const float cx = 20.0f + 64.0f * d;
        Disc(c, cx, 296.0f, 20.0f, 14.0f, FromRgb(150, 200, 210));
        Disc(c, cx - 5.0f, 290.0f, 5.0f, 3.0f, FromRgb(235, 250, 255));
        Fill(c, static_cast<int>(cx) - 22, 296, static_cast<int>(cx) + 22, 300, FromRgb(80, 85, 95));
    }
    return q.Quantise(c, 0.0f);
}

// A tower of floors standing on the ground, with scaffolding on its top when marked.
IndexedImage PaintTower(const Quantiser& q, const Tower& t, int floors, bool site) {
    Canvas c(t.width, kGroundLine - t.y);
    const int foot = c.Height();
    const int left = 14;
    const int right = t.width - 14;
    Fill(c, left - 6, foot - 6, right + 6, foot, FromRgb(70, 72, 80));
    for (int f = 0; f < floors; ++f) {
        const int bottom = foot - 6 - f * kFloor;
        const Colour wall = Mix(t.hue * 0.55f, t.hue, (f % 2) * 0.25f);
        Fill(c, left, bottom - kFloor + 2, right, bottom, wall);
        Fill(c, left, bottom - kFloor + 2, right, bottom - kFloor + 4, t.hue + FromRgb(40, 40, 40));
        for (int x = left + 6; x + 6 < right; x += 12) Fill(c, x, bottom - 18, x + 6, bottom - 9, FromRgb(250, 240, 170));
    }
    const int top = foot - 6 - floors * kFloor;
    if (floors > 0) Fill(c, left + 10, top - 4, right - 10, top, t.hue * 0.4f);
    if (site) {
        const Colour steel = FromRgb(230, 190, 60);
        for (int x = left; x <= right; x += 16) Line(c, static_cast<float>(x), static_cast<float>(top - kFloor), static_cast<float>(x), static_cast<float>(top), steel);
        Line(c, static_cast<float>(left), static_cast<float>(top - kFloor), static_cast<float>(right), static_cast<float>(top - kFloor), steel);
        Line(c, static_cast<float>(left), static_cast<float>(top - kFloor / 2), static_cast<float>(right), static_cast<float>(top - kFloor / 2), steel);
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
        pictures.push_back({base - 50, PaintGround(quantiser, atmosphere, false, 0)});
        pictures.push_back({base - 40, PaintGround(quantiser, atmosphere, true, 0)});
        for (int domes = 1; domes <= kMaxFloors; ++domes) {
            pictures.push_back({base + 599 + domes, PaintGround(quantiser, atmosphere, true, domes)});
        }
        for (const Tower& tower : kTowers) {
            for (int floors = 0; floors <= kMaxFloors; ++floors) {
                if (floors > 0) pictures.push_back({base + tower.offset + floors, PaintTower(quantiser, tower, floors, false)});
                pictures.push_back({base + tower.offset - 99 + floors, PaintTower(quantiser, tower, floors, true)});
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
