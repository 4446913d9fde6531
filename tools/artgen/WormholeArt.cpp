// Wormholes: a dark throat ringed with light, inside a turning spiral of violet and cyan arms.
#include <cmath>

#include "Noise.h"
#include "Painters.h"

namespace art {
namespace {

constexpr float kPi = 3.14159265f;
constexpr int kArms = 3;

float Smooth(float edge0, float edge1, float x) {
    float t = std::fmin(std::fmax((x - edge0) / (edge1 - edge0), 0.0f), 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

IndexedImage PaintWormhole(const Quantiser& quantiser, int frame) {
    constexpr int kSize = 48;
    constexpr float kRadius = 22;
    Noise noise(77);
    // One turn of the three arms takes the 45 frames, so the loop is seamless.
    float phase = 2 * kPi * static_cast<float>(frame) / kWormholeFrames;
    const Colour violet = FromRgb(150, 70, 230);
    const Colour cyan = FromRgb(90, 220, 255);
    const Colour white{1, 1, 1};
    Canvas canvas(kSize, kSize);
    float centre = (kSize - 1) / 2.0f;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            float dx = static_cast<float>(x) - centre;
            float dy = static_cast<float>(y) - centre;
            float d = std::sqrt(dx * dx + dy * dy) / kRadius;
            if (d >= 1) {
                continue;
            }
            float angle = std::atan2(dy, dx);
            float wobble = 0.6f * noise.Fractal(dx * 0.15f, dy * 0.15f, 2.0f, 3);
            float arms = 0.5f + 0.5f * std::cos(kArms * angle + 5.5f * std::log(d + 0.08f) -
                                                 kArms * phase + wobble);
            arms = arms * arms;
            float fade = 1 - Smooth(0.55f, 1.0f, d);
            float ring = std::exp(-((d - 0.27f) / 0.07f) * ((d - 0.27f) / 0.07f));
            Colour colour = Mix(violet, cyan, arms * (1.1f - d)) * ((0.15f + 0.95f * arms) * fade) +
                            white * (ring * 0.75f) + FromRgb(120, 90, 255) * (ring * 0.4f);
            if (d < 0.2f) {
                // The throat: black, with the first light of the ring at its edge.
                colour = colour * Smooth(0.12f, 0.2f, d);
                canvas.Set(x, y, colour);
            } else if (colour.Max() > 0.05f) {
                canvas.Set(x, y, colour);
            }
        }
    }
    return quantiser.Quantise(canvas, 0.05f);
}

}  // namespace art
