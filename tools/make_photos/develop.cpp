#include "tools/make_photos/develop.h"

#include "tools/make_photos/noise.h"

namespace photos {
namespace {

constexpr float kShoulder = 0.8f;      // highlights above this level are compressed, not clipped
constexpr float kChromaGrain = 0.35f;  // colour noise relative to luminance noise
constexpr float kLevels = 255.0f;
constexpr float kVignetteStart = 0.25f;  // squared radius (1 = edge midpoints) where darkening starts
constexpr float kVignetteEnd = 2.0f;

float rollOff(float v)
{
    if (v <= kShoulder)
        return std::max(v, 0.0f);
    const float room = 1.0f - kShoulder;
    return kShoulder + room * (1.0f - std::exp(-(v - kShoulder) / room));
}

// Roughly Gaussian with unit deviation: the sum of three uniforms, recentred.
float gaussianish(int x, int y, std::uint32_t seed)
{
    constexpr float kSumDeviation = 0.5f;  // of three uniforms on [0, 1)
    const float s = unitHash(x, y, seed) + unitHash(x, y, seed + 1) + unitHash(x, y, seed + 2);
    return (s - 1.5f) / kSumDeviation;
}

}  // namespace

std::vector<std::uint8_t> develop(const Canvas& c, const Develop& d)
{
    std::vector<std::uint8_t> out(std::size_t(c.width()) * c.height() * 3);
    const float cx = c.width() / 2.0f, cy = c.height() / 2.0f;
    auto* o = out.data();
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            const float rx = (x - cx) / cx, ry = (y - cy) / cy;
            const float light =
                d.exposure * (1.0f - d.vignette * smoothstep(kVignetteStart, kVignetteEnd, rx * rx + ry * ry));
            const Rgb p = c.at(x, y) * light;
            const float grain = gaussianish(x, y, d.seed) * d.grain;
            const float channels[3] = {p.r, p.g, p.b};
            for (int k = 0; k < 3; ++k) {
                const float chroma = gaussianish(x, y, d.seed + 11 + 3 * k) * d.grain * kChromaGrain;
                const float v = rollOff(channels[k]) * kLevels + grain + chroma;
                *o++ = std::uint8_t(std::clamp(std::lround(v), 0l, 255l));
            }
        }
    }
    return out;
}

}  // namespace photos
