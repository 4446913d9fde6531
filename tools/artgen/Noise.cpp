// Seeded value noise in three dimensions: the same seed paints the same picture on every run.
#include "Noise.h"

#include <cmath>

namespace art {
namespace {

// Turns a seed and a position into repeatable pseudo-random values by hashing whole-number lattice
// corners and blending between them. Hash feeds Lattice, whose corner values At and TiledAt
// interpolate; the fractal and ridged sums layer such samples at rising frequency, while Cellular
// uses Hash directly to scatter points. The seed is the only state and is only read here, so calls
// may come in any order.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

// The rotations between the axes keep x, y and z from being interchangeable, and the unsigned
// casts let negative coordinates wrap with defined results.
uint32_t Noise::Hash(int x, int y, int z) const {
    uint32_t h = seed_ * 0x9E3779B1u;
    h ^= static_cast<uint32_t>(x) * 0x85EBCA77u;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<uint32_t>(y) * 0xC2B2AE3Du;
    h = (h << 11) | (h >> 21);
    h ^= static_cast<uint32_t>(z) * 0x27D4EB2Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// Maps the low 24 bits onto -1..1: 0 gives -1, and 16777215 / 8388607.5 - 1 gives 1.
float Noise::Lattice(int x, int y, int z) const {
    return static_cast<float>(Hash(x, y, z) & 0xFFFFFF) / 8388607.5f - 1.0f;
}

float Noise::At(float x, float y, float z) const {
    // Floor, unlike a plain cast, keeps the fraction right below zero: x = -0.3 gives cell -1 and
    // fraction 0.7.
    float fx = std::floor(x);
    float fy = std::floor(y);
    float fz = std::floor(z);
    int ix = static_cast<int>(fx);
    int iy = static_cast<int>(fy);
    int iz = static_cast<int>(fz);
    float tx = Fade(x - fx);
    float ty = Fade(y - fy);
    float tz = Fade(z - fz);
    float c00 = Lerp(Lattice(ix, iy, iz), Lattice(ix + 1, iy, iz), tx);
    float c10 = Lerp(Lattice(ix, iy + 1, iz), Lattice(ix + 1, iy + 1, iz), tx);
    float c01 = Lerp(Lattice(ix, iy, iz + 1), Lattice(ix + 1, iy, iz + 1), tx);
    float c11 = Lerp(Lattice(ix, iy + 1, iz + 1), Lattice(ix + 1, iy + 1, iz + 1), tx);
    return Lerp(Lerp(c00, c10, ty), Lerp(c01, c11, ty), tz);
}

float Noise::TiledAt(float x, float y, int z, int periodX, int periodY) const {
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    // A C++ remainder takes the sign of the dividend, so the period is added back: wrap(-1, 4) is
    // 3. Periods must be above zero.
    auto wrap = [](int v, int period) { return ((v % period) + period) % period; };
    const int x0 = wrap(static_cast<int>(fx), periodX);
    const int y0 = wrap(static_cast<int>(fy), periodY);
    const int x1 = wrap(x0 + 1, periodX);
    const int y1 = wrap(y0 + 1, periodY);
    const float tx = Fade(x - fx);
    const float ty = Fade(y - fy);
    return Lerp(Lerp(Lattice(x0, y0, z), Lattice(x1, y0, z), tx), Lerp(Lattice(x0, y1, z), Lattice(x1, y1, z), tx), ty);
}

float Noise::TiledFractal(float x, float y, int periodX, int periodY, int octaves) const {
    float sum = 0;
    float amplitude = 1;
    float total = 0;
    for (int i = 0; i < octaves; ++i) {
        // Each octave its own lattice layer, twice as fine: its period doubles with it.
        sum += TiledAt(x, y, i, periodX, periodY) * amplitude;
        total += amplitude;
        amplitude *= 0.5f;
        x *= 2;
        y *= 2;
        periodX *= 2;
        periodY *= 2;
    }
    // The weighted mean stays in -1..1, but the stretch by 1.6 can carry it past, so a caller
    // needing a hard limit must clamp. With no octaves this would divide 0 by 0.
    return sum / total * 1.6f;
}

float Noise::Fractal(float x, float y, float z, int octaves) const {
    float sum = 0;
    float amplitude = 1;
    float total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += At(x, y, z) * amplitude;
        total += amplitude;
        amplitude *= 0.5f;
        // A factor just off 2 and the shifts keep the octaves' lattice points from lining up.
        x = x * 2.03f + 17.1f;
        y = y * 2.03f + 3.7f;
        z = z * 2.03f + 11.3f;
    }
    return sum / total * 1.6f;
}

float Noise::Ridged(float x, float y, float z, int octaves) const {
    float sum = 0;
    float amplitude = 1;
    float total = 0;
    for (int i = 0; i < octaves; ++i) {
        // Crests lie where At crosses zero: a sample of 0 gives 1, while 0.5 gives 0.25 once
        // squared, which narrows them.
        float v = 1.0f - std::fabs(At(x, y, z));
        sum += v * v * amplitude;
        total += amplitude;
        amplitude *= 0.5f;
        x = x * 2.1f + 5.3f;
        y = y * 2.1f + 9.1f;
        z = z * 2.1f + 1.9f;
    }
    return sum / total;
}

float Noise::Cellular(float x, float y, float z, float* cellValue) const {
    int ix = static_cast<int>(std::floor(x));
    int iy = static_cast<int>(std::floor(y));
    int iz = static_cast<int>(std::floor(z));
    float best = 1e9f;
    for (int dz = -1; dz <= 1; ++dz) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                // One hash serves the whole cell: ten bits for each axis place its point, and the
                // top eight give its value.
                uint32_t h = Hash(ix + dx, iy + dy, iz + dz);
                float px = static_cast<float>(ix + dx) + static_cast<float>(h & 0x3FF) / 1023.0f;
                float py = static_cast<float>(iy + dy) + static_cast<float>((h >> 10) & 0x3FF) / 1023.0f;
                float pz = static_cast<float>(iz + dz) + static_cast<float>((h >> 20) & 0x3FF) / 1023.0f;
                float d = std::sqrt((px - x) * (px - x) + (py - y) * (py - y) + (pz - z) * (pz - z));
                if (d < best) {
                    best = d;
                    // cellValue may be null; otherwise it ends up holding the value of the nearest
                    // point's cell.
                    if (cellValue) {
                        *cellValue = static_cast<float>(h >> 24) / 255.0f;
                    }
                }
            }
        }
    }
    return best;
}

}  // namespace art
