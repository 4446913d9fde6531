// The sixteen ship styles: four hull shapes in four liveries, each hull kind larger than the last,
// drawn from above facing right with light from the upper left.
#include <algorithm>
#include <cmath>

#include "Noise.h"
#include "Painters.h"

namespace art {
namespace {

struct Livery {
    Colour hull;
    Colour trim;
    Colour engine;
    Colour canopy;
};

constexpr int kShapes = 4;

const Livery kLiveries[] = {
    {FromRgb(150, 160, 180), FromRgb(60, 90, 150), FromRgb(90, 200, 255), FromRgb(140, 220, 255)},   // steel and blue
    {FromRgb(190, 150, 80), FromRgb(120, 60, 30), FromRgb(255, 150, 40), FromRgb(255, 230, 150)},    // bronze
    {FromRgb(100, 150, 90), FromRgb(40, 80, 50), FromRgb(220, 255, 90), FromRgb(200, 255, 180)},     // green
    {FromRgb(170, 60, 70), FromRgb(50, 40, 50), FromRgb(255, 90, 200), FromRgb(255, 180, 220)},      // crimson
};

// Whether (u, v) lies on the ship: u from the tail (0) to the nose (1), v the distance from the
// centre line in lengths. trim is set where the livery's second colour shows.
bool Inside(int shape, float u, float v, bool& trim) {
    trim = false;
    if (u < 0.0f || u > 1.0f) return false;
    switch (shape) {
    case 0: {  // arrow: a pointed body with swept wings
        const bool body = v < 0.12f * std::min(1.0f, (1.0f - u) / 0.4f);
        const bool wing = u > 0.04f && u < 0.55f && v < 0.44f * (0.55f - u) / 0.51f;
        trim = wing && !body && v > 0.3f * (0.55f - u) / 0.51f;
        return body || wing;
    }
    case 1: {  // disc with twin forward prongs
        const float du = u - 0.38f;
        const bool disc = std::sqrt(du * du + v * v) < 0.3f;
        const bool prong = u > 0.5f && u < 0.96f && std::fabs(v - 0.17f) < 0.05f * std::min(1.0f, (0.96f - u) / 0.15f);
        trim = disc && std::fabs(std::sqrt(du * du + v * v) - 0.2f) < 0.025f;
        return disc || prong;
    }
    case 2: {  // needle with a ring of pods
        const bool body = v < 0.075f * std::min(1.0f, (1.0f - u) / 0.3f);
        const bool pod = std::fabs(u - 0.3f) < 0.1f && v > 0.15f && v < 0.26f;
        const bool strut = std::fabs(u - 0.3f) < 0.025f && v < 0.2f;
        trim = pod;
        return body || pod || strut;
    }
    default: {  // hammer: a block body, a broad head and tail fins
        const bool body = u < 0.78f && v < 0.11f;
        const bool head = u > 0.68f && u < 0.92f && v < 0.3f * std::min(1.0f, (0.92f - u) / 0.08f + 0.4f);
        const bool fins = u < 0.16f && v < 0.24f * (1.0f - u / 0.16f * 0.5f);
        trim = head && v > 0.2f;
        return body || head || fins;
    }
    }
}

Canvas Ship(int style, int hull) {
    const int shape = style % kShapes;
    const Livery& livery = kLiveries[style / kShapes];
    const int length = 22 + 8 * hull;
    const float widthScale = 0.9f + 0.05f * static_cast<float>(hull);
    const int glow = 6;
    const int w = length + glow + 2;
    const int h = static_cast<int>(std::ceil(static_cast<float>(length) * 0.95f * widthScale)) + 3;
    Canvas canvas(w, h);
    const float centre = (static_cast<float>(h) - 1.0f) / 2.0f;
    const Noise plating(static_cast<unsigned>(100 + style * 7 + hull));
    auto on = [&](int x, int y, bool& trim) {
        const float u = (static_cast<float>(x - glow) + 0.5f) / static_cast<float>(length);
        const float v = std::fabs(static_cast<float>(y) - centre) / (static_cast<float>(length) * widthScale);
        return Inside(shape, u, v, trim);
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bool trim = false;
            if (!on(x, y, trim)) continue;
            bool dummy = false;
            const bool edge = !on(x - 1, y, dummy) || !on(x + 1, y, dummy) || !on(x, y - 1, dummy) || !on(x, y + 1, dummy);
            const float across = (static_cast<float>(y) - centre) / (static_cast<float>(h) / 2.0f);
            // Lit from the upper left: the upper half and the rear brighter.
            const float light = 0.75f - 0.35f * across + 0.1f * (1.0f - static_cast<float>(x) / static_cast<float>(w));
            const float panel = 1.0f + 0.08f * plating.Fractal(static_cast<float>(x) * 0.35f, static_cast<float>(y) * 0.35f, 0.0f, 2);
            Colour c = (trim ? livery.trim : livery.hull) * (light * panel);
            // Panel seams every few pixels along the hull.
            if ((x - glow) % 7 == 3 && !trim) c = c * 0.8f;
            if (edge) c = c * 0.35f;
            canvas.Set(x, y, c);
        }
    }
    // The canopy near the nose, and the engines' glow behind the tail.
    const int canopyX = glow + static_cast<int>(static_cast<float>(length) * (shape == 1 ? 0.42f : 0.72f));
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -2; dx <= 1; ++dx) {
            const int x = canopyX + dx;
            const int y = static_cast<int>(centre + 0.5f) + dy;
            bool trim = false;
            if (x >= 0 && x < w && y >= 0 && y < h && on(x, y, trim) && std::abs(dy) + std::abs(dx + 1) < 3) {
                canvas.Set(x, y, livery.canopy * (dy < 0 ? 1.1f : 0.8f));
            }
        }
    }
    const int engines = shape == 2 ? 1 : 2;
    for (int e = 0; e < engines; ++e) {
        const float offset = engines == 1 ? 0.0f : (e == 0 ? -1.0f : 1.0f) * static_cast<float>(h) * 0.16f;
        const float ey = centre + offset;
        for (int x = 0; x <= glow; ++x) {
            const float t = static_cast<float>(glow - x) / static_cast<float>(glow);
            const int spread = t < 0.5f ? 1 : 0;
            for (int dy = -spread; dy <= spread; ++dy) {
                const int y = static_cast<int>(ey + 0.5f) + dy;
                if (y < 0 || y >= h) continue;
                canvas.Set(x, y, Mix(livery.engine * 0.5f, FromRgb(255, 255, 255), 1.0f - t) * (0.5f + 0.6f * (1.0f - t)));
            }
        }
    }
    return canvas;
}

}  // namespace

std::vector<IdPicture> PaintShipStyles(const Quantiser& quantiser) {
    std::vector<IdPicture> pictures;
    for (int style = 0; style < kShipStyles; ++style) {
        for (int hull = 0; hull < kHullKinds; ++hull) {
            pictures.push_back({(style + 1) * 1000 + 100 * hull + 1, quantiser.Quantise(Ship(style, hull), 0.0f)});
        }
    }
    return pictures;
}

}  // namespace art
