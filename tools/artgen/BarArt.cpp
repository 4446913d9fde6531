// The message bar of the game screens: the metal strip with its recessed message line and date
// box, the unfolded list panel, the back button and the fold button in its looks (pressed, open,
// and a lamp by the newest message's kind).
#include <algorithm>
#include <cmath>

#include "Noise.h"
#include "Painters.h"

namespace art {
namespace {

const Colour kMetalTop = FromRgb(92, 100, 122);
const Colour kMetalBottom = FromRgb(40, 44, 58);
const Colour kHighlight = FromRgb(190, 198, 220);
const Colour kShadow = FromRgb(14, 16, 22);
const Colour kWellTop = FromRgb(6, 8, 16);
const Colour kWellBottom = FromRgb(18, 24, 40);
const Colour kGlyph = FromRgb(214, 222, 238);
const Colour kRivet = FromRgb(150, 158, 178);

float Grain(const Noise& noise, int x, int y) {
    return 1.0f + 0.035f * noise.Fractal(static_cast<float>(x) * 0.09f, static_cast<float>(y) * 1.4f, 0.0f, 2);
}

// Brushed metal lit from above, with a light top edge and a dark bottom edge.
void Metal(Canvas& canvas, int x0, int y0, int x1, int y1, unsigned seed, bool sunken) {
    const Noise grain(seed);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float t = static_cast<float>(y - y0) / static_cast<float>(std::max(1, y1 - y0 - 1));
            Colour c = sunken ? Mix(kMetalBottom, kMetalTop * 0.8f, t) : Mix(kMetalTop, kMetalBottom, t);
            if (!sunken) c = Mix(c, kHighlight, 0.10f * std::max(0.0f, 1.0f - std::fabs(t - 0.3f) * 4.0f));
            c = c * Grain(grain, x, y);
            const bool top = y == y0 || x == x0;
            const bool bottom = y == y1 - 1 || x == x1 - 1;
            if (top) c = sunken ? kShadow : Mix(c, kHighlight, 0.7f);
            else if (bottom) c = sunken ? Mix(c, kHighlight, 0.5f) : kShadow;
            canvas.Set(x, y, c);
        }
    }
}

// A recessed dark field: shadow on the top and left, light on the bottom and right.
void Well(Canvas& canvas, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float t = static_cast<float>(y - y0) / static_cast<float>(std::max(1, y1 - y0 - 1));
            Colour c = Mix(kWellTop, kWellBottom, t);
            if (y == y0 || x == x0) c = kShadow;
            else if (y == y1 - 1 || x == x1 - 1) c = Mix(kMetalTop, kHighlight, 0.4f);
            canvas.Set(x, y, c);
        }
    }
}

void Rivet(Canvas& canvas, int cx, int cy) {
    canvas.Set(cx, cy, kRivet);
    canvas.Set(cx + 1, cy + 1, kShadow);
    canvas.Set(cx - 1, cy - 1, kHighlight);
}

void Triangle(Canvas& canvas, int cx, int cy, int size, bool down, const Colour& colour) {
    for (int i = 0; i < size; ++i) {
        const int y = down ? cy - size / 2 + i : cy + size / 2 - i;
        for (int j = -(size - 1 - i); j <= size - 1 - i; ++j) {
            const int x = cx + j;
            if (x >= 0 && y >= 0 && x < canvas.Width() && y < canvas.Height()) canvas.Set(x, y, colour);
        }
    }
}

Canvas Strip() {
    Canvas canvas(640, 20);
    Metal(canvas, 0, 0, 640, 20, 401u, false);
    Well(canvas, 11, 1, 437, 19);
    Well(canvas, 539, 2, 592, 17);
    for (int x : {4, 443, 533, 596}) {
        Rivet(canvas, x, 6);
        Rivet(canvas, x, 13);
    }
    return canvas;
}

// The list below the strip: the same well, deeper, with a lit bottom lip.
Canvas ListPanel() {
    Canvas canvas(426, 151);
    Well(canvas, 0, 1, 426, 151);
    const Noise stars(409u);
    for (int y = 3; y < 148; ++y) {
        for (int x = 2; x < 424; ++x) {
            // A faint scan pattern so the list reads as a screen, not as a hole.
            if (y % 3 == 0) canvas.Set(x, y, canvas.At(x, y) * 1.25f);
            if (stars.At(static_cast<float>(x) * 0.7f, static_cast<float>(y) * 0.7f, 3.0f) > 0.93f) {
                canvas.Set(x, y, Mix(canvas.At(x, y), FromRgb(90, 110, 150), 0.5f));
            }
        }
    }
    return canvas;
}

Canvas BackButton(bool pressed) {
    Canvas canvas(39, 19);
    Metal(canvas, 0, 0, 39, 19, 421u, pressed);
    const int shift = pressed ? 1 : 0;
    // A bent arrow pointing back (left).
    for (int x = 12; x <= 27; ++x) canvas.Set(x + shift, 9 + shift, kGlyph);
    for (int x = 12; x <= 27; ++x) canvas.Set(x + shift, 10 + shift, kGlyph);
    for (int y = 5; y <= 10; ++y) {
        canvas.Set(27 + shift, y + shift, kGlyph);
        canvas.Set(28 + shift, y + shift, kGlyph);
    }
    for (int i = 0; i < 5; ++i) {
        for (int j = -i; j <= i; ++j) canvas.Set(8 + i + shift, 9 + j + (j > 0 ? 1 : 0) + shift, kGlyph);
    }
    return canvas;
}

// The fold button: raised with a down arrow, sunken with an up arrow when the list is open;
// lamp is the colour of the newest news, or none.
Canvas FoldButton(bool open, const Colour* lamp) {
    Canvas canvas(32, 12);
    Metal(canvas, 0, 0, 32, 12, 431u, open);
    const int shift = open ? 1 : 0;
    Triangle(canvas, 11 + shift, 6, 4, !open, kGlyph);
    if (lamp != nullptr) {
        for (int y = 3; y <= 8; ++y) {
            for (int x = 21; x <= 27; ++x) {
                const float dx = static_cast<float>(x) - 24.0f;
                const float dy = static_cast<float>(y) - 5.5f;
                const float d = std::sqrt(dx * dx + dy * dy);
                if (d > 3.2f) continue;
                canvas.Set(x, y, Mix(*lamp * 1.15f, *lamp * 0.45f, d / 3.2f));
            }
        }
        canvas.Set(23, 4, Mix(*lamp, FromRgb(255, 255, 255), 0.7f));
    }
    return canvas;
}

}  // namespace

std::vector<IdPicture> PaintMessageBar(const Quantiser& quantiser) {
    auto q = [&quantiser](const Canvas& canvas) { return quantiser.Quantise(canvas, 0.02f); };
    // Lamps by message kind: research and notices, colonies and ships, foreign news.
    const Colour lamps[] = {FromRgb(90, 230, 140), FromRgb(110, 170, 255), FromRgb(255, 120, 70)};
    std::vector<IdPicture> pictures;
    pictures.push_back({1000, q(Strip())});
    pictures.push_back({1001, q(ListPanel())});
    pictures.push_back({1010, q(BackButton(true))});
    pictures.push_back({1011, q(BackButton(false))});
    pictures.push_back({1020, q(FoldButton(false, nullptr))});
    pictures.push_back({1021, q(FoldButton(true, nullptr))});
    for (int kind = 0; kind < 3; ++kind) pictures.push_back({1023 + kind, q(FoldButton(false, &lamps[kind]))});
    return pictures;
}

}  // namespace art
