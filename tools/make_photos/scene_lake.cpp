// A mountain lake on a clear morning: snow peaks, forested slopes, still water.

#include <algorithm>
#include <vector>

#include "tools/make_photos/noise.h"
#include "tools/make_photos/relief.h"
#include "tools/make_photos/scenes.h"
#include "tools/make_photos/shapes.h"
#include "tools/make_photos/sky.h"
#include "tools/make_photos/water.h"

namespace photos {
namespace {

// Builds a lake view from back to front: sky, a bare snowy range, a forested range, a band of
// forest with single conifers, water, and a grassy shore with boulders. The land layers run
// slightly past kWaterline, and the water painted afterwards trims them to a straight edge. One
// Random passes through the conifers and on to the boulders, so a change in the number of trees
// also rearranges the boulders. The light comes from the upper left throughout.
constexpr float kWaterline = 0.585f;
constexpr float kSlopeStep = 0.03f;  // scene units: only broad slopes of the crest shade a face
const Rgb kHaze = rgb8(176, 198, 220);

// The members are filled by position in mountainLake, so their order matters.
struct Range {
    float base, height, frequency, haze;
    Rgb rock;
    float snowDepth;  // how far below the crest snow reaches; 0 for none
    bool forest;
    std::uint32_t seed;
};

// ridged lies in [0, 1], so the crest stays between base - height and base; smaller y is higher.
// The fixed second coordinate takes one slice through the noise, which makes the crest a function
// of x alone.
float crest(const Range& r, float x)
{
    return r.base - r.height * ridged(x * r.frequency, 0.37f, r.seed, 6);
}

// Rock lit from the upper left, with snow on the high, gentler faces.
void paintRange(Canvas& c, const Range& r)
{
    fillBelow(
        c, 0, c.aspect(), kWaterline + 0.01f, [&](float x) { return crest(r, x); },
        [&](float x, float y, float depth) {
            // Central difference over 0.06 units. As y grows downwards, a positive slope means the
            // crest falls to the right and the face turns from the sun, so it is subtracted from
            // the light. Finer modelling comes from relief, at seven times the crest's frequency.
            const float slope = (crest(r, x + kSlopeStep) - crest(r, x - kSlopeStep)) / (2 * kSlopeStep);
            const Relief face = relief(x, y, r.seed + 1, r.frequency * 7, 6);
            const float light = clamp01(face.light - 0.2f * slope);
            const float trees = r.forest ? 0.75f + 0.5f * fbm(x * 700, y * 700, r.seed + 3, 3)
                                         : 0.85f + 0.3f * fbm(x * 160, y * 220, r.seed + 3, 4);
            // Bare rock goes from 0.3 to 1.2 of its colour between shade and sun; forest only from
            // 0.75 to 1.2, since its light is first squeezed into the upper half.
            Rgb rock = r.rock * (0.3f + 0.9f * (r.forest ? 0.5f + 0.5f * light : light)) * trees;
            if (r.snowDepth > 0) {
                // The snow line wanders with noise. With snowDepth 0.12 and noise 0, line is 0.06:
                // snow is full down to 0.036 below the crest and gone at 0.06. It also thins out
                // on faces steeper than 0.35 and vanishes at 0.75. The edges are given in
                // descending order to make smoothstep fall.
                const float line = r.snowDepth * (0.5f + 0.8f * fbm(x * 14, y * 14, r.seed + 2, 4));
                const float snow = smoothstep(line, line * 0.6f, depth) * smoothstep(0.75f, 0.35f, face.steepness);
                rock = mix(rock, mix(rgb8(138, 160, 200), rgb8(252, 252, 255), light), snow);
            }
            // Haze thickens over the last 0.07 above the lake, closing 55% of the gap to full
            // haze: 0.38 becomes about 0.72 at the waterline.
            const float mist = r.haze + (1 - r.haze) * 0.55f * smoothstep(0.07f, 0.0f, kWaterline - y);
            return mix(rock, kHaze, clamp01(mist));
        });
}

// Scatters count trees with their feet between y0 and y1. Each takes three values from the
// caller's generator, in the order x, base, height.
void paintConifers(Canvas& c, Random& random, float y0, float y1, int count, float size)
{
    struct Tree {
        float x, base, h;
    };
    std::vector<Tree> trees;
    for (int i = 0; i < count; ++i)
        trees.push_back(
            {random.uniform(-0.02f, c.aspect() + 0.02f), random.uniform(y0, y1), size * random.uniform(0.6f, 1.4f)});
    // Trees standing lower in the picture are nearer and must be painted last.
    std::ranges::sort(trees, {}, &Tree::base);
    for (const Tree& t : trees) {
        const float w = t.h * 0.28f;
        const std::uint32_t s = hash32(std::uint32_t(t.x * 1e6f));
        fillShape(
            c, {t.x - w, t.base - t.h, t.x + w, t.base},
            [&](float x, float y) {
                // up is 0 at the foot and 1 at the tip, so the half width shrinks to nothing at
                // the top.
                const float up = (t.base - y) / t.h;
                const float ragged = 1.0f + 0.35f * noise(y * 900 / t.h, 0.5f, s);
                const float halfWidth = w * (1 - up) * ragged;
                // The larger of the two distances intersects the tapering outline with the slab
                // between foot and tip; a point is inside only if both are negative.
                return std::max(std::fabs(x - t.x) - halfWidth, std::fabs(y - (t.base - t.h / 2)) - t.h / 2);
            },
            [&](float x, float) {
                const float side = clamp01(0.5f - (x - t.x) / (2 * w));
                return mix(rgb8(16, 30, 26), rgb8(46, 72, 48), side);
            });
    }
}

// Paints the shadow first, pushed right and down away from the light, so that the stone covers its
// near part. The stone is an ellipse whose surface is displaced by noise.
void paintBoulder(Canvas& c, float cx, float cy, float rx, float ry, std::uint32_t seed)
{
    fillShape(
        c, {cx - rx * 1.6f, cy - ry, cx + rx * 1.6f, cy + ry},
        [&](float x, float y) { return sdEllipse(x, y, cx + rx * 0.35f, cy + ry * 0.75f, rx * 1.25f, ry * 0.3f); },
        Rgb{0.02f, 0.03f, 0.03f}, 0.55f, rx * 0.12f);
    auto shape = [&](float x, float y) {
        // bottom is 0 above the centre and grows below it, shrinking the vertical radius. Before
        // noise the underside ends near 0.77 ry instead of ry.
        const float bottom = std::max(0.0f, (y - cy) / ry);  // flattened where it sits
        return sdEllipse(x, y, cx, cy, rx, ry * (1 - 0.3f * bottom)) +
               0.2f * ry * fbm((x - cx) / rx * 1.5f, (y - cy) / ry * 1.5f, seed, 3);
    };
    fillShape(c, {cx - rx * 1.3f, cy - ry * 1.3f, cx + rx * 1.3f, cy + ry * 1.3f}, shape, [&](float x, float y) {
        // Treats the offset from the centre as a surface direction and compares it with the unit
        // vector (0.6, 0.8) towards the upper left: 0.9 at that rim, 0.35 in the middle, 0 on the
        // opposite side.
        const float lx = -(x - cx) / rx, ly = -(y - cy) / ry;
        const float light = clamp01(0.35f + 0.55f * (0.6f * lx + 0.8f * ly));
        // Both coordinates are divided by rx, so facets keep their proportions and scale with the
        // stone.
        const Relief facets = relief(x / rx, y / rx, seed + 1, 2.5f, 4);
        const float lichen = smoothstep(0.2f, 0.6f, fbm(x * 60 / rx, y * 60 / rx, seed + 2, 4));
        const Rgb stone = mix(rgb8(130, 126, 118), rgb8(128, 132, 90), lichen * 0.5f);
        return stone * (0.2f + 0.75f * light + 0.35f * (facets.light - 0.5f));
    });
}

}  // namespace

Develop mountainLake(Canvas& c, std::uint32_t seed)
{
    const float a = c.aspect();
    const Stop sky[] = {{0.0f, rgb8(52, 102, 170)}, {0.3f, rgb8(100, 150, 205)}, {kWaterline, kHaze}};
    paintDaySky(c, sky, 0.4f, {1.1f, 2.4f, 0.42f, rgb8(252, 252, 250), rgb8(150, 162, 186), 0.95f, seed});

    // The ranges go far to near, with less haze on the nearer one. Their seeds are 10 apart
    // because paintRange reaches up to seed + 9: it passes seed + 1 to relief, which adds as much
    // as 8.
    paintRange(c, {0.50f, 0.36f, 1.3f, 0.38f, rgb8(120, 118, 128), 0.12f, false, seed + 10});
    paintRange(c, {0.55f, 0.15f, 2.1f, 0.22f, rgb8(52, 80, 56), 0.0f, true, seed + 20});
    // Forest on the lower slopes: a dark, bumpy band.
    fillBelow(
        c, 0, a, kWaterline + 0.01f,
        [&](float x) {
            return 0.56f - 0.03f * fbm(x * 3, 2.5f, seed + 30, 3) - 0.006f * noise(x * 400, 0.5f, seed + 31);
        },
        [&](float x, float y, float) {
            const float crowns = fbm(x * 300, y * 300, seed + 32, 3);
            return mix(rgb8(34, 58, 46), rgb8(62, 92, 64), clamp01(0.5f + crowns)) * 0.9f;
        });
    Random random(seed);
    paintConifers(c, random, 0.565f, kWaterline, 600, 0.028f);

    paintWater(c, {0, kWaterline, a, 1},
               {kWaterline, rgb8(110, 140, 160), rgb8(22, 48, 58), 0.85f, 0.55f, 0.18f, 0.7f, 0.12f, seed + 40});

    // The near shore: grass and boulders along the bottom left.
    fillBelow(
        c, 0, a * 0.62f, 1,
        [&](float x) {
            // The shore falls from 0.86 at the left to 1.08 at x = 0.6 a. It passes the bottom
            // edge at 1 near x = 0.36 a, leaving open water to the right.
            return 0.86f + 0.22f * smoothstep(0.0f, a * 0.6f, x) - 0.015f * fbm(x * 12, 0.3f, seed + 50, 4);
        },
        [&](float x, float y, float depth) {
            // Noise much finer across than down gives narrow upright streaks that read as blades.
            const float blades = fbm(x * 500, y * 60, seed + 51, 3);
            const Rgb grass = mix(rgb8(70, 92, 40), rgb8(150, 160, 70), clamp01(0.5f + blades));
            return grass * (0.6f + 0.4f * smoothstep(0.0f, 0.05f, depth));
        });
    for (int i = 0; i < 7; ++i) {
        const float x = random.uniform(0.05f, a * 0.55f);
        const float r = random.uniform(0.025f, 0.06f) * (1.2f - x / a);
        // Repeats the shore curve above without its noise; the two must be changed together to
        // keep the boulders on the bank.
        const float shore = 0.86f + 0.22f * smoothstep(0.0f, a * 0.6f, x);
        paintBoulder(c, x, shore + random.uniform(-0.01f, 0.02f), r, r * 0.65f, random.next());
    }
    return {1.0f, 0.25f, 1.4f, seed};
}

}  // namespace photos
