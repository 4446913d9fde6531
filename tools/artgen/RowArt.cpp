// The pictures the screens' list rows draw: the planet cards of the domestic strip with their
// habitability and shipyard marks, the fleet and shipyard row plates with the fleet state
// animations, the ship condition bar, and the player flag buttons with their relation gems.
#include <algorithm>
#include <cmath>

#include "Noise.h"
#include "Painters.h"

namespace art {
namespace {

// Each painter here draws one small picture on a fresh canvas and returns it, and PaintRowPictures
// quantises them all with the same light dither and attaches the ids. Pixels a painter leaves
// unset come out transparent, which shapes the marks, gems and fleet animations, while cards,
// plates, buttons and bars cover their whole canvas. Bevel and Fill take boxes whose right and
// bottom limits are excluded. The animations divide by their frame count, so those numbers must
// agree with the loops in PaintRowPictures.
constexpr float kPi = 3.14159265f;
const Colour kMetalTop = FromRgb(84, 92, 114);
const Colour kMetalBottom = FromRgb(36, 40, 54);
const Colour kHighlight = FromRgb(190, 198, 220);
const Colour kShadow = FromRgb(12, 14, 20);
const Colour kWell = FromRgb(8, 10, 20);
const Colour kSelectGlow = FromRgb(90, 200, 255);

void Bevel(Canvas& canvas, int x0, int y0, int x1, int y1, const Colour& top, const Colour& bottom, unsigned seed) {
    const Noise grain(seed);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // The divisor makes the last row reach exactly 1; the lower limit of 1 avoids dividing
            // by zero for a box one row high.
            const float t = static_cast<float>(y - y0) / static_cast<float>(std::max(1, y1 - y0 - 1));
            // The noise changes twelve times faster down than across, which gives horizontal brush
            // marks.
            Colour c = Mix(top, bottom, t) * (1.0f + 0.03f * grain.Fractal(x * 0.1f, y * 1.2f, 0.0f, 2));
            if (y == y0 || x == x0) c = Mix(c, kHighlight, 0.6f);
            // Comes after the highlight, so the shadow wins at the top-right and bottom-left
            // corners.
            if (y == y1 - 1 || x == x1 - 1) c = kShadow;
            canvas.Set(x, y, c);
        }
    }
}

void Fill(Canvas& canvas, int x0, int y0, int x1, int y1, const Colour& colour) {
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) canvas.Set(x, y, colour);
    }
}

// A planet card: a metal frame around a dark field with a round window for the planet at the
// top (centre 54, 21) and a lit rim when selected.
Canvas PlanetCard(bool large, bool selected) {
    Canvas canvas(88, 250);
    Bevel(canvas, 0, 0, 88, 250, kMetalTop, kMetalBottom, 511u);
    Fill(canvas, 4, 46, 84, 246, kWell);
    for (int y = 46; y < 246; ++y) {
        for (int x = 4; x < 84; ++x) {
            // Faint lines at rows 54, 72 and so on to 234 divide the dark field.
            if (y % 18 == 0) canvas.Set(x, y, FromRgb(22, 28, 44));
        }
    }
    // Even the large window with its rim ends at about row 43, above the field that starts at 46.
    const float radius = large ? 21.0f : 17.0f;
    for (int y = 0; y < 46; ++y) {
        for (int x = 0; x < 88; ++x) {
            const float d = std::hypot(x + 0.5f - 54.0f, y + 0.5f - 21.0f);
            if (d < radius) canvas.Set(x, y, Mix(FromRgb(4, 6, 14), FromRgb(16, 22, 40), d / radius));
            else if (d < radius + 1.5f) canvas.Set(x, y, selected ? kSelectGlow : kShadow);
        }
    }
    // Drawn last, because the large window reaches the top row and would otherwise cut into the
    // glowing border.
    if (selected) {
        for (int x = 0; x < 88; ++x) {
            canvas.Set(x, 0, kSelectGlow);
            canvas.Set(x, 249, kSelectGlow);
        }
        for (int y = 0; y < 250; ++y) {
            canvas.Set(0, y, kSelectGlow);
            canvas.Set(87, y, kSelectGlow);
        }
    }
    return canvas;
}

// Habitability 0..2: three pips lit red, amber or green up to the level.
Canvas Habitability(int level) {
    Canvas canvas(34, 8);
    const Colour lit[] = {FromRgb(230, 70, 50), FromRgb(240, 190, 60), FromRgb(90, 230, 110)};
    for (int pip = 0; pip < 3; ++pip) {
        // The level sets both the number of lit pips and their shared colour: level 1 gives two
        // amber pips and a grey one. It must be 0 to 2, as it indexes the colours.
        const Colour c = pip <= level ? lit[level] : FromRgb(40, 44, 56);
        Fill(canvas, pip * 12, 1, pip * 12 + 10, 7, c);
        for (int x = pip * 12; x < pip * 12 + 10; ++x) canvas.Set(x, 1, Mix(c, kHighlight, 0.5f));
    }
    return canvas;
}

Canvas ShipyardMark() {
    Canvas canvas(11, 11);
    const Colour steel = FromRgb(170, 180, 200);
    // One loop draws the base line, the two posts and, for columns 2 to 8, the beam that joins
    // them.
    for (int i = 0; i < 11; ++i) {
        canvas.Set(i, 10, steel);
        canvas.Set(2, i, steel);
        canvas.Set(8, i, steel);
        if (i >= 2 && i <= 8) canvas.Set(i, 1, steel);
    }
    Fill(canvas, 4, 5, 7, 9, FromRgb(240, 190, 60));
    return canvas;
}

Canvas RowPlate(int width, int height, unsigned seed) {
    Canvas canvas(width, height);
    Bevel(canvas, 0, 0, width, height, FromRgb(40, 46, 62), FromRgb(20, 24, 34), seed);
    // A dark square-ended field at the left end of the plate, 22 pixels wide, inside the bevel.
    Fill(canvas, 2, 2, 24, height - 2, kWell);
    return canvas;
}

// Fleet states, 24 x 18: a battle's flashes, orders (a chevron running right), automatic
// engagement (a turning sight).
Canvas Battle(int frame) {
    Canvas canvas(24, 18);
    const Noise noise(600u);
    const float t = frame / 25.0f;
    for (int y = 0; y < 18; ++y) {
        for (int x = 0; x < 24; ++x) {
            // Time is the third noise coordinate and the seed is fixed, so the flashes change
            // shape gradually from frame to frame.
            const float v = noise.Fractal(x * 0.25f, y * 0.25f, t * 6.0f, 3);
            const float d = std::hypot(x - 12.0f, y - 9.0f) / 10.0f;
            // Heat falls with distance: the centre lights up where the noise exceeds -0.25, but
            // ten pixels out it must exceed 0.75.
            const float heat = v + 0.6f - d;
            if (heat > 0.35f) canvas.Set(x, y, Mix(FromRgb(200, 40, 20), FromRgb(255, 230, 120), (heat - 0.35f) * 2.0f));
        }
    }
    return canvas;
}

Canvas Orders(int frame) {
    Canvas canvas(24, 18);
    // Fifteen frames cover the full width of 24: frame 5 shifts by 8, and a frame 15 would be back
    // at the start, so the loop closes.
    const int shift = frame * 24 / 15;
    for (int k = 0; k < 2; ++k) {
        const int cx = (shift + k * 12) % 24;
        for (int i = 0; i < 5; ++i) {
            for (int w = 0; w < 2; ++w) {
                // Each step away from the tip moves one pixel left and one row up and down, which
                // makes a chevron pointing right. Parts beyond the canvas are dropped, not
                // wrapped.
                const int x = cx - i + w;
                if (x < 0 || x >= 24) continue;
                canvas.Set(x, 9 - i, FromRgb(120, 220, 255));
                canvas.Set(x, 9 + i, FromRgb(120, 220, 255));
            }
        }
    }
    return canvas;
}

Canvas Engage(int frame) {
    Canvas canvas(24, 18);
    // Twelve degrees per frame, a full turn in thirty.
    const float angle = frame * 2.0f * kPi / 30.0f;
    const Colour red = FromRgb(255, 90, 70);
    for (int y = 0; y < 18; ++y) {
        for (int x = 0; x < 24; ++x) {
            const float dx = x + 0.5f - 12.0f;
            const float dy = y + 0.5f - 9.0f;
            const float d = std::hypot(dx, dy);
            if (std::fabs(d - 6.5f) < 0.8f) {
                const float a = std::atan2(dy, dx) - angle;
                // The cosine of four times the angle splits the ring into four arcs with gaps, and
                // subtracting the frame's angle turns them.
                if (std::cos(4.0f * a) > -0.2f) canvas.Set(x, y, red);
            }
            if (d < 1.5f) canvas.Set(x, y, red);
        }
    }
    return canvas;
}

Canvas FlagButton(bool selected) {
    Canvas canvas(37, 25);
    // Selection puts the darker colour on top and the lighter one below, which makes the button
    // look pressed in.
    Bevel(canvas, 0, 0, 37, 25, selected ? FromRgb(50, 56, 72) : kMetalTop, selected ? FromRgb(90, 98, 120) : kMetalBottom, 521u);
    if (selected) {
        for (int x = 0; x < 37; ++x) canvas.Set(x, 24, kSelectGlow);
    }
    return canvas;
}

Canvas Gem(const Colour& colour) {
    Canvas canvas(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const float d = std::hypot(x + 0.5f - 4.0f, y + 0.5f - 4.0f);
            // The centre is brightened beyond the base colour; Nearest clamps any channel that
            // passes 1. The corners stay unset, so the gem is round.
            if (d < 3.8f) canvas.Set(x, y, Mix(colour * 1.2f, colour * 0.4f, d / 3.8f));
        }
    }
    canvas.Set(3, 2, FromRgb(255, 255, 255));
    return canvas;
}

Canvas ConditionBar(bool filled) {
    Canvas canvas(71, 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 71; ++x) {
            if (filled) {
                // Runs from red at column 0 to green at column 70, with row 1 brightened as a
                // sheen. The empty bar has the same size.
                canvas.Set(x, y, Mix(FromRgb(220, 80, 60), FromRgb(90, 230, 110), x / 70.0f) * (y == 1 ? 1.2f : 1.0f));
            } else {
                canvas.Set(x, y, y == 0 || y == 4 || x == 0 || x == 70 ? FromRgb(120, 128, 150) : kWell);
            }
        }
    }
    return canvas;
}

}  // namespace

std::vector<IdPicture> PaintRowPictures(const Quantiser& quantiser) {
    auto q = [&quantiser](const Canvas& canvas) { return quantiser.Quantise(canvas, 0.02f); };
    std::vector<IdPicture> pictures;
    pictures.push_back({17004, q(PlanetCard(false, false))});
    pictures.push_back({17005, q(PlanetCard(false, true))});
    pictures.push_back({17013, q(PlanetCard(true, false))});
    // The large selected card is 17008, not the number after 17013.
    pictures.push_back({17008, q(PlanetCard(true, true))});
    for (int level = 0; level < 3; ++level) pictures.push_back({17001 + level, q(Habitability(level))});
    pictures.push_back({17010, q(ShipyardMark())});
    pictures.push_back({20020, q(RowPlate(379, 20, 531u))});
    pictures.push_back({20021, q(RowPlate(373, 18, 541u))});
    pictures.push_back({20002, q(ConditionBar(false))});
    pictures.push_back({20003, q(ConditionBar(true))});
    // The three animations take the ids 20300 to 20324, 20330 to 20344 and 20350 to 20379.
    for (int frame = 0; frame < 25; ++frame) pictures.push_back({20300 + frame, q(Battle(frame))});
    for (int frame = 0; frame < 15; ++frame) pictures.push_back({20330 + frame, q(Orders(frame))});
    for (int frame = 0; frame < 30; ++frame) pictures.push_back({20350 + frame, q(Engage(frame))});
    pictures.push_back({15001, q(FlagButton(false))});
    pictures.push_back({15002, q(FlagButton(true))});
    pictures.push_back({15501, q(Gem(FromRgb(230, 60, 40)))});
    pictures.push_back({15503, q(Gem(FromRgb(240, 200, 60)))});
    pictures.push_back({15505, q(Gem(FromRgb(80, 220, 110)))});
    return pictures;
}

}  // namespace art
