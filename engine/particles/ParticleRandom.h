#pragma once
// The one random source of the particles: draws from 0 to 32767, like the C library's rand(), from a
// generator of our own so that a seed fixes every particle (tests) and no other code shares its state.

#include <cstdint>

class ParticleRandom {
public:
    static constexpr int kMax = 32767;

    explicit ParticleRandom(std::uint32_t seed = 1) { Seed(seed); }
    void Seed(std::uint32_t seed) { state = seed; }
    // 0 to kMax.
    int Next() {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) & 0x7FFFu);
    }
    // Next() / kMax: 0 to 1.
    float Unit() { return static_cast<float>(Next()) / static_cast<float>(kMax); }

private:
    std::uint32_t state = 1;
};
