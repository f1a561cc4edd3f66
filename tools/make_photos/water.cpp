#include "tools/make_photos/water.h"

#include "tools/make_photos/noise.h"

namespace photos {
namespace {

constexpr float kCameraHeight = 0.06f;   // scene units of depth per unit of world distance
constexpr float kHorizonGuard = 0.004f;  // keeps distance finite at the horizon
constexpr float kWaveFrequency = 9.0f;   // waves per unit of world distance, at waveSize 1
constexpr float kCrestStretch = 2.5f;    // waves are longer across the view than along it
constexpr float kFadeDepth = 0.02f;      // below the horizon, over which waves grow visible
constexpr int kWaveOctaves = 4;
constexpr int kSmearTaps = 3;
constexpr float kSmear = 0.04f;  // relative depth between smear taps

}  // namespace

void paintWater(Canvas& c, Box area, const Water& w)
{
    const float centre = c.aspect() / 2;
    const float bottom = 1.0f - w.waterline;
    area.y0 = std::max(area.y0, w.waterline);
    c.shade(area, [&](float x, float y, Rgb& pixel) {
        const float depth = y - w.waterline;
        const float distance = kCameraHeight / (depth + kHorizonGuard);
        const float f = kWaveFrequency / w.waveSize;
        const float u = (x - centre) * distance * f / kCrestStretch;
        const float v = distance * f;
        const float fade = smoothstep(0.0f, kFadeDepth, depth);
        const float nx = fbm(u, v, w.seed, kWaveOctaves) * fade;
        const float ny = fbm(u + 31.7f, v, w.seed + 1, kWaveOctaves) * fade;

        // Each wave mirrors a short vertical stretch, so the image smears downwards.
        const float srcX = x + w.ripple * depth * nx * 0.5f;
        Rgb mirrored;
        for (int k = 0; k < kSmearTaps; ++k) {
            const float stretch = 1.0f + w.ripple * ny + kSmear * (float(k) - 1.0f);
            mirrored = mirrored + c.sample(srcX, std::min(w.waterline - depth * stretch, w.waterline - c.px()));
        }
        mirrored = mirrored * (1.0f / kSmearTaps);
        const float t = clamp01(depth / bottom);
        const Rgb body = mix(w.farColor, w.nearColor, std::sqrt(t));
        const float reflect = w.reflectFar + (w.reflectNear - w.reflectFar) * t;
        pixel = mix(body, mirrored, reflect) * (1.0f + w.shimmer * ny);
    });
}

}  // namespace photos
