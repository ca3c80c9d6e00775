#pragma once

#include <cstdint>

// Smooth 2D value noise from an integer hash: the same seed gives the same values on every run, so
// generated art is reproducible byte for byte. Values lie in [0, 1].
class ValueNoise {
public:
    explicit ValueNoise(std::uint32_t seed) : seed(seed) {}

    // Noise on a lattice of unit cells. A positive period makes it repeat every `period` cells in x.
    float At(float x, float y, int period = 0) const;
    // Sum of `octaves` layers, each of double frequency and half weight, normalised to [0, 1].
    float Fractal(float x, float y, int octaves, int period = 0) const;
    // A hashed value in [0, 1) for one lattice point, for scattering details.
    float Hash(int x, int y) const;

private:
    std::uint32_t seed;
};
