// Small pictures of the universe file: satellites, galaxy-map icons and markers.
#include <cmath>

#include "Painters.h"

namespace art {
namespace {


// Interface colours by palette index, so markers match the text colours of the same meaning.
Colour Indexed(const Palette& palette, int index) {
    const Rgb& c = palette[static_cast<size_t>(index)];
    return FromRgb(c.r, c.g, c.b);
}

float Distance(int x, int y, float cx, float cy) {
    float dx = static_cast<float>(x) - cx;
    float dy = static_cast<float>(y) - cy;
    return std::sqrt(dx * dx + dy * dy);
}

// A filled disc shaded as a ball lit from the upper left.
void Ball(Canvas& canvas, float cx, float cy, float radius, const Colour& colour) {
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            float sx = (static_cast<float>(x) - cx) / radius;
            float sy = (static_cast<float>(y) - cy) / radius;
            float rho2 = sx * sx + sy * sy;
            if (rho2 <= 1) {
                float sz = std::sqrt(1 - rho2);
                float light = std::fmax(0.0f, -0.55f * sx - 0.55f * sy + 0.63f * sz);
                canvas.Set(x, y, colour * (0.25f + 0.95f * light));
            }
        }
    }
}

void Ring(Canvas& canvas, float cx, float cy, float radius, const Colour& colour) {
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            if (std::fabs(Distance(x, y, cx, cy) - radius) < 0.55f) {
                canvas.Set(x, y, colour);
            }
        }
    }
}

// The star glyph of a sector: a bright core with a short glow.
void StarGlyph(Canvas& canvas, float cx, float cy, bool lit) {
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            float d = Distance(x, y, cx, cy);
            float reach = lit ? 4.6f : 3.6f;
            if (d < reach) {
                float glow = d < 1.3f ? 1.0f : std::exp(-(d - 1.3f) * (lit ? 0.6f : 0.85f));
                Colour core = Mix(FromRgb(255, 252, 235), FromRgb(255, 215, 120), d / reach);
                canvas.Set(x, y, core * (lit ? 1.2f * glow : glow));
            }
        }
    }
}

// A small triangle pointing up, the fleet mark, with its top at (x, y).
void Triangle(Canvas& canvas, int x, int y, const Colour& colour) {
    for (int row = 0; row < 3; ++row) {
        for (int dx = -row; dx <= row; ++dx) {
            canvas.Set(x + dx, y + row, colour);
        }
    }
}

}  // namespace

std::vector<IdPicture> PaintMapPictures(const Quantiser& quantiser, const Palette& palette) {
    std::vector<IdPicture> pictures;
    auto add = [&](int id, const Canvas& canvas) {
        pictures.push_back({id, quantiser.Quantise(canvas, 0.0f)});
    };
    const Colour own = Indexed(palette, 22);
    // Relation colours of the text tables: allied, peaceful, hostile.
    const Colour relation[4] = {Colour{}, Indexed(palette, 18), Indexed(palette, 25),
                                Indexed(palette, 40)};
    const Colour neutral = Indexed(palette, 11);
    const Colour highlight = Indexed(palette, 14);

    // Satellites of the system view: moon, orbital installation, mine.
    {
        Canvas moon(7, 7);
        Ball(moon, 3, 3, 3.2f, FromRgb(200, 195, 185));
        add(28, moon);
        Canvas station(7, 7);
        for (int i = 0; i < 7; ++i) {
            station.Set(i, 3, FromRgb(120, 200, 230));
            station.Set(3, i, FromRgb(120, 200, 230));
        }
        station.Set(3, 3, FromRgb(255, 255, 255));
        station.Set(2, 2, FromRgb(70, 110, 150));
        station.Set(4, 4, FromRgb(70, 110, 150));
        station.Set(2, 4, FromRgb(70, 110, 150));
        station.Set(4, 2, FromRgb(70, 110, 150));
        add(29, station);
        Canvas mine(5, 5);
        Ball(mine, 2, 2, 1.6f, FromRgb(255, 80, 60));
        mine.Set(2, 0, FromRgb(160, 40, 30));
        mine.Set(2, 4, FromRgb(160, 40, 30));
        mine.Set(0, 2, FromRgb(160, 40, 30));
        mine.Set(4, 2, FromRgb(160, 40, 30));
        add(30, mine);
    }

    // Sector icons 20000 + b + a of the galaxy map: b 10 or 20 (own colony), a 0..3 (the
    // strongest relation among foreign colonies); + 100 for the highlighted sector.
    constexpr int kIcon = 17;
    constexpr float kMid = 8;
    for (int lit = 0; lit < 2; ++lit) {
        for (int base : {10, 20}) {
            for (int a = 0; a < 4; ++a) {
                Canvas icon(kIcon, kIcon);
                StarGlyph(icon, kMid, kMid, lit != 0);
                if (base == 20) {
                    Ring(icon, kMid, kMid, 5, lit ? own * 1.2f : own);
                }
                if (a > 0) {
                    Ring(icon, kMid, kMid, 7, lit ? relation[a] * 1.2f : relation[a]);
                }
                add(20000 + base + a + lit * 100, icon);
            }
        }
        // Fleets in the sector, each in its own corner: own, allied, peaceful, hostile.
        const Colour fleets[4] = {own, relation[1], relation[2], relation[3]};
        const int corners[4][2] = {{2, 0}, {14, 0}, {2, 14}, {14, 14}};
        for (int k = 0; k < 4; ++k) {
            Canvas mark(kIcon, kIcon);
            Triangle(mark, corners[k][0], corners[k][1], lit ? fleets[k] * 1.25f : fleets[k]);
            add(20030 + k + lit * 100, mark);
        }
        // A battle in the sector: a burst of fire.
        Canvas battle(kIcon, kIcon);
        for (int y = 0; y < kIcon; ++y) {
            for (int x = 0; x < kIcon; ++x) {
                float d = Distance(x, y, kMid, kMid);
                float angle = std::atan2(static_cast<float>(y) - kMid, static_cast<float>(x) - kMid);
                float spikes = 0.5f + 0.5f * std::cos(angle * 8);
                float reach = 3.5f + 4.5f * spikes * spikes;
                if (d < reach) {
                    float t = d / reach;
                    Colour fire = Mix(FromRgb(255, 255, 200), FromRgb(255, 90, 20), t);
                    battle.Set(x, y, lit ? Mix(fire, highlight, 0.3f) * 1.2f : fire * (1.0f - 0.3f * t));
                }
            }
        }
        add(20001 + lit * 100, battle);
    }

    // Markers of the small map: planets by owner and relation, and the wormhole.
    const Colour planetMarks[5] = {neutral, own, relation[1], relation[2], relation[3]};
    const int planetIds[5] = {20054, 20055, 20056, 20057, 20058};
    for (int k = 0; k < 5; ++k) {
        Canvas mark(7, 7);
        Ball(mark, 3, 3, 3.3f, planetMarks[k] * 1.1f);
        add(planetIds[k], mark);
    }
    Canvas wormhole(9, 9);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            float d = Distance(x, y, 4, 4);
            float angle = std::atan2(static_cast<float>(y) - 4, static_cast<float>(x) - 4);
            float swirl = 0.5f + 0.5f * std::cos(angle * 2 + d * 1.5f);
            if (d < 4.5f && d > 1.2f) {
                wormhole.Set(x, y, Mix(FromRgb(150, 70, 230), FromRgb(120, 230, 255), swirl));
            } else if (d <= 1.2f) {
                wormhole.Set(x, y, FromRgb(0, 0, 0));
            }
        }
    }
    add(20059, wormhole);
    return pictures;
}

}  // namespace art
