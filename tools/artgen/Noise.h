// Seeded value noise in three dimensions: the same seed paints the same picture on every run.
#pragma once

#include <cstdint>

namespace art {

class Noise {
public:
    explicit Noise(uint32_t seed) : seed_(seed) {}

    // Smooth noise in -1..1.
    float At(float x, float y, float z) const;
    // Octaves of At, each twice as fine and half as strong; about -1..1.
    float Fractal(float x, float y, float z, int octaves) const;
    // Fractal noise that repeats every periodX lattice units along x and periodY along y, so a
    // picture painted from it tiles without a seam and without blending copies of itself.
    float TiledFractal(float x, float y, int periodX, int periodY, int octaves) const;
    // Ridged variant for mountains and streaks: 0..1, sharp crests at 1.
    float Ridged(float x, float y, float z, int octaves) const;
    // Distance to the nearest of scattered points (one per unit cell), for craters.
    float Cellular(float x, float y, float z, float* cellValue) const;

private:
    float Lattice(int x, int y, int z) const;
    float TiledAt(float x, float y, int z, int periodX, int periodY) const;
    uint32_t Hash(int x, int y, int z) const;

    uint32_t seed_;
};

}  // namespace art
