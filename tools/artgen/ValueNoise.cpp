/*
 * Makes repeatable noise: Hash turns the seed and a lattice point into a number, At blends the
 * four points around a position, and Fractal adds up layers of At. The seed is the only state and
 * is never changed here, so calls can come in any order.
 */
#include "tools/artgen/ValueNoise.h"

#include <cmath>

namespace {

// The slope is zero at 0 and 1, so neighbouring cells join without a visible crease.
float Smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

int Wrap(int v, int period) {
    if (period <= 0) {
        return v;
    }
    // The remainder keeps the sign of v: with period 8, -1 gives -1 and is moved to 7.
    const int m = v % period;
    return m < 0 ? m + period : m;
}

} // namespace

float ValueNoise::Hash(int x, int y) const {
    std::uint32_t h = seed;
    h ^= static_cast<std::uint32_t>(x) * 0x27d4eb2dU;
    h = (h ^ (h >> 15)) * 0x85ebca6bU;
    h ^= static_cast<std::uint32_t>(y) * 0x165667b1U;
    h = (h ^ (h >> 13)) * 0xc2b2ae35U;
    h ^= h >> 16;
    // A float holds 24 bits exactly, so the result never rounds up to 1.
    return static_cast<float>(h & 0xffffffU) / static_cast<float>(0x1000000);
}

float ValueNoise::At(float x, float y, int period) const {
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const float tx = Smooth(x - fx);
    const float ty = Smooth(y - fy);
    const int x0 = Wrap(ix, period);
    const int x1 = Wrap(ix + 1, period);
    const float top = Lerp(Hash(x0, iy), Hash(x1, iy), tx);
    const float bottom = Lerp(Hash(x0, iy + 1), Hash(x1, iy + 1), tx);
    return Lerp(top, bottom, ty);
}

float ValueNoise::Fractal(float x, float y, int octaves, int period) const {
    float sum = 0.0f;
    float weight = 1.0f;
    float total = 0.0f;
    float scale = 1.0f;
    for (int i = 0; i < octaves; ++i) {
        // The period grows with the frequency, so every layer repeats over the same distance. At
        // least one octave is needed, or total stays zero.
        sum += At(x * scale, y * scale, period > 0 ? period * static_cast<int>(scale) : 0) * weight;
        total += weight;
        weight *= 0.5f;
        scale *= 2.0f;
    }
    return sum / total;
}
