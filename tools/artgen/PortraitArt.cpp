// The advisor portraits of the advisor picture file: seventeen alien faces painted like the
// species portraits, each in three sets (the uniform and screen light of the foreign, research and
// other screens), animated over forty frames by a scan line running down the screen and the
// screen's breathing light.
// Ids: 1000 x (set + 1) + 40 x portrait + frame, as the personnel pane asks for them.
#include <cmath>

#include "Painters.h"

namespace art {
namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 72;
constexpr int kSets = 3;
constexpr int kPortraits = 17;
constexpr int kFrames = 40;
constexpr float kPi = 3.14159265f;

Colour UniformOf(int set) {
    static const Colour uniforms[] = {FromRgb(130, 44, 40), FromRgb(30, 104, 108), FromRgb(56, 72, 122)};
    return uniforms[set];
}

Colour LightOf(int set) {
    static const Colour lights[] = {FromRgb(230, 110, 80), FromRgb(80, 220, 210), FromRgb(110, 150, 255)};
    return lights[set];
}

// One frame: the painted bust, a scan line running down the screen and the screen's thin frame.
Canvas Frame(const Canvas& bust, int set, int frame) {
    Canvas canvas = bust;
    const float scan = static_cast<float>(frame) * kHeight / kFrames;
    // The screen's light breathes slowly.
    const float breath = 1.0f + 0.05f * std::sin(static_cast<float>(frame) * 2.0f * kPi / kFrames);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            Colour c = canvas.At(x, y) * breath;
            const float band = std::fabs(static_cast<float>(y) + 0.5f - scan);
            if (band < 2.0f) c = Mix(c, LightOf(set), 0.3f * (2.0f - band) / 2.0f);
            if (x == 0 || y == 0) c = FromRgb(10, 12, 18);
            if (x == kWidth - 1 || y == kHeight - 1) c = FromRgb(90, 98, 120);
            canvas.Set(x, y, c);
        }
    }
    return canvas;
}

}  // namespace

std::vector<IdPicture> PaintPortraits(const Quantiser& quantiser) {
    std::vector<IdPicture> pictures;
    for (int set = 0; set < kSets; ++set) {
        for (int portrait = 1; portrait <= kPortraits; ++portrait) {
            const Canvas bust = PaintAdvisorBust(portrait - 1, UniformOf(set), LightOf(set), kWidth, kHeight);
            for (int frame = 0; frame < kFrames; ++frame) {
                pictures.push_back({1000 * (set + 1) + kFrames * portrait + frame, quantiser.Quantise(Frame(bust, set, frame), 0.0f)});
            }
        }
    }
    return pictures;
}

}  // namespace art
