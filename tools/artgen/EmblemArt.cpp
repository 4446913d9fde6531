// Player flags and the shipyard mark: the small pictures the system view puts beside a colony.
#include <cmath>

#include "Painters.h"

namespace art {
namespace {

// Field and emblem colours of the flags; five schemes times six patterns make the thirty flags.
struct Scheme {
    Rgb field;
    Rgb emblem;
};

constexpr Scheme kSchemes[5] = {
    {{40, 80, 200}, {255, 220, 60}},   // blue and gold
    {{190, 30, 40}, {245, 245, 245}},  // red and white
    {{30, 130, 60}, {250, 230, 120}},  // green and sand
    {{110, 40, 160}, {120, 230, 255}}, // violet and cyan
    {{30, 30, 36}, {255, 120, 40}},    // black and orange
};

Colour ToColour(const Rgb& c) { return FromRgb(c.r, c.g, c.b); }

// Whether the emblem covers (u, v), both 0..1 across the flag's cloth.
bool Emblem(int pattern, float u, float v) {
    switch (pattern) {
    case 0: return std::fabs(v - 0.5f) < 0.17f;                                     // band
    case 1: return std::fabs(v - 0.5f) < 0.13f || std::fabs(u - 0.35f) < 0.1f;      // cross
    case 2: return std::fabs(u - v) < 0.16f;                                        // diagonal
    case 3: return (u - 0.5f) * (u - 0.5f) * 2.2f + (v - 0.5f) * (v - 0.5f) < 0.075f;  // disc
    case 4: return std::fabs(v - 0.5f) < 0.5f - u * 0.9f;                           // wedge
    default: {                                                                       // star
        float x = (u - 0.5f) * 1.5f;
        float y = v - 0.5f;
        float angle = std::atan2(y, x);
        float reach = 0.2f + 0.16f * std::cos(angle * 5 + 1.57f);
        return std::sqrt(x * x + y * y) < reach;
    }
    }
}

Canvas Flag(int number, int width, int height) {
    const Scheme& scheme = kSchemes[number / 6 % 5];
    int pattern = number % 6;
    Canvas canvas(width, height);
    Colour pole = FromRgb(170, 170, 180);
    for (int y = 0; y < height; ++y) {
        canvas.Set(0, y, pole);
    }
    int cloth = height * 3 / 4;
    for (int y = 0; y < cloth; ++y) {
        for (int x = 1; x < width; ++x) {
            float u = (static_cast<float>(x) - 0.5f) / static_cast<float>(width - 1);
            float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(cloth);
            // A light ripple across the cloth.
            float shade = 0.93f + 0.08f * std::sin(u * 9.0f);
            Colour colour = Emblem(pattern, u, v) ? ToColour(scheme.emblem) : ToColour(scheme.field);
            canvas.Set(x, y, colour * shade);
        }
    }
    return canvas;
}

}  // namespace

IndexedImage PaintMovieFlag(const Quantiser& quantiser, int number, int frame, bool poleOnRight) {
    constexpr int kWidth = 150, kHeight = 140;
    constexpr int kPole = 6, kClothTop = 14, kClothWidth = 118, kClothHeight = 76;
    const Scheme& scheme = kSchemes[number / 6 % 5];
    const int pattern = number % 6;
    Canvas canvas(kWidth, kHeight);
    auto put = [&](int x, int y, const Colour& c) {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
        canvas.Set(poleOnRight ? kWidth - 1 - x : x, y, c);
    };
    // The pole, lit from the left, with a gold ball on top.
    for (int y = 8; y < kHeight; ++y) {
        for (int x = 0; x < kPole; ++x) {
            const float light = 1.0f - std::fabs(static_cast<float>(x) - 1.5f) / 4.0f;
            put(x + 2, y, Mix(FromRgb(70, 72, 84), FromRgb(220, 224, 236), light));
        }
    }
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const float dx = static_cast<float>(x) - 4.5f, dy = static_cast<float>(y) - 4.5f;
            if (dx * dx + dy * dy > 20.0f) continue;
            put(x, y, Mix(FromRgb(120, 80, 20), FromRgb(255, 230, 140), std::clamp(0.6f - (dx + dy) * 0.12f, 0.0f, 1.0f)));
        }
    }
    // The cloth waves in the wind: each column rises and falls, folds catch and lose the light,
    // and the free end swings most.
    const float phase = static_cast<float>(frame) * 2.0f * 3.14159265f / static_cast<float>(kMovieFlagFrames);
    for (int cx = 0; cx < kClothWidth; ++cx) {
        const float u = static_cast<float>(cx) / kClothWidth;
        const float wave = std::sin(u * 7.0f - phase);
        const float lift = wave * 5.0f * u;
        const float shade = 0.8f + 0.28f * std::cos(u * 7.0f - phase);
        for (int cy = 0; cy < kClothHeight; ++cy) {
            const float v = (static_cast<float>(cy) + 0.5f) / kClothHeight;
            const bool emblem = Emblem(pattern, u, v);
            Colour colour = (emblem ? ToColour(scheme.emblem) : ToColour(scheme.field)) * shade;
            if (cy == kClothHeight - 1) colour = colour * 0.6f;
            put(kPole + 2 + cx, kClothTop + cy + static_cast<int>(std::lround(lift)), colour);
        }
    }
    return quantiser.Quantise(canvas, 0.0f);
}

std::vector<IdPicture> PaintFlags(const Quantiser& quantiser) {
    std::vector<IdPicture> pictures;
    for (int number = 0; number < kFlags; ++number) {
        // Lists and panes show 1000 + n; the system view shows 6000 + n beside a colony.
        pictures.push_back({1000 + number, quantiser.Quantise(Flag(number, 21, 16), 0.0f)});
        pictures.push_back({6000 + number, quantiser.Quantise(Flag(number, 12, 10), 0.0f)});
        // The set-up screens' flag viewer shows the chosen flag large.
        pictures.push_back({3000 + number, quantiser.Quantise(Flag(number, 44, 34), 0.0f)});
    }
    return pictures;
}

IndexedImage PaintShipyard(const Quantiser& quantiser) {
    // A dock: a grey truss frame open to the right with lights at its ends.
    Canvas canvas(11, 8);
    Colour truss = FromRgb(150, 155, 170);
    Colour dark = FromRgb(80, 85, 100);
    Colour light = FromRgb(120, 230, 255);
    for (int x = 0; x < 11; ++x) {
        canvas.Set(x, 0, truss);
        canvas.Set(x, 7, truss);
        if (x % 2 == 0) {
            canvas.Set(x, 1, dark);
            canvas.Set(x, 6, dark);
        }
    }
    for (int y = 0; y < 8; ++y) {
        canvas.Set(0, y, truss);
        canvas.Set(1, y, dark);
    }
    canvas.Set(10, 0, light);
    canvas.Set(10, 7, light);
    canvas.Set(5, 3, FromRgb(220, 220, 230));
    canvas.Set(6, 3, FromRgb(200, 200, 215));
    canvas.Set(5, 4, FromRgb(160, 160, 175));
    canvas.Set(6, 4, FromRgb(140, 140, 160));
    return quantiser.Quantise(canvas, 0.0f);
}

}  // namespace art
