// An island town climbing a hill above the sea, just after sunset.

#include "tools/make_photos/noise.h"
#include "tools/make_photos/scenes.h"
#include "tools/make_photos/shapes.h"
#include "tools/make_photos/village.h"
#include "tools/make_photos/water.h"

namespace photos {
namespace {

// Paints the dusk scene in layers from the back: graded sky and sun glow, cloud, headland, the
// town's hill with its houses and lamps, then the sea with a streak of sunlight. Later layers go
// over earlier ones, so the order of the calls sets what stands in front. One outline function,
// hill, shapes the slope and is handed to paintVillage as well. Sky, land and water meet at the
// shared horizon constant.
constexpr float kHorizon = 0.62f;
constexpr float kSunX = 0.84f;     // share of the width
constexpr float kHillEnd = 0.74f;  // share of the width where the hill meets the sea
constexpr int kHouses = 260;

}  // namespace

Develop seasideTownAtDusk(Canvas& c, std::uint32_t seed)
{
    const float a = c.aspect();
    const float sunX = a * kSunX;
    const Stop sky[] = {{0.0f, rgb8(24, 28, 70)},
                        {0.22f, rgb8(64, 56, 112)},
                        {0.42f, rgb8(160, 100, 132)},
                        {0.55f, rgb8(232, 146, 112)},
                        {kHorizon, rgb8(250, 186, 122)}};
    verticalGradient(c, {0, 0, a, kHorizon}, sky);
    glow(c, sunX, kHorizon, 0.32f, {0.35f, 0.16f, 0.06f});
    glow(c, sunX, kHorizon, 0.05f, {0.5f, 0.38f, 0.2f});

    // Thin strata of cloud, lit from below by the set sun.
    c.paint({0, 0.04f, a, 0.54f}, [&](float x, float y) -> Paint {
        // The noise runs over five times faster down than across, which draws the cloud out into
        // flat bands.
        const float n = fbm(x * 1.3f, y * 7.0f, seed, 6);
        const float density = smoothstep(-0.05f, 0.45f, n + 0.4f * (y - 0.3f));
        const float towardSun = std::exp(-(x - sunX) * (x - sunX) / 0.5f);
        const float under = smoothstep(0.1f, 0.5f, y);
        const Rgb dark = rgb8(72, 52, 96), lit = rgb8(255, 156, 118);
        return {mix(dark, lit, clamp01(under * (0.35f + 0.65f * towardSun))), density * 0.9f};
    });

    // A far headland on the right, hazy against the glow.
    fillBelow(
        c, a * 0.55f, a, kHorizon,
        [&](float x) {
            return kHorizon - 0.035f * smoothstep(a * 0.55f, a * 0.7f, x) - 0.012f * fbm(x * 8, 0.5f, seed + 1, 4);
        },
        [&](float, float, float) { return rgb8(128, 86, 112); });

    const float hillEnd = a * kHillEnd;
    auto hill = [&](float x) {
        const float t = clamp01(x / hillEnd);
        // Relative height of the slope, from 1 at the left edge to 0 at the shore; halfway it is
        // about 0.75. The max guards pow, which gives NaN for a negative base with a fractional
        // exponent.
        const float shape = std::pow(std::max(1 - std::pow(t, 1.7f), 0.0f), 0.8f);
        // The roughness is scaled by shape too, so the outline settles on the horizon at hillEnd
        // and stays there beyond it.
        return kHorizon - 0.34f * shape - 0.035f * fbm(x * 3, 1.5f, seed + 2, 6) * shape;
    };
    fillBelow(c, 0, hillEnd + 0.05f, kHorizon, hill, [&](float x, float y, float depth) {
        const float scrub = fbm(x * 70, y * 70, seed + 3, 4);
        const Rgb ground = mix(rgb8(74, 56, 72), rgb8(42, 36, 56), smoothstep(-0.3f, 0.5f, scrub));
        const float rim = std::exp(-depth / 0.004f) * 0.35f;
        return ground + rgb8(220, 120, 90) * rim;
    });

    Random random(seed);
    const VillageLight dusk{rgb8(206, 170, 190), rgb8(96, 90, 140), rgb8(255, 190, 100), rgb8(34, 32, 56), 0.5f, true};
    paintVillage(c, {0.02f, hillEnd * 0.92f, kHorizon - 0.006f, hill, kHouses, 0.9f, dusk}, random);

    // The harbour front, with its lamps.
    fillRect(c, {0, kHorizon - 0.008f, hillEnd * 0.95f, kHorizon + 0.002f},
             [&](float x, float y) { return rgb8(70, 60, 80) * (0.8f + 0.2f * fbm(x * 200, y * 200, seed + 4, 2)); });
    for (float x = 0.03f; x < hillEnd * 0.9f; x += random.uniform(0.03f, 0.06f))
        glow(c, x, kHorizon - 0.012f, 0.004f, rgb8(255, 200, 120) * 0.9f);

    paintWater(c, {0, kHorizon, a, 1},
               {kHorizon, rgb8(170, 110, 120), rgb8(22, 26, 58), 0.8f, 0.45f, 0.5f, 0.8f, 0.3f, seed + 5});

    // The sun's path across the waves.
    c.shade({0, kHorizon, a, 1}, [&](float x, float y, Rgb& p) {
        const float depth = y - kHorizon;
        // The streak widens towards the viewer, from 0.02 at the horizon to about 0.15 at the
        // bottom edge.
        const float spread = 0.02f + 0.35f * depth;
        const float path = std::exp(-(x - sunX) * (x - sunX) / (spread * spread));
        // Shrinks from 15 at the horizon to about 0.16 at the bottom, so the sparkles grow coarser
        // close by; the 0.004 prevents a division by zero.
        const float distance = 0.06f / (depth + 0.004f);
        const float sparkle = smoothstep(0.35f, 0.9f, noise((x - sunX) * distance * 4, distance * 12, seed + 6));
        p = p + rgb8(255, 170, 100) * (path * sparkle * 0.7f);
    });
    return {1.0f, 0.35f, 2.0f, seed};
}

}  // namespace photos
