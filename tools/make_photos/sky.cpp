/*
 * Paints a colour gradient and blends noise clouds over it. The gradient must come first because
 * it overwrites its pixels. Each cloudy point samples the same noise field twice, once for opacity
 * and once slightly higher up for shading.
 */
#include "tools/make_photos/sky.h"

#include "tools/make_photos/noise.h"

namespace photos {
namespace {

constexpr float kFrequency = 2.2f;     // cloud features per unit, at scale 1
constexpr float kShadeOffset = 0.02f;  // how far above a point the shading looks, in scene units at scale 1
constexpr float kShadeGain = 4.0f;
constexpr float kEdgeSoftness = 0.35f;
constexpr int kOctaves = 6;

}  // namespace

void paintClouds(Canvas& c, Box area, const Clouds& k)
{
    const float f = kFrequency / k.scale;
    // Noise below this stays clear sky: cover 0.4 gives 0.09, cover 1 gives -0.45.
    const float threshold = 0.45f - 0.9f * k.cover;
    auto density = [&](float x, float y) { return fbm(x * f, y * f * k.flatness, k.seed, kOctaves); };
    c.paint(area, [&](float x, float y) -> Paint {
        const float towardHorizon = (y - area.y0) / (area.y1 - area.y0);
        const float n = density(x, y) - 0.25f * towardHorizon * towardHorizon;
        const float alpha = smoothstep(threshold, threshold + kEdgeSoftness, n);
        if (alpha <= 0)
            return {{}, 0};
        const float above = density(x, y - kShadeOffset * k.scale);
        // Density that falls off upwards marks the top of a cloud and brightens it; the last term
        // darkens thick cores.
        const float light = clamp01(0.55f + kShadeGain * (n - above) - 0.6f * (n - threshold));
        return {mix(k.shadow, k.lit, light), alpha * k.opacity};
    });
}

void paintDaySky(Canvas& c, std::span<const Stop> stops, float cloudBottom, const Clouds& k)
{
    verticalGradient(c, {0, 0, c.aspect(), stops.back().y}, stops);
    paintClouds(c, {0, 0, c.aspect(), cloudBottom}, k);
}

}  // namespace photos
