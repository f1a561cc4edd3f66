// A clear moonless night over rolling hills: the Milky Way arching up from
// the horizon, a village's lights on the far slope and a lone tree.

#include "tools/make_photos/noise.h"
#include "tools/make_photos/scenes.h"
#include "tools/make_photos/shapes.h"

namespace photos {
namespace {

// Paints a night sky and then covers its lower part with two dark ridges and a tree. A single Band
// describes the Milky Way for both the glow in paintSky and the star positions in paintStars, so
// cloud and stars coincide. paintSky must run first, as it overwrites the canvas. The functions
// far and near give the ridge lines and also place the village lights and the tree.
constexpr int kStars = 9000;
constexpr int kBandStars = 14000;
constexpr float kBandWidth = 0.13f;    // scene units, half width of the Milky Way
constexpr float kStarSize = 0.00045f;  // scene units: a point blurred by the lens

// The Milky Way runs from the lower left to the upper right.
struct Band {
    // A point on the axis and its direction. (dx, dy) must have length 1, or distance no longer
    // measures scene units.
    float x0, y0, dx, dy;
    float distance(float x, float y) const { return (x - x0) * dy - (y - y0) * dx; }
};

void paintSky(Canvas& c, const Band& band, std::uint32_t seed)
{
    c.shade({0, 0, c.aspect(), 1}, [&](float x, float y, Rgb& p) {
        const Rgb top = rgb8(4, 7, 20), low = rgb8(18, 26, 52);
        // The power keeps the upper sky dark and saves most of the brightening for the horizon.
        p = mix(top, low, std::pow(y, 1.6f));
        // Town glow below the horizon, off to the right.
        p = p + rgb8(70, 46, 30) *
                    std::exp(-((x - c.aspect() * 0.8f) * (x - c.aspect() * 0.8f)) * 3.0f - (1 - y) * (1 - y) * 14.0f) *
                    0.6f;
        // Distance from the axis in half widths: the glow falls to about 37% at d = 1, while the
        // dust fades faster, to about 8%, and so stays near the core.
        const float d = band.distance(x, y) / kBandWidth;
        const float glowAmount = std::exp(-d * d) * (0.55f + 0.45f * fbm(x * 6, y * 6, seed, 6));
        const float dust = smoothstep(0.45f, 0.85f, ridged(x * 5 + 3, y * 5, seed + 1, 5)) * std::exp(-d * d * 2.5f);
        const Rgb milk = mix(rgb8(70, 78, 110), rgb8(150, 130, 112), std::exp(-d * d * 3));
        // Full dust leaves 15% of the glow, which cuts dark lanes without blacking them out.
        p = p + milk * (glowAmount * (1 - 0.85f * dust) * 0.6f);
    });
}

void paintStars(Canvas& c, const Band& band, Random& random)
{
    auto star = [&](float x, float y) {
        const float u = random.uniform(0, 1);
        // Makes bright stars rare: u = 0.5 gives about 0.12, 0.9 about 1.07, and 1 would give
        // 4.06. The sixteenth power matters only for the last few.
        const float brightness = 0.06f + 0.5f * u * u * u + 3.5f * std::pow(u, 16.0f);
        const float tint = random.uniform(0, 1);
        // A fifth of the stars are warm, 15% bluish and the rest nearly white.
        const Rgb colour = tint < 0.2f ? rgb8(255, 210, 170) : tint > 0.85f ? rgb8(180, 200, 255) : rgb8(240, 240, 255);
        glow(c, x, y, kStarSize * (0.8f + 0.8f * std::sqrt(brightness)), colour * brightness);
    };
    for (int i = 0; i < kStars; ++i)
        star(random.uniform(0, c.aspect()), random.uniform(0, 0.8f));
    for (int i = 0; i < kBandStars; ++i) {
        const float t = random.uniform(-0.2f, 1.6f);
        // The sum of two uniform values less 1 peaks at 0, so stars crowd towards the axis and
        // stop at 0.156 units from it.
        const float across = (random.uniform(0, 1) + random.uniform(0, 1) - 1) * kBandWidth * 1.2f;
        // Steps t along the axis and across at right angles to it; distance would return exactly
        // across for this point.
        star(band.x0 + band.dx * t + band.dy * across, band.y0 + band.dy * t - band.dx * across);
    }
}

}  // namespace

Develop nightSkyOverHills(Canvas& c, std::uint32_t seed)
{
    const float a = c.aspect();
    // Normalises the direction. The axis runs from (0.1 a, 0.95) to the top edge at x = 0.8 a.
    const float len = std::hypot(a * 0.7f, 0.95f);
    const Band band{a * 0.1f, 0.95f, a * 0.7f / len, -0.95f / len};
    paintSky(c, band, seed);
    Random random(seed);
    paintStars(c, band, random);

    auto far = [&](float x) { return 0.70f - 0.06f * fbm(x * 1.5f, 0.2f, seed + 2, 5); };
    fillBelow(c, 0, a, 1, far, [&](float x, float y, float depth) {
        // A thin rim of sky light along the crest, fading by a factor of e every 0.02 units of
        // depth.
        const float skyLit = std::exp(-depth / 0.02f) * 0.5f;
        return rgb8(14, 18, 32) * (0.8f + skyLit + 0.2f * fbm(x * 30, y * 30, seed + 3, 3));
    });
    // Village lights strung along the far slope.
    for (int i = 0; i < 70; ++i) {
        // Adding two random offsets packs the lights more densely around 0.55 a than at the ends,
        // 0.18 away.
        const float x = a * 0.55f + random.uniform(-0.12f, 0.12f) + random.uniform(-0.06f, 0.06f);
        // Measured from the crest, so the lamps stay on the slope. They come before the near
        // ridge, which hides any behind it.
        const float y = far(x) + random.uniform(0.008f, 0.05f);
        const Rgb lamp = random.chance(0.7f) ? rgb8(255, 180, 90) : rgb8(230, 230, 255);
        glow(c, x, y, 0.0008f, lamp * random.uniform(0.6f, 1.4f));
        // A faint halo, five times as wide as the lamp itself.
        glow(c, x, y, 0.004f, lamp * 0.05f);
    }
    auto near = [&](float x) {
        return 0.80f + 0.07f * std::sin(x * 2.3f + 1.0f) - 0.03f * fbm(x * 4, 0.7f, seed + 4, 5);
    };
    fillBelow(c, 0, a, 1, near, [&](float x, float y, float depth) {
        const float grass = 0.8f + 0.2f * fbm(x * 200, y * 60, seed + 5, 3);
        return rgb8(6, 8, 14) * grass * (1.0f + 0.6f * std::exp(-depth / 0.01f));
    });
    // A lone tree on the near ridge, in silhouette.
    const float tx = a * 0.27f, ty = near(tx);
    const Rgb silhouette = rgb8(3, 4, 8);
    // The trunk starts 0.01 below the ridge to leave no gap, and the branches start just under its
    // top so that they join it.
    fillSegment(c, {tx, ty + 0.01f}, {tx + 0.004f, ty - 0.08f}, 0.007f, silhouette);
    fillSegment(c, {tx + 0.004f, ty - 0.07f}, {tx - 0.05f, ty - 0.13f}, 0.004f, silhouette);
    fillSegment(c, {tx + 0.004f, ty - 0.07f}, {tx + 0.06f, ty - 0.12f}, 0.004f, silhouette);
    const Pt masses[] = {
        {tx - 0.06f, ty - 0.14f}, {tx + 0.06f, ty - 0.135f}, {tx, ty - 0.17f}, {tx - 0.02f, ty - 0.12f}};
    fillShape(
        c, {tx - 0.16f, ty - 0.27f, tx + 0.16f, ty - 0.06f},
        [&](float x, float y) {
            // The minimum over the ellipses unites them into one crown; the large start value
            // loses to the first. Noise added to the distance then eats into the edge or swells
            // it, and the bounds leave 0.035 units at the sides for that.
            float d = 1e9f;
            for (const Pt& m : masses)
                d = std::min(d, sdEllipse(x, y, m.x, m.y, 0.065f, 0.045f));
            return d + 0.03f * fbm(x * 35, y * 35, seed + 6, 5);
        },
        silhouette);
    return {1.0f, 0.35f, 2.6f, seed};
}

}  // namespace photos
