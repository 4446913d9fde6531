// The research window's pictures: its background, the slot plate and progress bar, and every
// technology's turning picture (36 frames) with its slot icon in the technology picture file.
#include <algorithm>
#include <cmath>

#include "Noise.h"
#include "PanelArt.h"
#include "Painters.h"

namespace art {
namespace {

constexpr float kPi = 3.14159265f;
constexpr int kPictureWidth = 120;
constexpr int kPictureHeight = 100;
constexpr int kIconWidth = 58;
constexpr int kIconHeight = 48;

const Colour kHues[] = {
    FromRgb(255, 120, 60), FromRgb(80, 170, 255), FromRgb(120, 230, 140), FromRgb(230, 200, 90),
    FromRgb(200, 110, 240), FromRgb(90, 220, 220), FromRgb(240, 90, 120), FromRgb(180, 190, 210),
};

// A holographic display: a dark blue well with a faint grid and a glowing rim.
void PaintDisplay(Canvas& canvas) {
    const int w = canvas.Width();
    const int h = canvas.Height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float dx = (x + 0.5f - w / 2.0f) / (w / 2.0f);
            const float dy = (y + 0.5f - h / 2.0f) / (h / 2.0f);
            const float d = std::sqrt(dx * dx + dy * dy);
            Colour c = Mix(FromRgb(14, 24, 46), FromRgb(3, 5, 12), d * 0.9f);
            if (x % 12 == 0 || y % 12 == 0) c = c + FromRgb(8, 14, 24);
            if (x == 0 || y == 0) c = FromRgb(6, 6, 10);
            if (x == w - 1 || y == h - 1) c = FromRgb(90, 110, 150);
            canvas.Set(x, y, c);
        }
    }
}

// A technology as a turning device: a patterned sphere of the technology's hue and pattern,
// with zero to two tilted rings whose lights chase round as it turns.
void PaintDevice(Canvas& canvas, int tech, int frame) {
    PaintDisplay(canvas);
    const int w = canvas.Width();
    const int h = canvas.Height();
    const float scale = std::min(w, h) / 100.0f;
    const float radius = 26.0f * scale;
    const float cx = w / 2.0f;
    const float cy = h / 2.0f;
    const float turn = 2.0f * kPi * frame / 36.0f;
    const Colour hue = kHues[tech % 8];
    const int pattern = (tech / 8) % 4;
    const int rings = tech % 3;
    const float tilt = 0.35f + 0.1f * (tech % 4);
    const Noise texture(static_cast<unsigned>(tech) * 7919u);
    const Colour light = FromRgb(255, 250, 235);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float px = x + 0.5f - cx;
            const float py = y + 0.5f - cy;
            bool sphere = false;
            const float rr = (px * px + py * py) / (radius * radius);
            if (rr < 1.0f) {
                sphere = true;
                const float nx = px / radius;
                const float ny = py / radius;
                const float nz = std::sqrt(1.0f - rr);
                const float lon = std::atan2(nx, nz) + turn;
                const float lat = std::asin(std::clamp(ny, -1.0f, 1.0f));
                float mark = 0.0f;
                switch (pattern) {
                case 0:  // armoured panels
                    mark = (std::fmod(std::fabs(lon * 6.0f / kPi) + 10.0f, 2.0f) < 0.12f ||
                            std::fmod(std::fabs(lat * 6.0f / kPi) + 10.0f, 1.0f) < 0.08f) ? 1.0f : 0.0f;
                    break;
                case 1:  // glowing bands
                    mark = std::pow(std::fabs(std::sin(lat * 5.0f)), 8.0f);
                    break;
                case 2:  // dotted lights
                    mark = std::pow(std::max(0.0f, std::sin(lon * 8.0f) * std::cos(lat * 8.0f)), 6.0f);
                    break;
                default:  // living swirl
                    mark = std::clamp(texture.Fractal(std::cos(lon) * 2.0f, lat * 2.0f, std::sin(lon) * 2.0f, 4) + 0.2f, 0.0f, 1.0f);
                    break;
                }
                const float diffuse = std::max(0.0f, -0.5f * nx - 0.6f * ny + 0.62f * nz);
                const float spec = std::pow(std::max(0.0f, -0.4f * nx - 0.5f * ny + 0.77f * nz), 24.0f);
                Colour body = Mix(hue * 0.25f, hue * 0.9f, diffuse);
                body = Mix(body, hue + FromRgb(60, 60, 60), mark * 0.7f);
                body = body + light * (spec * 0.6f);
                canvas.Set(x, y, body);
            }
            for (int ring = 0; ring < rings; ++ring) {
                const float t = tilt + ring * 0.5f;
                const float sy = py / std::sin(t);
                const float d = std::sqrt(px * px + sy * sy);
                const float inner = radius * (1.3f + 0.22f * ring);
                if (d < inner || d > inner + 4.0f * scale) continue;
                const bool front = sy > 0.0f;
                if (sphere && !front) continue;
                const float angle = std::atan2(sy, px);
                const float chase = std::pow(std::max(0.0f, std::cos(angle * 3.0f - turn * (ring + 1))), 10.0f);
                Colour c = Mix(FromRgb(70, 78, 100), FromRgb(150, 160, 190), (d - inner) / (4.0f * scale));
                c = Mix(c, hue + FromRgb(80, 80, 80), chase);
                canvas.Set(x, y, c);
            }
        }
    }
}

IndexedImage PaintResearchBackground(const Quantiser& quantiser) {
    Canvas canvas(640, 480);
    PaintStarBackdrop(canvas, 1811u, FromRgb(60, 90, 170));
    PaintMetalPanel(canvas, 6, 22, 222, 478, 1812u);
    PaintMetalPanel(canvas, 226, 22, 636, 478, 1813u);
    PaintTitleStrip(canvas, 12, 26, 216, 46);
    PaintTitleStrip(canvas, 12, 334, 216, 354);
    for (int i = 0; i < 5; ++i) PaintWell(canvas, 12, 48 + i * 56, 210, 106 + i * 56);
    PaintWell(canvas, 232, 56, 632, 240);
    PaintWell(canvas, 232, 278, 360, 386);
    PaintWell(canvas, 234, 392, 630, 446);
    PaintTitleStrip(canvas, 232, 450, 632, 474);
    return quantiser.Quantise(canvas, 0.02f);
}

IndexedImage PaintBar(const Quantiser& quantiser, bool frame) {
    const int w = frame ? 125 : 123;
    const int h = frame ? 26 : 24;
    Canvas canvas(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (frame) {
                Colour c = FromRgb(8, 10, 18);
                if (x == 0 || y == 0) c = FromRgb(4, 4, 8);
                if (x == w - 1 || y == h - 1) c = FromRgb(120, 128, 150);
                canvas.Set(x, y, c);
            } else {
                const float t = static_cast<float>(y) / (h - 1);
                Colour c = Mix(FromRgb(90, 200, 255), FromRgb(20, 70, 160), t);
                if (x % 8 == 7) c = c * 0.7f;
                canvas.Set(x, y, c);
            }
        }
    }
    return quantiser.Quantise(canvas, 0.0f);
}

IndexedImage PaintSlotPlate(const Quantiser& quantiser) {
    Canvas canvas(198, 58);
    for (int y = 0; y < 58; ++y) {
        for (int x = 0; x < 198; ++x) {
            const int edge = std::min(std::min(x, y), std::min(197 - x, 57 - y));
            if (edge < 2) canvas.Set(x, y, FromRgb(110, 210, 255));
            else if (edge < 4) canvas.Set(x, y, FromRgb(40, 90, 140));
            else canvas.Set(x, y, FromRgb(16, 26, 44));
        }
    }
    return quantiser.Quantise(canvas, 0.0f);
}

}  // namespace

std::vector<IdPicture> PaintResearchPictures(const Quantiser& quantiser) {
    std::vector<IdPicture> pictures;
    pictures.push_back({18000, PaintResearchBackground(quantiser)});
    pictures.push_back({18012, PaintBar(quantiser, false)});
    pictures.push_back({18013, PaintSlotPlate(quantiser)});
    pictures.push_back({18014, PaintBar(quantiser, true)});
    return pictures;
}

std::vector<IdPicture> PaintTechPictures(const Quantiser& quantiser) {
    std::vector<IdPicture> pictures;
    for (int tech = 1; tech <= kTechPictureSets; ++tech) {
        Canvas icon(kIconWidth, kIconHeight);
        PaintDevice(icon, tech, 4);
        pictures.push_back({tech * 100 - 1, quantiser.Quantise(icon, 0.0f)});
        for (int frame = 0; frame < kTechFrames; ++frame) {
            Canvas canvas(kPictureWidth, kPictureHeight);
            PaintDevice(canvas, tech, frame);
            pictures.push_back({tech * 100 + frame, quantiser.Quantise(canvas, 0.0f)});
        }
    }
    return pictures;
}

}  // namespace art
