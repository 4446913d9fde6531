// The mouse cursors of the main picture file: twelve cursors of twenty frames each, animated by a
// glint, a pulse or turning marks.
#include <cmath>

#include "Painters.h"

namespace art {
namespace {

constexpr float kPi = 3.14159265f;

// A pixel of colour c with coverage 0..1 over what is there (transparent stays transparent
// below half coverage).
void Plot(Canvas& canvas, int x, int y, const Colour& c, float coverage = 1.0f) {
    if (x < 0 || y < 0 || x >= canvas.Width() || y >= canvas.Height() || coverage < 0.5f) return;
    canvas.Set(x, y, c);
}

// The arrow's shape with its tip at (7, 2): a head with a straight left edge and a stem slanting
// down to the right.
bool InArrow(int x, int y) {
    const float ax = static_cast<float>(x - 7);
    const float ay = static_cast<float>(y - 2);
    if (ax < 0 || ay < 0) return false;
    const bool head = ax <= ay && ay <= 14.0f - 0.4f * ax;
    const float shift = (ay - 11.0f) * 3.0f / 7.0f;
    const bool stem = ay >= 11.0f && ay <= 18.0f && ax >= 3.0f + shift && ax <= 6.0f + shift;
    return head || stem;
}

IndexedImage PaintArrow(const Quantiser& quantiser, int frame, const Colour& badge, bool hasBadge) {
    Canvas canvas(22, 24);
    const Colour outline = FromRgb(10, 12, 18);
    const Colour face = FromRgb(196, 204, 222);
    const Colour shade = FromRgb(120, 128, 150);
    const Colour glint = FromRgb(255, 255, 255);
    // The glint runs down the arrow's left edge and starts again.
    const int glintRow = 2 + (frame * 16) / 19;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            if (InArrow(x, y)) {
                const bool edge = !InArrow(x - 1, y) || !InArrow(x + 1, y) || !InArrow(x, y - 1) || !InArrow(x, y + 1);
                Colour c = edge ? outline : (x - 7 > (y - 2) / 2 + 1 ? shade : face);
                if (!edge && std::abs(y - glintRow) <= 1 && x - 7 <= 2) c = Mix(face, glint, 1.0f - std::abs(y - glintRow) * 0.5f);
                Plot(canvas, x, y, c);
            } else if (InArrow(x - 1, y) || InArrow(x, y - 1)) {
                Plot(canvas, x, y, FromRgb(0, 0, 0));  // a one-pixel drop shadow to the right and below
            }
        }
    }
    if (hasBadge) {
        // A pulsing badge at the lower right says what a click will do.
        const float pulse = 0.6f + 0.4f * std::sin(frame * 2 * kPi / 20);
        for (int y = 14; y < 22; ++y) {
            for (int x = 12; x < 20; ++x) {
                const float d = std::hypot(x - 15.5f, y - 17.5f);
                if (d <= 3.9f) Plot(canvas, x, y, d > 3.0f ? outline : badge * pulse + FromRgb(40, 40, 40) * (1 - pulse));
            }
        }
    }
    return quantiser.Quantise(canvas, 0.0f);
}

// Cross hairs on (14, 14) with four marks turning around the centre.
IndexedImage PaintCrossHairs(const Quantiser& quantiser, int frame, const Colour& colour) {
    Canvas canvas(29, 29);
    const Colour dark = FromRgb(8, 8, 12);
    for (int i = 0; i < 29; ++i) {
        if (std::abs(i - 14) < 3) continue;
        Plot(canvas, i, 14, colour);
        Plot(canvas, 14, i, colour);
        Plot(canvas, i, 15, dark);
        Plot(canvas, 15, i, dark);
    }
    const float turn = frame * (kPi / 2) / 20;
    for (int mark = 0; mark < 4; ++mark) {
        const float angle = turn + mark * kPi / 2 + kPi / 4;
        for (float r = 8.0f; r <= 11.0f; r += 0.5f) {
            const int x = static_cast<int>(std::lround(14 + r * std::cos(angle)));
            const int y = static_cast<int>(std::lround(14 + r * std::sin(angle)));
            Plot(canvas, x, y, Mix(colour, FromRgb(255, 255, 255), 0.3f));
        }
    }
    Plot(canvas, 14, 14, FromRgb(255, 255, 255));
    return quantiser.Quantise(canvas, 0.0f);
}

// A ring on (15, 15) that breathes.
IndexedImage PaintRing(const Quantiser& quantiser, int frame, const Colour& colour) {
    Canvas canvas(31, 31);
    const float radius = 10.0f + 3.0f * (0.5f + 0.5f * std::sin(frame * 2 * kPi / 20));
    for (int y = 0; y < 31; ++y) {
        for (int x = 0; x < 31; ++x) {
            const float d = std::hypot(x - 15.0f, y - 15.0f);
            if (std::abs(d - radius) <= 0.9f) Plot(canvas, x, y, colour);
            else if (std::abs(d - radius - 1.3f) <= 0.5f) Plot(canvas, x, y, FromRgb(8, 8, 12));
        }
    }
    for (int i = -2; i <= 2; ++i) {
        Plot(canvas, 15 + i, 15, colour);
        Plot(canvas, 15, 15 + i, colour);
    }
    return quantiser.Quantise(canvas, 0.0f);
}

}  // namespace

std::vector<IdPicture> PaintCursors(const Quantiser& quantiser) {
    std::vector<IdPicture> cursors;
    auto add = [&](int id, auto paint) {
        for (int frame = 0; frame < kCursorFrames; ++frame) cursors.push_back({id + frame, paint(frame)});
    };
    add(50, [&](int f) { return PaintArrow(quantiser, f, {}, false); });
    add(170, [&](int f) { return PaintArrow(quantiser, f, FromRgb(90, 230, 110), true); });
    add(190, [&](int f) { return PaintArrow(quantiser, f, FromRgb(240, 70, 60), true); });
    add(210, [&](int f) { return PaintArrow(quantiser, f, FromRgb(90, 200, 255), true); });
    add(270, [&](int f) { return PaintArrow(quantiser, f, FromRgb(255, 210, 80), true); });
    add(70, [&](int f) { return PaintCrossHairs(quantiser, f, FromRgb(120, 240, 140)); });
    add(90, [&](int f) { return PaintCrossHairs(quantiser, f, FromRgb(250, 90, 80)); });
    add(110, [&](int f) { return PaintCrossHairs(quantiser, f, FromRgb(120, 200, 255)); });
    add(130, [&](int f) { return PaintCrossHairs(quantiser, f, FromRgb(255, 220, 100)); });
    add(150, [&](int f) { return PaintCrossHairs(quantiser, f, FromRgb(220, 160, 255)); });
    add(230, [&](int f) { return PaintRing(quantiser, f, FromRgb(250, 90, 80)); });
    add(250, [&](int f) { return PaintRing(quantiser, f, FromRgb(120, 240, 140)); });
    return cursors;
}

}  // namespace art
