/*
 * Supplies repeatable randomness in two forms. The noise functions are pure: they hash lattice
 * coordinates and a seed, so a point gives the same value in whatever order pixels are drawn.
 * noise blends gradients from the four corners of a cell, and fbm and ridged stack it in octaves
 * with a different seed for each. Random instead carries state, so its results depend on the order
 * of calls.
 */
#include "tools/make_photos/noise.h"

#include <cmath>

namespace photos {
namespace {

constexpr float kNoiseScale = 1.41f;     // stretches gradient noise to about [-1, 1]
constexpr float kOctaveRotation = 0.5f;  // radians between octaves, against grid artefacts
constexpr float kLacunarity = 2.0f;
constexpr float kGain = 0.5f;

// Runs from 0 to 1 with zero slope and curvature at both ends, so neighbouring cells join without
// a visible crease; fade(0.5) is 0.5.
float fade(float t)
{
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// Sixteen evenly spaced unit gradients.
constexpr float kGradients[16][2] = {
    {1.000000f, 0.000000f},   {0.923880f, 0.382683f},   {0.707107f, 0.707107f},   {0.382683f, 0.923880f},
    {0.000000f, 1.000000f},   {-0.382683f, 0.923880f},  {-0.707107f, 0.707107f},  {-0.923880f, 0.382683f},
    {-1.000000f, 0.000000f},  {-0.923880f, -0.382683f}, {-0.707107f, -0.707107f}, {-0.382683f, -0.923880f},
    {-0.000000f, -1.000000f}, {0.382683f, -0.923880f},  {0.707107f, -0.707107f},  {0.923880f, -0.382683f},
};

// Dot product of the corner's gradient with the offset from that corner to the point. It is zero
// at the corner itself, so noise is 0 at whole coordinates.
float corner(int ix, int iy, float dx, float dy, std::uint32_t seed)
{
    const float* g = kGradients[hash2(ix, iy, seed) & 15];
    return g[0] * dx + g[1] * dy;
}

// Each octave doubles the frequency and halves the weight. Dividing by the weights' sum, 1.75 for
// three octaves, keeps the result in the range of a single layer. count must be at least 1, or
// this divides 0 by 0.
template <class Layer>
float octaves(float x, float y, int count, Layer layer)
{
    const float c = std::cos(kOctaveRotation), s = std::sin(kOctaveRotation);
    float sum = 0, amplitude = 1, norm = 0;
    for (int i = 0; i < count; ++i) {
        sum += amplitude * layer(x, y, std::uint32_t(i));
        norm += amplitude;
        const float rx = (c * x - s * y) * kLacunarity;
        const float ry = (s * x + c * y) * kLacunarity;
        // Rotation and scaling leave the origin in place; without the shift every octave would
        // have a lattice point there.
        x = rx + 17.3f;
        y = ry + 5.7f;
        amplitude *= kGain;
    }
    return sum / norm;
}

}  // namespace

std::uint32_t hash32(std::uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

// Mixing y with the seed before x joins keeps the two coordinates from being interchangeable.
// Negative coordinates wrap as unsigned values.
std::uint32_t hash2(int x, int y, std::uint32_t seed)
{
    return hash32(std::uint32_t(x) * 0x9E3779B1u ^ hash32(std::uint32_t(y) + seed * 0x85EBCA77u));
}

float unitHash(int x, int y, std::uint32_t seed)
{
    // A float holds 24 bits exactly, so the largest result stays below 1; converting all 32 bits
    // could round up to 1.
    return float(hash2(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}

float noise(float x, float y, std::uint32_t seed)
{
    // floor, not truncation, keeps cells even across zero: x = -0.25 lies in cell -1 with dx =
    // 0.75.
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    const float dx = x - fx, dy = y - fy;
    const float u = fade(dx), v = fade(dy);
    const float a = corner(ix, iy, dx, dy, seed);
    const float b = corner(ix + 1, iy, dx - 1, dy, seed);
    const float c = corner(ix, iy + 1, dx, dy - 1, seed);
    const float d = corner(ix + 1, iy + 1, dx - 1, dy - 1, seed);
    const float top = a + (b - a) * u;
    const float bottom = c + (d - c) * u;
    return (top + (bottom - top) * v) * kNoiseScale;
}

float fbm(float x, float y, std::uint32_t seed, int count)
{
    return octaves(x, y, count, [seed](float px, float py, std::uint32_t i) { return noise(px, py, seed * 131u + i); });
}

float ridged(float x, float y, std::uint32_t seed, int count)
{
    // Folding the noise at zero puts a crest of 1 where it changes sign, and squaring narrows it:
    // a noise value of 0.5 gives 0.25.
    return octaves(x, y, count, [seed](float px, float py, std::uint32_t i) {
        const float n = 1.0f - std::fabs(noise(px, py, seed * 131u + i));
        return n * n;
    });
}

std::uint32_t Random::next()
{
    state_ += 0x9E3779B97F4A7C15ull;  // splitmix64
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return std::uint32_t((z ^ (z >> 31)) >> 32);
}

float Random::uniform(float lo, float hi)
{
    return lo + (hi - lo) * float(next() >> 8) * (1.0f / 16777216.0f);
}

int Random::below(int n)
{
    // Takes the high half of the product, giving 0 to n - 1 for a positive n: with n = 10, a draw
    // of 0x80000000 gives 5.
    return int((std::uint64_t(next()) * std::uint64_t(n)) >> 32);
}

}  // namespace photos
