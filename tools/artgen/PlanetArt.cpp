// Planets: a surface map per kind, wrapped on a turning sphere and lit from the star's side.
#include <cmath>

#include "Noise.h"
#include "Painters.h"

namespace art {
namespace {

// Each planet kind is painted once as a flat longitude/latitude map, then rendered as a ball for
// each light direction and spin frame. PlanetKinds lists the kinds, and PaintPlanet builds a
// SurfaceMap for one, which calls Surface for each cell. The renderer projects each disc pixel
// back onto the sphere, looks its colour up in the map, and applies light and haze. The atmosphere
// number picks the branch in both Surface and Haze, so a new value needs a case in each or it
// falls to the giants' default.
constexpr float kPi = 3.14159265f;
constexpr int kMapWidth = 256;
constexpr int kMapHeight = 128;

// Clamped cubic step from 0 to 1. The edges must differ, since their gap is the divisor.
// Smooth(-0.3, 0.6, 0.15) has t = 0.5 and returns 0.25 * 2 = 0.5.
float Smooth(float edge0, float edge1, float x) {
    float t = std::fmin(std::fmax((x - edge0) / (edge1 - edge0), 0.0f), 1.0f);
    return t * t * (3 - 2 * t);
}

// The colour of the surface (clouds included) at a point of the unit sphere.
Colour Surface(const PlanetKind& kind, const Noise& noise, float x, float y, float z) {
    // Rounding can push y slightly past 1, where asin would return NaN. Positive latitude is
    // north.
    float latitude = std::asin(std::fmax(-1.0f, std::fmin(1.0f, y)));
    switch (kind.atmosphere) {
    case 0: {  // oxygen: oceans, green and brown land, ice caps, white clouds
        float height = noise.Fractal(x * 1.8f, y * 1.8f, z * 1.8f, 6);
        Colour ground;
        // Both branches meet at 0.05, but in different colours, which gives a crisp coastline: the
        // sea is at its lightest there and the land starts pure green.
        if (height < 0.05f) {
            ground = Mix(FromRgb(10, 30, 80), FromRgb(30, 90, 150), Smooth(-0.6f, 0.05f, height));
        } else {
            float t = Smooth(0.05f, 0.6f, height);
            ground = Mix(FromRgb(50, 110, 45), FromRgb(140, 110, 60), t);
            ground = Mix(ground, FromRgb(200, 190, 170), Smooth(0.55f, 0.8f, height));
        }
        // Without the noise term ice starts at 1.05 radians (about 60 degrees) and is solid at 1.2
        // (about 69). The noise frays that edge.
        float ice = Smooth(1.05f, 1.2f, std::fabs(latitude) + 0.15f * noise.At(x * 4, y * 4, z * 4));
        ground = Mix(ground, FromRgb(235, 240, 250), ice);
        // The offset of 9 samples another part of the noise, so clouds do not follow the coasts.
        // The larger y factor squeezes them into east-west belts.
        float clouds = Smooth(0.1f, 0.6f, noise.Fractal(x * 2.5f + 9, y * 4.0f, z * 2.5f, 5));
        return Mix(ground, FromRgb(245, 245, 250), clouds * 0.85f);
    }
    case 1: {  // nitrogen: amber haze over rust plains, pale streaks
        float plains = noise.Fractal(x * 2.2f, y * 2.2f, z * 2.2f, 5);
        Colour ground = Mix(FromRgb(120, 55, 20), FromRgb(225, 140, 60), Smooth(-0.7f, 0.7f, plains));
        float streaks = noise.Fractal(x * 1.5f + 4, y * 7.0f, z * 1.5f, 4);
        return Mix(ground, FromRgb(250, 215, 160), Smooth(0.2f, 0.8f, streaks) * 0.7f);
    }
    case 2: {  // carbon: sulphur clouds swirling over a dark olive crust
        // Two different noise fields shift the point at which the clouds are sampled, which bends
        // them into swirls. The offset of 7 keeps the two shifts from being equal.
        float warpX = noise.Fractal(x * 1.5f, y * 1.5f, z * 1.5f, 3);
        float warpZ = noise.Fractal(x * 1.5f + 7, y * 1.5f + 7, z * 1.5f, 3);
        float crust = noise.Fractal(x * 3.0f, y * 3.0f, z * 3.0f, 4);
        Colour ground = Mix(FromRgb(60, 50, 20), FromRgb(130, 115, 45), Smooth(-0.6f, 0.6f, crust));
        float clouds = noise.Fractal(x * 2.0f + warpX, y * 3.5f, z * 2.0f + warpZ, 5);
        Colour cloud = Mix(FromRgb(200, 160, 60), FromRgb(245, 225, 140), Smooth(0.0f, 0.8f, clouds));
        return Mix(ground, cloud, Smooth(-0.35f, 0.35f, clouds));
    }
    case 3: {  // hydrogen: pale aqua bands and bright wisps
        // Nine times the latitude gives 4.5 light-dark cycles from pole to pole. The noise shifts
        // the phase, so the band edges waver.
        float band = std::sin(latitude * 9 + 1.5f * noise.Fractal(x * 2, y * 2, z * 2, 4));
        Colour ground = Mix(FromRgb(30, 120, 130), FromRgb(120, 215, 210), 0.5f + 0.5f * band);
        float wisps = noise.Fractal(x * 2.0f + 3, y * 6.0f, z * 2.0f, 5);
        return Mix(ground, FromRgb(215, 255, 250), Smooth(0.25f, 0.85f, wisps) * 0.8f);
    }
    case 4: {  // vacuum: grey rock, dark seas and craters
        float rock = noise.Fractal(x * 3.0f, y * 3.0f, z * 3.0f, 5);
        float seas = Smooth(0.1f, 0.5f, noise.Fractal(x * 1.2f + 5, y * 1.2f, z * 1.2f, 3));
        float shade = 0.55f + 0.15f * rock - 0.2f * seas;
        // The second pass samples at about twice the frequency, which adds smaller craters over
        // the larger ones.
        for (float scale : {2.2f, 4.5f}) {
            float depth = 0;
            float d = noise.Cellular(x * scale, y * scale, z * scale, &depth);
            float crater = 0.25f + 0.15f * depth;
            // With depth 0 the crater radius is 0.25: the floor is darkened by 0.22 at d = 0,
            // fading to nothing at 0.25, where a bright rim of 0.2 starts and fades out at 0.325.
            if (d < crater) {
                shade -= 0.22f * (1 - d / crater);
            } else if (d < crater * 1.3f) {
                shade += 0.2f * (1 - (d - crater) / (crater * 0.3f));
            }
        }
        float g = std::fmax(0.05f, shade);
        return FromRgb(150, 145, 140) * (g * 1.3f);
    }
    default: {  // giants: turbulent bands and one great storm
        float turbulence = noise.Fractal(x * 2.5f, y * 5.0f, z * 2.5f, 5);
        float band = std::sin(latitude * 11 + turbulence * 1.2f);
        float fine = std::sin(latitude * 31 + turbulence * 2.5f);
        Colour dark = kind.cold ? FromRgb(30, 70, 140) : FromRgb(130, 70, 35);
        Colour mid = kind.cold ? FromRgb(90, 160, 220) : FromRgb(215, 150, 85);
        Colour light = kind.cold ? FromRgb(220, 240, 255) : FromRgb(250, 230, 190);
        Colour colour = Mix(Mix(dark, mid, 0.5f + 0.5f * band), light, Smooth(0.4f, 1.0f, fine) * 0.35f);
        // The storm sits south of the equator.
        float sx = std::atan2(x, z) - 0.8f;
        float sy = latitude + 0.35f;
        // An ellipse with half-axes of 0.3 radians in longitude and about 0.14 in latitude. The
        // value is 0 at the centre and 1 on the edge, so the blend below fades out without a seam.
        float storm = (sx * sx) / 0.09f + (sy * sy) / 0.02f;
        if (storm < 1) {
            Colour eye = kind.cold ? FromRgb(240, 250, 255) : FromRgb(200, 80, 50);
            colour = Mix(colour, eye, (1 - storm) * 0.9f);
        }
        return colour;
    }
    }
}

// The cases must match those of Surface. The black of case 4 is not used in a picture, because
// PaintPlanet skips rim and haze for that atmosphere.
Colour Haze(const PlanetKind& kind) {
    switch (kind.atmosphere) {
    case 0: return FromRgb(120, 170, 255);
    case 1: return FromRgb(255, 180, 120);
    case 2: return FromRgb(235, 210, 120);
    case 3: return FromRgb(150, 255, 240);
    case 4: return FromRgb(0, 0, 0);
    default: return kind.cold ? FromRgb(170, 210, 255) : FromRgb(255, 220, 170);
    }
}

// Holds the noise result so that it is computed for 256 x 128 cells per kind, not for each pixel
// of each frame. It does not change after construction.
class SurfaceMap {
public:
    explicit SurfaceMap(const PlanetKind& kind) : colours_(kMapWidth * kMapHeight) {
        Noise noise(kind.seed);
        for (int row = 0; row < kMapHeight; ++row) {
            // Cells are sampled at their centres, so row 0 lies just inside the south pole. At
            // subtracts the same half cell; the two must change together.
            float latitude = ((static_cast<float>(row) + 0.5f) / kMapHeight - 0.5f) * kPi;
            for (int column = 0; column < kMapWidth; ++column) {
                float longitude = (static_cast<float>(column) + 0.5f) / kMapWidth * 2 * kPi;
                // Sampling the noise at points on the sphere, not at map coordinates, makes the
                // first and last columns join without a seam.
                float x = std::cos(latitude) * std::sin(longitude);
                float y = std::sin(latitude);
                float z = std::cos(latitude) * std::cos(longitude);
                colours_[static_cast<size_t>(row * kMapWidth + column)] = Surface(kind, noise, x, y, z);
            }
        }
    }

    // Bilinear, wrapping round in longitude.
    Colour At(float longitude, float latitude) const {
        // Longitude 0 gives u = -0.5, so the columns are 255 and 0 with equal weight, which blends
        // across the seam.
        float u = longitude / (2 * kPi) * kMapWidth - 0.5f;
        // Latitude is clamped, not wrapped: beyond the last cell centre the pole row is repeated.
        float v = std::fmin(std::fmax((latitude / kPi + 0.5f) * kMapHeight - 0.5f, 0.0f),
                            static_cast<float>(kMapHeight - 1));
        float fu = std::floor(u);
        float fv = std::floor(v);
        // The remainder of a negative number is negative in C++, so -1 needs the added width to
        // become 255.
        int c0 = ((static_cast<int>(fu) % kMapWidth) + kMapWidth) % kMapWidth;
        int c1 = (c0 + 1) % kMapWidth;
        int r0 = static_cast<int>(fv);
        int r1 = r0 + 1 < kMapHeight ? r0 + 1 : r0;
        float tu = u - fu;
        float tv = v - fv;
        Colour top = Mix(Cell(c0, r0), Cell(c1, r0), tu);
        Colour bottom = Mix(Cell(c0, r1), Cell(c1, r1), tu);
        return Mix(top, bottom, tv);
    }

private:
    const Colour& Cell(int column, int row) const {
        return colours_[static_cast<size_t>(row * kMapWidth + column)];
    }

    std::vector<Colour> colours_;
};

}  // namespace

std::vector<PlanetKind> PlanetKinds() {
    std::vector<PlanetKind> kinds;
    // Size class 1 shares the pictures of class 2; the diameters follow the size classes.
    for (int size : {2, 3}) {
        for (int atmosphere = 0; atmosphere < 5; ++atmosphere) {
            // The id and the seed both come from size and atmosphere: size 3 with atmosphere 2
            // gives id 320000 and seed 32. Changing the seed changes the planet's surface.
            kinds.push_back({size * 100000 + atmosphere * 10000, atmosphere, false,
                             size == 2 ? 32 : 42, static_cast<unsigned>(size * 10 + atmosphere)});
        }
    }
    // Atmosphere 5 reaches the default branches of Surface and Haze, where the flag chooses the
    // warm or the cold colours.
    kinds.push_back({400000, 5, false, 60, 40});
    kinds.push_back({401000, 5, true, 60, 41});
    return kinds;
}

// Returns the frames direction by direction, so a picture is at direction * kPlanetFrames + frame.
std::vector<IndexedImage> PaintPlanet(const Quantiser& quantiser, const PlanetKind& kind) {
    SurfaceMap map(kind);
    Colour haze = Haze(kind);
    bool airless = kind.atmosphere == 4;
    // Leaves two pixels on each side of the disc for the rim, which fades out within 1.6 pixels.
    int size = kind.diameter + 4;
    float radius = static_cast<float>(kind.diameter) / 2;
    float centre = static_cast<float>(size) / 2;
    // The axis leans 20 degrees toward the viewer.
    float tiltCos = std::cos(0.35f);
    float tiltSin = std::sin(0.35f);
    std::vector<IndexedImage> frames;
    frames.reserve(kPlanetDirections * kPlanetFrames);
    for (int direction = 0; direction < kPlanetDirections; ++direction) {
        // A planet at orbit angle a (pictures by tens of degrees) is lit from the star at a + 180.
        float light = (static_cast<float>(direction) * 10 + 180) * kPi / 180;
        float lx = std::cos(light) * 0.95f;
        float ly = std::sin(light) * 0.95f;
        // 0.95 and 0.31 make a vector of nearly unit length that leans slightly toward the viewer.
        // Direction 0 is lit from the left, as its angle is 180 degrees.
        float lz = 0.31f;
        for (int frame = 0; frame < kPlanetFrames; ++frame) {
            // The last frame stops one step short of a full turn, so the sequence loops without a
            // repeated picture.
            float spin = 2 * kPi * static_cast<float>(frame) / kPlanetFrames;
            Canvas canvas(size, size);
            for (int py = 0; py < size; ++py) {
                for (int px = 0; px < size; ++px) {
                    float sx = (static_cast<float>(px) + 0.5f - centre) / radius;
                    float sy = (static_cast<float>(py) + 0.5f - centre) / radius;
                    float rho = std::sqrt(sx * sx + sy * sy);
                    float facing = rho > 0 ? (sx * lx + sy * ly) / rho : 0;
                    if (rho >= 1) {
                        // A thin lit rim of atmosphere just outside the disc.
                        float rim = (1 - (rho - 1) * radius / 1.6f) * Smooth(-0.2f, 0.8f, facing);
                        // Weak rim pixels are left unset, and Quantise turns them into the
                        // transparent index.
                        if (!airless && rim > 0.15f) {
                            canvas.Set(px, py, haze * (rim * 0.8f));
                        }
                        // Outside the disc the square root below would get a negative number.
                        continue;
                    }
                    float sz = std::sqrt(1 - rho * rho);
                    // Turns the point about the screen's horizontal axis. Canvas y runs down,
                    // hence the minus. The disc's centre gets by = sin(0.35), so the northern half
                    // leans toward the viewer.
                    float by = -sy * tiltCos + sz * tiltSin;
                    float bz = sy * tiltSin + sz * tiltCos;
                    float longitude = std::atan2(sx, bz) + spin;
                    // fmod keeps the sign of its input, so 4 pi is added first to bring the result
                    // into 0 to 2 pi.
                    longitude = std::fmod(longitude + 4 * kPi, 2 * kPi);
                    float latitude = std::asin(std::fmax(-1.0f, std::fmin(1.0f, by)));
                    Colour surface = map.At(longitude, latitude);
                    // Uses the untilted, unspun screen position, so the light stays in place while
                    // the surface turns under it.
                    float diffuse = sx * lx + sy * ly + sz * lz;
                    // Light reaches a little past the geometric day-night line: a diffuse of 0
                    // still gives about 0.26.
                    float lit = Smooth(-0.3f, 0.6f, diffuse);
                    Colour colour = surface * (0.05f + 1.05f * lit);
                    if (!airless) {
                        // Haze thickens toward the limb on the lit side.
                        float limb = std::pow(1 - sz, 2.0f) * lit;
                        colour = Mix(colour, haze, limb * 0.6f);
                    }
                    canvas.Set(px, py, colour);
                }
            }
            frames.push_back(quantiser.Quantise(canvas, 0.03f));
        }
    }
    return frames;
}

}  // namespace art
