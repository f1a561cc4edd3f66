#include "tools/make_photos/relief.h"

#include <cmath>

#include "tools/make_photos/color.h"
#include "tools/make_photos/noise.h"

namespace photos {
namespace {

constexpr float kStep = 0.25f;   // finite-difference step, in noise features
constexpr float kHeight = 1.6f;  // vertical exaggeration of the height field
constexpr float kSunX = -0.55f;  // direction towards the sun: left, up and out of the picture
constexpr float kSunY = -0.45f;
constexpr float kSunZ = 0.70f;
constexpr float kStretch = 1.6f;  // gullies run downhill: features taller than wide
constexpr float kWarp = 0.6f;     // bends the features, in noise features

}  // namespace

Relief relief(float x, float y, std::uint32_t seed, float frequency, int octaves)
{
    const float wu = x * frequency, wv = y * frequency / kStretch;
    const float u = wu + kWarp * fbm(wu * 0.5f, wv * 0.5f, seed + 7, 3);
    const float v = wv + kWarp * fbm(wu * 0.5f + 9.1f, wv * 0.5f, seed + 8, 3);
    const float h = ridged(u, v, seed, octaves);
    const float dx = (ridged(u + kStep, v, seed, octaves) - h) / kStep * kHeight;
    const float dy = (ridged(u, v + kStep, seed, octaves) - h) / kStep * kHeight;
    const float norm = std::sqrt(dx * dx + dy * dy + 1);
    const float lambert = (-dx * kSunX - dy * kSunY + kSunZ) / norm;
    return {clamp01(lambert), clamp01(std::sqrt(dx * dx + dy * dy) / 2)};
}

}  // namespace photos
