// The advisor portraits of the advisor picture file: seventeen alien faces, each in three sets
// (the uniform and screen light of the foreign, research and other screens), animated over forty
// frames by a scan line running down the screen, a breathing glow in the eyes and a blink.
// Ids: 1000 x (set + 1) + 40 x portrait + frame, as the personnel pane asks for them.
#include <cmath>

#include "Noise.h"
#include "Painters.h"

namespace art {
namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 72;
constexpr int kSets = 3;
constexpr int kPortraits = 17;
constexpr int kFrames = 40;
constexpr float kPi = 3.14159265f;

struct Face {
    Colour skin;
    Colour eyes;
    float headWidth;   // half-width of the head
    float headHeight;  // half-height
    int crest;         // 0 none, 1 ridge, 2 antennae, 3 ear fins
};

Face FaceOf(int portrait) {
    static const Colour skins[] = {
        FromRgb(120, 170, 110), FromRgb(170, 130, 100), FromRgb(110, 140, 190), FromRgb(190, 170, 120),
        FromRgb(150, 110, 160), FromRgb(100, 160, 160), FromRgb(200, 140, 130), FromRgb(130, 130, 140),
        FromRgb(170, 180, 90),  FromRgb(90, 120, 150),  FromRgb(180, 120, 170), FromRgb(140, 170, 140),
        FromRgb(200, 190, 160), FromRgb(120, 100, 90),  FromRgb(100, 180, 130), FromRgb(160, 150, 200),
        FromRgb(190, 110, 90),
    };
    static const Colour eyes[] = {FromRgb(250, 220, 80), FromRgb(120, 230, 255), FromRgb(255, 110, 90),
                                  FromRgb(170, 255, 140)};
    const int i = portrait - 1;
    return {skins[i], eyes[i % 4], 13.0f + static_cast<float>((i * 5) % 6), 18.0f + static_cast<float>((i * 3) % 5),
            i % 4};
}

Colour UniformOf(int set) {
    static const Colour uniforms[] = {FromRgb(120, 40, 36), FromRgb(30, 96, 100), FromRgb(52, 66, 110)};
    return uniforms[set];
}

Colour LightOf(int set) {
    static const Colour lights[] = {FromRgb(60, 22, 20), FromRgb(14, 48, 52), FromRgb(20, 30, 60)};
    return lights[set];
}

Canvas Paint(int set, int portrait, int frame) {
    Canvas canvas(kWidth, kHeight);
    const Face face = FaceOf(portrait);
    const Noise noise(700u + static_cast<unsigned>(portrait));
    const float cx = kWidth / 2.0f;
    const float cy = 30.0f;
    const float scan = static_cast<float>(frame) * kHeight / kFrames;
    const float glow = 0.75f + 0.25f * std::sin(static_cast<float>(frame) * 2.0f * kPi / kFrames);
    const bool blink = frame >= 30 && frame <= 32;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float fx = static_cast<float>(x) + 0.5f;
            const float fy = static_cast<float>(y) + 0.5f;
            // The screen behind: a dark tinted glow around the head, fading to the corners.
            const float r = std::hypot((fx - cx) / kWidth, (fy - cy) / kHeight);
            Colour c = Mix(LightOf(set) * 1.8f, FromRgb(4, 5, 10), r * 1.7f);
            // Shoulders in uniform.
            const float shoulder = 56.0f + std::fabs(fx - cx) * 0.35f;
            if (fy > shoulder - 8.0f && std::fabs(fx - cx) < 8.0f + (fy - 46.0f) * 1.4f && fy > 46.0f) {
                const float t = (fy - 46.0f) / 26.0f;
                c = UniformOf(set) * (1.1f - 0.4f * t + 0.05f * noise.At(fx * 0.3f, fy * 0.3f, 1.0f));
                if (std::fabs(fx - cx) < 1.0f) c = c * 0.6f;  // the seam
            }
            // Neck.
            if (std::fabs(fx - cx) < 6.0f && fy > cy + face.headHeight - 4.0f && fy < 52.0f) c = face.skin * 0.6f;
            // The head: an ellipsoid lit from the upper left.
            const float hx = (fx - cx) / face.headWidth;
            const float hy = (fy - cy) / face.headHeight;
            const float d = hx * hx + hy * hy;
            if (d < 1.0f) {
                const float nz = std::sqrt(1.0f - d);
                const float light = std::max(0.0f, -0.45f * hx - 0.55f * hy + 0.7f * nz);
                const float mottle = 0.06f * noise.Fractal(fx * 0.25f, fy * 0.25f, 2.0f, 3);
                c = face.skin * (0.3f + 0.85f * light + mottle);
                // Eyes: two almond shapes, closed to a line in a blink.
                for (float side : {-1.0f, 1.0f}) {
                    const float ex = (fx - (cx + side * face.headWidth * 0.42f)) / 4.5f;
                    const float ey = (fy - (cy - 1.0f)) / (blink ? 0.6f : 2.4f);
                    if (ex * ex + ey * ey < 1.0f) c = blink ? face.skin * 0.25f : Mix(face.eyes * glow, face.eyes * 0.3f, ex * ex);
                }
                // Mouth.
                if (std::fabs(fy - (cy + face.headHeight * 0.55f)) < 0.8f && std::fabs(fx - cx) < face.headWidth * 0.35f) {
                    c = face.skin * 0.25f;
                }
                // Edge shadow keeps the head round against the light.
                if (d > 0.86f) c = c * 0.65f;
            }
            // Crests.
            const float top = cy - face.headHeight;
            if (face.crest == 1 && std::fabs(fx - cx) < 2.5f && fy > top - 6.0f && fy < top + 8.0f) c = face.skin * 0.75f;
            if (face.crest == 2) {
                for (float side : {-1.0f, 1.0f}) {
                    const float ax = cx + side * (4.0f + (top + 2.0f - fy) * 0.6f);
                    if (fy > top - 10.0f && fy < top + 3.0f && std::fabs(fx - ax) < 1.0f) c = face.skin * 0.8f;
                    if (std::hypot(fx - (cx + side * 10.0f), fy - (top - 10.0f)) < 2.0f) c = face.eyes * glow;
                }
            }
            if (face.crest == 3) {
                for (float side : {-1.0f, 1.0f}) {
                    const float ex = cx + side * (face.headWidth + 3.0f);
                    if (std::fabs(fx - ex) < 3.5f - std::fabs(fy - cy) * 0.3f && std::fabs(fy - cy) < 10.0f) c = face.skin * 0.55f;
                }
            }
            // The scan line of the screen.
            const float band = std::fabs(fy - scan);
            if (band < 2.0f) c = Mix(c, LightOf(set) * 4.0f, 0.25f * (2.0f - band) / 2.0f);
            // A thin frame of the screen itself.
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
            for (int frame = 0; frame < kFrames; ++frame) {
                pictures.push_back(
                    {1000 * (set + 1) + kFrames * portrait + frame, quantiser.Quantise(Paint(set, portrait, frame), 0.0f)});
            }
        }
    }
    return pictures;
}

}  // namespace art
