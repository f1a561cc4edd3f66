#pragma once
// Deterministic pseudo-random numbers and coherent noise for the scenes.

#include <cstdint>

namespace photos {

std::uint32_t hash32(std::uint32_t x);
std::uint32_t hash2(int x, int y, std::uint32_t seed);

// Uniform in [0, 1).
float unitHash(int x, int y, std::uint32_t seed);

// Gradient noise, roughly in [-1, 1], one feature per unit.
float noise(float x, float y, std::uint32_t seed);

// Fractal sum of `octaves` noise layers, each twice the frequency and half the amplitude.
float fbm(float x, float y, std::uint32_t seed, int octaves);

// Sharp-crested variant of fbm in [0, 1], for mountain ridges.
float ridged(float x, float y, std::uint32_t seed, int octaves);

// A small, fast generator whose sequence is the same on every platform
// (the standard distributions are not).
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint32_t next();
    float uniform(float lo, float hi);  // [lo, hi)
    int below(int n);                   // [0, n)
    bool chance(float p) { return uniform(0, 1) < p; }

private:
    std::uint64_t state_;
};

}  // namespace photos
