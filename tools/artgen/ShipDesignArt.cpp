// The ship design screen's pictures: its background and the firepower diagram's small ship and
// range bands. The bands are rings round the ship (forward up, rear down, left and right), each
// picture cut from its window point so that the diagram drawn at fixed points fits together.
#include <algorithm>
#include <cmath>

#include "PanelArt.h"
#include "Painters.h"

namespace art {
namespace {

constexpr float kPi = 3.14159265f;
// The diagram's centre in window coordinates: the ship picture is centred here.
constexpr int kCentreX = 392;
constexpr int kCentreY = 281;

IndexedImage PaintBackground(const Quantiser& quantiser) {
    Canvas canvas(640, 480);
    PaintStarBackdrop(canvas, 2601u, FromRgb(70, 120, 190));
    PaintMetalPanel(canvas, 8, 22, 288, 476, 2602u);
    PaintMetalPanel(canvas, 290, 22, 502, 476, 2603u);
    PaintMetalPanel(canvas, 504, 22, 636, 476, 2604u);
    PaintWell(canvas, 14, 50, 282, 154);   // technology picture and ship picture or capabilities
    PaintWell(canvas, 14, 176, 282, 398);  // ship picture or tabs and components
    PaintWell(canvas, 294, 44, 498, 172);  // specials and fighter bays
    PaintWell(canvas, 294, 174, 498, 348);  // firepower diagram
    PaintWell(canvas, 506, 24, 634, 358);  // figures
    PaintTitleStrip(canvas, 294, 24, 498, 42);
    PaintTitleStrip(canvas, 14, 154, 282, 174);
    PaintTitleStrip(canvas, 14, 400, 282, 428);
    PaintTitleStrip(canvas, 294, 356, 498, 422);
    // Faint range rings under the diagram's bands.
    for (int y = 174; y < 348; ++y) {
        for (int x = 294; x < 498; ++x) {
            const float d = std::hypot(x + 0.5f - kCentreX, y + 0.5f - kCentreY);
            for (float r : {27.0f, 51.0f, 78.0f}) {
                if (std::fabs(d - r) < 0.5f) canvas.Set(x, y, canvas.At(x, y) + FromRgb(24, 40, 60));
            }
        }
    }
    return quantiser.Quantise(canvas, 0.02f);
}

// A small ship pointing forward (up), 18 x 26.
IndexedImage PaintDiagramShip(const Quantiser& quantiser) {
    Canvas canvas(18, 26);
    for (int y = 0; y < 26; ++y) {
        for (int x = 0; x < 18; ++x) {
            const float u = (x + 0.5f - 9.0f) / 9.0f;
            const float v = (y + 0.5f) / 26.0f;  // 0 nose, 1 tail
            const float half = v < 0.55f ? v / 0.55f * 0.45f : (v < 0.8f ? 0.45f : 0.95f);
            if (std::fabs(u) > half) continue;
            Colour c = Mix(FromRgb(210, 220, 235), FromRgb(90, 100, 120), std::fabs(u) / 0.95f + v * 0.3f);
            if (v > 0.9f && std::fabs(u) < 0.3f) c = FromRgb(255, 170, 60);
            canvas.Set(x, y, c);
        }
    }
    return quantiser.Quantise(canvas, 0.0f);
}

struct BandShape {
    int id;
    int arc;  // 0 forward, 1 left, 2 right, 3 rear
    int anchorX;
    int anchorY;
    float inner;
    float outer;
    Colour colour;
};

// The ring sector of the arc between the radii, from the picture's window point to its far edge;
// forward and rear bands are cut symmetric left and right, side bands above and below.
IndexedImage PaintBand(const Quantiser& quantiser, const BandShape& band) {
    const float centreAngle = band.arc == 0 ? 0.0f : band.arc == 1 ? -90.0f : band.arc == 2 ? 90.0f : 180.0f;
    const bool upright = band.arc == 0 || band.arc == 3;
    int right = upright ? 2 * kCentreX - band.anchorX : kCentreX + static_cast<int>(band.outer) + 1;
    int bottom = upright ? kCentreY + (band.arc == 3 ? static_cast<int>(band.outer) + 1 : 0)
                         : 2 * kCentreY - band.anchorY;
    if (band.arc == 1) right = kCentreX;
    if (band.arc == 0) bottom = kCentreY;
    const int width = std::max(1, right - band.anchorX);
    const int height = std::max(1, bottom - band.anchorY);
    Canvas canvas(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float dx = band.anchorX + x + 0.5f - kCentreX;
            const float dy = band.anchorY + y + 0.5f - kCentreY;
            const float d = std::hypot(dx, dy);
            if (d < band.inner || d > band.outer) continue;
            float angle = std::atan2(dx, -dy) * 180.0f / kPi - centreAngle;
            while (angle > 180.0f) angle -= 360.0f;
            while (angle < -180.0f) angle += 360.0f;
            if (std::fabs(angle) > 42.0f) continue;
            const float across = (d - band.inner) / std::max(1.0f, band.outer - band.inner);
            const float edge = std::min(across, 1.0f - across) * 2.0f;
            Colour c = Mix(band.colour * 0.55f, band.colour, edge);
            if (across < 0.12f || across > 0.88f) c = band.colour + FromRgb(60, 60, 60);
            canvas.Set(x, y, c);
        }
    }
    return quantiser.Quantise(canvas, 0.0f);
}

}  // namespace

std::vector<IdPicture> PaintShipDesignPictures(const Quantiser& quantiser) {
    const Colour shortRange = FromRgb(240, 90, 60);
    const Colour mediumRange = FromRgb(240, 190, 60);
    const Colour longRange = FromRgb(90, 200, 120);
    const BandShape bands[] = {
        {26502, 0, 382, 255, 14, 26, shortRange},  {26602, 0, 370, 231, 28, 50, mediumRange},
        {26702, 0, 356, 204, 52, 77, longRange},    {26501, 1, 357, 261, 14, 35, shortRange},
        {26601, 1, 333, 240, 37, 59, mediumRange},  {26701, 1, 307, 217, 61, 85, longRange},
        {26503, 2, 404, 261, 14, 35, shortRange},   {26603, 2, 425, 240, 37, 59, mediumRange},
        {26703, 2, 438, 217, 61, 85, longRange},    {26500, 3, 380, 300, 19, 40, shortRange},
    };
    std::vector<IdPicture> pictures;
    pictures.push_back({26000, PaintBackground(quantiser)});
    pictures.push_back({26504, PaintDiagramShip(quantiser)});
    for (const BandShape& band : bands) pictures.push_back({band.id, PaintBand(quantiser, band)});
    return pictures;
}

std::vector<IdPicture> PaintDesignOptionPictures(const Quantiser& quantiser) {
    // Armour grades in the order the armour technologies are numbered: steel, composite,
    // ceramite, neutronium.
    const Colour grades[kArmourGrades] = {FromRgb(150, 155, 165), FromRgb(110, 140, 185), FromRgb(200, 170, 120),
                                          FromRgb(130, 90, 170)};
    constexpr int kWidth = 120;
    constexpr int kHeight = 100;
    std::vector<IdPicture> pictures;
    for (int option = 0; option < kDesignOptions; ++option) {
        // Light to heavy: one to five layers of plate.
        const int layers = option + 1;
        for (int grade = 0; grade < kArmourGrades; ++grade) {
            for (int frame = 0; frame < kOptionFrames; ++frame) {
                Canvas canvas(kWidth, kHeight);
                const float turn = 2.0f * kPi * frame / kOptionFrames;
                const float facing = std::cos(turn);
                const float halfWidth = 34.0f * std::fabs(facing) + 4.0f;
                const float depth = 3.0f + 2.5f * layers;
                for (int y = 0; y < kHeight; ++y) {
                    for (int x = 0; x < kWidth; ++x) {
                        const float dx = x + 0.5f - kWidth / 2.0f;
                        const float dy = y + 0.5f - kHeight / 2.0f;
                        Colour c = Mix(FromRgb(14, 24, 46), FromRgb(3, 5, 12), std::hypot(dx, dy) / 70.0f);
                        // The plate seen turning, with its edge showing the layers.
                        if (std::fabs(dy) < 34.0f && std::fabs(dx) < halfWidth + depth * std::fabs(std::sin(turn))) {
                            const bool face = std::fabs(dx) < halfWidth;
                            if (face) {
                                const float shade = 0.55f + 0.45f * std::fabs(facing) - 0.2f * (dy + 34.0f) / 68.0f;
                                c = grades[grade] * shade;
                                if (static_cast<int>(dy + 34.0f) % 17 == 0) c = c * 0.6f;
                            } else {
                                const float edge = std::max(0.5f, depth * std::fabs(std::sin(turn)));
                                const float across = (std::fabs(dx) - halfWidth) / edge;
                                const int layer = std::min(layers - 1, static_cast<int>(across * layers));
                                c = grades[grade] * (layer % 2 == 0 ? 0.8f : 0.5f);
                            }
                        }
                        canvas.Set(x, y, c);
                    }
                }
                const int id = (option + 1) * 100000 + kOptionPictureBase + kOptionPicturesPerGrade * grade + frame;
                pictures.push_back({id, quantiser.Quantise(canvas, 0.0f)});
            }
        }
    }
    return pictures;
}

}  // namespace art
