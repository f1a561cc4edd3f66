// A meadow of poppies on a bright early-summer day, seen from low down: the
// nearest flowers large and soft, the field turning to a red haze towards
// a line of trees.

#include <algorithm>
#include <vector>

#include "tools/make_photos/noise.h"
#include "tools/make_photos/relief.h"
#include "tools/make_photos/scenes.h"
#include "tools/make_photos/shapes.h"
#include "tools/make_photos/sky.h"

namespace photos {
namespace {

// Draws a meadow whose flowers are made in two ways. paintField computes the field pixel by pixel,
// using hashes to work out which flowers lie near a pixel's ray and blending them into an average
// red with distance; paintSprite and paintBlade then draw the closest flowers and grass one by one
// on top. poppyField paints sky, field, hills and hedgerow, then the sprites from far to near. The
// field and the flower sprites read the same density map, so both must be given the same seed.
constexpr float kHorizon = 0.45f;
constexpr float kEye = 1.2f;           // metres: crouching
constexpr float kFocal = 1.1f;         // scene units per unit of tangent
constexpr float kHeadHeight = 0.45f;   // metres: poppy heads above the ground
constexpr float kCell = 0.22f;         // metres: one flower at most per cell
constexpr float kHeadRadius = 0.045f;  // metres
constexpr float kFadeStart = 18.0f;    // metres: beyond this single flowers blur into colour
constexpr float kFadeEnd = 40.0f;
constexpr float kSpriteNear = 1.0f, kSpriteFar = 2.6f;  // metres: flowers and grass drawn one by one
constexpr float kFocusDistance = 1.6f;                  // metres: nearer than this is out of focus
constexpr int kSprites = 420;
constexpr int kBlades = 2600;

const Rgb kPoppy = rgb8(214, 32, 24);
const Rgb kDaisy = rgb8(244, 240, 226);
const Rgb kCornflower = rgb8(70, 90, 200);
const Rgb kGrass = rgb8(84, 126, 46);
const Rgb kHaze = rgb8(178, 200, 214);

// Share of flowers at a ground position, 0 to 1, drifting slowly over many metres. At 0.5 a cell
// in paintField holds a flower with a chance of 45%.
float density(float x, float z, std::uint32_t seed)
{
    return smoothstep(-0.35f, 0.35f, fbm(x * 0.06f, z * 0.06f, seed, 4));
}

Rgb flowerColour(float pick)
{
    if (pick < 0.06f)
        return kCornflower;
    if (pick < 0.14f)
        return kDaisy;
    return kPoppy;
}

void paintField(Canvas& c, std::uint32_t seed)
{
    const float cx = c.aspect() / 2;
    const float pixel = c.px();
    c.shade({0, kHorizon, c.aspect(), 1}, [&](float x, float y, Rgb& p) {
        if (y <= kHorizon + pixel)
            return;
        const float z = kEye * kFocal / (y - kHorizon);
        const float wx = (x - cx) * z / kFocal;
        const float fine = std::exp(-z / 6.0f);
        const float blades = fbm(wx * 30, z * 30, seed + 1, 3) * fine;
        const float patches = fbm(wx * 0.3f, z * 0.3f, seed + 2, 4);
        Rgb ground = kGrass * (0.85f + 0.2f * patches + 0.25f * blades);
        ground = mix(ground, rgb8(150, 160, 70), 0.25f * smoothstep(0.2f, 0.6f, patches));

        // Flower heads: found on the plane at head height that this pixel's ray crosses.
        const float hz = (kEye - kHeadHeight) * kFocal / (y - kHorizon);
        // The plane of the heads is met before the ground: at y = 0.78 the ray crosses it at 0.825
        // / 0.33 = 2.5 m and reaches the ground at 4 m.
        const float hx = (x - cx) * hz / kFocal;
        const float dens = density(hx, hz, seed);
        const float far = smoothstep(kFadeStart, kFadeEnd, hz);
        Rgb flowers = ground;
        if (far < 1) {
            // floor and not a plain cast, because hx is negative left of the centre: -0.1 belongs
            // to cell -1, and a cast would put it in cell 0.
            const int ci = int(std::floor(hx / kCell)), cj = int(std::floor(hz / kCell));
            float best = 0;
            Rgb colour;
            // Neighbouring cells count too, since a flower near the edge of its cell spreads over
            // the next. At the bottom of the picture hz is 1.5 m, cell 6, so the nearest row
            // searched starts at 1.1 m and fz stays well above zero.
            for (int j = cj - 1; j <= cj + 1; ++j) {
                for (int i = ci - 2; i <= ci + 2; ++i) {
                    // The hash depends on the cell and the seed alone, so neighbouring pixels
                    // agree on which flowers exist. The different seed offsets keep place, size
                    // and colour unrelated.
                    if (unitHash(i, j, seed + 3) > dens * 0.9f)
                        continue;
                    const float fx = (float(i) + unitHash(i, j, seed + 4)) * kCell;
                    const float fz = (float(j) + unitHash(i, j, seed + 5)) * kCell;
                    const float size = kHeadRadius * (0.7f + 0.6f * unitHash(i, j, seed + 6));
                    const float sx = cx + fx / fz * kFocal, sy = kHorizon + (kEye - kHeadHeight) / fz * kFocal;
                    const float rx = size / fz * kFocal, ry = rx * 0.7f;
                    // A head smaller than a pixel is widened to a reach of 0.6 pixel so that it
                    // isn't missed between samples, and its cover is cut to make up for the added
                    // area: if rx is half of reach, cover falls to a quarter.
                    const float reach = std::max(rx, pixel * 0.6f);
                    const float d = sdEllipse(x, y, sx, sy, reach, reach * ry / rx);
                    const float cover = coverage(d, pixel) * std::min(1.0f, (rx / reach) * (rx / reach));
                    if (cover > best) {
                        best = cover;
                        // Cupped petals: a lit rim, a shaded bowl and a dark heart.
                        const float rr = std::hypot((x - sx) / rx, (y - sy) / ry);
                        const float rim = smoothstep(0.5f, 0.95f, rr) * clamp01((sy - y) / ry + 0.6f);
                        const Rgb petal = flowerColour(unitHash(i, j, seed + 7));
                        colour = rr < 0.22f ? rgb8(34, 26, 34) : petal * (0.7f + 0.45f * rim);
                    }
                }
            }
            flowers = mix(ground, colour, best);
        }
        const Rgb average = mix(ground, kPoppy * 0.9f, 0.55f * dens);
        p = mix(mix(flowers, average, far), kHaze, clamp01(z / 900.0f));
    });
}

struct Sprite {
    float x, z;  // metres
    float size;
    Rgb colour;
    // Zero marks a grass blade; poppyField picks the painter by it.
    std::uint32_t seed;
};

// A flower close to the lens: stem, four cupped petals and a dark centre,
// softened when it is nearer than the focus.
void paintSprite(Canvas& c, const Sprite& s)
{
    const float cx = c.aspect() / 2;
    const float scale = kFocal / s.z;
    const float hx = cx + s.x * scale, hy = kHorizon + (kEye - kHeadHeight * s.size) * scale;
    const float gy = kHorizon + kEye * scale;
    const float r = kHeadRadius * s.size * scale * 1.2f;
    // Zero from 1.6 m onwards; at 1 m it is 0.6 * 0.4 = 0.24 of r.
    const float blur = std::max(0.0f, (kFocusDistance - s.z)) * r * 0.4f;
    const float bend = r * 1.5f * noise(s.x, s.z, s.seed);
    const int segments = 6;
    for (int i = 0; i < segments; ++i) {
        const float t0 = float(i) / segments, t1 = float(i + 1) / segments;
        const Pt a{hx + bend * (1 - t0) * (1 - t0), hy + (gy - hy) * t0};
        const Pt b{hx + bend * (1 - t1) * (1 - t1), hy + (gy - hy) * t1};
        fillSegment(c, a, b, r * 0.06f + c.px() * 0.5f, rgb8(70, 110, 40));
    }
    Random random(s.seed);
    for (int k = 0; k < 4; ++k) {
        const float angle = float(k) * 1.5708f + random.uniform(-0.3f, 0.3f);
        const float px = hx + std::cos(angle) * r * 0.45f, py = hy + std::sin(angle) * r * 0.3f;
        fillShape(
            c, {px - r, py - r, px + r, py + r},
            [&](float x, float y) { return sdEllipse(x, y, px, py, r * 0.7f, r * 0.55f); },
            [&](float x, float y) {
                const float light = clamp01(0.6f + 0.5f * (hy - y) / r - 0.2f * (x - hx) / r);
                return s.colour * (0.55f + 0.6f * light);
            },
            0.97f, blur);
    }
    fillShape(
        c, {hx - r, hy - r, hx + r, hy + r},
        [&](float x, float y) { return sdEllipse(x, y, hx, hy, r * 0.2f, r * 0.15f); }, rgb8(30, 24, 30), 1.0f, blur);
}

// A grass blade rising from the ground and bending over.
void paintBlade(Canvas& c, const Sprite& s, Random& random)
{
    const float cx = c.aspect() / 2;
    const float scale = kFocal / s.z;
    const float x0 = cx + s.x * scale, y0 = kHorizon + kEye * scale;
    // The lean comes from the caller's generator, so it depends on the order in which the blades
    // are painted.
    const float height = kHeadHeight * s.size * scale, lean = random.uniform(-0.4f, 0.4f) * height;
    const float width = 0.004f * scale;
    constexpr int kSegments = 5;
    for (int i = 0; i < kSegments; ++i) {
        const float t0 = float(i) / kSegments, t1 = float(i + 1) / kSegments;
        // The square of t keeps the blade upright near the ground and bends it towards the tip: at
        // 0.2 of the height it has moved by 0.04 of the lean.
        const Pt a{x0 + lean * t0 * t0, y0 - height * t0}, b{x0 + lean * t1 * t1, y0 - height * t1};
        fillSegment(c, a, b, width * (1 - t0 * 0.8f) + c.px() * 0.3f, s.colour * (0.7f + 0.5f * t1));
    }
}

}  // namespace

Develop poppyField(Canvas& c, std::uint32_t seed)
{
    const float a = c.aspect();
    const Stop sky[] = {{0.0f, rgb8(40, 100, 190)}, {0.28f, rgb8(110, 160, 220)}, {kHorizon, kHaze}};
    paintDaySky(c, sky, 0.4f, {1.4f, 1.8f, 0.5f, rgb8(255, 255, 252), rgb8(158, 170, 196), 1.0f, seed});
    paintField(c, seed + 5);

    // Distant hills, then a hedgerow of trees along the field's edge.
    fillBelow(
        c, 0, a, kHorizon + 0.01f, [&](float x) { return kHorizon - 0.045f - 0.02f * fbm(x * 2, 0.1f, seed + 1, 4); },
        [&](float x, float y, float) {
            return mix(rgb8(70, 110, 80) * (0.8f + 0.3f * relief(x, y, seed + 2, 16, 4).light), kHaze, 0.45f);
        });
    // Drawn over the hills to stand in front of them. Like the hills it ends 0.01 below the
    // horizon, covering the strip that paintField skips and the field beyond 1.32 / 0.01 = 132 m.
    fillBelow(
        c, 0, a, kHorizon + 0.01f,
        [&](float x) {
            return kHorizon - 0.012f - 0.022f * smoothstep(0.0f, 0.5f, fbm(x * 9, 0.2f, seed + 3, 5) + 0.2f);
        },
        [&](float x, float y, float) {
            const Relief r = relief(x, y, seed + 4, 120, 3);
            return mix(rgb8(40, 66, 36) * (0.6f + 0.6f * r.light), kHaze, 0.25f);
        });

    std::vector<Sprite> sprites;
    Random random(seed + 6);
    for (int i = 0; i < kSprites; ++i) {
        const float z = random.uniform(kSpriteNear, kSpriteFar);
        // Scaling by z keeps the spread on the picture the same at each distance: up to 0.75 * 1.1
        // = 0.825 to either side of the centre.
        const float x = random.uniform(-0.75f, 0.75f) * z;
        // Keeps a flower with a chance equal to the density there, so kSprites is an upper limit.
        // The seed + 5 must match the one given to paintField.
        if (density(x, z, seed + 5) < random.uniform(0, 1))
            continue;
        sprites.push_back({x, z, random.uniform(0.8f, 1.2f), flowerColour(random.uniform(0, 1)), random.next()});
    }
    for (int i = 0; i < kBlades; ++i) {
        const float z = random.uniform(kSpriteNear, kSpriteFar * 1.5f);
        sprites.push_back(
            {random.uniform(-0.75f, 0.75f) * z, z, random.uniform(0.3f, 1.0f), kGrass * random.uniform(0.5f, 1.3f), 0});
    }
    // Flowers and blades share one list so that they can hide one another by distance, the
    // farthest painted first.
    std::ranges::sort(sprites, std::greater{}, &Sprite::z);
    for (const Sprite& s : sprites) {
        if (s.seed == 0)
            paintBlade(c, s, random);
        else
            paintSprite(c, s);
    }
    return {1.05f, 0.25f, 1.5f, seed};
}

}  // namespace photos
