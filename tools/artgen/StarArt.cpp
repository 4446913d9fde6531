// Stars: a limb-darkened disc with churning granules, a corona of streamers and soft spikes.
#include <cmath>

#include "Noise.h"
#include "Painters.h"

namespace art {
namespace {

constexpr float kPi = 3.14159265f;

// From the hottest kind to the coolest: blue, blue-white, white, yellow-white, yellow, orange, red.
const Colour kKindColour[kStarKinds] = {
    FromRgb(110, 150, 255), FromRgb(170, 200, 255), FromRgb(235, 238, 255),
    FromRgb(255, 245, 190), FromRgb(255, 215, 100), FromRgb(255, 145, 55),
    FromRgb(240, 70, 40)};

// Hot stars are larger.
constexpr float kLargeRadius[kStarKinds] = {13, 12, 11, 10, 10, 9, 8};
constexpr float kSmallRadius[kStarKinds] = {6, 5.5f, 5, 5, 4.5f, 4.5f, 4};

}  // namespace

IndexedImage PaintStar(const Quantiser& quantiser, int kind, int frame, bool large) {
    int size = large ? 64 : 32;
    float radius = large ? kLargeRadius[kind] : kSmallRadius[kind];
    float reach = large ? 1.0f : 1.4f;  // the small star's glow falls off sooner
    Noise noise(static_cast<uint32_t>(1000 + kind));
    float phase = 2 * kPi * static_cast<float>(frame) / kStarFrames;
    float loopX = std::cos(phase) * 0.6f;
    float loopY = std::sin(phase) * 0.6f;
    const Colour& tint = kKindColour[kind];
    const Colour white{1, 1, 1};
    Canvas canvas(size, size);
    float centre = (static_cast<float>(size) - 1) / 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float dx = static_cast<float>(x) - centre;
            float dy = static_cast<float>(y) - centre;
            float distance = std::sqrt(dx * dx + dy * dy);
            float rho = distance / radius;
            Colour colour;
            if (rho < 1) {
                float mu = std::sqrt(1 - rho * rho);
                float limb = 0.55f + 0.45f * mu;
                float granules =
                    1 + 0.12f * noise.Fractal(dx / radius * 2.5f + loopX, dy / radius * 2.5f + loopY,
                                              3.0f, 3);
                colour = Mix(white, tint, 0.4f + 0.5f * (1 - mu)) * (limb * granules * 1.1f);
            } else {
                float u = (rho - 1) * reach;
                float angle = std::atan2(dy, dx);
                float streamers =
                    0.5f + 0.5f * noise.Fractal(std::cos(angle) * 2.5f + loopX,
                                                std::sin(angle) * 2.5f + loopY, u * 0.7f, 3);
                // Starts just below the limb's brightness, so the disc has no hard outline.
                float glow = std::exp(-u * 2.4f) * (0.3f + 0.5f * streamers) +
                             0.2f * std::exp(-u * 7.0f);
                // Four faint diffraction spikes along the axes.
                float spikes = std::exp(-std::fabs(dy) * 1.3f) * std::exp(-std::fabs(dx) / (radius * 2.4f)) +
                               std::exp(-std::fabs(dx) * 1.3f) * std::exp(-std::fabs(dy) / (radius * 2.4f));
                colour = tint * glow + Mix(tint, white, 0.5f) * (0.3f * spikes);
            }
            if (colour.Max() > 0.04f) {
                canvas.Set(x, y, colour);
            }
        }
    }
    return quantiser.Quantise(canvas, 0.035f);
}

}  // namespace art
